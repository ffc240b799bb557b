/*
 * Builds the modal filter dialog from four sections (event kind, start-time range, styles and
 * text) and moves the kept criteria in criteria_ between those controls and the criteria object.
 * Open refills the style list from the cursor language's styles, checking the styles the criteria
 * already name, and then ShowCriteria copies the remaining criteria into the controls before the
 * dialog runs through dialogs_. Every close passes through done, which calls StoreCriteria to read
 * the controls back, so criteria_ changes only when the dialog closes. Reset and the All and None
 * buttons change only the controls, and their effect reaches criteria_ at the next close.
 */
#include "editor/ui/TEventsFilter.h"

#include "editor/TProfileCursor.h"
#include "editor/ui/IEditToolDialogs.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/translator/TTranslator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown in both time fields when no range applies and after Reset; it fills every position of the
// fields' input mask.
constexpr const char* kZeroTime = "0:00:00.00";

// FormatTimeMs writes into the std::string, which is converted for the line edits.
QString TimeText(int32_t ms) {
    std::string text;
    scrutils::FormatTimeMs(ms, text);
    return QString::fromStdString(text);
}

// displayText keeps the mask's blank positions, which the mask comment says read as 0. Any
// negative parse result is raised to 0, so a stored range never starts below zero.
int32_t FieldTime(const QLineEdit& field) {
    return std::max(0, scrutils::ParseTimeTextW(field.displayText().toStdU16String(), true));
}

// The field is parented to `parent`, so it is destroyed with the row widget that holds it, and it
// starts at the zero time so the mask always shows a complete time.
QLineEdit* AddTimeField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // Each digit may be left blank; blanks read as 0.
    field->setInputMask("0:00:00.00; ");
    field->setText(kZeroTime);
    return field;
}

// Check boxes that behave as radio buttons: one of the group is always checked.
void MakeExclusive(QWidget* parent, std::initializer_list<QCheckBox*> boxes) {
    // The group is parented to `parent` and is deleted with it; with exclusive set, checking one
    // box unchecks the others, and clicking the checked box does not uncheck it.
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (QCheckBox* box : boxes) {
        group->addButton(box);
    }
}

} // namespace

// Only the styles box gets stretch 1, so extra dialog height goes to the style list. ShowCriteria
// runs last so that one kind box and one style-sense box are already checked before the first
// Open.
TEventsFilter::TEventsFilter() {
    setObjectName("EventsFilter");
    setWindowTitle("Filters");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel("Only the events that meet the folowing criteria will be shown", this);
    info->setObjectName("Lb_Info");
    layout->addWidget(info);
    layout->addWidget(CreateKindBox());
    layout->addWidget(CreateRangeBox());
    layout->addWidget(CreateStylesBox(), 1);
    layout->addWidget(CreateTextBox());
    auto* buttons = new QHBoxLayout;
    auto* reset = new QPushButton("Reset", this);
    reset->setObjectName("Bt_Reset");
    // Without auto-default, a focused Reset does not take over Enter, which stays on the default
    // Close button.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this] { Reset(); });
    auto* close = new QPushButton("Close", this);
    close->setObjectName("Bt_Close");
    close->setDefault(true);
    // accept ends in the overridden done, so Close also stores the criteria.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    ShowCriteria();
}

