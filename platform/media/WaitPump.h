#pragma once
// What a thread does while it waits for a graph. Without a pump it blocks. A host whose thread must
// keep answering while it waits (its windows, input, timers) gives a pump that runs its events instead;
// the waits then measure their limits by the pump's clock.
#include <chrono>

namespace plat::media {

class WaitPump {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~WaitPump() = default;

    virtual Clock::time_point Now() const = 0;
    // Runs the thread's events until Wake() has been called since the last run, or the deadline has
    // passed; either may come early.
    virtual void RunUntil(Clock::time_point deadline) = 0;
    // Safe from any thread.
    virtual void Wake() = 0;
};

} // namespace plat::media
