// The cursor hidden over the video windows: the blank cursor is those windows' own, so a wait cursor
// that comes and goes meanwhile stays on top while it is on, and showing the cursor again takes
// nothing else away.
#include "platform/shell/WaitCursor.h"
#include "player/ui/TMouseCursor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

Qt::CursorShape Override() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::CustomCursor; // "none"
}

TEST(MouseCursorTest, HidingBlanksTheVideoWindowsAndNeverTakesTheWaitCursorsPlace) {
    QWidget video;
    video.setGeometry(100, 100, 300, 200);
    auto* button = new QPushButton(QStringLiteral("Play"), &video);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(10, 10, 60, 30);
    video.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&video));
    QWidget fullscreen; // not shown: it has no window yet
    TMouseCursor cursor([&] { return std::vector<QWidget*>{&video, &fullscreen, nullptr}; });
    QCursor::setPos(video.mapToGlobal(QPoint(20, 20)));
    QCoreApplication::processEvents();

    // Hidden, then a wait cursor comes: showing the cursor leaves the wait cursor on.
    cursor.Show(false, nullptr);
    EXPECT_FALSE(cursor.Shown());
    EXPECT_EQ(video.windowHandle()->cursor().shape(), Qt::BlankCursor);
    EXPECT_EQ(Override(), Qt::CustomCursor) << "nothing on the application's override stack";
    plat::shell::PushWaitCursor();
    cursor.Show(true, nullptr);
    EXPECT_TRUE(cursor.Shown());
    EXPECT_EQ(Override(), Qt::WaitCursor);
    EXPECT_EQ(video.windowHandle()->cursor().shape(), Qt::PointingHandCursor)
        << "the cursor of the button under the pointer";
    plat::shell::PopWaitCursor();
    EXPECT_EQ(Override(), Qt::CustomCursor);

    // A wait cursor on, then hidden, then the wait ends: the cursor stays hidden, the stack empty.
    plat::shell::PushWaitCursor();
    cursor.Show(false, nullptr);
    EXPECT_EQ(Override(), Qt::WaitCursor);
    plat::shell::PopWaitCursor();
    EXPECT_EQ(Override(), Qt::CustomCursor);
    EXPECT_EQ(video.windowHandle()->cursor().shape(), Qt::BlankCursor);

    // Shown again away from the button: the window's own cursor.
    QCursor::setPos(video.mapToGlobal(QPoint(200, 150)));
    cursor.Show(true, nullptr);
    EXPECT_EQ(video.windowHandle()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
