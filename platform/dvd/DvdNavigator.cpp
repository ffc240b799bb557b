/*
 * Drives DVD playback: a reading thread pulls blocks and events from a libdvdnav engine, turns
 * each step into a Work record under mutex_, then carries that record out on the GStreamer router,
 * the presentation and the event listener with the lock released. Caller commands take the same
 * mutex, check the disc's prohibited user operations, call the engine, start a flush of what is
 * queued and wake the reader through commands_ and commanded_. Still frames, backward scans and
 * restored states wait on the graph's clock or on condition variables. A read failure, or a stop
 * the caller did not ask for, is posted as an error once the presentation shows the stop domain.
 * SetDvdDirectory must come before Start, and Stop joins the thread.
 */
#include "platform/dvd/DvdNavigator.h"

#include "platform/dvd/DvdLogger.h"
#include "platform/dvd/DvdUserOperations.h"

#include <dvdnav/dvdnav_events.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace plat::dvd {

namespace {

using media::E_FAIL;
using media::E_INVALIDARG;
using media::E_POINTER;
using media::Failed;
using media::GraphEvent;
using media::S_OK;
using media::VFW_E_TIMEOUT;

// A still of this length is never timed: WaitForCommand then waits only for a command or the end,
// and STILL_ON reports its length as 0xFFFFFFFF instead of a number of seconds.
constexpr int kInfiniteStill = 255;
// A video unit of a disc lasts at most a second.
constexpr std::int64_t kLongestUnitTicks = kDvdTicksPerSecond;
// A navigation packet holds at most this many buttons, whatever its count says.
constexpr std::int32_t kMostButtons = 36;

// Callers index pci.hli.btnit with button numbers up to this count, so a packet whose count says
// 40 yields 36 here and a count of 5 stays 5.
std::int32_t Buttons(const pci_t& pci) {
    return std::min<std::int32_t>(pci.hli.hl_gi.btn_ns, kMostButtons);
}

// Without a navigation packet there are no buttons, which ButtonCommand and RefreshHighlight treat
// as no menu to act on.
std::int32_t Buttons(const std::optional<pci_t>& pci) {
    return pci ? Buttons(*pci) : 0;
}

} // namespace

// The presentation hands the events it has shown to OnShown, which may post a held failure and
// then passes them to the listener.
DvdNavigator::DvdNavigator(GstBin* bin)
    : bin_(bin), router_(bin),
      presentation_([this](const std::vector<GraphEvent>& events) { OnShown(events); }) {}

DvdNavigator::~DvdNavigator() {
    // Stop joins the reading thread before any member goes away, since Run uses this object to the
    // end.
    Stop();
}

void DvdNavigator::OnShown(const std::vector<GraphEvent>& events) {
    // Only a domain change to Stop counts: it means the presentation has shown the end of what was
    // read.
    const bool ends = std::any_of(events.begin(), events.end(), [](const GraphEvent& event) {
        return event.code == EC_DVD_DOMAIN_CHANGE &&
               event.param1 == static_cast<std::int64_t>(DvdDomain::Stop);
    });
    std::optional<Failure> failure;
    if (ends) {
        std::lock_guard lock(failureMutex_);
        // The exchange empties failureAtEnd_, so a failure held by FailWhenShown is posted once
        // and before the events that announce the stop reach the listener.
        failure = std::exchange(failureAtEnd_, std::nullopt);
    }
    if (failure) {
        PostFailure(*failure);
    }
    Deliver(events);
}

void DvdNavigator::SetEventListener(DvdEventListener listener) {
    // The listener may be replaced while another thread is delivering; Deliver works on its own
    // copy.
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}

void DvdNavigator::Deliver(const std::vector<GraphEvent>& events) {
    DvdEventListener listener;
    {
        std::lock_guard lock(listenerMutex_);
        listener = listener_;
    }
    if (listener) {
        for (const GraphEvent& event : events) {
            listener(event);
        }
    }
}

// Both the disc information and the engine must open before either replaces the current ones, so a
// failed call keeps the previous disc playable; success clears every reported, pending and rate
// state, so the new disc starts at title set 0 with no audio stream known and normal speed.
HResult DvdNavigator::SetDvdDirectory(const std::string& path) {
    std::lock_guard lock(mutex_);
    // The reading thread uses nav_ and disc_ without further checks, so they cannot change while
    // it runs.
    if (running_) {
        return media::VFW_E_WRONG_STATE;
    }
    // hr starts as E_INVALIDARG so a failed Open that does not set it still returns a failure.
    HResult hr = E_INVALIDARG;
    std::unique_ptr<DvdDiscInfo> disc = DvdDiscInfo::Open(path, &hr);
    if (disc == nullptr) {
        return hr;
    }
    std::string why;
    std::unique_ptr<DvdNavEngine> nav = DvdNavEngine::Open(path, &why);
    if (nav == nullptr) {
        GST_WARNING("dvd: %s cannot be opened: %s", path.c_str(), why.c_str());
        return E_INVALIDARG;
    }
    nav_ = std::move(nav);
    disc_ = std::move(disc);
    unreadableTitleSets_ = disc_->UnreadableTitleSets();
    // A failure held from the previous disc must not be posted when this disc first shows its
    // stop.
    DropFailureAtEnd();
    path_ = path;
    ended_ = false;
    stopAsked_ = false;
    reported_ = {};
    titleSet_ = 0;
    audioPhysical_ = -1;
    pendingTime_.reset();
    timeline_ = {};
    ResetRate();
    presentation_.Reset();
    return S_OK;
}

HResult DvdNavigator::GetDvdDirectory(std::string* path) const {
    // The path is written even when no engine is open; E_FAIL then tells the caller no disc is
    // loaded.
    if (path == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    *path = path_;
    return nav_ != nullptr ? S_OK : E_FAIL;
}

void DvdNavigator::SetHmsfTimeCodeEvents(bool on) {
    presentation_.SetTimeEvents(on);
}

// Needs a complete router and an opened disc; a call while running already returns S_OK without
// starting a second thread.
HResult DvdNavigator::Start() {
    std::lock_guard lock(mutex_);
    if (!router_.Complete()) {
        return media::E_UNEXPECTED;
    }
    if (nav_ == nullptr) {
        return E_INVALIDARG;
    }
    if (!running_) {
        stopping_ = false;
        running_ = true;
        // Waits cancelled by an earlier Stop are resumed first, so the new thread's pushes and
        // waits can block on the pipeline again.
        router_.ResumeWaits();
        presentation_.ResumeWaits();
        presentation_.Attach(router_.VideoOutput());
        // Streams are announced before the thread starts, so the router knows its outputs before
        // the first block arrives.
        router_.AnnounceStreams(disc_->Streams());
        thread_ = std::thread(&DvdNavigator::Run, this);
    }
    return S_OK;
}

// stopping_ is set under the lock, and the reader is woken from commanded_ or a clock wait, as are
// SetState waiters on restored_.
void DvdNavigator::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (!running_) {
            return;
        }
        stopping_ = true;
        WakeReader();
        restored_.notify_all();
    }
    // These run without the lock, which the reading thread needs to finish: cancelling waits and
    // starting a flush make a blocked push or drain return so join can complete.
    router_.CancelWaits();
    presentation_.CancelWaits();
    router_.FlushStart();
    thread_.join();
    presentation_.Detach();
    std::lock_guard lock(mutex_);
    // running_ is cleared only after the join, so Start cannot start a second thread while the
    // first is still leaving.
    running_ = false;
    flushing_ = false;
    still_.reset();
}

// Running time is frozen at the pause, so RunningTimeLocked returns pausedAt_ until play resumes.
void DvdNavigator::Pausing() {
    GstClockTime at = 0;
    {
        std::lock_guard lock(mutex_);
        pausedAt_ = RunningTimeLocked();
        playing_ = false;
        at = pausedAt_;
        // Unscheduling the clock wait makes WaitOnClock return false; WaitForCommand then loops
        // and waits on commanded_ until playing_ is set again.
        WakeReader(); // a still's wait on the clock waits for play instead
    }
    presentation_.Pausing();
    // Outputs that have nothing queued are prerolled at the paused running time so the pipeline
    // can complete its pause.
    router_.PrerollIdleOutputs(at);
}

void DvdNavigator::Playing() {
    {
        std::lock_guard lock(mutex_);
        playing_ = true;
        // A timed still waiting for play wakes here and starts a new clock wait from the base time
        // the graph now has.
        commanded_.notify_all();
    }
    presentation_.Playing();
}

// Sends the engine back to the disc's start and clears reported state, so the first report
// afterwards announces the domain and prohibited operations again.
HResult DvdNavigator::Restart() {
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    if (nav_->Reset() != DVDNAV_STATUS_OK) {
        return E_FAIL;
    }
    // A still the engine was holding is skipped, otherwise it would be reported again at once
    // after the reset.
    if (still_) {
        nav_->StillSkip();
    }
    reported_ = {};
    titleSet_ = 0;
    audioPhysical_ = -1;
    pendingTime_.reset();
    ResetRate();
    // No flush: every output of the graph gets the seek that leads here, and one that flushes would
    // refuse it. What was read plays out first; the timeline joiner carries the timeline across, as it
    // does for the disc's own jumps.
    Woken();
    return S_OK;
}

// The reading thread.

