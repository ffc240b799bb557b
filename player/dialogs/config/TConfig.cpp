/*
 * Runs the player's settings dialog. A page tree on the left picks one of the pages stacked on the
 * right, keyed by the tree's image index. Each show the program starts refills every page from the
 * global settings records, the host's hints, the graph files and the language and OSD script
 * folders. OK copies the controls back into those records and writes the settings file, the
 * default graph files and the key map, putting records and files back when any of these writes
 * fails. Cancel and Escape only hide the dialog. While the dialog or one of its own windows is
 * active, the host's shortcuts stay off.
 */
#include "player/dialogs/config/TConfig.h"

#include "platform/text/CaseFold.h"
#include "player/dialogs/TYesNo.h"
#include "player/dialogs/config/ConfigStrings.h"
#include "player/dialogs/config/IConfigHost.h"
#include "player/dialogs/config/TConfigCommandsPage.h"
#include "player/dialogs/config/TConfigDirectoryPage.h"
#include "player/dialogs/config/TConfigFileTypesPage.h"
#include "player/dialogs/config/TConfigInterfacePage.h"
#include "player/dialogs/config/TConfigOsdPage.h"
#include "player/dialogs/config/TConfigPlugInsPage.h"
#include "player/dialogs/config/TConfigSkinsPage.h"
#include "player/dialogs/config/TFileRestorePoint.h"
#include "player/model/settings/TGraphControls.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/scripting/actions/TActionControler.h"
#include "shared_ui/config/IConfigChoosers.h"
#include "shared_ui/config/TConfigBindings.h"
#include "shared_ui/config/TConfigChoosers.h"
#include "shared_ui/config/TConfigFiltersPage.h"
#include "shared_ui/config/TConfigGraphLogPage.h"
#include "shared_ui/config/TConfigGraphPage.h"
#include "shared_ui/config/TConfigInfoPage.h"
#include "shared_ui/config/TConfigPageTree.h"
#include "shared_ui/config/TConfigStylePage.h"
#include "shared_ui/config/TDefaultGraphsPanel.h"
#include "shared_ui/config/TLanguageFiles.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// Everything Save may change, to put back when writing fails.
struct SettingsSnapshot {
    // Each member copies its global record when the snapshot is built, so the snapshot must be
    // made before ControlsToSettings writes to those records. The caller fills in the hints.
    Tag_VokradConfig Vokrad = VokradConfig();
    Tag_PlayerConfig Player = PlayerConfig();
    TSubtitleStyleRecord Style = GlobalDefaultStyle();
    THintValues Hints;

    // Assigning the copies back undoes whatever ControlsToSettings changed in the three records
    // and in the host's hints.
    void Restore(IHintSettings& hints) const {
        VokradConfig() = Vokrad;
        PlayerConfig() = Player;
        GlobalDefaultStyle() = Style;
        hints.SetHints(Hints);
    }
};

} // namespace

// This constructor owns a choosers object that asks yes/no questions through ConfirmWithYesNo; the
// next one borrows the caller's choosers and owns none.
TConfig::TConfig(IConfigHost& host, QWidget* parent)
    : TConfig(host, std::make_unique<TConfigChoosers>(this, &ConfirmWithYesNo), nullptr, parent) {}

TConfig::TConfig(IConfigHost& host, IConfigChoosers& choosers, QWidget* parent)
    : TConfig(host, nullptr, &choosers, parent) {}

// choosers_ binds to the given choosers, or to the owned one when none was given, so ownChoosers_
// has to be set before choosers_.
TConfig::TConfig(IConfigHost& host, std::unique_ptr<IConfigChoosers> own, IConfigChoosers* choosers,
                 QWidget* parent)
    : QDialog(parent), TConfigFormControls(static_cast<QObject&>(*this)), host_(host),
      ownChoosers_(std::move(own)), choosers_(choosers != nullptr ? *choosers : *ownChoosers_),
      config_(host.Hints()) {
    setObjectName(QStringLiteral("Config"));
    setWindowTitle(tr("Tovrin Settings"));
    FillConfigStrings(strings_);
    // BuildForm creates the interface page and fills pageOfImage_, which SetDrives and
    // RebuildPageTree then use.
    BuildForm();
    interface_->SetDrives(host_.OpticalDriveRoots());
    RebuildPageTree();
}

