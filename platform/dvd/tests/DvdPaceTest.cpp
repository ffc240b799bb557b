// The disc's place told as the picture shows it, play at other rates and the stopped graph's seek to
// the start, on the test discs: time events in step with the clock, titles told when their first
// frame shows, a still that holds its picture for its pause on the clock and the title after it shown
// from its start, a menu's pause that the pointer moving over its buttons does not lengthen, scans that move
// the picture at about their speed. The pipelines run on a manual clock, and every pace is measured against
// its time, so that the machine's load does not change it.
#include "CaseName.h"
#include "DvdPlayback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace plat::dvd::test {
namespace {

using media::S_OK;

// Milliseconds of clock time from one time to another.
double Ms(GstClockTime from, GstClockTime to) {
    return static_cast<double>(GST_CLOCK_DIFF(from, to)) / GST_MSECOND;
}

constexpr double kPace = 200; // ms the time events may stray from the clock
constexpr double kFrameMs = 1001.0 / 30;
// Where one place follows another without a pause, the next picture comes within this of when it is due.
constexpr double kJoin = 2 * kFrameMs;
constexpr double kFourSecondTitleMs = 120 * kFrameMs;

bool Near(std::uint32_t rgb, std::uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) >
            24) {
            return false;
        }
    }
    return true;
}

double TitleMs(const Told& told) {
    const DvdTimeCode time = DvdTimeCode::FromPacked(static_cast<std::uint32_t>(told.event.param1));
    return static_cast<double>(time.Ticks(static_cast<std::uint32_t>(told.event.param2))) * 1000.0 /
           kDvdTicksPerSecond;
}

// The largest difference between how far the title time moved and how far the clock moved (times the
// speed), each event against the first.
double LargestStray(const std::vector<Told>& times, double speed = 1.0) {
    double largest = 0;
    for (const Told& told : times) {
        const double moved = TitleMs(told) - TitleMs(times.front());
        const double elapsed = Ms(times.front().at, told.at);
        largest = std::max(largest, std::abs(moved - speed * elapsed));
    }
    return largest;
}

class DvdPaceTest : public ::testing::Test {
protected:
    void StartTitle(std::uint32_t title) {
        ASSERT_EQ(playback_.Open(Fixture("disc")), S_OK);
        ASSERT_TRUE(playback_.Play());
        ASSERT_TRUE(playback_.WaitFor(EC_DVD_STILL_ON)) << "the menu was not reached";
        ASSERT_EQ(Nav().PlayTitle(title), S_OK);
        ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, title));
    }
    static bool IsSecond(const media::GraphEvent& event, int second) {
        return event.code == EC_DVD_CURRENT_HMSF_TIME &&
               DvdTimeCode::FromPacked(static_cast<std::uint32_t>(event.param1)).seconds == second;
    }
    // Waits for the time event of the second in the title.
    bool WaitForSecond(int second) {
        for (auto event = playback_.WaitFor(EC_DVD_CURRENT_HMSF_TIME); event;
             event = playback_.WaitFor(EC_DVD_CURRENT_HMSF_TIME)) {
            if (IsSecond(*event, second)) {
                return true;
            }
        }
        return false;
    }
    // The title's first picture shows as the pause before it ends (within two frames), and the title's
    // time is told from 0 with it.
    void ExpectTitleStartsAsThePauseEnds(std::uint32_t title, GstClockTime firstShown) const {
        const std::vector<Told> ends = playback_.History(EC_DVD_STILL_OFF);
        ASSERT_FALSE(ends.empty()) << "the pause did not end";
        const double after = Ms(ends.back().at, firstShown);
        EXPECT_GE(after, 0) << "title " << title << " showed during the pause";
        EXPECT_LE(after, kJoin) << "title " << title << " showed that long after the pause";
        const std::vector<Told> times = TimesFrom(TitleTold(title).order);
        ASSERT_FALSE(times.empty());
        EXPECT_EQ(TitleMs(times.front()), 0.0);
        EXPECT_NEAR(Ms(firstShown, times.front().at), 0, kFrameMs);
    }
    // The same, and the clock stands still from that event on until released: the test gives its
    // command at that second however late its thread runs.
    bool HoldAtSecond(int second) {
        playback_.HoldClockWhenTold(
            [second](const media::GraphEvent& event) { return IsSecond(event, second); });
        return WaitForSecond(second);
    }
    // The time events told from the place in the history on.
    std::vector<Told> TimesFrom(std::size_t place) const {
        std::vector<Told> times = playback_.History(EC_DVD_CURRENT_HMSF_TIME);
        times.erase(
            std::remove_if(times.begin(), times.end(), [&](const Told& t) { return t.order < place; }),
            times.end());
        return times;
    }
    // The title's last change event (an event nobody told when there was none).
    Told TitleTold(std::uint32_t title) const {
        Told last{{}, GST_CLOCK_TIME_NONE, ~std::size_t{0}};
        for (const Told& told : playback_.History(EC_DVD_TITLE_CHANGE)) {
            if (told.event.param1 == title) {
                last = told;
            }
        }
        return last;
    }
    DvdNavigator& Nav() { return playback_.Navigator(); }

    DvdPlayback playback_{PipelineClock::Manual};
};

