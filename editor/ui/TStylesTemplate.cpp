/*
 * A modal dialog that moves styles between a language and a template script file. ImportInto asks
 * for a file, loads it into a fresh script control, lists that script's styles and shows the form
 * with the import action; ExportFrom lists the language's own styles and shows the form with the
 * export action. ShowFor stores the chosen QAction on the Action button, which triggers it. Rows
 * are created in the order of the style list, so both action handlers walk the rows and the styles
 * side by side. language_ is set only while the form runs modally, and the outcome is read from
 * result(), not from the return value.
 */
#include "editor/ui/TStylesTemplate.h"

#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "shared_ui/config/IConfigChoosers.h"
#include "shared_ui/windows/CaptionWidth.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Copies the view into a u16string, because QString::fromStdU16String takes a string rather than a
// view.
QString Text(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text));
}

} // namespace

TStylesTemplate::TStylesTemplate(TShared& shared, IConfigChoosers& choosers, QWidget* parent)
    : QDialog(parent), shared_(shared), choosers_(choosers), script_(std::make_unique<TScriptControl>()) {
    shared_.SetWaitInfo(u"Styles Template");
    setObjectName("StylesTemplate");
    setWindowTitle("Import / Export Styles Template");
    setWindowFlag(Qt::Tool);
    // Keys of strings_, the collection that Translate passes to the translator; Filter, ShowFor
    // and ImportInto look their texts up by these keys.
    const std::pair<const char*, const char16_t*> texts[] = {
        {"Fil_AllComp", u"All Compatible Styles Template"},
        {"Fil_ST", u"Styles Template"},
        {"Fil_SSA", u"Sub Station Alpha Scripts"},
        {"Fil_ASS", u"Advanced Sub Station Alpha Scripts"},
        {"Fil_All", u"All Files"},
        {"ExportStyles", u"Select the styles you want to export"},
        {"ImportStyles", u"Select the styles you want to import"},
        {"OpenTemplate", u"Select the Styles Template File"}};
    for (const auto& [key, text] : texts) {
        strings_.Add(key, text);
    }
    instruction_ = new QLabel(this);
    instruction_->setObjectName("Lb_Export");
    list_ = new QListWidget(this);
    list_->setObjectName("Ch_StylesList");
    // A press anywhere on a row inverts its check.
    connect(list_, &QListWidget::itemPressed, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    auto* all = new QPushButton("Select All", this);
    all->setObjectName("Bt_SelectAll");
    auto* none = new QPushButton("Select None", this);
    none->setObjectName("Bt_SelectNone");
    connect(all, &QPushButton::clicked, this, [this] { SetAllChecked(true); });
    connect(none, &QPushButton::clicked, this, [this] { SetAllChecked(false); });
    import_ = new QAction("Import the Selected Styles", this);
    import_->setObjectName("Ac_ImportStyles");
    export_ = new QAction("Export the Selected Styles", this);
    export_->setObjectName("Ac_ExportStyles");
    connect(import_, &QAction::triggered, this, &TStylesTemplate::Ac_ImportStylesExecute);
    connect(export_, &QAction::triggered, this, &TStylesTemplate::Ac_ExportStylesExecute);
    action_ = new QPushButton("&Action", this);
    action_->setObjectName("Bt_Action");
    action_->setDefault(true);
    // Triggers whichever QAction ShowFor last stored in the "Action" property; before any ShowFor
    // the property is empty, value<QAction*>() yields null, and the click does nothing.
    connect(action_, &QPushButton::clicked, this, [this] {
        if (QAction* action = action_->property("Action").value<QAction*>()) {
            action->trigger();
        }
    });
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("Bt_Cancel");
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancelled); });

    auto* selection = new QHBoxLayout;
    selection->addWidget(all);
    selection->addWidget(none);
    selection->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(action_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction_);
    layout->addWidget(list_, 1);
    layout->addLayout(selection);
    layout->addLayout(buttons);
}

TStylesTemplate::~TStylesTemplate() = default;

// Builds pipe-separated pairs of description and pattern, five pairs in all, e.g. "All Compatible
// Styles Template|*.ST;*.SSA;*.ASS|Styles Template|*.ST|...|All Files|*.*".
QString TStylesTemplate::Filter() const {
    return Text(strings_.GetText("Fil_AllComp")) + "|*.ST;*.SSA;*.ASS|" + Text(strings_.GetText("Fil_ST")) +
           "|*.ST|" + Text(strings_.GetText("Fil_SSA")) + "|*.SSA|" + Text(strings_.GetText("Fil_ASS")) +
           "|*.ASS|" + Text(strings_.GetText("Fil_All")) + "|*.*";
}

