/*
 * The editor's main window. The constructor builds only a skeleton, a left tool bar and a
 * three-panel column for the preview, wave and events list, and gives the shared state its config.
 * PostInit then takes the forms and creates the document, actions, menus, tool bar, tool forms and
 * player objects. It docks the forms into the column's inner panels and loads the panel layout,
 * translation and history. Actions are kept by name in actions_ and reached through Action; an
 * action given an empty handler stays disabled. Closing goes through ConfirmAndRelease, and an
 * application-wide event filter handles Ctrl/Alt+E, F1 and Tab.
 */
#include "editor/ui/TPellitMain.h"
#include "editor/TPreviewLayout.h"
#include "editor/ui/FormAction.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TSync.h"
#include "editor/ui/TVideo.h"

#include "editor/TShared.h"
#include "editor/ui/IProfileActions.h"
#include "editor/ui/TAbout.h"
#include "editor/ui/TEditorVideoForms.h"
#include "editor/ui/TErrMessage.h"
#include "editor/ui/TEventsEditing.h"
#include "editor/ui/TEventsFilter.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TInfo.h"
#include "editor/ui/TPanelColumn.h"
#include "editor/ui/TProp_TimedScript.h"
#include "editor/ui/TPropertyDialogs.h"
#include "editor/ui/TQtEditorDialogs.h"
#include "editor/ui/TStyleFlows.h"
#include "editor/ui/TToolForms.h"
#include "editor/ui/TWaitForm.h"
#include "editor/ui/TYesNo.h"
#include "editor/ui/config/TConfig.h"
#include "editor/ui/wave/TWaveControl.h"
#include "platform/win/Library.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "subtitles/decoders/TPluginDecoderHost.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TLanguageTemplate.h"
#include "subtitles/translator/TTranslator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>

namespace {

constexpr const char* kVersion = "0.9 - BETA - Build [894]";
constexpr const char* kBuildDate = "08.19.2004";

// QString::fromStdU16String takes a std::u16string, so the view is copied into one first.
QString Text(std::u16string_view text) {
    return QString::fromStdU16String(std::u16string(text));
}

} // namespace

TPellitMain::TPellitMain(TShared& shared) : shared_(shared), window_(*this) {
    setObjectName("PellitMain");
    setWindowTitle("Pellit");
    resize(900, 600);
    auto* client = new QWidget(this);
    client->setObjectName("Pn_Client");
    auto* layout = new QHBoxLayout(client);
    auto* toolBar = new QWidget(client);
    toolBar->setObjectName("Pn_Left");
    new QVBoxLayout(toolBar);
    layout->addWidget(toolBar);
    // The events preview, the wave display and the events grid in collapsible panels.
    panels_ = new TPanelColumn({{"Pn_1", "Pn_Preview_In", " Preview / Transcriber", 100, 250, true},
                                {"Pn_2", "Pn_Wave_In", " Wave Editor", 50, 300, false},
                                {"Pn_3", "Pn_EventsList_In", " Events List", 50, 300, true}},
                               true, client);
    layout->addWidget(panels_, 1);
    setCentralWidget(client);
    shared_.SetConfig(&config_);
    window_.Create();
    // Installed on the whole application so that eventFilter sees key presses for every widget;
    // the destructor removes it.
    qApp->installEventFilter(this);
}

TPellitMain::~TPellitMain() {
    qApp->removeEventFilter(this);
    // Saved under the same "PellitMain" section that PostInit loads from.
    panels_->SavePanelLayout(shared_.Folders(), "PellitMain");
    FreeScriptControlUnit();
}

QAction* TPellitMain::AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                                std::function<void()> handler) {
    // Whether a handler was given is read before the handler is moved away.
    const bool bound = static_cast<bool>(handler);
    QAction* action =
        NewFormAction(this, name, caption, shortcut, Qt::ApplicationShortcut, std::move(handler));
    // No form of this run carries the action out yet.
    action->setEnabled(bound);
    addAction(action);
    // A later action with the same name replaces the map entry, so Action returns the last one
    // added.
    actions_[name] = action;
    return action;
}

QAction* TPellitMain::Action(const char* name) const {
    const auto found = actions_.find(name);
    // An unknown name gives nullptr. Callers that dereference the result rely on CreateActions
    // having added that name.
    return found != actions_.end() ? found->second : nullptr;
}

