#pragma once
// Runs one task on a thread of its own each time it is asked: a task that waits on something (a
// renderer holding what it was given) keeps no caller waiting. Asks that come before a run starts make
// one run. The thread starts with the first ask; the destructor lets the run under way end and joins
// the thread, so the task never runs after its owner is gone.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace plat::dvd {

class CoalescingTaskThread {
public:
    explicit CoalescingTaskThread(std::function<void()> task);
    ~CoalescingTaskThread();
    CoalescingTaskThread(const CoalescingTaskThread&) = delete;
    CoalescingTaskThread& operator=(const CoalescingTaskThread&) = delete;

    // Any thread; returns at once.
    void Ask();

private:
    void Run();

    const std::function<void()> task_;
    std::mutex mutex_;
    std::condition_variable asked_;
    bool pending_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace plat::dvd
