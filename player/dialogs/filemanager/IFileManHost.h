#pragma once
// What the file manager uses of the player's main window: the extension table, the media folders,
// the volumes and the history, opening and queueing files, and the form's settings and place.
#include "player/dialogs/filemanager/ShellVolume.h"

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

struct FileManHistoryEntry {
    QString Name;
    QString Path;
};

class IFileManHost {
public:
    virtual ~IFileManHost() = default;
    // The kind of the extension table for a file's name (-1 unknown, 1 video, 2 audio, ...).
    virtual int32_t FileKind(const QString& fileName) const = 0;
    // The folders of the settings' "MediaFilesPath" and "DVDISOFilesPath"; empty when not set.
    virtual QString MediaFolder() const = 0;
    virtual QString DiscImageFolder() const = 0;
    virtual std::vector<ShellVolume> Volumes() const = 0;
    // The recently played files, newest first.
    virtual std::vector<FileManHistoryEntry> History() const = 0;
    virtual void ClearHistory() = 0;
    // A yes/no question; true for yes.
    virtual bool Confirm(const QString& question) = 0;
    // Plays the file (as the player's open command does) and brings the video forward.
    virtual void OpenFile(const QString& path) = 0;
    virtual void EnqueueFile(const QString& path) = 0;
    virtual void AddFolderToPlaylist(const QString& folder) = 0;
    virtual void ShowMediaInfo(const QString& path) = 0;
    virtual void ShowPlaylist() = 0;
    // Where the next showing of the file manager goes.
    virtual void RememberLastFilePath(const QString& path) = 0;
    // "Tovrin.ini" of the settings folder.
    virtual QString SettingsFile() const = 0;
    virtual void LoadFormPosition(QWidget* form) = 0;
    // The player's keyboard shortcuts off while the form takes the keys, and back on.
    virtual void DisableShortcuts() = 0;
    virtual void EnableShortcuts() = 0;
    virtual void SaveFormPosition(const QWidget* form) = 0;
};
