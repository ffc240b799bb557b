// Widgets that follow the process's cursor count, on the offscreen platform: the pointer over them
// blanks while the count is below 0 and takes the widget's own cursor again after; the rest of their
// window keeps its cursor; the count moved on another thread reaches them on their own.
#include "platform/win/CursorArea.h"
#include "platform/testing/PointerMove.h"
#include "platform/win/Cursor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <thread>

namespace plat::win {
namespace {

class CursorAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.setGeometry(100, 100, 400, 300);
        caption_->setGeometry(0, 0, 400, 20);
        area_->setGeometry(0, 20, 400, 280);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    void TearDown() override { SetCursorShown(true); }

    void PointAt(QPoint local) { testing::MovePointer(window_.mapToGlobal(local)); }
    // The cursor the window shows where the pointer is.
    Qt::CursorShape Shown() const { return window_.windowHandle()->cursor().shape(); }

    QWidget window_;
    QWidget* caption_ = new QWidget(&window_);
    QWidget* area_ = new QWidget(&window_);
};

TEST_F(CursorAreaTest, ThePointerBlanksOverTheAreaWhileTheCountIsBelowZero) {
    struct Case {
        const char* name;
        bool ownCursor;
        Qt::CursorShape back; // over the area once shown again
    };
    const Case cases[] = {{"no cursor of its own", false, Qt::ArrowCursor},
                          {"a cursor of its own", true, Qt::CrossCursor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* area = new QWidget(area_);
        area->setGeometry(area_->rect());
        area->show();
        if (c.ownCursor) {
            area->setCursor(Qt::CrossCursor);
        }
        new CursorArea(area);
        PointAt({200, 150});
        EXPECT_EQ(Shown(), c.back);

        ShowCursor(false);
        EXPECT_EQ(area->cursor().shape(), Qt::BlankCursor);
        EXPECT_EQ(Shown(), Qt::BlankCursor);
        PointAt({200, 10});
        EXPECT_EQ(Shown(), Qt::ArrowCursor) << "the rest of the window keeps its cursor";
        PointAt({200, 150});
        EXPECT_EQ(Shown(), Qt::BlankCursor);

        ShowCursor(false);
        ShowCursor(true);
        EXPECT_EQ(Shown(), Qt::BlankCursor) << "one hide is still unmatched";
        ShowCursor(true);
        EXPECT_EQ(area->cursor().shape(), c.back);
        EXPECT_EQ(area->testAttribute(Qt::WA_SetCursor), c.ownCursor);
        EXPECT_EQ(Shown(), c.back);
        delete area;
    }
}

TEST_F(CursorAreaTest, AnAreaMadeWhileHiddenStartsBlank) {
    SetCursorShown(false);
    new CursorArea(area_);
    EXPECT_EQ(area_->cursor().shape(), Qt::BlankCursor);
    SetCursorShown(true);
    EXPECT_FALSE(area_->testAttribute(Qt::WA_SetCursor));
}

TEST_F(CursorAreaTest, TheCountMovedOnAnotherThreadReachesTheAreaOnItsOwnThread) {
    new CursorArea(area_);
    PointAt({200, 150});
    std::thread([] { SetCursorShown(false); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Shown(), Qt::BlankCursor);
    std::thread([] { SetCursorShown(true); }).join();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Shown(), Qt::ArrowCursor);
}

TEST_F(CursorAreaTest, AnAreaGoneIsNoLongerTold) {
    auto area = std::make_unique<QWidget>(&window_);
    new CursorArea(area.get());
    SetCursorShown(false);
    area.reset();
    SetCursorShown(true);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window_.cursor().shape(), Qt::ArrowCursor);
}

} // namespace
} // namespace plat::win
