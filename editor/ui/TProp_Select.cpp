/*
 * Edits a subtitle track, called a select: its name, its title or title and chapter number, start
 * timecode, time ramp and visibility, and the timed script it uses with that script's first and
 * last event times. Load copies the select into the controls and fills the script combo from the
 * language's scripts. OkClicked converts the values back and stores them through the cursor Load
 * kept. loading_ stops the combo's change handler from recomputing times while the dialog fills
 * itself. For a new select, the chosen script's range also sets the start timecode.
 */
#include "editor/ui/TProp_Select.h"

#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kMaxNameEdit = 254;
// In chapter mode TitleNumber packs title times 256 plus chapter: 770 shows as title 3, chapter 2.
constexpr int kChapterFactor = 256;
// The time ramp is shown in hundredths of a second and stored in milliseconds.
constexpr int kRampUnit = 10;
// The spin box range of ±1000 hundredths is stored as up to ±10000 ms.
constexpr int kRampLimit = 1000;

// Formats milliseconds as timecode text with the script utilities.
QString TimeText(int32_t ms) {
    std::string text;
    scrutils::FormatTimeMs(ms, text);
    return QString::fromStdString(text);
}

// Parses the edit's displayed text as a time with the UTF-16 parser of the script utilities.
int32_t ParseTime(const QLineEdit* edit) {
    return scrutils::ParseTimeTextW(edit->displayText().toStdU16String(), true);
}

// A script is listed by its file name, or by its path when the file name is empty.
QString ScriptName(const TScriptControl& script) {
    return QString::fromStdU16String(script.FileName.empty() ? script.Path : script.FileName);
}

} // namespace

TProp_Select::TProp_Select(QWidget* parent)
    : TPropertyDialog("Prop_Select", "Subtitle Track Properties", parent) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = AddEdit(form, "Ed_Sel_Name", "Name", kMaxNameEdit);
    title_ = AddEdit(form, "Ed_TrackNb", "DVD Title / Playlist index", 10);
    // The limits keep the packed number within int32: 0x7FFFFF × 256 + 255 = 2147483647.
    title_->setValidator(new QIntValidator(0, 0x7FFFFF, title_));
    chapter_ = AddEdit(form, "Ed_ChapterNb", "DVD Chapter", 3);
    chapter_->setValidator(new QIntValidator(0, kChapterFactor - 1, chapter_));
    // The chapter's label is kept so that it can be hidden together with the field outside chapter
    // mode.
    chapterLabel_ = qobject_cast<QLabel*>(form->labelForField(chapter_));
    dvdStart_ = AddTimeEdit(form, "Ed_DVDStart", "Start Timecode");
    timeRamp_ = new QSpinBox(this);
    timeRamp_->setObjectName("Ud_TimeRamp");
    timeRamp_->findChild<QLineEdit*>()->setObjectName("Ed_TimeRamp");
    timeRamp_->setRange(-kRampLimit, kRampLimit);
    form->addRow("Time Ramp (1/100 secs)", timeRamp_);
    visible_ = new QCheckBox("Visible", this);
    visible_->setObjectName("Ch_Visible");
    form->addRow("", visible_);
    layout->addLayout(form);

    auto* events = new QGroupBox(" Subtitles events ", this);
    auto* eventsForm = new QFormLayout(events);
    scripts_ = new QComboBox(events);
    scripts_->setObjectName("Cb_TimScr");
    eventsForm->addRow("Timed script ", scripts_);
    first_ = AddTimeEdit(eventsForm, "Ed_Start", "First event time");
    last_ = AddTimeEdit(eventsForm, "Ed_Stop", "Last event time");
    auto* addExisting = new QPushButton("Add Existing Timed Script", events);
    addExisting->setObjectName("Bt_AddExisting");
    eventsForm->addRow("", addExisting);
    layout->addWidget(events);
    AddButtons(layout);
    connect(addExisting, &QPushButton::clicked, this, [this] {
        if (addScript_ != nullptr) {
            addScript_->trigger();
        }
    });
    // Choosing another script refreshes the event times, except while the dialog is filling the
    // combo itself.
    connect(scripts_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) {
            FillTimes();
        }
    });
}

QLineEdit* TProp_Select::AddTimeEdit(QFormLayout* form, const char* name, const QString& label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setInputMask(kTimeMask);
    form->addRow(label, edit);
    return edit;
}

int TProp_Select::Execute(const TProfileCursor* cursor, bool fill) {
    return Load(cursor, fill) ? RunModal() : kCancel;
}