TEST_F(DvdPaceTest, TimeEventsKeepPaceWithTheClock) {
    StartTitle(1);
    ASSERT_TRUE(WaitForSecond(4));
    const std::vector<Told> times = TimesFrom(TitleTold(1).order);
    ASSERT_GE(times.size(), 5u);
    EXPECT_EQ(TitleMs(times.front()), 0.0);
    EXPECT_LE(LargestStray(times), kPace);
}

TEST_F(DvdPaceTest, AfterATitleJumpTheTimeStartsAtZeroAndKeepsPace) {
    StartTitle(1);
    ASSERT_TRUE(HoldAtSecond(2));
    ASSERT_EQ(Nav().PlayTitle(2), S_OK);
    playback_.ReleaseClock();
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, 2));
    ASSERT_TRUE(WaitForSecond(2));
    const std::vector<Told> times = TimesFrom(TitleTold(2).order);
    ASSERT_GE(times.size(), 3u);
    EXPECT_EQ(TitleMs(times.front()), 0.0);
    EXPECT_LE(LargestStray(times), kPace)
        << "the first times came " << Ms(times[0].at, times[2].at) << " ms apart";
}

// Title 1 (4 s, dark blue) ends in a jump to title 3 (olive): title 3 is told when its first frame
// shows, not while title 1 is still on the screen.
TEST_F(DvdPaceTest, AChainedTitleIsToldWhenItsFirstFrameShows) {
    ASSERT_EQ(playback_.Open(Fixture("chained")), S_OK);
    playback_.WatchShown({[](const Frame& f) { return Near(f.Rgb(100, 100), 0x000050); },
                          [](const Frame& f) { return Near(f.Rgb(100, 100), 0x505000); }});
    ASSERT_TRUE(playback_.Play());
    const auto shown = playback_.WhenShown(3 * kWait);
    ASSERT_TRUE(shown[0]) << "title 1 did not show";
    ASSERT_TRUE(shown[1]) << "title 3 did not show";
    const GstClockTime title1 = *shown[0];
    const GstClockTime title3 = *shown[1];
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, 3));
    EXPECT_NEAR(Ms(title1, title3), kFourSecondTitleMs, kJoin) << "title 1 plays to its end, title 3 at once";
    EXPECT_NEAR(Ms(title3, TitleTold(3).at), 0, kPace);
    DvdLocation location;
    ASSERT_EQ(Nav().GetCurrentLocation(&location), S_OK);
    EXPECT_EQ(location.title, 3u);
    // Title 3 (3 s) ends the disc: the stop is told when its last frame has been shown, not when the
    // reading reached the end.
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_DOMAIN_CHANGE, static_cast<std::int64_t>(DvdDomain::Stop)));
    const std::vector<Told> domains = playback_.History(EC_DVD_DOMAIN_CHANGE);
    EXPECT_GE(Ms(title3, domains.back().at), 2600);
}

