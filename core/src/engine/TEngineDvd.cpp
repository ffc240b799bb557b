/*
 * Carries out the DVD orders and queries of the engine on the navigator in the shared context.
 * Each method first checks DVD mode, usually through Ready, which can also report the missing
 * interface. Stream, subpicture and angle changes are followed by RefreshStreams, which reports
 * the new selection as statuses. Positions and the play state are read from the navigator's
 * location and domain, with the engine's stored play state deciding inside menus and titles. Most
 * jumps clear the context's pending seek.
 */
#include "core/src/engine/TEngineDvd.h"

#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"
#include "core/src/TCoreErrorTexts.h"
#include "core/src/TEventTime.h"
#include "platform/dvd/DvdNavigator.h"

#include <cmath>

using plat::dvd::DvdDomain;
using plat::dvd::DvdMenuId;
using plat::dvd::DvdTimeCode;
using plat::media::Failed;
using plat::media::HResult;
using plat::media::Succeeded;

namespace {

constexpr std::uint32_t kEventDuration = 3;
constexpr std::uint32_t kEventDiscId = 8;
constexpr std::uint8_t kKeepState = 255;
// Set in the subpicture value when the subpicture is shown. Example: stream 1 shown gives 0x10001,
// stream 1 hidden gives 1.
constexpr std::uint32_t kShownBit = 1u << 16;
// DVD pictures are 720 pixels wide; their height is the frame height of the current video.
constexpr int kPictureWidth = 720;
constexpr int kNtscHeight = 480;

enum : std::uint8_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3, kActivate = 4 };

// The id must lie between the Title and Chapter enum values; anything else, 0 for example, opens
// the title menu.
DvdMenuId MenuOf(std::uint8_t menu) {
    return menu >= static_cast<std::uint8_t>(DvdMenuId::Title) &&
                   menu <= static_cast<std::uint8_t>(DvdMenuId::Chapter)
               ? static_cast<DvdMenuId>(menu)
               : DvdMenuId::Title;
}

// The point of the menu's 720 x height picture (the height of the current video's frames) at the
// fractions of its width and height.
std::pair<int, int> MenuPoint(plat::dvd::DvdNavigator& dvd, const QPointF& where) {
    plat::dvd::DvdVideoAttributes video{};
    // Falls back to the NTSC height when the attributes cannot be read or report no height.
    const int height = Succeeded(dvd.GetCurrentVideoAttributes(&video)) && video.frameHeight > 0
                           ? static_cast<int>(video.frameHeight)
                           : kNtscHeight;
    // Truncates toward zero. Example: (0.5, 0.25) on a 576-line frame gives (360, 144); with no
    // readable attributes it gives (360, 120).
    return {static_cast<int>(where.x() * kPictureWidth), static_cast<int>(where.y() * height)};
}

} // namespace

bool TEngineDvd::Ready(std::uint32_t subCode) {
    if (!context_.DvdMode()) {
        // A sub-code of 0 fails silently.
        if (subCode != 0) {
            context_.RaiseError(TCoreErrorTexts::kNoGraph, subCode, 0);
        }
        return false;
    }
    return true;
}

bool TEngineDvd::OpenMenu(std::uint8_t menu) {
    // Cleared before the Ready check, so even a failing menu order drops the pending seek.
    context_.pendingSeek = TEngineContext::kNoPendingSeek;
    return Ready(kNeedsMenu) && Succeeded(context_.dvd->ShowMenu(MenuOf(menu)));
}

