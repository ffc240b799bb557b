#include "player/ui/TApplicationMinimize.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <utility>
#include <vector>

TApplicationMinimize::TApplicationMinimize(Handlers handlers) : handlers_(std::move(handlers)) {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

// Every state change of a shown main window passes here before the window sees it, those the window
// manager reports and those the program makes alike; a hidden window's state is no user's doing.
bool TApplicationMinimize::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType()) {
        return false;
    }
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || !window->isVisible() || !handlers_.isMainWindow(*window)) {
        return false;
    }
    const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized);
    const bool is = window->isMinimized();
    if (!was && is && !minimized_) {
        minimizing_ = window;
        handlers_.minimize();
        minimizing_ = nullptr;
    } else if (was && !is && minimized_) {
        handlers_.restore();
    }
    return false;
}

void TApplicationMinimize::Minimize(QWidget& kept) {
    QWidget& stays = kept.isVisible() || minimizing_ == nullptr ? kept : *minimizing_;
    minimized_ = true;
    std::vector<QWidget*> others;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Menus and tips stand over the others for a moment and go by themselves.
        const Qt::WindowType type = window->windowType();
        if (window != &stays && window->isVisible() && type != Qt::Popup && type != Qt::ToolTip) {
            others.push_back(window);
        }
    }
    withdrawn_.Withdraw(others);
    if (stays.isVisible() && !stays.isMinimized()) {
        stays.setWindowState(stays.windowState() | Qt::WindowMinimized);
    }
}

void TApplicationMinimize::BringBack() {
    if (!minimized_) {
        return;
    }
    minimized_ = false;
    withdrawn_.BringBack();
}
