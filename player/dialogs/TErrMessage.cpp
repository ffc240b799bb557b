/*
 * A non-modal, stay-on-top box that collects reported messages in a read-only text view, each
 * centred and coloured by its kind. Report shows the box only for errors or forced messages. When
 * the box was hidden it starts a fresh text, so messages pile up only while it stays open. A skin
 * picture is painted under the controls, either as an icon or as a background.
 */
#include "player/dialogs/TErrMessage.h"

#include "shared_ui/buttons/TStaticHoverButton.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

// Each constructor sets it, and only the box it points at clears it, so destroying an older box
// leaves a newer one reachable.
TErrMessage* ErrMessage = nullptr;

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 200;
constexpr int kMargin = 8;

} // namespace

TErrMessage::TErrMessage(QWidget* owner)
    : TCaptionlessDialog(owner, Qt::WindowStaysOnTopHint, "Message", QSize(kWidth, kHeight)),
      messages_(new QTextEdit(this)), closeButton_(new TStaticHoverButton(this)) {
    setObjectName("ErrMessage");
    setWindowTitle("Message");
    setModal(false);
    messages_->setObjectName("Me_Msg");
    messages_->setReadOnly(true);
    // The text never keeps the focus: Enter and Escape always reach Close.
    messages_->setFocusPolicy(Qt::NoFocus);
    messages_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* frame = new QFrame(this);
    frame->setObjectName("Shape1");
    frame->setFrameShape(QFrame::Box);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->addWidget(messages_);
    closeButton_->setObjectName("Bt_Close");
    closeButton_->SetTexto("Close");
    closeButton_->setFixedSize(90, 24);
    closeButton_->SetDefault(true);
    closeButton_->SetCancel(true);
    // Close ends the box with result 1, which hides it, so the next Report starts a fresh text.
    closeButton_->OnClick = [this](THoverButton*) { done(1); };
    Body()->setContentsMargins(kMargin, 4, kMargin, 0);
    Body()->addWidget(frame, 1);
    Body()->addWidget(closeButton_, 0, Qt::AlignHCenter);
    ErrMessage = this;
}

TErrMessage::~TErrMessage() {
    if (ErrMessage == this) {
        ErrMessage = nullptr;
    }
}

QColor TErrMessage::KindColour(uint8_t kind) {
    switch (kind) {
    // Both error kinds are red, warnings orange and information green; any other kind is black.
    case kError:
    case kPlayerError:
        return QColor(0xFF, 0x00, 0x00);
    case kWarning:
        return QColor(0xFF, 0x80, 0x00);
    case kInformation:
        return QColor(0x00, 0x80, 0x00);
    default:
        return QColor(Qt::black);
    }
}

void TErrMessage::Report(uint8_t kind, const std::string& text, bool force) {
    if (silent_) {
        return;
    }
    // Warnings and information appear only when forced; an unforced one clears showPending_, so
    // nothing is shown for it.
    if (kind == kError || kind == kPlayerError || force) {
        if (!isVisible()) {
            messages_->clear();
        }
        AppendMessage(kind, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        showPending_ = true;
    } else {
        showPending_ = false;
    }
    if (showPending_) {
        // It takes the keyboard: Enter and Escape close it.
        show();
        raise();
        activateWindow();
    }
}

// An empty line, then the message in its colour, centred.
void TErrMessage::AppendMessage(uint8_t kind, const QString& text) {
    QTextDocument* document = messages_->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat colour;
    colour.setForeground(KindColour(kind));
    // On an empty document the first block only takes the centred format and serves as the blank
    // line. Otherwise a new block gives the blank line, and in both cases a further block holds
    // the message.
    if (!document->isEmpty()) {
        cursor.insertBlock(centred, colour);
    } else {
        cursor.setBlockFormat(centred);
    }
    cursor.insertBlock(centred, colour);
    cursor.insertText(text, colour);
    messages_->setTextCursor(cursor);
    messages_->ensureCursorVisible();
}

QString TErrMessage::Text() const {
    return messages_->toPlainText();
}

// A picture narrower than half the box is its icon: the caption and the messages start right of it,
// so that nothing covers it. A wider one is the box's background.
void TErrMessage::ApplySkin(const QImage& messagesBitmap) {
    background_ = messagesBitmap;
    // In a 360-wide box, a 100-wide picture is an icon and moves the text to 108, while a 200-wide
    // one is a background and leaves the margin at 8.
    const bool icon = !background_.isNull() && background_.width() < width() / 2;
    const int left = icon ? background_.width() + kMargin : kMargin;
    SetCaptionIndent(icon ? left : kCaptionIndent);
    Body()->setContentsMargins(left, 4, kMargin, 0);
    update();
}

void TErrMessage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    closeButton_->setFocus();
}

void TErrMessage::keyReleaseEvent(QKeyEvent* event) {
    // Escape acts on key release by clicking Close, which ends the box just as the button does.
    if (event->key() == Qt::Key_Escape) {
        closeButton_->Click();
        event->accept();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TErrMessage::paintEvent(QPaintEvent* event) {
    if (!background_.isNull()) {
        // The picture is drawn first, unscaled at the top left, so the dialog's own painting lies
        // over it.
        QPainter(this).drawImage(0, 0, background_);
    }
    QDialog::paintEvent(event);
}
