/*
 * Maps a player's run, pause, stop, seek, rate, volume and frame-step requests onto the graph's
 * pipeline, with times in 100-nanosecond units. State requests go through MediaGraph::ChangeState.
 * Seeks are flushing seeks: end-of-stream events from before the flush are dropped, then
 * WaitForState waits for the graph's target state. rate_ persists between calls and is applied by
 * every seek. stopped_ remembers a Stop, so GetState reports Stopped over a paused pipeline until
 * a Run, Pause or Step succeeds. Volume and stepping reach the audio and video renderers that the
 * graph lists by role.
 */
#include "platform/media/Transport.h"

#include "platform/media/PipelineSinks.h"

#include <gst/audio/streamvolume.h>

#include <cmath>

namespace plat::media {

namespace {

constexpr std::int64_t kNanosecondsPerUnit = 100;

// Returns a new reference that the caller unrefs: the renderer itself when it has the volume
// interface, else a child of the bin that has it.
GstStreamVolume* StreamVolume(GstElement* renderer) {
    if (GST_IS_STREAM_VOLUME(renderer)) {
        return GST_STREAM_VOLUME(g_object_ref(renderer));
    }
    if (!GST_IS_BIN(renderer)) {
        return nullptr;
    }
    GstElement* found = gst_bin_get_by_interface(GST_BIN(renderer), GST_TYPE_STREAM_VOLUME);
    return found != nullptr ? GST_STREAM_VOLUME(found) : nullptr;
}

} // namespace

Transport::Transport(MediaGraph& graph, std::chrono::milliseconds timeout)
    : graph_(graph), timeout_(timeout) {}

HResult Transport::Run() {
    const HResult hr = graph_.ChangeState(GST_STATE_PLAYING, timeout_);
    // A successful run clears stopped_; a failed one keeps whatever Stop set.
    stopped_ = stopped_ && Failed(hr);
    return hr;
}

HResult Transport::Pause() {
    const HResult hr = graph_.ChangeState(GST_STATE_PAUSED, timeout_);
    stopped_ = stopped_ && Failed(hr);
    return hr;
}

// The pause is not waited for before the seek: a graph that holds a still picture has nothing left
// to pause on until the seek brings the start's data to its sinks.
HResult Transport::Stop() {
    // Stop resets the rate, so the seek to zero plays forwards.
    rate_ = 1.0;
    HResult hr = graph_.ChangeState(GST_STATE_PAUSED, std::chrono::milliseconds(0));
    // With a zero limit, VFW_E_TIMEOUT means the pause is still under way, and the seek goes ahead
    // anyway.
    if (Succeeded(hr) || hr == VFW_E_TIMEOUT) {
        hr = SeekTo(0, GST_SEEK_FLAG_ACCURATE);
    }
    // Stopped only when the seek back to the start has settled.
    stopped_ = Succeeded(hr);
    return hr;
}

HResult Transport::GetState(std::chrono::milliseconds timeout, FilterState* state) const {
    if (state == nullptr) {
        return E_POINTER;
    }
    GstState current = GST_STATE_NULL;
    const GstStateChangeReturn result = gst_element_get_state(
        graph_.Pipeline(), &current, nullptr, static_cast<GstClockTime>(timeout.count()) * GST_MSECOND);
    *state = stopped_ || current < GST_STATE_PAUSED ? FilterState::Stopped
             : current == GST_STATE_PLAYING         ? FilterState::Running
                                                    : FilterState::Paused;
    // The state is filled in even on failure or while changing. ASYNC means the change was still
    // under way when the limit ran out.
    if (result == GST_STATE_CHANGE_FAILURE) {
        return E_FAIL;
    }
    return result == GST_STATE_CHANGE_ASYNC ? VFW_S_STATE_INTERMEDIATE : S_OK;
}

HResult Transport::GetPosition(std::int64_t* position) const {
    if (position == nullptr) {
        return E_POINTER;
    }
    gint64 nanoseconds = 0;
    const bool known = rate_ < 0.0
                           ? EarliestSinkPosition(&nanoseconds)
                           : gst_element_query_position(graph_.Pipeline(), GST_FORMAT_TIME, &nanoseconds);
    if (!known) {
        return E_FAIL;
    }
    *position = nanoseconds / kNanosecondsPerUnit;
    return S_OK;
}

// The pipeline answers with the latest of its sinks' positions. Running backwards, a sink that falls
// behind (the sound of a clip, now and then) holds that near the scan's start while the picture runs
// back: the earliest of them is where playback is.
bool Transport::EarliestSinkPosition(gint64* nanoseconds) const {
    bool known = false;
    ForEachSink(graph_.Pipeline(), [&](GstElement* sink) {
        gint64 position = 0;
        // Sinks that cannot answer, or answer with a negative position, are skipped, and the walk
        // never stops early.
        if (gst_element_query_position(sink, GST_FORMAT_TIME, &position) && position >= 0 &&
            (!known || position < *nanoseconds)) {
            *nanoseconds = position;
            known = true;
        }
        return true;
    });
    return known;
}

HResult Transport::GetDuration(std::int64_t* duration) const {
    if (duration == nullptr) {
        return E_POINTER;
    }
    gint64 nanoseconds = 0;
    if (!gst_element_query_duration(graph_.Pipeline(), GST_FORMAT_TIME, &nanoseconds) || nanoseconds < 0) {
        return E_FAIL;
    }
    *duration = nanoseconds / kNanosecondsPerUnit;
    return S_OK;
}

HResult Transport::Seek(std::int64_t position, SeekMode mode) {
    std::int64_t duration = 0;
    // A position past the end is refused only when the duration is known; otherwise any
    // non-negative position is tried.
    if (position < 0 || (Succeeded(GetDuration(&duration)) && position > duration)) {
        return E_INVALIDARG;
    }
    const auto accuracy = mode == SeekMode::Accurate
                              ? GST_SEEK_FLAG_ACCURATE
                              : GstSeekFlags(GST_SEEK_FLAG_KEY_UNIT | GST_SEEK_FLAG_SNAP_BEFORE);
    return SeekTo(position, accuracy);
}

HResult Transport::SeekTo(std::int64_t position, GstSeekFlags accuracy) {
    if (graph_.CurrentState(nullptr) < GST_STATE_PAUSED) {
        return VFW_E_WRONG_STATE;
    }
    // Forwards the segment runs from the position to the end; backwards from the start to the position,
    // played from its end.
    const bool backwards = rate_ < 0.0;
    // For example, at 2 s going forwards the segment is [2 s, end). At rate -1 it is [0, 2 s],
    // played from 2 s back to 0.
    const auto at = static_cast<gint64>(position * kNanosecondsPerUnit);
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | accuracy);
    GstEvent* seek =
        gst_event_new_seek(rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, backwards ? 0 : at,
                           GST_SEEK_TYPE_SET, backwards ? at : static_cast<gint64>(GST_CLOCK_TIME_NONE));
    // The sequence number is read before sending, because send_event takes ownership of the event.
    const guint32 seqnum = gst_event_get_seqnum(seek);
    if (!gst_element_send_event(graph_.Pipeline(), seek)) {
        return E_FAIL;
    }
    // An end of stream from before the flush is not the end of what plays now: taken for it, it would
    // stop playback at once, or end a backward scan that has only just begun.
    graph_.Events().DropEndsBefore(seqnum);
    return WaitSettled();
}

