/*
 * Tracks which disc place the video sink is actually showing, and reports domain, title, chapter
 * and time events when the frame they belong to is shown. A probe on the sink's input queues each
 * marker made by Marker() in marked_. Each later frame applies the markers it has reached, counts
 * title time from the anchor, and packs the resulting events into a Show. A Show is told at once,
 * or scheduled on the sink's clock for the frame's due time. A clock callback, guarded by the
 * shared Lifeline, tells every earlier pending Show in order and moves shown_. Flushes, Reset and
 * Detach drop pending shows, and an end place from ShowAtEnd is told once nothing is pending and a
 * quiet check finds no new frame.
 */
#include "platform/dvd/DvdPresentation.h"

#include "platform/media/ThreadHandOff.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace plat::dvd {

namespace {

using media::GraphEvent;
using media::PadRef;

// Name of the custom event structure; IsMarker matches on it, and OnMarker reads the fields Marker
// and Stamped put in it.
constexpr const char* kMarker = "application/x-tovrin-dvd-place";
// Pads followed at most from the navigator to the sink, so that a looped graph cannot hold us.
constexpr int kMaxHops = 64;
// No frame for this long after the last one was shown: the data has ended.
constexpr GstClockTime kQuietAtEnd = 150 * GST_MSECOND;

// Whole seconds of title time, truncated; CountTimeLocked sends a time event only when this value
// changes.
std::uint32_t SecondOf(std::int64_t ticks) {
    return static_cast<std::uint32_t>(ticks / kDvdTicksPerSecond);
}

// The single source pad of an element, or null when it has none or several.
PadRef OnlyOutput(GstElement* element) {
    // An element with no output or several ends the walk in FindSinkInput, which then stops at its
    // input.
    if (element == nullptr || element->numsrcpads != 1) {
        return {};
    }
    // The object lock guards the srcpads list while it is read; Share takes its own reference, so
    // the pad stays valid after unlocking.
    GST_OBJECT_LOCK(element);
    PadRef output = PadRef::Share(GST_PAD(element->srcpads->data));
    GST_OBJECT_UNLOCK(element);
    return output;
}

} // namespace

struct DvdPresentation::Show {
    std::shared_ptr<Lifeline> lifeline;
    Progress progress;
    std::vector<GraphEvent> events;
    GstClockID id = nullptr;
    bool done = false; // shown, or dropped by a flush
    bool endCheck = false;
    std::uint64_t frames = 0; // frames that had reached the sink when the end check was armed

    // Releases the entry from gst_clock_new_single_shot_id; the Show goes when the last shared_ptr
    // does, which may be the clock's destroy notify.
    ~Show() {
        if (id != nullptr) {
            gst_clock_id_unref(id);
        }
    }
};

DvdPresentation::DvdPresentation(Reporter report)
    : report_(std::move(report)), lifeline_(std::make_shared<Lifeline>()) {
    // ClockThunk reaches this object only through lifeline_->owner, checked under the lifeline's
    // mutex.
    lifeline_->owner = this;
    gst_segment_init(&segment_, GST_FORMAT_TIME);
}

DvdPresentation::~DvdPresentation() {
    // Detach removes the probe and cancels the shows first; clearing owner under the lifeline
    // mutex then turns any later clock callback into a no-op.
    Detach();
    std::lock_guard lock(lifeline_->mutex);
    lifeline_->owner = nullptr;
}

GstEvent* DvdPresentation::Marker(const DvdPlace& place, std::uint64_t* number) {
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(mutex_);
        // Numbers start at 1, so a Progress.marker of 0 means no marker met; incrementing under
        // mutex_ keeps them distinct and rising, which OnMarker's ordering filter needs.
        sequence = ++made_;
    }
    if (number != nullptr) {
        *number = sequence;
    }
    GstStructure* structure = gst_structure_new(
        kMarker, "sequence", G_TYPE_UINT64, static_cast<guint64>(sequence), "domain", G_TYPE_UINT,
        static_cast<guint>(place.domain), "title", G_TYPE_UINT, place.title, "chapter", G_TYPE_UINT,
        place.chapter, "ticks", G_TYPE_INT64, static_cast<gint64>(place.ticks), "flags", G_TYPE_UINT,
        place.timeCodeFlags, "titleset", G_TYPE_INT, place.titleSet, nullptr);
    // A custom downstream event travels in order with the buffers, so it reaches the sink pad
    // between the last frame before the place and the first frame of it.
    return gst_event_new_custom(GST_EVENT_CUSTOM_DOWNSTREAM, structure);
}

