// When the video panel paints: a frame presented to the surface is painted as soon as the panel's
// thread takes the request, before the events queued after it (so a new picture never waits for the
// work that follows it on that thread), and requests that come together are painted once. A frame
// repaints only the picture while nothing else changed; a thread held in a call can have what is due
// painted at once, on the panel's own thread only.
#include "platform/video/VideoPanel.h"
#include "platform/testing/PumpUntil.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

namespace plat::video {
namespace {

// A panel that counts its paints and keeps the part the last one painted.
class CountingPanel : public VideoPanel {
public:
    using VideoPanel::VideoPanel;
    int paints = 0;
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        painted = event->region();
        VideoPanel::paintEvent(event);
    }
};

// Runs every event queued so far, a queued marker telling when they are done.
void PumpQueued(QObject& context) {
    bool done = false;
    QMetaObject::invokeMethod(
        &context, [&done] { done = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(PumpUntil([&] { return done; }));
}

class VideoPanelRepaintTest : public testing::Test {
protected:
    void SetUp() override {
        panel_.resize(64, 48);
        panel_.show();
        ASSERT_TRUE(PumpUntil([&] { return panel_.paints > 0; })) << "the panel is shown";
        PumpQueued(panel_);
    }
    void Present(QSize size = {32, 24}) {
        surface_->PresentFrame(QImage(size, VideoSurface::kFrameFormat), {});
    }
    // The part painted for what `change` does.
    QRegion PaintedFor(const std::function<void()>& change) {
        change();
        PumpQueued(panel_);
        return panel_.painted;
    }

    std::shared_ptr<VideoSurface> surface_ = std::make_shared<VideoSurface>();
    CountingPanel panel_{surface_};
};

TEST_F(VideoPanelRepaintTest, ANewFramePaintsBeforeTheEventsQueuedAfterIt) {
    const int before = panel_.paints;
    Present();
    int paintsSeenNext = -1;
    QMetaObject::invokeMethod(
        &panel_, [&] { paintsSeenNext = panel_.paints; }, Qt::QueuedConnection);
    ASSERT_TRUE(PumpUntil([&] { return paintsSeenNext >= 0; }));
    EXPECT_EQ(paintsSeenNext, before + 1);
}

TEST_F(VideoPanelRepaintTest, RequestsThatComeTogetherPaintOnceAndLaterOnesAgain) {
    const int before = panel_.paints;
    for (int i = 0; i < 5; ++i) {
        Present();
    }
    surface_->RequestRepaint();
    PumpQueued(panel_);
    EXPECT_EQ(panel_.paints, before + 1);
    Present();
    PumpQueued(panel_);
    EXPECT_EQ(panel_.paints, before + 2);
}

TEST_F(VideoPanelRepaintTest, PaintDuePaintsAWaitingFrameAtOnceOnThePanelsThreadOnly) {
    const int before = panel_.paints;
    surface_->PaintDue();
    EXPECT_EQ(panel_.paints, before) << "nothing was due";
    Present();
    std::thread([this] { surface_->PaintDue(); }).join();
    EXPECT_EQ(panel_.paints, before) << "another thread";
    surface_->PaintDue();
    EXPECT_EQ(panel_.paints, before + 1) << "no event ran in between";
    surface_->PaintDue();
    EXPECT_EQ(panel_.paints, before + 1) << "painted already";
}

TEST_F(VideoPanelRepaintTest, AFrameRepaintsOnlyThePictureWhileNothingElseChanged) {
    const QRegion whole(panel_.rect());
    const QRegion letterBoxed(0, 12, 64, 24); // a 32x12 frame in the 64x48 panel
    const auto wide = [this] { Present({32, 12}); };
    EXPECT_EQ(PaintedFor(wide), whole) << "the first frame";
    EXPECT_EQ(PaintedFor(wide), letterBoxed) << "the next frame, placed alike";
    EXPECT_EQ(PaintedFor([this] { surface_->SetBorderColor(qRgb(9, 9, 9)); }), whole) << "a placement";
    EXPECT_EQ(PaintedFor(wide), letterBoxed);
    EXPECT_EQ(PaintedFor([this] { Present({32, 32}); }), whole) << "a frame of another shape";
    EXPECT_EQ(PaintedFor(wide), whole) << "and back";
    panel_.resize(64, 64);
    EXPECT_EQ(PaintedFor(wide), QRegion(panel_.rect())) << "a resize";
    EXPECT_EQ(PaintedFor(wide), QRegion(0, 20, 64, 24));
}

} // namespace
} // namespace plat::video
