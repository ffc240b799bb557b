#pragma once
// The profile bar with the profile list and the tool scripts docked in it, the profile tree, the
// import and export dialog, and the item flows they and the main form's actions start. Made after the
// main form; Attach joins them to the editor-wide services and the document. The bar's and the tree's
// shown flags follow the toggles and the windows' own closing.
#include "editor/TProfileFlows.h"
#include "editor/ui/IProfileActions.h"

#include <QObject>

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

class TProfileTools : public QObject, public IProfileActions {
public:
    explicit TProfileTools(TShared& shared);
    ~TProfileTools() override;

    // Joins the views to the services, gives the flows their questions, their property dialogs
    // (without them new items take their defaults and nothing else is edited), file choosers
    // (the screen's own when none are given) and the sync tool (deletions and select edits reload it
    // and leave its sync mode), makes the tool windows belong to the main window (they
    // stay above it and do not keep the program running without it), restores the bar's layout and
    // shows it. The tools must then be destroyed before the main window.
    void Attach(QWidget& mainWindow, TProfileDocument& document, IEditorDialogs& questions,
                IScriptFileDialogs* files = nullptr, IPropertyDialogs* properties = nullptr,
                ISyncToolView* sync = nullptr);
    // Leaves the services and keeps the bar's layout.
    void Detach();

    // IProfileActions
    void NewVolume() override;
    void NewLanguage() override;
    void NewTrack() override;
    void NewScript() override;
    void AddScripts() override;
    bool ImportExport() override;
    void ToggleProfileBar() override;
    void ToggleProfileTree() override;
    void MakeBarFullyVisible() override;
    void Translate(TTranslator& translator) override;
    void AddToLanguageTemplate(TLanguageTemplate& languageTemplate) override;

    TProfileFlows& Flows() { return flows_; }
    TProfileList& List() { return *list_; }
    TToolScripts& Scripts() { return *scripts_; }
    TProfileBar& Bar() { return *bar_; }
    TProfileTree& Tree() { return *tree_; }
    TImportExport& ImportDialog() { return *import_; }
    bool BarShown() const { return barShown_; }
    bool TreeShown() const { return treeShown_; }

protected:
    // The tool windows hide with the main window and come back with it when they were shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    QWidget* main_ = nullptr;
};