void DvdNavigator::Run() {
    // One logical block: NextBlock fills it with video data, or with the payload of the event it
    // reports.
    std::vector<std::uint8_t> buffer(DVD_VIDEO_LB_LEN);
    // The lock is held while reading and handling; ReadNext releases it only around Carry and
    // clock waits.
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (ended_) {
            // After a stop or failure the thread parks until a command clears ended_ through
            // Woken, or Stop sets stopping_.
            commanded_.wait(lock, [this] { return stopping_ || !ended_; });
            continue;
        }
        ReadNext(lock, buffer.data());
    }
}

// One step of the reading: a flush requested by a command ends here, before the next block, which
// belongs to the new place. The event and block become Work under the lock; Carry runs unlocked;
// then the still, WAIT and backward-scan follow-ups run with the lock held again, each skipped
// when a command arrived in the meantime.
void DvdNavigator::ReadNext(std::unique_lock<std::mutex>& lock, std::uint8_t* buffer) {
    Work work;
    int event = DVDNAV_NOP;
    int length = 0;
    work.flushStop = std::exchange(flushing_, false);
    if (work.flushStop) {
        // The timeline joiner must not join what is read after the flush onto the timeline from
        // before it.
        timeline_.Break();
    }
    if (nav_->NextBlock(buffer, &event, &length) != DVDNAV_STATUS_OK) {
        GST_WARNING("dvd: reading failed: %s", nav_->Error().c_str());
        // ended_ makes Domain report Stop and parks Run; the failure is posted once the
        // presentation shows the end.
        ended_ = true;
        FailReading(work, nav_->Error());
        ReportChanges(work);
        work.place = CurrentPlace();
        work.placeAtEnd = true;
    } else {
        Handle(event, buffer, work);
        if (event == DVDNAV_BLOCK_OK) {
            work.blockSize = static_cast<std::size_t>(length);
            timeline_.Apply(buffer, work.blockSize);
        }
    }
    // commands_ is snapshotted before unlocking, so a command made during Carry is noticed and its
    // effect is not undone by the still skip or scan step below.
    const std::uint64_t seen = commands_;
    lock.unlock();
    Carry(work);
    lock.lock();
    // Carry computed the still's end from when its picture was shown; storing it lets a repeated
    // STILL_FRAME keep the same end.
    if (work.stillStarts && still_) {
        still_->end = work.stillEnd;
    }
    // StillSkip runs only when the still's time ran out on the clock; a command or stop leaves the
    // still to the engine.
    if (work.stillSeconds >= 0 && commands_ == seen && !stopping_ && !WaitForCommand(lock, work)) {
        nav_->StillSkip();
    }
    // The engine's WAIT is released only after Carry drained the outputs, so what was read before
    // it has been played.
    if (work.drainThenSkipWait) {
        nav_->WaitSkip();
    }
    // A backward scan jumps again only once the landed unit was shown and no command intervened.
    if (work.rewindAfter != 0 && commands_ == seen && !stopping_) {
        RewindStep(lock, seen);
    }
}

// Waits out a still frame; true when a command (or the end) came first. A still that ends lasts its
// seconds of the graph's running time (on the clock the picture runs on), from when its picture is shown:
// while the graph is paused, it waits for play.
bool DvdNavigator::WaitForCommand(std::unique_lock<std::mutex>& lock, const Work& work) {
    const std::uint64_t seen = commands_;
    // Only a finite still whose end Carry could compute is timed; any other still waits for a
    // command or the end alone.
    const bool timed = work.stillSeconds != kInfiniteStill && GST_CLOCK_TIME_IS_VALID(work.stillEnd);
    for (;;) {
        commanded_.wait(lock, [&] { return stopping_ || commands_ != seen || (timed && playing_); });
        if (stopping_ || commands_ != seen) {
            return true;
        }
        // stillEnd is in running time; the element's base time turns it into clock time, and it is
        // read again on each pass because pausing and playing change it.
        const GstClockTime until = gst_element_get_base_time(GST_ELEMENT(bin_)) + work.stillEnd;
        if (WaitOnClock(lock, PictureClock(), until)) {
            return false;
        }
    }
}

// True only when the clock reached until with no command, stop or unschedule in between. The wait
// id is published in clockWait_ under the lock, so WakeReader can unschedule it, and the lock is
// released for the wait itself.
bool DvdNavigator::WaitOnClock(std::unique_lock<std::mutex>& lock, const media::GstRef<GstClock>& clock,
                               GstClockTime until) {
    const std::uint64_t seen = commands_;
    GstClockID wait = gst_clock_new_single_shot_id(clock.get(), until);
    clockWait_ = wait; // a command or the end unschedules it
    lock.unlock();
    const GstClockReturn waited = gst_clock_id_wait(wait, nullptr);
    lock.lock();
    clockWait_ = nullptr;
    gst_clock_id_unref(wait);
    // An unscheduled wait, a stop or a new command all count as interrupted, whichever woke it.
    return waited != GST_CLOCK_UNSCHEDULED && !stopping_ && commands_ == seen;
}

// Turns one engine event into Work; it only records what Carry must do and never touches the
// pipeline, since the lock is held here.
void DvdNavigator::Handle(int event, std::uint8_t* buffer, Work& work) {
    if (event != DVDNAV_BLOCK_OK && event != DVDNAV_NAV_PACKET) {
        GST_DEBUG("dvd: event %d in domain %u", event, static_cast<unsigned>(Domain()));
    }
    // libdvdnav tells a newly selected button before the still it goes on holding.
    if (still_ && event != DVDNAV_STILL_FRAME && event != DVDNAV_HIGHLIGHT) {
        still_.reset();
        work.stillEnds = true;
        // Carry ends the still in dvdspu and resumes the outputs at the current running time when
        // no flush is involved.
        Emit(work, EC_DVD_STILL_OFF, 0);
    }
    switch (event) {
    case DVDNAV_BLOCK_OK:
        work.block = buffer;
        break;
    case DVDNAV_STILL_FRAME: {
        // STILL_FRAME repeats while the still is held; only the first one creates still_ and emits
        // STILL_ON, whose first parameter is 1 when the packet has buttons.
        if (!still_) {
            const int seconds = reinterpret_cast<const dvdnav_still_event_t*>(buffer)->length;
            still_ = Still{seconds};
            work.stillStarts = true;
            const std::optional<pci_t> pci = nav_->Pci();
            const bool buttons = pci && pci->hli.hl_gi.btn_ns > 0;
            Emit(work, EC_DVD_STILL_ON, buttons ? 1 : 0, seconds == kInfiniteStill ? 0xFFFFFFFF : seconds);
        }
        // Told again (a command woke the reading without ending it), it ends when it was to.
        work.stillSeconds = still_->seconds;
        work.stillEnd = still_->end;
        break;
    }
    case DVDNAV_SPU_STREAM_CHANGE: {
        const auto& change = *reinterpret_cast<const dvdnav_spu_stream_change_event_t*>(buffer);
        // The event's logical number is not filled in; the machine's register is.
        const int physical = ChoosePhysical(change);
        // The low five bits are the stream; in a title a set 0x80 bit hides subpictures, while
        // menus always show theirs.
        work.subpicture = physical & 0x1F;
        work.subpictureShown = Domain() != DvdDomain::Title || (physical & 0x80) == 0;
        if (Domain() == DvdDomain::Title) {
            // The reported language is looked up for the logical number in the title set being
            // read.
            const int logical = ActiveSubpicture() & 0x1F;
            Emit(work, EC_DVD_SUBPICTURE_STREAM_CHANGE, logical,
                 disc_->SubpictureLanguage(titleSet_, logical));
        }
        break;
    }
    case DVDNAV_AUDIO_STREAM_CHANGE: {
        const auto& change = *reinterpret_cast<const dvdnav_audio_stream_change_event_t*>(buffer);
        // A negative physical number keeps the last known stream; the low three bits are kept as
        // the stream number.
        if (change.physical >= 0) {
            audioPhysical_ = change.physical & 0x07;
            SelectPlayingAudio(work);
        }
        const int logical = nav_->ActiveAudio(); // the event's may still say "unset"
        if (Domain() == DvdDomain::Title && logical >= 0) {
            Emit(work, EC_DVD_AUDIO_STREAM_CHANGE, logical, disc_->AudioLanguage(titleSet_, logical));
        }
        break;
    }
    case DVDNAV_VTS_CHANGE:
        // The title set is taken from the event before SelectPlayingAudio reads the domain's audio
        // attributes.
        titleSet_ = reinterpret_cast<const dvdnav_vts_change_event_t*>(buffer)->new_vtsN;
        SelectPlayingAudio(work); // the same number may stand for sound coded apart in the new domain
        ReportChanges(work);
        break;
    case DVDNAV_CELL_CHANGE:
        // A time search or saved state that waits for its title runs at the first cell change
        // inside that title, before reporting, so the report follows the search.
        SearchPendingTime(work);
        ApplyPendingState(work);
        ReportChanges(work);
        // A new cell may bring new buttons, so the highlight is checked again.
        work.refreshHighlight = true;
        break;
    case DVDNAV_NAV_PACKET:
        if (const std::optional<pci_t> pci = nav_->Pci()) {
            // The unit's start and end presentation times let the timeline joiner place the blocks
            // that follow.
            timeline_.BeginUnit(pci->pci_gi.vobu_s_ptm, pci->pci_gi.vobu_e_ptm);
        }
        ReportChanges(work);
        work.refreshHighlight = true;
        // After a backward scan landed, the next packet means the landed unit has been read: its
        // marker number makes Carry wait until that unit is shown, and ReadNext then jumps further
        // back.
        if (rewind_ && rewind_->landed) {
            work.rewindAfter = landedMarker_.load(); // the scan jumps before this unit's data is read
        } else {
            // Otherwise each packet pushes a place marker in line with the blocks; skipTicks is
            // non-zero only on the first packet after a forward rate change.
            work.place = CurrentPlace();
            work.skipTicks = SkipOnLanding(work.place->ticks);
            work.landing = rewind_.has_value();
            if (rewind_) {
                rewind_->landed = true;
                // landedTicks is the time RewindStep measures the next jump against.
                rewind_->landedTicks = work.place->ticks;
            }
        }
        break;
    case DVDNAV_HIGHLIGHT:
        work.refreshHighlight = true;
        break;
    case DVDNAV_SPU_CLUT_CHANGE:
        work.colourTable = true;
        // The colour table is copied out, since the buffer is overwritten by the next read.
        std::memcpy(work.colours, buffer, sizeof work.colours);
        break;
    case DVDNAV_HOP_CHANNEL:
        // A jump the disc makes itself (a title's end, a program) needs no flush: the timeline joiner
        // carries the timeline on across it, and what was read before it is still shown.
        break;
    case DVDNAV_WAIT:
        // Carry drains the outputs and ReadNext then releases the engine's wait.
        work.drainThenSkipWait = true;
        break;
    case DVDNAV_STOP:
        ended_ = true;
        ReportChanges(work);
        work.place = CurrentPlace();
        work.placeAtEnd = true;
        Emit(work, EC_DVD_PLAYBACK_STOPPED, 0);
        // An unasked stop on a disc with unreadable title sets is taken as the disc failing;
        // stopAsked_ is consumed, so one StopPlayback excuses one stop only.
        if (!std::exchange(stopAsked_, false) && !unreadableTitleSets_.empty()) {
            FailReading(work, "the disc stopped");
        }
        break;
    default:
        break;
    }
}

