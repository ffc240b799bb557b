/*
 * Setters store a property and call update(), so the next paintEvent shows it, while pointer
 * events drive state_, mouseInControl_ and dragging_. StartPress begins a press, moves recompute
 * the shown state, and a release runs FinishPress and then ReleaseFinished, which clicks when the
 * pointer ended inside. Painting runs PaintFace for frame, fill and press offset, then the virtual
 * PaintContent for glyph and caption, so subclasses can replace the content or the engines given
 * by LeftEngine and RightEngine. Buttons with the same nonzero group index under one parent keep
 * at most one of them down through UpdateExclusive and CMButtonPressed.
 */
#include "shared_ui/buttons/THoverButton.h"

#include "shared_ui/buttons/SkinColours.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

THoverButton::THoverButton(QWidget* parent) : QWidget(parent) {
    resize(50, 22);
    // The widget starts opaque because PaintFace fills the face itself; SetTransparent turns this
    // off.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Tracking delivers move events with no button held, which the hover look depends on.
    setMouseTracking(true);
    glyph_.SetOnChange([this] { update(); });
    glyphHover_.SetOnChange([this] { update(); });
}

THoverButton::~THoverButton() = default;

void THoverButton::SetTexto(const QString& text) {
    caption_ = text;
    update();
}

void THoverButton::SetCaptionHover(const QString& text) {
    captionHover_ = text;
    update();
}

void THoverButton::SetColor(skincolour::Value colour) {
    color_ = colour;
    update();
}

void THoverButton::SetColorHover(skincolour::Value colour) {
    colorHover_ = colour;
    update();
}

void THoverButton::SetFontHover(const QFont& font) {
    fontHover_ = font;
    update();
}

void THoverButton::SetFontColour(skincolour::Value colour) {
    fontColour_ = colour;
    update();
}

void THoverButton::SetFontHoverColour(skincolour::Value colour) {
    fontHoverColour_ = colour;
    update();
}

void THoverButton::SetGlyph(const QImage& strip) {
    glyph_.SetGlyph(strip);
    update();
}

void THoverButton::SetGlyphHover(const QImage& strip) {
    glyphHover_.SetGlyph(strip);
    update();
}

void THoverButton::SetNumGlyphs(int count) {
    // A negative count becomes 1, 0 stays 0 and is then ignored, and anything above 5 becomes 5.
    // For example -3 gives 1 and 7 gives 5.
    count = std::min(std::max(count, count < 0 ? 1 : 0), 5);
    if (count == 0 || count == NumGlyphs()) {
        return;
    }
    LeftEngine().SeTMyNumGlyphs(count);
    RightEngine().SeTMyNumGlyphs(count);
    update();
}

void THoverButton::SetTransparentGlyph(bool transparent) {
    transparentGlyph_ = transparent;
    LeftEngine().SetTransparent(transparent);
    RightEngine().SetTransparent(transparent);
    update();
}

void THoverButton::SetFlat(bool flat) {
    flat_ = flat;
    update();
}

void THoverButton::SetDrawBorder(bool draw) {
    drawBorder_ = draw;
    update();
}

void THoverButton::SetTransparent(bool transparent) {
    if (transparent == transparent_) {
        return;
    }
    transparent_ = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    update();
}

void THoverButton::SetLayout(TMyButtonLayout layout) {
    layout_ = layout;
    update();
}

void THoverButton::SetMargin(int margin) {
    margin_ = margin;
    update();
}

void THoverButton::SetSpacing(int spacing) {
    spacing_ = spacing;
    update();
}

void THoverButton::SetTextX(int x) {
    textX_ = x;
    update();
}

void THoverButton::SetTextY(int y) {
    textY_ = y;
    update();
}

void THoverButton::SetTextAbsolute(bool absolute) {
    textAbsolute_ = absolute;
    update();
}

void THoverButton::SetEnabled(bool enabled) {
    setEnabled(enabled);
    SyncEnabledState();
    update();
}

