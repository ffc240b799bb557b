/*
 * An application-wide event filter that fits each top-level plain window, dialog or tool window
 * onto the screen at its first Show event. A dynamic property marks windows already fitted.
 */
#include "editor/ui/TNewWindowFit.h"

#include "editor/ui/FormPlacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// Set on a window once it was fitted at its first showing.
constexpr const char* kFittedProperty = "newWindowFitted";

bool IsWindowToFit(const QWidget& widget) {
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

} // namespace

TNewWindowFit* TNewWindowFit::Install() {
    auto* fit = new TNewWindowFit(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(fit);
    return fit;
}

bool TNewWindowFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        // A window that already carries the property is skipped, so hiding and reshowing it never
        // moves it again.
        if (IsWindowToFit(*window) && !window->property(kFittedProperty).toBool()) {
            window->setProperty(kFittedProperty, true);
            FitOnScreen(*window, true);
        }
    }
    // The base filter's result is returned, so the Show event itself always goes on to the window.
    return QObject::eventFilter(watched, event);
}