bool DvdPresentation::IsMarker(GstEvent* event) {
    const GstStructure* structure = event != nullptr ? gst_event_get_structure(event) : nullptr;
    return structure != nullptr && gst_structure_has_name(structure, kMarker);
}

GstEvent* DvdPresentation::Stamped(GstEvent* marker, GstClockTime timestamp) {
    // The copy leaves the original marker untouched; OnMarker holds the stamped place back until a
    // frame whose timestamp is at or after "from".
    GstStructure* structure = gst_structure_copy(gst_event_get_structure(marker));
    gst_structure_set(structure, "from", G_TYPE_UINT64, static_cast<guint64>(timestamp), nullptr);
    return gst_event_new_custom(GST_EVENT_CUSTOM_DOWNSTREAM, structure);
}

bool DvdPresentation::IsStamped(GstEvent* event) {
    return IsMarker(event) && gst_structure_has_field(gst_event_get_structure(event), "from");
}

void DvdPresentation::ShowAtEnd(const DvdPlace& place) {
    std::vector<GraphEvent> events;
    {
        std::lock_guard lock(mutex_);
        // Recording made_ lets ShowEndLocked count every marker made so far as shown, so WaitShown
        // calls on them return.
        end_ = {place, made_};
        // With shows still due, OnClock arms the check once the last of them is shown.
        if (pending_.empty()) {
            events = ArmEndCheckLocked();
        }
    }
    // Delivered outside mutex_, so the reporter can call Shown() without deadlocking.
    Deliver(events);
}

void DvdPresentation::Pausing() {
    std::lock_guard lock(mutex_);
    // While set, ArmEndCheckLocked holds the end place back instead of showing it at once.
    paused_ = true;
}

void DvdPresentation::Playing() {
    std::vector<GraphEvent> events;
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
        // Arms the end check that a pause held back.
        if (end_ && pending_.empty()) {
            events = ArmEndCheckLocked();
        }
    }
    Deliver(events);
}

void DvdPresentation::Reset() {
    std::lock_guard lock(mutex_);
    CancelPendingLocked();
    end_.reset();
    next_ = {};
    // Markers made before the reset and still in flight have numbers at most made_, so OnMarker
    // drops them.
    next_.marker = made_;
    // shown_ equals next_, so WaitShown for any earlier marker returns at once.
    shown_ = next_;
    anchorTicks_ = -1;
    anchorTimestamp_.reset();
}

void DvdPresentation::SetTimeEvents(bool on) {
    std::lock_guard lock(mutex_);
    // When off, CountTimeLocked still counts ticks but adds no time event.
    timeEvents_ = on;
}

DvdPlace DvdPresentation::Shown() const {
    std::lock_guard lock(mutex_);
    return shown_.place;
}

void DvdPresentation::WaitShown(std::uint64_t marker) {
    constexpr auto kLongest = std::chrono::seconds(3);
    std::unique_lock lock(mutex_);
    // Any flush during the wait ends it; cancelled_ stays set until ResumeWaits, so waits started
    // meanwhile return at once.
    const std::uint64_t flushes = flushes_;
    changed_.wait_for(lock, kLongest,
                      [&] { return shown_.marker >= marker || flushes_ != flushes || cancelled_; });
}

void DvdPresentation::CancelWaits() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

void DvdPresentation::ResumeWaits() {
    std::lock_guard lock(mutex_);
    cancelled_ = false;
}

