/*
 * The editor's configuration dialog. A page tree selects one of the stacked pages, each registered
 * under its tree image index. Plain settings move between the controls and the settings records
 * through a binding table, while the drive, the external graphs and the language are copied by
 * hand. Each showing the program asks for lists the languages, fills the form, reads the default
 * graph files and refreshes the log. Save stores the controls and writes the settings and graph
 * files; Cancel reloads the settings file, so unsaved edits are dropped.
 */
#include "editor/ui/config/TConfig.h"

#include "editor/TPellitConf.h"
#include "editor/ui/config/TPellitDirectoryPage.h"
#include "editor/ui/config/TPellitInterfacePage.h"
#include "platform/text/CaseFold.h"
#include "player/model/settings/TGraphControls.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "shared_ui/config/IConfigChoosers.h"
#include "shared_ui/config/TConfigBindings.h"
#include "shared_ui/config/TConfigFiltersPage.h"
#include "shared_ui/config/TConfigGraphLogPage.h"
#include "shared_ui/config/TConfigGraphPage.h"
#include "shared_ui/config/TConfigInfoPage.h"
#include "shared_ui/config/TConfigPageTree.h"
#include "shared_ui/config/TConfigStylePage.h"
#include "shared_ui/config/TDefaultGraphsPanel.h"
#include "shared_ui/config/TLanguageFiles.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/translator/TTranslator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace pellit {

namespace {

using Kind = TConfigBinding::Kind;

// These texts become tool tips. The first goes on each Add-to-ROT check box that
// DisableWithoutLinux disables, the second on the filters page while it is in remote mode.
constexpr const char* kNoRotReason =
    "Linux has no running object table: other programs cannot connect to the graph.";
constexpr const char* kRemoteFiltersReason =
    "The running player owns the graph: its filters' properties are shown by the player.";

// Keys are tree node names and the texts are the defaults. Translate may replace them through
// strings_, and BuildTree hands them to the page tree.
const std::pair<const char*, const char16_t*> kStrings[] = {
    {"Node_General", u"General"},
    {"Node_Interface", u"Interface"},
    {"Node_Directory", u"Directories"},
    {"Node_Info", u"Information"},
    {"Node_Commands", u"Commands"},
    {"Node_Shortcuts", u"Keyboard shortcuts"},
    {"Node_Gesture", u"Mouse Gesture"},
    {"Node_Remote", u"Remote control"},
    {"Node_Directshow", u"Directshow Config"},
    {"Node_DVDGraph", u"DVD Graph"},
    {"Node_MediaGraph", u"Media Graph"},
    {"Node_TransGraph", u"Transcriber Graph"},
    {"Node_FiltersConfig", u"Filters Configuration"},
    {"Node_GraphLog", u"Graph Log"},
    {"Node_Subtitles", u"Subtitles"},
    {"Node_Properties", u"Properties"},
};

// The three group nodes carry index 0. Every other index names a page registered through AddPage.
std::vector<TConfigPageTree::TNode> TreeNodes() {
    return {{"Node_General", 0},
            {"Node_Interface", TConfig::kInterface},
            {"Node_Directory", TConfig::kDirectory},
            {"Node_Info", TConfig::kInfo},
            {"Node_Directshow", 0},
            {"Node_DVDGraph", TConfig::kDvdGraph},
            {"Node_MediaGraph", TConfig::kMediaGraph},
            {"Node_TransGraph", TConfig::kTransGraph},
            {"Node_FiltersConfig", TConfig::kFiltersConfig},
            {"Node_GraphLog", TConfig::kGraphLog},
            {"Node_Subtitles", 0},
            {"Node_Properties", TConfig::kProperties}};
}

// Binds control names to setting fields. The Text entries are limited to kMaxText, the frame count
// runs from 0 to kMaxFrames, and the radio pair stores 0 or 1 in EventDoubleClickMode.
std::vector<TConfigBinding> Bindings() {
    constexpr std::int32_t path = TPellitSettings::kMaxText;
    Tag_VokradConfig& vokrad = VokradConfig();
    TPellitSettings& pellit = PellitSettings();
    std::vector<TConfigBinding> table = {
        {"Sh_ColorKey", Kind::Colour, &vokrad.ColorKey},
        {"Rb_OpenEditor",
         Kind::Radio,
         &pellit.EventDoubleClickMode,
         0,
         0,
         {{"Rb_OpenEditor", 0}, {"Rb_EditDirect", 1}},
         -1,
         0},
        {"Ed_NbOfFrames", Kind::Number, &pellit.NbFramesToCapture, 0, TPellitInterfacePage::kMaxFrames},
        {"Ch_AutoHideInterfaceInSync", Kind::Check, &pellit.AutoHideInterfaceInSync},
        {"Ch_AutoCreateSelect", Kind::Check, &pellit.AutoCreateSelect},
        {"Ed_DVDScriptDir", Kind::Text, &vokrad.DVDScriptPath, 0, path},
        {"Ed_TimedScriptDir", Kind::Text, &vokrad.TimedScriptPath, 0, path},
        {"Ed_MediaFilesDir", Kind::Text, &vokrad.MediaFilesPath, 0, path},
        {"Ed_StylesTemplateDir", Kind::Text, &pellit.StylesTemplatePath, 0, path},
        TConfigBindings::AutoStartDelay(vokrad),
    };
    // The default-style bindings are appended after the fixed ones and are tied to the global
    // default style.
    TConfigBindings::AddDefaultStyle(table, GlobalDefaultStyle(), vokrad);
    return table;
}

} // namespace

