// The transport's state machine, seeks and time limits against recording playback controls, with a
// manual timer host for the position clock and the relative-seek debounce.
#include "core/src/engine/TEngineTransport.h"
#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"
#include "core/tests/engine/FakeMediaControl.h"
#include "platform/win/Message.h"
#include "platform/win/Timer.h"
#include "platform/win/Window.h"
#include "platform/win/tests/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace win = plat::win;

namespace {

using Report = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

// Fixture in which the transport runs against FakeMediaControl, with a manual timer host and a
// test window whose procedure feeds WM_TIMER messages back into the transport. Every status, event
// and error the transport raises is collected as a (kind, v1, v2) tuple.
class TEngineTransportTest : public testing::Test {
protected:
    void SetUp() override {
        // Timers are created through the installed manual host, so they only fire when Elapse
        // moves them on.
        win::InstallTimerHost(&timers_);
        context_.window = window_.hwnd();
        context_.control = &control_;
        context_.located.seeking = true;
        context_.located.basicAudio = true;
        // The transport's notion of now is the fake's manual clock, so state waits are measured in
        // the fake's time.
        context_.now = [this] { return control_.Now(); };
        context_.callbacks.status = [this](auto kind, auto v1, auto v2) {
            statuses_.emplace_back(kind, v1, v2);
        };
        context_.callbacks.event = [this](auto kind, auto v1, auto v2) {
            events_.emplace_back(kind, v1, v2);
        };
        context_.callbacks.error = [this](auto kind, auto v1, auto v2) {
            errors_.emplace_back(kind, v1, v2);
        };
    }
    // Uninstalls the host so that no later test reaches this fixture's destroyed timers.
    void TearDown() override { win::InstallTimerHost(nullptr); }

    // Clears statuses, events and recorded calls, but not errors or seeks, which the tests reset
    // themselves where they need to.
    void StartIn(TPlayState state) {
        context_.playState = state;
        statuses_.clear();
        events_.clear();
        control_.calls.clear();
    }
    // Moves the manual timers on and delivers their messages.
    void Elapse(std::uint64_t ms) {
        timers_.Advance(ms);
        // Advancing only posts the WM_TIMER messages of the timers that fire; they reach the
        // window procedure once dispatched.
        win::DispatchPending();
    }

