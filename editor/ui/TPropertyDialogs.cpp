/*
 * Builds the four property dialogs once under one parent and runs them for the editor through
 * IPropertyDialogs. Before each dialog is built, the wait form is given that dialog's caption, so
 * start-up names the dialog being made. Bind later hands the timed script dialog the editor's
 * questions and hands the select dialog the add-script action.
 */
#include "editor/ui/TPropertyDialogs.h"

#include "editor/TShared.h"
#include "editor/ui/TProp_Language.h"
#include "editor/ui/TProp_Select.h"
#include "editor/ui/TProp_TimedScript.h"
#include "editor/ui/TProp_Volume.h"

TPropertyDialogs::TPropertyDialogs(TShared& shared, QWidget* parent) {
    shared.SetWaitInfo(u"Select Properties");
    select_ = std::make_unique<TProp_Select>(parent);
    shared.SetWaitInfo(u"Timed Scripts Properties");
    timedScript_ = std::make_unique<TProp_TimedScript>(parent);
    shared.SetWaitInfo(u"Volume Properties");
    volume_ = std::make_unique<TProp_Volume>(
        [&shared](uint32_t& high, uint32_t& low) { return shared.Video().GetDiscId(high, low); }, parent);
    shared.SetWaitInfo(u"Language Properties");
    language_ = std::make_unique<TProp_Language>(parent);
}

TPropertyDialogs::~TPropertyDialogs() = default;

void TPropertyDialogs::Bind(IEditorDialogs* dialogs, QAction* addScript) {
    timedScript_->SetDialogs(dialogs);
    select_->SetAddScriptAction(addScript);
}

void TPropertyDialogs::Translate(TTranslator& translator) {
    select_->Translate(translator);
    timedScript_->Translate(translator);
    volume_->Translate(translator);
    language_->Translate(translator);
}

std::vector<QWidget*> TPropertyDialogs::Forms() const {
    // The dialogs are listed with language first, which is not the order they are built in.
    return {language_.get(), select_.get(), timedScript_.get(), volume_.get()};
}

int TPropertyDialogs::ExecuteSelect(const TProfileCursor* cursor, bool fill) {
    return select_->Execute(cursor, fill);
}

bool TPropertyDialogs::IsSelectDialogShown() const {
    return select_->isVisible();
}

void TPropertyDialogs::RefillSelectScripts() {
    select_->RefillScripts();
}

IPropertyDialogs::TScriptResult TPropertyDialogs::ExecuteTimedScript(const TProfileCursor* cursor) {
    const int result = timedScript_->Execute(cursor);
    // The changed flag counts only after "&Ok". Events and decoder-settings changes are reported
    // whatever the dialog returned.
    return {result, timedScript_->EventsChanged(), result == kOk && timedScript_->IsChanged(),
            timedScript_->DecoderSettingsChanged()};
}

int TPropertyDialogs::ExecuteVolume(const TProfileCursor* cursor) {
    return volume_->Execute(cursor);
}

int TPropertyDialogs::ExecuteLanguage(const TProfileCursor* cursor) {
    return language_->Execute(cursor);
}
