/*
 * Runs the timed script dialog. Load copies the cursor's script into the controls with loading_
 * set, so the signals this fires mark nothing as changed. OkClicked checks the typed code page and
 * calls Store to write the controls back. ChangeResolution rescales the script at once, before Ok.
 * Three flags report to the caller: changed_ for properties, eventsChanged_ for a rescale, and
 * decoderSettingsChanged_ when the plug-in's dialog stored new settings. The width and height
 * edits follow each other through the chosen aspect. A wrap radio sets wrapChoice_ only when the
 * user picks it, and Store applies that choice to the script and to its text events.
 */
#include "editor/ui/TProp_TimedScript.h"

#include "editor/IEditorDialogs.h"
#include "editor/ScriptResolution.h"
#include "editor/TCodePageList.h"
#include "platform/win/Types.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TTranslator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Length limits passed to AddEdit for the file name, the title and the other info texts.
constexpr int kMaxFileName = 100;
constexpr int kMaxTitle = 254;
constexpr int kMaxInfoText = 149;

// The view is copied into a std::u16string first, because QString::fromStdU16String takes a
// string.
QString Text(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text));
}

// The script name with the SubStation extension, as names are compared.
std::u16string SsaName(std::u16string name) {
    // Works on the by-value copy, so the caller's name is left untouched.
    scrutils::ChangeFileExtension(name, u"ssa");
    return name;
}

// One row of the info page: the object name, the label, the length limit and the TScriptFields
// member the row edits. Load and Store walk the same table through the pointer to member.
struct InfoField {
    const char* name;
    const char* label;
    int maxLength;
    std::u16string TScriptFields::*field;
};

// The order binds infoEdits_[i] to kInfoFields[i] in CreateInfoPage, Load and Store. The count of
// 7 matches infoEdits_.
constexpr std::array<InfoField, 7> kInfoFields{{
    {"Ed_Scr_Title", "Title", kMaxTitle, &TScriptFields::Title},
    {"Ed_Scr_Original", "Original script", kMaxInfoText, &TScriptFields::OriginalScript},
    {"Ed_Scr_Trans", "Original translation", kMaxInfoText, &TScriptFields::OriginalTranslation},
    {"Ed_Scr_Edit", "Original editing", kMaxInfoText, &TScriptFields::OriginalEditing},
    {"Ed_Scr_Timing", "Original timing", kMaxInfoText, &TScriptFields::OriginalTiming},
    {"Ed_Scr_Check", "Original script check", kMaxInfoText, &TScriptFields::OriginalScriptChecking},
    {"Ed_Sync", "Sync point", kMaxInfoText, &TScriptFields::SynchPoint},
}};

// Indexed by wrap style: radio i stands for WrapStyle i. Keep these texts in that order and at the
// size of wraps_.
constexpr std::array<const char*, 5> kWrapTexts{"smart word wrapping", "end-of-line word wrapping",
                                                "no word wrapping", "smart wrapping (longer)",
                                                "Old Tovrin wrapping"};

// Parents the radio to owner, because Qt's auto-exclusivity groups radios that share a parent:
// only one radio in a box can be checked.
QRadioButton* AddRadio(QWidget* owner, QLayout* layout, const char* name, const QString& text) {
    auto* radio = new QRadioButton(text, owner);
    radio->setObjectName(name);
    layout->addWidget(radio);
    return radio;
}

} // namespace

