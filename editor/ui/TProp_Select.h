#pragma once
// The select properties ("Prop_Select", "Subtitle Track Properties"): one select of a language, the
// window of a timed script shown on one title (and chapter) or playlist item: its name, title
// number, first and last event times, start on the disc, time ramp, visibility and script.
#include "editor/TProfileCursor.h"
#include "editor/ui/TPropertyDialog.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TScriptControl;
class TScriptItems;
template <class T> class TPointer;

class TProp_Select : public TPropertyDialog {
public:
    // The time edits' mask: each digit may be left blank, which reads as 0.
    static constexpr const char* kTimeMask = "0:00:00.00; ";

    explicit TProp_Select(QWidget* parent = nullptr);

    // Loads the cursor's select (with the first and last times taken from its script when `fill`, as
    // for a new select) and shows the dialog: kOk or kCancel; kCancel at once without a select or
    // volume.
    int Execute(const TProfileCursor* cursor, bool fill);
    // Loads the controls; false without a select or volume.
    bool Load(const TProfileCursor* cursor, bool fill);
    // Lists the pool's scripts and chooses `script`, else the pool's current one; none is chosen when
    // the script is not in the pool.
    void FillScriptList(const TPointer<TScriptItems>& pool, const TScriptControl* script);
    // Lists the scripts of the edited select's language again (a script was added while the dialog
    // is open) and chooses the language's current one.
    void RefillScripts();
    // "Subtitles events" offers adding an existing script through the main window's action.
    void SetAddScriptAction(QAction* action) { addScript_ = action; }

protected:
    void OkClicked() override;

private:
    bool ChapterMode() const;
    TScriptControl* ChosenScript() const;
    // First and last event time := the smallest and largest start of the chosen script's events
    // that are not comments, when it has such events starting after 0. A new select also starts
    // where its first event starts (Start Timecode := first), so the events keep their times.
    void FillTimes();
    QLineEdit* AddTimeEdit(class QFormLayout* form, const char* name, const QString& label);

    TProfileCursor cursor_;
    QAction* addScript_ = nullptr;
    QLineEdit* name_;
    QLineEdit* title_;
    QLineEdit* chapter_;
    QLabel* chapterLabel_;
    QLineEdit* first_;
    QLineEdit* last_;
    QLineEdit* dvdStart_;
    QSpinBox* timeRamp_;
    QCheckBox* visible_;
    QComboBox* scripts_;
    bool loading_ = false;
    bool newSelect_ = false; // loaded with its times to be filled from its script
};
