// A file whose reads do not come (a slow or hung file system), played where the host allows its events
// to run while the core waits, as the player does: the host keeps answering while the Play order waits
// for the graph, the time-out comes when the preroll's limit is reached on the timers' clock (moved by
// hand here) and is told once, a stop ends the wait at once and tells nothing, orders that would touch
// the graph are refused meanwhile, and the graph is let go without waiting for the read that hangs.
#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"
#include "core/tests/engine/EnginePlayer.h"
#include "platform/testing/SlowFileSource.h"
#include "platform/win/EventPump.h"
#include "platform/win/Timer.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

using namespace std::chrono_literals;
using plat::media::test::SlowFileSource;

constexpr char kTimeOutText[] = "The media did not get ready in the time allowed.";

std::u16string RenderAllOf(const std::u16string& source) {
    return u"<GRAPH version=\"1.0\">\r\n<FILTER ID=\"" + source +
           u"\" clsid=\"{E436EBB5-524F-11CE-9F53-0020AF0BA770}\"/>\r\n<SETFILENAME FILTERID=\"" + source +
           u"\" FILE=\"##TOVVAR:FileName##\"/>\r\n<RENDER id=\"All\" pin=\"All\"/>\r\n</GRAPH>";
}

// The host's side: its events may run inside the core's waits, and its timers run on a manual clock.
struct PumpingHost {
    PumpingHost() {
        plat::win::EventPump::Allow(true);
        plat::win::InstallTimerHost(&timers);
    }
    ~PumpingHost() {
        plat::win::InstallTimerHost(nullptr);
        plat::win::EventPump::Allow(false);
    }
    plat::win::ManualTimerHost timers;
};

class TGraphEngineSlowSourceTest : public ::testing::Test {
protected:
    void SetUp() override { player_.Describe(RenderAllOf(u"Source"), EnginePlayer::Fixture("clip.ogg")); }
    void TearDown() override { slow_.Release(); }

    // Runs the step once the host's event loop runs: while the Play order waits, if it does.
    static void Post(std::function<void()> step) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(step), Qt::QueuedConnection);
    }
    // The Play order, with the steps run while it waits; each step posts the next, so that the wait runs in
    // between. Answers what the order answered.
    int PlayWhile(std::vector<std::function<void()>> steps) {
        playing_ = true;
        RunFrom(std::make_shared<std::vector<std::function<void()>>>(std::move(steps)), 0);
        const int answer = player_.Send(kOrderPlay);
        playing_ = false;
        return answer;
    }
    int CountOf(const std::string& text) const {
        const std::vector<std::string> texts = player_.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }

    PumpingHost host_;
    SlowFileSource slow_;
    EnginePlayer player_{EnginePlayer::Renderers::Fake, 10s};
    bool playing_ = false;
    int stepsRunWhilePlaying_ = 0;

private:
    void RunFrom(std::shared_ptr<std::vector<std::function<void()>>> steps, std::size_t next) {
        if (next == steps->size()) {
            return;
        }
        Post([this, steps, next] {
            stepsRunWhilePlaying_ += playing_ ? 1 : 0;
            (*steps)[next]();
            RunFrom(steps, next + 1);
        });
    }
};

TEST_F(TGraphEngineSlowSourceTest, TheHostAnswersWhilePlayWaitsAndTheTimeOutComesOnceAtTheLimit) {
    const int answer = PlayWhile({
        [&] { EXPECT_TRUE(slow_.AwaitWaitingReads(1, EnginePlayer::kWait)) << "the source reads"; },
        [&] { host_.timers.Advance(9999); },
        [&] {
            EXPECT_EQ(CountOf(kTimeOutText), 0) << "the limit is not reached yet";
            host_.timers.Advance(1);
        },
    });
    EXPECT_NE(answer, 0);
    EXPECT_EQ(stepsRunWhilePlaying_, 3) << "the host's events ran while the order waited";
    EXPECT_EQ(host_.timers.NowMs(), 10000u);
    EXPECT_EQ(CountOf(kTimeOutText), 1) << testing::PrintToString(player_.Texts());
    EXPECT_EQ(slow_.WaitingReads(), 1) << "the graph was let go without waiting for its read";
    EXPECT_EQ(player_.PlayState(), kPlayStateStopped);
}

// The stop order, or the free of the player's instance (which waits for the order to end), ends the wait
// at once.
TEST_F(TGraphEngineSlowSourceTest, AStopWhilePlayWaitsEndsItAtOnceAndTellsNothing) {
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"the stop order", [&] { EXPECT_EQ(player_.Send(kOrderStop), 0); }},
        {"the instance's free", [&] { player_.Player().StopGraphBuild(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        player_.Forget();
        slow_.HoldFrom(0);
        stepsRunWhilePlaying_ = 0;
        const int answer = PlayWhile({
            [&] { EXPECT_TRUE(slow_.AwaitWaitingReads(1, EnginePlayer::kWait)); },
            stop,
        });
        EXPECT_NE(answer, 0);
        EXPECT_EQ(stepsRunWhilePlaying_, 2);
        EXPECT_EQ(host_.timers.NowMs(), 0u) << "no time had to pass";
        EXPECT_TRUE(player_.Texts().empty()) << testing::PrintToString(player_.Texts());
        EXPECT_NE(player_.GraphLog().find(u"Graph creation stopped before the graph was ready"),
                  std::u16string::npos);
        EXPECT_EQ(player_.PlayState(), kPlayStateStopped);
        EXPECT_EQ(slow_.WaitingReads(), 1) << "the graph was let go without waiting for its read";
        slow_.Release();
        EXPECT_TRUE(slow_.AwaitWaitingReads(0, EnginePlayer::kWait));
    }
    // The file, readable again, plays.
    EXPECT_EQ(player_.Send(kOrderPlay), 0) << testing::PrintToString(player_.Texts());
    EXPECT_NE(player_.PlayState(), kPlayStateStopped);
}

// While the build waits, the orders that would touch the graph or its description are refused; those
// that leave it alone are answered.
TEST_F(TGraphEngineSlowSourceTest, OrdersThatWouldTouchTheGraphAreRefusedWhilePlayWaits) {
    struct Row {
        std::uint32_t order;
        bool answered;
    };
    const Row rows[] = {
        {kOrderPlay, false},       {kOrderPauseToggle, false},  {kOrderNextChapter, false},
        {kOrderFilterList, false}, {kOrderMediaContent, false}, {kOrderPlayState, true},
        {kOrderGraphLog, true},    {kOrderMediaName, true},     {kOrderClearSubtitles, true},
    };
    const int answer = PlayWhile({
        [&] { EXPECT_TRUE(slow_.AwaitWaitingReads(1, EnginePlayer::kWait)); },
        [&] {
            for (const Row& row : rows) {
                SCOPED_TRACE(row.order);
                TOrderPlayState state{{0, sizeof(TOrderPlayState)}, 0};
                void* out = nullptr;
                const int result =
                    player_.Send(row.order, row.order == kOrderPlayState ? &state : nullptr, &out);
                EXPECT_EQ(result == 0, row.answered);
                std::free(out);
            }
            TOrderGraphDescription description{{0, sizeof(TOrderGraphDescription)}, 1, u"<GRAPH/>"};
            EXPECT_NE(player_.Send(kOrderGraphDescription, &description), 0);
            EXPECT_FALSE(player_.SetVariable(u"FileName", u"elsewhere.ogg"));
            EXPECT_EQ(player_.Send(kOrderStop), 0);
        },
    });
    EXPECT_NE(answer, 0);
    EXPECT_EQ(stepsRunWhilePlaying_, 2);
}

} // namespace
