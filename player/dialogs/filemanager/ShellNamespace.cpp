/*
 * Reads folders from disk into ShellItems for the file manager and finds the mounted volumes.
 * ListFolder and SubFolders walk one folder level with QDirIterator, hidden and system entries
 * included. Each call has its own TypeNames cache, so each extension's MIME description is looked
 * up once per listing. ListFolder drops names that match no filter word and, unless all files are
 * shown, files of unknown kind. VolumesFromMounts starts from the root and adds device mounts,
 * typed optical, removable or fixed.
 */
#include "player/dialogs/filemanager/ShellNamespace.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>

namespace ShellNamespace {

namespace {

// Every listing includes hidden and system entries and never "." or "..".
constexpr QDir::Filters kAlways = QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The MIME description by extension alone (reading every file's content would make listing slow),
// looked up once per extension of a listing.
class TypeNames {
public:
    QString Of(const QFileInfo& info) {
        // All folders share the key "/", which no lower-cased suffix can equal, so folders and
        // files never collide in the cache.
        if (info.isDir()) {
            return Lookup(QStringLiteral("/"), [&] { return database_.mimeTypeForName("inode/directory"); });
        }
        return Lookup(info.suffix().toLower(),
                      [&] { return database_.mimeTypeForFile(info, QMimeDatabase::MatchExtension); });
    }

private:
    template <typename Find> QString Lookup(const QString& key, Find find) {
        auto found = names_.constFind(key);
        if (found == names_.constEnd()) {
            // Whatever comment the returned type has is cached, an empty one included, so the
            // database is asked once per key.
            found = names_.insert(key, find().comment());
        }
        return *found;
    }

    QMimeDatabase database_;
    QHash<QString, QString> names_;
};

ShellItem MakeItem(const QFileInfo& info, int32_t kind, TypeNames& types) {
    ShellItem item;
    item.DisplayName = info.fileName();
    item.Path = info.absoluteFilePath();
    item.Folder = info.isDir();
    // Folders carry no size.
    item.Size = item.Folder ? 0 : info.size();
    item.TypeName = types.Of(info);
    item.Modified = info.lastModified();
    item.Kind = kind;
    return item;
}

bool LessByName(const ShellItem& a, const ShellItem& b) {
    return a.DisplayName.compare(b.DisplayName, Qt::CaseInsensitive) < 0;
}

} // namespace

bool MatchesFilter(const QString& filter, const QString& name) {
    if (filter.isEmpty()) {
        return true;
    }
    // Example: filter "mkv;;avi" gives the words mkv and avi, so "a.AVI" matches, case ignored; a
    // filter of only semicolons matches every name.
    const QStringList words = filter.split(u';', Qt::SkipEmptyParts);
    return words.isEmpty() || std::ranges::any_of(words, [&](const QString& word) {
               return name.contains(word, Qt::CaseInsensitive);
           });
}

std::vector<ShellItem> ListFolder(const QString& folder, const ListOptions& options, const KindOfFile& kindOf) {
    QDir::Filters filters = kAlways | QDir::Files;
    if (options.ShowDirectories) {
        filters |= QDir::Dirs;
    }
    std::vector<ShellItem> items;
    TypeNames types;
    // Only the folder's own entries are visited, not those of its subfolders.
    QDirIterator entries(folder, filters);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo info = entries.fileInfo();
        if (!MatchesFilter(options.Filter, info.fileName())) {
            continue;
        }
        // Folders skip the kind lookup and always get kind 0, so they pass the ShowAllFiles check.
        const int32_t kind = info.isDir() ? ShellItem::kFolderKind : kindOf(info.fileName());
        if (kind == ShellItem::kUnknownKind && !options.ShowAllFiles) {
            continue;
        }
        items.push_back(MakeItem(info, kind, types));
    }
    return items;
}

std::vector<ShellItem> SubFolders(const QString& folder) {
    std::vector<ShellItem> items;
    TypeNames types;
    QDirIterator entries(folder, kAlways | QDir::Dirs);
    while (entries.hasNext()) {
        entries.next();
        items.push_back(MakeItem(entries.fileInfo(), ShellItem::kFolderKind, types));
    }
    // A stable sort keeps the directory order among names that are equal when case is ignored.
    std::ranges::stable_sort(items, &LessByName);
    return items;
}

bool HasSubfolders(const QString& folder) {
    // True as soon as one subfolder is found, hidden ones included.
    return QDirIterator(folder, kAlways | QDir::Dirs).hasNext();
}

bool IsExistingFile(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

std::vector<QString> DroppedFiles(const QMimeData& data) {
    std::vector<QString> files;
    for (const QUrl& url : data.urls()) {
        // Only local URLs naming an existing regular file are kept; folders and remote URLs are
        // dropped.
        if (url.isLocalFile() && IsExistingFile(url.toLocalFile())) {
            files.push_back(url.toLocalFile());
        }
    }
    return files;
}

namespace {

bool IsRemovable(const QString& sysDevBlockFolder, const std::string& device) {
    // A partition's own folder has no "removable"; its disk, the folder above, has.
    const QString folder = QDir(sysDevBlockFolder).filePath(QString::fromStdString(device));
    // The partition's own flag is tried first; the first file that opens decides, and a first byte
    // of "1" means removable.
    for (const QString& name : {QStringLiteral("removable"), QStringLiteral("../removable")}) {
        QFile flag(QDir(folder).filePath(name));
        if (flag.open(QIODevice::ReadOnly)) {
            return flag.read(1) == "1";
        }
    }
    return false;
}

bool OnOpticalDrive(const plat::shell::MountEntry& mount, const std::vector<plat::shell::OpticalDrive>& drives) {
    return std::ranges::any_of(drives, [&](const plat::shell::OpticalDrive& drive) {
        // A mount belongs to an optical drive when its source is the drive's device or its mount
        // point is one of the drive's mount points.
        return mount.Source == drive.Device || std::ranges::count(drive.MountPoints, mount.MountPoint) > 0;
    });
}

} // namespace

std::vector<ShellVolume> VolumesFromMounts(const std::vector<plat::shell::MountEntry>& mounts,
                                           const std::vector<plat::shell::OpticalDrive>& opticalDrives,
                                           const QString& sysDevBlockFolder) {
    // The root always comes first and is typed fixed, so a mount at "/" is skipped as already
    // known.
    std::vector<ShellVolume> volumes{{QStringLiteral("/"), QStringLiteral("/"), ShellVolume::Type::Fixed}};
    for (const plat::shell::MountEntry& mount : mounts) {
        const QString path = QString::fromStdString(mount.MountPoint);
        const bool known = std::ranges::any_of(volumes, [&](const ShellVolume& v) { return v.Path == path; });
        // A mount point already listed, or a source outside /dev/, is skipped.
        if (known || !mount.Source.starts_with("/dev/")) {
            continue;
        }
        // The name is the mount point's last component; for /media/usb it is usb.
        ShellVolume volume{path, QFileInfo(path).fileName(), ShellVolume::Type::Fixed};
        // Optical takes precedence over removable; anything else stays fixed.
        if (OnOpticalDrive(mount, opticalDrives)) {
            volume.Kind = ShellVolume::Type::Optical;
        } else if (IsRemovable(sysDevBlockFolder, mount.Device)) {
            volume.Kind = ShellVolume::Type::Removable;
        }
        volumes.push_back(volume);
    }
    return volumes;
}

} // namespace ShellNamespace