void THoverButton::SetAction(int tag, std::function<void()> run) {
    // The tag is kept only together with a callable; clearing the action also resets the tag to
    // kNoAction.
    actionTag_ = run ? tag : kNoAction;
    action_ = std::move(run);
}

void THoverButton::LinkAction(QAction* action) {
    // The old link is cut first, so only one action drives the button at a time.
    disconnect(actionLink_);
    if (action == nullptr) {
        return;
    }
    const auto follow = [this, action] {
        SetEnabled(action->isEnabled());
        setToolTip(action->toolTip());
    };
    actionLink_ = connect(action, &QAction::changed, this, follow);
    // It runs once at once, so the button matches the action before the action's first change.
    follow();
}

void THoverButton::Click() {
    // OnClick takes precedence; the bound action runs only when no handler is set.
    if (OnClick) {
        OnClick(this);
    } else if (action_) {
        action_();
    }
}

bool THoverButton::PtInButton(QPoint point) const {
    // The bounds are inclusive, so on a 50x22 button x runs from 0 to 49 and y from 0 to 21.
    return point.x() >= 0 && point.x() <= width() - 1 && point.y() >= 0 && point.y() <= height() - 1;
}

void THoverButton::Loaded() {
    glyph_.CreateButtonGlyph(isEnabled() ? TMyButtonState::Up : TMyButtonState::Disabled);
}

// ---- groups ----

void THoverButton::SetDown(bool down) {
    // In group 0 any call on a down button asks for up, and a down button goes up only when
    // AllowAllUp is set.
    if (groupIndex_ == 0 && down_) {
        down = false;
    }
    if (down == down_ || (down_ && !allowAllUp_)) {
        return;
    }
    down_ = down;
    if (down) {
        if (state_ == TMyButtonState::Up) {
            update();
        }
        // Exclusive is the latched down look, distinct from Down, the look of a press in progress.
        state_ = TMyButtonState::Exclusive;
        UpdateExclusive();
    } else {
        state_ = TMyButtonState::Up;
        update();
    }
}

void THoverButton::SetGroupIndex(int group) {
    if (group == groupIndex_) {
        return;
    }
    groupIndex_ = group;
    UpdateExclusive();
}

void THoverButton::SetAllowAllUp(bool allow) {
    if (allow == allowAllUp_) {
        return;
    }
    allowAllUp_ = allow;
    UpdateExclusive();
}

void THoverButton::UpdateExclusive() {
    if (groupIndex_ == 0 || parentWidget() == nullptr) {
        return;
    }
    // Every THoverButton child of the parent is told, this one included; CMButtonPressed skips the
    // sender itself.
    for (QObject* child : parentWidget()->children()) {
        if (auto* button = qobject_cast<THoverButton*>(child)) {
            button->CMButtonPressed(groupIndex_, this);
        }
    }
}

void THoverButton::CMButtonPressed(int groupIndex, THoverButton* sender) {
    if (groupIndex != groupIndex_ || sender == this) {
        return;
    }
    // The sibling pops up only when the sender is down. AllowAllUp is copied from the sender so
    // the whole group shares one setting.
    if (sender->Down() && down_) {
        down_ = false;
        state_ = TMyButtonState::Up;
        update();
    }
    allowAllUp_ = sender->AllowAllUp();
}

// ---- pointer ----

void THoverButton::UpdateTracking(QPoint position) {
    if (!isEnabled()) {
        return;
    }
    mouseInControl_ = PtInButton(position);
    // Hover is dropped back to Up once the pointer is outside, so a Hover state set while painting
    // does not outlive the hover.
    if (!mouseInControl_ && state_ == TMyButtonState::Hover) {
        state_ = TMyButtonState::Up;
    }
}

void THoverButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const bool wasHovered = mouseInControl_;
    UpdateTracking(position);
    // A repaint and OnMouseEnter happen only when the hover flag changes, not on every move.
    bool repaint = wasHovered != mouseInControl_;
    if (mouseInControl_ && !wasHovered && OnMouseEnter) {
        OnMouseEnter(this);
    }
    // This runs on every move; subclasses use it, for example, to restart a hover timer.
    PointerMoved();
    if (dragging_) {
        const bool inside =
            position.x() >= 0 && position.x() < width() && position.y() >= 0 && position.y() <= height();
        // While a press is held, a latched button keeps the Exclusive look; otherwise it shows
        // Down while the pointer is inside and Up once it is dragged out.
        TMyButtonState next = TMyButtonState::Up;
        if (down_) {
            next = TMyButtonState::Exclusive;
        } else if (inside) {
            next = TMyButtonState::Down;
        }
        if (next != state_) {
            state_ = next;
            repaint = true;
        }
    } else {
        UpdateTracking(position);
    }
    if (repaint) {
        update();
    }
}

void THoverButton::leaveEvent(QEvent*) {
    if (!isEnabled()) {
        return;
    }
    mouseInControl_ = false;
    if (state_ == TMyButtonState::Hover) {
        state_ = TMyButtonState::Up;
    }
    // The repaint happens on every leave of an enabled button, even when the state was not Hover.
    update();
    if (OnMouseLeave) {
        OnMouseLeave(this);
    }
}

void THoverButton::StartPress() {
    if (!down_) {
        // A latched button keeps its Exclusive look during the press instead of switching to Down.
        state_ = TMyButtonState::Down;
        update();
    }
    // dragging_ marks a press in progress; the release handlers ignore releases without it.
    dragging_ = true;
}

void THoverButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) {
        StartPress();
    }
}

void THoverButton::FinishPress(bool activate) {
    // An ungrouped button just returns to Up and drops the hover flag; UpdateTracking after the
    // release sets the flag again from the pointer position.
    if (groupIndex_ == 0) {
        state_ = TMyButtonState::Up;
        mouseInControl_ = false;
        if (activate) {
            update();
        }
    } else if (activate) {
        // In a group, a completed click toggles the latch through SetDown, which also pops up the
        // siblings.
        SetDown(!down_);
        if (down_) {
            update();
        }
    } else {
        // A cancelled press on a latched button restores the Exclusive look that the drag may have
        // changed.
        if (down_) {
            state_ = TMyButtonState::Exclusive;
        }
        update();
    }
}

void THoverButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        return;
    }
    // It is cleared before FinishPress, so nothing there sees a press still in progress.
    dragging_ = false;
    const QPoint position = event->position().toPoint();
    // The bottom edge row counts as inside.
    const bool inside =
        position.x() >= 0 && position.x() < width() && position.y() >= 0 && position.y() <= height();
    FinishPress(inside);
    ReleaseFinished(inside, position);
}

void THoverButton::ReleaseFinished(bool inside, QPoint position) {
    if (inside) {
        Click();
    }
    UpdateTracking(position);
}

void THoverButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a press of its own.
    mousePressEvent(event);
}

