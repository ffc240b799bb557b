/*
 * Builds and fills the file information dialog. The constructor lays out the path title, the
 * read-only path edit and the FourCC labels above a centred OK button, and registers the two path
 * titles as translatable strings. ShowFile fills the controls for a non-empty path and runs the
 * dialog modally through the platform runner. Fill reads the video FourCC only when the file
 * exists and clears both FourCC labels otherwise. OK and Escape both end the dialog with result 1.
 */
#include "player/dialogs/info/TMediaFileInfo.h"

#include "platform/forms/DialogRunner.h"
#include "player/model/settings/AviFourCC.h"
#include "shared_ui/config/ConfigWidgets.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kWidth = 360;

} // namespace

TMediaFileInfo::TMediaFileInfo(QWidget* owner)
    : TCaptionlessDialog(owner, {}, "File Info", QSize(kWidth, kHeight)),
      pathTitle_(ConfigWidgets::Label(this, "Ln_Ti_Path", "File Path")), path_(new QLineEdit(this)),
      fourCCValue_(ConfigWidgets::Label(this, "Lb_FourCCVal", "")),
      fourCCHex_(ConfigWidgets::Label(this, "Lb_FourCCHex", "00 - 00 - 00 - 00")),
      okButton_(ConfigWidgets::Button(this, "Bt_Ok", "OK")) {
    setObjectName("MediaFileInfo");
    setWindowTitle("File Info");
    setFixedHeight(kHeight);
    strings_.Add("Lb_FilePath", u"File Path");
    strings_.Add("Lb_FileName", u"Filename");
    path_->setObjectName("Ed_FilePath");
    path_->setReadOnly(true);
    // Blanks of the FourCC keep their width.
    fourCCValue_->setFont(QFont("Monospace"));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, [this] { done(1); });
    auto* grid = new QGridLayout;
    grid->addWidget(pathTitle_, 0, 0, 1, 2);
    grid->addWidget(path_, 1, 0, 1, 2);
    grid->addWidget(ConfigWidgets::Label(this, "Lb_FourCC", "FourCC"), 2, 0);
    grid->addWidget(fourCCValue_, 2, 1);
    grid->addWidget(fourCCHex_, 3, 1);
    Body()->setContentsMargins(8, 4, 8, 0);
    Body()->addLayout(grid);
    Body()->addStretch();
    Body()->addWidget(okButton_, 0, Qt::AlignHCenter);
}

// Prints each byte of the 32-bit value, highest first; for example 0x12345678 gives "12 - 34 - 56
// - 78".
QString TMediaFileInfo::FourCCHex(uint32_t fourCC) {
    return QString::asprintf("%02X - %02X - %02X - %02X", fourCC >> 24, (fourCC >> 16) & 0xFF,
                             (fourCC >> 8) & 0xFF, fourCC & 0xFF);
}

void TMediaFileInfo::Fill(const QString& path, bool titleFlag) {
    if (QFileInfo::exists(path)) {
        uint32_t video = 0;
        uint32_t audio = 0;
        // On a failed read the value is forced to zero, so the labels show "00 - 00 - 00 - 00" and
        // the text for a zero FourCC rather than whatever the reader left.
        if (!ReadAviFourCC(path.toStdU16String().c_str(), video, audio)) {
            video = 0;
        }
        fourCCHex_->setText(FourCCHex(video));
        fourCCValue_->setText(QString::fromStdU16String(FourCCToText(video)));
    } else {
        // A file that does not exist shows no FourCC at all, unlike a file whose read failed,
        // which shows zero.
        fourCCHex_->clear();
        fourCCValue_->clear();
    }
    pathTitle_->setText(
        QString::fromStdU16String(strings_.GetText(titleFlag ? "Lb_FilePath" : "Lb_FileName")));
    path_->setText(path);
}

bool TMediaFileInfo::ShowFile(const QString& path, bool titleFlag) {
    if (path.isEmpty()) {
        return false;
    }
    Fill(path, titleFlag);
    // The runner's result is not used; ShowFile answers false either way.
    plat::forms::DialogRunner::Current().Run(*this);
    return false;
}

void TMediaFileInfo::showEvent(QShowEvent* event) {
    TCaptionlessDialog::showEvent(event);
    // Focus goes to OK on every showing, so the dialog's default button is the one that takes
    // keys.
    okButton_->setFocus();
}

void TMediaFileInfo::reject() {
    done(1);
}
