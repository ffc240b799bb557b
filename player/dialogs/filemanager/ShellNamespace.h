#pragma once
// The file manager's view of the file system: folders listed once with their data, subfolders for the
// tree, the mounted volumes and the files a drop names.
#include "platform/shell/MountTable.h"
#include "platform/shell/OpticalDrives.h"
#include "player/dialogs/filemanager/ShellItem.h"
#include "player/dialogs/filemanager/ShellVolume.h"

#include <QString>

#include <functional>
#include <vector>

class QMimeData;

namespace ShellNamespace {

// The kind of a file by its name (the player's extension table).
using KindOfFile = std::function<int32_t(const QString& fileName)>;

struct ListOptions {
    bool ShowDirectories = false; // folders listed too
    bool ShowAllFiles = false;    // files of unknown kind listed too
    QString Filter;               // words separated by ";"; empty keeps all
};

// True when the filter is empty or any of its non-empty words occurs in the name, without regard to case.
bool MatchesFilter(const QString& filter, const QString& name);
// The items of a folder (hidden ones included) the options keep, unsorted; empty when it cannot be read.
std::vector<ShellItem> ListFolder(const QString& folder, const ListOptions& options, const KindOfFile& kindOf);
// The subfolders of a folder (hidden ones included) in name order, without regard to case.
std::vector<ShellItem> SubFolders(const QString& folder);
bool HasSubfolders(const QString& folder);
// True only for an existing regular file: a pattern such as "/x/*.avi" names no file.
bool IsExistingFile(const QString& path);
// The existing files a drop names, in its order, whatever their length.
std::vector<QString> DroppedFiles(const QMimeData& data);
// "/" and every mount of a device ("/dev/..."); optical when an optical drive holds it, removable when
// sysfs says so below `sysDevBlockFolder` ("/sys/dev/block"). Pseudo file systems are left out.
std::vector<ShellVolume> VolumesFromMounts(const std::vector<plat::shell::MountEntry>& mounts,
                                           const std::vector<plat::shell::OpticalDrive>& opticalDrives,
                                           const QString& sysDevBlockFolder);

} // namespace ShellNamespace