void TPellitMain::CreateActions() {
    // The views are refreshed only when a new profile was made, but auto-refresh restarts either
    // way.
    AddAction("Ac_NewProfile", "New Profile", QKeySequence("Ctrl+Alt+N"), [this] {
        if (shared_.NewProfile()) {
            shared_.RefreshProfileViews(nullptr);
        }
        RestartAutoRefresh();
    });
    // -1 means no history entry; OpenHistoryEntry turns it into kNoHistoryEntry.
    AddAction("Ac_Open", "Open Profile", QKeySequence("Ctrl+O"), [this] { OpenHistoryEntry(-1); });
    // Save starts disabled even though it has a handler; MarkModified and ClearModified switch it
    // on and off.
    AddAction("Ac_Save", "Save", QKeySequence("Ctrl+S"), [this] { Save(); })->setEnabled(false);
    AddAction("Ac_SaveAs", "Save As...", QKeySequence("Ctrl+Shift+S"), [this] { SaveAs(); });
    AddAction("Ac_Close", "Close", {}, [this] { close(); });
    // forms_.Profile is read once here, so CreateActions must run after PostInit stores the forms.
    // A null profile form makes every profile action below disabled.
    IProfileActions* profile = forms_.Profile;
    // Turns an IProfileActions member into a handler. With no profile form it returns an empty
    // function, which AddAction disables.
    const auto withProfile = [profile](void (IProfileActions::*run)()) -> std::function<void()> {
        if (profile == nullptr) {
            return nullptr;
        }
        return [profile, run] { (profile->*run)(); };
    };
    AddAction("Ac_NewVolume", "New Volume", {}, withProfile(&IProfileActions::NewVolume));
    AddAction("Ac_NewLanguage", "New Language", {}, withProfile(&IProfileActions::NewLanguage));
    AddAction("Ac_NewTrack", "Add a new subtitle track", {}, withProfile(&IProfileActions::NewTrack));
    AddAction("Ac_NewScript", "New Timed Script", {}, withProfile(&IProfileActions::NewScript));
    AddAction("Ac_AddScript", "Add Existing Timed Script", {}, withProfile(&IProfileActions::AddScripts));
    // Actions with a null handler still exist for the menus, tool bar and lookups by name, but
    // stay disabled.
    AddAction("Ac_NewStyle", "Add New Style", {}, nullptr);
    AddAction("Ac_RefreshSubs", "Ac_RefreshSubs", QKeySequence("Ctrl+F5"), [this] {
        RefreshSubs();
    })->setToolTip("Send the actual language to the player");
    AddAction("Ac_ClearSubs", "Ac_ClearSubs", {}, [this] { ClearSubs(); })->setToolTip("Clear the subtitles");
    AddAction("Ac_ShowScriptTranscrib", "Show Script Transcriber", QKeySequence("F6"), [this] {
        // The handler reads the checked state that triggering the checkable action has just
        // toggled.
        SetTranscriberMode(Action("Ac_ShowScriptTranscrib")->isChecked());
    })->setCheckable(true);
    AddAction("Ac_ShowVideoWindow", "Show Video Window", QKeySequence("F2"), [this] { shared_.ShowVideo(); });
    AddAction("Ac_ShowConfig", "&Configuration...", {}, nullptr);
    AddAction("Ac_SyncStyles", "Synchronize profile styles", {}, [this] { SyncStyles(); });
    AddAction("Ac_ImportExport", "Import / Export", {},
              profile != nullptr ? std::function<void()>([this] { ImportExport(); }) : nullptr);
    AddAction("Ac_ShowAllTools", "Show/Hide Profile Bar", QKeySequence("F7"),
              withProfile(&IProfileActions::ToggleProfileBar));
    AddAction("Ac_ShowProfExplo", "Show Profile Explorer", QKeySequence("F6"),
              withProfile(&IProfileActions::ToggleProfileTree));
    // The two actions share F6: the transcriber's while it is enabled, else the profile tree's (two
    // enabled actions on one key would leave the key to neither).
    QAction* transcriber = Action("Ac_ShowScriptTranscrib");
    // This runs once now and again on every enabled change. PostInit disables the transcriber,
    // which gives F6 to the explorer. SetTranscriberMode(true) enables it again, which takes F6
    // back.
    const auto shareF6 = [this, transcriber] {
        Action("Ac_ShowProfExplo")
            ->setShortcut(transcriber->isEnabled() ? QKeySequence() : QKeySequence("F6"));
    };
    connect(transcriber, &QAction::enabledChanged, this, shareF6);
    shareF6();
    AddAction("Ac_OpenStyleTemplate", "Open Style Template", {}, nullptr);
    AddAction("Ac_SaveStyleTemplate", "Save Style Template", {}, nullptr);
    AddAction("Ac_About", "About...", {}, [this] {
        if (forms_.About != nullptr) {
            forms_.About->exec();
        }
    });
    AddAction("Ac_ShowStylesManager", "Show Styles Manager", QKeySequence("F4"), nullptr);
    // Arranging and reordering the tool windows does nothing: the windows keep their places.
    AddAction("Ac_ArrangeWindows", "Arrange Windows", QKeySequence("F5"), [] {});
    AddAction("Ac_ReorderTools", "Reorder Tools", {}, [] {});
    AddAction("Ac_ShowInfo", "Show Profile Info && Readme", QKeySequence("F3"), [this] {
        ToggleInfo();
    })->setCheckable(true);
    AddAction("Ac_ShowAllForm", "Make Windows Fully Visible", QKeySequence("Ctrl+Alt+V"),
              [this] { MakeWindowsFullyVisible(); });
    AddAction("Ac_Add", "Add to DVD profile", {}, nullptr);
    // The sync tool on the current select (the profile list's action, until that list docks here).
    AddAction("Ac_Sync", "Synchronize Subtitles", {}, [this] {
        const TProfileCursor item = shared_.GetCurrentItem();
        // Nothing happens when the current item has no select.
        if (item.Select) {
            shared_.SyncSelect(&item);
            shared_.SetSyncSelect(&item);
        }
    });
    AddAction("Ac_ShowStyleProp", "Show Style Property", {}, nullptr);
}

