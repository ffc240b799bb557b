#include "editor/ui/TWindowPlacing.h"

#include "editor/ui/FormPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Set on a window once it was fitted at its first showing.
constexpr const char* kFittedProperty = "newWindowFitted";
// Where the window's inside was when the program last hid it.
constexpr const char* kHiddenPlaceProperty = "placeWhenHidden";

bool IsWindowToPlace(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

} // namespace

TWindowPlacing* TWindowPlacing::Install() {
    auto* placing = new TWindowPlacing(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(placing);
    return placing;
}

bool TWindowPlacing::eventFilter(QObject* watched, QEvent* event) {
    if (watched->isWidgetType() && IsWindowToPlace(*static_cast<QWidget*>(watched))) {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            Showing(*window);
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            Hidden(*window);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TWindowPlacing::Showing(QWidget& window) {
    if (!window.property(kFittedProperty).toBool()) {
        window.setProperty(kFittedProperty, true);
        FitOnScreen(window, true);
        return;
    }
    // A window the program placed before the window manager framed it keeps its place counted as the
    // frame's, and at a later showing Qt asks the manager to put the frame where the inside was: the
    // window would come back lower by its title bar. Still where it was hidden, it is placed there
    // again as the inside's place (through another one, as Qt drops a move to where a window is). A
    // window without a frame has nothing to come back lower by.
    const QVariant place = window.property(kHiddenPlaceProperty);
    if (place.isValid() && window.geometry().topLeft() == place.toPoint() &&
        !window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        window.setGeometry(QRect(place.toPoint() + QPoint(1, 0), window.size()));
        window.setGeometry(QRect(place.toPoint(), window.size()));
    }
}

// Only a window the window manager has mapped has its inside's place known.
void TWindowPlacing::Hidden(QWidget& window) {
    const bool mapped = window.windowHandle() != nullptr && window.windowHandle()->isExposed();
    window.setProperty(kHiddenPlaceProperty, mapped && window.windowState() == Qt::WindowNoState
                                                 ? QVariant(window.geometry().topLeft())
                                                 : QVariant());
}
