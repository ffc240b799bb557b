/*
 * Builds a GStreamer pipeline around the navigator element for tests and reads back what it
 * produced. The constructor links the navigator's video pad through videoconvert to one appsink
 * and its audio pad through audioconvert and audioresample to another. It also sends each
 * navigator event both into the event queue and, stamped with Now(), into the history under
 * historyMutex_. Frames reach tests in two ways: NextFrame pulls from the video appsink, while
 * WatchShown and WhenShown have OnShown test each shown frame under shownMutex_. On the manual
 * clock, HoldClockWhenTold, RunClockTo and HoldThunk stop and restart time through manualClock_,
 * which stays null on the system clock.
 */
#include "DvdPlayback.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat::dvd::test {

using media::GraphEvent;

namespace {

// The frame of a sample, its rows copied without padding.
Frame FrameOf(GstSample* sample) {
    // Width and height come from the sample's first caps structure; when the height is 0 or the
    // buffer cannot be mapped, pixels stay empty.
    Frame frame;
    const GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    gst_structure_get_int(caps, "width", &frame.width);
    gst_structure_get_int(caps, "height", &frame.height);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    frame.time = GST_BUFFER_PTS(buffer);
    GstMapInfo map;
    if (frame.height > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        // RGBx has four bytes per pixel, so a 720-wide frame has 2880-byte rows.
        const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
        frame.pixels.resize(stride * frame.height);
        // The source stride is taken as the mapped size shared evenly between rows. For example,
        // width 5 gives 20-byte rows here, and a 24-byte source stride copies 20 of every 24
        // bytes.
        const std::size_t sourceStride = map.size / frame.height; // rows may be padded
        for (int row = 0; row < frame.height; ++row) {
            std::memcpy(&frame.pixels[row * stride], map.data + row * sourceStride, stride);
        }
        gst_buffer_unmap(buffer, &map);
    }
    return frame;
}

} // namespace

std::uint32_t Frame::Rgb(int x, int y) const {
    // Byte 0 is red, 1 green and 2 blue; the x byte is ignored. Nothing checks the point, so it
    // must lie inside the frame. For example, (1, 0) reads bytes 4 to 6.
    const std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
}

int Frame::Brightness(int x, int y) const {
    const std::uint32_t rgb = Rgb(x, y);
    // This is the plain mean of the three channels, 0 to 255; kRed (0xfe0000) gives 84.
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
}