void TPellitMain::ImportExport() {
    // A profile form must exist, the pending edit must settle and the import must report true
    // before any view is touched.
    if (forms_.Profile != nullptr && shared_.SettlePendingEdit() && forms_.Profile->ImportExport()) {
        ClearViews();
        shared_.RefreshProfileViews(nullptr);
        // Marked through the services, so that the imported language also reaches the player.
        TProfileCursor profile;
        // The cursor names only the profile, so the change is reported for the whole profile.
        profile.Profile = TItemRef<TDVDProfile>::Of(shared_.Document());
        profile.ItemKind = TProfileCursor::kProfile;
        shared_.ItemModified(&profile, false);
    }
}

void TPellitMain::MakeWindowsFullyVisible() {
    // Entries for absent forms are null and are skipped, like hidden windows; only visible windows
    // are fitted.
    QWidget* windows[] = {this, forms_.Video != nullptr ? &forms_.Video->Video() : nullptr, forms_.Sync,
                          tools_ != nullptr ? tools_->Config() : nullptr, forms_.Info};
    for (QWidget* window : windows) {
        if (window != nullptr && window->isVisible()) {
            FitOnScreen(*window);
        }
    }
    if (forms_.Profile != nullptr) {
        // The profile bar is fitted by its own form.
        forms_.Profile->MakeBarFullyVisible();
    }
}

void TPellitMain::CreateMenus() {
    QMenu* file = menuBar()->addMenu("File");
    file->addAction(Action("Ac_NewProfile"));
    file->addSeparator();
    file->addAction(Action("Ac_Open"));
    file->addAction("Reload Profile")->setEnabled(false);
    file->addSeparator();
    file->addAction(Action("Ac_Save"));
    file->addAction(Action("Ac_SaveAs"));
    file->addSeparator();
    file->addAction(Action("Ac_ImportExport"));
    file->addSeparator();
    file->addAction(Action("Ac_ShowConfig"));
    file->addSeparator();
    // Four history slots are made once. RebuildHistoryMenu sets their text and visibility, and
    // each slot's index is captured by value.
    for (int i = 0; i < 4; ++i) {
        history_[i] = file->addAction(QString());
        history_[i]->setObjectName(QString("Me_His%1").arg(i + 1));
        connect(history_[i], &QAction::triggered, this, [this, i] { OpenHistoryEntry(i); });
    }
    // Ctrl+Alt+L opens history slot 0.
    history_[0]->setShortcut(QKeySequence("Ctrl+Alt+L"));
    file->addSeparator();
    file->addAction(Action("Ac_Close"));

    QMenu* add = menuBar()->addMenu("&Add to Profile");
    add->addAction(Action("Ac_NewLanguage"));
    add->addAction(Action("Ac_NewVolume"));
    add->addSeparator();
    add->addAction(Action("Ac_NewTrack"));
    add->addSeparator();
    add->addAction(Action("Ac_NewScript"));
    add->addAction(Action("Ac_AddScript"));

    QMenu* events = menuBar()->addMenu("&Events");
    if (forms_.Listing != nullptr) {
        events->addActions(forms_.Listing->MenuActions());
    }
    stylesMenu_ = menuBar()->addMenu("St&yles");
    // The first build has no style list, so it holds only the fixed actions; later calls add the
    // styles.
    BuildStylesMenu(nullptr);

    QMenu* windows = menuBar()->addMenu("&Window");
    windows->addAction(Action("Ac_ShowAllForm"));
    windows->addSeparator();
    windows->addAction(Action("Ac_ShowVideoWindow"));
    windows->addAction(Action("Ac_ShowInfo"));
    windows->addAction(Action("Ac_ShowStylesManager"));
    windows->addSeparator();
    windows->addAction(Action("Ac_ShowProfExplo"));
    windows->addAction(Action("Ac_ShowAllTools"));

    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction("Pellit Help")->setEnabled(false);
    QAction* tutorial = help->addAction("Show Tutorial");
    tutorial->setObjectName("Me_ShowTutorial");
    tutorial->setEnabled(false);
    help->addSeparator();
    help->addAction("Pellit Home Page")->setEnabled(false);
    help->addSeparator();
    help->addAction(Action("Ac_About"));
}

