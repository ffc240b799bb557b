/*
 * Builds the go-to-time window and drives it. The constructor lays out the masked time edit and
 * the default button, wires the button to Bt_GoToTimecodeClick and asks the host to restore the
 * window's place, and the destructor asks the host to save it. ShowAtCurrentTime fills the edit
 * from the host's current position, then shows the window and focuses the edit. A click parses the
 * edit's text and seeks only on a non-negative result, then closes the window.
 */
#include "player/dialogs/info/TGoToPos.h"

#include "player/dialogs/info/IGoToPosHost.h"
#include "shared_ui/windows/TCaptionDrag.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

constexpr int kWidth = 220;
constexpr int kHeight = 40;

} // namespace

TGoToPos::TGoToPos(IGoToPosHost& host, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), host_(host),
      edit_(new QLineEdit(this)), goButton_(new QPushButton("Go to timecode", this)) {
    setObjectName("GoToPos");
    setWindowTitle("Go to");
    setModal(false);
    edit_->setObjectName("Ed_Goto");
    edit_->setInputMask(kInputMask);
    edit_->setAlignment(Qt::AlignCenter);
    goButton_->setObjectName("Bt_GoToTimecode");
    goButton_->setDefault(true);
    connect(goButton_, &QPushButton::clicked, this, [this] { Bt_GoToTimecodeClick(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(edit_, 1);
    layout->addWidget(goButton_);
    resize(kWidth, kHeight);
    (new TCaptionDrag(this))->Watch(this);
    host_.LoadFormPosition(this);
}

TGoToPos::~TGoToPos() {
    host_.SaveFormPosition(this);
}

void TGoToPos::ShowAtCurrentTime() {
    std::string text;
    // When the host has no position or formatting fails, the edit keeps the text it already had.
    if (const std::optional<int32_t> now = host_.CurrentPositionMs();
        now && scrutils::FormatTimeMs(*now, text)) {
        edit_->setText(QString::fromStdString(text));
    }
    show();
    raise();
    activateWindow();
    edit_->setFocus();
    edit_->selectAll();
}

void TGoToPos::Bt_GoToTimecodeClick() {
    // The mask keeps every separator in place, so the text always has its fields.
    const int32_t ms = scrutils::ParseTimeText(edit_->displayText().toStdString(), true);
    // A negative parse result means the text gave no time, so the window closes without seeking.
    if (ms >= 0) {
        host_.SeekTo(static_cast<uint32_t>(ms));
    }
    close();
}