// The still-menu disc: a second of red picture held for a 3 s pause, then title 1 (4 s, dark blue), then
// title 3 (olive). The pause holds the red picture on the clock the picture runs on, and title 1 then
// shows from its first picture as the pause ends, its time keeping pace from 0, for all its four seconds;
// title 3 follows at once.
TEST_F(DvdPaceTest, ATitleAfterAPausedStillShowsFromItsStartInStepWithItsTime) {
    ASSERT_EQ(playback_.Open(Fixture("stillmenu")), S_OK);
    playback_.WatchShown({[](const Frame& f) { return Near(f.Rgb(100, 100), 0xFF0000); },
                          [](const Frame& f) { return Near(f.Rgb(100, 100), 0x000050); },
                          [](const Frame& f) { return Near(f.Rgb(100, 100), 0x505000); }});
    ASSERT_TRUE(playback_.Play());
    const auto shown = playback_.WhenShown(4 * kWait);
    ASSERT_TRUE(shown[0] && shown[1] && shown[2]) << "the menu, title 1 and title 3 did not all show";
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, 3));
    EXPECT_GE(Ms(*shown[0], *shown[1]), 4000 - kPace) << "the red second and its pause";
    EXPECT_NEAR(Ms(*shown[1], TitleTold(1).at), 0, kPace);
    EXPECT_NEAR(Ms(*shown[2], TitleTold(3).at), 0, kPace);
    ExpectTitleStartsAsThePauseEnds(1, *shown[1]);
    EXPECT_NEAR(Ms(*shown[1], *shown[2]), kFourSecondTitleMs, kJoin) << "title 1 plays to its end";
    std::vector<Told> times = TimesFrom(TitleTold(1).order);
    std::erase_if(times, [&](const Told& t) { return t.order >= TitleTold(3).order; });
    std::string told;
    for (const Told& t : times) {
        told += std::to_string(TitleMs(t)) + " ms at " + std::to_string(Ms(times.front().at, t.at)) + "; ";
    }
    ASSERT_GE(times.size(), 4u) << told;
    EXPECT_EQ(TitleMs(times.front()), 0.0) << told;
    EXPECT_LE(LargestStray(times), kPace) << told;
}

// The timed menu: a second of navy picture with two buttons, held for a 3 s pause whose end plays title 1
// (dark grey); its second button plays title 2 (dark green). Halfway through the pause the pointer moves
// over the buttons: onto the second, within it, back onto the first and within that.
class DvdTimedMenuTest : public DvdPaceTest {
protected:
    static constexpr std::uint32_t kMenu = 0x000080;
    static constexpr std::uint32_t kTitle1 = 0x202020;
    static constexpr std::uint32_t kTitle2 = 0x005000;

    static FrameTest Shows(std::uint32_t rgb) {
        return [rgb](const Frame& f) { return Near(f.Rgb(100, 100), rgb); };
    }
    // Plays the menu until halfway through its pause, where the clock is held.
    void PlayToHalfwayThroughThePause() {
        ASSERT_EQ(playback_.Open(Fixture("timedmenu")), S_OK);
        playback_.HoldClockWhenTold([](const media::GraphEvent& e) { return e.code == EC_DVD_STILL_ON; });
        ASSERT_TRUE(playback_.Play());
        ASSERT_TRUE(playback_.WaitFor(EC_DVD_STILL_ON)) << "the menu was not reached";
        const GstClockTime still = playback_.History(EC_DVD_STILL_ON).front().at;
        ASSERT_TRUE(playback_.RunClockTo(still + 1500 * GST_MSECOND));
    }
    // The same, and the pointer moves.
    void MovePointerDuringThePause() {
        ASSERT_NO_FATAL_FAILURE(PlayToHalfwayThroughThePause());
        const std::tuple<int, int, std::uint32_t> moves[] = {
            {500, 230, 2}, {520, 240, 2}, {200, 230, 1}, {210, 235, 1}};
        for (const auto& [x, y, button] : moves) {
            ASSERT_EQ(Nav().SelectAtPosition(x, y), S_OK);
            std::uint32_t buttons = 0;
            std::uint32_t selected = 0;
            ASSERT_EQ(Nav().GetCurrentButton(&buttons, &selected), S_OK);
            EXPECT_EQ(selected, button) << x << ", " << y;
        }
        EXPECT_NE(Nav().SelectAtPosition(360, 100), S_OK) << "no button there";
    }
};