TProp_TimedScript::TProp_TimedScript(QWidget* parent)
    : TPropertyDialog("Prop_TimedScript", "Timed Scripts Information", parent) {
    // The message strings are registered under keys, so Translate can replace them and GetText can
    // read them later.
    strings_.Add("Conf_ChangeRes_1", u"Are you sure you want to change the script resolution");
    strings_.Add("Conf_ChangeRes_2", u"This change can't be canceled.");
    strings_.Add("Inf_NoConverter",
                 u"The code page %d cannot be converted on this system: choose another one.");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateInfoPage());
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(CreateResolutionBox());
    left->addWidget(CreateWrapBox());
    columns->addLayout(left);
    columns->addWidget(CreateEncodingBox());
    layout->addLayout(columns);
    auto* advancedButton = new QPushButton("Advanced properties", this);
    advancedButton->setObjectName("Bt_Advanced");
    // Opens the decoder plug-in's own dialog. When that dialog succeeds, this one closes as well.
    connect(advancedButton, &QPushButton::clicked, this, [this] { ShowAdvanced(); });
    layout->addWidget(advancedButton, 0, Qt::AlignLeft);
    AddButtons(layout);
}

// The four notes share one row. Only the first two, the name-exists warning, are hidden and shown
// by CheckFileName; the two convert notes always stay visible.
QWidget* TProp_TimedScript::CreateInfoPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    fileName_ = AddEdit(form, "Ed_FileName", "Filename", kMaxFileName);
    // Fires on typing and also on Load's setText. MarkChanged ignores the Load case, but the name
    // is still checked against the language's other scripts.
    connect(fileName_, &QLineEdit::textChanged, this, [this] {
        MarkChanged();
        CheckFileName();
    });
    const std::pair<const char*, const char*> notes[] = {{"Lb_FileExists1", "The filename allready"},
                                                         {"Lb_FileExists2", "exist in the profile"},
                                                         {"Lb_Convert1", "If you change the filename the"},
                                                         {"Lb_Convert2", "script will be converted to SSA"}};
    QLabel* labels[4];
    for (int i = 0; i < 4; ++i) {
        labels[i] = new QLabel(notes[i].second, page);
        labels[i]->setObjectName(notes[i].first);
    }
    nameExists_[0] = labels[0];
    nameExists_[1] = labels[1];
    for (QLabel* label : nameExists_) {
        label->setStyleSheet("color: red");
        label->hide();
    }
    auto* noteRow = new QHBoxLayout;
    for (QLabel* label : labels) {
        noteRow->addWidget(label);
    }
    noteRow->addStretch(1);
    form->addRow("", noteRow);
    for (std::size_t i = 0; i < kInfoFields.size(); ++i) {
        infoEdits_[i] = AddEdit(form, kInfoFields[i].name, kInfoFields[i].label, kInfoFields[i].maxLength);
        // textEdited fires only when the user types, unlike textChanged, so Load's setText marks
        // nothing as changed.
        connect(infoEdits_[i], &QLineEdit::textEdited, this, [this] { MarkChanged(); });
    }
    // Read-only: Load shows the script's Timer with four decimals, and Store never writes it back.
    timer_ = AddEdit(form, "Ed_Scr_Timer", "Timer", 32);
    timer_->setReadOnly(true);
    return page;
}

QWidget* TProp_TimedScript::CreateResolutionBox() {
    auto* box = new QGroupBox("Script Resolution", this);
    auto* layout = new QVBoxLayout(box);
    auto* sides = new QHBoxLayout;
    width_ = new QLineEdit(box);
    width_->setObjectName("Ed_XRes");
    height_ = new QLineEdit(box);
    height_->setObjectName("Ed_YRes");
    for (QLineEdit* edit : {width_, height_}) {
        // Only digits are accepted. An empty edit reads as 0 through toInt, and ChangeResolution
        // does nothing for a height of 0.
        edit->setValidator(new QIntValidator(0, 100000, edit));
        sides->addWidget(edit);
    }
    // Inserted at position 1, between the two edits, so the row reads width x height.
    sides->insertWidget(1, new QLabel("x", box));
    layout->addLayout(sides);
    auto* aspects = new QHBoxLayout;
    aspect4x3_ = AddRadio(box, aspects, "Rb_4_3", "4/3");
    aspect16x9_ = AddRadio(box, aspects, "Rb_16_9", "16/9");
    aspectFree_ = AddRadio(box, aspects, "Rb_Free", "Free");
    layout->addLayout(aspects);
    auto* change = new QPushButton("Change", box);
    change->setObjectName("Bt_ChangeRes");
    adaptEvents_ = new QCheckBox("Adapt events to the new resolution", box);
    adaptEvents_->setObjectName("Ch_AdaptEvents");
    // Checked by default, so Rescale adapts the events unless the user clears the box.
    adaptEvents_->setChecked(true);
    layout->addWidget(adaptEvents_);
    layout->addWidget(change, 0, Qt::AlignLeft);
    connect(width_, &QLineEdit::textEdited, this, [this] { WidthTyped(); });
    connect(height_, &QLineEdit::textEdited, this, [this] { HeightTyped(); });
    for (QRadioButton* radio : {aspect4x3_, aspect16x9_, aspectFree_}) {
        // toggled also fires for the radio being switched off. Only the radio switched on
        // recomputes the height.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                AspectChosen();
            }
        });
    }
    connect(change, &QPushButton::clicked, this, [this] { ChangeResolution(); });
    return box;
}