// strings_ is filled before the tree is built from it. Drives are handed over only after
// BuildForm, because interface_ exists from then on; with no OpticalDrives link the list is empty.
TConfig::TConfig(TPellitConf& config, IConfigChoosers& choosers, TLinks links, QWidget* parent)
    : QDialog(parent), TConfigFormControls(static_cast<QObject&>(*this)), config_(config),
      choosers_(choosers), links_(std::move(links)) {
    setObjectName("Config");
    setWindowTitle("Configuration...");
    for (const auto& [key, text] : kStrings) {
        strings_.Add(key, text);
    }
    BuildForm();
    interface_->SetDrives(links_.OpticalDrives ? links_.OpticalDrives() : std::vector<std::string>{});
    BuildTree();
}

TConfig::~TConfig() = default;

void TConfig::BuildForm() {
    // The bindings and limits are set, and DisableWithoutLinux runs, only after every page exists,
    // because DisableWithoutLinux finds its controls by name among the dialog's children.
    tree_ = new TConfigPageTree(TreeNodes(), this);
    pages_ = new QStackedWidget(this);
    pages_->setObjectName("Pc_Config");
    interface_ = new TPellitInterfacePage(choosers_, pages_);
    connect(interface_, &TPellitInterfacePage::languageChosen, this, [this] { languageChanged_ = true; });
    AddPage(kInterface, interface_);
    AddPage(kDirectory, new TPellitDirectoryPage(choosers_, pages_));
    AddPage(kInfo, new TConfigInfoPage(pages_));
    BuildGraphPages();
    // Both callbacks read links_ each time they are called, and a missing link yields nullptr or
    // 0.
    filters_ = new TConfigFiltersPage({[this] { return links_.Filters ? links_.Filters() : nullptr; },
                                       [this] { return links_.OwnerWindow ? links_.OwnerWindow() : 0; }},
                                      pages_);
    AddPage(kFiltersConfig, filters_);
    graphLog_ = new TConfigGraphLogPage(pages_);
    AddPage(kGraphLog, graphLog_);
    style_ = new TConfigStylePage(choosers_, false, pages_);
    AddPage(kProperties, style_);
    connect(tree_, &TConfigPageTree::pageChosen, this, &TConfig::ShowPage);

    saveGraph_ = new QPushButton("Save To Graph File", this);
    saveGraph_->setObjectName("Bt_SaveGraphToFile");
    // ShowPage makes the button visible only while one of the three graph pages is showing.
    saveGraph_->hide();
    connect(saveGraph_, &QPushButton::clicked, this, &TConfig::SaveGraphToFile);
    auto* save = new QPushButton("Save", this);
    save->setObjectName("Bt_Save");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Bt_Cancel");
    connect(save, &QPushButton::clicked, this, &TConfig::SaveSettings);
    connect(cancel, &QPushButton::clicked, this, &TConfig::Cancel);
    // With neither button auto-default, Enter does not make Save or Cancel the dialog's default
    // button.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(tree_);
    top->addWidget(pages_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveGraph_);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top, 1);
    column->addLayout(buttons);

    bindings_ = Bindings();
    TConfigBindings::SetLimits(bindings_, *this);
    DisableWithoutLinux();
}

