#pragma once
// The main window's side of the playlist window: what the window uses of the main window, the command
// that shows it, and the play queue and subtitle profile as the command scripts reach them (their
// changes go through the window when it exists, so its grid follows).
#include "player/dialogs/playlist/IPlaylistHost.h"
#include "player/ui/TScriptPlayQueue.h"
#include "player/ui/TScriptProfile.h"

class TDVDMain;
class TPlaylist;

class TPlaylistWindow : public IPlaylistHost {
public:
    // The play queue's file, read when the window is made and written when it goes.
    static constexpr const char* kActivePlaylist = "ActPlayList.last";

    explicit TPlaylistWindow(TDVDMain& main);

    // The form as the start makes it (null when it goes).
    void SetForm(TPlaylist* form);
    TPlaylist* Form() const { return form_; }
    void Show();
    // Adds a file to the queue through the window when there is one; removes an item the same way.
    void Enqueue(const std::u16string& path);
    // Adds a folder's media files by the window's rule (PlaylistFolderFiles), through the window when
    // there is one.
    void EnqueueFolder(const std::u16string& folder);
    void DeleteItem(int32_t index);
    // The queue played another item (or was read from a playlist file): the window shows it.
    void CurrentChanged();

    TScriptPlayQueue& ScriptPlayQueue() { return scriptQueue_; }
    TScriptProfile& ScriptProfile() { return scriptProfile_; }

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
    std::u16string ActivePlaylistFile() override;
    void ShowFileManager() override;
    void ShowMediaFileInfo(const std::u16string& path) override;
    bool AskYesNo(const QString& text) override;
    std::optional<std::u16string> ChoosePlaylistFile(bool save) override;

private:
    TDVDMain& main_;
    TPlaylist* form_ = nullptr;
    TScriptPlayQueue scriptQueue_;
    TScriptProfile scriptProfile_;
};
