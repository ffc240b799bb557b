/*
 * Builds the Interface settings page on one two-column grid, section by section in a fixed order,
 * then applies its enabling rules to the starting values. Each Build step fetches the page's grid
 * through layout(), so the grid must exist first, and later steps place their rows after earlier
 * ones. The drive combo keeps display text and the raw drive string as item data, so ChosenDrive
 * returns the stored drive even when that drive is absent. Scan speed spins and the capture
 * checkboxes decide which neighbouring controls are enabled, both on change and through
 * ApplyRules.
 */
#include "player/dialogs/config/TConfigInterfacePage.h"

#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/TColorSwatch.h"
#include "shared_ui/config/TConfigBindings.h"
#include "shared_ui/config/TFolderEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace ConfigWidgets;

namespace {

// Appended to a stored drive that is not among the listed roots. ShowDrive also uses it to find
// and remove such entries on a later call.
constexpr const char* kNotPresent = " (not present)";

} // namespace

TConfigInterfacePage::TConfigInterfacePage(IConfigChoosers& choosers, QWidget* parent)
    : QWidget(parent), choosers_(choosers) {
    setObjectName(QStringLiteral("Pg_General"));
    auto* grid = new QGridLayout(this);
    // Column 1 takes the spare width, so the labels in column 0 stay narrow.
    grid->setColumnStretch(1, 1);
    BuildColourAndDrive();
    BuildSpeeds();
    BuildCapture();
    BuildChoices();
    // A stretch on the first empty row keeps the sections packed at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    // Must run after all Build steps, since the rules read speeds_, resize_ and saveJpg_.
    ApplyRules();
}

void TConfigInterfacePage::BuildColourAndDrive() {
    // The cast holds because the constructor installs a QGridLayout before calling this.
    auto* grid = static_cast<QGridLayout*>(layout());
    colourKey_ = new TColorSwatch(QStringLiteral("Sh_ColorKey"), this);
    auto* select = Button(this, "Bt_SelectKey", tr("Select..."));
    connect(select, &QPushButton::clicked, this, [this] { ChooseColourInto(choosers_, *colourKey_); });
    connect(colourKey_, &TColorSwatch::clicked, this, [this] { ChooseColourInto(choosers_, *colourKey_); });
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourKey_);
    colourRow->addWidget(select);
    colourRow->addStretch();
    grid->addWidget(new QLabel(tr("Overlay color key"), this), 0, 0);
    grid->addLayout(colourRow, 0, 1);

    drive_ = Choice(this, "Ed_DvdDrive", {});
    grid->addWidget(new QLabel(tr("DVD Drive"), this), 1, 0);
    grid->addWidget(drive_, 1, 1);
    // Until the owner supplies the drive roots, the list holds only "Auto".
    SetDrives({});

    language_ = Choice(this, "Cb_Language", {});
    // Language, disc-image tool, wheel and double-click choices share this one signal. activated
    // fires on user choice only, not on programmatic index changes.
    connect(language_, &QComboBox::activated, this, &TConfigInterfacePage::languageFlagChanged);
    grid->addWidget(new QLabel(tr("Language"), this), 2, 0);
    grid->addWidget(language_, 2, 1);

    auto* hideRow = new QHBoxLayout;
    hideRow->addWidget(Check(this, "Ch_AutoHideEnable", tr("Auto-Hide Mouse Cursor")));
    hideRow->addWidget(new QLabel(tr("after "), this));
    hideRow->addWidget(Spin(this, "Ud_AutoHide"));
    hideRow->addWidget(new QLabel(tr("seconds"), this));
    hideRow->addStretch();
    grid->addLayout(hideRow, 3, 0, 1, 2);
}

