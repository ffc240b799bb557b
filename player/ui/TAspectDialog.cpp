/*
 * Connects the aspect ratio form to the main window. SetForm binds or unbinds the form's commands
 * in the main actions. InitAfterForms then hands the form its settings folder, video controller
 * and last profile name. The event, play, load and close calls pass on to the form, and each does
 * nothing while no form is set. The IZoomHost calls forward to TDVDMain or read the screen and the
 * config.
 */
#include "player/ui/TAspectDialog.h"

#include "player/dialogs/aspect/TZoom.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TScreenMode.h"
#include "player/ui/TVideo.h"
#include "shared_ui/windows/ShowInFront.h"

#include <QGuiApplication>
#include <QScreen>

TAspectDialog::TAspectDialog(TDVDMain& main) : main_(main) {}

void TAspectDialog::SetForm(TZoom* form) {
    form_ = form;
    BindCommands();
}

void TAspectDialog::BindCommands() {
    const auto bind = [this](const char* name, std::function<void()> handler) {
        // With no form the command gets an empty handler, which unbinds it, so no bound lambda
        // ever reaches a null form_.
        main_.MainActions().Bind(name, form_ != nullptr ? std::move(handler) : std::function<void()>());
    };
    bind("Ac_EnterAspectRatio", [this] {
        // It is shown in front first, then activated so that the keys go to it.
        ShowInFront(*form_);
        form_->activateWindow();
    });
    bind("Ac_UseDefaultWinPos", [this] { form_->ToggleDefaultSize(); });
    // Each move is one step along one axis: up is (0, -1) and right is (1, 0).
    bind("Ac_VideoWindowUp", [this] { form_->MoveVideo(0, -1); });
    bind("Ac_VideoWindowDown", [this] { form_->MoveVideo(0, 1); });
    bind("Ac_VideoWindowLeft", [this] { form_->MoveVideo(-1, 0); });
    bind("Ac_VideoWindowRight", [this] { form_->MoveVideo(1, 0); });
}

void TAspectDialog::InitAfterForms() {
    if (form_ == nullptr) {
        return;
    }
    TPlayControl* player = main_.PlayControl();
    // Without a play control, or without a video controller in it, the form gets a null
    // controller.
    IVideoControl* video = player != nullptr ? player->Controllers().Video.get() : nullptr;
    form_->SetMediaContext(QString::fromStdString(main_.SettingsFolder()), video,
                           QString::fromStdString(main_.Config().GetLastAspectProfile()));
    // No file is given here; the last used profile name was passed in through SetMediaContext just
    // above.
    form_->LoadAspectProfile(std::nullopt, false, false);
}

void TAspectDialog::OnPlayerEvent(uint32_t event) {
    // Only the play state and aspect-loaded events reapply the media's profile; every other event
    // is ignored.
    if (form_ != nullptr && (event == kEventPlayState || event == kEventAspectLoaded)) {
        form_->ApplyMediaAspectProfile(false);
    }
}

void TAspectDialog::AfterPlay() {
    if (form_ != nullptr) {
        form_->ResetScreenPreview();
        form_->MapZoomFrameToScreen();
    }
}

void TAspectDialog::LoadProfileFile(const std::string& path) {
    if (form_ != nullptr) {
        form_->LoadAspectProfile(QString::fromStdString(path), false, false);
    }
}

void TAspectDialog::Close() {
    if (form_ == nullptr) {
        return;
    }
    // An empty selection keeps the previously stored last profile instead of clearing it.
    if (const QString name = form_->GetSelectedProfileName(); !name.isEmpty()) {
        main_.Config().SetLastAspectProfile(name.toStdString());
    }
    // The name is saved first, then the form lets go of the video controller.
    form_->UnbindVideo();
}

void TAspectDialog::DisableShortcuts() {
    main_.DisableShortcuts();
}

void TAspectDialog::EnableShortcuts() {
    main_.EnableShortcuts();
}

void TAspectDialog::LoadFormPosition(QWidget* form) {
    main_.LoadFormPosition(form);
}

void TAspectDialog::SaveFormPosition(const QWidget* form) {
    main_.SaveFormPosition(form);
}

// The frame the core lays the position out in: the primary screen's size, as the core reads it.
TScreenSize TAspectDialog::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the result is a default TScreenSize.
    return screen != nullptr ? TScreenSize{screen->size().width(), screen->size().height()} : TScreenSize{};
}

QRect TAspectDialog::VideoMonitor() {
    const TVideo* video = main_.VideoForm();
    // A video form gives its full-screen bounds; without one the primary screen's geometry is
    // used, or an empty rectangle when there is no screen.
    if (video != nullptr) {
        return TScreenMode::FullScreenBounds(*video);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

uint32_t TAspectDialog::ColorKey() {
    // Read from the config on each call, so a changed key is picked up at once.
    return VokradConfig().ColorKey;
}
