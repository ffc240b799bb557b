/*
 * Keeps armed timers in a map keyed by window and id, each with its interval and next due time on
 * a millisecond clock that only Advance moves. Advance collects the expiries a step passes and
 * moves each due time forward under the lock, then posts WM_TIMER for them outside it. The other
 * methods read or edit the map under the same lock.
 */
#include "platform/win/Timer.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace plat::win {

void ManualTimerHost::Arm(HWND hwnd, UINT_PTR id, UINT elapseMs) {
    std::lock_guard lock(mutex_);
    // An interval of 0 becomes 1, so a due time always lies ahead of now and the division in
    // Advance never divides by zero.
    const UINT interval = std::max<UINT>(elapseMs, 1);
    // Arming an id that is already armed replaces its entry, so its period restarts from the
    // present time.
    timers_[{hwnd, id}] = Armed{interval, nowMs_ + interval};
}

void ManualTimerHost::Disarm(HWND hwnd, UINT_PTR id) {
    std::lock_guard lock(mutex_);
    timers_.erase({hwnd, id});
}

void ManualTimerHost::DisarmAll(HWND hwnd) {
    std::lock_guard lock(mutex_);
    std::erase_if(timers_, [&](const auto& timer) { return timer.first.first == hwnd; });
}

void ManualTimerHost::Advance(std::uint64_t ms) {
    using Expiry = std::tuple<std::uint64_t, HWND, UINT_PTR>;
    std::vector<Expiry> expired;
    {
        std::lock_guard lock(mutex_);
        nowMs_ += ms;
        for (auto& [key, timer] : timers_) {
            if (timer.dueMs > nowMs_) {
                continue;
            }
            expired.emplace_back(timer.dueMs, key.first, key.second);
            // The next expiry stays on the timer's period, past the missed ones.
            const std::uint64_t missed = (nowMs_ - timer.dueMs) / timer.elapseMs;
            timer.dueMs += (missed + 1) * timer.elapseMs;
        }
    }
    // Tuples order by due time first, so earlier expiries are posted first; ties fall to window,
    // then id.
    std::sort(expired.begin(), expired.end());
    // Posting happens with the host's lock released, so the handle table and queue calls never run
    // under it.
    for (const auto& [dueMs, hwnd, id] : expired) {
        PostTimerExpiry(hwnd, id);
    }
}

TimerHost::Clock::time_point ManualTimerHost::Now() const {
    return Clock::time_point(std::chrono::milliseconds(NowMs()));
}

std::uint64_t ManualTimerHost::NowMs() const {
    std::lock_guard lock(mutex_);
    return nowMs_;
}

bool ManualTimerHost::IsArmed(HWND hwnd, UINT_PTR id) const {
    std::lock_guard lock(mutex_);
    return timers_.contains({hwnd, id});
}

std::size_t ManualTimerHost::ArmedCount() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

} // namespace plat::win
