// A wait that runs the thread's events: messages posted to the thread's windows and Qt's own events are
// handled while it waits, a wake from another thread ends it, and its deadline is kept on the timers'
// clock (moved by hand here). Only where the program allowed it and on the application's thread.
#include "platform/win/EventPump.h"
#include "platform/win/Message.h"
#include "platform/win/Timer.h"
#include "platform/win/Window.h"
#include "platform/win/tests/TestWindow.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

namespace plat::win {
namespace {

using namespace std::chrono_literals;
using testing::TestWindow;

constexpr UINT kPing = WM_USER + 7;

class EventPumpTest : public ::testing::Test {
protected:
    EventPumpTest() {
        EventPump::Allow(true);
        InstallTimerHost(&timers_);
    }
    ~EventPumpTest() override {
        InstallTimerHost(nullptr);
        EventPump::Allow(false);
    }

    ManualTimerHost timers_;
};

TEST_F(EventPumpTest, IsAvailableOnlyWhereTheProgramAllowsItOnTheApplicationsThread) {
    EXPECT_TRUE(EventPump::Available());
    bool elsewhere = true;
    std::thread([&] { elsewhere = EventPump::Available(); }).join();
    EXPECT_FALSE(elsewhere);
    EventPump::Allow(false);
    EXPECT_FALSE(EventPump::Available());
}

// The messages posted to the thread's windows and a Qt timer run inside the wait; the last of them
// wakes it, which ends it.
TEST_F(EventPumpTest, HandlesTheThreadsEventsUntilWoken) {
    EventPump pump;
    int pings = 0;
    TestWindow window([&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (msg == kPing) {
            ++pings;
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    });
    PostMessage(window.hwnd(), kPing, 0, 0);
    PostMessage(window.hwnd(), kPing, 0, 0);
    bool timerRan = false;
    QTimer::singleShot(0, [&] {
        timerRan = true;
        pump.Wake();
    });
    pump.RunUntil(EventPump::Now() + 1h);
    EXPECT_EQ(pings, 2);
    EXPECT_TRUE(timerRan);
}

TEST_F(EventPumpTest, AWakeFromAnotherThreadEndsTheWait) {
    EventPump pump;
    std::thread waker([&] { pump.Wake(); });
    pump.RunUntil(EventPump::Now() + 1h);
    waker.join();
    // The wake was taken: the next wait runs until its own deadline.
    QTimer::singleShot(0, [&] { timers_.Advance(1000); });
    const auto deadline = EventPump::Now() + 1s;
    pump.RunUntil(deadline);
    EXPECT_GE(EventPump::Now(), deadline);
}

// The deadline is on the timers' clock: as the test moves it, the wait goes on until the clock reaches
// the deadline, and ends then.
TEST_F(EventPumpTest, EndsAtItsDeadlineOnTheTimersClock) {
    EventPump pump;
    std::vector<std::chrono::milliseconds> seen;
    const auto start = EventPump::Now();
    const auto step = [&](std::uint64_t ms) {
        timers_.Advance(ms);
        seen.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(EventPump::Now() - start));
    };
    QTimer::singleShot(0, [&] { step(4999); });
    QTimer::singleShot(0, [&] { step(1); });
    pump.RunUntil(start + 5s);
    EXPECT_EQ(seen, (std::vector<std::chrono::milliseconds>{4999ms, 5000ms}));
    EXPECT_EQ(EventPump::Now() - start, 5s);
}

// A wake that comes before the wait starts is kept, and a wait whose deadline has passed returns at once.
TEST_F(EventPumpTest, AWakeBeforeTheWaitOrAPassedDeadlineEndsItAtOnce) {
    EventPump pump;
    pump.Wake();
    pump.RunUntil(EventPump::Now() + 1h);
    pump.RunUntil(EventPump::Now());
    SUCCEED();
}

} // namespace
} // namespace plat::win
