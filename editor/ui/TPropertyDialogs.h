#pragma once
// The four property dialogs of profile items on screen, made once with the editor's forms (each
// reporting itself to the start-up wait form).
#include "editor/IPropertyDialogs.h"

#include <memory>
#include <vector>

class IEditorDialogs;
class QAction;
class QWidget;
class TProp_Language;
class TProp_Select;
class TProp_TimedScript;
class TProp_Volume;
class TShared;
class TTranslator;

class TPropertyDialogs : public IPropertyDialogs {
public:
    explicit TPropertyDialogs(TShared& shared, QWidget* parent = nullptr);
    ~TPropertyDialogs() override;

    // The questions the dialogs ask, and the main window's action of adding an existing script.
    void Bind(IEditorDialogs* dialogs, QAction* addScript);
    void Translate(TTranslator& translator);
    std::vector<QWidget*> Forms() const;

    int ExecuteSelect(const TProfileCursor* cursor, bool fill) override;
    bool IsSelectDialogShown() const override;
    void RefillSelectScripts() override;
    TScriptResult ExecuteTimedScript(const TProfileCursor* cursor) override;
    int ExecuteVolume(const TProfileCursor* cursor) override;
    int ExecuteLanguage(const TProfileCursor* cursor) override;

    TProp_Select& Select() { return *select_; }
    TProp_TimedScript& TimedScript() { return *timedScript_; }
    TProp_Volume& Volume() { return *volume_; }
    TProp_Language& Language() { return *language_; }

private:
    std::unique_ptr<TProp_Select> select_;
    std::unique_ptr<TProp_TimedScript> timedScript_;
    std::unique_ptr<TProp_Volume> volume_;
    std::unique_ptr<TProp_Language> language_;
};
