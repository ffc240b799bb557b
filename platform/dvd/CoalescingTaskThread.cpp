/*
 * Ask sets a pending flag under the mutex and starts the worker on first use. Run clears the flag
 * before each run of the task, so any number of asks during a run cause one more run.
 */
#include "platform/dvd/CoalescingTaskThread.h"

#include <utility>

namespace plat::dvd {

CoalescingTaskThread::CoalescingTaskThread(std::function<void()> task) : task_(std::move(task)) {}

CoalescingTaskThread::~CoalescingTaskThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    asked_.notify_all();
    // Once stopping, nothing starts the thread any more.
    if (thread_.joinable()) {
        thread_.join();
    }
}

void CoalescingTaskThread::Ask() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        pending_ = true;
        if (!thread_.joinable()) {
            thread_ = std::thread(&CoalescingTaskThread::Run, this);
        }
    }
    asked_.notify_all();
}

void CoalescingTaskThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        asked_.wait(lock, [this] { return pending_ || stopping_; });
        // Stopping wins over a pending ask, so an ask not yet run at destruction is dropped.
        if (stopping_) {
            return;
        }
        // The flag is cleared before unlocking, so an ask made while task_ runs is not lost.
        pending_ = false;
        lock.unlock();
        task_();
        lock.lock();
    }
}

} // namespace plat::dvd
