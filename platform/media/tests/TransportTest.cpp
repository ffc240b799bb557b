/*
 * Checks the Transport controls against a graph that has rendered and prerolled a clip of about
 * two seconds. The controls covered are run, pause, stop, seeks in both modes, frame steps,
 * volume, forward and backward rates, and end-of-stream events. Timed checks wait on the pipeline
 * clock. Positions are compared against kSecond and kFrame, and ten thousand units make one
 * millisecond. One test builds a graph that never loaded a file, to show which calls fail without
 * media.
 */
#include "platform/media/Transport.h"

#include "MediaTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace plat::media::test {
namespace {

class TransportTest : public testing::Test {
protected:
    // Every test starts from the state Preroll leaves, and the first test expects it to read as
    // Stopped.
    void SetUp() override {
        ASSERT_EQ(graph_.RenderFile(Fixture("clip.ogg")), S_OK);
        ASSERT_EQ(graph_.Preroll(kDeadline), S_OK);
    }
    std::int64_t Position() const {
        // The -1 sentinel shows up in a later comparison if GetPosition fails without writing.
        std::int64_t position = -1;
        EXPECT_EQ(transport_.GetPosition(&position), S_OK);
        return position;
    }
    FilterState State() const {
        FilterState state = FilterState::Stopped;
        EXPECT_EQ(transport_.GetState(kDeadline, &state), S_OK);
        return state;
    }
    // Waits on the pipeline's own clock, so the wait is exactly as long as the playback it measures.
    void WaitClock(std::chrono::milliseconds duration) const {
        // Adopt takes the reference that gst_element_get_clock returns, so it is released when
        // clock goes out of scope.
        GstRef<GstClock> clock = GstRef<GstClock>::Adopt(gst_element_get_clock(graph_.Pipeline()));
        ASSERT_TRUE(clock);
        const GstClockTime until = gst_clock_get_time(clock.get()) + duration.count() * GST_MSECOND;
        GstClockID id = gst_clock_new_single_shot_id(clock.get(), until);
        // Blocks until the clock reaches until; a null jitter pointer means lateness is not
        // reported.
        gst_clock_id_wait(id, nullptr);
        gst_clock_id_unref(id);
    }