DvdPlayback::DvdPlayback(PipelineClock clock) {
    // Registering comes first so that the factory make below finds kFactoryName.
    DvdNavigatorElement::Register();
    pipeline_ = media::ElementRef::Sink(gst_pipeline_new(nullptr));
    if (clock == PipelineClock::Manual) {
        manualClock_ = std::make_unique<media::ManualPipelineClock>();
        // The manual clock keeps owning its GstClock, so a reference is shared.
        // gst_system_clock_obtain returns a new reference, which is adopted.
        clock_ = media::GstRef<GstClock>::Share(manualClock_->Clock());
    } else {
        clock_ = media::GstRef<GstClock>::Adopt(gst_system_clock_obtain());
    }
    // The sinks sync against this clock, so Now() reads the time that frames are shown by.
    gst_pipeline_use_clock(GST_PIPELINE(pipeline_.get()), clock_.get());
    // As the program's graphs do: a sink that a jump's flush left prerolled under a playing pipeline
    // is brought back to playing (the backward scan flushes in quick succession).
    media::BusRef bus = media::BusRef::Adopt(gst_pipeline_get_bus(GST_PIPELINE(pipeline_.get())));
    repair_ = std::make_unique<media::StrandedSinkRepair>(pipeline_.get());
    // The handler gets repair_ as a raw pointer and may run on any posting thread; the destructor
    // clears it again.
    gst_bus_set_sync_handler(bus.get(), &DvdPlayback::OnBusMessage, repair_.get(), nullptr);
    element_ = gst_element_factory_make(DvdNavigatorElement::kFactoryName, nullptr);
    GstElement* videoConvert = gst_element_factory_make("videoconvert", nullptr);
    videoSink_ = gst_element_factory_make("appsink", nullptr);
    GstElement* audioConvert = gst_element_factory_make("audioconvert", nullptr);
    GstElement* audioResample = gst_element_factory_make("audioresample", nullptr);
    audioSink_ = gst_element_factory_make("appsink", nullptr);
    gst_bin_add_many(GST_BIN(pipeline_.get()), element_, videoConvert, videoSink_, audioConvert,
                     audioResample, audioSink_, nullptr);
    media::CapsRef video = media::CapsRef::Adopt(gst_caps_from_string("video/x-raw, format=RGBx"));
    media::CapsRef audio =
        media::CapsRef::Adopt(gst_caps_from_string("audio/x-raw, format=S16LE, channels=1, rate=48000"));
    // The video sink syncs, so a sample is handed over at its display time, which OnShown depends
    // on. At most two samples wait, and older ones are dropped.
    g_object_set(videoSink_, "caps", video.get(), "max-buffers", 2u, "drop", TRUE, "sync", TRUE, nullptr);
    g_object_set(audioSink_, "caps", audio.get(), "max-buffers", 8u, "drop", TRUE, "sync",
                 clock == PipelineClock::System, nullptr);
    GstAppSinkCallbacks shown{};
    shown.new_sample = &DvdPlayback::ShownThunk;
    // The callback only signals. OnShown reads last-sample and never pulls, so the queue stays for
    // NextFrame.
    gst_app_sink_set_callbacks(GST_APP_SINK(videoSink_), &shown, this, nullptr);
    gst_element_link_pads(element_, "video", videoConvert, "sink");
    gst_element_link(videoConvert, videoSink_);
    gst_element_link_pads(element_, "audio", audioConvert, "sink");
    gst_element_link_many(audioConvert, audioResample, audioSink_, nullptr);
    navigator_ = DvdNavigatorElement::Navigator(element_);
    // The listener runs on the navigator's thread. order is the history's size before the push, so
    // entries are numbered 0, 1, 2 and so on, even when several share one clock time.
    navigator_->SetEventListener([this](const GraphEvent& event) {
        {
            std::lock_guard lock(historyMutex_);
            history_.push_back({event, Now(), history_.size()});
            // holdWhen_ is set only when manualClock_ exists. It is cleared after firing, so a
            // single event holds the clock.
            if (holdWhen_ && holdWhen_(event)) {
                manualClock_->Hold(true);
                holdWhen_ = nullptr;
            }
        }
        events_.Push(event);
    });
}

DvdPlayback::~DvdPlayback() {
    gst_element_set_state(pipeline_.get(), GST_STATE_NULL);
    repair_->Stop();
    media::BusRef bus = media::BusRef::Adopt(gst_pipeline_get_bus(GST_PIPELINE(pipeline_.get())));
    // The handler's user data points into repair_, which is destroyed with this object.
    gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
}

bool DvdPlayback::Play() {
    if (gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        return false;
    }
    // The wait covers the asynchronous preroll of both sinks, up to 5 s. A result of ASYNC or
    // NO_PREROLL counts as failure.
    return gst_element_get_state(pipeline_.get(), nullptr, nullptr, 5 * GST_SECOND) ==
           GST_STATE_CHANGE_SUCCESS;
}

bool DvdPlayback::Pause() {
    if (gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
        return false;
    }
    // kWait is converted to nanoseconds, the unit of GstClockTime.
    const auto limit = std::chrono::duration_cast<std::chrono::nanoseconds>(kWait).count();
    return gst_element_get_state(pipeline_.get(), nullptr, nullptr, static_cast<GstClockTime>(limit)) ==
           GST_STATE_CHANGE_SUCCESS;
}

std::optional<GraphEvent> DvdPlayback::WaitFor(long code, std::chrono::milliseconds timeout) {
    return events_.WaitFor(code, timeout);
}

// Events of the code that carry another first value are consumed and dropped. Each wait gets only
// the time left, so the whole call never runs past timeout.
bool DvdPlayback::WaitFor(long code, std::int64_t first, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const std::optional<GraphEvent> event = events_.WaitFor(code, left);
        if (event && event->param1 == first) {
            return true;
        }
    }
    return false;
}

