#pragma once
// The events filter dialog ("EventsFilter"): edits the criteria that decide which events the events
// grid shows while "Use Filters" is checked. The criteria are kept between uses.
#include "editor/TEventsFilterCriteria.h"
#include "subtitles/translator/TStringCollection.h"

#include <QDialog>

class IEditToolDialogs;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TSubEvents;
class TTranslator;
struct TProfileCursor;

class TEventsFilter : public QDialog {
public:
    TEventsFilter();

    void SetDialogs(IEditToolDialogs* dialogs) { dialogs_ = dialogs; }
    // Shows the kept criteria for the cursor's language and runs the dialog modally; false (nothing
    // shown) without a language.
    bool Open(const TProfileCursor& cursor);
    bool Accepts(const TSubEvents& event) const { return criteria_.Accepts(event); }
    const TEventsFilterCriteria& Criteria() const { return criteria_; }
    // Reset: no style checked, "... any" and "..use...", no text; the range check box stays.
    void Reset();
    void Translate(TTranslator& translator);
    const TStringCollection& Strings() const { return strings_; }

    // Closing by any way stores the criteria from the controls.
    void done(int result) override;

private:
    QWidget* CreateKindBox();
    QWidget* CreateRangeBox();
    QWidget* CreateStylesBox();
    QWidget* CreateTextBox();
    QCheckBox* AddCheck(QWidget* parent, const char* name, const QString& caption);
    void CheckAllStyles(bool checked);
    void ShowCriteria();
    void StoreCriteria();
    void MatchTextToggled(bool checked);

    IEditToolDialogs* dialogs_ = nullptr;
    TEventsFilterCriteria criteria_;
    TStringCollection strings_{"EventsFilter"};
    QCheckBox* isAny_;
    QCheckBox* isDialog_;
    QCheckBox* isComment_;
    QCheckBox* useTimeCode_;
    QLineEdit* firstStart_;
    QLineEdit* lastStart_;
    QListWidget* styles_;
    QCheckBox* useStyle_;
    QCheckBox* dontUseStyle_;
    QCheckBox* mustMatchText_;
    QLineEdit* matchText_;
};
