/*
 * Exercises the graph's event queue. Events come out in the order they were pushed, and each push
 * calls the notifier. A waiter on another thread gets the event of the code it asks for. A drop
 * floor removes end-of-stream events numbered before it, whether they were queued before the floor
 * was set or pushed after.
 */
#include "platform/media/GraphEventQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace plat::media {
namespace {

using namespace std::chrono_literals;

TEST(GraphEventQueueTest, DeliversInOrderAndNotifies) {
    GraphEventQueue queue;
    int notified = 0;
    queue.SetNotifier([&] { ++notified; });
    EXPECT_FALSE(queue.TryPop().has_value());
    queue.Push({EC_ERRORABORT, E_FAIL, 0, "first"});
    queue.Push({EC_COMPLETE, S_OK, 0, {}});
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(queue.TryPop()->text, "first");
    EXPECT_EQ(queue.TryPop()->code, EC_COMPLETE);
    EXPECT_FALSE(queue.TryPop().has_value());
}

TEST(GraphEventQueueTest, WaitsForACodeAcrossThreads) {
    GraphEventQueue queue;
    std::thread producer([&] {
        queue.Push({EC_ERRORABORT, E_FAIL, 0, {}});
        queue.Push({EC_STEP_COMPLETE, 0, 0, {}});
    });
    // The EC_ERRORABORT pushed first does not end a wait for EC_STEP_COMPLETE.
    const auto event = queue.WaitFor(EC_STEP_COMPLETE, 5s);
    producer.join();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->code, EC_STEP_COMPLETE);
    // With no EC_COMPLETE ever pushed, the wait ends empty at its 10 ms limit.
    EXPECT_FALSE(queue.WaitFor(EC_COMPLETE, 10ms).has_value());
}

// Ends of stream numbered before the floor go, queued or pushed later; later ends and other events stay.
// Sequence numbers wrap around.
TEST(GraphEventQueueTest, DropsTheEndsBeforeAFlushingSeek) {
    struct Case {
        GraphEvent event;
        std::uint32_t floor;
        bool kept;
    };
    // param2 carries the number. For floor 5, 0xFFFFFFF0 lies 21 before it (5 - 0xFFFFFFF0 wraps
    // to 21), so it goes; for floor 0xFFFFFFF0, 5 lies after it, so it stays. Under floor 10,
    // EC_COMPLETE 9 goes while EC_ERRORABORT 9 and EC_STEP_COMPLETE 9 stay.
    const Case cases[] = {
        {{EC_COMPLETE, S_OK, 9, {}}, 10, false},        {{EC_COMPLETE, S_OK, 10, {}}, 10, true},
        {{EC_COMPLETE, S_OK, 11, {}}, 10, true},        {{EC_COMPLETE, S_OK, 0xFFFFFFF0, {}}, 5, false},
        {{EC_COMPLETE, S_OK, 5, {}}, 0xFFFFFFF0, true}, {{EC_ERRORABORT, E_FAIL, 9, {}}, 10, true},
        {{EC_STEP_COMPLETE, 0, 9, {}}, 10, true},
    };
    for (const Case& c : cases) {
        // Each case runs twice, floor after the push and floor before it, and both runs must
        // agree.
        GraphEventQueue queued;
        queued.Push(c.event);
        queued.DropEndsBefore(c.floor);
        EXPECT_EQ(queued.TryPop().has_value(), c.kept) << "queued " << c.event.param2 << " / " << c.floor;

        GraphEventQueue later;
        later.DropEndsBefore(c.floor);
        later.Push(c.event);
        EXPECT_EQ(later.TryPop().has_value(), c.kept) << "later " << c.event.param2 << " / " << c.floor;
    }
}

} // namespace
} // namespace plat::media