void TConfigInterfacePage::BuildSpeeds() {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* row = new QHBoxLayout;
    for (int speed = 1; speed <= TConfigBindings::kShownSeekSpeeds; ++speed) {
        auto* spin = Spin(this, QStringLiteral("Ud_SeekSpeed_%1").arg(speed).toLatin1().constData());
        // Also gives the spin's inner line edit its own object name, so it can be found by that
        // name.
        spin->findChild<QLineEdit*>()->setObjectName(QStringLiteral("Ed_nt_SeekSpeed_%1").arg(speed));
        // index is the spin's position in speeds_ before the push, so SeekSpeedChanged(index)
        // addresses this spin. front() below needs kShownSeekSpeeds to be at least 1.
        const int index = static_cast<int>(speeds_.size());
        connect(spin, &QSpinBox::valueChanged, this, [this, index] { SeekSpeedChanged(index); });
        speeds_.push_back(spin);
        row->addWidget(spin);
    }
    // The first speed is always 1.
    speeds_.front()->setRange(1, 1);
    // Because the 1..1 range leaves its value nonzero, the chain always keeps the second spin
    // enabled.
    speeds_.front()->setEnabled(false);
    grid->addWidget(new QLabel(tr("Scan Speed"), this), 4, 0);
    grid->addLayout(row, 4, 1);
}

void TConfigInterfacePage::BuildCapture() {
    auto* grid = static_cast<QGridLayout*>(layout());
    auto* isoRow = new QHBoxLayout;
    isoRow->addWidget(Check(this, "Ch_IsoTools_Enabled", tr("Enable")));
    auto* isoTool = Choice(this, "Ch_ISOTools", {QStringLiteral("DAEMON Tools v3.xx")});
    isoTool->setCurrentIndex(0);
    // The tool choice reports through the same change signal as the language.
    connect(isoTool, &QComboBox::activated, this, &TConfigInterfacePage::languageFlagChanged);
    isoRow->addWidget(isoTool);
    grid->addWidget(new QLabel(tr("DVD ISO Support"), this), 5, 0);
    grid->addLayout(isoRow, 5, 1);

    struct FolderRow {
        const char* edit;
        const char* button;
        QString label;
        QString title;
    };
    const FolderRow folders[] = {
        {"Ed_IsoTools_Directory", "Ch_IsoTools_SetFolder", tr("ISO Mounting tools directory"),
         tr("Select the location of the ISO tools")},
        {"Ed_Capture_Directory", "TexHoverButton1", tr("Capture Directory"),
         tr("Select the location of the Screen Capture")},
    };
    // The sections above use rows 0 to 5, so the two folder rows take 6 and 7 and the capture line
    // lands on row 8.
    int row = 6;
    for (const FolderRow& folder : folders) {
        auto* edit = new TFolderEdit(QString::fromLatin1(folder.edit), this);
        auto* browse = Button(this, folder.button, QStringLiteral("..."));
        // These two choosers preselect nothing.
        const auto choose = [this, edit, title = folder.title] {
            ChooseFolderInto(choosers_, *edit, title, {});
        };
        connect(edit, &TFolderEdit::doubleClicked, this, choose);
        connect(browse, &QPushButton::clicked, this, choose);
        auto* line = new QHBoxLayout;
        line->addWidget(edit);
        line->addWidget(browse);
        grid->addWidget(new QLabel(folder.label, this), row, 0);
        grid->addLayout(line, row++, 1);
    }

    auto* target = new QHBoxLayout;
    target->addWidget(Radio(this, "Rb_CaptToFile", tr("To File")));
    target->addWidget(Radio(this, "Rb_CaptToClipboard", tr("To Clipboard")));
    resize_ = Check(this, "Ch_CaptureResize", tr("Resize to..."));
    target->addWidget(resize_);
    target->addWidget(Spin(this, "Ud_CaptResizeX"));
    target->addWidget(Spin(this, "Ud_CaptResizeY"));
    saveJpg_ = Check(this, "Ch_CaptSavetoJPG", tr("Save in JPG"));
    target->addWidget(saveJpg_);
    target->addWidget(Spin(this, "Ud_CaptJPGQuality"));
    target->addWidget(Label(this, "Lb_CaptJPGPercent", QStringLiteral("%     ")));
    // Both boxes share one handler that re-applies both capture rules, so either toggle refreshes
    // all four dependent controls.
    connect(resize_, &QCheckBox::toggled, this, &TConfigInterfacePage::CaptureRules);
    connect(saveJpg_, &QCheckBox::toggled, this, &TConfigInterfacePage::CaptureRules);
    grid->addLayout(target, row, 0, 1, 2);
}