// Completes a PlayAtTimeInTitle whose search the engine refused before the title was entered. At
// the first cell of the wanted title it searches; a successful search starts a flush, which the
// next ReadNext ends through flushing_. A failing search is dropped as well, so it runs once.
void DvdNavigator::SearchPendingTime(Work& work) {
    std::int32_t title = 0;
    std::int32_t chapter = 0;
    if (!pendingTime_ || Domain() != DvdDomain::Title ||
        nav_->TitleInfo(&title, &chapter) != DVDNAV_STATUS_OK ||
        static_cast<std::uint32_t>(title) != pendingTime_->title) {
        return;
    }
    if (nav_->TimeSearch(static_cast<std::uint64_t>(pendingTime_->ticks)) == DVDNAV_STATUS_OK) {
        flushing_ = true;
        work.flushStart = true;
    }
    pendingTime_.reset();
}

// Applies a SetState place once its title is reached: a time search first, the saved block if that
// fails and one was saved. Streams the title set does not have are left as they are; the angle
// changes only when it differs and lies within the count. restores_ and restoreSucceeded_ tell the
// waiting SetState the outcome.
void DvdNavigator::ApplyPendingState(Work& work) {
    std::int32_t title = 0;
    std::int32_t chapter = 0;
    if (!pendingState_ || Domain() != DvdDomain::Title ||
        nav_->TitleInfo(&title, &chapter) != DVDNAV_STATUS_OK ||
        static_cast<std::uint32_t>(title) != pendingState_->title) {
        return;
    }
    const DvdState state = *std::exchange(pendingState_, std::nullopt);
    bool searched = nav_->TimeSearch(state.ticks) == DVDNAV_STATUS_OK;
    if (!searched && state.block > 0) {
        searched = nav_->SectorSearch(state.block, SEEK_SET) == DVDNAV_STATUS_OK;
    }
    if (searched) {
        flushing_ = true;
        work.flushStart = true;
    }
    // A saved stream number at or past the title set's count becomes -1, e.g. audio 3 where the
    // set has two streams, and SetStreams leaves that register untouched.
    const int audio = state.audio < disc_->AudioStreamCount(titleSet_) ? state.audio : -1;
    const int subpicture = state.subpicture < disc_->SubpictureStreamCount(titleSet_) ? state.subpicture : -1;
    // SetStreams runs the command and wakes the reader, which reports the stream change events.
    if (audio >= 0 || subpicture >= 0) {
        SetStreams(audio, subpicture, state.subpictureShown);
    }
    std::int32_t angle = 1;
    std::int32_t angles = 1;
    if (nav_->AngleInfo(&angle, &angles) == DVDNAV_STATUS_OK && state.angle != angle &&
        state.angle <= angles) {
        nav_->AngleChange(state.angle);
    }
    restoreSucceeded_ = searched;
    ++restores_;
    restored_.notify_all();
}

// The subpicture stream change event gives one physical stream per display mode; Wide and
// ContentDefault both take the wide one.
int DvdNavigator::ChoosePhysical(const dvdnav_spu_stream_change_event_t& change) const {
    switch (preference_) {
    case DvdVideoPreference::PanScan:
        return change.physical_pan_scan;
    case DvdVideoPreference::Letterbox:
        return change.physical_letterbox;
    case DvdVideoPreference::Wide:
    case DvdVideoPreference::ContentDefault:
        break;
    }
    return change.physical_wide;
}

// Follows what the reading meets: allowed operations are reported at once (commands are checked
// against them); a new title or domain plays at normal speed.
void DvdNavigator::ReportChanges(Work& work) {
    const DvdPlace place = CurrentPlace();
    // A change of domain or title resets the rate, including the first report after reported_ was
    // cleared.
    if (place.domain != reported_.domain || place.title != reported_.title) {
        ResetRate();
    }
    reported_.domain = place.domain;
    reported_.title = place.title;
    reported_.chapter = place.chapter;
    const std::uint32_t prohibited = Prohibited();
    // The event is emitted only when the mask changes, so every navigation packet does not repeat
    // it.
    if (prohibited != reported_.prohibited) {
        reported_.prohibited = prohibited;
        Emit(work, EC_DVD_VALID_UOPS_CHANGE, prohibited);
    }
}

// The place the reading is at; in a title, the time is that of the last navigation packet read.
DvdPlace DvdNavigator::CurrentPlace() const {
    DvdPlace place;
    place.domain = Domain();
    place.timeCodeFlags = TimeCodeFlags();
    place.titleSet = VideoTitleSet();
    std::int32_t title = 0;
    std::int32_t chapter = 0;
    // A title number of 0 or less leaves title, chapter and ticks at DvdPlace's defaults.
    if (place.domain == DvdDomain::Title && nav_->TitleInfo(&title, &chapter) == DVDNAV_STATUS_OK &&
        title > 0) {
        place.title = static_cast<std::uint32_t>(title);
        // A negative chapter from the engine becomes 0.
        place.chapter = static_cast<std::uint32_t>(std::max(chapter, 0));
        place.ticks = nav_->CurrentTime();
    }
    return place;
}

// The sound stream playing by its physical number and the coding its domain gives it.
void DvdNavigator::SelectPlayingAudio(Work& work) {
    // audioPhysical_ stays -1 until the engine reports a physical stream, and nothing is selected
    // before then.
    if (audioPhysical_ < 0) {
        return;
    }
    work.audio = audioPhysical_;
    // The format stays -1 when the logical stream is outside the domain's count or its attributes
    // cannot be read; the router is given -1 then.
    work.audioFormat = -1;
    const int logical = nav_->ActiveAudio();
    audio_attr_t attributes{};
    if (logical >= 0 &&
        static_cast<std::uint32_t>(logical) < disc_->DomainAudioStreamCount(Domain(), titleSet_) &&
        nav_->AudioAttributes(static_cast<std::uint8_t>(logical), &attributes) == DVDNAV_STATUS_OK) {
        work.audioFormat = attributes.audio_format;
    }
}

void DvdNavigator::Emit(Work& work, long code, std::int64_t first, std::int64_t second) {
    // Events gather in the Work and reach the listener when Carry delivers them.
    work.events.push_back(GraphEvent{code, first, second, {}});
}

