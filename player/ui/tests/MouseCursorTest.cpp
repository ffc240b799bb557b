// The player's cursor is the process's cursor count: hiding it blanks the pointer over the windows that
// follow the count and showing it gives their cursor back; the blank cursor is those windows' own, so a
// wait cursor that comes and goes meanwhile stays on top while it is on, and showing the cursor again
// takes nothing else away.
#include "platform/shell/WaitCursor.h"
#include "platform/testing/PointerMove.h"
#include "platform/win/Cursor.h"
#include "platform/win/CursorArea.h"
#include "player/ui/TMouseCursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

namespace {

Qt::CursorShape Override() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::CustomCursor; // "none"
}

TEST(MouseCursorTest, HidingBlanksTheVideoAndNeverTakesTheWaitCursorsPlace) {
    QWidget video;
    video.setGeometry(100, 100, 300, 200);
    auto* panel = new QWidget(&video);
    panel->setGeometry(0, 20, 300, 180);
    new plat::win::CursorArea(panel);
    video.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&video));
    plat::testing::MovePointer(video.mapToGlobal(QPoint(150, 100)));
    auto shown = [&] { return video.windowHandle()->cursor().shape(); };

    // Hidden, then a wait cursor comes: showing the cursor leaves the wait cursor on.
    TMouseCursor cursor;
    cursor.Show(false, nullptr);
    EXPECT_FALSE(cursor.Shown());
    EXPECT_FALSE(plat::win::IsCursorShown()) << "the count is the state";
    EXPECT_EQ(shown(), Qt::BlankCursor);
    EXPECT_EQ(Override(), Qt::CustomCursor) << "nothing on the application's override stack";
    plat::shell::PushWaitCursor();
    cursor.Show(true, nullptr);
    EXPECT_TRUE(cursor.Shown());
    EXPECT_EQ(Override(), Qt::WaitCursor);
    EXPECT_EQ(shown(), Qt::ArrowCursor);
    plat::shell::PopWaitCursor();
    EXPECT_EQ(Override(), Qt::CustomCursor);

    // A wait cursor on, then hidden, then the wait ends: the cursor stays hidden, the stack empty.
    plat::shell::PushWaitCursor();
    cursor.Show(false, nullptr);
    EXPECT_EQ(Override(), Qt::WaitCursor);
    plat::shell::PopWaitCursor();
    EXPECT_EQ(Override(), Qt::CustomCursor);
    EXPECT_EQ(shown(), Qt::BlankCursor);

    // The count shown again from elsewhere (the core): the player's cursor says so.
    plat::win::SetCursorShown(true);
    EXPECT_TRUE(cursor.Shown());
    EXPECT_EQ(shown(), Qt::ArrowCursor);
}

TEST(MouseCursorTest, ThePlayerGoingGivesAHiddenCursorBack) {
    {
        TMouseCursor cursor;
        cursor.Show(false, nullptr);
    }
    EXPECT_TRUE(plat::win::IsCursorShown());
}

} // namespace
