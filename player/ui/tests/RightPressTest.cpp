// The program-wide mouse-gesture watcher on an X server: a right press goes to the widget that the
// window it came to shows at its place, even when the pointer's global place falls on another window
// in Qt's geometry (a window the window manager placed, or one moved a moment ago, stands elsewhere
// than its widget's geometry says until the server's answer arrives): a skin's seek bar keeps its
// right button for the go-to-time dialog.
#include "platform/testing/XvfbTestMain.h"
#include "player/scripting/actions/TActionControler.h"
#include "player/ui/TMouseGestures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A widget whose presses and releases are counted.
class Counted : public QWidget {
public:
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

TEST(RightPressTest, TheWidgetOfThePressedWindowAtItsPlaceTakesIt) {
    if (XvfbDisplay().empty()) {
        GTEST_SKIP() << "no X server (Xvfb) to find windows by their global place";
    }
    TActionControler commands;
    TMouseGestures gestures(commands, [](int32_t) { return std::optional<bool>(); });
    qApp->installEventFilter(&gestures);
    Counted form;
    form.setGeometry(100, 100, 400, 80);
    Counted* bar = new Counted;
    bar->setParent(&form);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setGeometry(88, 11, 252, 9);
    Counted elsewhere;
    elsewhere.setGeometry(600, 100, 200, 200);
    form.show();
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    const QPointF global = elsewhere.mapToGlobal(QPointF(100, 100));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::widgetAt(global.toPoint()) == &elsewhere; }))
        << "the server shows the other window at the global place";

    const QPointF place(150, 15);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton;
        QMouseEvent event(type, place, place, global, Qt::RightButton, held, {});
        QApplication::sendEvent(form.windowHandle(), &event);
    }
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&gestures);
    EXPECT_EQ(bar->presses, 1);
    EXPECT_EQ(bar->releases, 1);
    EXPECT_EQ(elsewhere.presses, 0);
    EXPECT_EQ(form.presses, 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "no widget keeps the mouse";
}

} // namespace