TConfig::~TConfig() = default;

void TConfig::BuildForm() {
    tree_ = new TConfigPageTree(this);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("Pc_Config"));
    remoteCode_ = new QLabel(this);
    remoteCode_->setObjectName(QStringLiteral("Lb_RemoteCode"));
    remoteTimer_ = new QTimer(this);
    remoteTimer_->setObjectName(QStringLiteral("Ti_Remote"));
    remoteTimer_->setInterval(kRemoteCodeShownMs);
    // The remote code label clears itself kRemoteCodeShownMs after ShowRemoteCode last started the
    // timer.
    connect(remoteTimer_, &QTimer::timeout, this, [this] {
        remoteCode_->clear();
        remoteTimer_->stop();
    });

    interface_ = new TConfigInterfacePage(choosers_, pages_);
    osd_ = new TConfigOsdPage(choosers_, pages_);
    style_ = new TConfigStylePage(choosers_, true, pages_);
    skins_ = new TConfigSkinsPage(host_, pages_);
    fileTypes_ = new TConfigFileTypesPage(host_, choosers_, PlayerConfig().Extensions, pages_);
    commands_ = new TConfigCommandsPage(host_.Commands(), strings_, pages_);
    dvdGraph_ = new TConfigGraphPage(TGraphControls::kDvd, config_, choosers_, pages_);
    mediaGraph_ = new TConfigGraphPage(TGraphControls::kMedia, config_, choosers_, pages_);
    // The default-graphs panel is a child of the media graph page, is added below it, and sends
    // its errors to the host.
    defaultGraphs_ = new TDefaultGraphsPanel(config_, *this,
                                             {TGraphControls::kMedia, TTovrinConfig::kProduct, false,
                                              [this](const std::u16string& text) { host_.ShowError(text); }},
                                             choosers_, mediaGraph_);
    mediaGraph_->AddBelow(defaultGraphs_);
    filters_ = new TConfigFiltersPage(
        {[this] { return host_.FilterInfo(); }, [this] { return host_.OwnerWindow(); }}, pages_);
    graphLog_ = new TConfigGraphLogPage(pages_);
    plugIns_ = new TConfigPlugInsPage(host_, pages_);
    auto* directX9 = new QWidget(pages_);
    directX9->setObjectName(QStringLiteral("Pg_Dx9"));
    AddPage(TConfigPageTree::kInterface, interface_);
    AddPage(TConfigPageTree::kFileType, fileTypes_);
    // The directory and info pages are created here and kept only by pages_.
    AddPage(TConfigPageTree::kDirectory, new TConfigDirectoryPage(choosers_, VokradConfig(), pages_));
    AddPage(TConfigPageTree::kSkin, skins_);
    AddPage(TConfigPageTree::kOsd, osd_);
    AddPage(TConfigPageTree::kInfo, new TConfigInfoPage(pages_));
    // Three tree nodes share the commands page. AddPage puts it on the stack once, and ShowPage
    // picks its mode from the node.
    for (int node : {TConfigPageTree::kShortcuts, TConfigPageTree::kGesture, TConfigPageTree::kRemote}) {
        AddPage(node, commands_);
    }
    AddPage(TConfigPageTree::kProperties, style_);
    // The kDirectX9 node shows an empty named widget.
    AddPage(TConfigPageTree::kDirectX9, directX9);
    AddPage(TConfigPageTree::kDvdGraph, dvdGraph_);
    AddPage(TConfigPageTree::kMediaGraph, mediaGraph_);
    AddPage(TConfigPageTree::kFiltersConfig, filters_);
    AddPage(TConfigPageTree::kGraphLog, graphLog_);
    AddPage(TConfigPageTree::kPlugins, plugIns_);
    for (TConfigGraphPage* page : {dvdGraph_, mediaGraph_}) {
        // When a graph page deletes a filter file, the filters explorer's favourites and both
        // default graphs are loaded again.
        connect(page, &TConfigGraphPage::filterFileDeleted, this, [this] {
            host_.ReloadFavoriteFilters();
            LoadDefaultGraphs();
        });
        connect(page, &TConfigGraphPage::filtersExplorerRequested, this, [this] { host_.ShowFiltersExplorer(); });
    }
    // Each time the panel reads a default-graph entry, the media page's rules are applied again.
    connect(defaultGraphs_, &TDefaultGraphsPanel::pageRead, mediaGraph_, &TConfigGraphPage::ApplyRules);
    // The flags record that the user changed the language or OSD script since the lists were
    // filled. Only the language flag decides whether saving translates the forms.
    connect(interface_, &TConfigInterfacePage::languageFlagChanged, this, [this] { languageFlag_ = true; });
    connect(osd_, &TConfigOsdPage::scriptFlagChanged, this, [this] { osdScriptFlag_ = true; });
    connect(tree_, &TConfigPageTree::pageChosen, this, &TConfig::ShowPage);

    saveGraph_ = new QPushButton(tr("Save To Graph File"), this);
    saveGraph_->setObjectName(QStringLiteral("Bt_SaveGraphToFile"));
    // The button stays hidden until a graph page is shown.
    saveGraph_->hide();
    connect(saveGraph_, &QPushButton::clicked, this, &TConfig::SaveGraphToFile);
    auto* save = new QPushButton(tr("OK"), this);
    save->setObjectName(QStringLiteral("Bt_Save"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Bt_Cancel"));
    connect(save, &QPushButton::clicked, this, &TConfig::SaveSettings);
    connect(cancel, &QPushButton::clicked, this, &TConfig::Cancel);
    // Enter in a field does not save.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(tree_, 1);
    left->addWidget(remoteCode_);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveGraph_);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addLayout(buttons);

    // The bindings table ties controls to fields of the global records and of hints_, the dialog's
    // own copy of the host's hints. SetLimits gives each control its field's range.
    bindings_ = TConfigBindings::Table({VokradConfig(), PlayerConfig(), GlobalDefaultStyle(), hints_});
    TConfigBindings::SetLimits(bindings_, *this);
}

