#pragma once
// Callbacks told of something on whichever thread it happens, each known by the id it was added under.
// The list's lock is held while they run, so that removing one returns once a call of it under way on
// another thread has finished; a callback must not add or remove callbacks of its own list.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace plat::win {

template <class... Args> class ListenerList {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Listener listener) {
        std::lock_guard lock(mutex_);
        const Id id = nextId_++;
        listeners_.emplace_back(id, std::move(listener));
        return id;
    }

    void Remove(Id id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }

    void Tell(Args... args) const {
        std::lock_guard lock(mutex_);
        for (const auto& [id, listener] : listeners_) {
            listener(args...);
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Id, Listener>> listeners_;
    Id nextId_ = 1;
};

} // namespace plat::win