std::optional<Frame> DvdPlayback::NextFrame(std::chrono::milliseconds timeout) {
    // The queue is drained without waiting, so the frame returned is one that arrives after the
    // call.
    while (GstSample* stale = gst_app_sink_try_pull_sample(GST_APP_SINK(videoSink_), 0)) {
        gst_sample_unref(stale);
    }
    GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(videoSink_), timeout.count() * GST_MSECOND);
    if (sample == nullptr) {
        return std::nullopt;
    }
    Frame frame = FrameOf(sample);
    gst_sample_unref(sample);
    return frame;
}

void DvdPlayback::WatchShown(std::vector<FrameTest> tests) {
    std::lock_guard lock(shownMutex_);
    // shownAt_ gets one empty slot per test under the same lock, so OnShown always sees both
    // vectors at the same size.
    shownAt_.assign(tests.size(), std::nullopt);
    awaited_ = std::move(tests);
}

std::vector<std::optional<GstClockTime>> DvdPlayback::WhenShown(std::chrono::milliseconds timeout) {
    std::unique_lock lock(shownMutex_);
    // This returns once OnShown clears awaited_ after every test has met a frame, or when the time
    // runs out. Clearing it then stops further frames from being tested.
    shownChanged_.wait_for(lock, timeout, [this] { return awaited_.empty(); });
    awaited_.clear();
    return shownAt_;
}

GstBusSyncReply DvdPlayback::OnBusMessage(GstBus*, GstMessage* message, gpointer repair) {
    static_cast<media::StrandedSinkRepair*>(repair)->Watch(message);
    // Every message is passed on after the repair has seen it.
    return GST_BUS_PASS;
}

GstFlowReturn DvdPlayback::ShownThunk(GstAppSink*, gpointer self) {
    static_cast<DvdPlayback*>(self)->OnShown();
    // Returning OK keeps the sink streaming; the sample stays queued.
    return GST_FLOW_OK;
}

// The sink calls this as it shows a frame, which is its last sample then.
void DvdPlayback::OnShown() {
    // The time is read before taking the lock, so waiting on the lock does not delay the stamp.
    const GstClockTime at = Now();
    std::lock_guard lock(shownMutex_);
    GstSample* sample = nullptr;
    if (!awaited_.empty()) {
        // Nothing is read while no test waits. The property hands back a reference, which is
        // dropped below.
        g_object_get(videoSink_, "last-sample", &sample, nullptr);
    }
    if (sample == nullptr) {
        return;
    }
    const Frame frame = FrameOf(sample);
    gst_sample_unref(sample);
    bool all = true;
    for (std::size_t i = 0; i < awaited_.size(); ++i) {
        // Each test keeps the time of the first frame it accepted; all stays true only if every
        // slot is filled.
        if (!shownAt_[i] && awaited_[i](frame)) {
            shownAt_[i] = at;
        }
        all = all && shownAt_[i].has_value();
    }
    if (all) {
        awaited_.clear(); // what was waited for has come
        shownChanged_.notify_all();
    }
}

void DvdPlayback::HoldClockWhenTold(std::function<bool(const GraphEvent&)> accepts) {
    std::lock_guard lock(historyMutex_);
    if (manualClock_) {
        // On the system clock the predicate is dropped, so nothing holds.
        holdWhen_ = std::move(accepts);
    }
}

void DvdPlayback::ReleaseClock() {
    if (manualClock_) {
        manualClock_->Hold(false);
    }
}

bool DvdPlayback::RunClockTo(GstClockTime at) {
    if (!manualClock_) {
        return false;
    }
    {
        std::lock_guard lock(historyMutex_);
        // The flag is reset before scheduling, so that a hold from an earlier run is not taken for
        // this one.
        clockHeldAt_ = false;
    }
    GstClockID hold = gst_clock_new_single_shot_id(clock_.get(), at);
    // The wait is scheduled before the clock is released, so the clock cannot pass the time
    // unseen.
    gst_clock_id_wait_async(hold, &DvdPlayback::HoldThunk, this, nullptr);
    ReleaseClock();
    std::unique_lock lock(historyMutex_);
    const bool held = heldAt_.wait_for(lock, kWait, [this] { return clockHeldAt_; });
    lock.unlock();
    if (!held) {
        // If the time was not reached within kWait, the wait is unscheduled so that HoldThunk does
        // not fire later.
        gst_clock_id_unschedule(hold);
    }
    gst_clock_id_unref(hold);
    return held;
}

