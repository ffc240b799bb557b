#pragma once
// The volume properties ("Prop_Volume", "Volume Properties"): the descriptive texts of a profile
// volume, its region, whether its disc resets the timer on chapter change, and the up to ten disc
// identifiers the player recognises its disc by.
#include "editor/TProfileCursor.h"
#include "editor/ui/TPropertyDialog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class TProp_Volume : public TPropertyDialog {
public:
    // The identifier of the disc that plays: false when none plays.
    using TDiscIdSource = std::function<bool(uint32_t& high, uint32_t& low)>;

    explicit TProp_Volume(TDiscIdSource discId, QWidget* parent = nullptr);

    int Execute(const TProfileCursor* cursor);
    // Loads the cursor's volume; false without one.
    bool Load(const TProfileCursor* cursor);

    // "%08X - %08X".
    static QString PairText(uint32_t high, uint32_t low);
    // The two halves of a list entry ("%x - %x"); nothing when it does not read as two numbers.
    static std::optional<std::pair<uint32_t, uint32_t>> ReadPair(const QString& text);

protected:
    void OkClicked() override;

private:
    QWidget* CreateIdBox();
    void GetDiscId();
    void AddId();
    void DeleteId();
    void EntryClicked(int row);
    void EnableIdButtons();
    void AppendPair(uint32_t high, uint32_t low);
    void SetHalves(uint32_t high, uint32_t low);

    TDiscIdSource discId_;
    TProfileCursor cursor_;
    QLineEdit* name_;
    QLineEdit* studio_;
    QLineEdit* partNumber_;
    QLineEdit* createdBy_;
    QLineEdit* version_;
    QLineEdit* lastUpdate_;
    QSpinBox* region_;
    QCheckBox* chapterChange_;
    QListWidget* ids_;
    QLineEdit* high_;
    QLineEdit* low_;
    QPushButton* add_;
    QPushButton* delete_;
};
