/*
 * Drives the subtitle clock. Run loops on its thread, sleeping in AwaitCounting until counting is
 * on and then calling Step every kCountingPause under the shared subtitle lock. Step turns the
 * performance counter's advance into milliseconds, cross-checks it against the tick count, updates
 * time_ and passes the rounded time to ReportRounded, which decides whether report_ is called.
 * Clock state sits under the subtitle lock, while signalMutex_ and signal_ carry the wake-ups and
 * the thread's finish to Stop and Dispose.
 */
#include "core/src/TSubTimer.h"

#include "platform/win/Debug.h"

#include <cstdlib>
#include <limits>

namespace {

// Counts times 1000 can pass the 64-bit range, so the product is formed in 128 bits and clamped
// here.
std::int64_t Saturate64(__int128 value) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

std::int32_t Saturate32(std::int64_t value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < kMin ? kMin : value > kMax ? kMax : value);
}

// Down to a multiple of 10 by the unsigned remainder.
std::int32_t RoundDown(std::int32_t time) {
    // For a non-negative time, 1234 leaves a remainder of 4 and gives 1230.
    const auto remainder = static_cast<std::uint32_t>(time) % TSubTimer::kRoundingMs;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(time) - remainder);
}

} // namespace

TSubTimer::TSubTimer(TCoreObject* owner, std::shared_ptr<std::recursive_mutex> lock,
                     std::shared_ptr<TClockSource> clocks, TReport report)
    : TCoreThread(owner), lock_(std::move(lock)), clocks_(std::move(clocks)), report_(std::move(report)) {}

// keepRunning_ is cleared under signalMutex_ so a thread that is between checking its wait
// predicate and waiting cannot miss the notify.
TSubTimer::~TSubTimer() {
    {
        const std::lock_guard signal(signalMutex_);
        keepRunning_ = false;
    }
    signal_.notify_all();
    Join();
}

void TSubTimer::SetCounting(bool counting) {
    const std::lock_guard lock(*lock_);
    // References restart when counting goes off, or goes on from off. Switching on while already
    // counting keeps the current run's references.
    if (!counting || !counting_) {
        ResetReference();
    }
    {
        const std::lock_guard signal(signalMutex_);
        counting_ = counting;
    }
    if (counting) {
        signal_.notify_all();
    }
}

void TSubTimer::ResetReference() {
    // A failed query is only logged, and frequency_ keeps its previous value.
    if (!clocks_->QueryPerformanceFrequency(frequency_)) {
        plat::win::OutputDebugString("QPF() failed \n");
    }
    referenceTick_ = clocks_->GetTickCount();
    if (!clocks_->QueryPerformanceCounter(referenceCounter_)) {
        plat::win::OutputDebugString("QPC() failed 2");
    }
}

std::int64_t TSubTimer::CounterMs(std::int64_t counts) const {
    // A frequency that was never read (0) gives 0 ms. For example, 30000 counts at 10,000,000 per
    // second give 3 ms.
    return frequency_ > 0 ? Saturate64(static_cast<__int128>(counts) * 1000 / frequency_) : 0;
}

std::int64_t TSubTimer::MsCounts(std::int64_t ms) const {
    return Saturate64(static_cast<__int128>(ms) * frequency_ / 1000);
}

void TSubTimer::Step(std::int32_t time) {
    const std::lock_guard lock(*lock_);
    if (time == kResetReference) {
        ResetReference();
        return;
    }
    // One reading of counting_ serves the whole step, even if another thread switches it
    // meanwhile.
    const bool counting = counting_;
    if (time < 0 && !counting) {
        return; // nothing advances a stopped clock
    }
    std::int64_t counter = 0;
    std::uint32_t tick = 0;
    std::int64_t elapsed = 0;
    if (counting) {
        if (!clocks_->QueryPerformanceCounter(counter)) {
            plat::win::OutputDebugString("QPC() failed 3");
        }
        tick = clocks_->GetTickCount();
        elapsed = CounterMs(counter - referenceCounter_);
        // The difference is taken as unsigned 32 bits, so it stays correct when the tick count
        // wraps.
        const std::int64_t tickElapsed = static_cast<std::uint32_t>(tick - referenceTick_);
        // A counter that disagrees with the tick count does not move the clock.
        if (std::llabs(elapsed - tickElapsed) > kCrossCheckMs) {
            referenceTick_ = clocks_->GetTickCount();
            referenceCounter_ = counter;
            return;
        }
    }
    // kAdvance adds the counted milliseconds; a time of 0 or more replaces the clock's time.
    if (time < 0) {
        time_ = Saturate32(static_cast<std::int64_t>(time_) + elapsed);
    } else {
        time_ = time;
    }
    ReportRounded(RoundDown(time_));
    if (counting) {
        // An advance keeps the fraction of a millisecond that it did not count for the next step.
        referenceCounter_ = time < 0 ? referenceCounter_ + MsCounts(elapsed) : counter;
        referenceTick_ = tick;
    }
}

