#pragma once
// What the playlist window uses of the player's main window: the play queue it shows, the player (what
// plays, stop, play an item, a file's duration), the file-type table, the settings and the folders, and
// the other windows it opens.
#include <cstdint>
#include <optional>
#include <string>

class QString;
class QWidget;
class TPlayList;

class IPlaylistHost {
public:
    virtual ~IPlaylistHost() = default;
    virtual TPlayList& PlayQueue() = 0;
    // The full path of the media being played; empty when nothing is.
    virtual std::u16string PlayingFile() = 0;
    virtual void StopPlayback() = 0;
    virtual void PlayQueueItem(int32_t index) = 0;
    // The file's duration as the core reports it; 0 when it does not know.
    virtual int32_t MediaDuration(const std::u16string& path) = 0;
    // The type the file-type table gives the file's extension: -1 unknown, 0 profile or script, 1 video,
    // 2 audio, 3 disc image, 4 playlist.
    virtual int32_t FileType(const std::u16string& path) = 0;
    // While Shift is held, files are added without asking their duration.
    virtual bool ShiftHeld() = 0;
    virtual void SetShortcutsEnabled(bool enabled) = 0;
    virtual void LoadFormPosition(QWidget* form) = 0;
    virtual void SaveFormPosition(const QWidget* form) = 0;
    // The settings file ("Tovrin.ini").
    virtual std::string SettingsFile() = 0;
    virtual void ShowFileManager() = 0;
    virtual void ShowMediaFileInfo(const std::u16string& path) = 0;
    virtual bool AskYesNo(const QString& text) = 0;
    // A playlist file chosen to open or to save, starting in the playlists folder; nothing on cancel.
    virtual std::optional<std::u16string> ChoosePlaylistFile(bool save) = 0;
};
