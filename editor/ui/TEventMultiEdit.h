#pragma once
// The multi-event editor ("EventMultiEdit", "Multiple Events Changes"): changes several selected
// events at once. Each setting remembers whether the user touched it (shown green); "Update the
// selected events" has the events grid apply exactly the touched settings and the checked text
// operations to every selected event.
#include "editor/TMultiEventChanges.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;
class TEventsListing;
class TSubEvents;
struct TStyles;
template <class T> class TPointer;

class TEventMultiEdit : public QDialog {
public:
    explicit TEventMultiEdit(TEventsListing& listing);

    // Keeps the advanced flag (the layer controls show only then) and refills the styles with
    // none chosen, or the style the user chose when it is still among them; the other touched flags
    // stay.
    void Load(const TPointer<TStyles>* styles, bool advanced);
    // Clears every touched flag and field: sign "+", shift 0, margins and layer 0, text options
    // unchecked, "D" and "#" up. The shift start/end choices stay.
    void Reset();
    // Applies the touched settings to each event (the word-wrap lays text out with the styles);
    // answers whether any was touched.
    bool ApplyToEvents(const std::vector<TSubEvents*>& events, const TPointer<TStyles>* styles) const;
    // The settings as the controls show them, with the touched flags.
    TMultiEventChanges Changes() const;
    // One step of the shift buttons.
    void StepShift(bool increment);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLayout* CreateShiftRow();
    QLayout* CreateStyleRow();
    QLayout* CreateMarginsRow();
    QWidget* CreateTextOptions();
    QSpinBox* AddNumber(QWidget* parent, const char* editName, const char* upDownName, int minimum,
                        int maximum, bool& flag);
    QCheckBox* AddOption(const char* name, const QString& caption, bool& flag);
    QToolButton* AddToolButton(const char* name, const QString& caption);
    // Sets a touched flag (unless the form is updating itself) and shows it on the widgets.
    void Touch(bool& flag);
    void ShowTouched();
    void SetKind(bool comment);
    void ShowShift(bool negative, int32_t magnitude);
    int32_t ShiftMagnitude() const;

    TEventsListing& listing_;
    TMultiEventChanges flags_;
    bool negative_ = false;
    bool updating_ = false;
    QComboBox* styles_;
    QLabel* styleLabel_;
    QToolButton* dialogue_;
    QToolButton* comment_;
    QToolButton* sign_;
    QLabel* shiftLabel_;
    QLineEdit* shift_;
    QCheckBox* shiftStart_;
    QCheckBox* shiftEnd_;
    QLabel* layerLabel_;
    QSpinBox* layer_;
    QSpinBox* marginL_;
    QSpinBox* marginR_;
    QSpinBox* marginV_;
    QCheckBox* removeAll_;
    QCheckBox* removeStyles_;
    QCheckBox* softToHard_;
    QCheckBox* wordwrap_;
};
