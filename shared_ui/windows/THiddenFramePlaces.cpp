/*
 * Records, through an application-wide event filter, where each created top-level widget's frame
 * stood at the moment the program hides it, as a dynamic property on the widget. PlaceOf reads the
 * property back only while the widget stays hidden, and Forget clears it.
 */
#include "shared_ui/windows/THiddenFramePlaces.h"

#include "shared_ui/windows/FramePosition.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kPlaceProperty = "framePlaceWhenHidden";

} // namespace

void THiddenFramePlaces::Install() {
    QCoreApplication::instance()->installEventFilter(new THiddenFramePlaces(QCoreApplication::instance()));
}

std::optional<QPoint> THiddenFramePlaces::PlaceOf(const QWidget& window) {
    const QVariant place = window.property(kPlaceProperty);
    if (window.isVisible() || !place.isValid()) {
        return std::nullopt;
    }
    return place.toPoint();
}

void THiddenFramePlaces::Forget(QWidget& window) {
    window.setProperty(kPlaceProperty, QVariant());
}

// The toolkit sends the hide before it hears of the window manager's answer to it.
bool THiddenFramePlaces::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous hides come from the window system rather than from the program, and are left
    // out.
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->testAttribute(Qt::WA_WState_Created)) {
            window->setProperty(kPlaceProperty, FramePositionNow(*window));
        }
    }
    return QObject::eventFilter(watched, event);
}
