#pragma once
// The profile bar with the profile list and the tool scripts docked in it, the profile tree, the
// import and export dialog, and the item flows they and the main form's actions start. Made after the
// main form; Attach joins them to the editor-wide services and the document. The bar's and the tree's
// shown flags follow the toggles and the windows' own closing.
#include "editor/TProfileFlows.h"
#include "editor/ui/IProfileActions.h"

#include <memory>

class IEditorDialogs;
class TImportExport;
class TProfileBar;
class TProfileDocument;
class TProfileList;
class TProfileTree;
class TQtScriptFileDialogs;
class TShared;
class TToolScripts;
class TTranslator;
class QWidget;

class TProfileTools : public IProfileActions {
public:
    explicit TProfileTools(TShared& shared);
    ~TProfileTools() override;

    // Joins the views to the services, gives the flows their questions (and file choosers, the
    // screen's own when none are given), restores the bar's layout and shows it.
    void Attach(TProfileDocument& document, IEditorDialogs& questions, IScriptFileDialogs* files = nullptr);
    // Leaves the services and keeps the bar's layout.
    void Detach();
    void Translate(TTranslator& translator);

    // IProfileActions
    void NewVolume() override;
    void NewLanguage() override;
    void NewScript() override;
    void AddScripts() override;
    bool ImportExport() override;
    void ToggleProfileBar() override;
    void ToggleProfileTree() override;

    TProfileFlows& Flows() { return flows_; }
    TProfileList& List() { return *list_; }
    TToolScripts& Scripts() { return *scripts_; }
    TProfileBar& Bar() { return *bar_; }
    TProfileTree& Tree() { return *tree_; }
    TImportExport& ImportDialog() { return *import_; }
    bool BarShown() const { return barShown_; }
    bool TreeShown() const { return treeShown_; }

private:
    static void Toggle(QWidget& window, bool& shown);

    TShared& shared_;
    TProfileFlows flows_;
    std::unique_ptr<TProfileBar> bar_;
    TProfileList* list_ = nullptr;
    TToolScripts* scripts_ = nullptr;
    std::unique_ptr<TProfileTree> tree_;
    std::unique_ptr<TImportExport> import_;
    std::unique_ptr<TQtScriptFileDialogs> screenFiles_;
    bool barShown_ = true;
    bool treeShown_ = false;
};