void TConfig::AddPage(int imageIndex, QWidget* page) {
    // A page shared by several nodes is added to the stack only once; a node added twice keeps its
    // last page.
    if (pages_->indexOf(page) < 0) {
        pages_->addWidget(page);
    }
    pageOfImage_[imageIndex] = page;
}

void TConfig::ApplyTranslation() {
    host_.Translate(*this, strings_);
    RebuildPageTree();
}

void TConfig::RebuildPageTree() {
    // Only nodes that got a page are offered, so the tree lists no node that ShowPage would
    // ignore.
    std::set<int> pages;
    for (const auto& entry : pageOfImage_) {
        pages.insert(entry.first);
    }
    tree_->BuildPageTree(strings_, pages);
}

void TConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show the program asks for refills and resizes the dialog; a spontaneous one from the
    // window system keeps what the user typed. In both cases the host's shortcuts go off.
    if (!event->spontaneous()) {
        FormShow();
        FitToPages();
    }
    host_.DisableShortcuts();
}

// The pages were filled just now: the dialog takes the size they ask for, unless it was given one (a
// size the user left it at), which it keeps as long as nothing in it is cut.
void TConfig::FitToPages() {
    if (testAttribute(Qt::WA_Resized)) {
        // A size already given is kept but grown where needed: 500 by 300, with a hint of 640 by
        // 280, becomes 640 by 300.
        resize(size().expandedTo(minimumSizeHint()));
        return;
    }
    // adjustSize counts as a resize, so the flag is cleared to let the next show fit the dialog to
    // its pages again.
    adjustSize();
    setAttribute(Qt::WA_Resized, false);
}

void TConfig::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // On a hide the program makes, the host's shortcuts come back and the skins page drops its
    // contents; a hide from the window system does neither.
    if (!event->spontaneous()) {
        host_.EnableShortcuts();
        skins_->Clear();
    }
}

