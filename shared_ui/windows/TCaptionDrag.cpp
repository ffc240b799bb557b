/*
 * Drags a window by mouse events filtered from the widgets it watches: a press keeps the pointer's
 * offset from the frame's corner, each move puts that corner at the pointer less the offset, and a
 * release ends the drag.
 */
#include "shared_ui/windows/TCaptionDrag.h"

#include <QMouseEvent>
#include <QWidget>

TCaptionDrag::TCaptionDrag(QWidget* window) : QObject(window), window_(window) {}

void TCaptionDrag::Watch(QWidget* widget) {
    widget->installEventFilter(this);
}

bool TCaptionDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        dragging_ = press->button() == Qt::LeftButton;
        // The frame's corner, so that windows with a frame do not jump by its width.
        grabOffset_ = press->globalPosition().toPoint() - window_->frameGeometry().topLeft();
        // Only a left press is consumed; other buttons reach the widget, and dragging_ stays
        // false.
        return dragging_;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            // For a top-level window, move() places the frame's corner, the same corner the offset
            // was taken from.
            window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grabOffset_);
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