void TPellitMain::CreateToolBar() {
    // The tool bar is found by the object name the constructor gave it.
    auto* toolBar = centralWidget()->findChild<QWidget*>("Pn_Left");
    const std::pair<const char*, const char*> buttons[] = {
        {"Bt_NewProfile", "Ac_NewProfile"},
        {"Bt_OpenProfile", "Ac_Open"},
        {"Bt_Save", "Ac_Save"},
        {"Bt_Refresh", "Ac_RefreshSubs"},
        {"Bt_ClearSubtitles", "Ac_ClearSubs"},
        {"Bt_ShowStyleManager", "Ac_ShowStylesManager"},
        {"Bt_ShowReadMe", "Ac_ShowInfo"},
        {"Bt_ShowVideo", "Ac_ShowVideoWindow"},
        {"Bt_Sync", "Ac_Sync"},
    };
    for (const auto& [name, action] : buttons) {
        auto* button = new QToolButton(toolBar);
        button->setObjectName(name);
        // The button takes its text, shortcut and enabled state from its action, so disabling the
        // action disables the button.
        button->setDefaultAction(Action(action));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        toolBar->layout()->addWidget(button);
    }
    // The refresh and clear buttons show glyphs, no text.
    const std::pair<const char*, QStyle::StandardPixmap> glyphs[] = {
        {"Bt_Refresh", QStyle::SP_BrowserReload}, {"Bt_ClearSubtitles", QStyle::SP_DialogResetButton}};
    for (const auto& [name, glyph] : glyphs) {
        // These lookups always find a button, because the loop above has just created buttons with
        // these names.
        auto* button = toolBar->findChild<QToolButton*>(name);
        button->setIcon(style()->standardIcon(glyph));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    auto* help = new QLabel("...Need Help ?", toolBar);
    help->setObjectName("Lb_AR");
    help->setToolTip("Set the Events Preview ratio.");
    help->setStyleSheet("color: rgb(0, 0, 255);");
    toolBar->layout()->addWidget(help);
    // A trailing stretch keeps the buttons and the label at the top of the bar.
    static_cast<QVBoxLayout*>(toolBar->layout())->addStretch(1);
}

bool TPellitMain::PostInit(const TForms& forms) {
    forms_ = forms;
    shared_.SetWaitInfo(u"Main Form");
    if (shared_.Folders().Program.empty()) {
        // When no program folder is set, all folders are derived from the program's own folder.
        shared_.SetFolders(TEditorFolders::Below(plat::win::ProgramFolder()));
    }
    tempFolder_ = std::make_unique<TTempFolder>(shared_.Folders().Temp);
    std::error_code error;
    // The error_code overload reports failures in `error` instead of throwing, and the code never
    // checks it.
    std::filesystem::create_directories(shared_.Folders().Ini, error);
    std::filesystem::create_directories(shared_.Folders().Logs, error);
    // A dialogs object set earlier is kept. Only without one are the on-screen dialogs built, and
    // these need forms_.YesNo.
    if (dialogs_ == nullptr) {
        screenDialogs_ = std::make_unique<TQtEditorDialogs>(*forms_.YesNo, this);
        dialogs_ = screenDialogs_.get();
    }
    // The document asks questions through dialogs_, so it is made after them.
    document_ = std::make_unique<TProfileDocument>(shared_, *dialogs_);
    if (forms_.Listing != nullptr) {
        forms_.Listing->SetDialogs(dialogs_);
    }
    // Menus and the tool bar look actions up by name, so the actions must exist first.
    CreateActions();
    // F6 goes to the profile explorer until the transcriber has been used.
    Action("Ac_ShowScriptTranscrib")->setEnabled(false);
    CreateMenus();
    CreateToolBar();
    if (forms_.Info != nullptr) {
        // However the Info window closes (Esc, its close box), its action is no longer ticked.
        connect(forms_.Info, &QDialog::finished, this, [this] { Action("Ac_ShowInfo")->setChecked(false); });
    }
    // tools_ is parented to this window.
    tools_ = new TToolForms(shared_, *dialogs_, this);
    // The play-control lookups are lambdas, so they reach player_ when called; player_ itself is
    // created further down.
    tools_->Bind({[this](const char* name) { return Action(name); },
                  [this](std::u16string_view text) { ShowError(text); }, &config_,
                  [this] { return player_ != nullptr ? player_->MainControl() : nullptr; },
                  [this] { return player_ != nullptr ? player_->PlayControl() : nullptr; },
                  [this] { ApplyLanguage(); }},
                 findChild<QAction*>("Me_ShowTutorial"), findChild<QWidget*>("Lb_AR"));
    if (forms_.Properties != nullptr) {
        forms_.Properties->Bind(dialogs_, Action("Ac_AddScript"));
    }

    // Without a detected player the preview's transcriber is disabled.
    if (!shared_.DetectPlayer() && forms_.Preview != nullptr) {
        forms_.Preview->DisableTranscriber();
    }
    player_ = std::make_unique<TEditorPlayerObjects>(shared_, *this);
    player_->Create();
    shared_.Video().SetWindows(window_.Handle(), shared_.PlayerWindow());
    shared_.Video().SetPlayAtHandler([this](int32_t title, int32_t chapter, uint32_t time) {
        window_.QueuePlayAtTitleTime(title, chapter, time);
    });
    config_.SetRootFolder(shared_.Folders().Program);
    InitScriptControlUnit(TPluginDecoderHost::FromProgramFolder());
    // The shared document is the sender's profile when the player objects have a sender.
    if (player_->Sender() != nullptr) {
        shared_.SetDocument(&player_->Sender()->Profile());
    }
    // The config is loaded after its root folder is set.
    config_.Load(shared_.Folders().SettingsFile().c_str());
    if (forms_.Listing != nullptr) {
        // Docking relies on the inner names from the constructor's panel specs; renaming one there
        // must be matched here.
        centralWidget()->findChild<QWidget*>("Pn_EventsList_In")->layout()->addWidget(forms_.Listing);
        forms_.Listing->show();
    }
    if (forms_.Wave != nullptr) {
        centralWidget()->findChild<QWidget*>("Pn_Wave_In")->layout()->addWidget(forms_.Wave);
        forms_.Wave->show();
    }
    if (forms_.Preview != nullptr) {
        centralWidget()->findChild<QWidget*>("Pn_Preview_In")->layout()->addWidget(forms_.Preview);
        forms_.Preview->SetTranscriberModeHandler([this](bool on) { SetTranscriberMode(on); });
        if (forms_.Listing != nullptr) {
            // The editing part asks the preview for a new event's time each time it needs one.
            forms_.Listing->Editing().SetPreviewTime(
                [preview = forms_.Preview] { return preview->NewEventTime(); });
        }
        forms_.Preview->show();
    }
    if (forms_.Sync != nullptr) {
        forms_.Sync->SetListing(forms_.Listing);
        // The sync form hides this window, shows it again and leaves sync mode through these three
        // callbacks.
        forms_.Sync->SetHost({[this] { hide(); }, [this] { show(); }, [this] { LeaveSyncMode(); }});
    }
    if (forms_.Video != nullptr) {
        forms_.Video->Attach(player_->PlayControl(), forms_.Listing,
                             {Action("Ac_ShowConfig"), Action("Ac_About"), Action("Ac_Close")});
    }
    if (forms_.Video != nullptr && forms_.Preview != nullptr) {
        // The video window's set buttons are the preview's; the preview's resume is the window's pause.
        TVideo& video = forms_.Video->Video();
        const auto listingAction = [this](const char* name) {
            return forms_.Listing != nullptr ? forms_.Listing->Action(name) : nullptr;
        };
        video.BindEventActions(forms_.Preview->Action("Ac_SetStart"), forms_.Preview->Action("Ac_SetStop"),
                               listingAction("Ac_GoToPrevEvent"), listingAction("Ac_GoToEvent"),
                               listingAction("Ac_GoToNextEvent"));
        connect(forms_.Preview->Action("Ac_ResumePlayback"), &QAction::triggered, &video,
                [&video] { video.Action("Ac_Pause")->trigger(); });
    }
    // The panel layout is loaded only after the forms are docked into the panels.
    panels_->LoadPanelLayout(shared_.Folders(), "PellitMain");
    ApplyLanguage();
    // When the config names a translation file, a template of every form and string list is
    // written to it.
    if (!VokradConfig().GenerateTranslationFile.empty()) {
        WriteLanguageTemplate(VokradConfig().GenerateTranslationFile);
    }
    RebuildHistoryMenu();
    if (forms_.About != nullptr) {
        forms_.About->SetVersion(kVersion, kBuildDate);
    }
    TPlayControl* playControl = player_->PlayControl();
    if (shared_.IsLocalMode() && playControl != nullptr) {
        // Only in local mode with a play control: the capture frame count comes from the settings,
        // with three scan speeds of 1, 3 and 6.
        playControl->SetCaptureFrames(
            static_cast<uint32_t>(preview_layout::FramesToCapture(PellitSettings().NbFramesToCapture)));
        playControl->SetScanSpeedCount(3);
        playControl->SetScanSpeed(0, 1.0);
        playControl->SetScanSpeed(1, 3.0);
        playControl->SetScanSpeed(2, 6.0);
    }
    shared_.SetPlayerEditMode(true);
    if (!VokradConfig().NotFirstStart) {
        config_.MarkNotFirstStart();
    }
    if (shared_.IsLocalMode() && playControl != nullptr) {
        // The path is joined by plain concatenation, so the Logs folder must end with a separator.
        playControl->SetLogFile((shared_.Folders().Logs + "vokrad.log").c_str());
    }
    return true;
}

void TPellitMain::RunCommandLine(std::u16string_view text) {
    TEditorCommandLine::Run(text, *this);
}

void TPellitMain::SetMainCaption(const std::u16string& caption) {
    setWindowTitle(Text(caption));
}

void TPellitMain::RestartAutoRefresh() {
    window_.RestartAutoRefresh();
}

void TPellitMain::MarkModified() {
    modified_ = true;
    // The Save action's enabled state mirrors modified_.
    if (QAction* save = Action("Ac_Save")) {
        save->setEnabled(true);
    }
}

void TPellitMain::ClearModified() {
    modified_ = false;
    if (QAction* save = Action("Ac_Save")) {
        save->setEnabled(false);
    }
}

bool TPellitMain::ConfirmDiscardChanges() {
    // An edit pending in the event editor is settled first: applied, it is a change like any other;
    // kept in the editor (the question closed), the document stays.
    if (!shared_.SettlePendingEdit()) {
        return false;
    }
    // An unmodified document passes with no question; otherwise only a Yes answer allows
    // discarding.
    return !modified_ ||
           dialogs_->Ask(shared_.Strings.GetText("Conf_ProfileNotSaved_1"),
                         shared_.Strings.GetText("Conf_ProfileNotSaved_2"), u"") == IEditorDialogs::kYes;
}

// Detaches every view from the profile: info, list cursor, tree, selection, sub mover and listing
// cursor.
void TPellitMain::ClearViews() {
    if (forms_.Info != nullptr) {
        forms_.Info->ShowProfileInfo(nullptr);
    }
    if (IProfileListView* list = shared_.Views().ProfileList) {
        list->SetCursor(nullptr, false);
    }
    if (IProfileTreeView* tree = shared_.Views().ProfileTree) {
        tree->Fill(nullptr);
    }
    // The events preview shows nothing (forced), then goes back to preview mode, and F6 to the
    // profile explorer.
    shared_.SelectionChanged(nullptr, true);
    // Disabling the transcriber moves F6 back to the profile explorer through shareF6.
    Action("Ac_ShowScriptTranscrib")->setEnabled(false);
    SetTranscriberMode(false);
    shared_.Video().HideSubMover(true);
    if (forms_.Listing != nullptr) {
        forms_.Listing->SetCursor(nullptr);
    }
    update();
}

void TPellitMain::BuildStylesMenu(const TPointer<TStyles>* styles) {
    if (stylesMenu_ == nullptr) {
        return;
    }
    // The menu is rebuilt from scratch on every call, so old style items never pile up.
    stylesMenu_->clear();
    stylesMenu_->addAction(Action("Ac_NewStyle"));
    stylesMenu_->addSeparator();
    stylesMenu_->addAction(Action("Ac_OpenStyleTemplate"));
    stylesMenu_->addAction(Action("Ac_SaveStyleTemplate"));
    stylesMenu_->addSeparator();
    if (styles != nullptr) {
        int number = 0;
        for (const TStyles* style = styles->Head; style != nullptr; style = style->Next) {
            const std::u16string name(style->Record.name);
            QAction* item = stylesMenu_->addAction(Text(name.c_str()));
            // Styles are numbered from 0 in list order. The same number is stored as data and
            // captured for EditStyleAt, so the third style opens index 2.
            item->setData(number);
            // CreateMenus runs before tools_ exists, but that first build passes no styles, so no
            // item is lost there.
            if (tools_ != nullptr) {
                connect(item, &QAction::triggered, this,
                        [this, number] { tools_->Flows().EditStyleAt(number); });
            }
            ++number;
        }
    }
    stylesMenu_->addSeparator();
    stylesMenu_->addAction(Action("Ac_SyncStyles"));
}

void TPellitMain::RebuildHistoryMenu() {
    for (int i = 0; i < 4; ++i) {
        const std::string& entry = PellitSettings().History[static_cast<std::size_t>(i)];
        // For example, a path "a.prf" in slot 2 gives the text "&3 a.prf"; an empty slot is
        // hidden.
        history_[i]->setText(QString("&%1 ").arg(i + 1) + QString::fromStdString(entry));
        history_[i]->setVisible(!entry.empty());
    }
}

void TPellitMain::RunCommandText(const std::u16string& text) {
    RunCommandLine(text);
}

void TPellitMain::BringToFront() {
    show();
    raise();
    activateWindow();
}

bool TPellitMain::CloseRequested() {
    // close() returns false when closeEvent ignored the close, so the caller learns whether the
    // window really closed.
    return close();
}

void TPellitMain::AutoRefreshTick() {
    // Once ConfirmAndRelease sets closing_, auto-refresh ticks stop sending subtitles.
    if (!closing_) {
        RefreshSubs();
    }
}

void TPellitMain::PlayAtTitleTime(int32_t title, int32_t chapter, uint32_t packedTime) {
    if (player_ != nullptr && player_->PlayControl() != nullptr) {
        player_->PlayControl()->PlayAtTimeInTitle(title, chapter, packedTime);
    }
}

void TPellitMain::OpenProfileFromCommand(const std::string& path) {
    document_->LoadProfileFile(path);
}

void TPellitMain::SetCaptionFromCommand(const std::u16string& caption) {
    setWindowTitle(Text(caption));
}

void TPellitMain::ShowError(std::u16string_view text) {
    if (forms_.Errors != nullptr) {
        forms_.Errors->ShowText(1, text);
    }
}

void TPellitMain::ShowWaitInfo(std::u16string_view text) {
    shared_.SetWaitInfo(text);
}

void TPellitMain::OpenHistoryEntry(int entry) {
    shared_.OpenProfile(*document_, entry < 0 ? TProfileDocument::kNoHistoryEntry : entry);
    RestartAutoRefresh();
}

void TPellitMain::Save() {
    if (TDVDProfile* profile = shared_.Document()) {
        // Save writes to the document's current path; SaveAs passes an empty path instead.
        document_->SaveProfileToFile(*profile, shared_.DocumentPath(), false);
    }
}

void TPellitMain::SaveAs() {
    if (TDVDProfile* profile = shared_.Document()) {
        document_->SaveProfileToFile(*profile, u"", false);
    }
}

void TPellitMain::RefreshSubs() {
    // The wait cursor is restored on both return paths.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // While synchronising, only the select being synchronised is re-timed and sent.
    if (forms_.Sync != nullptr && forms_.Sync->isVisible()) {
        forms_.Sync->Apply();
        QApplication::restoreOverrideCursor();
        return;
    }
    // With a play control the language goes to whichever core plays: the own one, or the running
    // player's through the remote binding; it shows the page of the title being edited.
    const TProfileCursor item = shared_.GetCurrentItem();
    // The current item's language and title are sent; the title decides which page is shown.
    shared_.Video().RefreshLanguage(item.Language.Get(), item.Title.Get());
    QApplication::restoreOverrideCursor();
}

void TPellitMain::SetTranscriberMode(bool on) {
    QAction* transcriber = Action("Ac_ShowScriptTranscrib");
    transcriber->setChecked(on);
    if (on) {
        // From the preview's own controls (which a run without the editor's core never enables): F6
        // switches between the two modes from now on, until the views are cleared.
        transcriber->setEnabled(true);
    }
    if (forms_.Preview != nullptr) {
        forms_.Preview->SetMode(on ? TEventsPreview::kTranscriberMode : TEventsPreview::kPreviewMode);
    }
}

bool TPellitMain::LeaveSyncMode() {
    // Shown again: a window never shown yet keeps its first showing (which starts a new profile).
    if (!firstShow_) {
        show();
    }
    if (forms_.Sync != nullptr) {
        forms_.Sync->hide();
    }
    if (forms_.Preview != nullptr) {
        forms_.Preview->Rebuild();
    }
    RestartAutoRefresh();
    return true;
}

void TPellitMain::ClearSubs() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shared_.Video().HideProfileSubtitles();
    QApplication::restoreOverrideCursor();
}