// The walk takes the peer; a pad leaving a bin continues from the bin's ghost pad, a ghost input
// descends to its target, then the walk moves on to the element's only output. It stops at a sink
// or a splitting element, and gives null for an unlinked pad or after kMaxHops pads.
PadRef DvdPresentation::FindSinkInput(GstPad* output) {
    PadRef pad = PadRef::Share(output);
    for (int hop = 0; hop < kMaxHops && pad; ++hop) {
        // gst_pad_get_peer returns a new reference, hence Adopt.
        PadRef input = PadRef::Adopt(gst_pad_get_peer(pad.get()));
        if (!input) {
            return {};
        }
        // The peer of a pad leaving a bin is the inside of the bin's ghost pad: go on from the ghost.
        if (GST_IS_PROXY_PAD(input.get()) && GST_PAD_DIRECTION(input.get()) == GST_PAD_SINK) {
            // gst_proxy_pad_get_internal returns a reference: adopted when it is a ghost, released
            // otherwise.
            GstProxyPad* ghost = gst_proxy_pad_get_internal(GST_PROXY_PAD(input.get()));
            if (ghost != nullptr && GST_IS_GHOST_PAD(ghost)) {
                pad = PadRef::Adopt(GST_PAD(ghost));
                continue;
            }
            if (ghost != nullptr) {
                gst_object_unref(ghost);
            }
        }
        // A bin's input leads to the input of the element inside.
        while (GST_IS_GHOST_PAD(input.get())) {
            PadRef target = PadRef::Adopt(gst_ghost_pad_get_target(GST_GHOST_PAD(input.get())));
            if (!target) {
                // A ghost pad with no target is as far as the stream can be followed.
                return input;
            }
            input = std::move(target);
        }
        media::ElementRef element = media::ElementRef::Adopt(gst_pad_get_parent_element(input.get()));
        PadRef next = OnlyOutput(element.get());
        if (!next) {
            return input; // a sink, or an element that splits the stream: as far as it can be followed
        }
        pad = std::move(next);
    }
    return {};
}

void DvdPresentation::Attach(GstPad* videoOutput) {
    // Detaching first keeps at most one probe installed.
    Detach();
    PadRef watched = FindSinkInput(videoOutput);
    if (!watched) {
        // With no sink found, frames are watched at the navigator's output itself.
        watched = PadRef::Share(videoOutput);
    }
    media::ElementRef sink = media::ElementRef::Adopt(gst_pad_get_parent_element(watched.get()));
    // Buffers and lists give frames, downstream events give markers and segments, and flush events
    // drop what is pending.
    const auto types =
        static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST |
                                     GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH);
    const gulong probe = gst_pad_add_probe(watched.get(), types, &DvdPresentation::ProbeThunk, this, nullptr);
    {
        std::lock_guard lock(mutex_);
        // A new pad will see its own segment; the old one no longer applies.
        gst_segment_init(&segment_, GST_FORMAT_TIME);
    }
    std::lock_guard lock(attachMutex_);
    watched_ = std::move(watched);
    sink_ = std::move(sink);
    probe_ = probe;
}

void DvdPresentation::Detach() {
    {
        std::lock_guard lock(attachMutex_);
        if (watched_ && probe_ != 0) {
            // The probe goes first, so no new show can be queued while the pending ones are
            // cancelled.
            gst_pad_remove_probe(watched_.get(), probe_);
        }
        watched_ = {};
        sink_ = {};
        probe_ = 0;
    }
    {
        std::lock_guard lock(mutex_);
        CancelPendingLocked();
        // Frames that reached the sink but were not shown are forgotten.
        next_ = shown_;
        if (endCheck_) {
            gst_clock_id_unschedule(endCheck_->id);
            endCheck_->done = true;
            endCheck_.reset();
        }
    }
    // A clock callback under way may still be delivering what it took before the shows were cancelled;
    // once it ends, no callback delivers anything, so the listener can go when this returns.
    std::lock_guard wait(lifeline_->mutex);
}

