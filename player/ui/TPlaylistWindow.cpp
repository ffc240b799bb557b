/*
 * Connects the main form to the playlist dialog. The dialog is made by ownForm_ the first time it
 * is needed, translated then, and offered to the script queue. Queue operations go through the
 * dialog when one exists or can be made, and otherwise straight to the main form's play queue. The
 * remaining methods answer the dialog's questions by forwarding to the main form, the settings or
 * Qt.
 */
#include "player/ui/TPlaylistWindow.h"

#include "player/dialogs/TYesNo.h"
#include "player/dialogs/config/TConfig.h"
#include "player/dialogs/info/TMediaFileInfo.h"
#include "player/dialogs/playlist/PlaylistFolderFiles.h"
#include "player/dialogs/playlist/TPlaylist.h"
#include "player/model/binding/TMainControl.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TFileTypes.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "shared_ui/windows/ShowInFront.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>

namespace {

// Qt file-dialog filters separated by ";;". The first one is preselected, and the save suffix
// below matches it.
const char* const kFilter = "Tovrin Playlist Files (*.tovwsx);;WSX Playlist Files (*.wsx);;All Files (*)";

} // namespace

// The profile lambda reads the main form's subtitle profile each time it is called, not once here.
TPlaylistWindow::TPlaylistWindow(TDVDMain& main)
    : main_(main), scriptQueue_(main.PlayQueue()),
      scriptProfile_([&main] { return main.ProfileSubtitles(); }) {}

TPlaylistWindow::~TPlaylistWindow() = default;

void TPlaylistWindow::SetForm(TPlaylist* form) {
    form_ = form;
    // Setting a form other than the one ownForm_ made (nullptr included) resets ownForm_.
    if (ownForm_.Made() != form) {
        ownForm_.Reset();
    }
    // The script queue is re-pointed on every change, so it sees whether a window is now
    // available.
    scriptQueue_.SetWindow(ScriptWindow());
}

void TPlaylistWindow::MakeFormOnDemand() {
    SetForm(nullptr);
    // The maker builds a TPlaylist bound to this object. Because a form can now be made,
    // ScriptWindow returns this from here on.
    ownForm_.SetMaker([this] { return std::make_unique<TPlaylist>(*this); });
    scriptQueue_.SetWindow(ScriptWindow());
}

TPlaylist* TPlaylistWindow::RequireForm() {
    // Once made, form_ is set, so later calls return it without translating again. The result is
    // nullptr when there is neither a form nor a maker.
    if (form_ == nullptr && ownForm_.CanMake()) {
        SetForm(ownForm_.Get());
        main_.Translate(*form_, form_->Strings());
    }
    return form_;
}

IScriptPlaylistWindow* TPlaylistWindow::ScriptWindow() {
    // Scripts see this window only while a dialog exists or can be made.
    return form_ != nullptr || ownForm_.CanMake() ? this : nullptr;
}

void TPlaylistWindow::Show() {
    if (TPlaylist* form = RequireForm()) {
        ShowInFront(*form);
    }
}

void TPlaylistWindow::LoadQueue() {
    main_.PlayQueue().LoadFromFile(ActivePlaylistFile());
    CurrentChanged();
}

void TPlaylistWindow::SaveQueue() {
    main_.PlayQueue().SaveToFile(ActivePlaylistFile());
}

void TPlaylistWindow::Enqueue(const std::u16string& path) {
    if (TPlaylist* form = RequireForm()) {
        form->AddFile(path.c_str());
    } else {
        // Without any dialog, the path is appended to the play queue directly, with no profile or
        // title.
        main_.PlayQueue().AddFile(path.c_str(), nullptr, 0, nullptr, 0, nullptr, false);
    }
}

void TPlaylistWindow::EnqueueFolder(const std::u16string& folder) {
    if (TPlaylist* form = RequireForm()) {
        form->AddFolder(folder);
        return;
    }
    // Without a dialog, the folder's files are chosen by configured file type and enqueued one by
    // one. Each Enqueue call tries RequireForm again and falls back to the queue.
    for (const std::u16string& path :
         PlaylistFolderFiles(folder, [this](const std::u16string& file) { return FileType(file); })) {
        Enqueue(path);
    }
}

void TPlaylistWindow::CurrentChanged() {
    if (form_ != nullptr) {
        // The grid is refreshed at once for a change of current item, while ItemsChanged below
        // only schedules a refresh.
        form_->RefreshGrid();
    }
}

void TPlaylistWindow::ItemsChanged() {
    if (form_ != nullptr) {
        form_->RefreshSoon();
    }
}