// Both a select and a volume are needed. fill marks a new select, whose times come from the
// script.
bool TProp_Select::Load(const TProfileCursor* cursor, bool fill) {
    const TSelect* select = cursor != nullptr ? cursor->Select.Get() : nullptr;
    const TVolume* volume = cursor != nullptr ? cursor->Volume.Get() : nullptr;
    if (select == nullptr || volume == nullptr) {
        return false;
    }
    cursor_ = *cursor;
    newSelect_ = fill;
    loading_ = true;
    name_->setText(QString::fromStdString(select->Name));
    // ChapterMode reads cursor_, so it has to run after cursor_ is assigned above.
    const bool chapters = ChapterMode();
    title_->setText(QString::number(chapters ? select->TitleNumber / kChapterFactor : select->TitleNumber));
    chapter_->setText(QString::number(chapters ? select->TitleNumber % kChapterFactor : 0));
    chapter_->setVisible(chapters);
    chapterLabel_->setVisible(chapters);
    first_->setText(TimeText(select->FirstSub));
    last_->setText(TimeText(select->LastSub));
    dvdStart_->setText(TimeText(select->DVDStart));
    // Integer division truncates the ramp: 255 ms shows as 25 and is saved back as 250 ms.
    timeRamp_->setValue(select->TimeRamp / kRampUnit);
    visible_->setChecked(select->Enabled != 0);
    const TLanguage* language = cursor->Language.Get();
    // The combo is cleared even without a language, so no script from an earlier load remains.
    scripts_->clear();
    if (language != nullptr) {
        FillScriptList(language->Scripts, select->Script);
    }
    loading_ = false;
    // Only a new select takes the script's times, after loading_ is lowered; an existing select
    // keeps its stored times.
    if (fill) {
        FillTimes();
    }
    return true;
}

bool TProp_Select::ChapterMode() const {
    const TVolume* volume = cursor_.Volume.Get();
    return volume != nullptr && volume->ChapterChange != 0;
}

void TProp_Select::FillScriptList(const TPointer<TScriptItems>& pool, const TScriptControl* script) {
    // loading_ is saved and restored rather than cleared, so a call from inside Load keeps the
    // guard raised.
    const bool wasLoading = loading_;
    loading_ = true;
    scripts_->clear();
    // The preselected script is the given one, or failing that the pool's current one, or none.
    const TScriptControl* chosen = script != nullptr         ? script
                                   : pool.Current != nullptr ? pool.Current->GetScript()
                                                             : nullptr;
    int chosenIndex = -1;
    for (const TScriptItems* item = pool.Head; item != nullptr; item = item->Next) {
        if (const TScriptControl* entry = item->GetScript()) {
            scripts_->addItem(ScriptName(*entry), QVariant::fromValue(const_cast<TScriptItems*>(item)));
            if (entry == chosen) {
                chosenIndex = scripts_->count() - 1;
            }
        }
    }
    // A chosen script not in the list leaves index -1, so nothing is selected and ChosenScript
    // answers null.
    scripts_->setCurrentIndex(chosenIndex);
    loading_ = wasLoading;
}

void TProp_Select::RefillScripts() {
    if (const TLanguage* language = cursor_.Language.Get()) {
        // Passing no script preselects the pool's current script.
        FillScriptList(language->Scripts, nullptr);
    }
}

TScriptControl* TProp_Select::ChosenScript() const {
    auto* item = scripts_->currentData().value<TScriptItems*>();
    return item != nullptr ? item->GetScript() : nullptr;
}

void TProp_Select::FillTimes() {
    const TScriptControl* script = ChosenScript();
    int32_t first = 0;
    int32_t last = 0;
    // The fields change only when the script reports a range whose last time is above zero;
    // otherwise they keep their text.
    if (script != nullptr && TSelect::ScriptStartRange(*script, first, last) && last > 0) {
        first_->setText(TimeText(first));
        last_->setText(TimeText(last));
        if (newSelect_) {
            dvdStart_->setText(TimeText(first));
        }
    }
}

void TProp_Select::OkClicked() {
    if (TSelect* select = cursor_.Select.Get()) {
        select->Name = AnsiText(name_, TSelect::kMaxName);
        const int32_t title = title_->text().toInt();
        // Title 3 and chapter 2 pack to 770; outside chapter mode the chapter field is ignored.
        select->TitleNumber = ChapterMode() ? title * kChapterFactor + chapter_->text().toInt() : title;
        select->FirstSub = ParseTime(first_);
        select->LastSub = ParseTime(last_);
        select->DVDStart = ParseTime(dvdStart_);
        // With no script chosen, the select's script becomes null.
        select->Script = ChosenScript();
        select->TimeRamp = timeRamp_->value() * kRampUnit;
        select->Enabled = visible_->isChecked() ? 1 : 0;
    }
    done(kOk);
}
