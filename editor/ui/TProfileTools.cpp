/*
 * Builds and wires the profile tool windows. The constructor makes the bar with the list and tool
 * scripts docked in it, the tree that drives the list, and the import and export dialog. Attach
 * then makes them belong to the main window, fills in the flows' services and the shared views,
 * and Detach saves the layouts and clears those views again. The main form's actions pass on to
 * the flows, or to the list's own actions, using the shared current item. An event filter on the
 * main window hides the bar and the tree with it, and barShown_ and treeShown_ decide which of
 * them come back.
 */
#include "editor/ui/TProfileTools.h"

#include "editor/TProfileDocument.h"
#include "editor/TShared.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TImportExport.h"
#include "editor/ui/TProfileBar.h"
#include "editor/ui/TProfileList.h"
#include "editor/ui/TProfileTree.h"
#include "editor/ui/TQtScriptFileDialogs.h"
#include "editor/ui/TToolScripts.h"
#include "subtitles/translator/TLanguageTemplate.h"
#include "subtitles/translator/TTranslator.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

// The list and the scripts leave their unique_ptrs only when handed to the bar's Dock, so list_
// and scripts_ keep plain pointers to them; the tree is made after the list because it holds a
// reference to it.
TProfileTools::TProfileTools(TShared& shared) : shared_(shared), flows_(shared) {
    bar_ = std::make_unique<TProfileBar>(shared_.Folders());
    auto list = std::make_unique<TProfileList>(shared_, flows_);
    auto scripts = std::make_unique<TToolScripts>(shared_, flows_);
    list_ = list.get();
    scripts_ = scripts.get();
    bar_->Dock(list.release(), scripts.release());
    // Closing a window by itself clears its flag, so the next Show of the main window does not
    // bring it back.
    bar_->SetClosedHandler([this] { barShown_ = false; });
    tree_ = std::make_unique<TProfileTree>(shared_, *list_);
    tree_->SetClosedHandler([this] { treeShown_ = false; });
    import_ = std::make_unique<TImportExport>();
}

TProfileTools::~TProfileTools() = default;

void TProfileTools::Attach(QWidget& mainWindow, TProfileDocument& document, IEditorDialogs& questions,
                           IScriptFileDialogs* files, IPropertyDialogs* properties, ISyncToolView* sync) {
    // Passing the window's own flags keeps each one a separate window; setParent without flags
    // would reset them and turn it into a child widget.
    for (QWidget* window : std::initializer_list<QWidget*>{bar_.get(), tree_.get(), import_.get()}) {
        window->setParent(&mainWindow, window->windowFlags());
    }
    main_ = &mainWindow;
    main_->installEventFilter(this);
    // Without given file choosers, screen dialogs on the bar are made and kept in screenFiles_, so
    // the pointer handed to the flows stays valid.
    if (files == nullptr) {
        screenFiles_ = std::make_unique<TQtScriptFileDialogs>(bar_.get());
        files = screenFiles_.get();
    }
    // The services are copied, changed and set back, so any field not touched here keeps its
    // value.
    TProfileFlows::TServices services = flows_.Services();
    services.Questions = &questions;
    services.Files = files;
    services.Properties = properties;
    services.Sync = sync;
    // Without a primary screen, the screen size keeps whatever the services already held.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        services.ScreenWidth = screen->size().width();
        services.ScreenHeight = screen->size().height();
    }
    flows_.SetServices(services);
    // The views go through the same copy, change and set round, leaving the other views as they
    // were.
    TShared::TViews views = shared_.Views();
    views.ProfileList = list_;
    views.ToolScripts = scripts_;
    views.ProfileTree = tree_.get();
    shared_.SetViews(views);
    import_->SetTempFolder(shared_.Folders().Temp);
    // The import dialog saves and opens profiles only through these callbacks on the document, and
    // shows their errors as warnings over itself.
    import_->SetOperations({
        [&document](TDVDProfile& profile) { return document.SaveProfileToFile(profile, u"", true); },
        [&document](TDVDProfile& profile) {
            return document.OpenProfile(&profile, TProfileDocument::kNoHistoryEntry);
        },
        [this](const std::u16string& error) {
            QMessageBox::warning(import_.get(), "Import & Export", QString::fromStdU16String(error));
        },
    });
    // The layout is restored before the first show, and barShown_ is set to match that show.
    bar_->LoadLayout();
    LoadFormPlacement(*tree_, shared_.Folders());
    bar_->show();
    barShown_ = true;
}