void TPellitMain::SyncStyles() {
    TLanguage* source = shared_.GetCurrentLanguage();
    TDVDProfile* profile = shared_.Document();
    // The conditions short-circuit: with no current language or no profile nothing is asked. The
    // pending edit is settled before the question.
    if (source == nullptr || profile == nullptr || !shared_.SettlePendingEdit() ||
        dialogs_->Ask(shared_.Strings.GetText("Conf_SyncAllStyles_1"),
                      shared_.Strings.GetText("Conf_SyncAllStyles_2"), u"") != IEditorDialogs::kYes) {
        return;
    }
    bool changed = false;
    // Every language of every volume other than the source receives the source's styles. changed
    // becomes true as soon as one other language exists.
    for (TVolume* volume = profile->Volumes.Head; volume != nullptr; volume = volume->Next) {
        for (TLanguage* language = volume->Languages.Head; language != nullptr; language = language->Next) {
            if (language != source) {
                language->AddStyles(source->Styles);
                changed = true;
            }
        }
    }
    // The views are cleared and refilled even when nothing changed.
    ClearViews();
    shared_.RefreshProfileViews(nullptr);
    if (changed) {
        // The other languages' styles were rewritten: the profile must be saved again.
        TProfileCursor item = shared_.GetCurrentItem();
        // The current item is turned into a profile-level cursor, so the whole profile is marked
        // modified.
        item.ItemKind = TProfileCursor::kProfile;
        shared_.ItemModified(&item, false);
    }
}