// Everything that touches the pipeline or the listener, done without the lock.
void DvdNavigator::Carry(Work& work) {
    if (work.flushStart) {
        router_.FlushStart();
    }
    if (work.flushStop) {
        router_.FlushStop();
    }
    if (work.colourTable) {
        router_.SendColourTable(work.colours);
    }
    if (work.audio >= 0) {
        router_.SelectAudio(work.audio, work.audioFormat);
    }
    if (work.subpicture >= 0) {
        router_.SelectSubpicture(work.subpicture);
        router_.ShowSubpictures(work.subpictureShown != 0);
    }
    if (work.stillEnds || work.flushStop) {
        // The subpicture still is ended on a flush as well, since dvdspu would keep it.
        router_.SendStill(false); // dvdspu keeps a still through a flush
    }
    // The outputs resume at the running time only when no flush touched this step.
    if (work.stillEnds && !work.flushStop && !work.flushStart) {
        router_.ResumeAfterStill(RunningTime());
    }
    if (work.failure) {
        // Decided now, outside the lock: posted at once if the stop is already shown, otherwise
        // held for OnShown.
        FailWhenShown(*work.failure);
    }
    if (work.skipTicks > 0) {
        // Ticks become nanoseconds for the router: a skip of one second of ticks becomes
        // GST_SECOND.
        router_.SkipAtStart(gst_util_uint64_scale(static_cast<guint64>(work.skipTicks), GST_SECOND,
                                                  static_cast<guint64>(kDvdTicksPerSecond)));
    }
    // At the end the place goes to the presentation, to be shown once everything queued has been
    // shown; otherwise a marker event is pushed in line with the blocks, and a landing's marker
    // number is kept for the backward scan.
    if (work.place && work.placeAtEnd) {
        presentation_.ShowAtEnd(*work.place);
    } else if (work.place) {
        std::uint64_t marker = 0;
        router_.PushEvent(presentation_.Marker(*work.place, &marker));
        if (work.landing) {
            landedMarker_.store(marker);
        }
    }
    if (work.block != nullptr) {
        router_.PushBlock(work.block, work.blockSize); // a flush drops it, as it should
    }
    if (work.refreshHighlight) {
        // The highlight is refreshed after the block is pushed; RefreshHighlight takes the lock
        // itself.
        RefreshHighlight();
    }
    // Blocks the reading thread until everything queued is played; for a 5-second still whose
    // picture was shown at running time 12 s, stillEnd becomes 17 s.
    if (work.stillStarts && router_.WaitUntilDrained()) {
        // The still picture is the last one queued: it reached the decoders, which now show it.
        router_.SendStill(true);
        if (work.stillSeconds >= 0 && work.stillSeconds != kInfiniteStill) {
            work.stillEnd = router_.LastPictureShownAt(RunningTime()) +
                            static_cast<GstClockTime>(work.stillSeconds) * GST_SECOND;
        }
    }
    if (work.drainThenSkipWait) {
        router_.WaitUntilDrained();
    }
    if (work.rewindAfter != 0) {
        // The thread blocks until the landed unit's marker is shown, so the next backward jump
        // waits for the picture.
        presentation_.WaitShown(work.rewindAfter);
    }
    Deliver(work.events);
}

void DvdNavigator::FailReading(Work& work, const std::string& why) {
    // With unreadable title sets the message names them, e.g. "the disc stopped; title set 2:
    // neither VTS_02_0.IFO nor VTS_02_0.BUP can be read".
    work.failure = unreadableTitleSets_.empty()
                       ? Failure{DVD_E_READ_FAILED, why}
                       : Failure{DVD_E_TITLESET_UNREADABLE, why + "; " + UnreadableTitleSetsText()};
}

// A later command drops a held failure through DropFailureAtEnd, so only a failure still standing
// at the shown stop is posted.
void DvdNavigator::FailWhenShown(const Failure& failure) {
    if (presentation_.Shown().domain == DvdDomain::Stop) {
        PostFailure(failure);
        return;
    }
    std::lock_guard lock(failureMutex_);
    failureAtEnd_ = failure;
}

void DvdNavigator::DropFailureAtEnd() {
    std::lock_guard lock(failureMutex_);
    failureAtEnd_.reset();
}

void DvdNavigator::PostFailure(const Failure& failure) {
    GST_WARNING("dvd: %s", failure.details.c_str());
    // The message names an unreadable title set only for that result; any other failure reads as
    // the disc stopping.
    media::PostResultError(GST_ELEMENT(bin_), failure.hr,
                           failure.hr == DVD_E_TITLESET_UNREADABLE ? "A title set of the disc cannot be read"
                                                                   : "The disc cannot be read any further",
                           failure.details);
}

std::string DvdNavigator::UnreadableTitleSetsText() const {
    // Each unreadable set adds its own clause, separated by "; ", e.g. sets 3 and 5 give two
    // clauses naming VTS_03_0 and VTS_05_0.
    std::string text;
    for (const int number : unreadableTitleSets_) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "%stitle set %d: neither VTS_%02d_0.IFO nor VTS_%02d_0.BUP can be read",
                      text.empty() ? "" : "; ", number, number, number);
        text += line;
    }
    return text;
}

bool DvdNavigator::InUnreadableTitleSet(std::uint32_t title) const {
    // False without a disc; otherwise the title's set is looked up among those that could not be
    // read.
    return disc_ != nullptr && std::find(unreadableTitleSets_.begin(), unreadableTitleSets_.end(),
                                         disc_->TitleSetOf(title)) != unreadableTitleSets_.end();
}

void DvdNavigator::RefreshHighlight() {
    // highlightMutex_ orders refreshes from the reading thread and from commands, so the router
    // gets highlights in the order they were computed; mutex_ is held only while the engine is
    // read.
    std::lock_guard order(highlightMutex_);
    DvdHighlight highlight;
    bool shown = false;
    bool changed = false;
    Work work;
    {
        std::lock_guard lock(mutex_);
        if (nav_ == nullptr) {
            return;
        }
        const std::uint32_t buttons = InMenu() ? Buttons(nav_->Pci()) : 0;
        std::int32_t button = 0;
        nav_->Highlight(&button);
        dvdnav_highlight_area_t area{};
        // A highlight is shown only in a menu, for a selected button within 1..count whose area
        // the engine gives.
        if (buttons > 0 && button > 0 && static_cast<std::uint32_t>(button) <= buttons &&
            nav_->HighlightArea(button, 0, &area) == DVDNAV_STATUS_OK) {
            highlight = {button, area.palette, area.sx, area.sy, area.ex, area.ey};
            shown = true;
        }
        // The router is sent a highlight only when it was shown or hidden since the last refresh,
        // or its button or area changed.
        changed = shown != reported_.highlightShown || (shown && !(highlight == reported_.highlight));
        reported_.highlight = highlight;
        reported_.highlightShown = shown;
        const std::uint32_t current = shown ? static_cast<std::uint32_t>(button) : 0;
        // BUTTON_CHANGE reports the count and the current button, 0 when none is highlighted, and
        // only when either changed.
        if (buttons != reported_.buttons || current != reported_.button) {
            reported_.buttons = buttons;
            reported_.button = current;
            Emit(work, EC_DVD_BUTTON_CHANGE, buttons, current);
        }
    }
    if (changed && shown) {
        router_.SendHighlight(highlight);
    } else if (changed) {
        router_.ResetHighlight();
    }
    Deliver(work.events);
}

// State helpers; callers hold the lock.

DvdDomain DvdNavigator::Domain() const {
    // No engine, or a reading that ended, counts as Stop whatever the engine's own domain says.
    if (nav_ == nullptr || ended_) {
        return DvdDomain::Stop;
    }
    return nav_->CurrentDomain();
}

bool DvdNavigator::InMenu() const {
    const DvdDomain domain = Domain();
    return domain == DvdDomain::VideoManagerMenu || domain == DvdDomain::VideoTitleSetMenu;
}

std::uint32_t DvdNavigator::Prohibited() const {
    // Once the engine's process has ended nothing is prohibited, so commands are not refused on
    // stale restrictions.
    if (nav_ == nullptr || nav_->Ended()) {
        return 0;
    }
    return DvdUserOperations::ProhibitedMask(nav_->Restrictions());
}

int DvdNavigator::CurrentTitleSet() const {
    // Stream counts outside a title are those of set 0.
    return Domain() == DvdDomain::Title ? titleSet_ : 0;
}

int DvdNavigator::VideoTitleSet() const {
    // Only the manager's menu belongs to set 0; a title set's menu and its titles both use
    // titleSet_.
    return Domain() == DvdDomain::VideoManagerMenu ? 0 : titleSet_;
}

std::uint32_t DvdNavigator::TimeCodeFlags() const {
    DvdVideoAttributes video{};
    if (disc_ == nullptr ||
        Failed(disc_->VideoAttributes(VideoTitleSet(), Domain() != DvdDomain::Title, &video))) {
        return kTimeCode30Fps;
    }
    // Only a frame rate of 25 gives 25-frame time codes; any other rate, or attributes that cannot
    // be read, gives 30.
    return video.frameRate == 25 ? kTimeCode25Fps : kTimeCode30Fps;
}

DvdTimeCode DvdNavigator::TimeCodeFromTicks(std::int64_t ticks) const {
    return DvdTimeCode::FromTicks(ticks, TimeCodeFlags());
}

std::int64_t DvdNavigator::TicksFromTimeCode(const DvdTimeCode& time) const {
    return time.Ticks(TimeCodeFlags());
}

// The logical subpicture stream, negative while subpictures are hidden (the stream in the low bits).
int DvdNavigator::ActiveSubpicture() const {
    return nav_->ActiveSubpicture();
}

HResult DvdNavigator::NeedsDisc() const {
    return nav_ != nullptr ? S_OK : VFW_E_DVD_GRAPHNOTREADY;
}

HResult DvdNavigator::NeedsTitleDomain() const {
    if (nav_ == nullptr) {
        return VFW_E_DVD_GRAPHNOTREADY;
    }
    return Domain() == DvdDomain::Title ? S_OK : VFW_E_DVD_INVALIDDOMAIN;
}

