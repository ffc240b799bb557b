/*
 * Applies the hint settings. Colour goes into Qt's tool tip palette, and the show pause goes into
 * the application's hint style. An event filter installed on the whole application watches every
 * tool tip event, swallowing it while hints are off and otherwise starting the hide timer.
 */
#include "player/ui/THintDisplay.h"

#include "player/ui/THintStyle.h"
#include "shared_ui/buttons/DelayTimer.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace {

// Red is the low byte, then green, then blue. For example, 0x0000FF gives red 255.
QColor FromBgr(std::uint32_t colour) {
    return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
            static_cast<int>((colour >> 16) & 0xFF)};
}

// The application's style, made a hint style once.
THintStyle& ApplicationHintStyle() {
    // A style that is already a hint style is reused, so repeated calls do not stack styles.
    if (auto* style = dynamic_cast<THintStyle*>(QApplication::style())) {
        return *style;
    }
    auto* style = new THintStyle(QApplication::style()->name());
    QApplication::setStyle(style);
    return *style;
}

} // namespace

THintDisplay::THintDisplay(std::function<void()> hideTip)
    : hideTip_(hideTip ? std::move(hideTip) : [] { QToolTip::hideText(); }),
      hide_(DelayTimer::Create([this] { hideTip_(); })) {
    qApp->installEventFilter(this);
}

THintDisplay::~THintDisplay() = default;

void THintDisplay::Apply(const THintValues& hints) {
    hints_ = hints;
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, FromBgr(hints.Colour));
    QToolTip::setPalette(palette);
    // A negative pause is taken as 0.
    ApplicationHintStyle().SetHintPause(std::max(hints.PauseMs, 0));
    if (!hints.ShowHints) {
        hide_->Stop();
        // Turning hints off also takes away a tip already shown and cancels its pending hide.
        hideTip_();
    }
}

bool THintDisplay::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) {
        return false;
    }
    if (!hints_.ShowHints) {
        hideTip_();
        // Consuming the event keeps Qt from showing the tip.
        return true;
    }
    // Each tool tip event restarts the timer. A time of 0 or less stops it, so the tip stays.
    if (hints_.HidePauseMs > 0) {
        hide_->Start(hints_.HidePauseMs);
    } else {
        hide_->Stop();
    }
    return false;
}