void TConfigInterfacePage::BuildChoices() {
    auto* grid = static_cast<QGridLayout*>(layout());
    // After BuildCapture, rowCount() is the first free row, so the choices follow the capture line
    // whatever row it took.
    const int row = grid->rowCount();
    auto* wheel = Choice(this, "Cb_MouseWheelFunction",
                         {tr("Volume Control"), tr("Prev / Next Chapter or File"),
                          tr("Fast Forward / Backward"), tr("Jump ... Seconds  Forward / Backward")});
    auto* doubleClick = Choice(this, "Cb_DoubleClickFunction",
                               {tr("Bring Player to Front"), tr("Switch Fullscreen"), tr("Pause / Unpause")});
    connect(wheel, &QComboBox::activated, this, &TConfigInterfacePage::languageFlagChanged);
    connect(doubleClick, &QComboBox::activated, this, &TConfigInterfacePage::languageFlagChanged);
    grid->addWidget(new QLabel(tr("Mouse wheel"), this), row, 0);
    grid->addWidget(wheel, row, 1);
    grid->addWidget(new QLabel(tr("Double click"), this), row + 1, 0);
    grid->addWidget(doubleClick, row + 1, 1);
    grid->addWidget(Check(this, "Ch_CheckForUpdates", tr("Automaticaly check for new versions")), row + 2, 0,
                    1, 2);
    // Stands for no setting: kept hidden and off.
    auto* renderMode = Choice(this, "Ch_RenderMode",
                              {tr("Using Directdraw (Recomended)"),
                               tr("Using Directshow filters (Need a very powerfull computer)")});
    renderMode->setEnabled(false);
    renderMode->hide();
}

void TConfigInterfacePage::SetDrives(const std::vector<std::string>& roots) {
    drive_->clear();
    // "Auto" carries empty data, so choosing it makes ChosenDrive return an empty string, which
    // ShowDrive maps back to "Auto". Each root serves as both its text and its data.
    drive_->addItem(QString::fromLatin1(kAuto), QString());
    for (const std::string& root : roots) {
        drive_->addItem(QString::fromStdString(root), QString::fromStdString(root));
    }
    drive_->setCurrentIndex(0);
}

void TConfigInterfacePage::ShowDrive(const std::string& stored) {
    // A drive listed as missing by an earlier show goes.
    for (int at = drive_->count() - 1; at > 0; --at) {
        if (drive_->itemText(at).endsWith(QString::fromLatin1(kNotPresent))) {
            drive_->removeItem(at);
        }
    }
    const QString drive = QString::fromStdString(stored);
    // Example: with roots of only "D:" and a stored "E:", findData gives -1. "E: (not present)" is
    // then added with data "E:" and selected, so ChosenDrive returns "E:" again.
    int index = drive.isEmpty() ? 0 : drive_->findData(drive);
    if (index < 0) {
        drive_->addItem(drive + QString::fromLatin1(kNotPresent), drive);
        index = drive_->count() - 1;
    }
    drive_->setCurrentIndex(index);
}

std::string TConfigInterfacePage::ChosenDrive() const {
    return drive_->currentData().toString().toStdString();
}

void TConfigInterfacePage::ApplyRules() {
    // Applies the rule to every spin that has a successor, so loaded values disable each spin that
    // directly follows a 0.
    for (int index = 0; index + 1 < static_cast<int>(speeds_.size()); ++index) {
        SeekSpeedChanged(index);
    }
    CaptureRules();
}

void TConfigInterfacePage::SeekSpeedChanged(int index) {
    // A speed of 0 ends the list: the next speed is off; the first speed is always on.
    if (index + 1 < static_cast<int>(speeds_.size())) {
        // Example: if the third spin is 0, the fourth, if there is one, is disabled; a nonzero
        // third enables it.
        const bool listGoesOn = speeds_[static_cast<std::size_t>(index)]->value() != 0;
        speeds_[static_cast<std::size_t>(index) + 1]->setEnabled(listGoesOn);
    }
}

void TConfigInterfacePage::CaptureRules() {
    for (const char* name : {"Ud_CaptResizeX", "Ud_CaptResizeY"}) {
        // Finds the controls by the object names given in BuildCapture. The size pair follows the
        // resize box; the quality spin and its percent label follow the JPG box.
        findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(resize_->isChecked());
    }
    for (const char* name : {"Ud_CaptJPGQuality", "Lb_CaptJPGPercent"}) {
        findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(saveJpg_->isChecked());
    }
}
