// Windows without a system frame resize by their sizing border: the pointer shows the cursor of the edge
// or corner under it, and a press there resizes the window by those edges, following the pointer until
// the button is let go. The border can be taken away (the contents reach the window's edges and presses
// there resize nothing) and given back.
#include "shared_ui/windows/TEdgeResize.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace {

constexpr int kBand = TEdgeResize::kBand;

// Moves carry the buttons held, as the window system sends them.
void Send(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local = target->mapFromGlobal(global);
    QMouseEvent event(type, local, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(EdgeResizeTest, EdgesUnderThePointer) {
    const QSize size(300, 200);
    const struct {
        QPoint at;
        Qt::Edges edges;
    } cases[] = {
        {{150, 0}, Qt::TopEdge},
        {{150, 199}, Qt::BottomEdge},
        {{0, 100}, Qt::LeftEdge},
        {{299, 100}, Qt::RightEdge},
        {{kBand - 1, 100}, Qt::LeftEdge},
        {{kBand, 100}, {}},
        {{150, 100}, {}},
        {{0, 0}, Qt::LeftEdge | Qt::TopEdge},
        {{TEdgeResize::kCornerReach - 1, 1}, Qt::LeftEdge | Qt::TopEdge},
        {{TEdgeResize::kCornerReach, 1}, Qt::TopEdge},
        {{1, TEdgeResize::kCornerReach - 1}, Qt::LeftEdge | Qt::TopEdge},
        {{299, 0}, Qt::RightEdge | Qt::TopEdge},
        {{0, 199}, Qt::LeftEdge | Qt::BottomEdge},
        {{299, 199}, Qt::RightEdge | Qt::BottomEdge},
        {{290, 198}, Qt::RightEdge | Qt::BottomEdge},
        {{-1, 100}, {}},
        {{300, 100}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        EXPECT_EQ(TEdgeResize::EdgesAt(size, c.at), c.edges);
    }
}

TEST(EdgeResizeTest, TheOtherEdgesStayAndTheSizeKeepsWithinItsLimits) {
    const QRect start(100, 100, 300, 200);
    const QSize least(160, 90);
    const QSize most(1000, 1000);
    const struct {
        Qt::Edges edges;
        QPoint delta;
        QRect expected;
    } cases[] = {
        {Qt::RightEdge, {50, 20}, {100, 100, 350, 200}},
        {Qt::LeftEdge, {50, 20}, {150, 100, 250, 200}},
        {Qt::BottomEdge, {50, 20}, {100, 100, 300, 220}},
        {Qt::TopEdge | Qt::LeftEdge, {-20, -30}, {80, 70, 320, 230}},
        {Qt::BottomEdge | Qt::RightEdge, {15, 25}, {100, 100, 315, 225}},
        {Qt::LeftEdge, {250, 0}, {240, 100, 160, 200}},
        {Qt::BottomEdge, {0, -500}, {100, 100, 300, 90}},
        {Qt::RightEdge, {2000, 0}, {100, 100, 1000, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.x()) + "," + std::to_string(c.delta.y()));
        EXPECT_EQ(TEdgeResize::Resized(start, c.edges, c.delta, least, most), c.expected);
    }
}

class EdgeResizeWindowTest : public ::testing::Test {
protected:
    static constexpr QRect kStart{100, 100, 300, 200};

    EdgeResizeWindowTest() : window_(nullptr, Qt::FramelessWindowHint), content_(new QWidget) {
        auto* layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content_);
        window_.setMinimumSize(160, 90);
        border_ = new TEdgeResize(&window_);
        window_.setGeometry(kStart);
        window_.show();
    }

    QWidget* Grip(const char* name) const { return window_.findChild<QWidget*>(name); }
    QPoint Global(QPoint inWindow) const { return window_.mapToGlobal(inWindow); }
    // Which grip lies under that point of the window.
    QWidget* GripAt(QPoint inWindow) const {
        for (const char* name : {"Sz_Top", "Sz_Bottom", "Sz_Left", "Sz_Right"}) {
            QWidget* grip = Grip(name);
            if (grip->isVisible() && grip->geometry().contains(inWindow)) {
                return grip;
            }
        }
        return nullptr;
    }
    QWidget* TargetAt(QPoint inWindow) const {
        QWidget* grip = GripAt(inWindow);
        return grip != nullptr ? grip : window_.childAt(inWindow);
    }
    // Presses with that button at the point of the window, moves the pointer by `by` and lets go there.
    void Drag(QPoint inWindow, QPoint by, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* target = TargetAt(inWindow);
        const QPoint from = Global(inWindow);
        Send(target, QEvent::MouseButtonPress, from, button, button);
        Send(target, QEvent::MouseMove, from + by, Qt::NoButton, button);
        Send(target, QEvent::MouseButtonRelease, from + by, button, Qt::NoButton);
    }

    QWidget window_;
    QWidget* content_;
    TEdgeResize* border_ = nullptr;
};

// The border is there from the start: the contents keep off it, each place of it shows its cursor, and a
// drag from there resizes the window by the edges under the pointer, the others staying where they were.
TEST_F(EdgeResizeWindowTest, ADragOnTheBorderResizesTheWindowByTheEdgesUnderThePointer) {
    EXPECT_TRUE(border_->Enabled());
    EXPECT_EQ(content_->geometry(), QRect(kBand, kBand, 300 - 2 * kBand, 200 - 2 * kBand));
    const QPoint by(10, 6);
    const struct {
        QPoint at;
        Qt::CursorShape cursor;
        QRect resized;
    } cases[] = {
        {{299, 100}, Qt::SizeHorCursor, {100, 100, 310, 200}},
        {{0, 100}, Qt::SizeHorCursor, {110, 100, 290, 200}},
        {{150, 1}, Qt::SizeVerCursor, {100, 106, 300, 194}},
        {{150, 198}, Qt::SizeVerCursor, {100, 100, 300, 206}},
        {{295, 198}, Qt::SizeFDiagCursor, {100, 100, 310, 206}},
        {{298, 190}, Qt::SizeFDiagCursor, {100, 100, 310, 206}},
        {{2, 2}, Qt::SizeFDiagCursor, {110, 106, 290, 194}},
        {{290, 1}, Qt::SizeBDiagCursor, {100, 106, 310, 194}},
        {{5, 198}, Qt::SizeBDiagCursor, {110, 100, 290, 206}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        QWidget* grip = GripAt(c.at);
        ASSERT_NE(grip, nullptr);
        Send(grip, QEvent::MouseMove, Global(c.at), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(grip->cursor().shape(), c.cursor);
        Drag(c.at, by);
        EXPECT_EQ(window_.geometry(), c.resized);
        window_.setGeometry(kStart);
    }
    Drag({299, 100}, by, Qt::RightButton);
    EXPECT_EQ(window_.geometry(), kStart) << "only the left button resizes";
}

// The window follows each move of the pointer from where the press was, and stops at the release.
TEST_F(EdgeResizeWindowTest, TheBorderFollowsThePointerUntilTheButtonIsLetGo) {
    QWidget* right = GripAt({299, 100});
    const QPoint from = Global({299, 100});
    Send(right, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step) {
        Send(right, QEvent::MouseMove, from + QPoint(3 * step, 2), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(window_.geometry(), kStart.adjusted(0, 0, 3 * step, 0)) << "step " << step;
    }
    Send(right, QEvent::MouseButtonRelease, from + QPoint(15, 2), Qt::LeftButton, Qt::NoButton);
    Send(right, QEvent::MouseMove, from + QPoint(60, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window_.geometry(), kStart.adjusted(0, 0, 15, 0)) << "no resize after the release";

    const QRect wider = window_.geometry();
    QWidget* top = GripAt({1, 1});
    Send(top, QEvent::MouseButtonPress, Global({1, 1}), Qt::LeftButton, Qt::LeftButton);
    Send(top, QEvent::MouseMove, Global({1, 1}) + QPoint(-10, -20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window_.geometry(), wider.adjusted(-10, -20, 0, 0)) << "the top-left corner follows";
    Send(top, QEvent::MouseButtonRelease, QPoint(), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Grip("Sz_Right")->geometry().right(), window_.width() - 1) << "the border follows the size";
}

// Taken away, the border leaves the contents the whole window and presses at its edges resize nothing;
// given back, it is there again.
TEST_F(EdgeResizeWindowTest, TheBorderIsTakenAwayAndGivenBack) {
    border_->SetEnabled(false);
    EXPECT_FALSE(border_->Enabled());
    EXPECT_EQ(content_->geometry(), window_.rect());
    EXPECT_EQ(GripAt({299, 100}), nullptr);
    Drag({299, 100}, {20, 0});
    EXPECT_EQ(window_.geometry(), kStart) << "the window keeps its size";

    border_->SetEnabled(true);
    border_->SetEnabled(true);
    EXPECT_EQ(content_->geometry(), QRect(kBand, kBand, 300 - 2 * kBand, 200 - 2 * kBand))
        << "given back once, whatever the calls";
    Drag({299, 100}, {20, 0});
    EXPECT_EQ(window_.geometry(), kStart.adjusted(0, 0, 20, 0));
}

} // namespace