// The clock's thread calls this as it reaches the time: nothing moves the clock on from there.
gboolean DvdPlayback::HoldThunk(GstClock*, GstClockTime, GstClockID, gpointer self) {
    auto* playback = static_cast<DvdPlayback*>(self);
    // The clock is held before the flag is set, so by the time RunClockTo returns true it has
    // already stopped there.
    playback->manualClock_->Hold(true);
    std::lock_guard lock(playback->historyMutex_);
    playback->clockHeldAt_ = true;
    playback->heldAt_.notify_all();
    return TRUE;
}

std::size_t DvdPlayback::ToldCount() const {
    std::lock_guard lock(historyMutex_);
    return history_.size();
}

std::vector<Told> DvdPlayback::History(long code) const {
    std::lock_guard lock(historyMutex_);
    std::vector<Told> told;
    for (const Told& entry : history_) {
        if (entry.event.code == code) {
            // Matching entries are copied in the order they were told.
            told.push_back(entry);
        }
    }
    return told;
}

double DvdPlayback::NextToneFrequency() {
    while (GstSample* stale = gst_app_sink_try_pull_sample(GST_APP_SINK(audioSink_), 0)) {
        gst_sample_unref(stale);
    }
    // The first 50 ms may still hold what played before; the next 200 ms are measured.
    constexpr std::size_t skipped = 2400;
    std::vector<std::int16_t> samples;
    while (samples.size() < skipped + 9600) {
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(audioSink_), GST_SECOND);
        if (sample == nullptr) {
            // A second with no sample gives 0.
            return 0;
        }
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const auto* data = reinterpret_cast<const std::int16_t*>(map.data);
            // Whole buffers are appended, so the count may exceed 12000; the division below uses
            // the actual count.
            samples.insert(samples.end(), data, data + map.size / 2);
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
    }
    int crossings = 0;
    for (std::size_t i = skipped + 1; i < samples.size(); ++i) {
        // Zero counts as positive, so each change of sign across zero counts once.
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    }
    // A tone crosses zero twice per cycle. For example, 440 Hz over 9600 samples crosses about 176
    // times, and 176 / 2 × 48000 / 9600 = 440.
    return crossings / 2.0 * 48000.0 / static_cast<double>(samples.size() - skipped);
}

// The sink hands a sample over as its first sample is due: the loud one is heard as far after that
// as it lies in the sample.
std::optional<GstClockTime> DvdPlayback::WhenSoundHeard(std::chrono::milliseconds timeout) {
    // 1000 is a threshold on the signed 16-bit amplitude, whose peak is 32767; buffers with
    // nothing above it are dropped.
    constexpr int kWhisper = 1000;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The pull waits 100 ms at a time, so the deadline is checked again between samples.
        GstSample* sample = gst_app_sink_try_pull_sample(GST_APP_SINK(audioSink_), 100 * GST_MSECOND);
        if (sample == nullptr) {
            continue;
        }
        const GstClockTime at = Now();
        std::optional<GstClockTime> heard;
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            const auto* data = reinterpret_cast<const std::int16_t*>(map.data);
            const auto* end = data + map.size / 2;
            const auto* loud = std::find_if(data, end, [](std::int16_t v) { return std::abs(v) > kWhisper; });
            if (loud != end) {
                // The offset is index × GST_SECOND / 48000; for example, sample 4800 is heard 100
                // ms after at.
                heard = at + gst_util_uint64_scale_int(loud - data, GST_SECOND, 48000);
            }
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        if (heard) {
            return heard;
        }
    }
    return std::nullopt;
}

} // namespace plat::dvd::test