// Runs on the streaming thread and always passes the data on unchanged; a buffer list counts as
// one frame with its first buffer's timestamp.
GstPadProbeReturn DvdPresentation::ProbeThunk(GstPad*, GstPadProbeInfo* info, gpointer self) {
    auto* presentation = static_cast<DvdPresentation*>(self);
    if ((info->type & GST_PAD_PROBE_TYPE_BUFFER) != 0) {
        presentation->OnFrame(GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info)));
    } else if ((info->type & GST_PAD_PROBE_TYPE_BUFFER_LIST) != 0) {
        GstBufferList* list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
        if (gst_buffer_list_length(list) > 0) {
            presentation->OnFrame(GST_BUFFER_PTS(gst_buffer_list_get(list, 0)));
        }
    } else if (GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info)) {
        // Only flush start drops the pending shows; flush stop is ignored.
        if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_START) {
            presentation->OnFlushed();
        } else if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT) {
            presentation->OnSegment(event);
        } else if (IsMarker(event)) {
            presentation->OnMarker(*gst_event_get_structure(event));
        }
    }
    return GST_PAD_PROBE_OK;
}

void DvdPresentation::OnMarker(const GstStructure& marker) {
    guint64 sequence = 0;
    guint domain = 0;
    DvdPlace place;
    gint64 ticks = -1;
    if (!gst_structure_get_uint64(&marker, "sequence", &sequence) ||
        !gst_structure_get_uint(&marker, "domain", &domain) ||
        !gst_structure_get_uint(&marker, "title", &place.title) ||
        !gst_structure_get_uint(&marker, "chapter", &place.chapter) ||
        !gst_structure_get_int64(&marker, "ticks", &ticks) ||
        !gst_structure_get_uint(&marker, "flags", &place.timeCodeFlags) ||
        !gst_structure_get_int(&marker, "titleset", &place.titleSet)) {
        // A marker missing any field is ignored; "from" alone is optional and stays
        // GST_CLOCK_TIME_NONE, meaning the next frame.
        return;
    }
    place.domain = static_cast<DvdDomain>(domain);
    place.ticks = ticks;
    guint64 from = GST_CLOCK_TIME_NONE;
    gst_structure_get_uint64(&marker, "from", &from);
    std::lock_guard lock(mutex_);
    // Only numbers rising past both the last applied and the last queued marker are kept; after
    // Reset with made_ at 7, a marker 6 still in flight is dropped and 8 is kept.
    if (sequence > next_.marker && (marked_.empty() || sequence > marked_.back().marker)) {
        // older ones were made before a place shown at once
        marked_.push_back({place, sequence, from});
    }
}

void DvdPresentation::OnSegment(GstEvent* event) {
    std::lock_guard lock(mutex_);
    // Kept under mutex_ for BeforeSegment and DueTime.
    gst_event_copy_segment(event, &segment_);
}

// The sink drops a frame that starts before its segment does (a scan that resumes inside a unit):
// it is never shown.
bool DvdPresentation::BeforeSegment(GstClockTime timestamp) const {
    std::lock_guard lock(mutex_);
    // Only forward time segments clip; a frame with no valid timestamp never counts as before.
    return GST_CLOCK_TIME_IS_VALID(timestamp) && segment_.format == GST_FORMAT_TIME && segment_.rate > 0.0 &&
           timestamp < segment_.start;
}

