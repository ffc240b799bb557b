/*
 * After each test that was not skipped, fails that test when it leaves a QTest mouse button held,
 * a mouse or keyboard grab, a pop-up, a modal dialog or an override cursor.
 */
#include "platform/testing/LeftoverInputCheck.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

void LeftoverInputCheck::OnTestEnd(const testing::TestInfo& test) {
    if (test.result()->Skipped()) {
        return;
    }
    EXPECT_EQ(QTestPrivate::qtestMouseButtons, Qt::NoButton)
        << "mouse buttons pressed through QTest and never released (QTest's double click on a widget "
           "leaves its button held)";
    // Only the test that left them fails: the next one starts with none held.
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    // Grabs, pop-ups, modal dialogs and cursors are only reported, not undone.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "a widget still holds the mouse";
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "a widget still holds the keyboard";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a pop-up is still open";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a modal dialog is still open";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "an override cursor is still set";
}
