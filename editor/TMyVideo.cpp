/*
 * Connects the editor to a video player. It works either in process, through a play control and a
 * subtitle sender, or, when IsRemote() holds, with a separate player window through text commands
 * sent by WM_COPYDATA. It also owns the subtitle display rendered into the mover window. It keeps
 * the mover's callback, sink, gate and explicit-position setting so they reach a window attached
 * later. BindPlayer and SetWindows come before the calls that use them; unbound, most of those
 * calls answer -1 or false.
 */
#include "editor/TMyVideo.h"

#include "editor/TCapturedFrameImage.h"
#include "editor/TEditorCommandFrame.h"
#include "editor/VideoPictureRect.h"
#include "platform/win/Message.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "subtitles/display/TPageRenderer.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TTitle.h"

#include <charconv>
#include <cstdlib>
#include <utility>

namespace win = plat::win;

TMyVideo::TMyVideo() {
    display_.SetLayouter(std::make_unique<TPageRenderer>());
}

// Either pointer may be null, which the methods here treat as having no player.
void TMyVideo::BindPlayer(TPlayControl* playControl, TProfileSubtitles* sender) {
    playControl_ = playControl;
    sender_ = sender;
}

// The editor handle goes out as the sender of each command's WM_COPYDATA.
void TMyVideo::SetWindows(win::HWND editor, win::HWND player) {
    editor_ = editor;
    player_ = player;
}

void TMyVideo::SetPlayAtHandler(std::function<void(int32_t, int32_t, uint32_t)> handler) {
    playAt_ = std::move(handler);
}

// With no window nothing is sent and the answer is 0. The result is the reply to WM_COPYDATA, cut
// to 32 bits; kMsgAfterCommand follows it and its reply is ignored.
int32_t TMyVideo::SendPlayerCommand(win::HWND window, std::string_view text) {
    if (window == 0) {
        return 0;
    }
    const std::vector<uint8_t> frame = TEditorCommandFrame::BuildText(text);
    const win::COPYDATASTRUCT copy{0, static_cast<win::DWORD>(frame.size()), frame.data()};
    const auto answer =
        win::SendMessage(window, win::WM_COPYDATA, editor_, reinterpret_cast<win::LPARAM>(&copy));
    win::SendMessage(window, kMsgAfterCommand, 0, 0);
    return static_cast<int32_t>(answer);
}

int32_t TMyVideo::GetTime() {
    if (IsRemote()) {
        return SendPlayerCommand(player_, "/CMD:GETTIME");
    }
    // -1 when no play control is bound; a remote player with no window answers 0.
    return playControl_ != nullptr ? playControl_->GetTimeCode() : -1;
}

int32_t TMyVideo::PlayAtTitleTime(int32_t title, int32_t chapter, uint32_t packedTime) {
    if (playAt_) {
        playAt_(title, chapter, packedTime);
    }
    // Always -1; the handler receives the request, and without one the call does nothing.
    return -1;
}

int32_t TMyVideo::LoadSubtitlePages(int32_t number, const TPointer<TStyles>* styles,
                                    const TPointer<TSubEvents>* events) {
    if (playControl_ == nullptr || sender_ == nullptr) {
        return -1;
    }
    return sender_->SendEventList(styles, events, number);
}

bool TMyVideo::LoadLanguageSubtitles(TLanguage* language) {
    if (playControl_ == nullptr || sender_ == nullptr || language == nullptr) {
        return false;
    }
    // A language with no titles but with a first script is previewed from that script; a language
    // without titles or scripts is sent as it is.
    TScriptControl* script =
        language->Scripts.Head != nullptr ? language->Scripts.Head->GetScript() : nullptr;
    if (language->Titles.Head == nullptr && script != nullptr) {
        return LoadScriptAsTitleOne(*language, *script);
    }
    return sender_->SendLanguageNow(language);
}

// The document keeps its languages as the user made them (no selection is added to one without titles),
// so the preview shows the default selection the player gives the stored profile.
bool TMyVideo::LoadScriptAsTitleOne(TLanguage& language, TScriptControl& script) {
    // Success is a 0 answer from SendEventList, unlike LoadSubtitlePages, which passes the answer
    // through.
    TTitle title;
    title.Number = kScriptPreviewPage;
    TDVDProfile::AddAutoSelect(title, script);
    title.BuildEvents();
    return sender_->SendEventList(&language.Styles, &title.Events, title.Number) == 0;
}