void DvdPresentation::OnFrame(GstClockTime timestamp) {
    if (BeforeSegment(timestamp)) {
        return;
    }
    GstClock* clock = nullptr;
    // DueTime locks mutex_ itself, so it runs before the lock here; it can hand back a clock
    // reference even when it returns nothing.
    const std::optional<GstClockTime> due = DueTime(timestamp, &clock);
    std::vector<GraphEvent> events;
    {
        std::lock_guard lock(mutex_);
        ++frames_;
        auto show = std::make_shared<Show>();
        // A marker applies when it has no start, the frame has no timestamp, or its start is
        // reached: a marker from 2.0 s waits through a reordered frame at 1.96 s and applies at
        // 2.0 s. Several may apply to one frame, in order, and the last one sets the anchor.
        while (!marked_.empty() &&
               (!GST_CLOCK_TIME_IS_VALID(marked_.front().from) || !GST_CLOCK_TIME_IS_VALID(timestamp) ||
                marked_.front().from <= timestamp)) {
            AdvanceLocked(marked_.front().place, show->events);
            next_.marker = marked_.front().marker;
            anchorTicks_ = marked_.front().place.ticks;
            anchorTimestamp_ = marked_.front().from;
            if (!GST_CLOCK_TIME_IS_VALID(marked_.front().from)) {
                anchorTimestamp_.reset();
            }
            marked_.pop_front();
        }
        // With anchorTicks_ A, anchor 10.0 s and a frame at 10.5 s, the frame's time is A plus
        // half a second of ticks.
        if (anchorTicks_ >= 0 && next_.place.domain == DvdDomain::Title &&
            GST_CLOCK_TIME_IS_VALID(timestamp)) {
            if (!anchorTimestamp_) {
                // A marker without a start takes the first frame's timestamp as its anchor.
                anchorTimestamp_ = timestamp;
            }
            // Frames shown before the first one of the unit (reordered pictures) count from the marker.
            const GstClockTime since = timestamp > *anchorTimestamp_ ? timestamp - *anchorTimestamp_ : 0;
            CountTimeLocked(anchorTicks_ + static_cast<std::int64_t>(gst_util_uint64_scale(
                                               since, static_cast<guint64>(kDvdTicksPerSecond), GST_SECOND)),
                            show->events);
        }
        // shown_ takes this snapshot when the show is told.
        show->progress = next_;
        if (due && clock != nullptr) {
            show->lifeline = lifeline_;
            show->id = gst_clock_new_single_shot_id(clock, *due);
            // Pushing under mutex_ keeps pending_ in arrival order, which OnClock relies on.
            pending_.push_back(show);
            WaitForClock(show);
        } else {
            // Telling this show at once also tells every pending one before it.
            events = ShowPendingLocked(std::move(show));
        }
    }
    if (clock != nullptr) {
        gst_object_unref(clock);
    }
    Deliver(events);
}

media::ElementRef DvdPresentation::Sink() const {
    std::lock_guard lock(attachMutex_);
    return sink_;
}

bool DvdPresentation::KeepsTime(GstElement* sink) {
    gboolean sync = TRUE;
    // A sink without a "sync" property counts as keeping time.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "sync") != nullptr) {
        g_object_get(sink, "sync", &sync, nullptr);
    }
    return sync != FALSE;
}

GstClock* DvdPresentation::RunningClock() const {
    const media::ElementRef sink = Sink();
    // A paused or prerolling sink gives no clock, so its frames are told at once.
    if (!sink || !KeepsTime(sink.get()) || GST_STATE(sink.get()) != GST_STATE_PLAYING) {
        return nullptr;
    }
    return gst_element_get_clock(sink.get());
}

// A playing sink in step with the clock shows the frame when the clock reaches its running time; a
// paused one (its first frame) or one that does not wait shows it now.
std::optional<GstClockTime> DvdPresentation::DueTime(GstClockTime timestamp, GstClock** clock) const {
    GstClockTime runningTime = GST_CLOCK_TIME_NONE;
    {
        std::lock_guard lock(mutex_);
        if (GST_CLOCK_TIME_IS_VALID(timestamp) && segment_.format == GST_FORMAT_TIME) {
            runningTime = gst_segment_to_running_time(&segment_, GST_FORMAT_TIME, timestamp);
        }
    }
    if (!GST_CLOCK_TIME_IS_VALID(runningTime)) {
        return std::nullopt;
    }
    *clock = RunningClock();
    const media::ElementRef sink = Sink();
    if (*clock == nullptr || !sink) {
        return std::nullopt;
    }
    // With base time 100 s and running time 3 s the frame is due at 103 s; a clock already past
    // that tells it now.
    const GstClockTime due = gst_element_get_base_time(sink.get()) + runningTime;
    if (gst_clock_get_time(*clock) >= due) {
        return std::nullopt;
    }
    return due;
}