TEST_F(DvdTimedMenuTest, ThePauseEndsOnTimeWhileThePointerMovesOverTheButtons) {
    playback_.WatchShown({Shows(kMenu), Shows(kTitle1)});
    MovePointerDuringThePause();
    playback_.ReleaseClock();
    const auto shown = playback_.WhenShown(3 * kWait);
    ASSERT_TRUE(shown[0]) << "the menu did not show";
    ASSERT_TRUE(shown[1]) << "title 1 did not follow the pause";
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, 1));
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_CURRENT_HMSF_TIME)) << "title 1's time was not told";
    EXPECT_EQ(playback_.History(EC_DVD_STILL_ON).size(), 1u) << "the pause started over";
    const std::vector<Told> ends = playback_.History(EC_DVD_STILL_OFF);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(Ms(*shown[0], ends.front().at), 4000, kPace) << "the menu's second and its pause";
    ExpectTitleStartsAsThePauseEnds(1, *shown[1]);
    EXPECT_EQ(TitleTold(2).order, ~std::size_t{0});
}

TEST_F(DvdTimedMenuTest, AButtonActivatedDuringThePauseActsAtOnce) {
    playback_.WatchShown({Shows(kTitle2)});
    MovePointerDuringThePause();
    const GstClockTime activated = playback_.Now();
    ASSERT_EQ(Nav().ActivateAtPosition(500, 230), S_OK);
    playback_.ReleaseClock();
    const auto shown = playback_.WhenShown(3 * kWait);
    ASSERT_TRUE(shown[0]) << "title 2 did not show";
    EXPECT_LT(Ms(activated, *shown[0]), 500);
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, 2));
    EXPECT_EQ(TitleTold(1).order, ~std::size_t{0}) << "the pause's end played title 1 too";
}

// Halfway through the menu's pause the graph pauses for two seconds of the clock: the menu's pause holds
// with it (the graph's pause completes on the held picture), and title 1 follows the menu's second, its
// pause and the two seconds paused, as the pause ends.
TEST_F(DvdTimedMenuTest, PausingTheGraphHoldsTheMenusPause) {
    playback_.WatchShown({Shows(kMenu), Shows(kTitle1)});
    PlayToHalfwayThroughThePause();
    ASSERT_TRUE(playback_.Pause()) << "the graph did not pause on the held menu";
    ASSERT_TRUE(playback_.RunClockTo(playback_.Now() + 2 * GST_SECOND));
    EXPECT_TRUE(playback_.History(EC_DVD_STILL_OFF).empty()) << "the pause ended while the graph was paused";
    ASSERT_TRUE(playback_.Play());
    playback_.ReleaseClock();
    const auto shown = playback_.WhenShown(3 * kWait);
    ASSERT_TRUE(shown[0] && shown[1]) << "the menu and title 1 did not both show";
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, 1));
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_CURRENT_HMSF_TIME));
    const std::vector<Told> ends = playback_.History(EC_DVD_STILL_OFF);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(Ms(*shown[0], ends.front().at), 6000, kPace)
        << "the menu's second, its pause and the graph's";
    ExpectTitleStartsAsThePauseEnds(1, *shown[1]);
}

// A jump while the graph is paused, on each test disc: the graph pauses at once wherever it is (in a title,
// in a menu held until a button is chosen, in a menu's timed pause); the place jumped to is told as its
// first picture prerolls and its time goes on from there once the graph plays, in step with the clock;
// the disc's end after a short last title is not told before that title has played.
enum class PausedIn { Menu, TitleChosenInTheMenu, TitleOfTheFirstPlay };
struct PausedJump {
    const char* disc;
    PausedIn in;
    std::uint32_t title; // played to its second second before the pause
    std::uint32_t toTitle;
    std::uint32_t toChapter; // 0: the title from its start
};