bool TEngineDvd::NavigateButton(std::uint8_t action) {
    // Buttons exist only in a menu domain; inDvdMenu is set and cleared by the domain-change
    // handler.
    if (!context_.DvdMode() || !context_.inDvdMenu) {
        return false;
    }
    plat::dvd::DvdNavigator& dvd = *context_.dvd;
    switch (action) {
    case kUp:
        return Succeeded(dvd.SelectRelativeButton(plat::dvd::DvdRelativeButton::Upper));
    case kDown:
        return Succeeded(dvd.SelectRelativeButton(plat::dvd::DvdRelativeButton::Lower));
    case kLeft:
        return Succeeded(dvd.SelectRelativeButton(plat::dvd::DvdRelativeButton::Left));
    case kRight:
        return Succeeded(dvd.SelectRelativeButton(plat::dvd::DvdRelativeButton::Right));
    case kActivate:
        return Succeeded(dvd.ActivateButton());
    default:
        // Unknown actions report success without touching the navigator.
        return true;
    }
}

void TEngineDvd::SelectButtonAt(const std::optional<QPointF>& where) {
    if (context_.DvdMode() && where) {
        // The navigator's result is ignored.
        const auto [x, y] = MenuPoint(*context_.dvd, *where);
        context_.dvd->SelectAtPosition(x, y);
    }
}

void TEngineDvd::ActivateButtonAt(const std::optional<QPointF>& where) {
    if (context_.DvdMode() && where) {
        const auto [x, y] = MenuPoint(*context_.dvd, *where);
        context_.dvd->ActivateAtPosition(x, y);
    }
}

bool TEngineDvd::PlayTitleChapter(std::uint32_t title, std::uint32_t chapter) {
    if (!Ready(kNeedsTitle)) {
        return false;
    }
    // Cleared only once Ready has passed.
    context_.pendingSeek = TEngineContext::kNoPendingSeek;
    const HResult hr =
        chapter != 0 ? context_.dvd->PlayChapterInTitle(title, chapter) : context_.dvd->PlayTitle(title);
    return Succeeded(hr);
}

bool TEngineDvd::PlayAdjacentChapter(int direction) {
    context_.pendingSeek = TEngineContext::kNoPendingSeek;
    // Outside DVD mode the error is reported; inside a menu the call fails silently.
    if (!Ready(kNeedsChapter) || context_.inDvdMenu) {
        return false;
    }
    // Only exactly -1 goes back; 0, 1 or -2 all go forward.
    return Succeeded(direction == -1 ? context_.dvd->PlayPrevChapter() : context_.dvd->PlayNextChapter());
}

bool TEngineDvd::PlayAtTimeInTitle(std::uint8_t title, std::uint32_t timeCode) {
    context_.pendingSeek = TEngineContext::kNoPendingSeek;
    if (!Ready(kNeedsTimeInTitle)) {
        return false;
    }
    std::uint32_t target = title;
    if (target == 0) {
        std::uint32_t ms = 0;
        std::uint32_t flags = 0;
        std::uint32_t location = 0;
        // Title 0 needs the current location; if it cannot be read, nothing is played.
        if (!GetPosition(ms, flags, &location)) {
            return false;
        }
        // The low 16 bits of the packed location are the title. Example: 0x00030002 (chapter 3,
        // title 2) gives title 2.
        target = location & 0xFFFF;
    }
    return Succeeded(context_.dvd->PlayAtTimeInTitle(target, DvdTimeCode::FromPacked(timeCode)));
}

bool TEngineDvd::PlayAtTime(std::uint32_t timeCode) {
    return Ready(kNeedsTimeInTitle) && Succeeded(context_.dvd->PlayAtTime(DvdTimeCode::FromPacked(timeCode)));
}

bool TEngineDvd::SelectAudio(std::uint32_t stream) {
    // Ready(0) fails without reporting an error.
    if (!Ready(0) || Failed(context_.dvd->SelectAudioStream(stream))) {
        return false;
    }
    // Null out pointers make RefreshStreams report the new selection as statuses.
    RefreshStreams(nullptr, nullptr, nullptr);
    return true;
}