QString TStylesTemplate::InitialFolder() const {
    return QString::fromStdString(PellitSettings().StylesTemplatePath);
}

// Row i stands for the i-th style reached from head along Next; the import and export handlers
// depend on that order.
void TStylesTemplate::FillList(const TStyles* head) {
    list_->clear();
    for (const TStyles* style = head; style != nullptr; style = style->Next) {
        auto* item = new QListWidgetItem(Text(GetStyleName(style->Record)), list_);
        // The form toggles the check itself on a press anywhere on the row.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
}

void TStylesTemplate::ShowFor(QAction* action, const char* instruction) {
    action_->setProperty("Action", QVariant::fromValue(action));
    action_->setText(action->text());
    instruction_->setText(Text(strings_.GetText(instruction)));
    setMinimumWidth(CaptionFittingWidth(windowTitle()));
    // Blocks until a handler or Cancel calls done().
    exec();
}

int TStylesTemplate::ImportInto(TLanguage* language) {
    // Preset so that every early return leaves result() at kCancelled.
    setResult(kCancelled);
    if (language == nullptr) {
        return 0;
    }
    const QString path =
        choosers_.ChooseOpenFile(Text(strings_.GetText("OpenTemplate")), Filter(), "st", InitialFolder());
    // An empty path is taken as no file chosen.
    if (path.isEmpty()) {
        return 0;
    }
    // Loaded into a separate control so that a failed load leaves the previous script_ as it was;
    // script_ is replaced only after success.
    auto loaded = std::make_unique<TScriptControl>();
    if (!loaded->LoadFile(path.toStdU16String(), 1)) {
        ReportError(u"Unable to load the styles template " + path.toStdU16String() + u": " +
                    QString::fromStdString(loaded->LoadError).toStdU16String());
        return 0;
    }
    script_ = std::move(loaded);
    // Cleared again after exec, so an action triggered outside a showing finds no language and
    // returns.
    language_ = language;
    FillList(script_->Styles.Head);
    ShowFor(import_, "ImportStyles");
    language_ = nullptr;
    // Always 0; whether anything was imported is told by result().
    return 0;
}

int TStylesTemplate::ExportFrom(TLanguage* language) {
    setResult(kCancelled);
    if (language == nullptr) {
        return 0;
    }
    language_ = language;
    FillList(language->Styles.Head);
    ShowFor(export_, "ExportStyles");
    language_ = nullptr;
    return 0;
}

void TStylesTemplate::Ac_ImportStylesExecute() {
    if (language_ == nullptr) {
        return;
    }
    // Walks styles and rows together; next is read before Delete so the walk does not go through
    // the removed node. Example: styles A, B, C with only row 1 unchecked: B is deleted and A and
    // C are added.
    TStyles* style = script_->Styles.Head;
    for (int row = 0; row < list_->count() && style != nullptr; ++row) {
        TStyles* next = style->Next;
        if (list_->item(row)->checkState() != Qt::Checked) {
            script_->Styles.Delete(style);
        }
        style = next;
    }
    // script_ is trimmed in place, so after an import it holds only the checked styles until the
    // next ImportInto replaces it.
    language_->AddStyles(script_->Styles);
    done(kDone);
}

void TStylesTemplate::Ac_ExportStylesExecute() {
    if (language_ == nullptr) {
        return;
    }
    const QString path = choosers_.ChooseSaveFile(QString(), Filter(), "st", InitialFolder());
    if (path.isEmpty()) {
        // On an empty path the form stays open, so another file can be chosen.
        return;
    }
    // A new script receives copies of the checked records, in list order.
    TScriptControl script;
    const TStyles* style = language_->Styles.Head;
    for (int row = 0; row < list_->count() && style != nullptr; ++row, style = style->Next) {
        if (list_->item(row)->checkState() == Qt::Checked) {
            script.Styles.Add()->Record = style->Record;
        }
    }
    // An empty event pointer, so the written file holds styles without events.
    const TPointer<TSubEvents> noEvents;
    if (!TScriptControl::SaveToFile(script, path.toStdU16String(), script.Styles, &noEvents)) {
        ReportError(u"Unable to write the styles template " + path.toStdU16String());
        // On failure the form stays open and result() stays kCancelled.
        return;
    }
    done(kDone);
}

void TStylesTemplate::ReportError(const std::u16string& text) const {
    // With no reporter set, the error is dropped.
    if (reportError_) {
        reportError_(text);
    }
}

void TStylesTemplate::SetAllChecked(bool checked) {
    for (int row = 0; row < list_->count(); ++row) {
        list_->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TStylesTemplate::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    translator.TranslateStrings(&strings_);
}
