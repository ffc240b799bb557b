/*
 * Builds, wires and tears down the player objects that the editor drives. Create must run first.
 * It makes the program-wide globals, then the main control, display modes, factory and play
 * control in that order, since each later object takes a pointer to an earlier one, and it
 * registers both listeners. The two static callbacks get the object through the user pointer and
 * pass play events to the shared views and error reports to IMessages. Release and the destructor
 * unbind the shared video link and drop the play and main controls.
 */
#include "editor/TEditorPlayerObjects.h"

#include "core/include/VokradOrders.h"

#include "editor/TSendToRemoteCore.h"
#include "editor/TShared.h"
#include "platform/display/DisplayModes.h"
#include "platform/text/CodePage.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/binding/TMainControl.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/profiles/TProfileControllerFactory.h"
#include "player/model/profiles/TProfileSubtitles.h"

TEditorPlayerObjects::TEditorPlayerObjects(TShared& shared, IMessages& messages)
    : shared_(shared), messages_(messages) {}

TEditorPlayerObjects::~TEditorPlayerObjects() {
    if (ErrorControl() != nullptr) {
        // Registers this object again under the same tag, this time with no callback.
        ErrorControl()->AddListener(this, kListenerTag, nullptr);
    }
    // The video link is unbound before the play control it points to is destroyed; the play
    // control then goes before the main control, the reverse of creation.
    shared_.Video().BindPlayer(nullptr, nullptr);
    playControl_.reset();
    mainControl_.reset();
}

void TEditorPlayerObjects::Create() {
    // In local mode the globals get a null binding, otherwise a TSendToRemoteCore; in remote mode
    // Release finds that object again through SendToCore.
    CreatePlayerGlobals(shared_.IsLocalMode() ? nullptr : std::make_unique<TSendToRemoteCore>());
    ErrorControl()->AddListener(this, kListenerTag, &PlayerMessageCallback);
    mainControl_ = std::make_unique<TMainControl>();
    mainControl_->Start();
    displayModes_ = plat::display::CreateDisplayModes();
    factory_ = std::make_unique<TProfileControllerFactory>(displayModes_.get());
    playControl_ = std::make_unique<TPlayControl>(factory_.get());
    // hubEnvironment_ is declared before playControl_, so as a member it is destroyed after the
    // play control and the pointer stays valid.
    playControl_->SetEnvironment(&hubEnvironment_);
    playControl_->CreatePlayer();
    playControl_->AddListener(this, kListenerTag, &PlayerEventCallback);
    if (TProfileSubtitles* sender = Sender()) {
        sender->SetAutoSend(false);
    }
    shared_.Video().BindPlayer(playControl_.get(), Sender());
}

void TEditorPlayerObjects::Release() {
    // Remote mode only tells the remote binding to let go and keeps every object; the destructor
    // frees them later.
    if (!shared_.IsLocalMode()) {
        if (auto* remote = dynamic_cast<TSendToRemoteCore*>(SendToCore())) {
            remote->LetGo();
        }
        return;
    }
    // A second call in local mode, or a call before Create, finds no play control and does
    // nothing.
    if (!playControl_) {
        return;
    }
    if (auto* video = playControl_->Controllers().Video.get()) {
        video->Hide();
    }
    shared_.Video().BindPlayer(nullptr, nullptr);
    // The player is destroyed and the link unbound before the main control stops, the reverse of
    // Create.
    playControl_->DestroyPlayer();
    playControl_.reset();
    mainControl_->Stop();
    mainControl_.reset();
}

TProfileSubtitles* TEditorPlayerObjects::Sender() const {
    return playControl_ ? dynamic_cast<TProfileSubtitles*>(playControl_->Controllers().ProfileSubtitles.get())
                        : nullptr;
}

uint8_t TEditorPlayerObjects::PlayerEventCallback(void* user, uint32_t tag, uint32_t event, intptr_t a,
                                                  intptr_t b, intptr_t) {
    auto* self = static_cast<TEditorPlayerObjects*>(user);
    // Calls with another tag, or calls that arrive after Release cleared the play control, are
    // ignored.
    if (self == nullptr || tag != kListenerTag || !self->playControl_) {
        return 1;
    }
    // Time, duration, title and play-state events are for the video window and the events
    // preview; the graph's kind chooses the per-disc data folder.
    // Frames can be read from the capture ring while the clip does not play.
    if (IEventsPreviewView* preview = self->shared_.Views().Preview;
        preview != nullptr && event == kEventPlayState &&
        self->shared_.GetSourceMode() == TShared::kSourceTranscriber) {
        if (a == kPlayStatePlaying) {
            preview->OnPlaying();
        } else if (a == kPlayStatePaused) {
            preview->OnPaused();
        }
    }
    if (IVideoView* video = self->shared_.Views().Video) {
        switch (event) {
        case kEventTime:
            video->OnTimeEvent(static_cast<int32_t>(a));
            break;
        case kEventDuration:
            video->SetDuration(static_cast<int32_t>(a));
            break;
        case kEventTitleChapter:
            // When a is 1, b goes to the first position argument and the second gets -1; otherwise
            // b goes to the second and the first gets -1. The third argument is always -1.
            video->ShowPosition(a == 1 ? static_cast<int32_t>(b) : -1, a == 1 ? -1 : static_cast<int32_t>(b),
                                -1);
            break;
        case kEventUserOperations:
            video->UpdateAllowedActions();
            break;
        default:
            break;
        }
    }
    if (event == kEventGraphConfiguration) {
        const TEditorFolders& folders = self->shared_.Folders();
        // When bit value 4 of a is set, the DVD bookmarks folder is chosen; otherwise the media
        // folder is. The folder is held as ANSI text and converted to wide text for the play
        // control.
        const std::string& folder = (a & 4) != 0 ? folders.DvdBookmarks : folders.MediaBookmarks;
        self->playControl_->SetBookmarksFolder(plat::text::AnsiToWide(folder).c_str());
    }
    return 1;
}

uint8_t TEditorPlayerObjects::PlayerMessageCallback(void* user, uint32_t tag, uint32_t event, intptr_t a,
                                                    intptr_t b, intptr_t) {
    auto* self = static_cast<TEditorPlayerObjects*>(user);
    if (self == nullptr || tag != kListenerTag || event != kEventError || a == 0) {
        return 1;
    }
    // a carries the address of a zero-terminated UTF-16 text. The view measures it up to the
    // terminator and is used only within this call.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(a));
    // b is the level: 0, 4 and 5 go to ShowError, 6 goes to ShowWaitInfo, and any other level is
    // dropped.
    if (b == 0 || b == 4 || b == 5) {
        self->messages_.ShowError(text);
    } else if (b == 6) {
        self->messages_.ShowWaitInfo(text);
    }
    return 1;
}
