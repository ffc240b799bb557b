/*
 * Builds the shared question box: three centred lines above centred Yes and No buttons, plus a
 * plain push button placed off-screen. Ask fills the lines and either shows Yes/No or a lone OK,
 * which is the No button relabelled. It then places the box over the asking window and runs it
 * through the platform's dialog runner. The global YesNo points at the last box made until that
 * box is destroyed.
 */
#include "player/dialogs/TYesNo.h"

#include "platform/forms/DialogRunner.h"
#include "shared_ui/buttons/TStaticHoverButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

TYesNo* YesNo = nullptr;

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 150;

TStaticHoverButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new TStaticHoverButton(parent);
    button->setObjectName(name);
    button->SetTexto(caption);
    button->setFixedSize(90, 24);
    return button;
}

} // namespace

TYesNo::TYesNo(QWidget* owner)
    : TCaptionlessDialog(owner, {}, "Are you sure...", QSize(kWidth, kHeight)),
      yesButton_(MakeButton(this, "Bt_Ok", "&Yes")), noButton_(MakeButton(this, "Bt_No", "&No")),
      defaultButton_(new QPushButton(this)) {
    setObjectName("YesNo");
    setWindowTitle("Are you sure...");
    yesButton_->SetDefault(true);
    yesButton_->OnClick = [this](THoverButton*) { done(kYes); };
    noButton_->SetCancel(true);
    noButton_->OnClick = [this](THoverButton*) { done(kNo); };
    // A plain default button outside the client area, as the form has always had.
    defaultButton_->setObjectName("Bt_Def");
    defaultButton_->setGeometry(-100, -100, 10, 10);
    defaultButton_->setAutoDefault(false);
    defaultButton_->setFocusPolicy(Qt::NoFocus);

    QVBoxLayout* body = Body();
    body->setContentsMargins(12, 8, 12, 0);
    for (int i = 0; i < 3; ++i) {
        static const char* const kNames[] = {"Lb_L1", "Lb_L2", "Lb_L3"};
        lines_[i] = new QLabel(this);
        lines_[i]->setObjectName(kNames[i]);
        lines_[i]->setAlignment(Qt::AlignHCenter);
        body->addWidget(lines_[i]);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yesButton_);
    buttons->addWidget(noButton_);
    buttons->addStretch();
    body->addStretch();
    body->addLayout(buttons);
    YesNo = this;
}

TYesNo::~TYesNo() {
    if (YesNo == this) {
        YesNo = nullptr;
    }
}

int TYesNo::Ask(const QString& line1, const QString& line2, const QString& line3, bool yesNo,
                QWidget* asker) {
    if (silent_) {
        // Silent mode answers Yes at once, without touching the box's texts or its position.
        return kYes;
    }
    StandAbove(asker != nullptr ? asker->window() : QApplication::activeWindow());
    lines_[0]->setText(line1);
    lines_[1]->setText(line2);
    lines_[2]->setText(line3);
    // Only a yes/no question gets a caption; an OK message leaves the caption empty.
    CaptionLabel()->setText(yesNo ? QStringLiteral("Are you sure ? ") : QString());
    yesButton_->setVisible(yesNo);
    noButton_->SetTexto(yesNo ? QStringLiteral("&No") : QStringLiteral("OK"));
    // The result is reset to No before each run, so an earlier Yes does not linger in it.
    setResult(kNo);
    const int answer = plat::forms::DialogRunner::Current().Run(*this);
    // Any answer other than kYes, whatever the runner returned, becomes kNo.
    return answer == kYes ? kYes : kNo;
}

void TYesNo::StandAbove(QWidget* asker) {
    // The box cannot stand above itself or above a hidden window; either case counts as no asker,
    // so the box keeps its place and gets no transient parent.
    if (asker == this || (asker != nullptr && !asker->isVisible())) {
        asker = nullptr;
    }
    // A stay-on-top window would otherwise keep the question behind it, out of sight, while it waits.
    const bool onTop = asker != nullptr && asker->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        // Changing window flags makes Qt re-create the native window, so the flag is set only when
        // it has to change.
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
    // This ensures the native window exists, so windowHandle() is not null when the transient
    // parent is set.
    create();
    windowHandle()->setTransientParent(asker != nullptr ? asker->windowHandle() : nullptr);
    if (asker != nullptr) {
        move(asker->frameGeometry().center() - rect().center());
    }
}

void TYesNo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    (yesButton_->isVisibleTo(this) ? yesButton_ : noButton_)->setFocus();
}

void TYesNo::reject() {
    done(kNo);
}

bool ConfirmOver(QWidget* asker, const QString& question) {
    // With no box the question is never asked, and the answer is false.
    return YesNo != nullptr && YesNo->Ask(question, {}, {}, true, asker) == TYesNo::kYes;
}

bool ConfirmWithYesNo(const QString& question) {
    return ConfirmOver(nullptr, question);
}
