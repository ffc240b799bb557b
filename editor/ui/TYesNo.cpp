#include "editor/ui/TYesNo.h"

#include "shared_ui/windows/CaptionWidth.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

bool IsAnswerKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

bool IsKeyEvent(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease ||
           event.type() == QEvent::ShortcutOverride;
}

} // namespace

TYesNo::TYesNo(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("YesNo");
    setWindowTitle("Confirmation");
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        lines_[i] = new QLabel(this);
        lines_[i]->setObjectName(QString("Lb_L%1").arg(i + 1));
        lines_[i]->setAlignment(Qt::AlignCenter);
        layout->addWidget(lines_[i]);
    }
    auto* buttons = new QHBoxLayout;
    auto* yes = new QPushButton("&Yes", this);
    yes->setObjectName("Bt_Ok");
    auto* no = new QPushButton("&No", this);
    no->setObjectName("Bt_No");
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this] { done(kYes); });
    connect(no, &QPushButton::clicked, this, [this] { done(kNo); });
    // The form sees the keys first: the button with the focus would take Enter on its press.
    for (QPushButton* button : {yes, no}) {
        button->installEventFilter(this);
    }
}

int TYesNo::Ask(std::u16string_view line1, std::u16string_view line2, std::u16string_view line3) {
    const std::u16string_view texts[] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i) {
        lines_[i]->setText(QString::fromStdU16String(std::u16string(texts[i])));
    }
    FitWidth();
    pressedKey_ = 0;
    const int answer = exec();
    pressedKey_ = 0;
    return answer == kYes || answer == kNo ? answer : 0;
}

void TYesNo::FitWidth() {
    // A width set for an earlier question would stand: the layout does not widen a form that has a
    // minimum of its own.
    setMinimumWidth(std::max(CaptionFittingWidth(windowTitle()), layout()->sizeHint().width()));
    resize(minimumWidth(), layout()->sizeHint().height());
}

bool TYesNo::event(QEvent* event) {
    if (IsKeyEvent(*event) && TakeAnswerKey(static_cast<const QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

bool TYesNo::eventFilter(QObject* watched, QEvent* event) {
    if (IsKeyEvent(*event) && TakeAnswerKey(static_cast<const QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TYesNo::TakeAnswerKey(const QKeyEvent& key) {
    if (!IsAnswerKey(key.key())) {
        return false;
    }
    if (key.type() == QEvent::ShortcutOverride || key.isAutoRepeat()) {
        // Taken so that no shortcut or button acts on it; a repeat answers nothing.
        return true;
    }
    if (key.type() == QEvent::KeyPress) {
        // A held key repeats as a release and a press of one time, which the window system does not
        // always mark as a repeat: that press does not start an answer either.
        const bool repeated = key.key() == lastRelease_.Key && key.timestamp() == lastRelease_.Time;
        pressedKey_ = repeated ? 0 : key.key();
        return true;
    }
    lastRelease_ = {key.key(), key.timestamp()};
    if (key.key() == pressedKey_) {
        pressedKey_ = 0;
        done(key.key() == Qt::Key_Escape ? kNo : kYes);
    }
    return true;
}