HResult Transport::WaitSettled() {
    // Waits for the state the pipeline heads for, so a running graph waits until it reaches
    // PLAYING again after the preroll the flush caused.
    return graph_.WaitForState(graph_.TargetState(), graph_.Now() + timeout_);
}

HResult Transport::SetRate(double rate) {
    if (rate == 0.0 || !std::isfinite(rate)) {
        return E_INVALIDARG;
    }
    std::int64_t position = 0;
    const double previous = rate_;
    // rate_ is set first because SeekTo, and the position query before it, read it; the old rate
    // comes back if the seek fails.
    rate_ = rate;
    if (graph_.CurrentState(nullptr) < GST_STATE_PAUSED || Failed(GetPosition(&position))) {
        return S_OK; // applied with the next seek
    }
    const HResult hr = SeekTo(position, GST_SEEK_FLAG_ACCURATE);
    if (Failed(hr)) {
        rate_ = previous;
    }
    return hr;
}

double Transport::LinearFromVolume(long volume) {
    // linear = 10^(volume/2000), so -2000 gives 0.1 and 0 gives 1.0. Anything at or below
    // VOLUME_SILENT is silence.
    return volume <= VOLUME_SILENT ? 0.0 : std::pow(10.0, static_cast<double>(volume) / 2000.0);
}

long Transport::VolumeFromLinear(double linear) {
    if (linear <= 0.0) {
        return VOLUME_SILENT;
    }
    // The inverse: 0.5 gives round(2000 × -0.301) = -602, clamped into the volume range.
    const long volume = std::lround(2000.0 * std::log10(linear));
    return std::clamp(volume, VOLUME_SILENT, VOLUME_FULL);
}

HResult Transport::SetVolume(long volume) {
    if (volume < VOLUME_SILENT || volume > VOLUME_FULL) {
        return E_INVALIDARG;
    }
    HResult hr = E_NOINTERFACE;
    // Every audio renderer with a volume control is set; the result is E_NOINTERFACE only when
    // none of them has one.
    for (GstElement* renderer : graph_.FiltersWithRole(FilterRole::AudioRenderer)) {
        if (GstStreamVolume* control = StreamVolume(renderer)) {
            gst_stream_volume_set_volume(control, GST_STREAM_VOLUME_FORMAT_LINEAR, LinearFromVolume(volume));
            g_object_unref(control);
            hr = S_OK;
        }
    }
    return hr;
}

HResult Transport::GetVolume(long* volume) const {
    if (volume == nullptr) {
        return E_POINTER;
    }
    // Answers from the first audio renderer that has a volume control.
    for (GstElement* renderer : graph_.FiltersWithRole(FilterRole::AudioRenderer)) {
        if (GstStreamVolume* control = StreamVolume(renderer)) {
            *volume =
                VolumeFromLinear(gst_stream_volume_get_volume(control, GST_STREAM_VOLUME_FORMAT_LINEAR));
            g_object_unref(control);
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

HResult Transport::Step(unsigned frames) {
    if (frames == 0) {
        return E_INVALIDARG;
    }
    bool changing = false;
    // Stepping needs a graph that has settled in PAUSED.
    if (graph_.CurrentState(&changing) != GST_STATE_PAUSED || changing) {
        return VFW_E_WRONG_STATE;
    }
    const auto renderers = graph_.FiltersWithRole(FilterRole::VideoRenderer);
    if (renderers.empty()) {
        return E_NOINTERFACE;
    }
    // A step clears a Stop, so GetState reports Paused again.
    stopped_ = false;
    for (GstElement* renderer : renderers) {
        // A flushing, non-intermediate step of `frames` buffers at rate 1.0, sent to each video
        // renderer.
        gst_element_send_event(renderer, gst_event_new_step(GST_FORMAT_BUFFERS, frames, 1.0, TRUE, FALSE));
    }
    return S_OK;
}

} // namespace plat::media
