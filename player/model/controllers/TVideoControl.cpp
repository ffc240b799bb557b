/*
 * Passes the player's video requests to the core as order records sent through the hub, and keeps
 * the state the core may need again: both windows, the lasting colour key, whether the video is
 * shown, the aspect settings with their two options, and the aspect file's name. Each send of the
 * aspect settings first asks the core for the display mode. A change of mode, of options or of
 * settings therefore resends the full settings, with Apply worked out for the mode at that moment.
 * Display-mode switches go through the DisplayModes object, which tests a mode before it is
 * applied.
 */
#include "player/model/controllers/TVideoControl.h"

#include "foundation/XmlText.h"
#include "platform/text/CodePage.h"
#include "player/model/controllers/IOSDControl.h"

#include <cstring>
#include <filesystem>

namespace {

// The kinds SwitchResolution accepts.
constexpr int32_t kSwitchToSettings = 2;
constexpr int32_t kSwitchBack = 1;

} // namespace

TVideoControl::TVideoControl(TPlayerObjects& hub, plat::display::DisplayModes* displayModes)
    : TPlayerObjects(&hub), displayModes_(displayModes) {}

TVideoControl::~TVideoControl() {
    // Sends the windows order twice, first with only the panel cleared and then with both cleared,
    // so the core holds no window of the controller once it is gone.
    SetVideoWindow(0);
    SetFullScreenWindow(0);
}

// Both windows travel in one record, so changing one also resends the other's kept value.
int32_t TVideoControl::SendWindows() {
    TOrderParentWindows record{};
    record.videoPanel = videoPanel_;
    record.fullScreenWindow = fullScreenWindow_;
    return SendRecord(kOrderParentWindows, record);
}

void TVideoControl::SetVideoWindow(plat::win::HWND window) {
    videoPanel_ = window;
    SendWindows();
}

void TVideoControl::SetFullScreenWindow(plat::win::HWND window) {
    fullScreenWindow_ = window;
    SendWindows();
}

int32_t TVideoControl::Refresh(bool flag) {
    // Only the refresh's own answer decides the result; the colour key and show orders that follow
    // are not counted.
    const bool failed = SendOrder(kOrderRefreshPosition, nullptr, nullptr) != 0;
    if (flag) {
        // Sent as temporary so the kept key is resent without changing it; Show is sent only when
        // the video was shown, so a hidden video stays hidden.
        SetColorKey(colorKey_, true);
        if (shown_) {
            Show();
        }
    }
    return failed ? 1 : 0;
}

int32_t TVideoControl::Show() {
    shown_ = true;
    return SendOrder(kOrderShowVideo, nullptr, nullptr);
}

int32_t TVideoControl::Hide() {
    shown_ = false;
    return SendOrder(kOrderHideVideo, nullptr, nullptr);
}

int32_t TVideoControl::SetColorKey(uint32_t colour, bool temporary) {
    // A temporary key changes what the core uses but not the key that Refresh restores later.
    if (!temporary) {
        colorKey_ = colour;
    }
    TOrderColourKey record{};
    record.colour = colour;
    return SendRecord(kOrderColourKey, record);
}

int32_t TVideoControl::ShowCursor(bool visible) {
    TOrderCursor record{};
    record.visible = visible ? 1 : 0;
    return SendRecord(kOrderCursor, record);
}

int32_t TVideoControl::GetVideoRect(plat::win::RECT* rect) {
    TOrderVideoRectangle record{};
    // The core fills the record in; its fields are copied out only when the answer is 0.
    const int32_t answer = SendRecord(kOrderVideoRectangle, record);
    if (answer == 0 && rect != nullptr) {
        *rect = {record.left, record.top, record.right, record.bottom};
    }
    return answer;
}

int32_t TVideoControl::SetDisplayMode(uint32_t mode) {
    TOrderDisplayMode record{};
    record.mode = mode;
    const int32_t answer = SendRecord(kOrderDisplayMode, record);
    // Asking only reads the mode, so no OSD message, aspect resend or refresh follows.
    if (mode == kDisplayModeAsk) {
        return answer;
    }
    // The record is checked after the order, so the OSD names the mode the record holds after the
    // core's answer.
    if (osd_ != nullptr && record.mode == kDisplayModeWindow) {
        osd_->ShowCommand(u"Osd_Window");
    } else if (osd_ != nullptr && record.mode == kDisplayModeFullScreen) {
        osd_->ShowCommand(u"Osd_FullScreen");
    }
    // The new mode can change Apply through the window-only option, so the settings are sent again
    // before the picture is placed.
    SendAspectSettings();
    Refresh(false);
    return answer;
}

