/*
 * Implements the file manager's host interface by forwarding each request to the main window and
 * its parts. The extension table and folders come from the settings, volumes from the mount table
 * and optical drives, and history from the opener. Opening, queueing, info and the playlist go to
 * the main window's parts. The form is either handed in through SetForm or made by ownForm_ on the
 * first RequireForm. Either way, BindForm then points the show command and the history callback at
 * the form now held.
 */
#include "player/ui/TFileManHost.h"

#include "player/dialogs/filemanager/ShellNamespace.h"
#include "player/dialogs/filemanager/TFileMan.h"
#include "player/dialogs/info/TMediaFileInfo.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TFileTypes.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TPlaylistWindow.h"
#include "shared_ui/config/IConfigChoosers.h"

#include <QAction>
#include <QDir>

TFileManHost::TFileManHost(TDVDMain& main) : main_(main) {}

TFileManHost::~TFileManHost() = default;

void TFileManHost::SetForm(TFileMan* form) {
    form_ = form;
    // A form handed in that is not the one ownForm_ made resets ownForm_; SetForm(nullptr) does so
    // too when a form had been made.
    if (ownForm_.Made() != form) {
        ownForm_.Reset();
    }
    BindForm();
}

void TFileManHost::MakeFormOnDemand() {
    // Clearing first resets any made form and unbinds; the second BindForm binds the command again
    // now that a maker exists.
    SetForm(nullptr);
    ownForm_.SetMaker([this] { return std::make_unique<TFileMan>(*this); });
    BindForm();
}

TFileMan* TFileManHost::RequireForm() {
    if (form_ == nullptr && ownForm_.CanMake()) {
        // Passing the made form keeps it, since Made() then equals it, and binds the history
        // callback to it; translation happens once, here.
        SetForm(ownForm_.Get());
        main_.Translate(*form_, form_->Strings());
    }
    return form_;
}

void TFileManHost::BindForm() {
    std::function<void()> show;
    // With no form and no maker, the command is bound to an empty function.
    if (form_ != nullptr || ownForm_.CanMake()) {
        show = [this] { Show(); };
    }
    main_.MainActions().Bind("Ac_ShowFileMan", std::move(show));
    // The callback dereferences form_, so it is set only while a form is held.
    main_.Opener().History().SetOnChanged(form_ != nullptr
                                              ? std::function<void()>([this] { form_->RefreshHistory(); })
                                              : std::function<void()>());
}

void TFileManHost::Show() {
    if (TFileMan* form = RequireForm()) {
        // The folder comes from the config's last file path, which RememberLastFilePath only ever
        // sets to absolute paths.
        form->ShowAt(QString::fromStdString(main_.Config().GetLastFilePath()));
    }
}

int32_t TFileManHost::FileKind(const QString& fileName) const {
    // ExtensionOf only finds a dot within the last ten characters, so "x.longextension" counts as
    // having no extension and gives kNoType, like an extension missing from the table.
    return TFileTypes::GetFileType(PlayerConfig().Extensions,
                                   TFileTypes::ExtensionOf(fileName.toStdU16String()));
}

QString TFileManHost::MediaFolder() const {
    return QString::fromStdString(VokradConfig().MediaFilesPath);
}

QString TFileManHost::DiscImageFolder() const {
    return QString::fromStdString(VokradConfig().DVDISOFilesPath);
}

std::vector<ShellVolume> TFileManHost::Volumes() const {
    // A mount table that cannot be read is parsed as an empty string rather than failing.
    const std::string table = plat::shell::ReadMountInfo(main_.MountTable()).value_or("");
    return ShellNamespace::VolumesFromMounts(plat::shell::ParseMountInfo(table), main_.OpticalDrives(),
                                             QString::fromLatin1(kSysDevBlock));
}

std::vector<FileManHistoryEntry> TFileManHost::History() const {
    TPlayHistory& history = main_.Opener().History();
    std::vector<FileManHistoryEntry> entries;
    for (int32_t index = 0; index < history.Count(); ++index) {
        // Null entries are skipped, so the list can be shorter than Count().
        if (const TPlaylistItem* entry = history.Entry(index)) {
            entries.push_back(
                {QString::fromStdU16String(entry->DisplayName), QString::fromStdU16String(entry->Path)});
        }
    }
    return entries;
}

void TFileManHost::ClearHistory() {
    main_.Opener().History().Clear();
}

bool TFileManHost::Confirm(const QString& question) {
    return main_.InfoDialogs().Choosers().Confirm(question);
}

void TFileManHost::OpenFile(const QString& path) {
    main_.OpenFile(path.toStdString());
    // Only opening raises the video window; EnqueueFile does not.
    main_.BringVideoToFront();
}

void TFileManHost::EnqueueFile(const QString& path) {
    main_.EnqueueFile(path.toStdString());
}

// The playlist window's rule, whichever way the folder came (list, tree, middle click or drag).
void TFileManHost::AddFolderToPlaylist(const QString& folder) {
    main_.PlaylistWindow().EnqueueFolder(folder.toStdU16String());
}

void TFileManHost::ShowMediaInfo(const QString& path) {
    if (TMediaFileInfo* info = main_.InfoDialogs().MediaFileInfo()) {
        // Nothing happens when the main window has no media info dialog.
        info->ShowFile(path, false);
    }
}

void TFileManHost::ShowPlaylist() {
    // Looked up by name; nothing happens when no such action is registered.
    if (QAction* playlist = main_.MainActions().Find("Ac_ShowPlayList")) {
        playlist->trigger();
    }
}

void TFileManHost::RememberLastFilePath(const QString& path) {
    // Only real folders: never the history's marker or an empty path.
    if (QDir::isAbsolutePath(path)) {
        main_.Config().SetLastFilePath(path.toStdString());
    }
}

QString TFileManHost::SettingsFile() const {
    // Plain concatenation, so Folders().Settings must already end with a separator.
    return QString::fromStdString(main_.Folders().Settings + "Tovrin.ini");
}

void TFileManHost::LoadFormPosition(QWidget* form) {
    main_.LoadFormPosition(form);
}

void TFileManHost::SaveFormPosition(const QWidget* form) {
    main_.SaveFormPosition(form);
}

void TFileManHost::DisableShortcuts() {
    main_.DisableShortcuts();
}

void TFileManHost::EnableShortcuts() {
    main_.EnableShortcuts();
}