QWidget* TProp_TimedScript::CreateEncodingBox() {
    auto* box = new QGroupBox("Encoding", this);
    auto* layout = new QVBoxLayout(box);
    advanced_ = new QCheckBox("Enable Advanced SSA", box);
    advanced_->setObjectName("Ch_IsASSA");
    layout->addWidget(advanced_);
    // Wrap styles are offered only for advanced (v4+) scripts. Load applies the same rule from
    // V4Plus.
    connect(advanced_, &QCheckBox::toggled, this, [this](bool on) {
        for (QRadioButton* radio : wraps_) {
            radio->setEnabled(on);
        }
        MarkChanged();
    });
    auto* saveIn = new QGroupBox("Save script in : ", box);
    auto* saveLayout = new QHBoxLayout(saveIn);
    unicode_ = AddRadio(saveIn, saveLayout, "Rb_Unicode", "UNICODE");
    ascii_ = AddRadio(saveIn, saveLayout, "Rb_Ascii", "ASCII");
    // Only unicode_ is connected: picking ASCII unchecks it, so this one handler sees both
    // choices.
    connect(unicode_, &QRadioButton::toggled, this, [this] { MarkChanged(); });
    layout->addWidget(saveIn);
    encoding_ = new QLineEdit(box);
    encoding_->setObjectName("Ed_Encoding");
    encoding_->setValidator(new QIntValidator(-1, 999999, encoding_));
    encodingList_ = new QComboBox(box);
    encodingList_->setObjectName("Cb_EncodingList");
    auto* model = new QStandardItemModel(encodingList_);
    for (const TCodePageList::TEntry& entry : TCodePageList::Entries()) {
        // Pages this system cannot convert are still listed, but disabled and marked, so they
        // can't be picked from the list. A number typed into the edit is checked again in
        // OkClicked.
        const bool available = TCodePageList::CanBeChosen(entry.Number);
        auto* item = new QStandardItem(
            QString::fromUtf8(entry.Name.data(), static_cast<qsizetype>(entry.Name.size())) +
            (available ? QString() : QString(" (not available)")));
        // EncodingChosen looks the page up by row in Entries. The row matches because items were
        // appended in the order of Entries.
        item->setData(entry.Number, Qt::UserRole);
        item->setEnabled(available);
        model->appendRow(item);
    }
    encodingList_->setModel(model);
    auto* row = new QHBoxLayout;
    row->addWidget(encoding_);
    row->addWidget(encodingList_, 1);
    layout->addLayout(row);
    auto* note = new QLabel("The encoding will be applied only next time you load/save the script", box);
    note->setObjectName("Lb_EncodingNote");
    note->setWordWrap(true);
    layout->addWidget(note);
    encodingError_ = new QLabel(box);
    encodingError_->setObjectName("Lb_EncodingError");
    encodingError_->setStyleSheet("color: red");
    encodingError_->setWordWrap(true);
    encodingError_->hide();
    layout->addWidget(encodingError_);
    layout->addStretch(1);
    connect(encoding_, &QLineEdit::textEdited, this, [this] { EncodingTyped(); });
    // activated fires only when the user picks an entry, not on Load's setCurrentIndex, so loading
    // never rewrites the edit.
    connect(encodingList_, &QComboBox::activated, this, [this](int index) { EncodingChosen(index); });
    return box;
}