// The clock's thread takes the show over under the clock's own lock.
void DvdPresentation::WaitForClock(const std::shared_ptr<Show>& show) {
    // The heap copy keeps the Show alive while the clock holds the callback; the destroy notify
    // frees it.
    auto* held = new std::shared_ptr<Show>(show);
    media::HandOver(held);
    gst_clock_id_wait_async(show->id, &DvdPresentation::ClockThunk, held,
                            [](gpointer data) { delete static_cast<std::shared_ptr<Show>*>(data); });
}

gboolean DvdPresentation::ClockThunk(GstClock*, GstClockTime, GstClockID, gpointer data) {
    media::TakeOver(data);
    const std::shared_ptr<Show>& show = *static_cast<std::shared_ptr<Show>*>(data);
    // The lifeline mutex is held through OnClock, which Detach and the destructor wait on; a null
    // owner means the presentation is gone.
    std::lock_guard lock(show->lifeline->mutex);
    if (show->lifeline->owner != nullptr) {
        show->lifeline->owner->OnClock(show);
    }
    return TRUE;
}

void DvdPresentation::OnClock(const std::shared_ptr<Show>& show) {
    if (show->endCheck) {
        OnEndCheck(show);
        return;
    }
    std::vector<GraphEvent> events;
    {
        std::lock_guard lock(mutex_);
        // Done when a later show's callback, a flush or Detach already handled it.
        if (show->done) {
            return;
        }
        // Shows are due in the order they were made: those before it are shown with it.
        while (!pending_.empty()) {
            const std::shared_ptr<Show> first = pending_.front();
            pending_.pop_front();
            first->done = true;
            events.insert(events.end(), first->events.begin(), first->events.end());
            shown_ = first->progress;
            if (first == show) {
                break;
            }
        }
        changed_.notify_all();
        // The last pending show is out and an end place waits: the quiet check starts.
        if (end_ && pending_.empty()) {
            const std::vector<GraphEvent> end = ArmEndCheckLocked();
            events.insert(events.end(), end.begin(), end.end());
        }
    }
    Deliver(events);
}

void DvdPresentation::OnEndCheck(const std::shared_ptr<Show>& check) {
    std::vector<GraphEvent> events;
    {
        std::lock_guard lock(mutex_);
        // A check that was superseded or cancelled does nothing.
        if (check->done || check != endCheck_) {
            return;
        }
        check->done = true;
        endCheck_.reset();
        if (!pending_.empty()) {
            return; // frames still came: the last one shown arms the check again
        }
        // Armed at 120 frames and still at 120: no frame came, so the end place is shown; at 123,
        // frames came and were told at once, so it looks again.
        events = frames_ != check->frames ? ArmEndCheckLocked() : ShowEndLocked();
    }
    Deliver(events);
}

std::vector<GraphEvent> DvdPresentation::ArmEndCheckLocked() {
    // At most one check runs at a time.
    if (endCheck_) {
        return {};
    }
    GstClock* clock = RunningClock();
    if (clock == nullptr) {
        return paused_ ? std::vector<GraphEvent>{} : ShowEndLocked(); // paused: the frames queued show later
    }
    auto check = std::make_shared<Show>();
    check->lifeline = lifeline_;
    check->endCheck = true;
    check->frames = frames_;
    // The check fires kQuietAtEnd after the sink clock's current time.
    check->id = gst_clock_new_single_shot_id(clock, gst_clock_get_time(clock) + kQuietAtEnd);
    endCheck_ = check;
    WaitForClock(check);
    gst_object_unref(clock);
    return {};
}

std::vector<GraphEvent> DvdPresentation::ShowEndLocked() {
    if (!end_) {
        return {};
    }
    if (endCheck_) {
        gst_clock_id_unschedule(endCheck_->id);
        endCheck_->done = true;
        endCheck_.reset();
    }
    auto show = std::make_shared<Show>();
    // Queued after the pending shows, the end place's events are told after theirs.
    AdvanceLocked(end_->first, show->events);
    // Markers made before ShowAtEnd count as shown from here.
    next_.marker = std::max(next_.marker, end_->second);
    // Nothing follows the end place, so no time is counted from an old anchor.
    anchorTicks_ = -1;
    anchorTimestamp_.reset();
    end_.reset();
    show->progress = next_;
    return ShowPendingLocked(std::move(show));
}