void TConfig::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activation changes are ignored while the dialog is hidden.
    if (event->type() != QEvent::ActivationChange || !isVisible()) {
        return;
    }
    if (isActiveWindow()) {
        host_.DisableShortcuts();
        return;
    }
    // Keys go back to the player only when a window other than the dialog's own choosers is active.
    QTimer::singleShot(0, this, [this] {
        // The check runs once the event loop has handled the change, and acts only while the
        // dialog is still visible.
        QWidget* active = QApplication::activeWindow();
        const bool ours = active != nullptr && (active == this || isAncestorOf(active));
        if (isVisible() && !ours) {
            host_.EnableShortcuts();
        }
    });
}

void TConfig::reject() {
    // Escape and the close button go through Cancel, so the host hears of every close.
    Cancel();
}

void TConfig::FormShow() {
    config_.SetRootFolder(host_.ProgramFolder());
    filters_->Clear();
    config_.FillConfigForm(host_.CoreLink(), this);
    skins_->FillSkinList(config_.SkinsFolder());
    FillLanguageList();
    FillOsdScriptList();
    SettingsToControls();
    commands_->FillCommandGrid();
    // Each show that refills the pages opens on the interface page.
    ShowInterfacePage();
    commands_->ResetGestures();
    RefreshGraphLog();
    ReadDefaultGraphs();
    plugIns_->FillPluginList();
}

std::string TConfig::DefaultDvdGraph() const {
    // The DVD default graph is the file dvd.<product>.defexgr in the DVD graph folder.
    const std::string name = std::string("dvd.") + TTovrinConfig::kProduct + ".defexgr";
    return TConfigControl::FileInFolder(config_.DVDGraphFolder(), name);
}

void TConfig::ReadDefaultGraphs() {
    // Both default graphs are read first. Then the rules of both graph pages and the panel's entry
    // list are applied to what was read.
    config_.ReadGraphFile(this, DefaultDvdGraph().c_str(), false, TGraphControls::kDvd);
    config_.ReadGraphFile(this, defaultGraphs_->EntryFile(QStringLiteral("DEFAULT")).c_str(), false,
                          TGraphControls::kMedia);
    dvdGraph_->ApplyRules();
    defaultGraphs_->ListDefaultGraphs();
    defaultGraphs_->ApplyToDefaultGraphEntry(TDefaultGraphsPanel::kRead);
    mediaGraph_->ApplyRules();
}

void TConfig::LoadDefaultGraphs() {
    // Runs after a filter file was deleted: the filter lists are filled again before the graphs
    // are read back.
    config_.FillFiltersLists(this);
    config_.ReadGraphFile(this, DefaultDvdGraph().c_str(), true, TGraphControls::kDvd);
    config_.ReadGraphFile(this, defaultGraphs_->EntryFile(QStringLiteral("DEFAULT")).c_str(), true,
                          TGraphControls::kMedia);
}

void TConfig::RefreshGraphLog() {
    graphLog_->RefreshGraphLog(host_.GraphLog());
}

bool TConfig::WriteDefaultGraphs() {
    const std::string dvd = DefaultDvdGraph();
    std::error_code error;
    // A folder that cannot be made raises no exception here; the write below then fails and is
    // reported.
    std::filesystem::create_directories(config_.DVDGraphFolder(), error);
    if (!config_.WriteGraphFile(this, dvd.c_str(), true, TGraphControls::kDvd)) {
        host_.ShowError(u"Unable to write the graph file " + QString::fromStdString(dvd).toStdU16String());
        return false;
    }
    // The DVD file is written first; the result of the panel writing its media entry becomes this
    // method's result.
    return defaultGraphs_->ApplyToDefaultGraphEntry(TDefaultGraphsPanel::kWrite);
}

void TConfig::SaveGraphToFile() {
    // The graph page on show decides which graph is written and which folder the chooser opens in.
    const bool dvd = currentPage_ == TConfigPageTree::kDvdGraph;
    const QString file = choosers_.ChooseSaveFile(
        tr("Save To Graph File"), QStringLiteral("Tovrin Enhanced XGR (*.exgr);;All Files (*)"),
        QStringLiteral("exgr"),
        QString::fromStdString(dvd ? config_.DVDGraphFolder() : config_.MediaGraphFolder()));
    // An empty name from the chooser means nothing is written.
    if (file.isEmpty()) {
        return;
    }
    const std::string path = file.toStdString();
    if (!config_.WriteGraphFile(this, path.c_str(), false,
                                dvd ? TGraphControls::kDvd : TGraphControls::kMedia)) {
        host_.ShowError(u"Unable to write the graph file " + file.toStdU16String());
    }
}