QWidget* TProp_TimedScript::CreateWrapBox() {
    auto* box = new QGroupBox("WrapStyle", this);
    auto* layout = new QVBoxLayout(box);
    // The radios are named Rb_Wrap0 to Rb_Wrap4, and each value is the wrap style its radio stands
    // for.
    for (int value = 0; value < static_cast<int>(wraps_.size()); ++value) {
        const QByteArray name = "Rb_Wrap" + QByteArray::number(value);
        wraps_[value] = AddRadio(box, layout, name.constData(), kWrapTexts[value]);
        connect(wraps_[value], &QRadioButton::toggled, this, [this, value](bool on) {
            // CheckWrapRadio toggles these radios during Load. loading_ keeps that from counting
            // as a choice, so wrapChoice_ stays -1.
            if (on && !loading_) {
                wrapChoice_ = value;
                MarkChanged();
            }
        });
    }
    return box;
}

// Translates the widgets through the base class, then the message strings registered in the
// constructor.
void TProp_TimedScript::Translate(TTranslator& translator) {
    TPropertyDialog::Translate(translator);
    translator.TranslateStrings(&strings_);
}

int TProp_TimedScript::Execute(const TProfileCursor* cursor) {
    return Load(cursor) ? RunModal() : kCancel;
}

// cursor_ is stored before the file name is set, because the textChanged handler's CheckFileName
// reads it. The flags are cleared last, so nothing set while the controls were filled survives.
bool TProp_TimedScript::Load(const TProfileCursor* cursor) {
    const TScriptControl* script = cursor != nullptr ? cursor->Script.Get() : nullptr;
    if (script == nullptr) {
        return false;
    }
    cursor_ = *cursor;
    loading_ = true;
    LoadCodePage(script->CodePage);
    // An empty FileName falls back to Path. CheckFileName makes the same choice, so an untouched
    // name never counts as a rename.
    fileName_->setText(Text(script->FileName.empty() ? script->Path : script->FileName));
    for (std::size_t i = 0; i < kInfoFields.size(); ++i) {
        infoEdits_[i]->setText(Text(script->*kInfoFields[i].field));
    }
    timer_->setText(QString::number(script->Timer, 'f', 4));
    // Checking an aspect radio emits toggled, which would run AspectChosen and recompute the
    // height from the width. The guard keeps the script's own height.
    resolutionGuard_ = true;
    width_->setText(QString::number(script->PlayResX));
    height_->setText(QString::number(script->PlayResY));
    // A radio is checked only when AspectOf equals one of the two constants exactly; any other
    // value checks Free.
    const double aspect = scriptresolution::AspectOf(script->PlayResX, script->PlayResY);
    (aspect == scriptresolution::kAspect4x3    ? aspect4x3_
     : aspect == scriptresolution::kAspect16x9 ? aspect16x9_
                                               : aspectFree_)
        ->setChecked(true);
    resolutionGuard_ = false;
    advanced_->setChecked(script->V4Plus != 0);
    for (QRadioButton* radio : wraps_) {
        radio->setEnabled(script->V4Plus != 0);
    }
    (script->Unicode != 0 ? unicode_ : ascii_)->setChecked(true);
    CheckWrapRadio(script->WrapStyle);
    encodingError_->hide();
    loading_ = false;
    // Run again once every control is filled, so the warning and the Ok button reflect the loaded
    // name.
    CheckFileName();
    changed_ = false;
    eventsChanged_ = false;
    decoderSettingsChanged_ = false;
    // -1 means no wrap style has been chosen, so Store leaves the script's style and its events'
    // styles as they are.
    wrapChoice_ = -1;
    return true;
}