class DvdPausedJumpTest : public DvdPaceTest, public ::testing::WithParamInterface<PausedJump> {
protected:
    void PlayAndPause() {
        const PausedJump& jump = GetParam();
        ASSERT_EQ(playback_.Open(Fixture(jump.disc)), S_OK);
        if (jump.in == PausedIn::Menu) {
            playback_.HoldClockWhenTold([](const media::GraphEvent& e) { return e.code == EC_DVD_STILL_ON; });
        }
        ASSERT_TRUE(playback_.Play());
        if (jump.in != PausedIn::TitleOfTheFirstPlay) {
            ASSERT_TRUE(playback_.WaitFor(EC_DVD_STILL_ON)) << "the menu was not reached";
        }
        if (jump.in == PausedIn::Menu) { // into its pause: the menu's picture and sound have played
            const GstClockTime still = playback_.History(EC_DVD_STILL_ON).front().at;
            ASSERT_TRUE(playback_.RunClockTo(still + 1500 * GST_MSECOND));
        }
        if (jump.in == PausedIn::TitleChosenInTheMenu) {
            ASSERT_EQ(Nav().PlayTitle(jump.title), S_OK);
        }
        if (jump.in != PausedIn::Menu) {
            ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, jump.title, 3 * kWait));
            ASSERT_TRUE(HoldAtSecond(1));
        }
        ASSERT_TRUE(playback_.Pause()) << "the graph did not pause";
    }
    // Where the place jumped to starts in its title, in ms.
    double StartMs() {
        const PausedJump& jump = GetParam();
        std::vector<std::uint64_t> starts;
        EXPECT_EQ(Nav().GetChapterTimes(jump.toTitle, &starts), S_OK);
        return jump.toChapter > 0 && jump.toChapter <= starts.size() ? starts[jump.toChapter - 1] : 0.0;
    }
    media::HResult Jump() {
        const PausedJump& jump = GetParam();
        return jump.toChapter != 0 ? Nav().PlayChapterInTitle(jump.toTitle, jump.toChapter)
                                   : Nav().PlayTitle(jump.toTitle);
    }
    // The place jumped to, told as its first picture prerolls.
    bool WaitForThePlace() {
        const PausedJump& jump = GetParam();
        if (jump.toTitle != jump.title) {
            return playback_.WaitFor(EC_DVD_TITLE_CHANGE, jump.toTitle);
        }
        return playback_.WaitFor(EC_DVD_CHAPTER_START, jump.toChapter);
    }
};

TEST_P(DvdPausedJumpTest, TheGraphPausesAndPlaysOnFromThePlaceJumpedTo) {
    const PausedJump& jump = GetParam();
    ASSERT_NO_FATAL_FAILURE(PlayAndPause());
    const std::size_t from = playback_.ToldCount();
    ASSERT_EQ(Jump(), S_OK);
    ASSERT_TRUE(WaitForThePlace()) << "the place jumped to was not told while paused";
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_CURRENT_HMSF_TIME)) << "its time was not told while paused";
    DvdDomain domain = DvdDomain::Stop;
    ASSERT_EQ(Nav().GetCurrentDomain(&domain), S_OK);
    EXPECT_EQ(domain, DvdDomain::Title) << "the paused picture is in the title";
    DvdLocation location;
    ASSERT_EQ(Nav().GetCurrentLocation(&location), S_OK);
    EXPECT_EQ(location.title, jump.toTitle);
    ASSERT_TRUE(playback_.Play());
    playback_.ReleaseClock();
    const std::vector<Told> paused = TimesFrom(from);
    ASSERT_FALSE(paused.empty());
    const double fromMs = TitleMs(paused.front());
    EXPECT_NEAR(fromMs, StartMs(), kFrameMs);
    ASSERT_TRUE(WaitForSecond(static_cast<int>(fromMs / 1000) + 1)) << "the title did not play on";
    const std::vector<Told> times = TimesFrom(from);
    EXPECT_LE(LargestStray(times), kPace);
    for (const Told& stop : playback_.History(EC_DVD_DOMAIN_CHANGE)) {
        EXPECT_FALSE(stop.order >= from && stop.event.param1 == static_cast<std::int64_t>(DvdDomain::Stop))
            << "the disc's end was told before the title played";
    }
}

