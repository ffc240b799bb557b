/*
 * Finds a sink that prerolled in PAUSED while its pipeline heads for PLAYING, and repairs it on a
 * worker thread. Watch sees each bus message and queues a check for any non-bin sink whose state
 * change settled in PAUSED. Queue starts the thread on first use, and NextDue hands out checks in
 * order of their due time. Repair holds the pipeline's state lock while IsStranded decides. It
 * then either restarts the pipeline from the sink's prerolled running time, looks again after
 * kSettleTime, or posts async-done for children whose announced state loss was never ended. Stop
 * drops the queued checks and joins the thread.
 */
#include "platform/media/StrandedSinkRepair.h"

#include "platform/media/PipelineSinks.h"

#include <algorithm>
#include <vector>

namespace plat::media {

namespace {

// How long a pipeline that is changing state is given to finish before the repair looks again.
constexpr std::chrono::milliseconds kSettleTime{300};

struct ElementStates {
    GstState current;
    GstState pending;
    GstState target;
};

ElementStates StatesOf(GstElement* element) {
    // The three fields are read under the object lock so that they form one consistent snapshot.
    GST_OBJECT_LOCK(element);
    const ElementStates states{GST_STATE(element), GST_STATE_PENDING(element), GST_STATE_TARGET(element)};
    GST_OBJECT_UNLOCK(element);
    return states;
}

} // namespace

StrandedSinkRepair::StrandedSinkRepair(GstElement* pipeline) : pipeline_(pipeline) {}

StrandedSinkRepair::~StrandedSinkRepair() {
    Stop();
}

void StrandedSinkRepair::Watch(GstMessage* message) {
    if (SettledInPause(message)) {
        // The sink is only referenced and queued, due at once, so the thread that posted the
        // message does no repair work.
        Queue(ElementRef::Share(GST_ELEMENT(GST_MESSAGE_SRC(message))), Clock::now(), false);
    }
}

void StrandedSinkRepair::Queue(ElementRef sink, Clock::time_point due, bool again) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return;
        }
        // Several checks for one sink may be queued; each one reads the states afresh when it
        // comes due.
        checks_.push_back({std::move(sink), due, again});
        // The worker starts with the first check and then runs until Stop.
        if (!thread_.joinable()) {
            thread_ = std::thread(&StrandedSinkRepair::Run, this);
        }
    }
    changed_.notify_all();
}

void StrandedSinkRepair::Stop() {
    std::deque<Check> dropped;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        // Swapping the queue out lets the dropped checks, and their sink references, be released
        // outside the lock.
        dropped.swap(checks_);
    }
    changed_.notify_all();
    // Once stopped, nothing starts the thread any more.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void StrandedSinkRepair::Run() {
    Check check;
    while (NextDue(&check)) {
        Repair(check);
        // Resetting the check releases its sink reference before the thread waits again.
        check = {};
    }
}

bool StrandedSinkRepair::NextDue(Check* check) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopped_) {
            return false;
        }
        // The queue is unordered, so each turn picks the earliest due time; of equal times, the
        // first queued wins.
        const auto earliest = std::min_element(checks_.begin(), checks_.end(),
                                               [](const Check& a, const Check& b) { return a.due < b.due; });
        if (earliest == checks_.end()) {
            // When the queue is empty, the thread waits for Queue or Stop, and every wake-up
            // re-checks stopped_ and the queue.
            changed_.wait(lock);
        } else if (earliest->due > Clock::now()) {
            // Sleeps until the earliest check is due, or until a new and possibly earlier check
            // arrives.
            changed_.wait_until(lock, earliest->due);
        } else {
            *check = std::move(*earliest);
            checks_.erase(earliest);
            return true;
        }
    }
}

// A sink's own message that it reached paused with nothing further pending. Bins carry the sink
// flag too; the sinks inside them post their own messages.
bool StrandedSinkRepair::SettledInPause(GstMessage* message) {
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_STATE_CHANGED || !GST_IS_ELEMENT(GST_MESSAGE_SRC(message)) ||
        GST_IS_BIN(GST_MESSAGE_SRC(message)) ||
        !GST_OBJECT_FLAG_IS_SET(GST_MESSAGE_SRC(message), GST_ELEMENT_FLAG_SINK)) {
        return false;
    }
    GstState previous = GST_STATE_VOID_PENDING;
    GstState current = GST_STATE_VOID_PENDING;
    GstState pending = GST_STATE_VOID_PENDING;
    gst_message_parse_state_changed(message, &previous, &current, &pending);
    // Only a finished change counts: PAUSED reached on the way to PLAYING still has PLAYING
    // pending and is ignored.
    return current == GST_STATE_PAUSED && pending == GST_STATE_VOID_PENDING;
}

bool StrandedSinkRepair::IsStranded(GstElement* pipeline, GstElement* sink) {
    if (gst_element_is_locked_state(sink)) {
        return false; // parked on purpose
    }
    const ElementStates graph = StatesOf(pipeline);
    const ElementStates own = StatesOf(sink);
    // Stranded means the pipeline wants PLAYING while this sink sits settled in PAUSED.
    if (graph.target != GST_STATE_PLAYING || own.current != GST_STATE_PAUSED ||
        own.pending != GST_STATE_VOID_PENDING) {
        return false;
    }
    // In a settled pipeline, the sink is stranded when the pipeline already stands in PLAYING
    // without it.
    if (graph.pending == GST_STATE_VOID_PENDING) {
        return graph.current == GST_STATE_PLAYING;
    }
    // While the pipeline is still changing, the sink counts as stranded only if no sink is
    // changing, since then nothing is left to carry the pipeline on.
    return !AnySinkChanging(pipeline);
}