    // Declaration order is construction order: graph_ needs renderers_, and transport_ needs
    // graph_.
    FakeRendererFactory renderers_;
    MediaGraph graph_{Catalogue(), renderers_};
    Transport transport_{graph_};
};

TEST_F(TransportTest, RunsPausesAndStops) {
    EXPECT_EQ(State(), FilterState::Stopped);
    ASSERT_EQ(transport_.Run(), S_OK);
    EXPECT_EQ(State(), FilterState::Running);
    WaitClock(300ms);
    const std::int64_t playing = Position();
    // 250 ms is the lower bound for a 300 ms wait, leaving slack for start-up.
    EXPECT_GE(playing, 250 * 10000);
    EXPECT_LT(playing, 2 * kSecond);

    ASSERT_EQ(transport_.Pause(), S_OK);
    EXPECT_EQ(State(), FilterState::Paused);
    const std::int64_t paused = Position();
    WaitClock(100ms);
    // While paused the position must not move at all, even with the clock running on.
    EXPECT_EQ(Position(), paused);

    ASSERT_EQ(transport_.Stop(), S_OK);
    EXPECT_EQ(State(), FilterState::Stopped);
    // Stop rewinds the position to zero.
    EXPECT_EQ(Position(), 0);
    std::int64_t duration = 0;
    ASSERT_EQ(transport_.GetDuration(&duration), S_OK);
    // The clip's duration must be within one frame of two seconds.
    EXPECT_LE(std::llabs(duration - 2 * kSecond), kFrame);
}

TEST_F(TransportTest, SeeksLand) {
    struct Case {
        SeekMode mode;
        std::int64_t target;
        std::int64_t lowest;
        std::int64_t highest;
    };
    // An accurate seek lands within a frame of 1.2 s, and a seek to zero lands within the first
    // frame.
    const Case cases[] = {
        {SeekMode::Accurate, 12 * kSecond / 10, 12 * kSecond / 10 - kFrame, 12 * kSecond / 10 + kFrame},
        {SeekMode::KeyFrame, 15 * kSecond / 10, kSecond / 2,
         15 * kSecond / 10}, // the key frame before, one GOP
        {SeekMode::Accurate, 0, 0, kFrame},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(transport_.Seek(c.target, c.mode), S_OK);
        const std::int64_t position = Position();
        EXPECT_GE(position, c.lowest) << c.target;
        EXPECT_LE(position, c.highest) << c.target;
    }
    // A negative target, or one past the two-second duration, is rejected.
    EXPECT_EQ(transport_.Seek(-1, SeekMode::Accurate), E_INVALIDARG);
    EXPECT_EQ(transport_.Seek(3 * kSecond, SeekMode::Accurate), E_INVALIDARG);
}

TEST_F(TransportTest, SeeksWhileRunning) {
    ASSERT_EQ(transport_.Run(), S_OK);
    ASSERT_EQ(transport_.Seek(kSecond, SeekMode::Accurate), S_OK);
    EXPECT_EQ(State(), FilterState::Running);
    const std::int64_t position = Position();
    EXPECT_GE(position, kSecond - kFrame);
    // The upper bound allows five frames because the graph keeps playing between the seek and the
    // read.
    EXPECT_LT(position, kSecond + 5 * kFrame);
}

TEST_F(TransportTest, ReportsTheEndOfTheStream) {
    // The seek lands 0.2 s before the end, so running reaches EC_COMPLETE quickly.
    ASSERT_EQ(transport_.Seek(18 * kSecond / 10, SeekMode::Accurate), S_OK);
    ASSERT_EQ(transport_.Run(), S_OK);
    const auto event = graph_.Events().WaitFor(EC_COMPLETE, kDeadline);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->param1, S_OK);
}

// An end still queued when a flushing seek starts the stream over belongs to the data thrown away; the
// end that the seek leads to is told.
TEST_F(TransportTest, AnEndQueuedBeforeASeekIsDroppedByIt) {
    ASSERT_EQ(transport_.Seek(18 * kSecond / 10, SeekMode::Accurate), S_OK);
    ASSERT_EQ(transport_.Run(), S_OK);
    const auto reached = graph_.Events().WaitFor(EC_COMPLETE, kDeadline);
    ASSERT_TRUE(reached.has_value());
    graph_.Events().Push(*reached); // not yet read by the host when the seek comes
    ASSERT_EQ(transport_.Seek(18 * kSecond / 10, SeekMode::Accurate), S_OK);
    const auto next = graph_.Events().TryPop();
    // TryPop may return some other event, and only a leftover EC_COMPLETE fails the check.
    EXPECT_FALSE(next && next->code == EC_COMPLETE) << "the end before the seek";
    const auto end = graph_.Events().WaitFor(EC_COMPLETE, kDeadline);
    ASSERT_TRUE(end.has_value()) << "the end after the seek";
    // A different param2 shows that the end received is a new event, not the one pushed back.
    EXPECT_NE(end->param2, reached->param2);
}

TEST_F(TransportTest, StepsOneFrame) {
    // Zero frames is rejected before any state change.
    EXPECT_EQ(transport_.Step(0), E_INVALIDARG);
    const std::int64_t before = Position();
    ASSERT_EQ(transport_.Step(1), S_OK);
    ASSERT_TRUE(graph_.Events().WaitFor(EC_STEP_COMPLETE, kDeadline).has_value());
    // Waiting for PAUSED after the step event lets the position settle before it is read.
    ASSERT_EQ(graph_.WaitForState(GST_STATE_PAUSED, std::chrono::steady_clock::now() + kDeadline), S_OK);
    EXPECT_EQ(Position() - before, kFrame);
    ASSERT_EQ(transport_.Run(), S_OK);
    // Stepping is refused while the graph runs.
    EXPECT_EQ(transport_.Step(1), VFW_E_WRONG_STATE);
}

