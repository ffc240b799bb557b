// The subpicture stream switched while a picture of the stream before it shows, on a manual clock (what
// shows when is then measured against the clock, whatever the machine's load): the old picture goes at
// once, and the new stream's picture shows from its next unit, whether or not the new stream had a unit
// before the switch.
#include "DvdPlayback.h"

#include <gtest/gtest.h>

namespace plat::dvd::test {
namespace {

using media::S_OK;

constexpr int kLeftBlock = 160; // inside the block of stream 0, shown throughout the title
constexpr int kBlockRow = 390;
constexpr double kPace = 200; // ms a picture may come off its time
// The switch takes effect as the reading meets it: pictures read before that (what the video queue
// holds, a third of a second, and a few frames) may still carry the old picture.
constexpr double kReadAheadMs = 500;

double Ms(GstClockTime from, GstClockTime to) {
    return static_cast<double>(GST_CLOCK_DIFF(from, to)) / GST_MSECOND;
}

FrameTest Shows(int x) {
    return [x](const Frame& frame) { return frame.width > x && frame.Brightness(x, kBlockRow) > 200; };
}

FrameTest Lacks(int x) {
    return [x](const Frame& frame) { return frame.width > x && frame.Brightness(x, kBlockRow) < 100; };
}

bool IsSecond(const media::GraphEvent& event, int second) {
    return event.code == EC_DVD_CURRENT_HMSF_TIME &&
           DvdTimeCode::FromPacked(static_cast<std::uint32_t>(event.param1)).seconds == second;
}

struct SwitchCase {
    const char* name;
    int stream;
    int blockX; // inside the stream's block
};

class DvdSubpictureTest : public testing::TestWithParam<SwitchCase> {};

INSTANTIATE_TEST_SUITE_P(Streams, DvdSubpictureTest,
                         testing::Values(SwitchCase{"ShownBefore", 1, 560}, // from 0 to 1 s and from 3 s on
                                         SwitchCase{"FirstUnitLater", 2, 360}), // from 3 s on only
                         [](const testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_P(DvdSubpictureTest, ASwitchDropsTheOldPictureAtOnceAndShowsTheNewStreamFromItsNextUnit) {
    const SwitchCase& to = GetParam();
    DvdPlayback playback(PipelineClock::Manual);
    DvdNavigator& nav = playback.Navigator();
    ASSERT_EQ(playback.Open(Fixture("subtitled")), S_OK);
    playback.WatchShown({Shows(kLeftBlock)});
    ASSERT_TRUE(playback.Play());
    ASSERT_TRUE(playback.WaitFor(EC_DVD_TITLE_CHANGE, 1));
    ASSERT_EQ(nav.SetSubpictureState(true), S_OK);
    ASSERT_TRUE(playback.WhenShown().front()) << "stream 0's picture was not drawn";

    playback.HoldClockWhenTold([](const media::GraphEvent& event) { return IsSecond(event, 2); });
    bool held = false;
    while (!held) {
        const std::optional<media::GraphEvent> time = playback.WaitFor(EC_DVD_CURRENT_HMSF_TIME);
        ASSERT_TRUE(time) << "the title did not reach its second 2";
        held = IsSecond(*time, 2);
    }
    const GstClockTime switched = playback.Now();
    playback.WatchShown({Lacks(kLeftBlock), Shows(to.blockX)});
    ASSERT_EQ(nav.SelectSubpictureStream(to.stream), S_OK);
    playback.ReleaseClock();
    const auto shown = playback.WhenShown(3 * kWait);
    ASSERT_TRUE(shown[0]) << "stream 0's picture stayed";
    EXPECT_LE(Ms(switched, *shown[0]), kReadAheadMs) << "stream 0's picture stayed that long";
    ASSERT_TRUE(shown[1]) << "the new stream's next picture was not drawn";
    EXPECT_NEAR(Ms(switched, *shown[1]), 1000, kPace) << "the new stream's picture due at 3 s";
}

} // namespace
} // namespace plat::dvd::test