bool TEngineDvd::SelectSubpicture(std::uint32_t stream, std::uint8_t state) {
    if (!Ready(0)) {
        return false;
    }
    // The stream is read as signed, so 0xFFFFFFFF (-1) skips the stream selection and only the
    // state is applied.
    if (static_cast<std::int32_t>(stream) > -1 && Failed(context_.dvd->SelectSubpictureStream(stream))) {
        return false;
    }
    // Any state other than 0 and 255 shows the subpicture.
    if (state != kKeepState && Failed(context_.dvd->SetSubpictureState(state != 0))) {
        return false;
    }
    RefreshStreams(nullptr, nullptr, nullptr);
    return true;
}

bool TEngineDvd::ChooseAngle(std::uint32_t angle) {
    if (!Ready(0) || Failed(context_.dvd->SelectAngle(angle))) {
        return false;
    }
    RefreshStreams(nullptr, nullptr, nullptr);
    return true;
}

bool TEngineDvd::PlayAtRate(double rate) {
    if (!context_.DvdMode()) {
        return false;
    }
    // The sign picks the direction and the magnitude the speed. Example: -2.0 plays backwards at
    // 2.0; 0 goes forwards at 0.
    const double speed = std::fabs(rate);
    return Succeeded(rate >= 0 ? context_.dvd->PlayForwards(speed) : context_.dvd->PlayBackwards(speed));
}

bool TEngineDvd::SetDisplayMode(std::uint32_t mode) {
    constexpr std::uint32_t kLastMode = 3;
    // The range is checked before DVD mode, and neither failure reports an error.
    if (mode > kLastMode || !Ready(0)) {
        return false;
    }
    return Succeeded(
        context_.dvd->SelectVideoModePreference(static_cast<plat::dvd::DvdVideoPreference>(mode)));
}

// Media mode reports nothing and leaves the graph's streams alone.
void TEngineDvd::RefreshStreams(std::uint32_t* audio, std::uint32_t* subpicture, std::uint32_t* angle) {
    if (!context_.DvdMode()) {
        return;
    }
    plat::dvd::DvdNavigator& dvd = *context_.dvd;
    // These two outputs are reused by all three queries, each of which overwrites them.
    std::uint32_t available = 0;
    std::uint32_t current = 0;
    if (Succeeded(dvd.GetCurrentAudio(&available, &current))) {
        if (audio != nullptr) {
            *audio = current;
        } else {
            // Only the low 16 bits of the current stream are sent.
            context_.RaiseStatus(kStatusAudioStream, 2, current & 0xFFFF);
        }
    }
    bool disabled = false;
    if (Succeeded(dvd.GetCurrentSubpicture(&available, &current, &disabled))) {
        const std::uint32_t value = (disabled ? 0 : kShownBit) | (current & 0xFFFF);
        if (subpicture != nullptr) {
            *subpicture = value;
        } else {
            context_.RaiseStatus(kStatusSubpicture, 2, value);
        }
    }
    if (Succeeded(dvd.GetCurrentAngle(&available, &current))) {
        if (angle != nullptr) {
            *angle = current;
        } else {
            // The count sits in the high half and the current angle in the low half. Example: 3
            // angles with angle 2 current gives 0x00030002.
            context_.RaiseStatus(kStatusAngle, 0, (available << 16) | (current & 0xFFFF));
        }
    }
}

// Only a plain success counts: a positive result is a failure here.
bool TEngineDvd::ReadTitleAttributes(std::uint32_t title, plat::dvd::DvdMenuAttributes* menu,
                                     plat::dvd::DvdTitleAttributes* attributes) {
    return context_.DvdMode() &&
           context_.dvd->GetTitleAttributes(title, menu, attributes) == plat::media::S_OK;
}