bool StrandedSinkRepair::AnySinkChanging(GstElement* pipeline) {
    bool changing = false;
    ForEachSink(pipeline, [&](GstElement* sink) {
        // The walk stops at the first sink with a pending state.
        changing = StatesOf(sink).pending != GST_STATE_VOID_PENDING;
        return !changing;
    });
    return changing;
}

// The pipeline's state lock keeps the application's and the bins' own state changes out while the
// check and the repair run.
void StrandedSinkRepair::Repair(const Check& check) {
    GstElement* sink = check.sink.get();
    const ElementStates own = StatesOf(sink);
    if (own.current != GST_STATE_PAUSED || own.pending != GST_STATE_VOID_PENDING) {
        return; // the sink has moved on since
    }
    GST_STATE_LOCK(pipeline_);
    if (IsStranded(pipeline_, sink)) {
        // With the pipeline settled, it is restarted at once. Otherwise the first check waits
        // kSettleTime, and the second ends the forgotten losses.
        if (StatesOf(pipeline_).pending == GST_STATE_VOID_PENDING) {
            Restart(pipeline_, sink);
        } else if (!check.again) {
            // On its way back to playing, the pipeline normally takes the sink along: look again later.
            Queue(check.sink, Clock::now() + kSettleTime, true);
        } else {
            EndForgottenLosses(pipeline_);
        }
    }
    GST_STATE_UNLOCK(pipeline_);
}

void StrandedSinkRepair::Restart(GstElement* pipeline, GstElement* sink) {
    GST_INFO_OBJECT(sink, "prerolled in paused under a playing pipeline: restarting the pipeline");
    // Starting again at the sink's prerolled running time makes playback resume from the frame it
    // shows. Without one, the start time is left as it is.
    const GstClockTime prerolled = PrerolledRunningTime(sink);
    // PLAYING is set only after a pause that did not fail.
    if (gst_element_set_state(pipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE) {
        if (GST_CLOCK_TIME_IS_VALID(prerolled)) {
            gst_element_set_start_time(pipeline, prerolled);
        }
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
    }
}

// The bin keeps each child's announced loss (its async-start message) in its public message list
// until the child announces the end; a child with nothing pending never will.
void StrandedSinkRepair::EndForgottenLosses(GstElement* pipeline) {
    if (!GST_IS_BIN(pipeline)) {
        return;
    }
    std::vector<ElementRef> announced;
    // The sources are gathered with references under the bin's object lock and handled after it is
    // released, because posting a message goes through the bin's own message handling.
    GST_OBJECT_LOCK(pipeline);
    for (GList* item = GST_BIN(pipeline)->messages; item != nullptr; item = item->next) {
        auto* message = static_cast<GstMessage*>(item->data);
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_START &&
            GST_IS_ELEMENT(GST_MESSAGE_SRC(message))) {
            announced.push_back(ElementRef::Share(GST_ELEMENT(GST_MESSAGE_SRC(message))));
        }
    }
    GST_OBJECT_UNLOCK(pipeline);
    for (const ElementRef& element : announced) {
        // A child that still has a change pending will end its loss itself, so async-done is
        // posted only for those with nothing pending, and without a running-time reset.
        if (StatesOf(element.get()).pending == GST_STATE_VOID_PENDING) {
            GST_INFO_OBJECT(element.get(),
                            "ending a loss of state it announced and forgot, so the pipeline plays on");
            gst_element_post_message(
                element.get(), gst_message_new_async_done(GST_OBJECT(element.get()), GST_CLOCK_TIME_NONE));
        }
    }
}

GstClockTime StrandedSinkRepair::PrerolledRunningTime(GstElement* sink) {
    // Sinks without a last-sample property give no time, and Restart then keeps the start time.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "last-sample") == nullptr) {
        return GST_CLOCK_TIME_NONE;
    }
    GstSample* sample = nullptr;
    g_object_get(sink, "last-sample", &sample, nullptr);
    if (sample == nullptr) {
        return GST_CLOCK_TIME_NONE;
    }
    GstClockTime running = GST_CLOCK_TIME_NONE;
    const GstSegment* segment = gst_sample_get_segment(sample);
    const GstBuffer* buffer = gst_sample_get_buffer(sample);
    if (segment != nullptr && buffer != nullptr && segment->format == GST_FORMAT_TIME &&
        GST_BUFFER_PTS_IS_VALID(buffer)) {
        // This needs a TIME segment and a valid PTS. For example, a buffer at 5 s in a segment
        // that starts at 2 s with base 0 and rate 1 gives 3 s.
        running = gst_segment_to_running_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
    }
    // last-sample hands back a reference that the caller owns, released here.
    gst_sample_unref(sample);
    return running;
}

} // namespace plat::media