INSTANTIATE_TEST_SUITE_P(Discs, DvdPausedJumpTest,
                         ::testing::Values(PausedJump{"disc", PausedIn::TitleChosenInTheMenu, 1, 1, 3},
                                           PausedJump{"disc.iso", PausedIn::TitleChosenInTheMenu, 1, 2, 0},
                                           PausedJump{"locked", PausedIn::TitleChosenInTheMenu, 2, 2, 2},
                                           PausedJump{"chained", PausedIn::TitleOfTheFirstPlay, 1, 2, 0},
                                           PausedJump{"widemenu", PausedIn::Menu, 0, 2, 0},
                                           PausedJump{"timedmenu", PausedIn::Menu, 0, 2, 0},
                                           PausedJump{"stillmenu", PausedIn::Menu, 0, 1, 2},
                                           PausedJump{"latesound", PausedIn::TitleOfTheFirstPlay, 1, 1, 2},
                                           PausedJump{"latersound", PausedIn::TitleOfTheFirstPlay, 1, 2, 0}),
                         [](const ::testing::TestParamInfo<PausedJump>& info) {
                             return CaseName(info.param.disc);
                         });

// The graph pauses at once wherever the clock stands as the menu's second of picture and sound ends: past
// a renderer's last frame as well as within it (the renderer took the frame as the clock reached its
// start and waits for nothing more), and before the menu's pause starts.
class DvdPauseAtTheMenusEndTest : public DvdPaceTest, public ::testing::WithParamInterface<int> {};

TEST_P(DvdPauseAtTheMenusEndTest, TheGraphPausesAtOnce) {
    ASSERT_EQ(playback_.Open(Fixture("disc")), S_OK);
    playback_.HoldClockWhenTold([](const media::GraphEvent& e) { return e.code == EC_DVD_DOMAIN_CHANGE; });
    ASSERT_TRUE(playback_.Play());
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_DOMAIN_CHANGE));
    const GstClockTime base = gst_element_get_base_time(playback_.Pipeline());
    ASSERT_TRUE(playback_.RunClockTo(base + static_cast<GstClockTime>(GetParam()) * GST_MSECOND));
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_TRUE(playback_.Pause()) << "the graph did not pause";
    EXPECT_LT(std::chrono::steady_clock::now() - asked, kWait / 2) << "the pause waited for data";
    ASSERT_TRUE(playback_.Play());
    playback_.ReleaseClock();
    EXPECT_TRUE(playback_.WaitFor(EC_DVD_STILL_ON)) << "the menu's pause did not follow";
}

// Every 8 ms across the end of the menu's picture (1001 ms) and of its sound.
INSTANTIATE_TEST_SUITE_P(RunningTimes, DvdPauseAtTheMenusEndTest,
                         ::testing::Values(960, 968, 976, 984, 992, 1000, 1008, 1016, 1024, 1032, 1040),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "ms_" + std::to_string(info.param);
                         });

TEST_F(DvdPaceTest, ForwardsAtTwiceTheSpeedTheTimeMovesTwiceAsFast) {
    StartTitle(1);
    ASSERT_TRUE(HoldAtSecond(1));
    const std::size_t from = playback_.ToldCount();
    ASSERT_EQ(Nav().PlayForwards(2.0), S_OK);
    playback_.ReleaseClock();
    ASSERT_TRUE(HoldAtSecond(5));
    const std::vector<Told> times = TimesFrom(from);
    ASSERT_GE(times.size(), 3u);
    const double speed =
        (TitleMs(times.back()) - TitleMs(times.front())) / Ms(times.front().at, times.back().at);
    EXPECT_NEAR(speed, 2.0, 0.5);
    EXPECT_EQ(Nav().PlayForwards(1.0), S_OK);
    playback_.ReleaseClock();
}

