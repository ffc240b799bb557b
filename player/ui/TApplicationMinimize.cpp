#include "player/ui/TApplicationMinimize.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>

namespace {

// Menus and tips stand over the others for a moment and go by themselves.
bool IsPassing(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

bool IsOnScreen(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return !window.isMinimized() && handle != nullptr && handle->isExposed();
}

} // namespace

TApplicationMinimize::TApplicationMinimize(Handlers handlers) : handlers_(std::move(handlers)) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

bool TApplicationMinimize::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
        OnStateChange(*static_cast<QWidget*>(watched), *event);
        RunWhenOnScreen();
    } else if (event->type() == QEvent::Expose && watched->isWindowType()) {
        // A window reached the screen (or left it).
        WithdrawArrived();
        RunWhenOnScreen();
    }
    return false;
}

// Every state change of a shown main window passes here before the window sees it, those the window
// manager reports and those the program makes alike; a hidden window's state is no user's doing.
void TApplicationMinimize::OnStateChange(QWidget& window, const QEvent& event) {
    if (!window.isWindow() || !window.isVisible() || !handlers_.isMainWindow(window)) {
        return;
    }
    const bool was =
        static_cast<const QWindowStateChangeEvent&>(event).oldState().testFlag(Qt::WindowMinimized);
    const bool is = window.isMinimized();
    if (!was && is && !minimized_) {
        minimizing_ = &window;
        handlers_.minimize();
        minimizing_ = nullptr;
    } else if (was && !is && minimized_) {
        handlers_.restore();
    }
}

void TApplicationMinimize::Minimize(QWidget& kept) {
    QWidget& stays = kept.isVisible() || minimizing_ == nullptr ? kept : *minimizing_;
    minimized_ = true;
    whenOnScreen_ = nullptr;
    awaited_.clear();
    // The window manager reports the state before it moves the keys on, and the toolkit takes its
    // reports in order: the active window is still the one the user left.
    QWidget* active = QApplication::activeWindow();
    focusBefore_ = active != nullptr && !IsPassing(*active) ? active : nullptr;
    std::vector<QWidget*> others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != &stays && window->isVisible() && !IsPassing(*window)) {
            others.push_back(window);
        }
    }
    for (QWidget* window : withdrawn_.Withdraw(others)) {
        arriving_.emplace_back(window);
    }
    if (stays.isVisible() && !stays.isMinimized()) {
        stays.setWindowState(stays.windowState() | Qt::WindowMinimized);
    }
}

void TApplicationMinimize::WithdrawArrived() {
    if (!minimized_ || arriving_.empty()) {
        return;
    }
    std::vector<QWidget*> arrived;
    std::erase_if(arriving_, [&arrived](const QPointer<QWidget>& window) {
        if (window == nullptr || !window->isVisible()) {
            return true;
        }
        if (!IsOnScreen(*window)) {
            return false;
        }
        arrived.push_back(window);
        return true;
    });
    for (QWidget* window : withdrawn_.Withdraw(arrived)) {
        arriving_.emplace_back(window);
    }
}

void TApplicationMinimize::BringBack() {
    if (!minimized_) {
        return;
    }
    minimized_ = false;
    arriving_.clear();
    withdrawn_.BringBack();
}

QWidget* TApplicationMinimize::FocusBefore() const {
    return focusBefore_ != nullptr && focusBefore_->isVisible() ? focusBefore_.data() : nullptr;
}

void TApplicationMinimize::WhenOnScreen(const std::vector<QWidget*>& windows, std::function<void()> then) {
    awaited_.assign(windows.begin(), windows.end());
    whenOnScreen_ = std::move(then);
    RunWhenOnScreen();
}

void TApplicationMinimize::RunWhenOnScreen() {
    if (!whenOnScreen_) {
        return;
    }
    const bool all = std::all_of(awaited_.begin(), awaited_.end(), [](const QPointer<QWidget>& window) {
        return window == nullptr || !window->isVisible() || IsOnScreen(*window);
    });
    if (all) {
        awaited_.clear();
        std::exchange(whenOnScreen_, nullptr)();
    }
}