std::string TConfig::SettingsFile() const {
    return host_.SettingsFolder() + kSettingsFile;
}

void TConfig::ShowInterfacePage() {
    ShowPage(TConfigPageTree::kInterface);
    tree_->SelectPage(TConfigPageTree::kInterface);
}

void TConfig::ShowPage(int imageIndex) {
    const auto page = pageOfImage_.find(imageIndex);
    // A node without a page changes nothing.
    if (page == pageOfImage_.end()) {
        return;
    }
    // The commands page's panels are hidden before any switch, including a switch to another page.
    commands_->HidePanels();
    currentPage_ = imageIndex;
    pages_->setCurrentWidget(page->second);
    if (page->second == commands_) {
        // The mode is the node's offset from kShortcuts, so kShortcuts itself gives mode 0.
        commands_->SetMode(imageIndex - TConfigPageTree::kShortcuts);
    }
    saveGraph_->setVisible(imageIndex == TConfigPageTree::kDvdGraph ||
                           imageIndex == TConfigPageTree::kMediaGraph);
}

void TConfig::FillLanguageList() {
    QComboBox& list = *interface_->Language();
    list.clear();
    const std::string& setting = VokradConfig().Language;
    const std::string folder = host_.SystemFolder();
    int chosen = -1;
    for (const std::string& file : TLanguageFiles::List(folder, "*.tovrin.lang")) {
        const std::optional<std::u16string> name = TLanguageFiles::ReadLanguageName(folder + file);
        // A file without a LANGUAGE name is listed by its file name.
        list.addItem(name ? QString::fromStdU16String(*name) : QString::fromStdString(file),
                     QString::fromStdString(file));
        // Matching ignores case. Each item keeps its file name as data, and that file name is what
        // ChosenFile stores.
        if (plat::text::EqualsNoCaseA(file, setting)) {
            chosen = list.count() - 1;
        }
    }
    // A setting that names no file stays as it is until the user chooses one.
    list.setCurrentIndex(chosen);
    // Filling the list does not count as a change of language.
    languageFlag_ = false;
}

void TConfig::FillOsdScriptList() {
    QComboBox& list = *osd_->Script();
    list.clear();
    const std::string& setting = PlayerConfig().OSDScript;
    int chosen = -1;
    for (const std::string& file : TLanguageFiles::List(host_.SystemFolder(), "*.OSD")) {
        list.addItem(QString::fromStdString(file), QString::fromStdString(file));
        if (plat::text::EqualsNoCaseA(file, setting)) {
            chosen = list.count() - 1;
        }
    }
    list.setCurrentIndex(chosen);
    osdScriptFlag_ = false;
}

std::string TConfig::ChosenFile(const QComboBox& list, const std::string& setting) {
    // With nothing chosen the stored setting comes back unchanged, so saving keeps a setting that
    // names no listed file.
    return list.currentIndex() < 0 ? setting : list.currentData().toString().toStdString();
}

void TConfig::SettingsToControls() {
    // The dialog edits a copy of the host's hints, which only ControlsToSettings writes back.
    hints_ = host_.Hints().Hints();
    TConfigBindings::ToControls(bindings_, *this);
    interface_->ShowDrive(VokradConfig().Drive);
    interface_->ApplyRules();
    style_->ApplyRules();
    skins_->SelectSkin(PlayerConfig().SkinFileName);
    skins_->ShowSkinPreview();
    fileTypes_->FillFileTypeList();
    dvdGraph_->ShowExternalGraph(VokradConfig().CustomDVDGraph);
    mediaGraph_->ShowExternalGraph(VokradConfig().CustomMediaGraph);
}