int32_t TMyVideo::PageToShow(const TLanguage* language, const TTitle* edited) {
    // The edited title wins; with no titles the page is the preview page that LoadScriptAsTitleOne
    // fills.
    if (edited != nullptr) {
        return edited->Number;
    }
    if (language == nullptr || language->Titles.Head == nullptr) {
        return kScriptPreviewPage;
    }
    return TProfileSubtitles::TitleForMediaFile(language);
}

void TMyVideo::RefreshLanguage(TLanguage* language, const TTitle* edited) {
    // The subtitles are loaded before the page is chosen and shown after; the answers of all three
    // calls are ignored.
    LoadLanguageSubtitles(language);
    ShowSubtitlePage(PageToShow(language, edited));
    ShowProfileSubtitles();
}

bool TMyVideo::ClearProfileSubtitles() {
    if (sender_ != nullptr) {
        sender_->ClearProfile();
    }
    // Always true, with or without a sender.
    return true;
}

bool TMyVideo::ShowProfileSubtitles() {
    // Show answers -1 on failure; any other answer counts as success.
    return playControl_ != nullptr && sender_ != nullptr && sender_->Show(true) != -1;
}

bool TMyVideo::HideProfileSubtitles() {
    return playControl_ != nullptr && sender_ != nullptr && sender_->Show(false) != -1;
}

int32_t TMyVideo::ShowSubtitlePage(int32_t number) {
    return playControl_ != nullptr ? playControl_->SetProfileTitle(number) : -1;
}

void TMyVideo::ShowVideoWindow() {
    if (IsRemote()) {
        SendPlayerCommand(player_, "/CMD:SHOWVIDEOWIN");
    } else if (playControl_ != nullptr && playControl_->Controllers().Video) {
        playControl_->Controllers().Video->Show();
    }
}

bool TMyVideo::GetDiscId(uint32_t& high, uint32_t& low) {
    if (IsRemote()) {
        return AskPlayerDiscId(high, low);
    }
    return playControl_ != nullptr && playControl_->GetDiscId(&high, &low);
}

// The disc plays in the player's core, which the editor's play control does not see. The player
// answers 0 for both halves when it knows no disc.
bool TMyVideo::AskPlayerDiscId(uint32_t& high, uint32_t& low) {
    const auto askedHigh = static_cast<uint32_t>(SendPlayerCommand(player_, "/CMD:GETDISKIDHI"));
    const auto askedLow = static_cast<uint32_t>(SendPlayerCommand(player_, "/CMD:GETDISKIDLO"));
    // On false, high and low are left as they were.
    if (askedHigh == 0 && askedLow == 0) {
        return false;
    }
    high = askedHigh;
    low = askedLow;
    return true;
}

bool TMyVideo::GetCapturedFrame(uint32_t number, QImage* image, int32_t* time) {
    if (IsRemote() || playControl_ == nullptr || image == nullptr) {
        return false;
    }
    const void* pixels = nullptr;
    uint32_t size = 0;
    TFrameInfo info{};
    // A non-zero answer from the play control is a failure; with a remote player this method
    // always answers false.
    if (playControl_->GetCapturedFrame(number, &pixels, &size, &info) != 0) {
        return false;
    }
    const TCapturedFrameFields fields = ReadFrameInfo(info);
    *image = CapturedFrameImage(pixels, size, fields);
    if (time != nullptr) {
        *time = fields.Time;
    }
    // The image has been overwritten even when the result is false; time is written whenever a
    // pointer is given.
    return !image->isNull();
}

void TMyVideo::ResetDisplay() {
    display_.ResetStyles(true);
    display_.ClearBlocks();
}

void TMyVideo::RenderDisplay(const TSubScreenControler* mapping, bool noLayout, double aspect) {
    // An aspect of 0 keeps the mover's current aspect. The aspect is set before rendering and the
    // mover refreshed after, so the refresh shows the new layout.
    if (aspect != 0.0 && moverWindow_ != nullptr) {
        moverWindow_->SetMoverAspectRatio(aspect);
    }
    display_.RenderAll(mapping, noLayout);
    if (moverWindow_ != nullptr) {
        moverWindow_->RefreshMover();
    }
}

