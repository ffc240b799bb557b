// The task thread: asks that come while a run is under way make one more run, and none is lost.
#include "platform/dvd/CoalescingTaskThread.h"
#include "DvdPlayback.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace plat::dvd::test {
namespace {

// A task whose first run waits until the test opens the gate.
class GatedTask {
public:
    void Run() {
        std::unique_lock lock(mutex_);
        ++runs_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool WaitForRuns(int runs) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kWait, [&] { return runs_ >= runs; });
    }
    int Runs() {
        std::lock_guard lock(mutex_);
        return runs_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int runs_ = 0;
    bool open_ = false;
};

TEST(CoalescingTaskThreadTest, AsksDuringARunMakeOneMoreRun) {
    GatedTask task;
    {
        CoalescingTaskThread thread([&] { task.Run(); });
        thread.Ask();
        ASSERT_TRUE(task.WaitForRuns(1));
        for (int i = 0; i < 3; ++i) {
            thread.Ask();
        }
        task.Open();
        ASSERT_TRUE(task.WaitForRuns(2));
    }
    EXPECT_EQ(task.Runs(), 2);
}

TEST(CoalescingTaskThreadTest, WithoutAnAskTheTaskNeverRuns) {
    GatedTask task;
    {
        CoalescingTaskThread thread([&] { task.Run(); });
    }
    EXPECT_EQ(task.Runs(), 0);
}

} // namespace
} // namespace plat::dvd::test
