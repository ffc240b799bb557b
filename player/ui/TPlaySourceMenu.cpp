/*
 * Builds the play-source menu from two checkable submenus, disk and folder, which exclude each
 * other. The disk submenu lists an automatic item and one item per optical drive the host reports.
 * The ticks mirror PlayerConfig().PlayFolderSet and VokradConfig().Drive. Choosing a drive or a
 * folder writes those settings, re-ticks the menu and then tells the host. Each time the menu
 * opens, the drive captions are rebuilt with the mounted volume's name.
 */
#include "player/ui/TPlaySourceMenu.h"

#include "platform/shell/ShellDialogs.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"

#include <QActionGroup>
#include <QStorageInfo>

namespace {

constexpr const char* kDrivePrefix = "Menu_PlayDVDDrive_";

// The device string stored in an item's data; it is empty for the automatic item.
QString DeviceOf(const QAction* item) {
    return item->data().toString();
}

} // namespace

TPlaySourceMenu::TPlaySourceMenu(IPlaySourceHost& host) : host_(host) {
    setObjectName("Pop_Play");
    disk_ = addMenu(tr("Playback from disk"));
    disk_->setObjectName("Menu_PlaybackFromDisk");
    folder_ = addMenu(tr("Playback from folder"));
    folder_->setObjectName("Menu_PlaybackFromFolder");
    auto* sources = new QActionGroup(this);
    // The group makes ticking one submenu's action untick the other's.
    for (QMenu* source : {disk_, folder_}) {
        source->menuAction()->setCheckable(true);
        sources->addAction(source->menuAction());
    }
    disk_->menuAction()->setChecked(true);
    folderName_ = folder_->addAction(tr("Set folder"));
    folderName_->setObjectName("Menu_FolderName");
    connect(folderName_, &QAction::triggered, this, [this] { Act_PlaySetFolder(); });
    addSeparator();
    removeForcedSubtitle_ = addAction(tr("Disable subtitles (experimental)"));
    removeForcedSubtitle_->setObjectName("Menu_RemoveForcedSubtitle");
    removeForcedSubtitle_->setCheckable(true);
    connect(this, &QMenu::aboutToShow, this, [this] { Pop_PlayPopup(); });
    BuildDriveItems();
}

void TPlaySourceMenu::BuildDriveItems() {
    disk_->clear();
    // Each rebuild puts the fresh drive items in a new exclusive group, so only one drive stays
    // ticked.
    auto* drives = new QActionGroup(disk_);
    const auto add = [&](const QString& caption, const QString& name, const QString& device) {
        QAction* item = disk_->addAction(caption);
        item->setObjectName(name);
        item->setData(device);
        item->setCheckable(true);
        drives->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { OnDriveMenuClick(item); });
    };
    // The automatic item has no device, so it never matches the configured drive and its caption
    // is never rebuilt on popup.
    add(tr(kAutoCaption), "Menu_PlayAuto", QString());
    for (const plat::shell::OpticalDrive& drive : host_.OpticalDrives()) {
        add(QString::fromStdString(drive.Device), kDrivePrefix + QString::fromStdString(drive.Name),
            QString::fromStdString(drive.Device));
    }
    UpdatePlaySourceMenu();
}

void TPlaySourceMenu::UpdatePlaySourceMenu() {
    const bool fromFolder = PlayerConfig().PlayFolderSet;
    disk_->menuAction()->setChecked(!fromFolder);
    folder_->menuAction()->setChecked(fromFolder);
    const QString drive = QString::fromStdString(VokradConfig().Drive);
    // The first item is the fallback, and the last item whose device equals the configured drive
    // wins. For example, Drive "/dev/sr1" with items auto, /dev/sr0 and /dev/sr1 ticks the third.
    // An empty Drive leaves the first item ticked, and an empty list gives nullptr.
    QAction* ticked = disk_->actions().value(0);
    for (QAction* item : disk_->actions()) {
        if (!drive.isEmpty() && DeviceOf(item) == drive) {
            ticked = item;
        }
    }
    if (ticked != nullptr) {
        ticked->setChecked(true);
    }
}

void TPlaySourceMenu::OnDriveMenuClick(QAction* item) {
    // The drive is stored before ChooseSource, so the host already sees it when told.
    VokradConfig().Drive = DeviceOf(item).toStdString();
    Act_PlayFromDisk();
}

void TPlaySourceMenu::ChooseSource(bool fromFolder) {
    // The order is setting, then ticks, then host, so the host reads the updated configuration.
    PlayerConfig().PlayFolderSet = fromFolder;
    UpdatePlaySourceMenu();
    host_.PlaySourceChosen();
}

void TPlaySourceMenu::Act_PlayFromDisk() {
    ChooseSource(false);
}

void TPlaySourceMenu::Act_PlayFromFolder() {
    ChooseSource(true);
}

void TPlaySourceMenu::Act_PlaySetFolder() {
    const QString chosen = plat::shell::BrowseForFolder(nullptr, tr(kFolderTitle),
                                                        QString::fromStdString(PlayerConfig().PlayFolder));
    // A cancelled dialog gives an empty string and changes nothing.
    if (chosen.isEmpty()) {
        return;
    }
    PlayerConfig().PlayFolder = chosen.toStdString();
    folderName_->setText(chosen);
    Act_PlayFromFolder();
}

void TPlaySourceMenu::Pop_PlayPopup() {
    // The drive list is fetched once per opening and matched against each item.
    const auto drives = host_.OpticalDrives();
    for (QAction* item : disk_->actions()) {
        const QString device = DeviceOf(item);
        if (device.isEmpty()) {
            continue;
        }
        // The caption starts from the bare device each time, so the suffix never piles up. It
        // takes the volume name, or else the mount path, as in "/dev/sr0 (MOVIE)".
        QString caption = device;
        for (const plat::shell::OpticalDrive& drive : drives) {
            if (QString::fromStdString(drive.Device) == device && !drive.MountPoints.empty()) {
                const QStorageInfo volume(QString::fromStdString(drive.MountPoints.front()));
                const QString label = volume.name().isEmpty()
                                          ? QString::fromStdString(drive.MountPoints.front())
                                          : volume.name();
                caption += " (" + label + ")";
            }
        }
        item->setText(caption);
    }
}

void TPlaySourceMenu::SetDiscItemsEnabled(bool enabled) {
    // Only the two submenus and the subtitle item are switched. The folder and drive items stay
    // reachable only through their submenu.
    for (QAction* item : {disk_->menuAction(), folder_->menuAction(), removeForcedSubtitle_}) {
        item->setEnabled(enabled);
    }
}
