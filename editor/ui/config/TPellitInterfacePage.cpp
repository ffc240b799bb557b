/*
 * Builds the Interface page on a two-column grid of labels and controls, and manages the DVD drive
 * list, whose items show a device as text and carry it as data. SetDrives fills the list from the
 * devices found, and ShowDrive then selects the stored drive, adding it with a note when it is
 * absent. ChosenDrive reads back the item data, so the note never reaches the settings. A language
 * choice is only forwarded from the combo box's activated signal as languageChosen.
 */
#include "editor/ui/config/TPellitInterfacePage.h"

#include "shared_ui/config/ConfigWidgets.h"
#include "shared_ui/config/TColorSwatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace ConfigWidgets;

namespace {

// Suffix of an item ShowDrive adds for a stored drive not in the list; that item's data keeps the
// bare device.
constexpr const char* kNotPresent = " (not present)";

} // namespace

TPellitInterfacePage::TPellitInterfacePage(IConfigChoosers& choosers, QWidget* parent) : QWidget(parent) {
    setObjectName("Pg_General");
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);

    auto* key = new TColorSwatch("Sh_ColorKey", this);
    auto* selectKey = Button(this, "Bt_SelectKey", tr("Select..."));
    // Both the button and a click on the swatch open the colour chooser for the swatch; choosers
    // is held by reference and must outlive the page.
    connect(selectKey, &QPushButton::clicked, this, [&choosers, key] { ChooseColourInto(choosers, *key); });
    connect(key, &TColorSwatch::clicked, selectKey, &QPushButton::click);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(key);
    keyRow->addWidget(selectKey);
    keyRow->addStretch();
    grid->addWidget(new QLabel(tr("Overlay color key"), this), 0, 0);
    grid->addLayout(keyRow, 0, 1);

    drive_ = Choice(this, "Ed_DvdDrive", {});
    // Gives the list its Auto item at once, so ShowDrive and ChosenDrive work before any drives
    // are known.
    SetDrives({});
    grid->addWidget(new QLabel(tr("DVD drive"), this), 1, 0);
    grid->addWidget(drive_, 1, 1);

    language_ = Choice(this, "Cb_Language", {});
    // Qt emits activated only on a user's choice, not on setCurrentIndex, so showing the stored
    // language raises no signal.
    connect(language_, &QComboBox::activated, this, &TPellitInterfacePage::languageChosen);
    grid->addWidget(new QLabel(tr("Language"), this), 2, 0);
    grid->addWidget(language_, 2, 1);

    auto* doubleClick = new QHBoxLayout;
    doubleClick->addWidget(Radio(this, "Rb_OpenEditor", tr("Open event editor")));
    doubleClick->addWidget(Radio(this, "Rb_EditDirect", tr("Edit event directly")));
    doubleClick->addStretch();
    grid->addWidget(new QLabel(tr("Double click on an event"), this), 3, 0);
    grid->addLayout(doubleClick, 3, 1);

    auto* frames = Spin(this, "Ed_NbOfFrames");
    frames->setRange(0, kMaxFrames);
    grid->addWidget(new QLabel(tr("Frames to capture"), this), 4, 0);
    grid->addWidget(frames, 4, 1, Qt::AlignLeft);

    grid->addWidget(Check(this, "Ch_AutoHideInterfaceInSync", tr("Hide the interface while synchronising")),
                    5, 0, 1, 2);
    grid->addWidget(Check(this, "Ch_AutoCreateSelect", tr("Create a select for added timed scripts")), 6, 0,
                    1, 2);
    grid->setRowStretch(7, 1);
}

void TPellitInterfacePage::SetDrives(const std::vector<std::string>& devices) {
    drive_->clear();
    // Auto carries empty data, which ChosenDrive returns as the empty string.
    drive_->addItem(kAuto, QString());
    for (const std::string& device : devices) {
        drive_->addItem(QString::fromStdString(device), QString::fromStdString(device));
    }
    drive_->setCurrentIndex(0);
}

void TPellitInterfacePage::ShowDrive(const std::string& stored) {
    // Drops items left by an earlier ShowDrive. It walks down so removals don't shift items still
    // to check, and it stops before index 0, Auto.
    for (int at = drive_->count() - 1; at > 0; --at) {
        if (drive_->itemText(at).endsWith(kNotPresent)) {
            drive_->removeItem(at);
        }
    }
    const QString drive = QString::fromStdString(stored);
    // Example: with Auto, /dev/sr0 and /dev/sr1 listed and /dev/sr9 stored, findData gives -1, so
    // "/dev/sr9 (not present)" is appended at index 3 with data /dev/sr9 and selected.
    int index = drive.isEmpty() ? 0 : drive_->findData(drive);
    if (index < 0) {
        drive_->addItem(drive + kNotPresent, drive);
        index = drive_->count() - 1;
    }
    drive_->setCurrentIndex(index);
}

std::string TPellitInterfacePage::ChosenDrive() const {
    return drive_->currentData().toString().toStdString();
}
