/*
 * The video window is owned here, and the mover is a child of its video host. Attach registers the
 * window in the shared views, binds the listing's actions and the player, and hands the mover to
 * the shared video link. Release undoes this in reverse, and the destructor runs it.
 */
#include "editor/ui/TEditorVideoForms.h"

#include "editor/TShared.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TOnVideoSubMove.h"
#include "editor/ui/TVideo.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>

TEditorVideoForms::TEditorVideoForms(TShared& shared)
    : shared_(shared), video_(std::make_unique<TVideo>(shared)),
      mover_(new TOnVideoSubMove(video_.get(), video_->VideoHost())) {
    shared_.SetWaitInfo(u"Sub Mover");
    // The link must not keep pointing at a destroyed mover.
    mover_->SetOnDestroy([this] { shared_.Video().SetSubMoverWindow(nullptr); });
}

TEditorVideoForms::~TEditorVideoForms() {
    Release();
}

void TEditorVideoForms::Attach(TPlayControl* playControl, TEventsListing* listing,
                               const TVideo::MainFormActions& main) {
    video_->SetPlayControl(playControl);
    TShared::TViews views = shared_.Views();
    views.Video = video_.get();
    shared_.SetViews(views);
    // Without a listing, every event action is bound as none.
    const auto listingAction = [listing](const char* name) {
        return listing != nullptr ? listing->findChild<QAction*>(name) : nullptr;
    };
    // Set start and end belong to the events preview, which binds them when it joins.
    video_->BindEventActions(nullptr, nullptr, listingAction("Ac_GoToPrevEvent"), listingAction("Ac_GoToEvent"),
                             listingAction("Ac_GoToNextEvent"));
    // Local mode without a play control falls back to the remote binding.
    if (shared_.IsLocalMode() && playControl != nullptr) {
        video_->AttachLocalPlayer(main);
        video_->show();
        video_->AttachVideoMenu();
    } else {
        video_->AttachRemotePlayer(main);
    }
    // Clicks on the on-video subtitles go to the events preview, which registers for them.
    TMyVideo& link = shared_.Video();
    link.SetSubMoverWindow(mover_);
    link.AttachSubMover();
    // A dropped subtitle's new place goes through the shared state to its event.
    link.SetMoverPositionSink(
        [this](TSubEvents* event, int32_t x, int32_t y) { shared_.SetEventPosition(event, x, y); });
}

void TEditorVideoForms::Release() {
    if (video_ == nullptr) {
        return;
    }
    // The window is marked closing before the player links are cut.
    video_->SetClosing();
    shared_.Video().HideSubMover(true);
    shared_.Video().DetachSubMover();
    shared_.Video().SetSubMoverWindow(nullptr);
    video_->SetPlayControl(nullptr);
    TShared::TViews views = shared_.Views();
    // The views are cleared only while they still point at this window.
    if (views.Video == video_.get()) {
        views.Video = nullptr;
        shared_.SetViews(views);
    }
}

void TEditorVideoForms::Translate(TTranslator& translator) {
    for (QWidget* form : Forms()) {
        translator.TranslateForm(form);
    }
    video_->Translate();
}

std::vector<QWidget*> TEditorVideoForms::Forms() const {
    return {video_.get(), mover_};
}
