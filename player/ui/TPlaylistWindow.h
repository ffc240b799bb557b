#pragma once
// The main window's side of the playlist window: what the window uses of the main window, the command
// that shows it, the play queue kept from one run to the next, and the queue, the window and the subtitle
// profile as the command scripts reach them (their changes go through the window, made for them when it
// is made on demand, so its grid follows).
#include "player/dialogs/playlist/IPlaylistHost.h"
#include "player/scripting/IScriptPlaylistWindow.h"
#include "player/ui/TFormOnDemand.h"
#include "player/ui/TScriptPlayQueue.h"
#include "player/ui/TScriptProfile.h"

class TDVDMain;
class TPlaylist;

class TPlaylistWindow : public IPlaylistHost, public IScriptPlaylistWindow {
public:
    // The play queue's file, read at start and written as the program ends.
    static constexpr const char* kActivePlaylist = "ActPlayList.last";

    explicit TPlaylistWindow(TDVDMain& main);
    ~TPlaylistWindow() override;

    // A form of the caller's (null: the form goes, and none is made on demand any more).
    void SetForm(TPlaylist* form);
    // The form is made the first time it is asked for: most runs never show it.
    void MakeFormOnDemand();
    // The form once made; null before.
    TPlaylist* Form() const { return form_; }
    // The form, made now when it is made on demand; null when there is none.
    TPlaylist* RequireForm();
    // The window as the command scripts reach it; null when there is no form to make.
    IScriptPlaylistWindow* ScriptWindow();
    void Show();
    // Reads the queue of the last run from "ActPlayList.last"; writes it there.
    void LoadQueue();
    void SaveQueue();
    // Adds a file to the queue through the window when there is one; removes an item the same way.
    void Enqueue(const std::u16string& path);
    // Adds a folder's media files by the window's rule (PlaylistFolderFiles), through the window when
    // there is one.
    void EnqueueFolder(const std::u16string& folder);
    // The queue played another item (or was read from a playlist file): the window shows it.
    void CurrentChanged();
    // Items of the queue were added, removed or moved, by whatever means: the window shows them.
    void ItemsChanged();

    TScriptPlayQueue& ScriptPlayQueue() { return scriptQueue_; }
    TScriptProfile& ScriptProfile() { return scriptProfile_; }

    // IScriptPlaylistWindow, through the window when there is one.
    bool AddFile(const char16_t* path) override;
    void MoveItem(int32_t from, int32_t to) override;
    void LoadList(const char16_t* path) override;
    bool SaveList(const char16_t* path) override;
    int32_t IndexOfFile(const char16_t* path) override;
    void DeleteItem(int32_t index) override;

    // IPlaylistHost
    TPlayList& PlayQueue() override;
    std::u16string PlayingFile() override;
    void StopPlayback() override;
    void PlayQueueItem(int32_t index) override;
    int32_t MediaDuration(const std::u16string& path) override;
    int32_t FileType(const std::u16string& path) override;
    bool ShiftHeld() override;
    void SetShortcutsEnabled(bool enabled) override;
    void LoadFormPosition(QWidget* form) override;
    void SaveFormPosition(const QWidget* form) override;
    std::string SettingsFile() override;
    void ShowFileManager() override;
    void ShowMediaFileInfo(const std::u16string& path) override;
    bool AskYesNo(const QString& text) override;
    std::optional<std::u16string> ChoosePlaylistFile(bool save) override;

private:
    std::u16string ActivePlaylistFile() const;

    TDVDMain& main_;
    TPlaylist* form_ = nullptr;
    TScriptPlayQueue scriptQueue_;
    TScriptProfile scriptProfile_;
    // Last, so that a form made on demand goes before the rest of the window's side.
    TFormOnDemand<TPlaylist> ownForm_;
};
