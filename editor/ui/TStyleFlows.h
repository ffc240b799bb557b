#pragma once
// The flows that create, delete and edit the styles of the open profile's languages through the
// styles manager, and open a style from the main window's Styles menu. A new style whose form is
// cancelled is taken out again, so that cancelling adds nothing. Each settles the event editor's
// pending edit first (its styles are the language's): when the user keeps the edit, nothing opens.
#include "editor/TProfileCursor.h"

class IEditorDialogs;
class TLanguage;
class TShared;
class TStylesProp;

class TStyleFlows {
public:
    static constexpr const char16_t* kNewStyleBase = u"NewStyle_";

    TStyleFlows(TShared& shared, IEditorDialogs& dialogs, TStylesProp& form);

    // A new style in the cursor's language (the current item's without cursor), opened in the form.
    void NewStyle(const TProfileCursor* cursor);
    // Deletes the cursor's style (the form's selected one without cursor) after asking.
    void DeleteStyle(const TProfileCursor* cursor);
    void EditStyle(const TProfileCursor& cursor);
    bool LanguageHasStyles() const;
    // The style at that position of the current language, opened as a Styles menu item opens it.
    void EditStyleAt(int position);
    // The current language's first style, or a new one when it has none.
    void ShowStylesManager();

private:
    // The Styles menu and the event editors follow the language's styles.
    void StylesChanged(TLanguage& language);

    TShared& shared_;
    IEditorDialogs& dialogs_;
    TStylesProp& form_;
};