void TPellitMain::ToggleInfo() {
    QAction* action = Action("Ac_ShowInfo");
    if (forms_.Info == nullptr || action == nullptr) {
        return;
    }
    // Triggering the checkable action has already flipped its state, so checked means show.
    if (action->isChecked()) {
        const TProfileCursor item = shared_.GetCurrentItem();
        forms_.Info->ShowProfileInfo(item.IsEmpty() ? nullptr : &item);
        forms_.Info->show();
        FitOnScreen(*forms_.Info);
    } else {
        // The readme is stored before the window is hidden.
        forms_.Info->StoreReadme();
        forms_.Info->hide();
    }
}

bool TPellitMain::ApplyLanguage() {
    // The translator is made once and kept for later calls.
    if (!translator_) {
        translator_ = std::make_unique<TTranslator>();
    }
    // The file is looked up in the System folder. With no language configured, or a file that
    // fails to load, this returns false and nothing is translated.
    const bool loaded = !VokradConfig().Language.empty() &&
                        translator_->LoadFile((shared_.Folders().System + VokradConfig().Language).c_str());
    if (!loaded) {
        return false;
    }
    for (QWidget* form : std::initializer_list<QWidget*>{this, forms_.Listing, forms_.Info, forms_.YesNo,
                                                         forms_.About, forms_.Errors}) {
        if (form != nullptr) {
            translator_->TranslateForm(form);
        }
    }
    translator_->TranslateStrings(&shared_.Strings);
    if (forms_.Listing != nullptr) {
        forms_.Listing->Translate(*translator_);
    }
    if (forms_.Preview != nullptr) {
        forms_.Preview->Translate(*translator_);
    }
    if (forms_.Properties != nullptr) {
        forms_.Properties->Translate(*translator_);
    }
    if (forms_.Sync != nullptr) {
        forms_.Sync->Translate(*translator_);
    }
    if (forms_.Video != nullptr) {
        forms_.Video->Translate(*translator_);
    }
    if (tools_ != nullptr) {
        tools_->Translate(*translator_);
    }
    if (forms_.Profile != nullptr) {
        forms_.Profile->Translate(*translator_);
    }
    return true;
}

