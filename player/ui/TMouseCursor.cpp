#include "player/ui/TMouseCursor.h"

#include "player/model/controllers/IVideoControl.h"

#include <QApplication>
#include <QCursor>
#include <QWindow>

TMouseCursor::TMouseCursor(VideoForms videoForms) : videoForms_(std::move(videoForms)) {}

TMouseCursor::~TMouseCursor() {
    Restore();
}

void TMouseCursor::Show(bool show, IVideoControl* video) {
    if (show == shown_) {
        return;
    }
    if (show) {
        Restore();
    } else {
        Blank();
    }
    shown_ = show;
    if (video != nullptr) {
        video->ShowCursor(show);
    }
}

void TMouseCursor::Blank() {
    for (QWidget* form : videoForms_ ? videoForms_() : std::vector<QWidget*>()) {
        if (form != nullptr && form->windowHandle() != nullptr) {
            form->windowHandle()->setCursor(Qt::BlankCursor);
            blanked_.emplace_back(form);
        }
    }
}

void TMouseCursor::Restore() {
    if (blanked_.empty()) {
        return;
    }
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    for (const QPointer<QWidget>& form : blanked_) {
        if (form != nullptr && form->windowHandle() != nullptr) {
            const bool over = under != nullptr && under->window() == form;
            form->windowHandle()->setCursor(over ? under->cursor() : form->cursor());
        }
    }
    blanked_.clear();
}
