// The process's cursor count: hides and shows in pairs, raised or lowered to a state, and the watchers
// told each time the pointer goes or comes back, on the thread that moved the count.
#include "platform/win/Cursor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace plat::win {
namespace {

// The count now; it moves and comes back.
int Count() {
    ShowCursor(false);
    return ShowCursor(true);
}

void SetCount(int target) {
    for (int count = Count(); count != target;) {
        count = ShowCursor(count < target);
    }
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        watch_ = WatchCursor([this] {
            told_.push_back(IsCursorShown());
            threads_.push_back(std::this_thread::get_id());
        });
    }
    void TearDown() override {
        UnwatchCursor(watch_);
        SetCount(0);
    }

    CursorWatchId watch_ = 0;
    std::vector<bool> told_; // the pointer's state at each call
    std::vector<std::thread::id> threads_;
};

TEST_F(CursorTest, TheCountShowsThePointerOnceEveryHideIsMatched) {
    EXPECT_TRUE(IsCursorShown());
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_FALSE(IsCursorShown());
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_FALSE(IsCursorShown()) << "shows again only once every hide is matched";
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_TRUE(IsCursorShown());
    EXPECT_EQ(ShowCursor(true), 1);
    EXPECT_EQ(ShowCursor(false), 0);
    EXPECT_EQ(told_, (std::vector<bool>{false, true})) << "told only when the pointer went and came back";
}

TEST_F(CursorTest, SettingAStateMovesTheCountJustAcrossZero) {
    struct Case {
        const char* name;
        int start; // the count before
        bool shown;
        int after;
    };
    const Case cases[] = {
        {"hiding from 0", 0, false, -1},       {"hiding from 2", 2, false, -1},
        {"hiding when hidden", -3, false, -3}, {"showing from -1", -1, true, 0},
        {"showing from -3", -3, true, 0},      {"showing when shown", 2, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCount(c.start);
        SetCursorShown(c.shown);
        EXPECT_EQ(Count(), c.after);
    }
}

TEST_F(CursorTest, WatchersRunOnTheThreadThatMovedTheCountUntilRemoved) {
    std::thread([] { SetCursorShown(false); }).join();
    std::thread([] { SetCursorShown(true); }).join();
    ASSERT_EQ(threads_.size(), 2u);
    EXPECT_NE(threads_[0], std::this_thread::get_id());
    EXPECT_EQ(told_, (std::vector<bool>{false, true}));

    UnwatchCursor(watch_);
    SetCursorShown(false);
    EXPECT_EQ(told_.size(), 2u) << "no call after removal";
}

} // namespace
} // namespace plat::win