bool TPellitMain::WriteLanguageTemplate(const std::string& path) {
    TLanguageTemplate languageTemplate;
    // Null forms are skipped below, so absent forms cost nothing. The tool, property and video
    // forms are appended after the fixed list.
    std::vector<QWidget*> forms{this, forms_.Listing, forms_.Preview, forms_.Info, forms_.YesNo, forms_.Sync};
    if (forms_.Listing != nullptr) {
        const QList<QWidget*> tools = forms_.Listing->ToolForms();
        forms.insert(forms.end(), tools.begin(), tools.end());
    }
    if (forms_.Properties != nullptr) {
        const auto properties = forms_.Properties->Forms();
        forms.insert(forms.end(), properties.begin(), properties.end());
    }
    if (forms_.Video != nullptr) {
        const std::vector<QWidget*> video = forms_.Video->Forms();
        forms.insert(forms.end(), video.begin(), video.end());
    }
    for (QWidget* form : forms) {
        if (form != nullptr) {
            languageTemplate.AddForm(form);
        }
    }
    languageTemplate.AddStrings(shared_.Strings);
    if (forms_.Listing != nullptr) {
        languageTemplate.AddStrings(forms_.Listing->Strings());
        languageTemplate.AddStrings(forms_.Listing->Filter().Strings());
    }
    if (forms_.Preview != nullptr) {
        languageTemplate.AddStrings(forms_.Preview->Strings());
    }
    if (forms_.Properties != nullptr) {
        languageTemplate.AddStrings(forms_.Properties->TimedScript().Strings());
    }
    if (tools_ != nullptr) {
        tools_->AddToLanguageTemplate(languageTemplate);
    }
    if (forms_.Profile != nullptr) {
        forms_.Profile->AddToLanguageTemplate(languageTemplate);
    }
    return languageTemplate.SaveToFile(path.c_str());
}

void TPellitMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first showing triggers New Profile once. LeaveSyncMode reads firstShow_ so that it never
    // steals this first showing.
    if (firstShow_) {
        firstShow_ = false;
        Action("Ac_NewProfile")->trigger();
    }
}

bool TPellitMain::ConfirmAndRelease() {
    // After a successful release, later calls return true at once, so a second close does not ask
    // again.
    if (released_) {
        return true;
    }
    if (!ConfirmDiscardChanges()) {
        return false;
    }
    // closing_ is set before the release, so AutoRefreshTick stops sending while the video and
    // player go away.
    closing_ = true;
    window_.StopAutoRefresh();
    ClearViews();
    if (forms_.Video != nullptr) {
        forms_.Video->Release();
    }
    // Player edit mode is switched off only outside local mode.
    if (!shared_.IsLocalMode()) {
        shared_.SetPlayerEditMode(false);
    }
    if (player_ != nullptr) {
        player_->Release();
    }
    released_ = true;
    return true;
}

void TPellitMain::closeEvent(QCloseEvent* event) {
    if (!ConfirmAndRelease()) {
        event->ignore();
        return;
    }
    event->accept();
    // The end-of-program callback runs only after the close was accepted.
    if (programEnd_) {
        programEnd_();
    }
}

bool TPellitMain::SetsEventEnd(const QKeyEvent& key) const {
    const QWidget* focused = QApplication::focusWidget();
    // Only the keypad flag is ignored; the rest must be exactly Ctrl or Alt, so Ctrl+Shift+E does
    // not match.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return key.key() == Qt::Key_E && (modifiers == Qt::ControlModifier || modifiers == Qt::AltModifier) &&
           forms_.Preview != nullptr && focused != nullptr && focused->window() == this &&
           (focused->objectName() == "Dg_SubPreview" || focused->objectName() == "Pn_Move");
}

bool TPellitMain::eventFilter(QObject* watched, QEvent* event) {
    // Accepting the override keeps the shortcut system from acting on Alt+E, so a KeyPress arrives
    // at this filter instead.
    if (event->type() == QEvent::ShortcutOverride && SetsEventEnd(*static_cast<QKeyEvent*>(event))) {
        // Alt+E would open the Events menu: the key comes here as a key press instead.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return QMainWindow::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (SetsEventEnd(*key)) {
        forms_.Preview->Action("Ac_SetStop")->trigger();
        return true;
    }
    // F1 is swallowed in every window.
    if (key->key() == Qt::Key_F1) {
        return true;
    }
    // Tab with Ctrl or Alt passes on; Shift is allowed and makes the cycle go backward.
    const bool plainTab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                          (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
    // The cycle runs only while this window is the active one.
    if (plainTab && QApplication::activeWindow() == this) {
        TabCycle(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TPellitMain::TabCycle(bool backward) {
    // Positions: 1 the events preview grid, 2 the events grid, 0 no target.
    QWidget* targets[3] = {nullptr, findChild<QWidget*>("Dg_SubPreview"),
                           findChild<QWidget*>("NewEventList")};
    const QWidget* focused = QApplication::focusWidget();
    const QString name = focused != nullptr ? focused->objectName() : QString();
    // Pn_Move counts as the preview grid.
    int position = name == "Dg_SubPreview" || name == "Pn_Move" ? 1 : name == "NewEventList" ? 2 : 0;
    for (int step = 0; step < 3; ++step) {
        // Going backward adds 2 mod 3. For example, from position 1 backward the steps are 0,
        // which has no target, and then 2. Three steps cover every position, so the function
        // returns false only when no target is visible.
        position = (position + (backward ? 2 : 1)) % 3;
        if (targets[position] != nullptr && targets[position]->isVisible()) {
            targets[position]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}
