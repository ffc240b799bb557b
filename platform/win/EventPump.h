#pragma once
// A wait that keeps the waiting thread's events going: while the thread that runs the application's
// event loop waits for work done elsewhere (a graph getting ready, a file being read), its windows keep
// answering, input is handled and timers fire. Code that waits (the core's) cannot know whether the code
// that called it is ready for events to come meanwhile: the program says so (Allow). Its time is the
// timer host's, so tests move it by hand as they move the timers. Once the application is quitting, its
// event loop no longer runs: the wait then only waits.
#include "platform/win/Timer.h"
#include "platform/win/Types.h"

#include <condition_variable>
#include <mutex>

class QEventLoop;

namespace plat::win {

class EventPump {
public:
    using Clock = TimerHost::Clock;

    // Made on the thread whose events it runs, which must run the application's event loop.
    EventPump();
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    // Whether a pump can be made on the calling thread: it runs the application's event loop, and the
    // program allowed its events to run inside waits.
    static bool Available();
    // Said by a program whose code is ready for its actions to come while a wait runs its events.
    static void Allow(bool allowed);
    static Clock::time_point Now() { return TimerNow(); }

    // On the pump's thread: runs its events until Wake() has been called since the last run (at once
    // when it has), or the deadline has passed. Either may come early: the caller looks again.
    void RunUntil(Clock::time_point deadline);
    // Safe from any thread.
    void Wake();

private:
    static constexpr UINT_PTR kDeadlineTimer = 1;
    static constexpr UINT kWakeMessage = WM_USER; // posted by Wake() to the pump's window

    static LRESULT Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // The timer fires at the deadline; one armed for it already stays as it is (timers have a shortest
    // interval, so a timer armed again just before the deadline would fire after it).
    void ArmFor(Clock::time_point deadline);
    void OnDeadlineTimer();
    void StopLoop();
    void Block(Clock::time_point deadline);

    HWND window_ = 0; // receives the timer of the deadline
    bool armed_ = false;
    Clock::time_point armedFor_;
    std::mutex mutex_;
    std::condition_variable woke_; // for the wait without the event loop
    bool woken_ = false;
    QEventLoop* loop_ = nullptr; // the loop running, which Wake() and the deadline end
    bool loopEnded_ = false;     // by us, not by the application quitting
    bool quitting_ = false;
};

} // namespace plat::win