void TProp_TimedScript::CheckWrapRadio(int32_t wrapStyle) {
    // Exclusive radios cannot be unchecked: a style without a radio leaves none checked.
    for (std::size_t value = 0; value < wraps_.size(); ++value) {
        wraps_[value]->setAutoExclusive(false);
        wraps_[value]->setChecked(static_cast<int32_t>(value) == wrapStyle);
        wraps_[value]->setAutoExclusive(true);
    }
}

void TProp_TimedScript::MarkChanged() {
    // Load's setText and setChecked calls fire the same signals as user edits, so changes are
    // recorded only outside loading.
    if (!loading_) {
        changed_ = true;
    }
}

void TProp_TimedScript::LoadCodePage(int32_t codePage) {
    encoding_->setText(QString::number(codePage));
    encodingList_->setCurrentIndex(TCodePageList::IndexOf(codePage));
}

// The list follows the typed number through IndexOf. Any earlier refusal is hidden until OkClicked
// checks the page again.
void TProp_TimedScript::EncodingTyped() {
    encodingList_->setCurrentIndex(TCodePageList::IndexOf(encoding_->text().toInt()));
    encodingError_->hide();
}

void TProp_TimedScript::EncodingChosen(int index) {
    // Rows outside Entries are ignored. Otherwise the row's page number goes into the edit, which
    // is what CodePage reads.
    if (index >= 0 && index < static_cast<int>(TCodePageList::Entries().size())) {
        encoding_->setText(QString::number(TCodePageList::Entries()[index].Number));
        encodingError_->hide();
    }
}

int32_t TProp_TimedScript::CodePage() const {
    // The edit, not the list, holds the chosen page. An empty edit reads as 0.
    return encoding_->text().toInt();
}

void TProp_TimedScript::CheckFileName() {
    const TScriptControl* script = Script();
    const TLanguage* language = cursor_.Language.Get();
    if (script == nullptr) {
        return;
    }
    const std::u16string typed = fileName_->text().toStdU16String();
    const std::u16string current = SsaName(script->FileName.empty() ? script->Path : script->FileName);
    // Both names get the ssa extension and are compared case-insensitively, so retyping the
    // current name in another case is not a rename.
    const bool renamed = QString::compare(Text(current), Text(SsaName(typed)), Qt::CaseInsensitive) != 0;
    // Only a rename asks the language whether the name exists. A clash shows the warning and
    // disables Ok.
    const bool clash = renamed && language != nullptr && language->ScriptNameExists(typed, true);
    for (QLabel* label : nameExists_) {
        label->setVisible(clash);
    }
    fileName_->setStyleSheet(clash ? "color: red" : "color: black");
    OkButton()->setEnabled(!clash);
}

double TProp_TimedScript::Aspect() const {
    return aspect4x3_->isChecked()    ? scriptresolution::kAspect4x3
           : aspect16x9_->isChecked() ? scriptresolution::kAspect16x9
                                      : scriptresolution::kAspectFree;
}

void TProp_TimedScript::WidthTyped() {
    if (resolutionGuard_) {
        return;
    }
    // When HeightFor returns no value for this width and aspect, the height is left as it is.
    if (const auto height = scriptresolution::HeightFor(width_->text().toInt(), Aspect())) {
        resolutionGuard_ = true;
        height_->setText(QString::number(*height));
        resolutionGuard_ = false;
    }
}

void TProp_TimedScript::HeightTyped() {
    if (resolutionGuard_) {
        return;
    }
    // Mirrors WidthTyped: the width follows the typed height through WidthFor.
    if (const auto width = scriptresolution::WidthFor(height_->text().toInt(), Aspect())) {
        resolutionGuard_ = true;
        width_->setText(QString::number(*width));
        resolutionGuard_ = false;
    }
}