bool TPlaylistWindow::AddFile(const char16_t* path) {
    TPlaylist* form = RequireForm();
    // Without a dialog the answer is false, and the queue is not touched.
    return form != nullptr && form->AddFile(path);
}

void TPlaylistWindow::MoveItem(int32_t from, int32_t to) {
    if (TPlaylist* form = RequireForm()) {
        form->MoveItem(from, to);
    }
}

void TPlaylistWindow::LoadList(const char16_t* path) {
    if (TPlaylist* form = RequireForm()) {
        form->LoadList(path);
    }
}

bool TPlaylistWindow::SaveList(const char16_t* path) {
    TPlaylist* form = RequireForm();
    return form != nullptr && form->SaveList(path);
}

int32_t TPlaylistWindow::IndexOfFile(const char16_t* path) {
    TPlaylist* form = RequireForm();
    // Without a dialog the answer is -1, as for a file not found.
    return form != nullptr ? form->IndexOfFile(path) : -1;
}

void TPlaylistWindow::DeleteItem(int32_t index) {
    if (TPlaylist* form = RequireForm()) {
        form->DeleteItem(index);
    } else {
        // Without a dialog the index is deleted from the play queue itself.
        main_.PlayQueue().Delete(index);
    }
}

TPlayList& TPlaylistWindow::PlayQueue() {
    return main_.PlayQueue();
}

std::u16string TPlaylistWindow::PlayingFile() {
    std::u16string file;
    const TPlayControl* player = main_.PlayControl();
    // The answer is empty when there is no player or it reports no file name.
    return player != nullptr && player->GetFileName(&file) ? file : std::u16string();
}

void TPlaylistWindow::StopPlayback() {
    // Stopping triggers the main "Ac_Stop" action; if that action is not found, nothing happens.
    if (QAction* stop = main_.MainActions().Find("Ac_Stop")) {
        stop->trigger();
    }
}

void TPlaylistWindow::PlayQueueItem(int32_t index) {
    main_.PlayQueueItem(index);
}

int32_t TPlaylistWindow::MediaDuration(const std::u16string& path) {
    TMainControl* core = main_.CoreLink();
    // No core gives 0, and a negative duration is clamped to 0, so -1 becomes 0.
    return core != nullptr ? std::max(core->GetMediaDuration(path.c_str()), 0) : 0;
}

int32_t TPlaylistWindow::FileType(const std::u16string& path) {
    // The type comes from the file's extension looked up in the configured extension list.
    return TFileTypes::GetFileType(PlayerConfig().Extensions, TFileTypes::ExtensionOf(path));
}

bool TPlaylistWindow::ShiftHeld() {
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void TPlaylistWindow::SetShortcutsEnabled(bool enabled) {
    if (enabled) {
        main_.EnableShortcuts();
    } else {
        main_.DisableShortcuts();
    }
}

void TPlaylistWindow::LoadFormPosition(QWidget* form) {
    main_.LoadFormPosition(form);
}

void TPlaylistWindow::SaveFormPosition(const QWidget* form) {
    main_.SaveFormPosition(form);
}

std::string TPlaylistWindow::SettingsFile() {
    return main_.SettingsFolder() + TConfig::kSettingsFile;
}

std::u16string TPlaylistWindow::ActivePlaylistFile() const {
    // The playlist folder path is read as UTF-8 by QString and converted to UTF-16.
    return QString::fromStdString(main_.Folders().Playlists + kActivePlaylist).toStdU16String();
}

void TPlaylistWindow::ShowFileManager() {
    main_.ShowFileManager();
}

void TPlaylistWindow::ShowMediaFileInfo(const std::u16string& path) {
    if (TMediaFileInfo* info = main_.InfoDialogs().MediaFileInfo()) {
        info->ShowFile(QString::fromStdU16String(path), false);
    }
}

bool TPlaylistWindow::AskYesNo(const QString& text) {
    // The question is asked over form_, which is nullptr when no dialog has been made.
    return ConfirmOver(form_, text);
}

std::optional<std::u16string> TPlaylistWindow::ChoosePlaylistFile(bool save) {
    const QString folder = QString::fromStdString(VokradConfig().PlaylistPath);
    const QString filter = QString::fromLatin1(kFilter);
    QFileDialog dialog(form_, save ? QStringLiteral("Save Playlist") : QStringLiteral("Open Playlist"),
                       folder, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving allows any new name, while opening requires an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("tovwsx"));
    // A cancel or an empty selection gives nullopt; otherwise the first selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdU16String();
}
