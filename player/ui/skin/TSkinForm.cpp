/*
 * Implements the skin window. It paints its background image, turns a close request into quitting
 * the player through the sink, and passes wheel turns to the sink. Once SetMaskMode has made it
 * draggable, it moves with a left-button drag on its background. The mouse handlers call
 * DragStart, DragMove and DragEnd in that order, and those three share the grab point and the
 * dragging flag.
 */
#include "player/ui/skin/TSkinForm.h"

#include "player/ui/skin/ISkinActionSink.h"
#include "player/ui/skin/TSkinSpeedButton.h"
#include "shared_ui/buttons/THoverButton.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

TSkinForm::TSkinForm(ISkinActionSink& sink) : QWidget(nullptr, Qt::Tool), sink_(sink) {
    move(60, 60);
    // The video window keeps the keys, so a skin window is seldom the active one: its hints show anyway.
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

TSkinForm::~TSkinForm() {
    // Only the main skin form saves its position through the sink.
    if (mainForm_) {
        sink_.SaveFormPosition(*this);
    }
    clearMask();
}

void TSkinForm::SetBackground(const QImage& background) {
    background_ = background;
    update();
}

void TSkinForm::SetMaskMode() {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    draggable_ = true;
}

void TSkinForm::SetWindowRegion(const QRegion& region) {
    region_ = region;
    setMask(region);
}

void TSkinForm::SetAnchor(SkinAnchor anchor) {
    anchor_ = anchor;
    if (anchor != SkinAnchor::None) {
        // An anchored form is placed in the video window by the skin, so it cannot be dragged
        // away.
        draggable_ = false;
    }
}

void TSkinForm::paintEvent(QPaintEvent*) {
    if (!background_.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), background_);
    }
}

void TSkinForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    sink_.Quit();
}

void TSkinForm::wheelEvent(QWheelEvent* event) {
    const bool down = event->angleDelta().y() < 0;
    // The event is accepted only when the sink used the wheel. A downward turn has a negative
    // vertical delta.
    if (sink_.MouseWheel(down, event->modifiers(), event->globalPosition().toPoint())) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TSkinForm::DragStart(Qt::MouseButton button, QPoint position) {
    if (button != Qt::LeftButton) {
        return;
    }
    dragging_ = true;
    // This is the pointer's offset inside the client area, kept for the whole drag.
    grab_ = position;
}

void TSkinForm::DragMove(QPoint position) {
    // mapToGlobal(position - grab_) is the new global top-left of the client area. move() sets the
    // frame's position, so the client's offset inside the frame, geometry().topLeft() - pos(), is
    // subtracted.
    if (dragging_) {
        // The grabbed point stays under the pointer.
        move(mapToGlobal(position - grab_) - (geometry().topLeft() - pos()));
    }
    // A move that reaches the form itself is not over a child speed button, so the button left in
    // the hover look is reset and repainted.
    if (hovered_ != nullptr) {
        hovered_->Button().SetMouseInControl(false);
        hovered_->Button().update();
        hovered_ = nullptr;
    }
}

void TSkinForm::DragEnd() {
    dragging_ = false;
}

void TSkinForm::mousePressEvent(QMouseEvent* event) {
    if (draggable_) {
        DragStart(event->button(), event->position().toPoint());
    }
}

void TSkinForm::mouseMoveEvent(QMouseEvent* event) {
    if (draggable_) {
        DragMove(event->position().toPoint());
    }
}

void TSkinForm::mouseReleaseEvent(QMouseEvent*) {
    if (draggable_) {
        DragEnd();
    }
}