void TProp_TimedScript::AspectChosen() {
    // A new aspect keeps the width and derives the height from it.
    WidthTyped();
}

void TProp_TimedScript::ChangeResolution() {
    TScriptControl* script = Script();
    const int32_t width = width_->text().toInt();
    const int32_t height = height_->text().toInt();
    // Does nothing for a height of 0, for example an empty edit, or when no dialogs were set to
    // ask the question.
    if (script == nullptr || height == 0 || dialogs_ == nullptr) {
        return;
    }
    if (dialogs_->Ask(strings_.GetText("Conf_ChangeRes_1"), strings_.GetText("Conf_ChangeRes_2"), u"") !=
        IEditorDialogs::kYes) {
        return;
    }
    // The rescale writes into the script now, not on Ok. The two flags therefore report it to the
    // caller even if the user cancels afterwards.
    scriptresolution::Rescale(*script, width, height, adaptEvents_->isChecked());
    changed_ = true;
    eventsChanged_ = true;
}

void TProp_TimedScript::ShowAdvanced() {
    TScriptControl* script = Script();
    TLanguage* language = cursor_.Language.Get();
    // The plug-in's dialog belongs to this one's window.
    if (script == nullptr || language == nullptr ||
        !language->ShowScriptAdvanced(static_cast<plat::win::HWND>(winId()), script)) {
        return;
    }
    // The script is read again with the new settings once the dialog is closed, when the views can
    // let go of its events first.
    decoderSettingsChanged_ = true;
    // Closes the dialog through the Ok button, as if the user had pressed it.
    OkButton()->click();
}

void TProp_TimedScript::OkClicked() {
    TScriptControl* script = Script();
    // Stores only when something changed or the typed page differs from the script's. Otherwise Ok
    // closes without touching the script.
    if (script != nullptr && (changed_ || CodePage() != script->CodePage)) {
        // Only a page the user chose is refused: the script's own is kept as it is.
        if (CodePage() != script->CodePage && !TCodePageList::CanBeChosen(CodePage())) {
            encodingError_->setText(QString::fromStdU16String(strings_.GetText("Inf_NoConverter"))
                                        .replace("%d", QString::number(CodePage())));
            encodingError_->show();
            // Returning here keeps the dialog open with the error shown.
            return;
        }
        // Set here as well, so a change of code page alone is reported by IsChanged.
        changed_ = true;
        Store(*script);
    }
    done(kOk);
}

void TProp_TimedScript::Store(TScriptControl& script) {
    // A wrap choice overrides each text event's own style. Choosing radio 1 sets WrapStyle 1 on
    // the script and on every event that has a text record; events of other types are skipped.
    if (wrapChoice_ >= 0) {
        script.WrapStyle = wrapChoice_;
        for (TSubEvents* item = script.Events.Head; item != nullptr; item = item->Next) {
            if (auto* event = dynamic_cast<TTextEvent*>(item); event != nullptr && event->GetTextRecord()) {
                event->GetTextRecord()->wrapStyle = wrapChoice_;
            }
        }
    }
    for (std::size_t i = 0; i < kInfoFields.size(); ++i) {
        script.*kInfoFields[i].field = infoEdits_[i]->text().toStdU16String();
    }
    script.Unicode = unicode_->isChecked() ? 1 : 0;
    script.CodePage = CodePage();
    script.V4Plus = advanced_->isChecked() ? 1 : 0;
    std::u16string name = fileName_->text().toStdU16String();
    // The extension follows the advanced switch, ass for v4+ and ssa otherwise, whatever the user
    // typed.
    scrutils::ChangeFileExtension(name, script.V4Plus != 0 ? u"ass" : u"ssa");
    script.Path = name;
    // Path and FileName both become the new name.
    script.FileName = name;
    // Each stored script is marked with the SSA4 type and as modified, as the convert note on the
    // info page announces.
    script.Type = "SSA4";
    script.Modified = 1;
}
