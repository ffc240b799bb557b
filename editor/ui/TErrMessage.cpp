/*
 * Builds a frameless message dialog that stays on top, with a caption strip that can be dragged, a
 * read-only text box and a Close button. ShowText replaces the text with the new message in red
 * and shows the dialog, after TakeModality has matched its modality to whether another modal
 * widget is active. Text returns the current message as plain text.
 */
#include "editor/ui/TErrMessage.h"

#include "shared_ui/windows/TCaptionDrag.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TErrMessage::TErrMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("ErrMessage");
    setWindowTitle("Message");
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QWidget(this);
    caption->setObjectName("Pn_Caption");
    auto* captionLayout = new QVBoxLayout(caption);
    auto* captionLabel = new QLabel("Message", caption);
    captionLabel->setObjectName("Lb_Caption");
    captionLayout->addWidget(captionLabel);
    layout->addWidget(caption);
    // The window has no system caption: its caption strip moves it.
    auto* drag = new TCaptionDrag(this);
    drag->Watch(caption);
    drag->Watch(captionLabel);
    message_ = new QTextEdit(this);
    message_->setObjectName("Me_Msg");
    message_->setReadOnly(true);
    message_->setFocusPolicy(Qt::NoFocus);
    message_->setAlignment(Qt::AlignCenter);
    layout->addWidget(message_);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("Bt_Close");
    close->setDefault(true);
    layout->addWidget(close);
    // done(1) ends the dialog with result 1 and hides it, whatever its modality is at the time.
    connect(close, &QPushButton::clicked, this, [this] { done(1); });
    resize(360, 180);
}

void TErrMessage::ShowText(int kind, std::u16string_view text) {
    // Any other kind returns before the text is cleared, so the last message and the window's
    // state stay as they were.
    if (kind != 0 && kind != 1) {
        return;
    }
    message_->clear();
    // The colour is set after clear and before the appends, so the text appended next takes it.
    message_->setTextColor(QColor(255, 0, 0));
    message_->append(QString());
    message_->append(QString::fromStdU16String(std::u16string(text)));
    // Modality is settled before show, because a change made while the window is visible has to
    // hide it first.
    TakeModality();
    show();
    raise();
}

void TErrMessage::TakeModality() {
    QWidget* modal = QApplication::activeModalWidget();
    // When this dialog is already the active modal widget, its modality is left as it is.
    if (modal == this) {
        return;
    }
    const Qt::WindowModality wanted = modal != nullptr ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != wanted) {
        // The window's modality takes effect when it is shown.
        hide();
        setWindowModality(wanted);
    }
}

QString TErrMessage::Text() const {
    // trimmed drops the whitespace and line breaks around the message, including any left by the
    // empty paragraph ShowText appends first.
    return message_->toPlainText().trimmed();
}
