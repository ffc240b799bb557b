// The player's windows under a window manager (openbox, which holds an edge back where it meets another
// window's), on the real player on an X server of its own, handled with the mouse (xdotool) and read back
// through the probe plug-in: the video window's right edge and its bottom-right corner resize it;
// "video.showborder(0)" takes the border away (the picture reaches the window's edges) and
// "video.showborder(1)" gives back a border that resizes it. With the skin's control window below the video
// window, the bottom edge and the corner stand where the pointer is let go, whatever its steps, and the
// control window keeps below the video window, also after the screen's bottom stopped it. With the aspect
// ratio dialog open, a second start that opens a clip brings the video forward and leaves the dialog over
// it.
#include "tests/PlayerSession.h"
#include "platform/testing/XClientWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class WindowManagerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = PlayerSession::MissingWindowManager();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        session_ = std::make_unique<PlayerSession>("windowmanager");
        clip_ = session_->Root() / "clip.mp4";
        fs::copy_file(fs::path(MEDIA_FIXTURES) / "clip.mp4", clip_);
        ASSERT_TRUE(session_->StartServer()) << "Xvfb did not start";
        ASSERT_TRUE(session_->StartWindowManager()) << "openbox did not start";
        ASSERT_TRUE(session_->StartPlayer()) << "the probe did not answer";
        ASSERT_TRUE(session_->WaitFor([&] { return !Video().isEmpty(); })) << "the video window shows";
    }

    PlayerProbe& Probe() { return session_->Probe(); }
    QRect Video() { return Probe().Rect("Video"); }
    // The default skin's control window.
    QRect Controls() { return Probe().Rect("MainForm"); }
    // Whether the control window stands below the video window, at its left edge, as it comes up.
    bool ControlsBelowVideo() {
        const QRect video = Video();
        return Controls().topLeft() == QPoint(video.left(), video.bottom() + 1);
    }
    // Where both windows stand, for the failure messages.
    std::string Places() {
        const auto text = [](const QRect& r) {
            return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                   "x" + std::to_string(r.height());
        };
        return "video " + text(Video()) + ", controls " + text(Controls());
    }

    // Drags from the point to the one `by` away and waits until the video window has the size wanted.
    bool ResizesTo(QPoint from, QPoint by, QSize wanted) {
        return session_->Drag(from, from + by) && session_->WaitFor([&] { return Video().size() == wanted; });
    }

    // Whether the first window stands over the second in the window manager's stacking.
    bool StandsOver(const QString& over, const QString& under) {
        const std::vector<unsigned long> order = XClientWindows(session_->Display()).Stacking();
        const auto place = [&order, this](const QString& name) {
            return std::find(order.begin(), order.end(), Probe().WindowId(name)) - order.begin();
        };
        const auto top = place(over);
        return top < static_cast<long>(order.size()) && top > place(under);
    }

    std::unique_ptr<PlayerSession> session_;
    fs::path clip_;
};

TEST_F(WindowManagerSessionTest, TheVideoWindowsBorderResizesItAndScriptsTakeItAwayAndBack) {
    const QRect start = Video();
    const QPoint rightEdge(start.right() - 1, start.center().y());
    ASSERT_TRUE(ResizesTo(rightEdge, {120, 0}, start.size() + QSize(120, 0)))
        << "dragging the right edge: " << Video().width() << "x" << Video().height();
    EXPECT_EQ(Video().topLeft(), start.topLeft()) << "the left edge stays";

    const QRect wider = Video();
    ASSERT_TRUE(ResizesTo(wider.bottomRight() - QPoint(1, 1), {60, 40}, wider.size() + QSize(60, 40)))
        << "dragging the bottom-right corner: " << Video().width() << "x" << Video().height();
    session_->Shoot("player_ui_session_video_border.png");

    ASSERT_EQ(Probe().Script("video.showborder(0)").result, 1);
    const QRect taller = Video();
    EXPECT_TRUE(Probe().Rect("Sz_Right").isEmpty()) << "no border";
    EXPECT_EQ(Probe().Rect("Pn_Video").right(), taller.right()) << "the picture reaches the window's edge";
    EXPECT_EQ(Video().size(), taller.size());

    ASSERT_EQ(Probe().Script("video.showborder(1)").result, 1);
    EXPECT_FALSE(Probe().Rect("Sz_Right").isEmpty()) << "the border is back";
    ASSERT_TRUE(
        ResizesTo({taller.right() - 1, taller.center().y()}, {-100, 0}, taller.size() - QSize(100, 0)))
        << "the border resizes again: " << Video().width() << "x" << Video().height();
}

// A drag of the bottom edge or the bottom-right corner, the pointer moving `step` pixels a move (0: one
// jump).
struct EdgeDrag {
    const char* name;
    bool corner;
    int step;
};