int32_t TVideoControl::GetDisplayMode() {
    TOrderDisplayMode record{};
    record.mode = kDisplayModeAsk;
    // The core writes the mode into the record; any non-zero answer gives -1.
    return SendRecord(kOrderDisplayMode, record) == 0 ? static_cast<int32_t>(record.mode) : -1;
}

void TVideoControl::SetAspectOptions(bool apply, bool windowOnly) {
    applyAspect_ = apply;
    windowOnly_ = windowOnly;
    SendAspectSettings();
}

bool TVideoControl::GetAspectSettings(TAspectSettings* settings) const {
    if (settings == nullptr) {
        return false;
    }
    *settings = aspect_;
    return true;
}

int32_t TVideoControl::SetAspectSettings(const TAspectSettings* settings) {
    // A null pointer resets every field to zero.
    aspect_ = settings != nullptr ? *settings : TAspectSettings{};
    return SendAspectSettings();
}

int32_t TVideoControl::SendAspectSettings() {
    TAspectSettings sent = aspect_;
    // The mode is asked on every send; -1, when the core cannot say, counts as window mode.
    const bool fullScreen = GetDisplayMode() == static_cast<int32_t>(kDisplayModeFullScreen);
    // Apply comes from the options, not from the stored settings, which stay unchanged; e.g. with
    // both options on, Apply is 1 in window mode and 0 in full screen.
    sent.Apply = fullScreen && windowOnly_ ? 0 : (applyAspect_ ? 1 : 0);
    TOrderVideoLayout record{};
    // The part of the record after its head must be exactly the settings' size, since the bytes
    // are copied as they are.
    static_assert(sizeof(record) - sizeof(record.head) == sizeof(sent));
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + sizeof(record.head), &sent, sizeof(sent));
    return SendRecord(kOrderVideoLayout, record);
}

int32_t TVideoControl::SwitchResolution(int32_t kind) {
    if (displayModes_ == nullptr) {
        return -1;
    }
    std::optional<plat::display::DisplayMode> target;
    if (kind == kSwitchToSettings) {
        // Kind 2 needs the ResolutionSwitch block's InUse flag; the target is built from the
        // switch fields.
        if (!IsResolutionSwitchOn()) {
            return -1;
        }
        target = plat::display::DisplayMode{aspect_.SwitchWidth, aspect_.SwitchHeight, aspect_.SwitchBits,
                                            aspect_.SwitchFrequency};
    } else if (kind == kSwitchBack) {
        // Kind 1 answers 1 without touching the display when the start mode is already current; an
        // unknown start mode leads to -1 below.
        target = displayModes_->StartMode();
        if (target && target == displayModes_->CurrentMode()) {
            return 1;
        }
    }
    // Any other kind leaves the target empty and answers -1, as does a mode that the display's
    // test rejects.
    if (!target || !displayModes_->Test(*target)) {
        return -1;
    }
    return displayModes_->Apply(*target) ? 0 : -1;
}

TScreenSize TVideoControl::ScreenSize() const {
    const std::optional<plat::display::DisplayMode> mode =
        displayModes_ != nullptr ? displayModes_->CurrentMode() : std::nullopt;
    // No display modes or an unknown current mode gives a screen of 0 by 0.
    return mode ? TScreenSize{mode->width, mode->height} : TScreenSize{};
}

bool TVideoControl::ApplyAspectRatioFile(const char16_t* path) {
    std::u16string text;
    // A null path or an unreadable file leaves the current settings untouched.
    if (path == nullptr || !ReadTextFileW(path, text)) {
        return false;
    }
    // What the file does not give takes its default, not the previous media's value.
    const TScreenSize screen = ScreenSize();
    TAspectSettings settings = DefaultAspectSettings(screen);
    // The parse answer is ignored: a file that is not an ASPECTRATIO document still replaces the
    // settings with the defaults, and the call returns true.
    ParseAspectRatioXml(text.c_str(), &settings, screen);
    SetAspectSettings(&settings);
    return true;
}

void TVideoControl::SetAspectRatioFile(const char16_t* path) {
    aspectFile_ = path != nullptr && *path != 0 ? std::optional<std::u16string>(path) : std::nullopt;
}

bool TVideoControl::AspectRatioFileExists() const {
    std::error_code error;
    // The name is converted to the 8-bit code page for the file-system check; an error during the
    // check counts as no file.
    return aspectFile_ && std::filesystem::is_regular_file(plat::text::WideToAnsi(*aspectFile_), error);
}
