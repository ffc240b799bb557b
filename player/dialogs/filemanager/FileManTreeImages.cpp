/*
 * Maps the tree's image indexes onto the current Qt style's standard icons. The folder icon
 * combines the closed and open pictures at 16 by 16 pixels, for the normal and selected modes.
 * Drive icons follow the volume's type.
 */
#include "player/dialogs/filemanager/FileManTreeImages.h"

#include <QApplication>
#include <QStyle>

namespace FileManTreeImages {

namespace {

constexpr int kSide = 16;

QStyle::StandardPixmap PixmapOf(Index index) {
    switch (index) {
    case kFolder:
        return QStyle::SP_DirClosedIcon;
    case kOpenFolder:
        return QStyle::SP_DirOpenIcon;
    case kRemovableDrive:
        return QStyle::SP_DriveFDIcon;
    case kFixedDrive:
        return QStyle::SP_DriveHDIcon;
    case kOpticalDrive:
        return QStyle::SP_DriveCDIcon;
    case kMediaRoot:
        return QStyle::SP_DirHomeIcon;
    case kDesktop:
        return QStyle::SP_DesktopIcon;
    case kHistory:
        return QStyle::SP_FileDialogContentsView;
    }
    // Reached only for a value outside the enum, which gets the closed folder.
    return QStyle::SP_DirClosedIcon;
}

} // namespace

QIcon Image(Index index) {
    return QApplication::style()->standardIcon(PixmapOf(index));
}

QIcon FolderImage() {
    QIcon folder;
    folder.addPixmap(Image(kFolder).pixmap(kSide, kSide), QIcon::Normal);
    folder.addPixmap(Image(kOpenFolder).pixmap(kSide, kSide), QIcon::Selected);
    return folder;
}

QIcon DriveImage(ShellVolume::Type type) {
    switch (type) {
    case ShellVolume::Type::Removable:
        return Image(kRemovableDrive);
    case ShellVolume::Type::Optical:
        return Image(kOpticalDrive);
    case ShellVolume::Type::Fixed:
        return Image(kFixedDrive);
    }
    // A type not handled above gives an empty icon.
    return {};
}

} // namespace FileManTreeImages
