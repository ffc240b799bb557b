/*
 * Moves the cursor, finds the top-level window under the new place and sends it Qt events: a Leave
 * to the window entered before, an Enter when the window changed, then a move with no buttons.
 */
#include "platform/testing/PointerMove.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace plat::testing {

void MovePointer(QPoint global) {
    // Kept across calls; as a QPointer it turns null once its window is destroyed, and the next
    // window is then entered without a Leave.
    static QPointer<QWindow> entered;
    QCursor::setPos(global);
    const QWidget* target = QApplication::widgetAt(global);
    QWindow* window = target != nullptr ? target->window()->windowHandle() : nullptr;
    // The place in the window's own coordinates; with no window under the pointer it stays (0, 0)
    // and is not sent.
    const QPointF local = window != nullptr ? window->mapFromGlobal(QPointF(global)) : QPointF();
    if (window != entered) {
        if (entered != nullptr) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(entered, &leave);
        }
        entered = window;
        if (window != nullptr) {
            QEnterEvent enter(local, local, QPointF(global));
            QApplication::sendEvent(window, &enter);
        }
    }
    if (window != nullptr) {
        QMouseEvent move(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window, &move);
    }
}

} // namespace plat::testing
