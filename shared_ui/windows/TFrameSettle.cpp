#include "shared_ui/windows/TFrameSettle.h"

#include "shared_ui/windows/FramePosition.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

constexpr const char* kName = "frameSettle";

} // namespace

void TFrameSettle::Watch(QWidget& window, const QPoint& place) {
    delete window.findChild<TFrameSettle*>(kName, Qt::FindDirectChildrenOnly);
    new TFrameSettle(window, place);
}

TFrameSettle::TFrameSettle(QWidget& window, const QPoint& place)
    : QObject(&window), window_(window), place_(place) {
    setObjectName(kName);
    window_.installEventFilter(this);
    if (QWindow* handle = window_.windowHandle()) {
        handle->installEventFilter(this);
    }
}

// The window is made at its first showing: its own window is watched from then. The window manager
// frames a window before it maps it, and the toolkit learns of the frame before the window is exposed.
bool TFrameSettle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Show) {
        if (QWindow* handle = window_.windowHandle()) {
            handle->installEventFilter(this);
        }
    } else if (watched != &window_ && event->type() == QEvent::Expose && Settle()) {
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

bool TFrameSettle::Settle() {
    const QWindow* handle = window_.windowHandle();
    if (handle == nullptr || !handle->isExposed() || handle->frameMargins().isNull()) {
        return false;
    }
    if (!window_.isMaximized() && FramePositionNow(window_) != place_) {
        MoveFrameTo(window_, place_);
    }
    return true;
}