void TMyVideo::SetSubMoverWindow(ISubMoverWindow* window) {
    // Replays the cached callback, sink, gate and explicit position, so settings made before the
    // window was attached reach it.
    moverWindow_ = window;
    if (moverWindow_ != nullptr) {
        moverWindow_->SetMoverCallback(moverCallback_);
        moverWindow_->SetPositionSink(positionSink_);
        moverWindow_->SetReleaseGate(releaseGate_);
        moverWindow_->SetMoverExplicitPosition(moverExplicitPosition_);
    }
}

void TMyVideo::AttachSubMover() {
    if (moverWindow_ != nullptr && !IsRemote()) {
        moverWindow_->AttachMover(&display_, VokradConfig().ColorKey);
    }
}

void TMyVideo::DetachSubMover() {
    if (moverWindow_ != nullptr) {
        // Attaching a null display detaches the mover.
        moverWindow_->AttachMover(nullptr, 0);
    }
}

void TMyVideo::SetMoverCallback(ISubMoverWindow::MoverCallback callback) {
    moverCallback_ = std::move(callback);
    if (moverWindow_ != nullptr) {
        moverWindow_->SetMoverCallback(moverCallback_);
    }
}

void TMyVideo::SetMoverPositionSink(ISubMoverWindow::PositionSink sink) {
    positionSink_ = std::move(sink);
    if (moverWindow_ != nullptr) {
        moverWindow_->SetPositionSink(positionSink_);
    }
}

void TMyVideo::SetMoverReleaseGate(ISubMoverWindow::ReleaseGate gate) {
    releaseGate_ = std::move(gate);
    if (moverWindow_ != nullptr) {
        moverWindow_->SetReleaseGate(releaseGate_);
    }
}

void TMyVideo::SetMoverExplicitPosition(bool explicitPosition) {
    moverExplicitPosition_ = explicitPosition;
    if (moverWindow_ != nullptr) {
        moverWindow_->SetMoverExplicitPosition(explicitPosition);
    }
}

void TMyVideo::SetAspectRatio(double aspect) {
    // Unlike RenderDisplay, this passes an aspect of 0 on as it is.
    if (moverWindow_ != nullptr) {
        moverWindow_->SetMoverAspectRatio(aspect);
        moverWindow_->RefreshMover();
    }
}

// The picture's own aspect, so that the mover's picture covers exactly the video (a fixed 4:3 would
// make it taller or shorter than any picture of another shape).
bool TMyVideo::PlaceSubMover() {
    if (IsRemote() || playControl_ == nullptr || moverWindow_ == nullptr) {
        return false;
    }
    win::RECT rect{};
    if (!QueryVideoPictureRect(playControl_, rect)) {
        // Without the video picture's rectangle, the mover covers the panel instead.
        rect = moverWindow_->PanelRect();
    }
    TSubScreenControler& mapping = moverWindow_->PlaceOver(rect);
    const int32_t height = std::abs(rect.bottom - rect.top);
    // Example: a 1280 x 720 rectangle gives about 1.778; a zero height takes kDefaultMoverAspect.
    const double aspect =
        height != 0 ? std::abs(rect.right - rect.left) / static_cast<double>(height) : kDefaultMoverAspect;
    RenderDisplay(&mapping, false, aspect);
    return true;
}

bool TMyVideo::ShouldHideSubMover(bool force, bool videoOrMoverActive, bool showing) {
    // Hidden when forced, or when neither the video nor the mover window is active and
    // ShowSubMover is not in the middle of showing it.
    return force || (!videoOrMoverActive && !showing);
}

void TMyVideo::HideSubMover(bool force) {
    if (moverWindow_ != nullptr &&
        ShouldHideSubMover(force, moverWindow_->IsVideoOrMoverActive(), showingMover_)) {
        moverWindow_->SetVisible(false);
    }
}

void TMyVideo::ShowSubMover() {
    if (moverWindow_ == nullptr || IsRemote()) {
        return;
    }
    // slotSource_ wins when set; otherwise the slot at the current time is used, and that time is
    // -1 with no play control locally.
    const int32_t slot = slotSource_ ? slotSource_() : display_.SlotAtTime(GetTime());
    display_.GoToSlot(slot, nullptr);
    // showingMover_ is true only across SetVisible(true), so a non-forced HideSubMover reached
    // during that call leaves the window shown.
    showingMover_ = true;
    moverWindow_->SetVisible(true);
    showingMover_ = false;
    // Placed after it is shown; PlaceSubMover also renders the display.
    PlaceSubMover();
}