TEST_F(TransportTest, VolumeRoundTrips) {
    // Every value from 0 down to -10000 round-trips exactly; -10000 is the lowest accepted.
    for (const long volume : {0L, -1L, -600L, -2500L, -9999L, -10000L}) {
        ASSERT_EQ(transport_.SetVolume(volume), S_OK);
        long read = 1;
        ASSERT_EQ(transport_.GetVolume(&read), S_OK);
        EXPECT_EQ(read, volume);
    }
    EXPECT_EQ(transport_.SetVolume(1), E_INVALIDARG);
    EXPECT_EQ(transport_.SetVolume(-10001), E_INVALIDARG);
    // -2000 maps to a linear gain of 0.1, and a gain of 2.0 maps to 0, the top of the range.
    EXPECT_DOUBLE_EQ(Transport::LinearFromVolume(-2000), 0.1);
    EXPECT_EQ(Transport::VolumeFromLinear(2.0), 0);
}

TEST_F(TransportTest, ChangesTheRate) {
    // Zero, NaN and infinity are rejected.
    for (const double rate : {0.0, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(transport_.SetRate(rate), E_INVALIDARG) << rate;
    }
    ASSERT_EQ(transport_.SetRate(2.0), S_OK);
    EXPECT_EQ(transport_.Rate(), 2.0);
    ASSERT_EQ(transport_.Run(), S_OK);
    WaitClock(300ms);
    // 300 ms at rate 2 would be 600 ms of media; 500 ms leaves slack.
    EXPECT_GE(Position(), 500 * 10000); // twice the clock's pace
}

// Backwards the position runs towards the start at the rate's pace, and the start ends the stream; a
// stop returns to normal speed.
TEST_F(TransportTest, PlaysBackwardsTowardsTheStart) {
    const std::int64_t from = 15 * kSecond / 10;
    ASSERT_EQ(transport_.Seek(from, SeekMode::Accurate), S_OK);
    ASSERT_EQ(transport_.SetRate(-2.0), S_OK);
    EXPECT_EQ(transport_.Rate(), -2.0);
    // Changing the rate must not move the position forward.
    EXPECT_LE(Position(), from);
    ASSERT_EQ(transport_.Run(), S_OK);
    WaitClock(300ms);
    const std::int64_t position = Position();
    EXPECT_LT(position, from - 400 * 10000) << "600 ms back at twice the speed";
    EXPECT_GT(position, from - 900 * 10000);
    const auto end = graph_.Events().WaitFor(EC_COMPLETE, kDeadline);
    ASSERT_TRUE(end.has_value()) << "the start ends the stream";
    ASSERT_EQ(transport_.Stop(), S_OK);
    EXPECT_EQ(transport_.Rate(), 1.0);
}

// The graph renders no file here, so there is no audio renderer and nothing to seek.
TEST(TransportWithoutAudioTest, VolumeNeedsAnAudioRenderer) {
    FakeRendererFactory renderers;
    MediaGraph graph(Catalogue(), renderers);
    Transport transport(graph);
    EXPECT_EQ(transport.SetVolume(0), E_NOINTERFACE);
    long volume = 0;
    EXPECT_EQ(transport.GetVolume(&volume), E_NOINTERFACE);
    // A null out-pointer yields E_POINTER rather than E_NOINTERFACE.
    EXPECT_EQ(transport.GetVolume(nullptr), E_POINTER);
    EXPECT_EQ(transport.Seek(0, SeekMode::Accurate), VFW_E_WRONG_STATE);
}

} // namespace
} // namespace plat::media::test
