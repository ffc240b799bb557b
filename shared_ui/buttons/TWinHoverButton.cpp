/*
 * Adds what a focusable widget brings to the hover button: keyboard focus, a space-bar press,
 * Enter or Escape for default and cancel buttons, a mnemonic from the caption, a region that
 * limits hit testing, and a hover timer. Pointer moves restart the timer, which calls OnMouseHover
 * once it expires, and leaving the button stops it. The focused button colours its caption with
 * focusColor_ through CaptionColour.
 */
#include "shared_ui/buttons/TWinHoverButton.h"

#include "shared_ui/buttons/HoverButtonDialogKeys.h"

#include <QKeyEvent>

TWinHoverButton::TWinHoverButton(QWidget* parent) : THoverButton(parent) {
    // Click focus alone leaves the button out of the tab order until SetTabStop turns on strong
    // focus.
    setFocusPolicy(Qt::ClickFocus);
    hoverTimer_ = DelayTimer::Create([this] {
        if (OnMouseHover) {
            OnMouseHover(this);
        }
    });
    HoverButtonDialogKeys::Install();
}

TWinHoverButton::~TWinHoverButton() = default;

void TWinHoverButton::SetHoverTime(unsigned int ms) {
    hoverTime_ = ms;
    update();
}

void TWinHoverButton::SetFocusColor(skincolour::Value colour) {
    focusColor_ = colour;
    update();
}

void TWinHoverButton::SetTabStop(bool tabStop) {
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TWinHoverButton::SetRegion(const std::optional<QRegion>& region) {
    region_ = region;
    if (region) {
        setMask(*region);
    } else {
        clearMask();
    }
}

bool TWinHoverButton::PtInButton(QPoint point) const {
    // With a region set, only its points count as inside, both for hovering and for a release that
    // clicks.
    return region_ ? region_->contains(point) : THoverButton::PtInButton(point);
}

bool TWinHoverButton::CanFocus() const {
    return isVisible() && isEnabled() && focusPolicy() != Qt::NoFocus;
}

bool TWinHoverButton::CMDialogKey(int key, Qt::KeyboardModifiers modifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter works for the default button or the focused one, and Escape only for the cancel
    // button. Holding Shift, Control or Alt refuses the key.
    const bool wanted = (enter && (default_ || hasFocus())) || (key == Qt::Key_Escape && cancel_);
    const auto held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (!wanted || held != Qt::NoModifier || !CanFocus()) {
        return false;
    }
    Click();
    return true;
}

bool TWinHoverButton::CMDialogChar(QChar character) {
    const QString& caption = Caption();
    // A doubled '&' is a literal ampersand and is skipped. Only the first single one counts: in
    // "Save && &Quit" the search skips index 5, stops at 8 and tests 'Q'.
    for (qsizetype at = caption.indexOf(u'&'); at >= 0 && at + 1 < caption.size();
         at = caption.indexOf(u'&', at + 2)) {
        if (caption[at + 1] == u'&') {
            continue;
        }
        if (caption[at + 1].toUpper() == character.toUpper() && CanFocus()) {
            Click();
            return true;
        }
        return false;
    }
    return false;
}

void TWinHoverButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && isEnabled() && !event->isAutoRepeat()) {
        StartPress();
        return;
    }
    THoverButton::keyPressEvent(event);
}

void TWinHoverButton::keyReleaseEvent(QKeyEvent* event) {
    // A release with no space press in progress, or an auto-repeat, goes to the base handler.
    if (event->isAutoRepeat() || !dragging_) {
        THoverButton::keyReleaseEvent(event);
        return;
    }
    dragging_ = false;
    const bool space = event->key() == Qt::Key_Space;
    // Releasing any other key during the press cancels it without a click; only the space key
    // clicks.
    FinishPress(space);
    setFocus(Qt::OtherFocusReason);
    if (space) {
        Click();
    }
}

void TWinHoverButton::focusInEvent(QFocusEvent* event) {
    THoverButton::focusInEvent(event);
    update();
}

void TWinHoverButton::focusOutEvent(QFocusEvent* event) {
    THoverButton::focusOutEvent(event);
    update();
}

void TWinHoverButton::leaveEvent(QEvent* event) {
    hoverTimer_->Stop();
    THoverButton::leaveEvent(event);
}

skincolour::Value TWinHoverButton::CaptionColour() const {
    return hasFocus() ? focusColor_ : skincolour::kNone;
}

void TWinHoverButton::PointerMoved() {
    // The clamp keeps the cast to int from turning a very large time negative.
    hoverTimer_->Start(static_cast<int>(std::min(hoverTime_, 0x7FFFFFFFu)));
}

void TWinHoverButton::ReleaseFinished(bool inside, QPoint) {
    // Clicking takes focus even when the release ends outside. There is no tracking update here,
    // unlike in the base version.
    setFocus(Qt::MouseFocusReason);
    if (inside) {
        Click();
    }
}