void TConfig::BuildGraphPages() {
    // All three kinds get a graph page. The media and transcriber pages also get a default-graphs
    // panel below them, and a page read through that panel reapplies the page's rules.
    const std::pair<int, int> kinds[] = {{kDvdGraph, TGraphControls::kDvd},
                                         {kMediaGraph, TGraphControls::kMedia},
                                         {kTransGraph, TGraphControls::kTranscriber}};
    for (const auto& [image, kind] : kinds) {
        auto* page = new TConfigGraphPage(kind, config_, choosers_, pages_);
        graphPages_[kind] = page;
        AddPage(image, page);
        if (kind == TGraphControls::kDvd) {
            continue;
        }
        auto* panel = new TDefaultGraphsPanel(
            config_, *this, {kind, kProduct, true, [this](const std::u16string& text) { ShowError(text); }},
            choosers_, page);
        page->AddBelow(panel);
        connect(panel, &TDefaultGraphsPanel::pageRead, page, &TConfigGraphPage::ApplyRules);
        defaultGraphs_[kind] = panel;
    }
}

// For each of DVD, Media and Trans, when a control of that name exists, the Add-to-ROT check box
// is disabled and given its reason, and the filters manager label is hidden.
void TConfig::DisableWithoutLinux() {
    for (const char* word : {"DVD", "Media", "Trans"}) {
        if (auto* rot = findChild<QAbstractButton*>(QString("Ch_%1_AddToRot").arg(word))) {
            rot->setEnabled(false);
            rot->setToolTip(kNoRotReason);
        }
        // The filters explorer is a form of the player; the editor has none to open.
        if (auto* explorer = findChild<QLabel*>(QString("Lb_%1_FiltersManager").arg(word))) {
            explorer->hide();
        }
    }
}

// Called on every showing, so the filters page follows the current remote mode. Without a
// RemoteMode link the page stays enabled.
void TConfig::ShowFiltersAvailability() {
    const bool remote = links_.RemoteMode && links_.RemoteMode();
    filters_->setEnabled(!remote);
    filters_->setToolTip(remote ? kRemoteFiltersReason : "");
}

// pageOfImage_ is the one map from tree image index to page that both ShowPage and BuildTree read.
void TConfig::AddPage(int imageIndex, QWidget* page) {
    pages_->addWidget(page);
    pageOfImage_[imageIndex] = page;
}

// Also rebuilt after translating, since the node texts come from strings_. The set passes each
// registered index once.
void TConfig::BuildTree() {
    std::set<int> pages;
    for (const auto& entry : pageOfImage_) {
        pages.insert(entry.first);
    }
    tree_->BuildPageTree(strings_, pages);
}

bool TConfig::LoadSettings() {
    config_.Load(settingsPath_.c_str());
    return true;
}

void TConfig::Translate(TTranslator& translator) {
    translator.TranslateStrings(&strings_);
    translator.TranslateForm(this);
    BuildTree();
}

// Only a show the program asks for refills the form; a spontaneous show from the window system
// keeps the edits in progress.
void TConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

