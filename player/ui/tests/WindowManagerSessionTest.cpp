// The player's windows under a window manager (openbox), on the real player on an X server of its own,
// handled with the mouse (xdotool) and read back through the probe plug-in: the video window's right edge
// and its bottom-right corner resize it; "video.showborder(0)" takes the border away (the picture reaches
// the window's edges) and "video.showborder(1)" gives back a border that resizes it. With the aspect ratio
// dialog open, a second start that opens a clip brings the video forward and leaves the dialog over it.
#include "tests/PlayerSession.h"
#include "tests/XClientWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {

class WindowManagerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing = PlayerSession::MissingTools();
        if (missing.empty()) {
            missing = PlayerSession::MissingWindowManager();
        }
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
