/*
 * Runs the editor's style actions: creating, deleting and editing a language's styles through the
 * styles form, whose flows pointer the constructor sets to this object. Each action settles any
 * pending edit before it changes the language's style list. StylesChanged then rebuilds the main
 * form's styles menu and refreshes the listing's editors, and the item is reported modified.
 * ShowStylesManager opens the first style, or starts a new one when the current language has none.
 */
#include "editor/ui/TStyleFlows.h"

#include "editor/IEditorDialogs.h"
#include "editor/TShared.h"
#include "editor/ui/TStylesProp.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QPushButton>

TStyleFlows::TStyleFlows(TShared& shared, IEditorDialogs& dialogs, TStylesProp& form)
    : shared_(shared), dialogs_(dialogs), form_(form) {
    form_.SetFlows(this);
}

void TStyleFlows::StylesChanged(TLanguage& language) {
    if (IMainFormView* main = shared_.Views().Main) {
        main->BuildStylesMenu(&language.Styles);
    }
    if (IEventsListingView* listing = shared_.Views().Listing) {
        listing->UpdateEditors(false, false);
    }
}

void TStyleFlows::NewStyle(const TProfileCursor* cursor) {
    // With no cursor given, the new style goes into the language of the current item.
    TProfileCursor copy = cursor != nullptr ? *cursor : shared_.GetCurrentItem();
    TLanguage* language = copy.Language.Get();
    std::u16string name;
    // Nothing is added unless the pending edit settles and MakeStyleName finds a name built on
    // kNewStyleBase.
    if (language == nullptr || !shared_.SettlePendingEdit() ||
        !language->MakeStyleName(kNewStyleBase, name)) {
        return;
    }
    TStyles* style = language->Styles.Add();
    // The new style starts as a copy of the global default record, and only then gets its name.
    style->Record = GlobalDefaultStyle();
    SetStyleName(style->Record, name);
    copy.ItemKind = TProfileCursor::kStyle;
    copy.Style = TItemRef<TStyles>::Of(style);
    // An open form shows the new style at once; a form opened for it must be accepted, or have written
    // into a style (Apply, the font's character set), to keep it.
    const bool formWasOpen = form_.isVisible();
    const int result = form_.Execute(copy, true);
    if (result == TStylesProp::kAccepted || formWasOpen || form_.WroteStyles()) {
        StylesChanged(*language);
        shared_.ItemModified(&copy, false);
        return;
    }
    // The rejected style leaves the registry before Delete removes it from the list.
    TItemRegistry::Instance().Forget(style);
    language->Styles.Delete(style);
}

void TStyleFlows::DeleteStyle(const TProfileCursor* cursor) {
    TProfileCursor copy = cursor != nullptr ? *cursor : form_.SelectedCursor();
    TLanguage* language = copy.Language.Get();
    TStyles* style = copy.Style.Get();
    if (copy.ItemKind != TProfileCursor::kStyle || language == nullptr || style == nullptr ||
        !shared_.SettlePendingEdit() ||
        dialogs_.Ask(shared_.Strings.GetText("Conf_DeleteStyle"), u"", u"") != IEditorDialogs::kYes) {
        return;
    }
    // The style shown next is the previous one, or the head when there is none. If the head is the
    // deleted style, the one after it is shown. Deleting the only style leaves next null.
    TStyles* next = style->Prev != nullptr ? style->Prev : language->Styles.Head;
    if (next == style) {
        next = style->Next;
    }
    TItemRegistry::Instance().Forget(style);
    language->Styles.Delete(style);
    copy.Style = {};
    StylesChanged(*language);
    shared_.ItemModified(&copy, false);
    form_.SetApplied(true);
    if (!form_.isVisible()) {
        return;
    }
    if (next == nullptr) {
        // With no style left, the open form is closed as if "&Cancel" were clicked.
        form_.findChild<QPushButton*>("Bt_Cancel")->click();
        return;
    }
    language->Styles.SetCursor(next);
    copy.Style = TItemRef<TStyles>::Of(next);
    form_.ClearTree();
    // The form is run again on the neighbouring style, with its tree cleared first.
    form_.Execute(copy, false);
}

void TStyleFlows::EditStyle(const TProfileCursor& cursor) {
    // What Apply wrote stays when the form is then cancelled, so it is shown and marked as accepted.
    if (!shared_.SettlePendingEdit() ||
        (form_.Execute(cursor, true) != TStylesProp::kAccepted && !form_.WroteStyles())) {
        return;
    }
    if (TLanguage* language = cursor.Language.Get()) {
        StylesChanged(*language);
    }
    // The events preview shows its item again, drawn with the edited style, when the item is of the
    // style's language.
    TProfileCursor language = cursor;
    // The preview is given a language cursor so that it redraws its item when that item belongs to
    // this language.
    language.ItemKind = TProfileCursor::kLanguage;
    if (IEventsPreviewView* preview = shared_.Views().Preview) {
        preview->ItemChanged(&language, false);
    }
    TProfileCursor copy = cursor;
    // The modification is reported at profile level rather than for the single style.
    copy.ItemKind = TProfileCursor::kProfile;
    shared_.ItemModified(&copy, false);
}

bool TStyleFlows::LanguageHasStyles() const {
    const TLanguage* language = shared_.GetCurrentLanguage();
    return language != nullptr && language->Styles.Head != nullptr;
}

void TStyleFlows::EditStyleAt(int position) {
    TLanguage* language = shared_.GetCurrentLanguage();
    // A style is opened only while both a language and a volume are current.
    if (language == nullptr || shared_.GetCurrentVolume() == nullptr) {
        return;
    }
    TStyles* style = language->Styles.Head;
    // The walk stops early at the list's end. For example, position 3 in a list of two styles
    // leaves style null, and nothing opens.
    for (int at = 0; style != nullptr && at < position; ++at) {
        style = style->Next;
    }
    if (style == nullptr) {
        return;
    }
    TProfileCursor cursor = shared_.GetCurrentItem();
    cursor.ItemKind = TProfileCursor::kStyle;
    cursor.Style = TItemRef<TStyles>::Of(style);
    EditStyle(cursor);
}

void TStyleFlows::ShowStylesManager() {
    if (LanguageHasStyles()) {
        EditStyleAt(0);
    } else {
        NewStyle(nullptr);
    }
}