// The default graph files are read into the pages before ShowSettings lays the bound settings and
// external graphs over them. Every panel lists its graphs before any panel applies kRead to its
// default entry.
void TConfig::FormShow() {
    ListLanguages();
    config_.FillConfigForm(links_.CoreLink ? links_.CoreLink() : nullptr, this);
    filters_->Clear();
    ShowFiltersAvailability();
    ShowPage(kInterface);
    tree_->SelectPage(kInterface);
    ReadDefaultGraphs();
    RefreshGraphLog();
    ShowSettings();
    for (const auto& [kind, panel] : defaultGraphs_) {
        panel->ListDefaultGraphs();
    }
    for (const auto& [kind, panel] : defaultGraphs_) {
        panel->ApplyToDefaultGraphEntry(TDefaultGraphsPanel::kRead);
    }
}

// The DVD default is a fixed name in the DVD graph folder, built with kProduct. The other kinds
// ask their panel for its DEFAULT entry, and at() throws for a kind that has no panel.
std::string TConfig::DefaultGraphFile(int kind) const {
    if (kind == TGraphControls::kDvd) {
        return TConfigControl::FileInFolder(config_.DVDGraphFolder(),
                                            std::string("dvd.") + kProduct + ".defexgr");
    }
    return defaultGraphs_.at(kind)->EntryFile("DEFAULT");
}

// graphPages_ holds all three kinds, so each page reads its default file and then reapplies its
// rules.
void TConfig::ReadDefaultGraphs() {
    for (const auto& [kind, page] : graphPages_) {
        config_.ReadGraphFile(this, DefaultGraphFile(kind).c_str(), false, kind);
        page->ApplyRules();
    }
}

void TConfig::RefreshGraphLog() {
    graphLog_->RefreshGraphLog(links_.GraphLog ? links_.GraphLog() : std::u16string());
}

// The bound controls come first, then the hand-copied drive and external graphs. Each graph page
// reapplies its rules last, after its values are set.
void TConfig::ShowSettings() {
    TConfigBindings::ToControls(bindings_, *this);
    style_->ApplyRules();
    interface_->ShowDrive(VokradConfig().Drive);
    const Tag_VokradConfig& vokrad = VokradConfig();
    graphPages_[TGraphControls::kDvd]->ShowExternalGraph(vokrad.CustomDVDGraph);
    graphPages_[TGraphControls::kMedia]->ShowExternalGraph(vokrad.CustomMediaGraph);
    graphPages_[TGraphControls::kTranscriber]->ShowExternalGraph(vokrad.CustomTransGraph);
    for (const auto& [kind, page] : graphPages_) {
        page->ApplyRules();
    }
}

void TConfig::StoreControls() {
    TConfigBindings::FromControls(bindings_, *this);
    Tag_VokradConfig& vokrad = VokradConfig();
    vokrad.Drive = interface_->ChosenDrive();
    vokrad.CustomDVDGraph = graphPages_[TGraphControls::kDvd]->ExternalGraph();
    vokrad.CustomMediaGraph = graphPages_[TGraphControls::kMedia]->ExternalGraph();
    vokrad.CustomTransGraph = graphPages_[TGraphControls::kTranscriber]->ExternalGraph();
    const QComboBox& language = *interface_->Language();
    // A language is stored only when one is chosen; with an empty list, vokrad.Language keeps its
    // old value.
    if (language.currentIndex() >= 0) {
        vokrad.Language = language.currentData().toString().toStdString();
    }
}

void TConfig::ListLanguages() {
    QComboBox& list = *interface_->Language();
    list.clear();
    int chosen = 0;
    // Files whose language name cannot be read are skipped. The match with the stored language
    // ignores case and the last match wins; with no match the first entry is chosen, and an empty
    // list gets index -1.
    for (const std::string& file : TLanguageFiles::List(links_.SystemFolder, "*.pellit.lang")) {
        const std::optional<std::u16string> name =
            TLanguageFiles::ReadLanguageName(links_.SystemFolder + file);
        if (!name) {
            continue;
        }
        list.addItem(QString::fromStdU16String(*name), QString::fromStdString(file));
        if (plat::text::EqualsNoCaseA(file, VokradConfig().Language)) {
            chosen = list.count() - 1;
        }
    }
    list.setCurrentIndex(list.count() > 0 ? chosen : -1);
    // The flag is cleared after the list is filled, so only a choice made afterwards counts as a
    // change of language.
    languageChanged_ = false;
}

