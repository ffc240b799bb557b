/*
 * Builds the tips window and picks its tips. The constructor lays out the bold heading, the
 * read-only tip text and a row holding the start-up box, Next and Ok. It seeds the tip count with
 * "0", so there are no tips until the language file gives a count. Popup loads the start-up box
 * from the host without writing it back, then shows the window only when a tip could be drawn.
 * Each draw comes from the caller's source when one is set, and otherwise from the generator
 * reseeded from the clock.
 */
#include "player/dialogs/info/TTipsOfTheDay.h"

#include "player/dialogs/info/ITipsHost.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <string>

namespace {

constexpr int kWidth = 380;
constexpr int kHeight = 240;

} // namespace

TTipsOfTheDay::TTipsOfTheDay(ITipsHost& host, QWidget* owner)
    : TCaptionlessDialog(owner, Qt::WindowStaysOnTopHint, "Tips of the Day", QSize(kWidth, kHeight)),
      host_(host), text_(new QPlainTextEdit(this)), dispStart_(new QCheckBox("When Tovrin start", this)),
      nextButton_(new QPushButton("Next tip", this)), okButton_(new QPushButton("Ok", this)) {
    setObjectName("TipsOfTheDay");
    setWindowTitle("Tips of the Day");
    setModal(false);
    tipsStrings_.Add("NbOfTips", u"0");
    auto* heading = new QLabel("Did you know...", this);
    heading->setObjectName("Lb_DidYouKnow");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    text_->setObjectName("Ed_Tips");
    text_->setReadOnly(true);
    dispStart_->setObjectName("Ch_DispStart");
    nextButton_->setObjectName("Bt_Next");
    okButton_->setObjectName("Bt_Ok");
    okButton_->setDefault(true);
    connect(nextButton_, &QPushButton::clicked, this, [this] { Bt_NextClick(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { Bt_OkClick(); });
    connect(dispStart_, &QCheckBox::clicked, this, [this] { Ch_DispStartClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dispStart_);
    buttons->addStretch();
    buttons->addWidget(nextButton_);
    buttons->addWidget(okButton_);
    Body()->setContentsMargins(8, 4, 8, 0);
    Body()->addWidget(heading);
    Body()->addWidget(text_, 1);
    Body()->addLayout(buttons);
}

TTipsOfTheDay::~TTipsOfTheDay() = default;

void TTipsOfTheDay::Popup(int tag) {
    tag_ = tag;
    // The flag is raised around the load so that Ch_DispStartClick stores nothing while the box
    // takes the host's value.
    loading_ = true;
    dispStart_->setChecked(host_.TipsAtStart());
    loading_ = false;
    if (ShowRandomTip()) {
        show();
        raise();
    } else {
        hide();
    }
}

uint32_t TTipsOfTheDay::Draw() {
    if (random_) {
        return random_();
    }
    return generator_();
}

bool TTipsOfTheDay::ShowRandomTip() {
    // The count is read as text: blanks around it are ignored, and a non-number reads as 0, which
    // counts as no tips.
    const int count = QString::fromStdU16String(tipsStrings_.GetText("NbOfTips")).trimmed().toInt();
    if (count <= 0) {
        return false;
    }
    generator_.seed(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // A draw maps into 1..count: with 5 tips, a draw of 12 gives 12 % 5 + 1 = 3.
    int tip = static_cast<int>(Draw() % static_cast<uint32_t>(count)) + 1;
    // Only one redraw is made, so the same tip can still come twice in a row; with a single tip it
    // always does.
    if (tip == lastTip_) {
        tip = static_cast<int>(Draw() % static_cast<uint32_t>(count)) + 1;
    }
    lastTip_ = tip;
    text_->clear();
    QString text = QString::fromStdU16String(tips_.GetText("Tips_" + std::to_string(tip)));
    // The language file writes line breaks as a backslash followed by n; they become real newlines
    // here.
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text_->setPlainText(text);
    return true;
}

void TTipsOfTheDay::Bt_NextClick() {
    ShowRandomTip();
}

void TTipsOfTheDay::Bt_OkClick() {
    close();
}

void TTipsOfTheDay::Ch_DispStartClick() {
    if (!loading_) {
        host_.StoreTipsAtStart(dispStart_->isChecked());
    }
}