// Removes the filter only when attached. It saves the layouts and clears the three views, so
// shared code no longer reaches these windows through them.
void TProfileTools::Detach() {
    if (main_ != nullptr) {
        main_->removeEventFilter(this);
        main_ = nullptr;
    }
    bar_->SaveLayout();
    SaveFormPlacement(*tree_, shared_.Folders());
    TShared::TViews views = shared_.Views();
    views.ProfileList = nullptr;
    views.ToolScripts = nullptr;
    views.ProfileTree = nullptr;
    shared_.SetViews(views);
}

void TProfileTools::Translate(TTranslator& translator) {
    scripts_->Translate(translator);
    list_->Translate(translator);
    tree_->Translate(translator);
    translator.TranslateForm(bar_.get());
    translator.TranslateForm(import_.get());
}

void TProfileTools::AddToLanguageTemplate(TLanguageTemplate& languageTemplate) {
    languageTemplate.AddForm(import_.get());
    languageTemplate.AddForm(scripts_);
    languageTemplate.AddForm(bar_.get());
    languageTemplate.AddForm(list_);
    languageTemplate.AddForm(tree_.get());
    languageTemplate.AddStrings(scripts_->Strings());
    languageTemplate.AddStrings(list_->Strings());
    languageTemplate.AddStrings(tree_->Strings());
}

void TProfileTools::MakeBarFullyVisible() {
    if (bar_->isVisible()) {
        FitOnScreen(*bar_);
    }
}

void TProfileTools::NewVolume() {
    TProfileCursor item = shared_.GetCurrentItem();
    if (item.Profile) {
        flows_.NewVolume(item, true);
    }
}

void TProfileTools::NewLanguage() {
    TProfileCursor item = shared_.GetCurrentItem();
    if (item.Volume) {
        flows_.NewLanguage(item, true);
    }
}

// Goes through the list's action, so the list's own enabling rules decide whether a select can be
// added.
void TProfileTools::NewTrack() {
    if (QAction* newSelect = list_->Action("Ac_NewSelect"); newSelect->isEnabled()) {
        newSelect->trigger();
    }
}

void TProfileTools::NewScript() {
    flows_.NewScript(shared_.GetCurrentItem());
}

void TProfileTools::AddScripts() {
    flows_.AddScripts(shared_.GetCurrentItem());
}

bool TProfileTools::ImportExport() {
    import_->Execute(shared_.Document());
    return import_->Imported();
}

// On Hide both windows hide. On Show each comes back only when its flag is set. The event is
// always passed on, never consumed.
bool TProfileTools::eventFilter(QObject* watched, QEvent* event) {
    if (watched == main_ && (event->type() == QEvent::Hide || event->type() == QEvent::Show)) {
        const bool shown = event->type() == QEvent::Show;
        bar_->setVisible(shown && barShown_);
        tree_->setVisible(shown && treeShown_);
    }
    return QObject::eventFilter(watched, event);
}

// A visible window counts as shown whatever its flag says, so the toggle hides it: flag false but
// window visible gives true, then false, then hidden. A hidden window just flips its flag.
void TProfileTools::Toggle(QWidget& window, bool& shown) {
    if (window.isVisible()) {
        shown = true;
    }
    shown = !shown;
    window.setVisible(shown);
}

void TProfileTools::ToggleProfileBar() {
    Toggle(*bar_, barShown_);
}

void TProfileTools::ToggleProfileTree() {
    Toggle(*tree_, treeShown_);
}
