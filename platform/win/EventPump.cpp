#include "platform/win/EventPump.h"

#include "platform/win/Message.h"
#include "platform/win/Window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <string>

namespace plat::win {

namespace {

constexpr std::string_view kClassName = "TovrinEventPump";

std::atomic<bool> allowed{false};

// The interval of a timer that fires no earlier than `left` from now.
UINT TimerMs(EventPump::Clock::duration left) {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<UINT>(std::clamp<std::chrono::milliseconds::rep>(ms, 1, 0x7FFFFFFF));
}

} // namespace

EventPump::EventPump() {
    static const bool registered = RegisterClass(
        WNDCLASS{.lpfnWndProc = &EventPump::Procedure, .lpszClassName = std::string(kClassName)});
    static_cast<void>(registered);
    window_ = CreateWindowEx(0, kClassName, "", 0, 0, 0, 0, 0, 0, this);
}

EventPump::~EventPump() {
    DestroyWindow(window_);
}

bool EventPump::Available() {
    const QCoreApplication* application = QCoreApplication::instance();
    return allowed.load() && application != nullptr && application->thread() == QThread::currentThread();
}

void EventPump::Allow(bool allow) {
    allowed.store(allow);
}

LRESULT EventPump::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<std::intptr_t>(create->lpCreateParams));
    }
    auto* pump = reinterpret_cast<EventPump*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (msg == WM_TIMER && wParam == kDeadlineTimer && pump != nullptr) {
        pump->OnDeadlineTimer();
        return 0;
    }
    if (msg == kWakeMessage && pump != nullptr) {
        pump->StopLoop();
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void EventPump::RunUntil(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    const Clock::duration left = deadline - Now();
    if (std::exchange(woken_, false) || left <= Clock::duration::zero()) {
        return;
    }
    if (quitting_) {
        lock.unlock();
        Block(deadline);
        return;
    }
    QEventLoop loop;
    loop_ = &loop;
    loopEnded_ = false;
    lock.unlock();
    ArmFor(deadline);
    loop.exec();
    lock.lock();
    loop_ = nullptr;
    // The application ended the loop: it is quitting, and its loops end as soon as they start.
    quitting_ = quitting_ || !loopEnded_;
    woken_ = false;
}

void EventPump::ArmFor(Clock::time_point deadline) {
    if (armed_ && armedFor_ == deadline) {
        return;
    }
    armed_ = SetTimer(window_, kDeadlineTimer, TimerMs(deadline - Now())) != 0;
    armedFor_ = deadline;
}

void EventPump::OnDeadlineTimer() {
    KillTimer(window_, kDeadlineTimer);
    armed_ = false;
    StopLoop(); // the waiter looks at the time
}

void EventPump::Block(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    woke_.wait_for(lock, deadline - Now(), [this] { return woken_; });
    woken_ = false;
}

void EventPump::Wake() {
    std::lock_guard lock(mutex_);
    woken_ = true;
    woke_.notify_all();
    if (loop_ != nullptr) {
        // Through the window's queue, which the loop delivers on the pump's thread. A wake that arrives
        // after its loop ended ends a later one early, which the waiter takes as it takes any early end.
        PostMessage(window_, kWakeMessage, 0, 0);
    }
}

void EventPump::StopLoop() {
    std::lock_guard lock(mutex_);
    if (loop_ != nullptr) {
        loopEnded_ = true;
        loop_->exit();
    }
}

} // namespace plat::win