QCheckBox* TEventsFilter::AddCheck(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// The three boxes are exclusive, so exactly one kind is chosen; StoreCriteria maps isDialog_ and
// isComment_ and falls back to kAnyKind for the rest.
QWidget* TEventsFilter::CreateKindBox() {
    auto* box = new QGroupBox("The event must be ...", this);
    box->setObjectName("Gb_Kind");
    auto* layout = new QHBoxLayout(box);
    isAny_ = AddCheck(box, "Ch_IsAny", "... any");
    isDialog_ = AddCheck(box, "Ch_IsDialog", "... a dialogue");
    isComment_ = AddCheck(box, "Ch_IsComment", "... a comment");
    for (QCheckBox* check : {isAny_, isDialog_, isComment_}) {
        layout->addWidget(check);
    }
    MakeExclusive(box, {isAny_, isDialog_, isComment_});
    return box;
}

// The time fields stay enabled whatever the check box says; StoreCriteria reads them only while
// useTimeCode_ is checked.
QWidget* TEventsFilter::CreateRangeBox() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    useTimeCode_ = AddCheck(box, "Ch_UseTimeCode", "Start Timecode must be...");
    firstStart_ = AddTimeField(box, "Ed_FirstStart");
    auto* between = new QLabel("...between", box);
    between->setObjectName("Lb_Between");
    lastStart_ = AddTimeField(box, "Ed_LastStart");
    layout->addWidget(useTimeCode_);
    layout->addWidget(between);
    layout->addWidget(firstStart_);
    layout->addWidget(lastStart_);
    return box;
}

// The two sense boxes are exclusive and set DontUseStyles. The list items get their check boxes in
// Open, because the list is filled from the language's styles there.
QWidget* TEventsFilter::CreateStylesBox() {
    auto* box = new QGroupBox("The event...", this);
    box->setObjectName("Gb_Styles");
    auto* layout = new QVBoxLayout(box);
    auto* sense = new QHBoxLayout;
    useStyle_ = AddCheck(box, "Ch_UseStyle", "..use...");
    dontUseStyle_ = AddCheck(box, "Ch_DontUseStyle", "...don't use...");
    MakeExclusive(box, {useStyle_, dontUseStyle_});
    auto* following = new QLabel("one of the folowing styles", box);
    following->setObjectName("Lb_FollowingStyles");
    sense->addWidget(useStyle_);
    sense->addWidget(dontUseStyle_);
    sense->addWidget(following, 1);
    layout->addLayout(sense);
    styles_ = new QListWidget(box);
    styles_->setObjectName("Ch_StylesList");
    layout->addWidget(styles_, 1);
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton("All", box);
    all->setObjectName("Bt_CheckAll");
    connect(all, &QPushButton::clicked, this, [this] { CheckAllStyles(true); });
    auto* none = new QPushButton("None", box);
    none->setObjectName("Bt_CheckNone");
    connect(none, &QPushButton::clicked, this, [this] { CheckAllStyles(false); });
    for (QPushButton* button : {all, none}) {
        // Like Reset, these buttons must not take Enter away from Close when they have focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return box;
}

// textEdited fires only on user typing, not on setText, so ShowCriteria filling the field does not
// recheck the box by itself.
QWidget* TEventsFilter::CreateTextBox() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    mustMatchText_ = AddCheck(box, "Ch_MustMatchText", "The event must contain the following text");
    matchText_ = new QLineEdit(box);
    matchText_->setObjectName("Ed_MatchText");
    // The check box drives the field's enabled state and clears it when turned off, so an
    // unchecked box always leaves StoreCriteria storing empty text.
    connect(mustMatchText_, &QCheckBox::toggled, this, [this](bool checked) { MatchTextToggled(checked); });
    connect(matchText_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty()) {
            mustMatchText_->setChecked(true);
        }
    });
    layout->addWidget(mustMatchText_);
    layout->addWidget(matchText_);
    return box;
}

// Turning the check off discards the text rather than hiding it, so checking again shows an empty
// field.
void TEventsFilter::MatchTextToggled(bool checked) {
    if (!checked) {
        matchText_->clear();
    }
    matchText_->setEnabled(checked);
}

