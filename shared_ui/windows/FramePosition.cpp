#include "shared_ui/windows/FramePosition.h"

#include "shared_ui/windows/TFrameSettle.h"
#include "shared_ui/windows/THiddenFramePlaces.h"

#include <QMargins>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace {

// The frame's margins as the window's own window reads them from the window manager now; none for a
// window it has not framed. The toolkit keeps a copy that it takes whenever the window moves or resizes:
// when the first move comes before the window manager has framed the window, the copy stays empty until
// the window moves or resizes again.
QMargins KnownFrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return window.isWindow() && handle != nullptr ? handle->frameMargins() : QMargins();
}

// The inside's offset from the frame's corner by the toolkit's copy, as QWidget::pos and move count it.
QPoint ToolkitFrameOffset(const QWidget& window) {
    return window.geometry().topLeft() - window.pos();
}

QPoint FrameOffset(const QWidget& window) {
    const QMargins margins = KnownFrameMargins(window);
    return margins.isNull() ? ToolkitFrameOffset(window) : QPoint(margins.left(), margins.top());
}

} // namespace

void MoveFrameTo(QWidget& window, const QPoint& place) {
    THiddenFramePlaces::Forget(window);
    if (const QMargins margins = KnownFrameMargins(window); !margins.isNull()) {
        window.move(place + QPoint(margins.left(), margins.top()) - ToolkitFrameOffset(window));
        return;
    }
    // A window never framed counts its frame in a move as nothing.
    window.move(place);
    if (!window.isWindow() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return;
    }
    if (window.testAttribute(Qt::WA_WState_Created)) {
        window.windowHandle()->setFramePosition(place);
    }
    TFrameSettle::Watch(window, place);
}

QPoint FramePositionNow(const QWidget& window) {
    const QRect inside = window.isMaximized() ? window.normalGeometry() : window.geometry();
    return inside.topLeft() - FrameOffset(window);
}

QPoint NormalFramePosition(const QWidget& window) {
    if (const std::optional<QPoint> hidden = THiddenFramePlaces::PlaceOf(window)) {
        return *hidden;
    }
    return FramePositionNow(window);
}
