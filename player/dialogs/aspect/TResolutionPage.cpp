/*
 * Builds and runs the display-mode page. The display's modes, read through TScreenResolution, are
 * grouped into three cascading lists. Each entry's item data is the index of the first mode it
 * stands for, and the modes it covers run up to the next entry's first index, so a resolution's
 * range bounds the depths and a depth's range bounds the rates. The selected mode is always the
 * first mode of the selected rate entry. A test switches to that mode, counts timer ticks down and
 * switches back to the mode kept in restoreTo_.
 */
#include "player/dialogs/aspect/TResolutionPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <initializer_list>

using plat::display::DisplayMode;
namespace lists = DisplayModeLists;

namespace {

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QComboBox* MakeList(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    return list;
}

QPushButton* MakeButton(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Not auto-default, so the button does not become the default button when it has focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TResolutionPage::TResolutionPage(plat::display::DisplayModes* displayModes, std::function<void()> changed,
                                 QWidget* parent)
    : QWidget(parent), displayModes_(displayModes), modes_(displayModes), changed_(std::move(changed)) {
    setObjectName("Tb_Resolution");
    resSwitch_ = new QCheckBox(QStringLiteral("Switch resolution in fullscreen"), this);
    resSwitch_->setObjectName("Ch_ResSwitch");
    resolution_ = MakeList("Cb_Resolution", this);
    bitPerPixel_ = MakeList("Cb_BitPerPixel", this);
    freq_ = MakeList("Cb_Freq", this);
    resDefault_ = MakeButton("Bt_ResDefault", QStringLiteral("Use Actual"), this);
    testRes_ = MakeButton("Bt_TestRes", QStringLiteral("Test"), this);
    modeMissing_ = MakeLabel("Lb_ModeMissing", QString(), this);
    modeMissing_->setWordWrap(true);
    modeMissing_->hide();
    testTimer_ = new QTimer(this);
    testTimer_->setObjectName("Ti_ResTest");
    testTimer_->setInterval(kTestTickMs);

    auto* grid = new QGridLayout(this);
    grid->addWidget(resSwitch_, 0, 0, 1, 2);
    grid->addWidget(MakeLabel("Label1", QStringLiteral("Screen Resolution :"), this), 1, 0);
    grid->addWidget(resolution_, 1, 1);
    grid->addWidget(MakeLabel("Label2", QStringLiteral("Colors Depth :"), this), 2, 0);
    grid->addWidget(bitPerPixel_, 2, 1);
    grid->addWidget(MakeLabel("Label3", QStringLiteral("Refresh Frequency :"), this), 3, 0);
    grid->addWidget(freq_, 3, 1);
    grid->addWidget(resDefault_, 4, 0);
    grid->addWidget(testRes_, 4, 1);
    grid->addWidget(modeMissing_, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);

    // Needs testRes_ and resSwitch_ to exist already, so it runs after they are made.
    ShowWhetherModesSwitch();

    connect(resSwitch_, &QCheckBox::toggled, this, [this] { changed_(); });
    // activated fires only on a choice by the user, not on setCurrentIndex, so filling and
    // selecting from code cascade by calling the handlers themselves.
    connect(resolution_, &QComboBox::activated, this, [this] { Cb_ResolutionChange(); });
    connect(bitPerPixel_, &QComboBox::activated, this, [this] { Cb_BitPerPixelChange(); });
    connect(freq_, &QComboBox::activated, this, [this] { Cb_FreqChange(); });
    connect(resDefault_, &QPushButton::clicked, this, [this] { Bt_ResDefaultClick(); });
    connect(testRes_, &QPushButton::clicked, this, [this] { Bt_TestResClick(); });
    connect(testTimer_, &QTimer::timeout, this, [this] { Ti_ResTestTimer(); });
}

TResolutionPage::~TResolutionPage() {
    // The timer is stopped before the display goes back to restoreTo_, or to the start mode when
    // none is kept.
    if (testTimer_->isActive()) {
        testTimer_->stop();
        SwitchDisplayMode(true);
    }
}

bool TResolutionPage::CanSwitch() const {
    // A page without display modes never switches.
    return displayModes_ != nullptr && displayModes_->CanSwitch();
}

// Where the display cannot switch, the test and the switch in full screen would do nothing: they stay
// disabled, and say why. The mode can still be chosen, so that a profile keeps it for a display that
// can.
void TResolutionPage::ShowWhetherModesSwitch() {
    const bool canSwitch = CanSwitch();
    const QString reason =
        canSwitch ? QString()
                  : QStringLiteral("This display cannot switch modes: it offers only its current mode.");
    for (QWidget* control : std::initializer_list<QWidget*>{testRes_, resSwitch_}) {
        control->setEnabled(canSwitch);
        control->setToolTip(reason);
    }
}

std::vector<DisplayMode> TResolutionPage::ModeList() const {
    std::vector<DisplayMode> modes;
    // Modes are copied in index order, so a position in the vector equals the mode index kept as
    // item data.
    for (int32_t i = 0; i < modes_.GetCount(); ++i) {
        modes.push_back(*modes_.GetMode(i));
    }
    return modes;
}

void TResolutionPage::Fill(QComboBox* list, const std::vector<lists::TEntry>& entries, int32_t selected) {
    list->clear();
    for (const lists::TEntry& entry : entries) {
        // Item data is the index of the entry's first mode; EntryEnd and SelectedRange read the
        // covered range back from it.
        list->addItem(entry.text, entry.first);
    }
    list->setCurrentIndex(selected);
}

int32_t TResolutionPage::EntryEnd(const QComboBox* list, int index, int32_t end) {
    // Example: entries whose first modes are 0, 4 and 9, over 12 modes, cover [0,4), [4,9) and
    // [9,12).
    return index + 1 < list->count() ? list->itemData(index + 1).toInt() : end;
}

std::optional<std::pair<int32_t, int32_t>> TResolutionPage::SelectedRange(const QComboBox* list,
                                                                          int32_t end) {
    const int index = list->currentIndex();
    // An empty or unselected list has index -1.
    if (index < 0) {
        return std::nullopt;
    }
    return std::pair(list->itemData(index).toInt(), EntryEnd(list, index, end));
}

void TResolutionPage::FillResolutions() {
    // The modes are read again before listing, so the lists show what the display offers now.
    modes_.Refresh();
    const std::vector<DisplayMode> modes = ModeList();
    const std::vector<lists::TEntry> entries = lists::Resolutions(modes);
    Fill(resolution_, entries, lists::Preselect(modes, entries, lists::TKey::Resolution, Current()));
    Cb_ResolutionChange();
}

void TResolutionPage::Cb_ResolutionChange() {
    // Cleared first, so that without a selected resolution the depth list stays empty; the cascade
    // still runs on so the rate list is cleared too.
    bitPerPixel_->clear();
    const std::vector<DisplayMode> modes = ModeList();
    if (const auto range = SelectedRange(resolution_, modes_.GetCount())) {
        const std::vector<lists::TEntry> entries = lists::Depths(modes, range->first, range->second);
        Fill(bitPerPixel_, entries, lists::Preselect(modes, entries, lists::TKey::Depth, Current()));
    }
    Cb_BitPerPixelChange();
}

void TResolutionPage::Cb_BitPerPixelChange() {
    freq_->clear();
    const auto resolution = SelectedRange(resolution_, modes_.GetCount());
    // A depth range is bounded by the resolution's end, since the last depth entry covers the rest
    // of that resolution's modes.
    const auto depth = resolution ? SelectedRange(bitPerPixel_, resolution->second) : std::nullopt;
    if (depth) {
        const std::vector<DisplayMode> modes = ModeList();
        const std::vector<lists::TEntry> entries = lists::Frequencies(modes, depth->first, depth->second);
        Fill(freq_, entries, lists::Preselect(modes, entries, lists::TKey::Frequency, Current()));
    }
}

void TResolutionPage::Cb_FreqChange() {
    // Only a rate choice reports a change; resolution and depth choices only refill the lists
    // below them.
    changed_();
}

bool TResolutionPage::GetSelectedDisplayMode(DisplayMode* mode) const {
    if (mode == nullptr || resolution_->currentIndex() < 0 || bitPerPixel_->currentIndex() < 0 ||
        freq_->currentIndex() < 0 || modes_.GetCount() == 0) {
        return false;
    }
    // Looked up by the rate entry's first index, so an entry that stands for several modes gives
    // the first of them.
    const std::optional<DisplayMode> selected = modes_.GetMode(freq_->currentData().toInt());
    if (!selected) {
        return false;
    }
    *mode = *selected;
    return true;
}

bool TResolutionPage::SelectWhere(QComboBox* list, const std::function<bool(const DisplayMode&)>& match) {
    for (int i = 0; i < list->count(); ++i) {
        // Only each entry's first mode is compared. setCurrentIndex emits no activated, so the
        // caller refills the next list itself.
        const std::optional<DisplayMode> first = modes_.GetMode(list->itemData(i).toInt());
        if (first && match(*first)) {
            list->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool TResolutionPage::SelectDisplayMode(int32_t width, int32_t height, int32_t bits, int32_t frequency,
                                        DisplayMode* mode) {
    if (!SelectWhere(resolution_,
                     [&](const DisplayMode& m) { return m.width == width && m.height == height; })) {
        return false;
    }
    // Each list is refilled from the choice above it before it is searched, so a miss leaves the
    // lists matched down to that point.
    Cb_ResolutionChange();
    if (!SelectWhere(bitPerPixel_, [&](const DisplayMode& m) { return m.bitsPerPixel == bits; })) {
        return false;
    }
    Cb_BitPerPixelChange();
    if (!SelectWhere(freq_, [&](const DisplayMode& m) { return m.frequency == frequency; })) {
        return false;
    }
    if (mode != nullptr) {
        GetSelectedDisplayMode(mode);
    }
    return true;
}

bool TResolutionPage::SwitchDisplayMode(bool restore) {
    if (!CanSwitch()) {
        return false;
    }
    DisplayMode target;
    if (restore) {
        // While a test is in progress, the mode kept before it; otherwise the display's start
        // mode.
        const std::optional<DisplayMode> back = restoreTo_ ? restoreTo_ : displayModes_->StartMode();
        if (!back) {
            return false;
        }
        target = *back;
    } else if (!GetSelectedDisplayMode(&target)) {
        return false;
    }
    // Apply runs only when Test accepts the mode.
    return displayModes_->Test(target) && displayModes_->Apply(target);
}

void TResolutionPage::Bt_TestResClick() {
    // A test started during another one still goes back to the mode from before the first.
    const std::optional<DisplayMode> before =
        testTimer_->isActive() ? restoreTo_
                               : (displayModes_ != nullptr ? displayModes_->CurrentMode() : std::nullopt);
    // Without a known current mode, or when the switch fails, nothing is kept and no countdown
    // starts. A repeated test resets the count to kTestTicks.
    if (!before || !SwitchDisplayMode(false)) {
        return;
    }
    restoreTo_ = before;
    ticksLeft_ = kTestTicks;
    testTimer_->start();
}

void TResolutionPage::Ti_ResTestTimer() {
    // With kTestTicks at 5 and kTestTickMs at 1000, the display goes back about five seconds after
    // the last Test click.
    --ticksLeft_;
    if (ticksLeft_ <= 0) {
        testTimer_->stop();
        SwitchDisplayMode(true);
        // Forgotten after the restore, so a later restore without a test goes to the start mode.
        restoreTo_.reset();
    }
}

void TResolutionPage::Bt_ResDefaultClick() {
    // Selects the display's present mode down the lists without reporting a change; without
    // display modes nothing happens.
    if (const std::optional<DisplayMode> current = Current()) {
        SelectDisplayMode(current->width, current->height, current->bitsPerPixel, current->frequency,
                          nullptr);
    }
}

void TResolutionPage::ShowMissingMode(const std::optional<DisplayMode>& missing) {
    // The text is set only when a mode is given; hiding the note keeps its old text.
    if (missing) {
        modeMissing_->setText(
            QStringLiteral("The display has no mode %1 x %2, %3 bits, %4 Hertz: the profile "
                           "uses the mode selected here.")
                .arg(missing->width)
                .arg(missing->height)
                .arg(missing->bitsPerPixel)
                .arg(missing->frequency));
    }
    modeMissing_->setVisible(missing.has_value());
}

std::optional<DisplayMode> TResolutionPage::Current() const {
    return displayModes_ != nullptr ? displayModes_->CurrentMode() : std::nullopt;
}
