#pragma once
// The display-mode page of the aspect dialog ("Tb_Resolution"): the display's modes in three cascaded
// lists (resolution, colour depth, refresh rate) with the current mode preselected, the switch flag
// for full-screen playback, "Use Actual", and a five-second test of the chosen mode that ends in the
// mode that was in force when the test began.
#include "platform/display/DisplayModes.h"
#include "player/dialogs/aspect/DisplayModeLists.h"
#include "player/model/controllers/TScreenResolution.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

class TResolutionPage : public QWidget {
public:
    static constexpr int kTestTicks = 5;
    static constexpr int kTestTickMs = 1000;

    // `changed` runs when the switch flag or the refresh rate changes (the dialog applies its settings
    // unless it is filling its controls). The display modes outlive the page.
    TResolutionPage(plat::display::DisplayModes* displayModes, std::function<void()> changed,
                    QWidget* parent = nullptr);
    // A mode under test does not outlive the page: the display goes back at once.
    ~TResolutionPage() override;

    // Reads the modes again, fills the resolutions and preselects the current mode down the lists.
    void FillResolutions();
    void Cb_ResolutionChange();
    void Cb_BitPerPixelChange();
    void Cb_FreqChange();

    // The mode of the selected rate entry; false when a list has no selection or there are no modes.
    bool GetSelectedDisplayMode(plat::display::DisplayMode* mode) const;
    // Selects the entries of that mode down the lists (copying it when `mode` is given); false, with
    // the lists as far as they matched, when the display has no such mode.
    bool SelectDisplayMode(int32_t width, int32_t height, int32_t bits, int32_t frequency,
                           plat::display::DisplayMode* mode);
    // Sets the selected mode (or, restoring, the mode in force when the test began) once the display
    // accepts it; false when it does not, when nothing is selected, or when the display cannot switch.
    bool SwitchDisplayMode(bool restore);
    void Bt_TestResClick();
    void Ti_ResTestTimer();
    void Bt_ResDefaultClick();
    // Says that a profile's mode is not among the display's modes; nothing given hides the note.
    void ShowMissingMode(const std::optional<plat::display::DisplayMode>& missing);

    QCheckBox* ResSwitch() const { return resSwitch_; }
    QTimer* TestTimer() const { return testTimer_; }
    int TicksLeft() const { return ticksLeft_; }
    const TScreenResolution& Modes() const { return modes_; }

private:
    bool CanSwitch() const;
    // Disables "Test" and "Switch resolution in fullscreen", with the reason, where nothing switches.
    void ShowWhetherModesSwitch();
    void Fill(QComboBox* list, const std::vector<DisplayModeLists::TEntry>& entries, int32_t selected);
    // The modes [from, to) that the selected entry of a list stands for; nothing without a selection.
    static std::optional<std::pair<int32_t, int32_t>> SelectedRange(const QComboBox* list, int32_t end);
    std::vector<plat::display::DisplayMode> ModeList() const;
    // The display's mode now; nothing without display modes.
    std::optional<plat::display::DisplayMode> Current() const;
    // Selects the first entry whose first mode matches; false when none does.
    bool SelectWhere(QComboBox* list, const std::function<bool(const plat::display::DisplayMode&)>& match);
    // The modes the entry at an index of a list stands for run up to the next entry's first mode, or,
    // after the list's last entry, up to `end`.
    static int32_t EntryEnd(const QComboBox* list, int index, int32_t end);

    plat::display::DisplayModes* displayModes_;
    TScreenResolution modes_;
    std::function<void()> changed_;
    QCheckBox* resSwitch_;
    QComboBox* resolution_;
    QComboBox* bitPerPixel_;
    QComboBox* freq_;
    QPushButton* resDefault_;
    QPushButton* testRes_;
    QLabel* modeMissing_;
    QTimer* testTimer_;
    int ticksLeft_ = 0;
    // The mode to go back to after a test.
    std::optional<plat::display::DisplayMode> restoreTo_;
};