    win::ManualTimerHost timers_;
    FakeMediaControl control_;
    // `context_` is declared before `dvd_` and `transport_` because both take it at construction.
    TEngineContext context_;
    int builds_ = 0;
    TEngineDvd dvd_{context_};
    TEngineTransport transport_{context_, dvd_,
                                [this] {
                                    ++builds_;
                                    context_.playState = TPlayState::Stopped;
                                    return true;
                                },
                                [this] {
                                    context_.playState = TPlayState::NoGraph;
                                    context_.control = nullptr;
                                }};
    // Declared after `transport_`, because its procedure calls into the transport.
    win::testing::TestWindow window_{
        [this](win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
            // Routes the two timer ids to the debounced seek and the position post. Every message
            // then goes on to DefWindowProc.
            if (msg == win::WM_TIMER && wParam == TEngineTransport::kSeekTimer) {
                transport_.SeekToPending();
            } else if (msg == win::WM_TIMER && wParam == TEngineTransport::kPositionTimer) {
                transport_.PostPosition();
            }
            return win::DefWindowProc(hwnd, msg, wParam, lParam);
        }};
    std::vector<Report> statuses_;
    std::vector<Report> events_;
    std::vector<Report> errors_;
};

// One row of the state table: the starting state, the operation, its answer, the state expected
// afterwards and the exact control calls in order.
struct TransitionCase {
    const char* name;
    TPlayState from;
    bool (*operation)(TEngineTransport&);
    bool answer;
    TPlayState to;
    std::vector<std::string> calls;
};

const TransitionCase kTransitions[] = {
    {"pause toggle runs a paused graph",
     TPlayState::Paused,
     [](TEngineTransport& t) { return t.TogglePause(); },
     true,
     TPlayState::Running,
     {"Run"}},
    {"pause toggle pauses a running graph",
     TPlayState::Running,
     [](TEngineTransport& t) { return t.TogglePause(); },
     true,
     TPlayState::Paused,
     {"Pause"}},
    {"pause toggle at a rate resets the rate first",
     TPlayState::Scanning,
     [](TEngineTransport& t) { return t.TogglePause(); },
     true,
     TPlayState::Paused,
     {"SetRate 1.000000", "Pause"}},
    {"pause toggle of a stopped graph fails",
     TPlayState::Stopped,
     [](TEngineTransport& t) { return t.TogglePause(); },
     false,
     TPlayState::Stopped,
     {}},
    {"a rate while paused runs first",
     TPlayState::Paused,
     [](TEngineTransport& t) { return t.SetPlaybackRate(1.0); },
     true,
     TPlayState::Scanning,
     {"Run", "SetRate 1.000000"}},
    {"a backward rate plays a file backwards",
     TPlayState::Running,
     [](TEngineTransport& t) { return t.SetPlaybackRate(-2.0); },
     true,
     TPlayState::Scanning,
     {"SetRate -2.000000"}},
    {"a rate of a stopped graph fails",
     TPlayState::Stopped,
     [](TEngineTransport& t) { return t.SetPlaybackRate(2.0); },
     false,
     TPlayState::Stopped,
     {}},
    {"a frame step pauses and steps one frame",
     TPlayState::Running,
     [](TEngineTransport& t) { return t.StepFrames(10); },
     true,
     TPlayState::Paused,
     {"Pause", "Step"}},
    {"a negative frame count is refused",
     TPlayState::Running,
     [](TEngineTransport& t) { return t.StepFrames(-1); },
     false,
     TPlayState::Running,
     {}},
    {"play from stopped runs",
     TPlayState::Stopped,
     [](TEngineTransport& t) { return t.Play(); },
     true,
     TPlayState::Running,
     {"Run"}},
    {"play at a rate resets the rate after running",
     TPlayState::Scanning,
     [](TEngineTransport& t) { return t.Play(); },
     true,
     TPlayState::Running,
     {"Run", "SetRate 1.000000"}},
    {"stop keeping the graph",
     TPlayState::Running,
     [](TEngineTransport& t) { return t.StopPlayback(true); },
     true,
     TPlayState::Stopped,
     {"Stop"}},
    {"stop releases the graph without taking it back to its start",
     TPlayState::Running,
     [](TEngineTransport& t) { return t.StopPlayback(false); },
     true,
     TPlayState::NoGraph,
     {}},
};

TEST_F(TEngineTransportTest, TransitionsFollowTheStateTable) {
    for (const TransitionCase& row : kTransitions) {
        SCOPED_TRACE(row.name);
        // The row for stopping without keeping the graph nulls the control, so each row restores
        // it.
        context_.control = &control_;
        StartIn(row.from);
        EXPECT_EQ(row.operation(transport_), row.answer);
        EXPECT_EQ(context_.playState, row.to);
        EXPECT_EQ(control_.calls, row.calls);
        // Only a row that succeeds and changes state must report kStatusPlayState; failing or
        // unchanged rows are not checked for it.
        if (row.answer && row.from != row.to) {
            EXPECT_NE(std::find(statuses_.begin(), statuses_.end(), Report(kStatusPlayState, 0, 0)),
                      statuses_.end());
        }
    }
}

// A media file's streams are neither told nor touched: playing must not switch a stream group off.
TEST_F(TEngineTransportTest, PlayInMediaModeLeavesTheStreamsAlone) {
    StartIn(TPlayState::Stopped);
    ASSERT_TRUE(transport_.Play());
    EXPECT_EQ(control_.calls, std::vector<std::string>{"Run"});
    for (const auto& [kind, first, second] : statuses_) {
        EXPECT_TRUE(kind != kStatusAudioStream && kind != kStatusSubpicture && kind != kStatusAngle) << kind;
    }
}

TEST_F(TEngineTransportTest, PlayBuildsWithoutAGraphAndAnnouncesTheMedia) {
    StartIn(TPlayState::NoGraph);
    ASSERT_TRUE(transport_.Play());
    EXPECT_EQ(builds_, 1);
    // Building from NoGraph raises two events in order, the first carrying the fake's default
    // duration of 2000 ms.
    EXPECT_EQ(events_, (std::vector<Report>{{3, 2000, 0}, {0, 1, 1}}));
    EXPECT_NE(std::find(statuses_.begin(), statuses_.end(), Report(kStatusUserOperations, 0xFFF7FCD7, 0)),
              statuses_.end());
    EXPECT_TRUE(timers_.IsArmed(window_.hwnd(), TEngineTransport::kPositionTimer));
    // Successive GetPlayState reads are expected to give first play and then playing, with
    // Report(8, 0, 0) as the last event raised.
    EXPECT_EQ(transport_.GetPlayState(), kPlayStateFirstPlay);
    EXPECT_EQ(events_.back(), Report(8, 0, 0));
    EXPECT_EQ(transport_.GetPlayState(), kPlayStatePlaying);
    ASSERT_TRUE(transport_.SetPlaybackRate(2.0));
    EXPECT_EQ(transport_.GetPlayState(), kPlayStateScanning);
    ASSERT_TRUE(transport_.TogglePause());
    EXPECT_EQ(transport_.GetPlayState(), kPlayStatePaused);
}

// Paused (by the pause toggle or a frame step), the position clock sleeps; playing again wakes it.
TEST_F(TEngineTransportTest, ThePositionClockPostsTheTimeEveryPeriodWhilePlaying) {
    StartIn(TPlayState::Stopped);
    ASSERT_TRUE(transport_.Play());
    events_.clear();
    control_.positionMs = 1234;
    Elapse(TEngineTransport::kPositionPeriodMs);
    EXPECT_EQ(events_, (std::vector<Report>{{2, 1234, 0}}));
    // The unary plus turns each captureless lambda into a function pointer, so both ways of
    // pausing fit one initializer list.
    for (bool (*pause)(TEngineTransport&) : {+[](TEngineTransport& t) { return t.TogglePause(); },
                                             +[](TEngineTransport& t) { return t.StepFrames(1); }}) {
        ASSERT_TRUE(pause(transport_));
        EXPECT_FALSE(timers_.IsArmed(window_.hwnd(), TEngineTransport::kPositionTimer));
        events_.clear();
        Elapse(TEngineTransport::kPositionPeriodMs);
        EXPECT_TRUE(events_.empty());
        ASSERT_TRUE(transport_.TogglePause());
        // Each round moves the position on by 1000 ms, so the rounds expect 2234 and then 3234.
        control_.positionMs += 1000;
        Elapse(TEngineTransport::kPositionPeriodMs);
        EXPECT_EQ(events_, (std::vector<Report>{{2, static_cast<std::uint32_t>(control_.positionMs), 0}}));
    }
}

TEST_F(TEngineTransportTest, AFailedPositionReadIsNeverReportedAsATime) {
    StartIn(TPlayState::Running);
    control_.positionFails = true;
    // `ms` starts at 77; the test only checks that the calls answer false and that no event
    // carries a time.
    std::uint32_t ms = 77;
    std::uint32_t flags = 0;
    EXPECT_FALSE(transport_.GetPosition(ms, flags, nullptr));
    EXPECT_FALSE(transport_.PostPosition());
    EXPECT_FALSE(transport_.SeekRelative(1000));
    EXPECT_TRUE(events_.empty());
}

TEST_F(TEngineTransportTest, WaitingForAStateThatNeverComesEndsAtTheLimit) {
    StartIn(TPlayState::Running);
    control_.stateNeverSettles = true;
    const auto start = control_.Now();
    EXPECT_TRUE(transport_.StopPlayback(true));
    EXPECT_EQ(context_.playState, TPlayState::Stopped);
    const auto waited = control_.Now() - start;
    // Each GetState adds its time-out to the manual clock, so the wait ends between the limit and
    // one poll past it.
    EXPECT_GE(waited, TStateWait::kLimit);
    EXPECT_LE(waited, TStateWait::kLimit + TStateWait::kPoll);
}

struct RelativeCase {
    const char* name;
    std::int64_t positionMs;
    std::int32_t pending;
    std::vector<std::int32_t> deltas;
    std::int64_t targetMs;
};

// Worked rows: from 60000 with nothing pending, three +10000 steps give 90000. With 90000 pending
// at position 61000, +10000 goes on from 90000 to 100000, while -1000 starts from 61000 and gives
// 60000. 7197000 + 5000 would be 7202000, so it clamps to the 7200000 ms duration.
const RelativeCase kRelativeSeeks[] = {
    {"a burst accumulates into one seek", 60000, -1, {10000, 10000, 10000}, 90000},
    {"a burst goes on from the furthest target", 61000, 90000, {10000}, 100000},
    {"a backward step starts from the nearer point", 61000, 90000, {-1000}, 60000},
    {"a target before the start clamps to the start", 3000, -1, {-10000}, 0},
    {"a zero step keeps the current position", 5000, 90000, {0}, 5000},
    {"a target past the end clamps to the end", 7197000, -1, {5000}, 7200000},
    {"a burst past the end stays at the end", 7180000, -1, {10000, 10000, 10000}, 7200000},
};

TEST_F(TEngineTransportTest, RelativeSeeksAreDebouncedAndStayWithinTheFile) {
    for (const RelativeCase& row : kRelativeSeeks) {
        SCOPED_TRACE(row.name);
        StartIn(TPlayState::Running);
        control_.durationMs = 7200000;
        control_.seeks.clear();
        control_.positionMs = row.positionMs;
        context_.pendingSeek = row.pending;
        for (std::int32_t delta : row.deltas) {
            ASSERT_TRUE(transport_.SeekRelative(delta));
            // Waiting one millisecond short of the debounce after each step shows that every step
            // restarts the timer. A timer that did not restart would fire inside the burst.
            Elapse(TEngineTransport::kSeekDebounceMs - 1);
        }
        EXPECT_TRUE(control_.seeks.empty());
        // The last millisecond completes one debounce period after the final step, so exactly one
        // seek must follow.
        Elapse(1);
        ASSERT_EQ(control_.seeks.size(), 1u);
        // The debounced seek goes through a time code: whole 40 ms frames.
        EXPECT_EQ(control_.seeks[0], row.targetMs / 40 * 40 * 10000);
        EXPECT_EQ(context_.pendingSeek, TEngineContext::kNoPendingSeek);
    }
}

// Each seek tells the position it reached at once, also while paused, when no period of the position
// clock may come before playback resumes.
TEST_F(TEngineTransportTest, TimeCodesSeekToWholeSecondsAndFortyMillisecondFrames) {
    StartIn(TPlayState::Paused);
    // 3723456 ms is 1 h 2 min 3 s 456 ms. The expected seek of 3723000 ms carries none of the 456
    // ms.
    ASSERT_TRUE(transport_.SeekToTimeCode(TEngineTransport::PackTimeCode(3723456, false)));
    // 12 frames of 40 ms make the 480 ms seek.
    ASSERT_TRUE(transport_.SeekToTimeCode(0x0C000000)); // 12 frames
    EXPECT_EQ(control_.seeks, (std::vector<std::int64_t>{3723000LL * 10000, 480LL * 10000}));
    EXPECT_EQ(events_, (std::vector<Report>{{2, 3723000, 0}, {2, 480, 0}}));
    EXPECT_EQ(context_.playState, TPlayState::Paused);
    StartIn(TPlayState::NoGraph);
    // Without a graph, a time-code seek is refused.
    EXPECT_FALSE(transport_.SeekToTimeCode(0));
}

TEST_F(TEngineTransportTest, OperationsWithoutSeekingRaiseTheMissingInterfaceError) {
    StartIn(TPlayState::Running);
    context_.located.seeking = false;
    EXPECT_FALSE(transport_.SetPlaybackRate(2.0));
    EXPECT_FALSE(transport_.SeekToTimeCode(0));
    // One error is expected for each refused operation, in call order.
    EXPECT_EQ(errors_, (std::vector<Report>{{10, 3, 0}, {10, 10, 0}}));
}

TEST_F(TEngineTransportTest, VolumeNeedsAGraphWithAudio) {
    StartIn(TPlayState::Running);
    EXPECT_TRUE(transport_.SetVolume(-2500));
    EXPECT_EQ(transport_.GetVolume(), -2500);
    context_.located.basicAudio = false;
    // With basic audio gone, the set is refused and the read answers 0.
    EXPECT_FALSE(transport_.SetVolume(0));
    EXPECT_EQ(transport_.GetVolume(), 0);
}

TEST_F(TEngineTransportTest, TheEndOfTheMediaStopsAtTheStartReadyToPlayAgain) {
    StartIn(TPlayState::Running);
    // 2000 ms equals the fake's default duration, so this is the end of the media.
    control_.positionMs = 2000;
    transport_.EndOfStream();
    EXPECT_EQ(context_.playState, TPlayState::Stopped);
    EXPECT_EQ(statuses_, (std::vector<Report>{{kStatusPlayState, 0, 0}, {kStatusEndOfMedia, 0, 0}}));
    EXPECT_EQ(transport_.GetPlayState(), kPlayStateStopped);
    EXPECT_FALSE(timers_.IsArmed(window_.hwnd(), TEngineTransport::kPositionTimer));
    ASSERT_TRUE(transport_.Play());
    // The fake's Stop clears its position, so the play that follows starts from 0.
    EXPECT_EQ(control_.calls, (std::vector<std::string>{"Stop", "Run"}));
    EXPECT_EQ(control_.positionMs, 0);
}

} // namespace