// libdvdnav's process ended in a command: the reading finds it so and fails the disc.
void DvdNavigator::WakeIfEnded() {
    // A refused command can still have ended the engine's process; waking the reader lets it meet
    // the end and report it.
    if (nav_->Ended()) {
        Woken();
    }
}

void DvdNavigator::Woken() {
    // Every command that changes the engine passes here: a held failure no longer applies,
    // commands_ counts the command for the waits that snapshot it, and ended_ is cleared so Run
    // reads again.
    DropFailureAtEnd();
    ++commands_;
    ended_ = false;
    WakeReader();
}

void DvdNavigator::WakeReader() {
    commanded_.notify_all();
    // A reader waiting on the clock is woken too; the wait id is only set while WaitOnClock waits.
    if (clockWait_ != nullptr) {
        gst_clock_id_unschedule(clockWait_);
    }
}

// A jump: what is queued belongs to the old place. The reading thread ends the flush with the
// first block it reads after the command.
void DvdNavigator::StartFlush() {
    DropFailureAtEnd(); // the flush shows the end of what was read at once
    // Only one flush is open at a time; ReadNext clears flushing_ and stops it. With no thread
    // running there is nothing queued to flush.
    if (running_ && !flushing_) {
        flushing_ = true;
        router_.FlushStart();
    }
}

// Commands.

HResult DvdNavigator::Command(std::uint32_t flag, const std::function<dvdnav_status_t()>& call,
                              StillOnJump still) {
    // The common path of commands: disc present, operation not prohibited, then the engine call
    // under the lock.
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    if ((Prohibited() & flag) != 0) {
        return VFW_E_DVD_OPERATION_INHIBITED;
    }
    // Any jump replaces a restore that has not reached its title yet, and a forward scan's resume.
    pendingState_.reset();
    resumeTicks_.reset();
    // On refusal the flush and wake are skipped, so what is queued keeps playing.
    if (call() != DVDNAV_STATUS_OK) {
        GST_INFO("dvd: command refused: %s", nav_->Error().c_str());
        WakeIfEnded();
        return E_FAIL;
    }
    // libdvdnav keeps a still it was showing across jumps and would report it again at once. Its skip
    // also holds for the next cell that ends in a still, so it is never asked after a call that let go
    // of the still itself: a menu called from a held menu would skip its own still and stop the disc.
    if (still_ && still == StillOnJump::Skip) {
        nav_->StillSkip();
    }
    StartFlush();
    Woken();
    return S_OK;
}

HResult DvdNavigator::TitleCommand(std::uint32_t title, std::uint32_t flag,
                                   const std::function<dvdnav_status_t()>& call) {
    // A title in an unreadable set is refused before the engine sees it, and the reading stops; a
    // prohibited operation instead reaches Command, which reports it as inhibited.
    std::optional<Failure> refused;
    {
        std::lock_guard lock(mutex_);
        if (nav_ != nullptr && (Prohibited() & flag) == 0 && InUnreadableTitleSet(title)) {
            ended_ = true; // the reading goes no further; the graph fails on the error posted below
            refused = Failure{DVD_E_TITLESET_UNREADABLE,
                              "title " + std::to_string(title) + " was chosen; " + UnreadableTitleSetsText()};
        }
    }
    if (!refused) {
        return Command(flag, call);
    }
    // The error is posted outside the lock.
    PostFailure(*refused);
    return refused->hr;
}

HResult DvdNavigator::ShowMenu(DvdMenuId menu) {
    // Only menu identifiers 2 through 7 are accepted.
    if (static_cast<std::uint32_t>(menu) < 2 || static_cast<std::uint32_t>(menu) > 7) {
        return E_INVALIDARG;
    }
    return Command(
        DvdUserOperations::MenuFlag(menu), [&] { return nav_->MenuCall(static_cast<DVDMenuID_t>(menu)); },
        StillOnJump::ReleasedByCall);
}

HResult DvdNavigator::Resume() {
    {
        std::lock_guard lock(mutex_);
        // Resuming is only possible from a menu; without a disc Command reports the graph not
        // ready.
        if (nav_ != nullptr && !InMenu()) {
            return VFW_E_DVD_INVALIDDOMAIN;
        }
    }
    return Command(
        uop::Resume, [&] { return nav_->MenuCall(DVD_MENU_Escape); }, StillOnJump::ReleasedByCall);
}

HResult DvdNavigator::ReturnFromSubmenu() {
    return Command(uop::ReturnFromSubmenu, [&] { return nav_->GoUp(); });
}

// The packet is fetched once under the lock, so the button count checked and the call see the same
// buttons. RefreshHighlight runs after the lock is released, since it takes the lock itself.
HResult DvdNavigator::ButtonCommand(const std::function<dvdnav_status_t(const pci_t&)>& call) {
    {
        std::lock_guard lock(mutex_);
        if (nav_ == nullptr) {
            return VFW_E_DVD_GRAPHNOTREADY;
        }
        const std::optional<pci_t> pci = nav_->Pci();
        if (!InMenu() || Buttons(pci) == 0) {
            return VFW_E_DVD_NO_BUTTON;
        }
        if ((Prohibited() & uop::SelectOrActivateButton) != 0) {
            return VFW_E_DVD_OPERATION_INHIBITED;
        }
        if (call(*pci) != DVDNAV_STATUS_OK) {
            WakeIfEnded();
            return E_FAIL;
        }
        Woken();
    }
    RefreshHighlight();
    return S_OK;
}

// A button the relative selection reaches is activated at once when it says so: its command is checked first.
HResult DvdNavigator::SelectRelativeButton(DvdRelativeButton direction) {
    return ButtonCommand([&](const pci_t& pci) {
        std::int32_t current = 0;
        nav_->Highlight(&current);
        // With no button selected, or one out of range, nothing is checked and the engine moves as
        // it will.
        if (current >= 1 && current <= Buttons(pci)) {
            const btni_t& from = pci.hli.btnit[current - 1];
            const std::int32_t reached = direction == DvdRelativeButton::Upper   ? from.up
                                         : direction == DvdRelativeButton::Lower ? from.down
                                         : direction == DvdRelativeButton::Left  ? from.left
                                                                                 : from.right;
            // Only a reached button with an automatic action runs a command on selection, so only
            // that one is checked.
            if (reached >= 1 && reached <= Buttons(pci) && pci.hli.btnit[reached - 1].auto_action_mode != 0 &&
                !CommandRuns(pci, reached)) {
                return DVDNAV_STATUS_ERR;
            }
        }
        switch (direction) {
        case DvdRelativeButton::Upper:
            return nav_->UpperButton();
        case DvdRelativeButton::Lower:
            return nav_->LowerButton();
        case DvdRelativeButton::Left:
            return nav_->LeftButton();
        case DvdRelativeButton::Right:
            break;
        }
        return nav_->RightButton();
    });
}

HResult DvdNavigator::SelectButton(std::uint32_t button) {
    return ButtonCommand([&](const pci_t& pci) {
        const auto number = static_cast<std::int32_t>(button);
        // A number outside 1..count is refused without asking the engine.
        return number >= 1 && number <= Buttons(pci) ? nav_->SelectButton(number) : DVDNAV_STATUS_ERR;
    });
}

HResult DvdNavigator::ActivateButton() {
    return ButtonCommand([&](const pci_t& pci) { return ActivateSelected(pci); });
}

HResult DvdNavigator::SelectAndActivateButton(std::uint32_t button) {
    return ButtonCommand([&](const pci_t& pci) {
        const auto number = static_cast<std::int32_t>(button);
        // The command is checked before selecting, so a refused button leaves the selection as it
        // was.
        if (number < 1 || number > Buttons(pci) || !CommandRuns(pci, number) ||
            nav_->SelectButton(number) != DVDNAV_STATUS_OK) {
            return DVDNAV_STATUS_ERR;
        }
        return FlushIfActivated(nav_->ActivateButton());
    });
}

HResult DvdNavigator::SelectAtPosition(int x, int y) {
    return ButtonCommand([&](const pci_t&) { return nav_->MouseSelect(x, y); });
}

// The button at the point is selected, then activated as any selected button.
HResult DvdNavigator::ActivateAtPosition(int x, int y) {
    return ButtonCommand([&](const pci_t& pci) {
        return nav_->MouseSelect(x, y) == DVDNAV_STATUS_OK ? ActivateSelected(pci) : DVDNAV_STATUS_ERR;
    });
}

dvdnav_status_t DvdNavigator::ActivateSelected(const pci_t& pci) {
    std::int32_t button = 0;
    // When no button is selected, or the selection is out of range, the command is not checked and
    // the engine decides.
    if (nav_->Highlight(&button) == DVDNAV_STATUS_OK && button >= 1 && button <= Buttons(pci) &&
        !CommandRuns(pci, button)) {
        return DVDNAV_STATUS_ERR;
    }
    return FlushIfActivated(nav_->ActivateButton());
}

