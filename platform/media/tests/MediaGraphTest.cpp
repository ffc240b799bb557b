/*
 * Tests that drive a media graph through building, connecting, prerolling and playing. They cover
 * whole-file rendering, rendering into renderers already present, pads that appear only once data
 * flows, and decoder threads held to the process's processors. They also cover preroll time-outs,
 * waits run through a pump with a clock of its own, aborts, the wait callback, refused links and
 * names, file errors, and decoders forbidden by merit. Each test builds its graph over a fake
 * renderer factory and the shared catalogue. Most take the graph to preroll under the shared
 * deadline before checking filters, pins, events or results.
 */
#include "platform/media/MediaGraph.h"
#include "platform/media/DecoderThreads.h"
#include "platform/media/Transport.h"

#include "MediaTestSupport.h"
#include "foundation/tests/TempDir.h"
#include "platform/testing/SlowFileSource.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string_view>
#include <thread>

namespace plat::media::test {
namespace {

class MediaGraphTest : public testing::Test {
protected:
    // Counts the filters the graph lists under the role. For example, a file with one video stream
    // gives 1 video renderer once rendered.
    int CountRole(FilterRole role) const { return static_cast<int>(graph_.FiltersWithRole(role).size()); }
    bool HasFilterOf(const char* factory) const {
        for (const GraphFilter& filter : graph_.Filters()) {
            // Matching on the class id made from a factory name also finds filters that
            // intelligent connect inserted, not only those added by hand.
            if (filter.classId == FactoryId(factory)) {
                return true;
            }
        }
        return false;
    }
    // file source -> demuxer, the demuxer's pin named `pin` connected to a new video renderer.
    HResult BuildDemuxGraph(const char* file, const char* demuxer, const char* pin) {
        EXPECT_EQ(graph_.AddSourceFilter(Fixture(file), "Source"), S_OK);
        EXPECT_EQ(graph_.AddFilter(FactoryId(demuxer), "Demux"), S_OK);
        EXPECT_EQ(graph_.AddFilter(WindowsId(kVideoRendererId), "Video Renderer"), S_OK);
        EXPECT_EQ(graph_.ConnectDirect({"Source", "src"}, {"Demux", "sink"}), S_OK);
        // The first four steps are checked in place, and only the link to the renderer is
        // returned. The named demuxer pin may still be only a template here, yet the call
        // succeeds, and the link is made once the pad appears with data.
        return graph_.Connect({"Demux", pin}, {"Video Renderer", "sink"});
    }