void TConfig::ControlsToSettings() {
    TConfigBindings::FromControls(bindings_, *this);
    Tag_PlayerConfig& player = PlayerConfig();
    // The list of scan speeds ends at the first 0.
    player.SeekSpeeds[0] = 1;
    // The first speed is always 1. The count stops at the first entry that is not positive, or at
    // kSeekSpeeds: speeds 1, 2, 4, 0, 8 give a count of 3.
    player.SeekSpeedCount = 1;
    while (player.SeekSpeedCount < Tag_PlayerConfig::kSeekSpeeds &&
           player.SeekSpeeds[static_cast<std::size_t>(player.SeekSpeedCount)] > 0) {
        ++player.SeekSpeedCount;
    }
    host_.Hints().SetHints(hints_);
    VokradConfig().Drive = interface_->ChosenDrive();
    VokradConfig().CustomDVDGraph = dvdGraph_->ExternalGraph();
    VokradConfig().CustomMediaGraph = mediaGraph_->ExternalGraph();
    VokradConfig().Language = ChosenFile(*interface_->Language(), VokradConfig().Language);
    player.OSDScript = ChosenFile(*osd_->Script(), player.OSDScript);
    fileTypes_->StoreFileTypeChecks();
    // The skin setting changes only when the skins page has a skin chosen.
    if (const std::optional<std::string> skin = skins_->ChosenSkin()) {
        player.SkinFileName = *skin;
    }
}

bool TConfig::SaveSettings() {
    const std::string settingsFile = SettingsFile();
    const std::string keysFile = host_.SettingsFolder() + TActionControler::kFileName;
    // The snapshot copies the records now, before ControlsToSettings changes them.
    SettingsSnapshot before;
    before.Hints = host_.Hints().Hints();
    // A save that fails part way leaves the records and every file as they were.
    TFileRestorePoint files;
    // Each file that may be written is kept before the first write, so fail can put it back.
    files.Keep(settingsFile);
    files.Keep(DefaultDvdGraph());
    files.Keep(defaultGraphs_->ChosenEntryFile());
    // fail restores the records, the hints and the files, shows the text when there is one, and
    // gives false.
    const auto fail = [&](const std::u16string& text) {
        before.Restore(host_.Hints());
        files.Restore();
        if (!text.empty()) {
            host_.ShowError(text);
        }
        return false;
    };
    ControlsToSettings();
    // The settings file is written first, then the default graphs, then the key map; a failure at
    // any step undoes all three.
    if (!config_.Save(settingsFile.c_str())) {
        return fail(u"Unable to write the settings file " +
                    QString::fromStdString(settingsFile).toStdU16String() + u": nothing was changed.");
    }
    if (!WriteDefaultGraphs()) {
        return fail({}); // reported as it failed
    }
    if (!host_.Commands().SaveToFile(keysFile)) {
        return fail(u"Unable to write the key map " + QString::fromStdString(keysFile).toStdU16String() +
                    u": nothing was changed.");
    }
    // After the key map is written, nothing else makes the save fail.
    host_.ApplyFileAssociations(false);
    plugIns_->WriteEnabledPlugins();
    // Hiding runs hideEvent, which gives the host its shortcuts back. Showing the interface page
    // here makes the next opening start there.
    hide();
    ShowInterfacePage();
    // The forms are translated only when the language list was changed since it was filled.
    if (languageFlag_) {
        host_.ApplyTranslation();
    }
    languageFlag_ = false;
    osdScriptFlag_ = false;
    host_.SettingsClosed(true);
    return true;
}

void TConfig::Cancel() {
    // Nothing is written back; the next show the program starts refills the controls from the
    // records.
    hide();
    ShowInterfacePage();
    host_.SettingsClosed(false);
}

bool TConfig::ShowGesture(std::int32_t code) {
    return commands_->ShowGesture(code);
}

void TConfig::ShowRemoteCode(const std::string& code) {
    // Each code restarts the timer, so the label shows the latest code for kRemoteCodeShownMs.
    remoteCode_->setText(QString::fromStdString(code));
    remoteTimer_->start();
}

// The commands page holds the state of waiting for a remote code; this dialog only passes calls to
// it.
bool TConfig::IsWaitingForRemoteCode() const {
    return commands_->WaitingForRemote();
}

void TConfig::AssignRemoteCode(const std::string& code) {
    commands_->AssignRemoteCode(code);
}