// A button's command comes from the disc's navigation packet: one libdvdnav would end on is refused, and the
// menu stays.
bool DvdNavigator::CommandRuns(const pci_t& pci, std::int32_t button) {
    // Chain and program are set only when the engine gives both positive; 0 then makes ButtonFault
    // consider every chain playing the block and the block's own program.
    DvdNavigationCheck::Place place;
    place.domain = Domain();
    // Only the manager's menu runs in set 0.
    place.titleSet = place.domain == DvdDomain::VideoManagerMenu ? 0 : titleSet_;
    place.block = pci.pci_gi.nv_pck_lbn;
    std::int32_t title = 0;
    std::int32_t chain = 0;
    std::int32_t program = 0;
    if (nav_->TitleProgram(&title, &chain, &program) == DVDNAV_STATUS_OK && chain > 0 && program > 0) {
        place.chain = static_cast<unsigned>(chain);
        place.program = static_cast<unsigned>(program);
    }
    const std::string fault =
        disc_->ButtonFault(pci.hli.btnit[button - 1].cmd.bytes, static_cast<unsigned>(button), place);
    if (!fault.empty()) {
        GST_WARNING("dvd: refused: %s", fault.c_str());
    }
    return fault.empty();
}

// An activation jumps: what is queued belongs to the menu left. One libdvdnav refuses (on a navigation
// packet it already left) flushes nothing: the reading is not woken then, and a flush would take the
// menu's picture away until the next command.
dvdnav_status_t DvdNavigator::FlushIfActivated(dvdnav_status_t status) {
    if (status == DVDNAV_STATUS_OK) {
        StartFlush();
    }
    return status;
}

// A title none of whose chapters can be played is refused: libdvdnav would stop playback there.
HResult DvdNavigator::PlayTitle(std::uint32_t title) {
    {
        std::lock_guard lock(mutex_);
        std::uint32_t chapters = 0;
        // Without a disc the checks are passed by and Command reports the graph not ready.
        if (disc_ != nullptr && (Failed(disc_->ChapterCount(title, &chapters)) || chapters == 0)) {
            return E_INVALIDARG;
        }
    }
    return TitleCommand(title, uop::PlayTitle,
                        [&] { return nav_->TitlePlay(static_cast<std::int32_t>(title)); });
}

HResult DvdNavigator::PlayChapterInTitle(std::uint32_t title, std::uint32_t chapter) {
    {
        std::lock_guard lock(mutex_);
        std::uint32_t chapters = 0;
        if (disc_ != nullptr &&
            (Failed(disc_->ChapterCount(title, &chapters)) || chapter < 1 || chapter > chapters)) {
            return E_INVALIDARG;
        }
    }
    return TitleCommand(title, uop::PlayChapter, [&] {
        return nav_->PartPlay(static_cast<std::int32_t>(title), static_cast<std::int32_t>(chapter));
    });
}

HResult DvdNavigator::PlayChapter(std::uint32_t chapter) {
    {
        std::lock_guard lock(mutex_);
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
        std::uint32_t chapters = 0;
        // Chapters are counted in reported_.title, the title last reported by the reading.
        if (Failed(disc_->ChapterCount(reported_.title, &chapters)) || chapter < 1 || chapter > chapters) {
            return E_INVALIDARG;
        }
    }
    return Command(uop::PlayChapterOrAtTime,
                   [&] { return nav_->PartSearch(static_cast<std::int32_t>(chapter)); });
}

HResult DvdNavigator::PlayAtTimeInTitle(std::uint32_t title, const DvdTimeCode& time) {
    // A search within the title being played counts as a chapter or time operation, a jump
    // elsewhere as a title operation.
    std::uint32_t flag = uop::PlayTitleOrAtTime;
    {
        std::lock_guard lock(mutex_);
        if (disc_ == nullptr) {
            return VFW_E_DVD_GRAPHNOTREADY;
        }
        if (title < 1 || title > disc_->TitleCount()) {
            return E_INVALIDARG;
        }
        std::int32_t current = 0;
        std::int32_t chapter = 0;
        if (Domain() == DvdDomain::Title && nav_->TitleInfo(&current, &chapter) == DVDNAV_STATUS_OK &&
            static_cast<std::uint32_t>(current) == title) {
            flag = uop::PlayChapterOrAtTime;
        }
        // A title that cannot be read has no length to check the time against: the jump fails the disc.
        if (!InUnreadableTitleSet(title)) {
            std::vector<std::uint64_t> ends;
            std::uint64_t duration = 0;
            const std::uint32_t chapters =
                nav_->TitleChapters(static_cast<std::int32_t>(title), &ends, &duration);
            // A time at or past the title's length is refused, e.g. a time equal to the length.
            if (chapters == 0 || TicksFromTimeCode(time) >= static_cast<std::int64_t>(duration)) {
                return E_INVALIDARG;
            }
        }
    }
    return TitleCommand(title, flag, [&] {
        std::int32_t current = 0;
        std::int32_t chapter = 0;
        // Evaluated again inside Command, under the lock, since the place may have changed since
        // the check above.
        const bool inTitle = Domain() == DvdDomain::Title &&
                             nav_->TitleInfo(&current, &chapter) == DVDNAV_STATUS_OK &&
                             static_cast<std::uint32_t>(current) == title;
        const std::int64_t ticks = TicksFromTimeCode(time);
        pendingTime_.reset();
        if (inTitle) {
            return nav_->TimeSearch(static_cast<std::uint64_t>(ticks));
        }
        if (nav_->TitlePlay(static_cast<std::int32_t>(title)) != DVDNAV_STATUS_OK) {
            return DVDNAV_STATUS_ERR;
        }
        // libdvdnav searches only once it entered the title.
        if (nav_->TimeSearch(static_cast<std::uint64_t>(ticks)) != DVDNAV_STATUS_OK) {
            // A search the engine refuses before entering the title is kept and run by
            // SearchPendingTime at the title's first cell.
            pendingTime_ = PendingTimeSearch{title, ticks};
        }
        return DVDNAV_STATUS_OK;
    });
}

HResult DvdNavigator::PlayAtTime(const DvdTimeCode& time) {
    std::uint32_t title = 0;
    {
        std::lock_guard lock(mutex_);
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
        std::int32_t current = 0;
        std::int32_t chapter = 0;
        // The title is read under the lock and then passed on, since PlayAtTimeInTitle takes the
        // lock itself.
        if (nav_->TitleInfo(&current, &chapter) != DVDNAV_STATUS_OK || current < 1) {
            return E_FAIL;
        }
        title = static_cast<std::uint32_t>(current);
    }
    return PlayAtTimeInTitle(title, time);
}

HResult DvdNavigator::PlayNextChapter() {
    {
        std::lock_guard lock(mutex_);
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
    }
    return Command(uop::PlayNextChapter, [&] { return nav_->NextProgram(); });
}

HResult DvdNavigator::PlayPrevChapter() {
    {
        std::lock_guard lock(mutex_);
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
    }
    return Command(uop::PlayPrevOrReplayChapter, [&] { return nav_->PreviousProgram(); });
}

HResult DvdNavigator::ReplayChapter() {
    {
        std::lock_guard lock(mutex_);
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
    }
    return Command(uop::PlayPrevOrReplayChapter, [&] { return nav_->TopProgram(); });
}

HResult DvdNavigator::StopPlayback() {
    return Command(uop::Stop, [&] {
        const dvdnav_status_t status = nav_->Stop();
        // Marks the stop the engine will report as asked for, so Handle does not take it for a
        // failure.
        stopAsked_ = status == DVDNAV_STATUS_OK;
        return status;
    });
}

HResult DvdNavigator::PlayForwards(double speed) {
    return ChangeRate(uop::PlayForwards, speed);
}

HResult DvdNavigator::PlayBackwards(double speed) {
    return ChangeRate(uop::PlayBackwards, -speed);
}

// The new rate starts where the picture is: the reading goes back there and the flush lets the
// timelines start over at that rate.
HResult DvdNavigator::ChangeRate(std::uint32_t flag, double rate) {
    // The direction must match the sign: PlayBackwards passes -speed, so a speed of 2 gives a rate
    // of -2; zero, infinite or NaN rates are refused.
    if (!std::isfinite(rate) || rate == 0.0 || (flag == uop::PlayForwards) != (rate > 0.0)) {
        return E_INVALIDARG;
    }
    {
        std::lock_guard lock(mutex_);
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
    }
    return Command(flag, [&] {
        const std::int64_t shown = ShownTicksInTitle();
        // The shown time counts only while the picture shows the title being read; otherwise the
        // engine's own time is used.
        const std::int64_t from = shown >= 0 ? shown : nav_->CurrentTime();
        ResetRate();
        if (rate > 0.0) {
            router_.SetRate(rate);
            if (shown >= 0) {
                // A forward scan skips the part of the landing unit before the picture's place,
                // through SkipOnLanding.
                resumeTicks_ = shown;
            }
        } else {
            media::GstRef<GstClock> clock = PictureClock();
            const GstClockTime now = gst_clock_get_time(clock.get());
            // A backward scan remembers its speed, where it started, and the clock and time it
            // started at; RewindStep measures from these.
            rewind_ = Rewind{-rate, from, std::move(clock), now};
        }
        pendingTime_.reset();
        return nav_->TimeSearch(static_cast<std::uint64_t>(from));
    });
}

// The part of the unit landed on that lies before the place a forward scan resumes from; at most a
// unit's length, so that a resume that missed its unit never hides a whole one.
std::int64_t DvdNavigator::SkipOnLanding(std::int64_t landedTicks) {
    // The resume point is consumed, so only the first landing after the change skips anything;
    // e.g. resume 1000 ticks and landing 600 skips 400, capped at a second of ticks.
    const std::optional<std::int64_t> resume = std::exchange(resumeTicks_, std::nullopt);
    if (!resume || landedTicks < 0 || *resume <= landedTicks) {
        return 0;
    }
    return std::min(*resume - landedTicks, kLongestUnitTicks);
}