    // Declared before graph_, so the factory is built before the graph and destroyed after it.
    FakeRendererFactory renderers_;
    MediaGraph graph_{Catalogue(), renderers_};
};

TEST_F(MediaGraphTest, RendersEachFixtureToFakeRenderers) {
    for (const char* name : {"clip.ogg", "clip.mp4", "clip.avi", "clip.mpg"}) {
        SCOPED_TRACE(name);
        // Each fixture gets its own factory and graph, so no filters carry over from the previous
        // file.
        FakeRendererFactory renderers;
        MediaGraph graph(Catalogue(), renderers);
        ASSERT_EQ(graph.RenderFile(Fixture(name)), S_OK);
        ASSERT_EQ(graph.Preroll(kDeadline), S_OK);
        EXPECT_EQ(graph.FiltersWithRole(FilterRole::VideoRenderer).size(), 1u);
        EXPECT_EQ(graph.FiltersWithRole(FilterRole::AudioRenderer).size(), 1u);
        EXPECT_EQ(graph.SourceFile(Fixture(name)), Fixture(name));
        // The source filter is listed first and is identified by the file's path.
        EXPECT_EQ(graph.Filters().front().identifier, Fixture(name));
    }
}

// A film with two languages plays one of them, not both mixed: its other audio stream is left unlinked
// (not a stream that could not be rendered), and the film still plays to its end.
TEST_F(MediaGraphTest, AFileWithTwoAudioStreamsPlaysOne) {
    ASSERT_EQ(graph_.RenderFile(Fixture("twoaudio.mkv")), S_OK);
    ASSERT_EQ(graph_.Preroll(kDeadline), S_OK);
    EXPECT_EQ(CountRole(FilterRole::VideoRenderer), 1);
    EXPECT_EQ(CountRole(FilterRole::AudioRenderer), 1);
    // Uses Transport's default five-second limit.
    Transport transport(graph_);
    ASSERT_EQ(transport.Run(), S_OK);
    // Reaching EC_COMPLETE shows the unlinked audio stream does not keep the film from its end. A
    // param1 of S_OK means it ended without error.
    const auto end = graph_.Events().WaitFor(EC_COMPLETE, kDeadline);
    ASSERT_TRUE(end.has_value()) << "the film did not play to its end";
    EXPECT_EQ(end->param1, S_OK);
}

TEST_F(MediaGraphTest, RendersToExistingRenderersOnly) {
    // Renderers left without a stream (the second video renderer) must not hold prerolling back.
    struct Case {
        int video;
        int audio;
        HResult expected;
    };
    // Two video renderers still give S_OK because the spare one is not waited on. A missing
    // renderer of one kind gives a success code that names the stream left unrendered, not a
    // failure.
    const Case cases[] = {
        {1, 1, S_OK},
        {2, 1, S_OK},
        {1, 0, VFW_S_AUDIO_NOT_RENDERED},
        {0, 1, VFW_S_VIDEO_NOT_RENDERED},
    };
    for (const Case& c : cases) {
        FakeRendererFactory renderers;
        MediaGraph graph(Catalogue(), renderers);
        for (int i = 0; i < c.video; ++i) {
            // The repeated names are accepted; by name, FindFilter would give only the first.
            ASSERT_EQ(graph.AddFilter(WindowsId(kVideoRendererId), "Video"), S_OK);
        }
        for (int i = 0; i < c.audio; ++i) {
            ASSERT_EQ(graph.AddFilter(WindowsId(kAudioRendererId), "Audio"), S_OK);
        }
        ASSERT_EQ(graph.AddSourceFilter(Fixture("clip.ogg"), "Source"), S_OK);
        // ExistingRenderers links only to renderers already in the graph, so the role counts after
        // preroll equal the numbers added.
        ASSERT_EQ(graph.Render({"Source", "src"}, RenderTarget::ExistingRenderers), S_OK);
        EXPECT_EQ(graph.Preroll(kDeadline), c.expected) << ResultName(c.expected);
        EXPECT_EQ(graph.FiltersWithRole(FilterRole::VideoRenderer).size(), static_cast<std::size_t>(c.video));
        EXPECT_EQ(graph.FiltersWithRole(FilterRole::AudioRenderer).size(), static_cast<std::size_t>(c.audio));
        Transport transport(graph);
        // Running succeeds even with a stream left unrendered.
        EXPECT_EQ(transport.Run(), S_OK);
    }
}

TEST_F(MediaGraphTest, ResolvesAPinThatAppearsWithDataAndInsertsADecoder) {
    // video_e0 is a pad the demuxer makes only once it meets that stream in the data.
    ASSERT_EQ(BuildDemuxGraph("clip.mpg", "mpegpsdemux", "video_e0"), S_OK);
    const auto before = graph_.Pins("Demux");
    EXPECT_EQ(before.size(), 5u); // sink and four templates of streams not present yet
    ASSERT_EQ(graph_.Preroll(kDeadline), S_OK);
    // The demuxer's video cannot feed the renderer directly, and finding avdec_mpeg2video shows
    // that the deferred link inserted a decoder.
    EXPECT_TRUE(HasFilterOf("avdec_mpeg2video"));
    bool videoPin = false;
    for (const PinInfo& pin : graph_.Pins("Demux")) {
        // The pin must now be present, made from data, and connected, not only a listed template.
        videoPin = videoPin || (pin.name == "video_e0" && pin.present && pin.connected);
    }
    EXPECT_TRUE(videoPin);
}

// The first element made of the factory anywhere inside the bin, or null.
GstElement* FindInside(GstElement* bin, const char* factory) {
    // The recursive iterator also walks child bins, so a decoder nested inside an inserted bin is
    // found.
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue item = G_VALUE_INIT;
    GstElement* found = nullptr;
    // An iterator resync or error ends the walk as not found; a match ends it at once.
    while (found == nullptr && gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        if (std::string_view(GST_OBJECT_NAME(gst_element_get_factory(element))) == factory) {
            found = element;
        }
        // Resetting drops the value's reference, so the returned pointer holds none and stays
        // valid only while the bin keeps the element.
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(elements);
    return found;
}

// A process held to one processor decodes with one thread, where the decoder would count all of the
// machine's (the threads made meanwhile keep that affinity, the test's own thread gets its own back).
TEST_F(MediaGraphTest, DecodersUseTheProcessorsTheProcessMayRunOn) {
    cpu_set_t all;
    // The full set is kept both to restore the affinity and to compare with UsableProcessors
    // afterwards.
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (sysconf(_SC_NPROCESSORS_ONLN) < 2) {
        GTEST_SKIP() << "the machine has one processor: the decoder counts no more than the process may use";
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the lowest-numbered processor the process may use; for the set {2, 5} that is 2.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    // UsableProcessors follows the affinity mask, not the machine's processor count.
    EXPECT_EQ(UsableProcessors(), 1);
    // Rendering and preroll run while the process is pinned, so the decoder made then sees one
    // processor. Their results are checked only after the affinity is restored, so a failed
    // assertion cannot leave the thread pinned.
    const HResult rendered = graph_.RenderFile(Fixture("clip.mp4"));
    const HResult prerolled = graph_.Preroll(kDeadline);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(UsableProcessors(), CPU_COUNT(&all));
    ASSERT_EQ(rendered, S_OK);
    ASSERT_EQ(prerolled, S_OK);
    GstElement* decoder = FindInside(graph_.Pipeline(), "avdec_h264");
    ASSERT_NE(decoder, nullptr);
    gint threads = 0;
    // max-threads of 1 shows the decoder took the usable count, not the machine's.
    g_object_get(decoder, "max-threads", &threads, nullptr);
    EXPECT_EQ(threads, 1);
}

TEST_F(MediaGraphTest, APinThatNeverAppearsFailsWithinTheDeadline) {
    // No pad named video_e5 ever appears, so the link can never be made.
    ASSERT_EQ(BuildDemuxGraph("clip.mpg", "mpegpsdemux", "video_e5"), S_OK);
    constexpr auto kPinDeadline = 2s;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(graph_.Preroll(kPinDeadline), VFW_E_NOT_FOUND);
    // One second of slack beyond the limit; a wait that ignored its deadline fails this.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kPinDeadline + 1s);
}

TEST_F(MediaGraphTest, RendersAPinThatAppearsWithData) {
    ASSERT_EQ(graph_.AddSourceFilter(Fixture("clip.mpg"), "Source"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("mpegpsdemux"), "Demux"), S_OK);
    ASSERT_EQ(graph_.ConnectDirect({"Source", "src"}, {"Demux", "sink"}), S_OK);
    // Render on pads that do not exist yet succeeds, and renderers are added when the pads appear
    // during preroll.
    ASSERT_EQ(graph_.Render({"Demux", "video_e0"}), S_OK);
    ASSERT_EQ(graph_.Render({"Demux", "audio_c0"}), S_OK);
    ASSERT_EQ(graph_.Preroll(kDeadline), S_OK);
    EXPECT_EQ(CountRole(FilterRole::VideoRenderer), 1);
    EXPECT_EQ(CountRole(FilterRole::AudioRenderer), 1);
    // Rendering a pin already connected is refused, not given a second renderer.
    EXPECT_EQ(graph_.Render({"Demux", "video_e0"}), VFW_E_ALREADY_CONNECTED);
}

TEST_F(MediaGraphTest, RendersAllPinsOfAFilterIncludingLaterOnes) {
    ASSERT_EQ(graph_.AddSourceFilter(Fixture("clip.ogg"), "Source"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("oggdemux"), "Demux"), S_OK);
    ASSERT_EQ(graph_.ConnectDirect({"Source", "src"}, {"Demux", "sink"}), S_OK);
    // Covers pads the demuxer makes later as well as those it already has.
    ASSERT_EQ(graph_.RenderAllPins("Demux"), S_OK);
    EXPECT_EQ(graph_.RenderAllPins("Nobody"), VFW_E_NOT_FOUND);
    ASSERT_EQ(graph_.Preroll(kDeadline), S_OK);
    EXPECT_EQ(CountRole(FilterRole::VideoRenderer), 1);
    EXPECT_EQ(CountRole(FilterRole::AudioRenderer), 1);
    int outputs = 0;
    for (const PinInfo& pin : graph_.Pins("Demux")) {
        // Counts only output pins that exist and are connected: one for video, one for audio.
        outputs += pin.direction == PinDirection::Output && pin.present && pin.connected ? 1 : 0;
    }
    EXPECT_EQ(outputs, 2);
}

TEST_F(MediaGraphTest, APinNamedByItsTemplateTakesTheFirstPadMadeFromIt) {
    ASSERT_EQ(graph_.AddSourceFilter(Fixture("clip.ogg"), "Source"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("oggdemux"), "Demux"), S_OK);
    ASSERT_EQ(graph_.ConnectDirect({"Source", "src"}, {"Demux", "sink"}), S_OK);
    // src_%08x is a template name, not a pad. Only the first pad made from it is rendered, so
    // exactly one renderer of either kind appears.
    ASSERT_EQ(graph_.Render({"Demux", "src_%08x"}), S_OK);
    ASSERT_EQ(graph_.Preroll(kDeadline), S_OK);
    EXPECT_EQ(CountRole(FilterRole::VideoRenderer) + CountRole(FilterRole::AudioRenderer), 1);
}

TEST_F(MediaGraphTest, AGraphThatCannotPrerollTimesOut) {
    // A sink that is linked but never gets data never prerolls.
    ASSERT_EQ(graph_.AddFilter(FactoryId("identity"), "Idle"), S_OK);
    ASSERT_EQ(graph_.AddFilter(WindowsId(kVideoRendererId), "Video Renderer"), S_OK);
    ASSERT_EQ(graph_.ConnectDirect({"Idle", "src"}, {"Video Renderer", "sink"}), S_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(graph_.Preroll(300ms), VFW_E_TIMEOUT);
    // The wait uses its whole limit rather than giving up early.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    bool changing = false;
    // After the time-out the pipeline sits at READY with a change still pending. Transport reports
    // that as intermediate, with the state Stopped.
    EXPECT_EQ(graph_.CurrentState(&changing), GST_STATE_READY);
    EXPECT_TRUE(changing);
    FilterState state = FilterState::Running;
    EXPECT_EQ(Transport(graph_).GetState(10ms, &state), VFW_S_STATE_INTERMEDIATE);
    EXPECT_EQ(state, FilterState::Stopped);
}

// A source slower than the time limit: its data is held back, so the pins rendered have not appeared when
// the time runs out. That is the time-out, not a missing pin; given its data, the same graph prerolls.
TEST_F(MediaGraphTest, ASourceSlowerThanThePrerollTimesOut) {
    ASSERT_EQ(graph_.AddSourceFilter(Fixture("clip.ogg"), "Source"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("oggdemux"), "Demux"), S_OK);
    ASSERT_EQ(graph_.ConnectDirect({"Source", "src"}, {"Demux", "sink"}), S_OK);
    ASSERT_EQ(graph_.RenderAllPins("Demux"), S_OK);
    const PadRef output = PadRef::Adopt(gst_element_get_static_pad(graph_.FindFilter("Source"), "src"));
    // A blocking probe that returns OK holds every buffer at the source pad until it is removed,
    // as a very slow source would.
    const gulong held = gst_pad_add_probe(
        output.get(), GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM,
        [](GstPad*, GstPadProbeInfo*, gpointer) { return GST_PAD_PROBE_OK; }, nullptr, nullptr);
    EXPECT_EQ(graph_.Preroll(300ms), VFW_E_TIMEOUT);
    // Removing the probe lets the held data through, and the second preroll of the same graph
    // succeeds.
    gst_pad_remove_probe(output.get(), held);
    EXPECT_EQ(graph_.Preroll(kDeadline), S_OK);
    EXPECT_EQ(CountRole(FilterRole::VideoRenderer), 1);
}

// A pump on a clock of its own, which stands still until a run moves it: each run takes the test's next
// step, or, with none left, moves the clock to the deadline.
class SteppingPump : public WaitPump {
public:
    explicit SteppingPump(std::vector<std::function<void(SteppingPump&)>> steps = {})
        : steps_(std::move(steps)) {}

    Clock::time_point Now() const override { return now_; }
    // Time moves only through a step or, with no steps left, straight to the deadline, so a wait
    // on this pump cannot spin forever.
    void RunUntil(Clock::time_point deadline) override {
        ++runs;
        if (next_ < steps_.size()) {
            steps_[next_++](*this);
        } else {
            now_ = deadline;
        }
    }
    // Wake only counts. Graph threads may call it, hence the atomic counter, while runs changes
    // only on the waiting thread.
    void Wake() override { ++wakes; }

    // Public so that steps can move the clock; it starts at the clock's epoch.
    Clock::time_point now_{};
    int runs = 0;
    std::atomic<int> wakes{0};

private:
    std::vector<std::function<void(SteppingPump&)>> steps_;
    std::size_t next_ = 0;
};

// While a pump is set, the preroll waits by running it, and measures its limit on the pump's clock: the
// time runs out when that clock says so, however slow the source is. News of the graph wakes the pump.
TEST_F(MediaGraphTest, APrerollOnAPumpRunsItAndTimesOutOnItsClock) {
    SlowFileSource slow;
    ASSERT_EQ(graph_.RenderFile(Fixture("clip.ogg")), S_OK);
    // The single step waits until the source is blocked in a read, then moves the clock 9999 ms.
    // The preroll's deadline is at 10000 ms, so one more run is needed; with no steps left it
    // jumps to the deadline, giving exactly two runs.
    SteppingPump pump({[&](SteppingPump& self) {
        EXPECT_TRUE(slow.AwaitWaitingReads(1, kDeadline)) << "the source reads";
        self.now_ += std::chrono::milliseconds(9999);
    }});
    graph_.SetWaitPump(&pump);
    EXPECT_EQ(graph_.Preroll(10s), VFW_E_TIMEOUT);
    EXPECT_EQ(pump.runs, 2);
    EXPECT_GT(pump.wakes.load(), 0) << "the state change was news";
    // The time-out came from the pump's clock while the real read still blocks.
    EXPECT_EQ(slow.WaitingReads(), 1) << "the read still waits";
    // The pump is removed before the read is released, so later waits block normally.
    graph_.SetWaitPump(nullptr);
    slow.Release();
    // Going to NULL clears the timed-out change before the graph prerolls again.
    ASSERT_EQ(graph_.ChangeState(GST_STATE_NULL, kDeadline), S_OK);
    EXPECT_EQ(graph_.Preroll(kDeadline), S_OK) << "given its data, the same graph prerolls";
}

// The host cancels a wait from inside the pump (its user pressed Stop): the preroll ends at once with the
// result given, and so does every wait until the graph is stopped.
TEST_F(MediaGraphTest, AnAbortEndsThePrerollAtOnceUntilTheGraphIsStopped) {
    SlowFileSource slow;
    ASSERT_EQ(graph_.RenderFile(Fixture("clip.ogg")), S_OK);
    // The step aborts from inside the pump, as a host's Stop handler would.
    SteppingPump pump({[&](SteppingPump&) {
        EXPECT_TRUE(slow.AwaitWaitingReads(1, kDeadline));
        graph_.Abort(E_ABORT);
    }});
    graph_.SetWaitPump(&pump);
    EXPECT_EQ(graph_.Preroll(10s), E_ABORT);
    EXPECT_EQ(pump.runs, 1);
    EXPECT_EQ(graph_.Preroll(10s), E_ABORT);
    // An aborted graph returns from Preroll without running the pump, until it is taken to NULL.
    EXPECT_EQ(pump.runs, 1) << "a graph aborted waits no more";
    graph_.SetWaitPump(nullptr);
    slow.Release();
    ASSERT_EQ(graph_.ChangeState(GST_STATE_NULL, kDeadline), S_OK);
    EXPECT_EQ(graph_.Preroll(kDeadline), S_OK);
}

TEST_F(MediaGraphTest,
       AStateChangeAndEachWakeOfItsWaitCallTheWaitCallbackOnTheWaitingThreadWithTheGraphFree) {
    const std::thread::id waiting = std::this_thread::get_id();
    int calls = 0;
    int elsewhere = 0;
    graph_.SetWaitCallback([&] {
        // Calls on the waiting thread are counted apart from calls on any other thread, which must
        // be none.
        ++(std::this_thread::get_id() == waiting ? calls : elsewhere);
        graph_.Wake(); // takes the graph's state lock, which must not be held here
    });
    ASSERT_EQ(graph_.RenderFile(Fixture("clip.mp4")), S_OK);
    ASSERT_EQ(graph_.Preroll(kDeadline), S_OK);
    EXPECT_GT(calls, 0);
    // Stopping is made at once, without waking a wait: the change made calls it too.
    calls = 0;
    // A change to NULL completes without an asynchronous wait, so the callback runs exactly once,
    // for the change itself.
    ASSERT_EQ(graph_.ChangeState(GST_STATE_NULL, kDeadline), S_OK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(MediaGraphTest, RefusesPinsAndFiltersThatCannotExist) {
    ASSERT_EQ(graph_.AddFilter(FactoryId("theoradec"), "Theora"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("vorbisdec"), "Vorbis"), S_OK);
    // Theora's video output and Vorbis's audio input share no type. The direct link fails on
    // types, and Connect, which may insert filters, finds nothing to put between them.
    EXPECT_EQ(graph_.ConnectDirect({"Theora", "src"}, {"Vorbis", "sink"}), VFW_E_NO_ACCEPTABLE_TYPES);
    EXPECT_EQ(graph_.Connect({"Theora", "src"}, {"Vorbis", "sink"}), VFW_E_CANNOT_CONNECT);
    // Two input pins give a direction error before types are compared.
    EXPECT_EQ(graph_.ConnectDirect({"Theora", "sink"}, {"Vorbis", "sink"}), VFW_E_INVALID_DIRECTION);
    EXPECT_EQ(graph_.ConnectDirect({"Theora", "nothing"}, {"Vorbis", "sink"}), VFW_E_NOT_FOUND);
    EXPECT_EQ(graph_.ConnectDirect({"Theora", "src"}, {"Nobody", "sink"}), VFW_E_NOT_FOUND);
    EXPECT_EQ(graph_.Render({"Nobody", "src"}), VFW_E_NOT_FOUND);
    // An id no catalogue entry knows, and the one added as "DVD", both come back as not
    // registered.
    EXPECT_EQ(graph_.AddFilter(WindowsId("{12345678-1234-1234-1234-123456789ABC}"), "X"),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(graph_.AddFilter(WindowsId("{9B8C4620-2C1A-11D0-8493-00A02438AD48}"), "DVD"),
              REGDB_E_CLASSNOTREG);
    // LoadFile needs a filter that loads files, and a decoder gives E_NOINTERFACE.
    EXPECT_EQ(graph_.LoadFile("Theora", Fixture("clip.ogg")), E_NOINTERFACE);
    EXPECT_EQ(graph_.LoadFile("Nobody", Fixture("clip.ogg")), VFW_E_NOT_FOUND);
    // None of the refused calls added a filter; only the two decoders remain.
    EXPECT_EQ(graph_.Filters().size(), 2u);
}

TEST_F(MediaGraphTest, KeepsFiltersInOrderAndFindsTheFirstOfAName) {
    ASSERT_EQ(graph_.AddFilter(FactoryId("identity"), "Same"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("queue"), "Same"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("tee"), "Other"), S_OK);
    const auto filters = graph_.Filters();
    ASSERT_EQ(filters.size(), 3u);
    // FindFilter returns the first filter of a name, and names are case-sensitive.
    EXPECT_EQ(graph_.FindFilter("Same"), filters[0].element);
    EXPECT_EQ(filters[1].classId, FactoryId("queue"));
    EXPECT_EQ(graph_.FindFilter("same"), nullptr);
    // An unknown filter gives an empty pin list, not an error.
    EXPECT_TRUE(graph_.Pins("nobody").empty());
}

TEST_F(MediaGraphTest, RemovesFiltersAndBreaksLinks) {
    ASSERT_EQ(graph_.AddFilter(FactoryId("identity"), "A"), S_OK);
    ASSERT_EQ(graph_.AddFilter(FactoryId("identity"), "B"), S_OK);
    ASSERT_EQ(graph_.ConnectDirect({"A", "src"}, {"B", "sink"}), S_OK);
    EXPECT_EQ(graph_.ConnectDirect({"A", "src"}, {"B", "sink"}), VFW_E_ALREADY_CONNECTED);
    // Disconnecting one end breaks the link, so the other end then reports S_FALSE, having nothing
    // left to break.
    EXPECT_EQ(graph_.Disconnect({"B", "sink"}), S_OK);
    EXPECT_EQ(graph_.Disconnect({"A", "src"}), S_FALSE);
    EXPECT_EQ(graph_.Disconnect({"A", "nothing"}), VFW_E_NOT_FOUND);
    ASSERT_EQ(graph_.ConnectDirect({"A", "src"}, {"B", "sink"}), S_OK);
    // Removing a filter also unlinks it from its peers.
    ASSERT_EQ(graph_.RemoveFilter("B"), S_OK);
    EXPECT_EQ(graph_.RemoveFilter("B"), VFW_E_NOT_FOUND);
    EXPECT_EQ(graph_.FindFilter("B"), nullptr);
    ASSERT_EQ(graph_.Pins("A").size(), 2u);
    EXPECT_FALSE(graph_.Pins("A")[1].connected);
    EXPECT_EQ(graph_.Filters().size(), 1u);
}

TEST_F(MediaGraphTest, MissingAndCorruptFilesFailClearly) {
    const auto folder = std::filesystem::path(Fixture(""));
    // Path errors are reported before any filter is added, so the graph stays empty.
    EXPECT_EQ(graph_.RenderFile(Fixture("missing.ogg")), FILE_NOT_FOUND_RESULT);
    EXPECT_EQ(graph_.RenderFile(Fixture("no-folder/clip.ogg")), PATH_NOT_FOUND_RESULT);
    EXPECT_EQ(graph_.RenderFile(""), E_INVALIDARG);
    EXPECT_TRUE(graph_.Filters().empty());

    // A corrupt file still renders because its type is judged only during preroll. The preroll
    // then fails and posts EC_ERRORABORT carrying the same code and a text.
    ASSERT_EQ(graph_.RenderFile(Fixture("corrupt.mp4")), S_OK);
    EXPECT_EQ(graph_.Preroll(kDeadline), VFW_E_UNKNOWN_FILE_TYPE);
    const auto event = graph_.Events().WaitFor(EC_ERRORABORT, kDeadline);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->param1, VFW_E_UNKNOWN_FILE_TYPE);
    EXPECT_FALSE(event->text.empty());
}

// A graph that fails while it prerolls ends the wait at its first error, however far off the time limit is.
TEST_F(MediaGraphTest, AGraphThatFailsAsItPrerollsEndsTheWaitAtItsFirstError) {
    const TempDir folder;
    // A text file with a media extension. The two-minute limit shows that the error, not a
    // time-out, ends the wait.
    ASSERT_EQ(graph_.RenderFile(folder.Write("notes.avi", "not media at all, only some words\n")), S_OK);
    EXPECT_EQ(graph_.Preroll(std::chrono::minutes(2)), VFW_E_UNKNOWN_FILE_TYPE);
}

// Forbidding decoders through the merit store steers intelligent connect to the next one by rank.
class ForbiddenDecoderTest : public testing::Test {
protected:
    void TearDown() override {
        // A catalogue built over an empty store in the test's folder keeps the forbidden merits
        // from reaching later tests.
        MeritStore empty(folder_.Folder());
        FilterCatalogue restore(&empty);
    }
    TempDir folder_;
};

TEST_F(ForbiddenDecoderTest, IntelligentConnectSkipsForbiddenDecoders) {
    struct Case {
        std::vector<const char*> forbidden;
        const char* picked; // null: nothing fits
    };
    // Each row forbids one more decoder than the row before, so the pick falls to the next by
    // rank. With all three forbidden, nothing fits.
    const Case cases[] = {
        {{}, "avdec_mpeg2video"},
        {{"avdec_mpeg2video"}, "avdec_mpegvideo"},
        {{"avdec_mpeg2video", "avdec_mpegvideo"}, "mpeg2dec"},
        {{"avdec_mpeg2video", "avdec_mpegvideo", "mpeg2dec"}, nullptr},
    };
    for (const Case& c : cases) {
        // Each case opens a store in the same folder. Each forbidden list contains the one before,
        // so entries left from an earlier case would not change the result.
        MeritStore store(folder_.Folder());
        for (const char* factory : c.forbidden) {
            store.Set(FactoryId(factory), MERIT_DO_NOT_USE);
        }
        FilterCatalogue catalogue(&store);
        FakeRendererFactory renderers;
        MediaGraph graph(catalogue, renderers);
        ASSERT_EQ(graph.AddSourceFilter(Fixture("clip.mpg"), "Source"), S_OK);
        ASSERT_EQ(graph.AddFilter(FactoryId("mpegpsdemux"), "Demux"), S_OK);
        ASSERT_EQ(graph.AddFilter(WindowsId(kVideoRendererId), "Video Renderer"), S_OK);
        ASSERT_EQ(graph.ConnectDirect({"Source", "src"}, {"Demux", "sink"}), S_OK);
        ASSERT_EQ(graph.Connect({"Demux", "video_e0"}, {"Video Renderer", "sink"}), S_OK);
        const HResult hr = graph.Preroll(kDeadline);
        // With no decoder left, the deferred link fails and preroll reports VFW_E_CANNOT_CONNECT.
        EXPECT_EQ(hr, c.picked != nullptr ? S_OK : VFW_E_CANNOT_CONNECT) << ResultName(hr);
        const auto filters = graph.Filters();
        // Source, demuxer and renderer, then the parser and decoder that were put between them.
        ASSERT_EQ(filters.size(), c.picked != nullptr ? 5u : 3u);
        if (c.picked != nullptr) {
            // Filters inserted during preroll follow the three added by hand, the parser before
            // the decoder.
            EXPECT_EQ(filters[3].classId, FactoryId("mpegvideoparse")) << filters[3].identifier;
            EXPECT_EQ(filters[4].classId, FactoryId(c.picked)) << filters[4].identifier;
        }
    }
}

} // namespace
} // namespace plat::media::test