std::vector<std::uint32_t> TEngineDvd::GetChapterCounts() {
    std::uint32_t volumes = 0;
    std::uint32_t volume = 0;
    std::uint32_t side = 0;
    std::uint32_t titles = 0;
    // Only the title count is used from the volume information.
    if (!context_.DvdMode() || Failed(context_.dvd->GetDvdVolumeInfo(&volumes, &volume, &side, &titles))) {
        return {};
    }
    plat::dvd::DvdNavigator& dvd = *context_.dvd;
    // The lambda holds the navigator by reference; it is safe because ChapterTable calls it before
    // returning.
    return ChapterTable(titles, [&dvd](std::uint32_t title, std::uint32_t* chapters) {
        return dvd.GetNumberOfChapters(title, chapters);
    });
}

std::vector<std::uint32_t> TEngineDvd::ChapterTable(std::uint32_t titles, const TChapterCounter& count) {
    // Titles are numbered from 1: entry i belongs to title i+1. Example: 3 titles where title 2
    // fails give {n1, 0, n3}. Zero titles give an empty table.
    std::vector<std::uint32_t> table(titles, 0);
    for (std::uint32_t i = 0; i < titles; ++i) {
        std::uint32_t chapters = 0;
        if (Succeeded(count(i + 1, &chapters))) {
            table[i] = chapters;
        }
    }
    return table;
}

bool TEngineDvd::PostDiscId() {
    if (!context_.DvdMode()) {
        // Outside DVD mode the listener still learns there is no disc.
        context_.RaiseEvent(kEventDiscId, 0, 0);
        return false;
    }
    std::uint64_t id = 0;
    if (Failed(context_.dvd->GetDiscId(std::string(), &id))) {
        return false;
    }
    // The high half goes first. Example: id 0x0000000100000002 is sent as (1, 2).
    context_.RaiseEvent(kEventDiscId, static_cast<std::uint32_t>(id >> 32), static_cast<std::uint32_t>(id));
    return true;
}

void TEngineDvd::SendTitleLength() {
    DvdTimeCode length;
    std::uint32_t flags = 0;
    if (context_.DvdMode() && Succeeded(context_.dvd->GetTotalTitleTime(&length, &flags))) {
        // The length is converted to milliseconds with its flags, and the flags themselves travel
        // as value2.
        context_.RaiseEvent(kEventDuration, TEventTime::TimeCodeMs(length.Packed(), flags), flags);
    }
}

bool TEngineDvd::GetPosition(std::uint32_t& ms, std::uint32_t& flags, std::uint32_t* titleAndChapter) {
    plat::dvd::DvdLocation location;
    if (!context_.DvdMode() || Failed(context_.dvd->GetCurrentLocation(&location))) {
        return false;
    }
    ms = TEventTime::TimeCodeMs(location.time.Packed(), location.timeCodeFlags);
    flags = location.timeCodeFlags;
    if (titleAndChapter != nullptr) {
        *titleAndChapter = (location.chapter << 16) | (location.title & 0xFFFF);
    }
    return true;
}

std::optional<std::uint32_t> TEngineDvd::PlayState() {
    if (!context_.DvdMode()) {
        return std::nullopt;
    }
    DvdDomain domain = DvdDomain::Stop;
    // A domain that cannot be read counts as stopped.
    if (Failed(context_.dvd->GetCurrentDomain(&domain))) {
        return kPlayStateStopped;
    }
    switch (domain) {
    case DvdDomain::FirstPlay:
        return kPlayStateFirstPlay;
    case DvdDomain::VideoManagerMenu:
    case DvdDomain::VideoTitleSetMenu:
    case DvdDomain::Title:
        // In menus and titles the navigator gives no play state, so the engine's own state is
        // mapped instead.
        switch (context_.playState) {
        case TPlayState::Paused:
            return kPlayStatePaused;
        case TPlayState::Running:
            return kPlayStatePlaying;
        case TPlayState::Scanning:
            return kPlayStateScanning;
        default:
            return kPlayStateStopped;
        }
    case DvdDomain::Stop:
        return kPlayStateStopped;
    }
    // Reached only for a domain value outside the listed cases.
    return std::nullopt;
}
