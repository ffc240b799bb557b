/*
 * Builds a frameless dialog topped by a fixed-height strip that holds a bold caption label. A
 * TCaptionDrag watches both the strip and the label, so dragging either one moves the window.
 * Below the strip, the body layout takes all spare height, and the dialog opens centred on the
 * primary screen.
 */
#include "player/dialogs/TCaptionlessDialog.h"

#include "shared_ui/windows/TCaptionDrag.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionHeight = 18;

} // namespace

TCaptionlessDialog::TCaptionlessDialog(QWidget* owner, Qt::WindowFlags extra, const QString& caption,
                                       QSize size)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | extra), strip_(new QWidget(this)),
      body_(new QVBoxLayout) {
    strip_->setObjectName("Pn_Caption");
    strip_->setFixedHeight(kCaptionHeight);
    captionLabel_ = new QLabel(caption, strip_);
    captionLabel_->setObjectName("Lb_Caption");
    QFont bold = captionLabel_->font();
    bold.setBold(true);
    captionLabel_->setFont(bold);
    stripLayout_ = new QHBoxLayout(strip_);
    stripLayout_->addWidget(captionLabel_);
    SetCaptionIndent(kCaptionIndent);
    auto* drag = new TCaptionDrag(this);
    drag->Watch(strip_);
    drag->Watch(captionLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(strip_);
    layout->addLayout(body_, 1);
    resize(size);
    // With no primary screen, the dialog keeps whatever position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->geometry().center() - rect().center());
    }
}

void TCaptionlessDialog::SetCaptionIndent(int left) {
    // The right margin stays at kCaptionIndent whatever the left one is, so only the start of the
    // text moves: an indent of 20 gives margins 20, 0, 4, 0.
    stripLayout_->setContentsMargins(left, 0, kCaptionIndent, 0);
}