void PrintTo(const EdgeDrag& drag, std::ostream* out) {
    *out << drag.name;
}

class WindowManagerEdgeDragTest : public WindowManagerSessionTest,
                                  public ::testing::WithParamInterface<EdgeDrag> {};

// The window manager holds an edge back where it meets another window's: the control window kept below the
// video window met the bottom edge at every step, so steps shorter than that hold left the edge short.
TEST_P(WindowManagerEdgeDragTest, TheEdgeStandsWhereThePointerIsLetGoWithTheControlsBelow) {
    const EdgeDrag drag = GetParam();
    const QRect start = Video();
    ASSERT_TRUE(ControlsBelowVideo()) << Places();
    const QPoint from(drag.corner ? start.right() - 1 : start.center().x(), start.bottom() - 1);
    const QPoint by(drag.corner ? 50 : 0, 50);
    ASSERT_TRUE(session_->DragBy(from, from + by, drag.step));
    const QRect wanted = start.adjusted(0, 0, by.x(), by.y());
    EXPECT_TRUE(session_->WaitFor([&] { return Video() == wanted && ControlsBelowVideo(); })) << Places();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WindowManagerEdgeDragTest,
    ::testing::Values(EdgeDrag{"BottomEdgeInStepsOf3", false, 3}, EdgeDrag{"BottomEdgeInStepsOf5", false, 5},
                      EdgeDrag{"BottomEdgeInStepsOf10", false, 10},
                      EdgeDrag{"BottomEdgeInStepsOf20", false, 20}, EdgeDrag{"BottomEdgeInOneJump", false, 0},
                      EdgeDrag{"CornerInStepsOf3", true, 3}, EdgeDrag{"CornerInStepsOf5", true, 5},
                      EdgeDrag{"CornerInStepsOf10", true, 10}, EdgeDrag{"CornerInStepsOf20", true, 20},
                      EdgeDrag{"CornerInOneJump", true, 0}),
    [](const ::testing::TestParamInfo<EdgeDrag>& info) { return info.param.name; });

// Made taller down to the screen's bottom, the video window takes the control window below it to the
// screen's edge, where the control window stops, in sight over the video window; made shorter again, the
// video window has the control window back below it.
TEST_F(WindowManagerSessionTest, TheControlsStoppedByTheScreensBottomComeBackBelowTheVideoWindow) {
    const QRect start = Video();
    ASSERT_TRUE(ControlsBelowVideo()) << Places();
    const int screenBottom = PlayerSession::kScreen.height() - 1;
    // Taken by its last row, the edge comes to the screen's last row, where the pointer stops.
    const QPoint from(start.center().x(), start.bottom());
    ASSERT_TRUE(session_->DragBy(from, {from.x(), screenBottom + 100}, 20));
    const QRect tallest = start.adjusted(0, 0, 0, screenBottom - from.y());
    ASSERT_TRUE(session_->WaitFor([&] {
        const QRect controls = Controls();
        return Video() == tallest && controls.bottom() == screenBottom && controls.left() == start.left();
    })) << Places();
    EXPECT_TRUE(session_->WaitFor([&] { return StandsOver("MainForm", "Video"); }))
        << "the control window stays in sight over the video window";
    session_->Shoot("player_ui_session_controls_at_screen_bottom.png");

    // The bottom edge is taken right of the control window, which covers it on the left.
    const QPoint up(tallest.right() - 40, tallest.bottom() - 1);
    ASSERT_TRUE(session_->DragBy(up, up - QPoint(0, 200), 10));
    EXPECT_TRUE(session_->WaitFor([&] {
        return Video() == tallest.adjusted(0, 0, 0, -200) && ControlsBelowVideo();
    })) << Places();
    session_->Shoot("player_ui_session_controls_back_below_video.png");
}

TEST_F(WindowManagerSessionTest, ASecondStartLeavesTheOpenAspectDialogOverTheVideo) {
    ASSERT_EQ(Probe().Script("cmd.EnterAspectRatio").result, 1);
    ASSERT_TRUE(session_->WaitFor([&] { return StandsOver("Zoom", "Video"); })) << "the dialog opens on top";
    ASSERT_TRUE(session_->HandOver({clip_.string()})) << "the second start handed its file over";
    ASSERT_TRUE(session_->WaitFor([&] {
        return Probe().Script("print(player.getactfile)").text.endsWith("clip.mp4");
    })) << "the clip opened";
    EXPECT_TRUE(session_->WaitFor([&] { return StandsOver("Zoom", "Video"); }))
        << "the video came forward under the dialog";
    session_->Shoot("player_ui_session_aspect_over_video.png");
}

} // namespace