void TConfig::ShowPage(int imageIndex) {
    const auto page = pageOfImage_.find(imageIndex);
    if (page == pageOfImage_.end()) {
        return;
    }
    // SaveGraphToFile reads currentPage_ to pick the graph kind. An index with no page changes
    // nothing.
    currentPage_ = imageIndex;
    pages_->setCurrentWidget(page->second);
    saveGraph_->setVisible(imageIndex == kDvdGraph || imageIndex == kMediaGraph || imageIndex == kTransGraph);
}

bool TConfig::SaveSettings() {
    // The three records are copied before StoreControls writes into them. If the save fails, every
    // record is put back as it was, while the controls still show the edits.
    const Tag_VokradConfig vokrad = VokradConfig();
    const TPellitSettings pellit = PellitSettings();
    const TSubtitleStyleRecord style = GlobalDefaultStyle();
    StoreControls();
    if (!config_.Save(settingsPath_.c_str())) {
        VokradConfig() = vokrad;
        PellitSettings() = pellit;
        GlobalDefaultStyle() = style;
        ShowError(u"Unable to write the settings file " +
                  QString::fromStdString(settingsPath_).toStdU16String() + u": nothing was changed.");
        return false;
    }
    // The graph files are written only after the settings file was saved. A failure there is
    // reported, but the dialog still closes.
    WriteGraphs();
    // ApplyLanguage runs only when a language was chosen since the last listing.
    if (languageChanged_ && links_.ApplyLanguage) {
        links_.ApplyLanguage();
    }
    languageChanged_ = false;
    accept();
    return true;
}

bool TConfig::WriteGraphs() {
    std::error_code error;
    // The DVD folder is made first. An error is kept in error rather than thrown, so a folder that
    // cannot be made shows up as a failed write just below.
    std::filesystem::create_directories(config_.DVDGraphFolder(), error);
    const std::string dvd = DefaultGraphFile(TGraphControls::kDvd);
    bool written = config_.WriteGraphFile(this, dvd.c_str(), true, TGraphControls::kDvd);
    if (!written) {
        ShowError(u"Unable to write the graph file " + QString::fromStdString(dvd).toStdU16String());
    }
    for (const auto& [kind, panel] : defaultGraphs_) {
        // The call comes before the &&, so every panel writes even after an earlier failure.
        written = panel->ApplyToDefaultGraphEntry(TDefaultGraphsPanel::kWrite) && written;
    }
    return written;
}

void TConfig::Cancel() {
    reject();
}

// Esc reaches here too through QDialog, and it reloads the file just as Cancel does.
void TConfig::reject() {
    // The controls' edits are dropped: the settings are the file's again.
    config_.Load(settingsPath_.c_str());
    QDialog::reject();
}

void TConfig::SaveGraphToFile() {
    // The DVD page gives kDvd, the transcriber page kTranscriber, and any other page gives kMedia.
    // Only the DVD kind starts the chooser in the DVD folder.
    const bool dvd = currentPage_ == kDvdGraph;
    const int kind =
        dvd ? TGraphControls::kDvd
            : (currentPage_ == kTransGraph ? TGraphControls::kTranscriber : TGraphControls::kMedia);
    const QString file = choosers_.ChooseSaveFile(
        "Save To Graph File", "Tovrin Enhanced XGR|*.exgr|All Files|*.*", "exgr",
        QString::fromStdString(dvd ? config_.DVDGraphFolder() : config_.MediaGraphFolder()));
    // An empty name writes nothing.
    if (file.isEmpty()) {
        return;
    }
    const std::string path = file.toStdString();
    if (!config_.WriteGraphFile(this, path.c_str(), false, kind)) {
        ShowError(u"Unable to write the graph file " + file.toStdU16String());
    }
}

// Without a ShowError link the message is dropped.
void TConfig::ShowError(const std::u16string& text) const {
    if (links_.ShowError) {
        links_.ShowError(text);
    }
}

} // namespace pellit
