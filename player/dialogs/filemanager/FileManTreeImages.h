#pragma once
// The pictures of the file manager's folder tree, in the order of its image list: folders (open while
// selected), drives by their type, the media folder roots, the desktop and the history.
#include "player/dialogs/filemanager/ShellVolume.h"

#include <QIcon>

namespace FileManTreeImages {

enum Index {
    kFolder,
    kOpenFolder,
    kRemovableDrive,
    kFixedDrive,
    kOpticalDrive,
    kMediaRoot,
    kDesktop,
    kHistory
};

QIcon Image(Index index);
// A folder: the closed folder, the open one while it is selected.
QIcon FolderImage();
// A drive of that type.
QIcon DriveImage(ShellVolume::Type type);

} // namespace FileManTreeImages
