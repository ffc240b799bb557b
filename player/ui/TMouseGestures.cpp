#include "player/ui/TMouseGestures.h"

#include "player/scripting/actions/TActionControler.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
           type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
}

bool InFileList(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget->objectName() == QLatin1String(TMouseGestures::kFileListName)) {
            return true;
        }
    }
    return false;
}

// The widget the press goes to, found as Qt finds it: in the widget of the window system's window at
// the event's own place. The pointer's global place is not used: a window that the window manager
// placed or that was moved a moment ago may stand elsewhere than its widget's geometry says.
QWidget* WidgetUnder(QObject* window, const QMouseEvent& event) {
    auto* handle = qobject_cast<QWindow*>(window);
    QWidget* shown = handle != nullptr ? QWidget::find(handle->winId()) : nullptr;
    if (shown == nullptr) {
        return QApplication::widgetAt(event.globalPosition().toPoint());
    }
    QWidget* child = shown->childAt(event.position().toPoint());
    return child != nullptr ? child : shown;
}

} // namespace

TMouseGestures::TMouseGestures(const TActionControler& commands, ShowGesture showGesture, QObject* parent)
    : QObject(parent), commands_(commands), showGesture_(std::move(showGesture)) {}

bool TMouseGestures::ExecuteGesture(int32_t code) {
    QAction* action = commands_.FindActionByGesture(code);
    if (action == nullptr) {
        return false;
    }
    action->trigger();
    return true;
}

void TMouseGestures::Show(int32_t code) {
    if (showGesture_) {
        showGesture_(code);
    }
}

bool TMouseGestures::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        return DeferContextMenu(watched, static_cast<const QContextMenuEvent&>(*event));
    }
    // A mouse event reaches the window system's window first, then a widget: it counts once.
    if (!IsMouseEvent(event->type()) || !watched->isWindowType()) {
        return false;
    }
    return MouseEvent(watched, static_cast<const QMouseEvent&>(*event));
}

bool TMouseGestures::MouseEvent(QObject* window, const QMouseEvent& event) {
    if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::RightButton &&
        RightButtonDown(window, event)) {
        return true;
    }
    if (event.buttons().testFlag(Qt::RightButton)) {
        TrackPoint(event.globalPosition().toPoint());
        return false;
    }
    recognizer_.Reset();
    return event.type() == QEvent::MouseButtonRelease && event.button() == Qt::RightButton && RightButtonUp();
}

// True when the press is swallowed.
bool TMouseGestures::RightButtonDown(QObject* window, const QMouseEvent& event) {
    strokes_ = 0;
    code_ = 0;
    Show(0);
    const QPoint global = event.globalPosition().toPoint();
    QWidget* under = WidgetUnder(window, event);
    rightPressed_ = true;
    menu_.reset();
    if (InFileList(under)) {
        // The list never sees the press, so no menu is asked for: the release brings the list's own.
        menu_ = DeferredMenu{under, under->mapFromGlobal(global), global, event.modifiers()};
        return true;
    }
    if (under != nullptr) {
        capture_ = under;
        under->grabMouse();
    }
    return false;
}

void TMouseGestures::TrackPoint(QPoint global) {
    const int32_t direction = recognizer_.TrackGesturePoint(global.x(), global.y());
    if (direction == 0) {
        return;
    }
    if (strokes_ < kMaxStrokes) {
        ++strokes_;
        code_ = code_ * 10 + direction;
    } else {
        code_ = 0;
    }
    Show(code_);
}

// True when the release is swallowed: a gesture was taken by the settings dialog or ran its command.
bool TMouseGestures::RightButtonUp() {
    if (capture_ != nullptr) {
        capture_->releaseMouse();
        capture_.clear();
    }
    rightPressed_ = false;
    bool swallowed = false;
    if (strokes_ >= 1) {
        const std::optional<bool> learnt = showGesture_ ? showGesture_(code_) : std::nullopt;
        if (learnt.value_or(false)) {
            swallowed = true;
        } else if (ExecuteGesture(code_)) {
            strokes_ = 0;
            swallowed = true;
        }
    }
    if (swallowed) {
        menu_.reset();
    } else {
        PopDeferredContextMenu();
    }
    return swallowed;
}

// The context menu a right press asks for waits for the release.
bool TMouseGestures::DeferContextMenu(QObject* watched, const QContextMenuEvent& event) {
    if (!rightPressed_ || event.reason() != QContextMenuEvent::Mouse) {
        return false;
    }
    menu_ = DeferredMenu{watched, event.pos(), event.globalPos(), event.modifiers()};
    return true;
}

void TMouseGestures::PopDeferredContextMenu() {
    std::optional<DeferredMenu> menu = std::exchange(menu_, std::nullopt);
    if (menu && menu->receiver != nullptr) {
        QCoreApplication::postEvent(
            menu->receiver,
            new QContextMenuEvent(QContextMenuEvent::Mouse, menu->position, menu->global, menu->modifiers));
    }
}
