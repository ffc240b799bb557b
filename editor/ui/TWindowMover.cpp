/*
 * Makes the watched widgets drag their owning window on a left press. It uses the platform's own
 * move when startSystemMove succeeds. Otherwise the filter moves the window itself from the press,
 * through the pointer moves, to the release.
 */
#include "editor/ui/TWindowMover.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

TWindowMover::TWindowMover(QWidget& window) : QObject(&window), window_(window) {}

void TWindowMover::Watch(QWidget& widget) {
    widget.installEventFilter(this);
}

bool TWindowMover::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        dragging_ = false;
        if (press->button() != Qt::LeftButton) {
            break;
        }
        if (window_.windowHandle() != nullptr && window_.windowHandle()->startSystemMove()) {
            return true;
        }
        dragging_ = true;
        // A press at (110, 60) on a frame whose corner is at (100, 50) keeps (10, 10), so a later
        // move to (210, 160) puts the frame at (200, 150).
        grabOffset_ = press->globalPosition().toPoint() - window_.frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            window_.move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