void DvdNavigator::ResetRate() {
    // Used on every new title or domain, and when a backward scan ends.
    rewind_.reset();
    router_.SetRate(1.0);
}

// Once the picture should have moved back past the unit shown last, jumps to where it should be by
// now; the title's start ends the scan. The wait is on the picture's clock, so that a picture that runs
// slow or fast (another clock) is scanned at its own pace.
void DvdNavigator::RewindStep(std::unique_lock<std::mutex>& lock, std::uint64_t seen) {
    if (!rewind_) {
        return;
    }
    // The seconds the scan needs at its speed to pass the landed unit's start; e.g. at speed 2,
    // starting 4 s of ticks after the landing, about 2 s after since.
    const double passing = static_cast<double>(rewind_->fromTicks - rewind_->landedTicks + 1) /
                           (rewind_->speed * kDvdTicksPerSecond);
    const media::GstRef<GstClock> clock = rewind_->clock;
    const GstClockTime since = rewind_->since;
    if (!WaitOnClock(lock, clock, since + static_cast<GstClockTime>(std::max(passing, 0.0) * GST_SECOND)) ||
        commands_ != seen || !rewind_) {
        return; // a command or the end came first
    }
    const double elapsed =
        static_cast<double>(GST_CLOCK_DIFF(since, gst_clock_get_time(clock.get()))) / GST_SECOND;
    const auto travelled = static_cast<std::int64_t>(rewind_->speed * elapsed * kDvdTicksPerSecond);
    // The target always lies at least a tick before the landed time, so the scan never lands on
    // the same unit again.
    std::int64_t target = std::min(rewind_->fromTicks - travelled, rewind_->landedTicks - 1);
    // Reaching the title's start ends the scan at time 0 at normal speed.
    if (target <= 0) {
        ResetRate();
        target = 0;
    } else {
        // Cleared so the next navigation packet records a new landing instead of waiting for the
        // old one.
        rewind_->landed = false;
    }
    if (nav_->TimeSearch(static_cast<std::uint64_t>(target)) != DVDNAV_STATUS_OK) {
        GST_INFO("dvd: backward scan stopped: %s", nav_->Error().c_str());
        ResetRate();
        return;
    }
    StartFlush();
}

media::GstRef<GstClock> DvdNavigator::PictureClock() const {
    // Adopt takes the reference both calls return; without a clock on the bin the system clock is
    // used.
    GstClock* clock = gst_element_get_clock(GST_ELEMENT(bin_));
    return media::GstRef<GstClock>::Adopt(clock != nullptr ? clock : gst_system_clock_obtain());
}

GstClockTime DvdNavigator::RunningTimeLocked() const {
    if (!playing_) {
        return pausedAt_;
    }
    const GstClockTime now = gst_clock_get_time(PictureClock().get());
    const GstClockTime base = gst_element_get_base_time(GST_ELEMENT(bin_));
    // A clock earlier than the base time gives 0 rather than wrapping.
    return now > base ? now - base : 0;
}

GstClockTime DvdNavigator::RunningTime() const {
    std::lock_guard lock(mutex_);
    return RunningTimeLocked();
}

std::int64_t DvdNavigator::ShownTicksInTitle() const {
    const DvdPlace shown = presentation_.Shown();
    std::int32_t title = 0;
    std::int32_t chapter = 0;
    // -1 unless the reading and the picture are in the same title.
    if (Domain() != DvdDomain::Title || nav_->TitleInfo(&title, &chapter) != DVDNAV_STATUS_OK ||
        shown.domain != DvdDomain::Title || shown.title != static_cast<std::uint32_t>(title)) {
        return -1;
    }
    return shown.ticks;
}

// Streams are chosen by running a SetSTN command in the navigator's machine: it updates the stream
// registers that the disc's own programs read, and libdvdnav then reports the change, which switches
// the demuxer branches. A negative number leaves that stream as it is.
HResult DvdNavigator::SetStreams(int audio, int subpicture, bool shown) {
    std::int32_t button = 0;
    nav_->Highlight(&button);
    vm_cmd_t command{};
    command.bytes[0] = 0x51; // Set System: SetSTN
    // A zero byte leaves that register as it is; 0x80 marks the field as set, and 0x40 in the
    // subpicture byte shows subpictures.
    command.bytes[3] = audio >= 0 ? static_cast<std::uint8_t>(0x80 | audio) : 0;
    command.bytes[4] =
        subpicture >= 0 ? static_cast<std::uint8_t>(0x80 | (shown ? 0x40 : 0) | subpicture) : 0;
    // The command runs as the selected button's, or as button 1 when none is selected.
    if (nav_->ActivateCommand(button > 0 ? button : 1, command) != DVDNAV_STATUS_OK) {
        return E_FAIL;
    }
    // Woken lets the reader meet the engine's change events, which switch the router's branches.
    Woken();
    return S_OK;
}

HResult DvdNavigator::SelectAudioStream(std::uint32_t stream) {
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
        return hr;
    }
    if ((Prohibited() & uop::SelectAudioStream) != 0) {
        return VFW_E_DVD_OPERATION_INHIBITED;
    }
    if (stream >= disc_->AudioStreamCount(titleSet_)) {
        return E_INVALIDARG;
    }
    return SetStreams(static_cast<int>(stream), -1, false);
}

HResult DvdNavigator::SelectSubpictureStream(std::uint32_t stream) {
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
        return hr;
    }
    if ((Prohibited() & uop::SelectSubpictureStream) != 0) {
        return VFW_E_DVD_OPERATION_INHIBITED;
    }
    if (stream >= disc_->SubpictureStreamCount(titleSet_)) {
        return E_INVALIDARG;
    }
    // Changes the stream while keeping whether subpictures are shown.
    return SetStreams(-1, static_cast<int>(stream), ActiveSubpicture() >= 0);
}

HResult DvdNavigator::SetSubpictureState(bool shown) {
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
        return hr;
    }
    if ((Prohibited() & uop::SelectSubpictureStream) != 0) {
        return VFW_E_DVD_OPERATION_INHIBITED;
    }
    if (disc_->SubpictureStreamCount(titleSet_) == 0) {
        return E_FAIL;
    }
    // Keeps the current stream and changes only whether it is shown.
    return SetStreams(-1, ActiveSubpicture() & 0x1F, shown);
}

HResult DvdNavigator::SelectAngle(std::uint32_t angle) {
    {
        std::lock_guard lock(mutex_);
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
        std::int32_t current = 0;
        std::int32_t angles = 0;
        // The angle must lie within 1..count of the current place.
        if (nav_->AngleInfo(&current, &angles) != DVDNAV_STATUS_OK || angle < 1 ||
            angle > static_cast<std::uint32_t>(angles)) {
            return E_INVALIDARG;
        }
    }
    return Command(uop::SelectAngle, [&] { return nav_->AngleChange(static_cast<std::int32_t>(angle)); });
}

HResult DvdNavigator::SetState(const DvdState& state, std::chrono::milliseconds wait) {
    // The place is restored in two parts: PartPlay now, and ApplyPendingState once the reading
    // reaches the title. A positive wait blocks until restores_ moves or stopping; a timeout, or
    // the pending state cleared by another command before it applied, gives VFW_E_TIMEOUT.
    std::uint64_t applied = 0;
    {
        std::lock_guard lock(mutex_);
        std::uint32_t chapters = 0;
        if (disc_ == nullptr) {
            return VFW_E_DVD_GRAPHNOTREADY;
        }
        if (state.title < 1 || state.title > disc_->TitleCount() ||
            Failed(disc_->ChapterCount(state.title, &chapters)) || state.chapter < 1 ||
            state.chapter > chapters) {
            return E_INVALIDARG;
        }
        // restores_ is snapshotted so that only a restore made after this call ends the wait.
        applied = restores_;
    }
    // A saved place is the player's own: the disc's prohibitions do not apply to it.
    const HResult hr = TitleCommand(state.title, 0, [&] {
        const dvdnav_status_t status = nav_->PartPlay(state.title, state.chapter);
        if (status == DVDNAV_STATUS_OK) {
            pendingState_ = state;
        }
        return status;
    });
    if (Failed(hr) || wait <= std::chrono::milliseconds::zero()) {
        return hr;
    }
    std::unique_lock lock(mutex_);
    if (!restored_.wait_for(lock, wait,
                            [&] { return stopping_ || !pendingState_ || restores_ != applied; }) ||
        restores_ == applied) {
        return VFW_E_TIMEOUT;
    }
    return restoreSucceeded_ ? S_OK : E_FAIL;
}

HResult DvdNavigator::SelectVideoModePreference(DvdVideoPreference preference) {
    // Values above 3 are refused; the choice takes effect at the next subpicture stream change
    // event.
    if (static_cast<std::uint32_t>(preference) > 3) {
        return E_INVALIDARG;
    }
    std::lock_guard lock(mutex_);
    if ((Prohibited() & uop::SelectVideoModePreference) != 0) {
        return VFW_E_DVD_OPERATION_INHIBITED;
    }
    preference_ = preference;
    return S_OK;
}

// Information.

