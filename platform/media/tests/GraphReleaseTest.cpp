// Releasing a graph whose source is stuck in a read: the caller waits at most the time it gives, and the
// graph is stopped and freed on a thread of its own once the read returns. A graph that stops in time is
// gone when the release returns.
#include "platform/media/GraphRelease.h"

#include "MediaTestSupport.h"
#include "platform/testing/SlowFileSource.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace plat::media::test {
namespace {

// Tells when the pipeline of a graph is freed.
class Freed {
public:
    explicit Freed(GstElement* pipeline) { g_object_weak_ref(G_OBJECT(pipeline), &Freed::Notify, this); }
    bool Await(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return done_.wait_for(lock, limit, [&] { return freed_; });
    }
    bool Now() {
        std::lock_guard lock(mutex_);
        return freed_;
    }

private:
    static void Notify(gpointer self, GObject*) {
        auto* freed = static_cast<Freed*>(self);
        std::lock_guard lock(freed->mutex_);
        freed->freed_ = true;
        freed->done_.notify_all();
    }
    std::mutex mutex_;
    std::condition_variable done_;
    bool freed_ = false;
};

TEST(GraphReleaseTest, AGraphStuckInAReadIsFreedOnceTheReadReturnsWithoutTheCallerWaiting) {
    SlowFileSource slow;
    FakeRendererFactory renderers;
    auto graph = std::make_unique<MediaGraph>(Catalogue(), renderers);
    ASSERT_EQ(graph->RenderFile(Fixture("clip.ogg")), S_OK);
    EXPECT_EQ(graph->Preroll(0ms), VFW_E_TIMEOUT);
    ASSERT_TRUE(slow.AwaitWaitingReads(1, kDeadline));
    Freed freed(graph->Pipeline());
    EXPECT_FALSE(GraphRelease::Release(std::move(graph), 0ms));
    EXPECT_EQ(slow.WaitingReads(), 1) << "the release did not wait for the read";
    EXPECT_FALSE(freed.Now());
    slow.Release();
    EXPECT_TRUE(freed.Await(kDeadline)) << "the graph went once the read returned";
}

TEST(GraphReleaseTest, AGraphThatStopsInTimeIsGoneWhenTheReleaseReturns) {
    FakeRendererFactory renderers;
    auto graph = std::make_unique<MediaGraph>(Catalogue(), renderers);
    ASSERT_EQ(graph->RenderFile(Fixture("clip.ogg")), S_OK);
    ASSERT_EQ(graph->Preroll(kDeadline), S_OK);
    Freed freed(graph->Pipeline());
    EXPECT_TRUE(GraphRelease::Release(std::move(graph), kDeadline));
    EXPECT_TRUE(freed.Now());
}

} // namespace
} // namespace plat::media::test
