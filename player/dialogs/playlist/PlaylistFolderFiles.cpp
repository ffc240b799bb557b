/*
 * Lists the plain files directly inside a folder, hidden and system ones included, sorted by name
 * without regard to case. It keeps each file whose type from fileType is above the profile type 0.
 * An empty folder path gives an empty list without reading the disk.
 */
#include "player/dialogs/playlist/PlaylistFolderFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int32_t kProfileType = 0;

} // namespace

std::vector<std::u16string>
PlaylistFolderFiles(const std::u16string& folder,
                    const std::function<int32_t(const std::u16string&)>& fileType) {
    std::vector<std::u16string> files;
    if (folder.empty()) {
        return files;
    }
    const QDir dir(QString::fromStdU16String(folder));
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase)) {
        std::u16string path = entry.absoluteFilePath().toStdU16String();
        // Unknown extensions (-1) and profiles or scripts (0) are both dropped here.
        if (fileType(path) > kProfileType) {
            files.push_back(std::move(path));
        }
    }
    return files;
}