void THoverButton::contextMenuEvent(QContextMenuEvent* event) {
    if (popupMenu_ != nullptr) {
        // Accepting the event stops it from reaching the parent, so only this menu shows.
        popupMenu_->popup(event->globalPos());
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

// ---- painting ----

void THoverButton::SyncEnabledState() {
    // Disabling also cancels any press in progress, so a later release cannot click.
    if (!isEnabled()) {
        state_ = TMyButtonState::Disabled;
        dragging_ = false;
    } else if (state_ == TMyButtonState::Disabled) {
        // Re-enabling restores the latched look only for grouped down buttons; every other button
        // returns to Up.
        state_ = down_ && groupIndex_ != 0 ? TMyButtonState::Exclusive : TMyButtonState::Up;
    }
}

const QString& THoverButton::ShownCaption() const {
    // The hover caption is used only when it is not empty, so a button with no hover caption keeps
    // its text.
    return HoverLook() && !captionHover_.isEmpty() ? captionHover_ : caption_;
}

void THoverButton::PaintFace(QPainter& painter, QRect& inner, QPoint& pressOffset, bool transparent) {
    SyncEnabledState();
    inner = rect();
    const bool pressed = state_ == TMyButtonState::Down || state_ == TMyButtonState::Exclusive;
    const QPalette& palette = this->palette();
    const QColor face = SkinColours::ToQColor(skincolour::kBtnFace);
    // A flat or borderless face draws a shaded one-pixel panel only when a border is wanted and
    // the button is pressed or hovered. Otherwise it fills with the hover colour when hovered and
    // one is set, or else with color_; kNone fills nothing.
    if (flat_ || !drawBorder_) {
        const bool hoveredLive = mouseInControl_ && state_ != TMyButtonState::Disabled;
        if (drawBorder_ && (pressed || hoveredLive)) {
            const QBrush fill(face);
            qDrawShadePanel(&painter, inner, palette, pressed, 1, transparent ? nullptr : &fill);
        } else if (!transparent) {
            const skincolour::Value colour =
                mouseInControl_ && colorHover_ != skincolour::kNone ? colorHover_ : color_;
            if (colour != skincolour::kNone) {
                painter.fillRect(inner, SkinColours::ToQColor(colour));
            }
        }
        if (drawBorder_) {
            inner.adjust(1, 1, -1, -1);
        }
    } else {
        const QBrush fill(face);
        qDrawWinButton(&painter, inner, palette, pressed, &fill);
        // The raised frame is two pixels wide, so a 50x22 button leaves an inner 46x18 rectangle
        // at (2,2).
        inner.adjust(2, 2, -2, -2);
    }
    pressOffset = QPoint(0, 0);
    if (pressed) {
        // A latched button gets a dotted highlight over its face, except a flat one under the
        // pointer, which keeps the plain pressed panel.
        if (state_ == TMyButtonState::Exclusive && (!flat_ || !mouseInControl_) && drawBorder_) {
            painter.fillRect(inner, face);
            painter.fillRect(inner,
                             QBrush(SkinColours::ToQColor(skincolour::kBtnHighlight), Qt::Dense4Pattern));
        }
        if (drawBorder_) {
            // The content shifts one pixel down and right only when a frame is drawn, so the face
            // looks pushed in.
            pressOffset = QPoint(1, 1);
        }
    }
}

void THoverButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect inner;
    QPoint offset;
    PaintFace(painter, inner, offset, transparent_);
    PaintContent(painter, inner, offset);
}

void THoverButton::PaintContent(QPainter& painter, const QRect& inner, QPoint pressOffset) {
    TGlyphDrawArgs args;
    args.client = inner;
    args.pressOffset = pressOffset;
    args.layout = layout_;
    args.margin = margin_;
    args.spacing = spacing_;
    args.transparent = transparentGlyph_;
    args.rightToLeft = layoutDirection() == Qt::RightToLeft;
    args.textAbsolute = textAbsolute_;
    args.textX = textX_;
    args.textY = textY_;
    args.caption = ShownCaption();
    args.captionColour = CaptionColour();
    painter.setPen(SkinColours::ToQColor(HoverLook() ? fontHoverColour_ : fontColour_));
    args.state = state_;
    if (HoverLook()) {
        painter.setFont(fontHover_);
        // When a hover strip is set, it alone draws the hovered button.
        if (!glyphHover_.IsEmpty()) {
            glyphHover_.Draw(painter, args);
            return;
        }
        // With more than four frames, Up becomes Hover here so the fifth frame shows. state_
        // itself changes, and UpdateTracking returns it to Up when the pointer leaves.
        if (glyph_.NumGlyphs() > 4 && state_ == TMyButtonState::Up) {
            state_ = TMyButtonState::Hover;
            args.state = state_;
        }
    } else {
        painter.setFont(font());
    }
    // The pen set above colours the caption unless captionColour holds a valid colour.
    glyph_.Draw(painter, args);
}
