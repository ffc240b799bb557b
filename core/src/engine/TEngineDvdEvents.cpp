/*
 * Turns the navigator's graph events into the engine's events, statuses and errors, and keeps the
 * context's DVD flags current. Handle dispatches on the event code. Domain changes go through
 * DomainChanged, which announces the disc (drive and identifier) once per graph, sets or clears
 * the menu flag and re-announces the play state. Title, chapter and domain changes also resend the
 * title length through the DVD part, so the reported duration follows the title that plays.
 */
#include "core/src/engine/TEngineDvdEvents.h"

#include "core/include/VokradNotifications.h"
#include "core/src/TCoreErrorTexts.h"
#include "platform/dvd/DvdNavigator.h"

#include <cctype>
#include <string>

using plat::dvd::DvdDomain;
using plat::media::Succeeded;

namespace {

constexpr long kFirstDvdEvent = plat::dvd::EC_DVD_DOMAIN_CHANGE;
constexpr long kLastDvdEvent = plat::dvd::EC_DVD_CURRENT_HMSF_TIME;
constexpr std::uint32_t kEventTitle = 0;
constexpr std::uint32_t kEventChapter = 1;
constexpr std::uint32_t kEventPosition = 2;
constexpr std::uint32_t kLastDvdError = 8;
// The directory is read as a fixed-size text of at most this many characters.
constexpr std::size_t kMaxPath = 260;

} // namespace

bool TEngineDvdEvents::IsDvdEvent(long code) {
    // Every code in the inclusive range from domain change to current time is treated as a DVD
    // event.
    return code >= kFirstDvdEvent && code <= kLastDvdEvent;
}

void TEngineDvdEvents::Handle(const plat::media::GraphEvent& event) {
    // Both parameters are truncated to 32 bits.
    const auto first = static_cast<std::uint32_t>(event.param1);
    const auto second = static_cast<std::uint32_t>(event.param2);
    switch (event.code) {
    case plat::dvd::EC_DVD_DOMAIN_CHANGE:
        DomainChanged(first);
        break;
    case plat::dvd::EC_DVD_TITLE_CHANGE:
        context_.RaiseEvent(kEventTitle, first, 1);
        dvd_.SendTitleLength();
        context_.RaiseStatus(kStatusDomainChanged, 0, 0);
        break;
    case plat::dvd::EC_DVD_CHAPTER_START:
        context_.RaiseEvent(kEventChapter, first, 1);
        dvd_.SendTitleLength();
        break;
    case plat::dvd::EC_DVD_AUDIO_STREAM_CHANGE:
    case plat::dvd::EC_DVD_SUBPICTURE_STREAM_CHANGE:
        // Either change refreshes and reports all three selections: audio, subpicture and angle.
        dvd_.RefreshStreams(nullptr, nullptr, nullptr);
        break;
    case plat::dvd::EC_DVD_VALID_UOPS_CHANGE: {
        std::uint32_t prohibited = 0;
        if (context_.DvdMode() && Succeeded(context_.dvd->GetCurrentUOPS(&prohibited))) {
            context_.RaiseStatus(kStatusUserOperations, prohibited, 0);
        }
        break;
    }
    case plat::dvd::EC_DVD_ERROR:
        // Only error codes 1 to 8 are passed on; other values are dropped.
        if (first >= 1 && first <= kLastDvdError) {
            context_.RaiseError(TCoreErrorTexts::kDvdPlayback, first, 0);
        }
        break;
    case plat::dvd::EC_DVD_STILL_ON:
        context_.inDvdStill = true;
        break;
    case plat::dvd::EC_DVD_STILL_OFF:
        context_.inDvdStill = false;
        break;
    case plat::dvd::EC_DVD_CURRENT_HMSF_TIME:
        // The time and its flags are passed through unconverted.
        context_.RaiseEvent(kEventPosition, first, second);
        break;
    default:
        break;
    }
}

void TEngineDvdEvents::DomainChanged(std::uint32_t domain) {
    dvd_.SendTitleLength();
    // Our navigator may have left the first-play domain before it reports a domain: the disc is then
    // announced with the first domain it reports.
    if (static_cast<DvdDomain>(domain) == DvdDomain::FirstPlay || !context_.dvdDiscAnnounced) {
        context_.dvdDiscAnnounced = true;
        ReportDrive();
        dvd_.PostDiscId();
    }
    switch (static_cast<DvdDomain>(domain)) {
    case DvdDomain::FirstPlay:
        break;
    case DvdDomain::VideoManagerMenu:
    case DvdDomain::VideoTitleSetMenu:
        context_.inDvdMenu = true;
        break;
    case DvdDomain::Title: {
        context_.inDvdMenu = false;
        plat::dvd::DvdLocation location;
        // Entering the title domain sends the title and chapter at once, without waiting for their
        // own change events.
        if (context_.DvdMode() && Succeeded(context_.dvd->GetCurrentLocation(&location))) {
            context_.RaiseEvent(kEventTitle, location.title, 1);
            context_.RaiseEvent(kEventChapter, location.chapter, 1);
        }
        break;
    }
    case DvdDomain::Stop:
        break;
    }
    // Re-setting the unchanged state clears the pending seek and sends the play-state status, but
    // only for known domains.
    if (domain >= static_cast<std::uint32_t>(DvdDomain::FirstPlay) &&
        domain <= static_cast<std::uint32_t>(DvdDomain::Stop)) {
        context_.ChangePlayState(context_.playState);
    }
    context_.RaiseStatus(kStatusDomainChanged, 0, 0);
}

// Discs are folders or images here: only a directory that starts with a drive letter names a drive.
void TEngineDvdEvents::ReportDrive() {
    std::string directory;
    if (!context_.DvdMode() || !Succeeded(context_.dvd->GetDvdDirectory(&directory)) || directory.empty()) {
        return;
    }
    // Truncated to 260 characters.
    directory.resize(std::min(directory.size(), kMaxPath));
    const unsigned char letter =
        static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(directory[0])));
    // Example: a directory starting "d:" gives letter D and drive number 3. A path without a drive
    // letter reports nothing.
    if (directory.size() >= 2 && directory[1] == ':' && letter >= 'A' && letter <= 'Z') {
        context_.RaiseStatus(kStatusDrive, letter - 'A', 0);
        dvd_.SendTitleLength();
    }
}