std::vector<GraphEvent> DvdPresentation::ShowPendingLocked(std::shared_ptr<Show> last) {
    pending_.push_back(std::move(last));
    std::vector<GraphEvent> events;
    for (const std::shared_ptr<Show>& show : pending_) {
        if (show->id != nullptr) {
            // Unscheduling stops the clock entries still waiting; done makes any callback that
            // still comes return at once.
            gst_clock_id_unschedule(show->id);
        }
        show->done = true;
        events.insert(events.end(), show->events.begin(), show->events.end());
        shown_ = show->progress;
    }
    pending_.clear();
    changed_.notify_all();
    return events;
}

void DvdPresentation::CancelPendingLocked() {
    for (const std::shared_ptr<Show>& show : pending_) {
        gst_clock_id_unschedule(show->id);
        show->done = true;
    }
    pending_.clear();
    // Markers that arrived but were not applied belong to the dropped data.
    marked_.clear();
}

// The frames not yet shown are dropped: what comes next starts from what was shown (after an end
// place waiting for them), and the next marker gives the time again (timestamps start over).
void DvdPresentation::OnFlushed() {
    std::vector<GraphEvent> events;
    {
        std::lock_guard lock(mutex_);
        CancelPendingLocked();
        const std::uint64_t marker = next_.marker;
        next_ = shown_;
        // The number of the last marker met is kept, so older markers still in flight stay
        // rejected.
        next_.marker = marker;
        next_.second = ~0u; // the place jumped to tells its time, in whichever second it lies
        anchorTicks_ = -1;
        anchorTimestamp_.reset();
        ++flushes_;
        changed_.notify_all();
        events = ShowEndLocked(); // the frames before the end are gone
    }
    Deliver(events);
}

void DvdPresentation::AdvanceLocked(const DvdPlace& place, std::vector<GraphEvent>& events) {
    DvdPlace& now = next_.place;
    // Title 2 chapter 3 to title 4 chapter 1 gives a title change and a chapter start; the same
    // place again gives no event.
    if (place.domain != now.domain) {
        events.push_back({EC_DVD_DOMAIN_CHANGE, static_cast<std::int64_t>(place.domain), 0, {}});
    }
    if (place.domain == DvdDomain::Title && place.title > 0) {
        if (place.title != now.title) {
            events.push_back({EC_DVD_TITLE_CHANGE, place.title, 0, {}});
            // After a title change the chapter start is sent even if the number matches the old
            // title's.
            now.chapter = 0;
            next_.second = ~0u;
        }
        if (place.chapter > 0 && place.chapter != now.chapter) {
            events.push_back({EC_DVD_CHAPTER_START, place.chapter, 0, {}});
        }
    }
    // The marker's own ticks are not copied: title time comes only from CountTimeLocked, and a new
    // domain or title has none until a frame counts it.
    const std::int64_t ticks = now.domain == place.domain && now.title == place.title ? now.ticks : -1;
    now = place;
    now.ticks = ticks;
    if (place.domain != DvdDomain::Title) {
        now.title = 0;
        now.chapter = 0;
        // Clearing the second makes the first time event after a return to a title fire.
        next_.second = ~0u;
    }
}

void DvdPresentation::CountTimeLocked(std::int64_t ticks, std::vector<GraphEvent>& events) {
    next_.place.ticks = ticks;
    // Called per frame, it sends one event each time the whole second changes, for example once
    // between 64.9 s and 65.0 s.
    if (timeEvents_ && SecondOf(ticks) != next_.second) {
        next_.second = SecondOf(ticks);
        events.push_back({EC_DVD_CURRENT_HMSF_TIME,
                          DvdTimeCode::FromTicks(ticks, next_.place.timeCodeFlags).Packed(),
                          next_.place.timeCodeFlags,
                          {}});
    }
}

void DvdPresentation::Deliver(const std::vector<GraphEvent>& events) const {
    // Every caller here delivers after releasing mutex_; from the clock thread the lifeline mutex
    // is still held.
    if (!events.empty() && report_) {
        report_(events);
    }
}

} // namespace plat::dvd
