#pragma once
// What the main form's actions start in the profile bar's forms, the profile tree and the import
// and export dialog.
class TLanguageTemplate;
class TTranslator;

class IProfileActions {
public:
    virtual ~IProfileActions() = default;
    virtual void NewVolume() = 0;
    virtual void NewLanguage() = 0;
    // Runs the profile list's new-select action (a new subtitle track on the current script).
    virtual void NewTrack() = 0;
    virtual void NewScript() = 0;
    virtual void AddScripts() = 0;
    // Runs the import and export dialog; true when something was imported.
    virtual bool ImportExport() = 0;
    virtual void ToggleProfileBar() = 0;
    virtual void ToggleProfileTree() = 0;
    // The profile bar moved fully onto the screen when shown ("Make Windows Fully Visible").
    virtual void MakeBarFullyVisible() = 0;
    // The language file applied to the profile bar and its forms, the profile tree and the import
    // and export dialog.
    virtual void Translate(TTranslator& translator) = 0;
    // Their forms and string collections in the language template.
    virtual void AddToLanguageTemplate(TLanguageTemplate& languageTemplate) = 0;
};