void TSubTimer::SetPosition(std::int32_t time) {
    const std::lock_guard lock(*lock_);
    if (counting_ || time < 0) {
        Step(time);
        return;
    }
    time_ = time;
    const std::int32_t rounded = RoundDown(time);
    // A clock at 1230 that is given 1236 rounds to 1230 and reports nothing; given 5000, it
    // reports 5000.
    if (rounded == lastReported_) {
        return;
    }
    lastReported_ = rounded;
    if (report_) {
        report_(rounded);
    }
}

void TSubTimer::ReportRounded(std::int32_t rounded) {
    const std::int64_t moved = static_cast<std::int64_t>(rounded) - lastReported_;
    // From a last report of 1230: a rounded 1240 reports; 1000 is ignored and 1230 stays; 9000, or
    // exactly 1230 + 3000, is stored without a report.
    if (moved == 0 || (moved < 0 && -moved <= kJumpMs)) {
        return; // unchanged, or a small step back: the last report stands
    }
    if (moved > 0 && moved < kJumpMs && report_) {
        report_(rounded);
    }
    lastReported_ = rounded; // a jump is taken silently; the next move reports
}

std::int32_t TSubTimer::GetTime() const {
    const std::lock_guard lock(*lock_);
    return time_;
}

bool TSubTimer::Run() {
    // The loop reads the atomic flags without the subtitle lock, and StepFromThread checks
    // keepRunning_ again under that lock.
    while (keepRunning_) {
        if (!counting_) {
            AwaitCounting();
        } else if (StepFromThread()) {
            Pause(kCountingPause);
        } else {
            break;
        }
    }
    plat::win::OutputDebugString("Subtimer thread finished...");
    {
        const std::lock_guard signal(signalMutex_);
        // finished_ is set under signalMutex_ so the wait in Stop sees it.
        finished_ = true;
    }
    signal_.notify_all();
    return true;
}

bool TSubTimer::StepFromThread() {
    const std::lock_guard lock(*lock_);
    if (!keepRunning_) {
        return false;
    }
    Step(kAdvance);
    return true;
}

void TSubTimer::Pause(std::chrono::milliseconds duration) {
    std::unique_lock signal(signalMutex_);
    signal_.wait_for(signal, duration, [this] { return !keepRunning_; });
}

void TSubTimer::AwaitCounting() {
    std::unique_lock signal(signalMutex_);
    signal_.wait(signal, [this] { return !keepRunning_ || counting_; });
}

bool TSubTimer::Stop(std::chrono::milliseconds timeout) {
    {
        const std::lock_guard signal(signalMutex_);
        keepRunning_ = false;
    }
    // Wakes AwaitStop callers, which wait on the atomic itself rather than on signal_.
    keepRunning_.notify_all();
    signal_.notify_all();
    // A thread that never started has nothing to wait for.
    if (!Started()) {
        return true;
    }
    std::unique_lock signal(signalMutex_);
    return signal_.wait_for(signal, timeout, [this] { return finished_; });
}

TSubTimer* TSubTimer::Dispose(std::unique_ptr<TSubTimer> clock, std::chrono::milliseconds timeout) {
    if (clock->Stop(timeout)) {
        // Once the unique_ptr goes out of scope on return, the clock is deleted.
        clock->Join();
        return nullptr;
    }
    // Steps run under the lock and none starts any more: once the lock is ours, the thread will not
    // reach its player again.
    { const std::lock_guard lock(*clock->lock_); }
    plat::win::OutputDebugString("Subtimer thread did not finish: its clock is kept\n");
    // The clock is handed back undeleted for its still-running thread.
    return clock.release();
}