void TEventsFilter::CheckAllStyles(bool checked) {
    for (int row = 0; row < styles_->count(); ++row) {
        styles_->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// The list is rebuilt on every Open. A style named in the criteria but absent from this language
// is not listed, and StoreCriteria drops it at the next close because it stores only checked list
// items.
bool TEventsFilter::Open(const TProfileCursor& cursor) {
    const TLanguage* language = cursor.Language.Get();
    if (language == nullptr) {
        return false;
    }
    styles_->clear();
    for (const TStyles* style = language->Styles.Head; style != nullptr; style = style->Next) {
        // The record's name is a fixed-size char16_t array. The view spans the whole array and the
        // name ends at the first NUL; when no NUL exists, find gives npos and substr(0, npos)
        // takes the whole array.
        const std::u16string_view field(style->Record.name, std::size(style->Record.name));
        const QString name = QString::fromStdU16String(std::u16string(field.substr(0, field.find(u'\0'))));
        auto* item = new QListWidgetItem(name, styles_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The lookup uses the text read back from the item, the same form StoreCriteria later
        // stores.
        item->setCheckState(criteria_.HasStyle(item->text().toStdU16String()) ? Qt::Checked : Qt::Unchecked);
    }
    ShowCriteria();
    // Without dialogs_ the controls are filled but nothing is run, and the answer is still true.
    if (dialogs_ != nullptr) {
        dialogs_->RunModal(*this);
    }
    return true;
}

// setChecked emits toggled only when the state changes, so MatchTextToggled is called directly to
// match the text field's enabled state to the box in every case.
void TEventsFilter::ShowCriteria() {
    const bool range = criteria_.RangeApplies();
    useTimeCode_->setChecked(range);
    firstStart_->setText(range ? TimeText(criteria_.FirstStart) : kZeroTime);
    lastStart_->setText(range ? TimeText(criteria_.LastStart) : kZeroTime);
    QCheckBox* kind = criteria_.Kind == TEventsFilterCriteria::kDialogue  ? isDialog_
                      : criteria_.Kind == TEventsFilterCriteria::kComment ? isComment_
                                                                          : isAny_;
    kind->setChecked(true);
    (criteria_.DontUseStyles ? dontUseStyle_ : useStyle_)->setChecked(true);
    const bool text = !criteria_.Text.empty();
    mustMatchText_->setChecked(text);
    MatchTextToggled(text);
    // Set after MatchTextToggled, which clears the field whenever the text is empty.
    matchText_->setText(QString::fromStdString(criteria_.Text));
}

// When mustMatchText_ was checked, unchecking it clears and disables the text field through its
// toggled connection.
void TEventsFilter::Reset() {
    CheckAllStyles(false);
    isAny_->setChecked(true);
    useStyle_->setChecked(true);
    mustMatchText_->setChecked(false);
    firstStart_->setText(kZeroTime);
    lastStart_->setText(kZeroTime);
}

// Checked styles are stored in list order and replace the whole previous set. The text is kept
// only while its box is checked.
void TEventsFilter::StoreCriteria() {
    std::vector<std::u16string> styles;
    for (int row = 0; row < styles_->count(); ++row) {
        if (styles_->item(row)->checkState() == Qt::Checked) {
            styles.push_back(styles_->item(row)->text().toStdU16String());
        }
    }
    criteria_.SetStyles(std::move(styles));
    criteria_.Kind = isDialog_->isChecked()    ? TEventsFilterCriteria::kDialogue
                     : isComment_->isChecked() ? TEventsFilterCriteria::kComment
                                               : TEventsFilterCriteria::kAnyKind;
    criteria_.DontUseStyles = dontUseStyle_->isChecked();
    criteria_.Text = mustMatchText_->isChecked() ? matchText_->text().toStdString() : std::string();
    int32_t first = 0;
    int32_t last = 0;
    // With the range unchecked, both times store as 0. Reversed fields are swapped: a first field
    // of 0:01:00.00 and a last field of 0:00:30.00 store FirstStart 30000 and LastStart 60000.
    if (useTimeCode_->isChecked()) {
        first = FieldTime(*firstStart_);
        last = FieldTime(*lastStart_);
        if (last < first) {
            std::swap(first, last);
        }
    }
    criteria_.FirstStart = first;
    criteria_.LastStart = last;
}

// StoreCriteria runs before QDialog::done, so the criteria are already updated when the modal run
// returns to its caller.
void TEventsFilter::done(int result) {
    StoreCriteria();
    QDialog::done(result);
}

// The form's widgets are translated first, then the dialog's own string collection.
void TEventsFilter::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    translator.TranslateStrings(&strings_);
}
