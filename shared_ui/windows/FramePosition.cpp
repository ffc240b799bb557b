#include "shared_ui/windows/FramePosition.h"

#include "shared_ui/windows/TFrameSettle.h"
#include "shared_ui/windows/THiddenFramePlaces.h"

#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <optional>

void MoveFrameTo(QWidget& window, const QPoint& place) {
    THiddenFramePlaces::Forget(window);
    window.move(place);
    // A window framed once counts its frame in a move; one never framed counts it as nothing.
    QWindow* handle = window.windowHandle();
    const bool framed = handle != nullptr && !handle->frameMargins().isNull();
    if (!window.isWindow() || framed || window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return;
    }
    if (window.testAttribute(Qt::WA_WState_Created)) {
        handle->setFramePosition(place);
    }
    TFrameSettle::Watch(window, place);
}

QPoint NormalFramePosition(const QWidget& window) {
    if (const std::optional<QPoint> hidden = THiddenFramePlaces::PlaceOf(window)) {
        return *hidden;
    }
    return THiddenFramePlaces::FramePositionNow(window);
}
