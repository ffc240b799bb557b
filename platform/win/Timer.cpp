/*
 * Keeps each window's timer ids in its HandleTable entry and arms or disarms them on the active
 * host, the installed one or else Qt's. Hosts report expiries through PostTimerExpiry, which hands
 * them to the window's queue. SetTimer and KillTimer act only on the owning thread.
 */
#include "platform/win/Timer.h"

#include "platform/win/HandleTable.h"
#include "platform/win/QtTimerHost.h"
#include "platform/win/ThreadQueue.h"

#include <algorithm>
#include <atomic>

namespace plat::win {

namespace {

// The bounds Windows puts on a timer's interval.
constexpr UINT kMinimumElapseMs = 10;
constexpr UINT kMaximumElapseMs = 0x7FFFFFFF;

std::atomic<TimerHost*> installedHost{nullptr};

} // namespace

TimerHost& ActiveTimerHost() {
    TimerHost* host = installedHost.load();
    // Qt's host serves whenever none is installed, including after InstallTimerHost(nullptr).
    return host != nullptr ? *host : QtTimerHost::Instance();
}

TimerHost::Clock::time_point TimerNow() {
    return ActiveTimerHost().Now();
}

void InstallTimerHost(TimerHost* host) {
    installedHost.store(host);
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs) {
    auto& table = HandleTable::Instance();
    // The id is recorded in the window's entry before arming, so KillTimer can tell it was set.
    if (id == 0 || !table.OwnedByCallingThread(hwnd) ||
        !table.Access(hwnd, [&](WindowEntry& entry) { entry.timers.insert(id); })) {
        return 0;
    }
    // Example: an interval of 0 or 5 ms arms for 10 ms.
    ActiveTimerHost().Arm(hwnd, id, std::clamp(elapseMs, kMinimumElapseMs, kMaximumElapseMs));
    return id;
}

bool KillTimer(HWND hwnd, UINT_PTR id) {
    auto& table = HandleTable::Instance();
    bool armed = false;
    if (table.OwnedByCallingThread(hwnd)) {
        table.Access(hwnd, [&](WindowEntry& entry) { armed = entry.timers.erase(id) > 0; });
    }
    // The host is told only for ids the entry had, so killing an unknown id returns false and
    // reaches no host.
    if (armed) {
        ActiveTimerHost().Disarm(hwnd, id);
    }
    return armed;
}

void PostTimerExpiry(HWND hwnd, UINT_PTR id) {
    // A window with no queue gets nothing posted.
    if (const auto queue = HandleTable::Instance().QueueOf(hwnd)) {
        queue->PostTimer(hwnd, id);
    }
}

} // namespace plat::win