// A forward scan goes on from the picture shown: the unit it lands on is not shown again from its start,
// so no earlier time is told.
TEST_F(DvdPaceTest, AForwardScanGoesOnFromThePictureShown) {
    StartTitle(1);
    ASSERT_TRUE(HoldAtSecond(2));
    const std::size_t from = playback_.ToldCount();
    ASSERT_EQ(Nav().PlayForwards(2.0), S_OK);
    playback_.ReleaseClock();
    ASSERT_TRUE(WaitForSecond(4));
    const std::vector<Told> times = TimesFrom(from);
    ASSERT_FALSE(times.empty());
    for (const Told& told : times) {
        EXPECT_GE(TitleMs(told), 2000.0) << "the picture went back";
    }
}

// The scan jumps back from unit to unit; at the title's start it plays on forwards at normal speed.
TEST_F(DvdPaceTest, BackwardsAtTwiceTheSpeedTheTimeMovesBackAndPlaysOnFromTheStart) {
    StartTitle(1);
    ASSERT_TRUE(HoldAtSecond(4));
    const std::size_t from = playback_.ToldCount();
    ASSERT_EQ(Nav().PlayBackwards(2.0), S_OK);
    playback_.ReleaseClock();
    ASSERT_TRUE(WaitForSecond(0)) << "the scan reached the title's start";
    const std::vector<Told> back = TimesFrom(from);
    ASSERT_GE(back.size(), 2u);
    const double speed = (TitleMs(back.back()) - TitleMs(back.front())) / Ms(back.front().at, back.back().at);
    EXPECT_NEAR(speed, -2.0, 0.8);
    ASSERT_TRUE(WaitForSecond(1)) << "at the start the title plays on forwards";
    ASSERT_TRUE(WaitForSecond(2));
    const std::vector<Told> forwards = TimesFrom(back.back().order);
    ASSERT_GE(forwards.size(), 2u);
    EXPECT_NEAR(Ms(forwards[forwards.size() - 2].at, forwards.back().at), 1000, kPace) << "at normal speed";
}

TEST_F(DvdPaceTest, RatesNeedATitleAndASpeed) {
    ASSERT_EQ(playback_.Open(Fixture("disc")), S_OK);
    ASSERT_TRUE(playback_.Play());
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_STILL_ON));
    EXPECT_EQ(Nav().PlayForwards(2.0), VFW_E_DVD_INVALIDDOMAIN) << "a menu plays at its own pace";
    EXPECT_EQ(Nav().PlayBackwards(2.0), VFW_E_DVD_INVALIDDOMAIN);
    ASSERT_EQ(Nav().PlayTitle(1), S_OK);
    ASSERT_TRUE(playback_.WaitFor(EC_DVD_TITLE_CHANGE, 1));
    for (const double speed : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(Nav().PlayForwards(speed), media::E_INVALIDARG) << speed;
        EXPECT_EQ(Nav().PlayBackwards(speed), media::E_INVALIDARG) << speed;
    }
}

// A stopped graph seeks to its start: the disc starts over from its first play, into the menu.
TEST_F(DvdPaceTest, ASeekToTheStartStartsTheDiscOver) {
    StartTitle(1);
    ASSERT_TRUE(WaitForSecond(1));
    EXPECT_FALSE(
        gst_element_seek_simple(playback_.Pipeline(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 2 * GST_SECOND))
        << "other places are reached by the navigator's jumps";
    ASSERT_TRUE(WaitForSecond(2)) << "and the disc plays on";
    ASSERT_TRUE(gst_element_seek_simple(playback_.Pipeline(), GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0));
    EXPECT_TRUE(
        playback_.WaitFor(EC_DVD_DOMAIN_CHANGE, static_cast<std::int64_t>(DvdDomain::VideoManagerMenu)));
    EXPECT_TRUE(playback_.WaitFor(EC_DVD_STILL_ON));
}

} // namespace
} // namespace plat::dvd::test
