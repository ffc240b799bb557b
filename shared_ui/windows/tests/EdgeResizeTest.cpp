// Windows without a system frame resize by their sizing border: a press on an edge or near a corner asks
// the window system to resize by those edges, the pointer shows the matching cursor, and without a window
// system that takes the request the border resizes the window itself. The border can be taken away (the
// contents reach the window's edges and presses there resize nothing) and given back.
#include "shared_ui/windows/TEdgeResize.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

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
    EdgeResizeWindowTest() : window_(nullptr, Qt::FramelessWindowHint), content_(new QWidget) {
        auto* layout = new QVBoxLayout(&window_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content_);
        window_.setMinimumSize(160, 90);
        border_ = new TEdgeResize(&window_);
        border_->SetSystemResize([this](QWindow&, Qt::Edges edges) {
            asked_.push_back(edges);
            return systemTakes_;
        });
        window_.setGeometry(100, 100, 300, 200);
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
    void Press(QPoint inWindow) {
        QWidget* target = GripAt(inWindow);
        Send(target != nullptr ? target : window_.childAt(inWindow), QEvent::MouseButtonPress,
             Global(inWindow), Qt::LeftButton, Qt::LeftButton);
    }

    QWidget window_;
    QWidget* content_;
    TEdgeResize* border_ = nullptr;
    std::vector<Qt::Edges> asked_;
    bool systemTakes_ = true;
};

// The border is there from the start: the contents keep off it, each place of it shows its cursor, and a
// press asks the window system to resize by the edges under the pointer.
TEST_F(EdgeResizeWindowTest, APressOnTheBorderAsksTheWindowSystemToResize) {
    EXPECT_TRUE(border_->Enabled());
    EXPECT_EQ(content_->geometry(), QRect(kBand, kBand, 300 - 2 * kBand, 200 - 2 * kBand));
    const struct {
        QPoint at;
        Qt::Edges edges;
        Qt::CursorShape cursor;
    } cases[] = {
        {{299, 100}, Qt::RightEdge, Qt::SizeHorCursor},
        {{0, 100}, Qt::LeftEdge, Qt::SizeHorCursor},
        {{150, 1}, Qt::TopEdge, Qt::SizeVerCursor},
        {{150, 198}, Qt::BottomEdge, Qt::SizeVerCursor},
        {{295, 198}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
        {{298, 190}, Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
        {{2, 2}, Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
        {{290, 1}, Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor},
        {{5, 198}, Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        QWidget* grip = GripAt(c.at);
        ASSERT_NE(grip, nullptr);
        Send(grip, QEvent::MouseMove, Global(c.at), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(grip->cursor().shape(), c.cursor);
        asked_.clear();
        Press(c.at);
        EXPECT_EQ(asked_, std::vector<Qt::Edges>{c.edges});
        Send(grip, QEvent::MouseButtonRelease, Global(c.at), Qt::LeftButton, Qt::NoButton);
    }
    asked_.clear();
    Send(GripAt({299, 100}), QEvent::MouseButtonPress, Global({299, 100}), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(asked_.empty()) << "only the left button resizes";
    EXPECT_EQ(window_.geometry(), QRect(100, 100, 300, 200)) << "the window system resizes, not the border";
}

// Without a window system that resizes, the border follows the pointer itself until the button is let go.
TEST_F(EdgeResizeWindowTest, WithoutTheWindowSystemTheBorderResizesTheWindow) {
    systemTakes_ = false;
    const QRect start = window_.geometry();
    QWidget* right = GripAt({299, 100});
    Press({299, 100});
    Send(right, QEvent::MouseMove, Global({299, 100}) + QPoint(40, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window_.geometry(), start.adjusted(0, 0, 40, 0));
    Send(right, QEvent::MouseButtonRelease, start.topLeft() + QPoint(339, 110), Qt::LeftButton, Qt::NoButton);
    Send(right, QEvent::MouseMove, start.topLeft() + QPoint(400, 110), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window_.geometry(), start.adjusted(0, 0, 40, 0)) << "no resize after the release";

    const QRect wider = window_.geometry();
    QWidget* top = GripAt({1, 1});
    Press({1, 1});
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
    Press({299, 100});
    EXPECT_TRUE(asked_.empty());
    EXPECT_EQ(window_.size(), QSize(300, 200)) << "the window keeps its size";

    border_->SetEnabled(true);
    border_->SetEnabled(true);
    EXPECT_EQ(content_->geometry(), QRect(kBand, kBand, 300 - 2 * kBand, 200 - 2 * kBand))
        << "given back once, whatever the calls";
    Press({299, 100});
    EXPECT_EQ(asked_, std::vector<Qt::Edges>{Qt::RightEdge});
}

} // namespace