// The domain the picture shows; before it shows one, the domain being read. The reading may have reached
// the disc's stop while the last title's pictures are still to be shown.
HResult DvdNavigator::GetCurrentDomain(DvdDomain* domain) const {
    if (domain == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    const DvdDomain shown = presentation_.Shown().domain;
    *domain = shown != DvdDomain::Stop ? shown : Domain();
    // The domain is written even when no disc is loaded, with the not-ready result.
    return NeedsDisc();
}

HResult DvdNavigator::GetCurrentLocation(DvdLocation* location) const {
    if (location == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    const DvdPlace shown = presentation_.Shown();
    *location = {};
    location->timeCodeFlags = shown.timeCodeFlags;
    // Outside a title only the time-code flags are filled in.
    if (shown.domain != DvdDomain::Title) {
        return S_OK;
    }
    location->title = shown.title;
    location->chapter = shown.chapter;
    location->time = DvdTimeCode::FromTicks(shown.ticks, shown.timeCodeFlags);
    return S_OK;
}

HResult DvdNavigator::GetTotalTitleTime(DvdTimeCode* time, std::uint32_t* flags) const {
    if (time == nullptr || flags == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    // The title the picture shows; before it shows one, the title being read.
    const DvdPlace shown = presentation_.Shown();
    std::int32_t title = static_cast<std::int32_t>(shown.title);
    std::int32_t chapter = 0;
    // Title 0 means the picture shows no title yet.
    if (title == 0) {
        if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
            return hr;
        }
        if (nav_->TitleInfo(&title, &chapter) != DVDNAV_STATUS_OK) {
            return E_FAIL;
        }
    }
    std::vector<std::uint64_t> ends;
    std::uint64_t duration = 0;
    if (nav_->TitleChapters(title, &ends, &duration) == 0) {
        return E_FAIL;
    }
    *time = TimeCodeFromTicks(static_cast<std::int64_t>(duration));
    *flags = TimeCodeFlags();
    return S_OK;
}

HResult DvdNavigator::GetCurrentAudio(std::uint32_t* available, std::uint32_t* current) const {
    if (available == nullptr || current == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    *available = disc_->AudioStreamCount(CurrentTitleSet());
    // Outside a title the current stream is 0; a negative stream from the engine is also reported
    // as 0.
    const int active = Domain() == DvdDomain::Title ? nav_->ActiveAudio() : 0;
    *current = static_cast<std::uint32_t>(std::max(active, 0));
    return S_OK;
}

HResult DvdNavigator::GetCurrentSubpicture(std::uint32_t* available, std::uint32_t* current,
                                           bool* disabled) const {
    if (available == nullptr || current == nullptr || disabled == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    *available = disc_->SubpictureStreamCount(CurrentTitleSet());
    const int active = Domain() == DvdDomain::Title ? ActiveSubpicture() : 0;
    *current = static_cast<std::uint32_t>(active & 0x1F);
    *disabled = active < 0;
    return S_OK;
}

HResult DvdNavigator::GetCurrentAngle(std::uint32_t* available, std::uint32_t* current) const {
    if (available == nullptr || current == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    std::int32_t angle = 1;
    std::int32_t angles = 1;
    // Outside a title, or when the engine gives no angles, one angle of one is reported.
    if (Domain() != DvdDomain::Title || nav_->AngleInfo(&angle, &angles) != DVDNAV_STATUS_OK) {
        angle = angles = 1;
    }
    *available = static_cast<std::uint32_t>(angles);
    *current = static_cast<std::uint32_t>(angle);
    return S_OK;
}

HResult DvdNavigator::GetCurrentButton(std::uint32_t* available, std::uint32_t* current) const {
    if (available == nullptr || current == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    const std::uint32_t buttons = InMenu() ? Buttons(nav_->Pci()) : 0;
    std::int32_t button = 0;
    nav_->Highlight(&button);
    *available = buttons;
    *current = *available > 0 ? static_cast<std::uint32_t>(std::max(button, 0)) : 0;
    return S_OK;
}

HResult DvdNavigator::GetCurrentUOPS(std::uint32_t* prohibited) const {
    if (prohibited == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    *prohibited = Prohibited();
    return NeedsDisc();
}

// Title from the reading; chapter and time from the picture when it shows that title with a
// chapter, otherwise from the reading. Audio keeps the low three bits or DvdState::kNoAudio;
// subpicture state is saved only when the set has subpicture streams.
HResult DvdNavigator::GetState(DvdState* state) const {
    if (state == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsTitleDomain(); Failed(hr)) {
        return hr;
    }
    std::int32_t title = 0;
    std::int32_t chapter = 0;
    if (nav_->TitleInfo(&title, &chapter) != DVDNAV_STATUS_OK || title < 1 || chapter < 1) {
        return E_FAIL;
    }
    DvdState saved;
    saved.title = static_cast<std::uint16_t>(title);
    const DvdPlace shown = presentation_.Shown();
    const bool shownHere =
        shown.domain == DvdDomain::Title && shown.title == saved.title && shown.chapter >= 1;
    saved.chapter =
        static_cast<std::uint16_t>(shownHere ? shown.chapter : static_cast<std::uint32_t>(chapter));
    const std::int64_t ticks = shownHere ? shown.ticks : nav_->CurrentTime();
    saved.ticks = static_cast<std::uint64_t>(std::max<std::int64_t>(ticks, 0));
    std::uint32_t block = 0;
    std::uint32_t blocks = 0;
    if (nav_->Position(&block, &blocks) == DVDNAV_STATUS_OK) {
        saved.block = block;
    }
    const int audio = nav_->ActiveAudio();
    saved.audio = audio >= 0 ? static_cast<std::uint8_t>(audio & 0x07) : DvdState::kNoAudio;
    if (disc_->SubpictureStreamCount(titleSet_) > 0) {
        const int subpicture = ActiveSubpicture();
        saved.subpicture = static_cast<std::uint8_t>(subpicture & 0x1F);
        saved.subpictureShown = subpicture >= 0;
    }
    std::int32_t angle = 1;
    std::int32_t angles = 1;
    if (nav_->AngleInfo(&angle, &angles) == DVDNAV_STATUS_OK && angle >= 1) {
        saved.angle = static_cast<std::uint8_t>(angle);
    }
    *state = saved;
    return S_OK;
}

HResult DvdNavigator::GetCurrentVideoAttributes(DvdVideoAttributes* video) const {
    if (video == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    // The reading runs ahead of the picture, past a short title's end even: the attributes are those
    // of the place shown; before anything is shown and once the disc stopped, of the place read.
    const DvdPlace shown = presentation_.Shown();
    const bool showing = shown.domain != DvdDomain::Stop;
    const DvdDomain domain = showing ? shown.domain : Domain();
    return disc_->VideoAttributes(showing ? shown.titleSet : VideoTitleSet(), domain != DvdDomain::Title,
                                  video);
}

HResult DvdNavigator::GetTitleAttributes(std::uint32_t title, DvdMenuAttributes* menu,
                                         DvdTitleAttributes* attributes) const {
    if (menu == nullptr || attributes == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    return disc_->TitleAttributes(title, menu, attributes);
}

HResult DvdNavigator::GetDvdVolumeInfo(std::uint32_t* volumes, std::uint32_t* volume, std::uint32_t* side,
                                       std::uint32_t* titles) const {
    if (volumes == nullptr || volume == nullptr || side == nullptr || titles == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    *volumes = 1;
    *volume = 1;
    *side = 1;
    *titles = disc_->TitleCount();
    return S_OK;
}

HResult DvdNavigator::GetNumberOfChapters(std::uint32_t title, std::uint32_t* chapters) const {
    if (chapters == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    return disc_->ChapterCount(title, chapters);
}

// Starts in milliseconds: the first is 0, then each chapter's end but the last, converted by
// ×1000/kDvdTicksPerSecond, so three chapters give three starts.
HResult DvdNavigator::GetChapterTimes(std::uint32_t title, std::vector<std::uint64_t>* starts) const {
    if (starts == nullptr) {
        return E_POINTER;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    if (title < 1 || title > disc_->TitleCount()) {
        return E_INVALIDARG;
    }
    std::vector<std::uint64_t> ends;
    std::uint64_t duration = 0;
    const std::uint32_t count = nav_->TitleChapters(static_cast<std::int32_t>(title), &ends, &duration);
    if (count == 0) {
        return E_FAIL;
    }
    starts->assign(1, 0);
    for (std::uint32_t i = 0; i + 1 < count; ++i) {
        starts->push_back(ends[i] * 1000 / kDvdTicksPerSecond);
    }
    return S_OK;
}

HResult DvdNavigator::GetDiscId(const std::string& path, std::uint64_t* id) const {
    if (id == nullptr) {
        return E_POINTER;
    }
    // A non-empty path opens that disc on its own, without the lock and without touching the
    // loaded one; an empty path uses the loaded disc.
    if (!path.empty()) {
        HResult hr = E_INVALIDARG;
        const std::unique_ptr<DvdDiscInfo> disc = DvdDiscInfo::Open(path, &hr);
        if (disc != nullptr) {
            *id = disc->DiscId();
        }
        return hr;
    }
    std::lock_guard lock(mutex_);
    if (const HResult hr = NeedsDisc(); Failed(hr)) {
        return hr;
    }
    *id = disc_->DiscId();
    return S_OK;
}

} // namespace plat::dvd
