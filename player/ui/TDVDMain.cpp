#include "player/ui/TDVDMain.h"

#include "core/include/VokradOrders.h"
#include "platform/display/DisplayModes.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "platform/win/EventPump.h"
#include "platform/win/Library.h"
#include "platform/win/Message.h"
#include "platform/win/NamedMutex.h"
#include "platform/win/Peer.h"
#include "platform/win/Window.h"
#include "player/dialogs/TErrMessage.h"
#include "player/dialogs/TYesNo.h"
#include "player/dialogs/aspect/TZoom.h"
#include "player/dialogs/bookmarks/TBookMark.h"
#include "player/dialogs/config/TConfig.h"
#include "player/dialogs/filemanager/TFileMan.h"
#include "player/dialogs/filters/TDummy.h"
#include "player/dialogs/info/TDVDAssign.h"
#include "player/dialogs/info/TGoToPos.h"
#include "player/dialogs/playlist/TPlaylist.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/binding/TCommandFrame.h"
#include "player/model/binding/TMainControl.h"
#include "player/model/controllers/IAudioInfo.h"
#include "player/model/controllers/IVideoControl.h"
#include "player/model/events/PlayerEvents.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/playlist/TPlaylistItem.h"
#include "player/model/profiles/TProfileControllerFactory.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/model/storage/TBookmarkControl.h"
#include "player/model/titles/TMyTitles.h"
#include "player/scripting/remote/TPlugIns.h"
#include "player/ui/MainFormStrings.h"
#include "player/ui/PlayerSettingsApplication.h"
#include "player/ui/TApplicationMinimize.h"
#include "player/ui/TAspectDialog.h"
#include "player/ui/TBookmarkDialog.h"
#include "player/ui/TButtonTexture.h"
#include "player/ui/TChapters.h"
#include "player/ui/TChaptersWindow.h"
#include "player/ui/TCommandLine.h"
#include "player/ui/TFileAssociations.h"
#include "player/ui/TFileManHost.h"
#include "player/ui/TFiltersExplorer.h"
#include "player/ui/TFullscreen.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMainFormEvents.h"
#include "player/ui/TMountWatcher.h"
#include "player/ui/TMouseFunctions.h"
#include "player/ui/TMouseGestures.h"
#include "player/ui/TPlaySourceMenu.h"
#include "player/ui/TPlayerSkin.h"
#include "player/ui/TPlayerTranslation.h"
#include "player/ui/TPlaylistWindow.h"
#include "player/ui/TScreenCapture.h"
#include "player/ui/TScreenMode.h"
#include "player/ui/TScriptBridge.h"
#include "player/ui/TShortcutFilter.h"
#include "player/ui/TVersionCheck.h"
#include "player/ui/TVersionCheckDialogs.h"
#include "player/ui/TVideo.h"
#include "player/ui/TWindowLayering.h"
#include "player/ui/skin/SkinFirstLine.h"
#include "player/ui/skin/TSkinScript.h"
#include "shared_ui/buttons/TStaticHoverButton.h"
#include "shared_ui/video/TVideoMenu2.h"
#include "shared_ui/windows/ShowInFront.h"
#include "subtitles/decoders/TPluginDecoderHost.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace win = plat::win;

namespace {

// The message the core's optional mouse hook sends the video window.
constexpr win::UINT kMsgVideoMouse = 11023;

// 8-bit text is UTF-8 (the process code page).
std::u16string Wide(const std::string& text) {
    return plat::text::AnsiToWide(text);
}

} // namespace

TDVDMain::TDVDMain(QWidget* owner)
    : QWidget(owner), config_(hints_), plugIns_(TPlugIns::Create()),
      videoMenu_(std::make_unique<TVideoMenu2>()), versionDialogs_(std::make_unique<TVersionCheckDialogs>()),
      versionCheck_(std::make_unique<TVersionCheck>(*versionDialogs_, mainStrings_)) {
    setObjectName("DVDMain");
    setWindowTitle(kCaption);
    resize(189, 66);
    actions_ = std::make_unique<TMainActions>(*this, *this);
    events_ = std::make_unique<TMainFormEvents>(*this, *actions_);
    chaptersWindow_ = std::make_unique<TChaptersWindow>(*actions_);
    // Previous and Next of file mode go through the queue, and the playlist window shows it: both
    // follow what it holds, also when a playlist file opened from the command line or a drop fills it.
    playQueue_.SetOnItemsChanged([this] {
        events_->UpdateChapterActions();
        if (playlistWindow_) {
            playlistWindow_->ItemsChanged();
        }
    });
    mouse_ = std::make_unique<TMouseFunctions>(*actions_, [this] { return closing_; });
    screenCapture_ = std::make_unique<TScreenCapture>([this] { return mainControl_.get(); },
                                                      [this] { return playControl_.get(); });
    actions_->Bind("Ac_ScreenCapture", [this] { screenCapture_->Ac_ScreenCaptureExecute(); });
    bridge_ = std::make_unique<TScriptBridge>(*this, *actions_, actionControler_);
    infoDialogs_ = std::make_unique<TInfoDialogs>(*this);
    playlistWindow_ = std::make_unique<TPlaylistWindow>(*this);
    bookmarkDialog_ = std::make_unique<TBookmarkDialog>(*this);
    aspectDialog_ = std::make_unique<TAspectDialog>(*this);
    fileManHost_ = std::make_unique<TFileManHost>(*this);
    filtersExplorer_ = std::make_unique<TFiltersExplorer>(*this);
    minimize_ = std::make_unique<TApplicationMinimize>(TApplicationMinimize::Handlers{
        [this](const QWidget& window) { return IsMainPlayerWindow(window); },
        [this] { OnApplicationMinimize(); }, [this] { RestorePlayer(minimize_->FocusBefore()); }});
    shortcutFilter_ = new TShortcutFilter(actionControler_, this);
    shortcutFilter_->SetMenuNavigation(
        [this](std::string_view name) { return actions_->NavigateDvdMenu(name); });
    gestures_ = new TMouseGestures(
        actionControler_,
        [this](int32_t code) -> std::optional<bool> {
            if (configForm_ == nullptr || !configForm_->isVisible()) {
                return std::nullopt;
            }
            return configForm_->ShowGesture(code);
        },
        this);
    opener_ = std::make_unique<TMediaOpener>(*this);
    MakeTextureButtons();
}

const QList<QAction*>& TDVDMain::DVDControl() const {
    return actions_->List();
}

void TDVDMain::SetConfigForm(TConfig* config) {
    configForm_ = config;
    if (ownConfigForm_.Made() != config) {
        ownConfigForm_.Reset();
    }
    BindConfigCommand();
}

void TDVDMain::MakeConfigFormOnDemand() {
    SetConfigForm(nullptr);
    ownConfigForm_.SetMaker([this] { return std::make_unique<TConfig>(*this); });
    BindConfigCommand();
}

TConfig* TDVDMain::RequireConfigForm() {
    if (configForm_ == nullptr && ownConfigForm_.CanMake()) {
        configForm_ = ownConfigForm_.Get();
        // Made after the start translated the forms: it takes the language now.
        configForm_->ApplyTranslation();
    }
    return configForm_;
}

void TDVDMain::BindConfigCommand() {
    std::function<void()> show;
    if (configForm_ != nullptr || ownConfigForm_.CanMake()) {
        show = [this] {
            TConfig* form = RequireConfigForm();
            LoadFormPosition(form);
            ShowInFront(*form);
            form->activateWindow();
        };
    }
    actions_->Bind("Ac_EnterConfig", std::move(show));
}

IScriptSettingsDialog* TDVDMain::ScriptSettingsDialog() const {
    return configForm_;
}

std::vector<std::string> TDVDMain::OpticalDriveRoots() const {
    std::vector<std::string> roots;
    for (const plat::shell::OpticalDrive& drive : OpticalDrives()) {
        roots.push_back(drive.Device);
    }
    return roots;
}

void TDVDMain::ApplySkin(const std::string& fileName) {
    // The skin's forms go with the skin: not while a start that one of them may have asked for waits.
    if (opener_->AfterStart([this, fileName] { ApplySkin(fileName); })) {
        return;
    }
    LoadSkin(fileName, false);
    if (skin_) {
        skin_->Script().UpdateForms();
    }
}

bool TDVDMain::ReadSkinFirstLine(const std::string& archivePath, std::string& firstLine, QImage* preview) {
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(archivePath, error);
    // A broken archive is reported once, not on every show of the settings dialog.
    const auto broken = brokenSkins_.find(archivePath);
    if (!skin_ || (broken != brokenSkins_.end() && broken->second == changed)) {
        return false;
    }
    if (!SkinFirstLine::ReadSkinFirstLine(firstLine, "skin.txt", archivePath, preview, skin_->Sink())) {
        brokenSkins_[archivePath] = changed;
        return false;
    }
    brokenSkins_.erase(archivePath);
    return true;
}

bool TDVDMain::ApplyFileAssociations(bool force) {
    TFileAssociations associations(plat::shell::XdgAssociations(),
                                   QCoreApplication::applicationFilePath().toStdString(),
                                   folders_.System + kFileTypeIconsFolder);
    return associations.Apply(PlayerConfig().Extensions, force);
}

void TDVDMain::ReloadFavoriteFilters() {
    if (TDummy* explorer = filtersExplorer_->Form()) {
        explorer->LoadFavorites();
    }
}

void TDVDMain::Translate(QWidget& form, TStringCollection& strings) {
    ApplyLanguage({&form, &strings});
}

void TDVDMain::TranslateForm(QWidget& form) {
    ApplyLanguage({&form});
}

void TDVDMain::ApplyLanguage(const std::vector<TPlayerTranslation::Target>& targets) {
    TPlayerTranslation translation;
    if (translation.Load(plat::text::path::Join(folders_.System, VokradConfig().Language))) {
        translation.Apply(targets);
    }
}

void TDVDMain::SettingsClosed(bool saved) {
    win::PostMessage(handle_, kMsgSettingsClosed, saved ? 1 : 0, 0);
}

void TDVDMain::BindOpeningActions() {
    actions_->Bind("Ac_OpenProfile", [this] { opener_->OpenProfileDialog(); });
    actions_->Bind("Ac_EditProfile", [this] { opener_->Ac_EditProfile(); });
    actions_->Bind("Ac_ShowPlayList", [this] { playlistWindow_->Show(); });
    actions_->Bind("Act_PlayFromDisk", [this] { playMenu_->Act_PlayFromDisk(); });
    actions_->Bind("Act_PlayFromFolder", [this] { playMenu_->Act_PlayFromFolder(); });
    actions_->Bind("Act_PlaySetFolder", [this] { playMenu_->Act_PlaySetFolder(); });
}

TDVDMain::~TDVDMain() {
    win::EventPump::Allow(false);
    // The forms made on demand refer to this form: they go first.
    SetConfigForm(nullptr);
    filtersExplorer_->SetForm(nullptr);
    fileManHost_->SetForm(nullptr);
    infoDialogs_->SetDVDAssign(nullptr);
    chaptersWindow_->SetForm(nullptr);
    playQueue_.SetOnItemsChanged({});
    videoMenu_->DetachPlayer();
    if (ErrorControl() != nullptr) {
        ErrorControl()->AddListener(static_cast<IMainWindowServices*>(this), kListenerTag, nullptr);
    }
    if (!closed_ && playControl_) {
        playControl_->DestroyPlayer();
    }
    playControl_.reset();
    if (mainControl_) {
        mainControl_->Stop();
    }
    mainControl_.reset();
    if (handle_ != 0) {
        win::DestroyWindow(handle_);
    }
}

win::LRESULT TDVDMain::Procedure(win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    auto* form = reinterpret_cast<TDVDMain*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
    return form != nullptr ? form->WndProc(msg, wParam, lParam)
                           : win::DefWindowProc(hwnd, msg, wParam, lParam);
}

void TDVDMain::MakeTextureButtons() {
    texture_ = new TTexHoverButton(this);
    texture_->setObjectName("Bt_Texture");
    texture_->SetNumGlyphs(TButtonTexture::kFrames);
    texture_->SetLeftGlyph(TButtonTexture::LeftStrip());
    texture_->SetRightGlyph(TButtonTexture::RightStrip());
    texture_->hide();
    statTexture_ = new TStaticHoverButton(this);
    statTexture_->setObjectName("Bt_StatTexture");
    statTexture_->SetNumGlyphs(TButtonTexture::kFrames);
    statTexture_->hide();
}

void TDVDMain::FormCreate() {
    // The waits of a start run the program's events: the opener and the quit are ready for what comes.
    win::EventPump::Allow(true);
    statTexture_->SetLeftGlyph(texture_->LeftGlyph());
    statTexture_->SetRightGlyph(texture_->RightGlyph());
    PlayerConfig() = Tag_PlayerConfig{};
    CreatePlayerGlobals();
    FillMainFormStrings(mainStrings_);
    ErrorControl()->AddListener(static_cast<IMainWindowServices*>(this), kListenerTag,
                                &IMainWindowServices::PlayerEventCallback);
    folders_ = TPlayerFolders::Below(win::ProgramFolder());
    // The decoder plug-ins read the subtitle files that profiles name, or that are opened as profiles.
    // Loading them (their libraries and their own definitions) needs nothing of the forms.
    decoderHost_ = std::async(std::launch::async, [folder = folders_.System] {
        return std::make_unique<TPluginDecoderHost>(folder);
    });
    placement_.SetFolder(folders_.Settings);
    opener_->SetFolders(folders_);
    playMenu_ = std::make_unique<TPlaySourceMenu>(*this);
    BindOpeningActions();

    mainControl_ = std::make_unique<TMainControl>();
    mainControl_->Start();
    displayModes_ = plat::display::CreateDisplayModes();
    controllerFactory_ = std::make_unique<TProfileControllerFactory>(displayModes_.get());
    playControl_ = std::make_unique<TPlayControl>(controllerFactory_.get());
    playControl_->SetEnvironment(&hubEnvironment_);
    playControl_->CreatePlayer();
    playControl_->AddListener(static_cast<IMainWindowServices*>(this), kListenerTag,
                              &IMainWindowServices::PlayerEventCallback);
    if (auto* audio = playControl_->Controllers().Audio.get()) {
        audio->AddListener(static_cast<IMainWindowServices*>(this), kListenerTag,
                           &IMainWindowServices::PlayerEventCallback);
    }

    if (!win::GetClassInfo(kClassName, nullptr)) {
        win::RegisterClass({0, &TDVDMain::Procedure, nullptr, kClassName});
    }
    handle_ = win::CreateWindowEx(0, kClassName, kCaption, 0, 0, 0, width(), height(), 0, nullptr);
    if (handle_ != 0) {
        win::SetWindowLongPtr(handle_, win::GWLP_USERDATA, reinterpret_cast<std::intptr_t>(this));
        win::PublishWindow(handle_);
    }
    plugIns_->SetMainWindow(handle_);
    plugIns_->SetCommandRunner([this](std::u16string_view command, size_t& consumed, std::u16string& answer) {
        return bridge_->RunPluginCommand(command, consumed, answer);
    });
    ScanPlugins();
    std::error_code error;
    std::filesystem::create_directories(folders_.Temp, error);
    std::filesystem::create_directories(folders_.Logs, error);
    std::filesystem::create_directories(folders_.Playlists, error);
    // Each disc's bookmarks go into a folder of its own, made one level below these.
    std::filesystem::create_directories(folders_.DVDBookmarks, error);
    std::filesystem::create_directories(folders_.MediaBookmarks, error);

    actionControler_.BuildFromActionList(actions_->List());
    config_.SetRootFolder(folders_.Program);
    config_.FillConfigForm(mainControl_.get(), nullptr);
    ReloadSettings();
    playControl_->SetLogFile((folders_.Logs + "vokrad.log").c_str());
    // Only now can a second start find the player and hand it its command line.
    if (handle_ != 0) {
        win::SetWindowText(handle_, kFindTitle);
    }
}

void TDVDMain::SetChaptersForm(TChapters* chapters) {
    chaptersWindow_->SetForm(chapters);
}

void TDVDMain::InitAfterForms(bool useDefaultSkin) {
    auto& controllers = playControl_->Controllers();
    const bool muted = PlayerConfig().Mute && controllers.Audio;
    if (controllers.Audio) {
        controllers.Audio->SetVolume(PlayerConfig().Volume, true);
        if (muted) {
            controllers.Audio->Mute(0);
        }
    }
    if (controllers.Video && fullscreen_ != nullptr) {
        controllers.Video->SetFullScreenWindow(fullscreen_->Handle());
    }
    if (controllers.Video && video_ != nullptr) {
        controllers.Video->SetVideoWindow(video_->PanelHandle());
    }
    chaptersWindow_->SetTitles(dynamic_cast<TMyTitles*>(controllers.Titles.get()));
    bookmarkDialog_->BindControl(dynamic_cast<TBookmarkControl*>(controllers.Bookmarks.get()));
    const QStyleHints* styleHints = QGuiApplication::styleHints();
    doubleClickSpeed_ =
        styleHints->mouseDoubleClickInterval() > 0 ? styleHints->mouseDoubleClickInterval() : 500;
    doubleClickHeight_ =
        styleHints->mouseDoubleClickDistance() > 0 ? styleHints->mouseDoubleClickDistance() : 4;
    InitScriptControlUnit(decoderHost_.get());
    mountWatcher_ = std::make_unique<TMountWatcher>(
        mountTable_, [this](const std::string& root) { OnVolumeArrival(root); },
        [this](const std::string& root) { OnVolumeRemoval(root); });
    // The main form is never shown: its shortcuts are matched in every window of the program.
    qApp->installEventFilter(shortcutFilter_);
    qApp->installEventFilter(gestures_);
    if (video_ != nullptr) {
        video_->SetMouseHide(PlayerConfig().AutoHideMouse, PlayerConfig().AutoHideMouseTime * 1000);
        video_->show();
    }
    opener_->History().Load();
    videoMenu_->SetActions(TVideoMenu2::TableOf(DVDControl()));
    videoMenu_->AttachPlayer({dynamic_cast<TBookmarkControl*>(controllers.Bookmarks.get()),
                              controllers.Audio.get(), controllers.Subs.get(), controllers.Angles.get(),
                              controllers.Filters.get(), ProfileSubtitles(), handle_},
                             editorLock_);
    ApplyTranslation();
    WriteTranslationTemplate();
    infoDialogs_->InitAfterForms();
    aspectDialog_->InitAfterForms();
    // The backgrounds the player's events choose (jacket pictures, the skin's picture) reach both
    // video windows.
    events_->SetBackgroundListener(
        [this](const QImage& picture, bool shown) { SetVideoBackgrounds(&picture, shown ? 1 : 0); });
    skin_ = std::make_unique<TPlayerSkin>(*this, folders_.Skins);
    LoadStartupSkin(useDefaultSkin);
    // The volume was set silently above: its display learns it here.
    if (muted) {
        events_->OnVolume(0);
    } else {
        skin_->Script().SetVolume(QString::number(PlayerConfig().Volume));
    }
    events_->UpdateActionsFromUops();
    // The first start of a program folder gives the shell the player's file types once, whatever
    // changed.
    if (!VokradConfig().NotFirstStart) {
        config_.MarkNotFirstStart();
        VokradConfig().NotFirstStart = true;
        ApplyFileAssociations(true);
    }
    if (VokradConfig().CheckForUpdates) {
        StartVersionCheck(false);
    }
    // A video window that starts minimised (its saved place says so) starts the player minimised as
    // one: the task bar, the window list and a second start bring it all back.
    if (video_ != nullptr && video_->isMinimized()) {
        OnApplicationMinimize();
    }
}

int32_t TDVDMain::StartVersionCheck(bool askedByUser) {
    return versionCheck_ ? versionCheck_->Start(handle_, kMsgVersionAnswer, askedByUser) : -1;
}

void TDVDMain::OnVersionAnswer() {
    if (versionCheck_) {
        versionCheck_->OnAnswer();
    }
}

void TDVDMain::ReloadSettings() {
    config_.Load((folders_.Settings + "Tovrin.ini").c_str());
    ApplyFileAssociations(false);
    actionControler_.ClearShortcuts();
    actionControler_.LoadFromFile(folders_.Settings + TActionControler::kFileName);
    actionControler_.ApplyShortcuts();
    ApplySettings();
    if (video_ != nullptr && mainControl_) {
        mainControl_->StartMouseHook(video_->PanelHandle(), kMsgVideoMouse);
    }
}

void TDVDMain::ApplySettings() {
    if (video_ != nullptr) {
        video_->SetMouseHide(PlayerConfig().AutoHideMouse, PlayerConfig().AutoHideMouseTime * 1000);
    }
    if (playControl_) {
        ApplyPlayerSettings(*playControl_, folders_.System);
    }
    if (playMenu_) {
        playMenu_->UpdatePlaySourceMenu();
    }
}

void TDVDMain::ApplyTranslation() {
    TPlayerTranslation translation;
    if (!translation.Load(plat::text::path::Join(folders_.System, VokradConfig().Language))) {
        return;
    }
    // The forms in the order their texts are taken; those the program does not make yet are left out.
    translation.Apply({static_cast<QWidget*>(this), &mainStrings_, static_cast<QWidget*>(ErrMessage),
                       static_cast<QWidget*>(YesNo), &videoMenu_->Strings()});
    infoDialogs_->Translate(translation);
    if (TPlaylist* playlist = playlistWindow_->Form()) {
        translation.Apply({static_cast<QWidget*>(playlist), &playlist->Strings()});
    }
    translation.Apply({static_cast<QWidget*>(bookmarkDialog_->BookMark())});
    translation.Apply({static_cast<QWidget*>(filtersExplorer_->Form())});
    if (TZoom* zoom = aspectDialog_->Form()) {
        translation.Apply({static_cast<QWidget*>(zoom), &zoom->Strings()});
    }
    if (TFileMan* fileMan = fileManHost_->Form()) {
        translation.Apply({static_cast<QWidget*>(fileMan), &fileMan->Strings()});
    }
    if (configForm_ != nullptr) {
        translation.Apply({static_cast<QWidget*>(configForm_), &configForm_->Strings()});
        configForm_->RebuildPageTree();
    }
    // The menu's captions are taken when it is built.
    videoMenu_->RestartTimer();
}

void TDVDMain::WriteTranslationTemplate() {
    const std::string& file = VokradConfig().GenerateTranslationFile;
    if (file.empty()) {
        return;
    }
    std::vector<QWidget*> forms = {this, ErrMessage, YesNo};
    std::vector<const TStringCollection*> collections = {&mainStrings_, &videoMenu_->Strings()};
    infoDialogs_->RequireDVDAssign();
    std::ranges::copy(infoDialogs_->Forms(), std::back_inserter(forms));
    forms.push_back(bookmarkDialog_->BookMark());
    forms.push_back(filtersExplorer_->RequireForm());
    std::ranges::copy(infoDialogs_->Collections(), std::back_inserter(collections));
    if (TPlaylist* playlist = playlistWindow_->RequireForm()) {
        forms.push_back(playlist);
        collections.push_back(&playlist->Strings());
    }
    if (TZoom* zoom = aspectDialog_->Form()) {
        forms.push_back(zoom);
        collections.push_back(&zoom->Strings());
    }
    if (TFileMan* fileMan = fileManHost_->RequireForm()) {
        forms.push_back(fileMan);
        collections.push_back(&fileMan->Strings());
    }
    // The settings dialog, the largest form, comes last.
    if (TConfig* config = RequireConfigForm()) {
        forms.push_back(config);
        collections.push_back(&config->Strings());
    }
    if (!TPlayerTranslation::WriteTemplate(file, forms, collections)) {
        ShowError(u"Unable to write the translation template " + Wide(file));
    }
}

bool TDVDMain::LoadSkin(const std::string& name, bool fullPath) {
    if (!skin_) {
        return false;
    }
    const bool loaded = skin_->Load(name, fullPath);
    TSkinScript& script = skin_->Script();
    script.SetModeButtons(IsDVDMode(), true);
    videoMenu_->SetLogo(script.MenuLeftBitmap());
    ApplySkinPictures();
    RebuildVideoMenuOwners();
    EnableShortcuts();
    if (video_ != nullptr) {
        video_->update();
    }
    RaiseOpenDialogs();
    return loaded;
}

void TDVDMain::LoadStartupSkin(bool useDefaultSkin) {
    LoadSkin(useDefaultSkin ? std::string() : config_.GetSkinFileName(), false);
}

void TDVDMain::RebuildVideoMenuOwners() {
    videoMenu_->SetEditMode(editorLock_);
    videoMenu_->AddOwnerForm(nullptr);
    for (QWidget* form : {static_cast<QWidget*>(video_), static_cast<QWidget*>(fullscreen_),
                          static_cast<QWidget*>(bookmarkDialog_->BookMark())}) {
        if (form != nullptr) {
            videoMenu_->AddOwnerForm(form);
        }
    }
    if (skin_) {
        TSkinScript& script = skin_->Script();
        for (TSkinForm* form = script.FirstForm(); form != nullptr; form = script.NextForm()) {
            videoMenu_->AddOwnerForm(form);
        }
    }
    videoMenu_->RestartTimer();
}

void TDVDMain::SetContextMenuAllowed(bool allowed) {
    videoMenu_->SetAllowed(allowed);
}

int32_t TDVDMain::StartPlugins(bool force) {
    if (pluginsOff_ && !force) {
        return 0;
    }
    return plugIns_->Start((folders_.Settings + "Tovrin.ini").c_str());
}

void TDVDMain::ScanPlugins() {
    // The host lists its folder only while no plug-in runs: running ones stop for the scan and start
    // again after it.
    const bool restart = plugIns_->Stop() > 0;
    plugIns_->Scan((folders_.Program + "Plug-ins").c_str());
    if (restart) {
        StartPlugins(true);
    }
}

IFiltersInfo* TDVDMain::FilterInfo() {
    return playControl_ ? playControl_->Controllers().Filters.get() : nullptr;
}

std::u16string TDVDMain::GraphLog() {
    TMemoryObject log(1024);
    if (!playControl_ || playControl_->GetGraphText(&log) != 0) {
        return {};
    }
    const std::u16string_view stored(log.Text(), static_cast<size_t>(log.TextLength()));
    return std::u16string(stored.substr(0, stored.find(u'\0')));
}

void TDVDMain::RefreshGraphLog() {
    if (configForm_ != nullptr) {
        configForm_->RefreshGraphLog();
    }
}

int32_t TDVDMain::ProcessCommandLine(const std::string& text, win::HWND sender) {
    return TCommandLine::Process(text, sender, *this);
}

void TDVDMain::PostAutoexecScript() {
    win::PostMessage(handle_, kMsgAutoexec, 0, 0);
}

void TDVDMain::Ac_QuitExecute() {
    // A start that waits is stopped; the quit follows once it has returned.
    if (opener_->DeferWhileStarting([this] { Ac_QuitExecute(); })) {
        return;
    }
    closing_ = true;
    if (attachedEditor_ != 0) {
        const win::LRESULT answer = win::SendMessage(attachedEditor_, kMsgEditorRequest, 0, 0);
        // A refusal leaves the player as it was; an editor that has gone cannot refuse.
        if (answer == 0 && win::IsWindow(attachedEditor_)) {
            closing_ = false;
            return;
        }
        attachedEditor_ = 0;
    }
    // The quit goes ahead: no plug-in command is accepted from here on. The host takes no lock for
    // it, so a plug-in thread waiting for its command cannot hold the main thread up; a refused quit
    // never gets here, so the plug-ins can still start afterwards.
    WithdrawInstance();
    plugIns_->SetQuitting();
    plugIns_->Stop();
    // Closed, not just hidden: their close keeps what they keep (the file manager's last folder).
    CloseBookmarks();
    if (QWidget* fileMan = fileManHost_->Form()) {
        fileMan->close();
    }
    if (video_ != nullptr) {
        SaveFormPosition(video_);
        video_->hide();
    }
    if (skin_) {
        skin_->HideInterface();
    }
    const auto& audio = playControl_->Controllers().Audio;
    PlayerConfig().Mute = audio && audio->IsMuted();
    config_.SaveVolume();
    FormClose();
}

void TDVDMain::HoldInstanceLock(std::unique_ptr<win::NamedMutex> lock) {
    instanceLock_ = std::move(lock);
}

void TDVDMain::WithdrawInstance() {
    if (handle_ != 0) {
        win::SetWindowText(handle_, kCaption);
    }
    instanceLock_.reset();
}

void TDVDMain::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        event->ignore();
        Ac_QuitExecute();
        return;
    }
    event->accept();
}

void TDVDMain::DeleteTempFiles() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folders_.Temp, error)) {
        if (entry.is_regular_file(error) || entry.is_symlink(error)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
}

void TDVDMain::FormClose() {
    if (closed_) {
        return;
    }
    closed_ = true;
    // A check still under way must not post to the window after it is gone.
    versionCheck_.reset();
    videoMenu_->DetachPlayer();
    mountWatcher_.reset();
    chaptersWindow_->SetTitles(nullptr);
    bookmarkDialog_->BindControl(nullptr);
    aspectDialog_->Close();
    if (playControl_) {
        playControl_->DestroyPlayer();
        playControl_.reset();
    }
    if (mainControl_) {
        mainControl_->Stop();
        mainControl_.reset();
    }
    FreeScriptControlUnit();
    DeleteTempFiles();
    if (onClosed_) {
        onClosed_();
    }
}

win::LRESULT TDVDMain::OnCopyData(win::WPARAM sender, const win::COPYDATASTRUCT* copy) {
    const TCommandFrame::Content frame = TCommandFrame::Read(copy);
    switch (frame.kind) {
    case TCommandFrame::Kind::Text:
        // A start without arguments while the player is minimised asks for the player.
        if (sender == 0 && frame.text.empty() && minimize_->Minimized()) {
            OnApplicationRestore();
        }
        return ProcessCommandLine(frame.text, static_cast<win::HWND>(sender));
    case TCommandFrame::Kind::Order: {
        if (!playControl_) {
            return -1;
        }
        if (frame.bare) {
            return playControl_->SendOrder(static_cast<uint32_t>(frame.code), nullptr, nullptr);
        }
        if (frame.record.empty()) {
            return -1;
        }
        // The core reads the record's words in place: give it an aligned copy of its own.
        std::vector<std::uint64_t> record((frame.record.size() + 7) / 8);
        std::memcpy(record.data(), frame.record.data(), frame.record.size());
        return playControl_->SendOrder(static_cast<uint32_t>(frame.code), record.data(), nullptr);
    }
    case TCommandFrame::Kind::Other:
    case TCommandFrame::Kind::Refused:
        break;
    }
    return 0;
}

win::LRESULT TDVDMain::WndProc(win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
    switch (msg) {
    case win::WM_COPYDATA:
        return OnCopyData(wParam, reinterpret_cast<const win::COPYDATASTRUCT*>(lParam));
    case kMsgEditorLock:
        ApplyEditorLock(wParam != 0);
        break;
    case kMsgQuit:
        Ac_QuitExecute();
        break;
    case kMsgPluginCommand:
        plugIns_->RunPendingCommand();
        break;
    case kMsgRestore:
        OnApplicationRestore();
        break;
    case kMsgSettingsClosed:
        OnSettingsClosed(wParam != 0);
        break;
    case kMsgAutoexec:
        bridge_->RunAutoexecScript();
        break;
    case kMsgShowSettings:
        // The settings command (disabled while there is no settings dialog to show).
        if (!closing_) {
            bridge_->RunAction(actions_->Find("Ac_EnterConfig"));
        }
        break;
    case kMsgVersionAnswer:
        OnVersionAnswer();
        break;
    default:
        break;
    }
    return win::DefWindowProc(handle_, msg, wParam, lParam);
}

// Saved: the dialog stored the settings the player now takes (and translated the forms when the language
// changed); cancelled: those on disk again. The file manager's media folders may have changed.
void TDVDMain::OnSettingsClosed(bool saved) {
    if (configForm_ != nullptr && configForm_->isVisible()) {
        configForm_->hide();
    }
    if (saved) {
        ApplySettings();
    } else {
        ReloadSettings();
    }
    EnableShortcuts();
    TFileMan* fileMan = fileManHost_->Form();
    if (!closing_ && fileMan != nullptr && fileMan->isVisible()) {
        fileMan->RebuildTree();
    }
}

void TDVDMain::OnDropFiles(const std::vector<std::string>& files) {
    if (files.size() == 1) {
        OpenFile(files.front());
        return;
    }
    if (files.empty()) {
        return;
    }
    DeletePlaylistItem(-1);
    for (const std::string& file : files) {
        EnqueueFile(file);
    }
    PlayQueueItem(0);
}

void TDVDMain::OnVolumeArrival(const std::string& root) {
    if (!TMediaOpener::HasVideoTs(root)) {
        return;
    }
    if (mountPending_) {
        opener_->PlayDisc(root);
    }
    mountPending_ = false;
}

void TDVDMain::OnVolumeRemoval(const std::string& root) {
    if (!opener_->VolumeRemoved(root)) {
        return;
    }
    CloseProfile();
    RestoreSkinBackground();
    opener_->Ac_Stop();
}

void TDVDMain::OpenFile(const std::string& path) {
    if (!path.empty()) {
        opener_->OpenFile(Wide(path), u"", false, -1, false);
    }
}

void TDVDMain::EnqueueFile(const std::string& path) {
    playlistWindow_->Enqueue(Wide(path));
}

void TDVDMain::PlayQueueItem(int32_t index) {
    opener_->PlayQueueItem(index);
    playlistWindow_->CurrentChanged();
}

void TDVDMain::DeletePlaylistItem(int32_t index) {
    playlistWindow_->DeleteItem(index);
}

IScriptPlayList* TDVDMain::ScriptPlayQueue() {
    return &playlistWindow_->ScriptPlayQueue();
}

IScriptProfile* TDVDMain::ScriptProfile() {
    return &playlistWindow_->ScriptProfile();
}

IScriptPlaylistWindow* TDVDMain::ScriptPlaylistWindow() const {
    return playlistWindow_->ScriptWindow();
}

// The full-screen window when it is shown, else the video window, comes forward (as far as the window
// manager lets a program raise itself); a minimised player comes back whole.
void TDVDMain::BringVideoToFront() {
    if (minimize_->Minimized()) {
        OnApplicationRestore();
        return;
    }
    for (QWidget* form : {static_cast<QWidget*>(fullscreen_), static_cast<QWidget*>(video_)}) {
        if (form != nullptr && form->isVisible()) {
            if (form->isMinimized()) {
                form->showNormal();
            }
            form->raise();
            form->activateWindow();
            break;
        }
    }
    RaiseOpenDialogs();
}

void TDVDMain::SetFullscreenForm(TFullscreen* fullscreen) {
    fullscreen_ = fullscreen;
    screenMode_.reset();
    if (video_ != nullptr && fullscreen_ != nullptr) {
        screenMode_ = std::make_unique<TScreenMode>(*video_, *fullscreen_);
    }
}

QWidget* TDVDMain::SkinAnchor() const {
    return screenMode_ ? &screenMode_->Anchor() : video_;
}

void TDVDMain::SetScreenMode(int32_t mode) {
    if (!screenMode_) {
        return;
    }
    // The window of the new mode shows: a minimised player comes back first.
    if (minimize_->Minimized()) {
        OnApplicationRestore();
    }
    screenMode_->Set(mode, playControl_.get(), skin_ ? &skin_->Script() : nullptr);
    ApplyVideoStayOnTop();
}

void TDVDMain::SetVideoStayOnTop(bool on) {
    videoStayOnTop_ = on;
    ApplyVideoStayOnTop();
}

void TDVDMain::ApplyVideoStayOnTop() {
    if (video_ != nullptr) {
        TWindowLayering::ApplyStayOnTop(*video_, videoStayOnTop_);
    }
}

void TDVDMain::RestackWindows() {
    if (video_ != nullptr) {
        TWindowLayering::Restack(*video_, skin_ ? &skin_->Script() : nullptr, bookmarkDialog_->BookMark());
    }
    RaiseOpenDialogs();
    if (attachedEditor_ != 0) {
        win::SendMessage(attachedEditor_, kMsgEditorRequest, 1, 0);
    }
}

void TDVDMain::RaiseOpenDialogs() {
    TWindowLayering::RaiseDialogs({aspectDialog_->Form(), configForm_});
}

bool TDVDMain::IsMainPlayerWindow(const QWidget& window) const {
    const QWidget* skinMain = skin_ ? skin_->Script().MainForm() : nullptr;
    return &window == video_ || &window == fullscreen_ || &window == skinMain;
}

bool TDVDMain::ApplicationMinimized() const {
    return minimize_->Minimized();
}

void TDVDMain::OnApplicationMinimize() {
    if (video_ != nullptr) {
        minimize_->Minimize(*SkinAnchor());
    }
}

void TDVDMain::OnApplicationRestore() {
    RestorePlayer(nullptr);
}

void TDVDMain::RestorePlayer(QWidget* keys) {
    if (video_ == nullptr) {
        return;
    }
    minimize_->BringBack();
    // The video window is restored; it shows in the window mode only.
    QWidget* shown = SkinAnchor();
    if (shown == video_) {
        video_->showNormal();
        TFormPlacement::MoveOntoMonitor(*video_);
    } else {
        video_->setWindowState(video_->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        shown->showNormal();
    }
    // Once the window of the screen mode is back (the window manager raises a window it brings back),
    // the window that gets the keys is made the active one, then the windows are restacked. Another
    // window than that of the screen mode (whose place the restack sets) then goes over them, so that
    // what the user types goes into a window in sight.
    QPointer<QWidget> active = keys != nullptr ? keys : shown;
    minimize_->WhenOnScreen({shown, active}, [this, active] {
        QWidget* target = active != nullptr && active->isVisible() ? active.data() : SkinAnchor();
        target->activateWindow();
        RestackWindows();
        if (target != SkinAnchor()) {
            TWindowLayering::RaiseDialogs({target});
        }
    });
}

void TDVDMain::ShowMouseCursor(bool show) {
    cursor_.Show(show, playControl_ ? playControl_->Controllers().Video.get() : nullptr);
}

void TDVDMain::SetVideoBackgrounds(const QImage* bitmap, int state) {
    if (video_ != nullptr) {
        video_->SetBackgroundBitmap(bitmap);
        video_->UpdateBackground(state);
    }
    if (fullscreen_ != nullptr) {
        fullscreen_->SetBackgroundBitmap(bitmap);
        fullscreen_->UpdateBackground(state);
    }
}

const QImage* TDVDMain::SkinVideoBackground() const {
    return skin_ ? &skin_->Script().VideoBackground() : nullptr;
}

// The message box and both video windows take their pictures from the skin now loaded; the video
// windows show theirs until a video is shown.
void TDVDMain::ApplySkinPictures() {
    if (!skin_) {
        return;
    }
    if (ErrMessage != nullptr) {
        ErrMessage->ApplySkin(skin_->Script().MessagesBitmap());
    }
    // A picture that plays or stands paused stays in front; with nothing shown the skin's picture shows.
    const uint32_t state = playControl_ ? playControl_->GetPlayState() : kPlayStateNoEngine;
    const bool videoShown =
        state == kPlayStatePlaying || state == kPlayStatePaused || state == kPlayStateScanning;
    SetVideoBackgrounds(SkinVideoBackground(), videoShown ? -1 : 1);
}

void TDVDMain::LoadSkin(const std::string& path) {
    if (!opener_->AfterStart([this, path] { LoadSkin(path); })) {
        LoadSkin(path, true);
    }
}

void TDVDMain::SetSettingsFolder(const std::string& folder) {
    // A folder that is not there (a typo) keeps the settings and keys in use, which reading it would drop.
    const std::string settings = TPlayerFolders::AsFolder(folder);
    std::error_code error;
    if (!std::filesystem::is_directory(settings, error)) {
        ShowError(u"Unable to find the folder : " + Wide(folder));
        return;
    }
    folders_.Settings = settings;
    placement_.SetFolder(folders_.Settings);
    ReloadSettings();
}

void TDVDMain::LoadAspectProfile(const std::string& name) {
    aspectDialog_->LoadProfileFile(name);
}

void TDVDMain::RemoteCode(const std::string& code) {
    // While the settings dialog is open a code is shown there, and learnt when it waits for one.
    if (configForm_ != nullptr && configForm_->isVisible()) {
        configForm_->ShowRemoteCode(code);
        if (configForm_->IsWaitingForRemoteCode()) {
            configForm_->AssignRemoteCode(code);
        }
        return;
    }
    bridge_->ExecuteRemoteCode(code);
}

void TDVDMain::HideInterface() {
    if (skin_) {
        skin_->HideInterface();
    }
}

// Every form of the player that keeps a place comes wholly onto its monitor, so that one left on a
// monitor that is gone can be brought back.
void TDVDMain::ResetWindowsPosition() {
    QWidget* const forms[] = {video_,
                              configForm_,
                              playlistWindow_->Form(),
                              fileManHost_->Form(),
                              bookmarkDialog_->BookMark(),
                              chaptersWindow_->Form(),
                              filtersExplorer_->Form(),
                              infoDialogs_->DVDAssign(),
                              ErrMessage,
                              infoDialogs_->GoToPos(),
                              aspectDialog_->Form(),
                              skin_ ? skin_->Script().MainForm() : nullptr};
    for (QWidget* form : forms) {
        if (form != nullptr) {
            TFormPlacement::MoveOntoMonitor(*form);
        }
    }
}

void TDVDMain::SetSilent(bool silent) {
    silent_ = silent;
    if (ErrMessage != nullptr) {
        ErrMessage->SetSilent(silent);
    }
    if (YesNo != nullptr) {
        YesNo->SetSilent(silent);
    }
}

void TDVDMain::SetEditMode(bool on, win::HWND sender) {
    attachedEditor_ = on ? sender : 0;
    ApplyEditorLock(on);
}

// While an editor edits the profile, the player neither opens nor edits one, and the subtitles on the
// picture are the ones the editor sends.
void TDVDMain::ApplyEditorLock(bool on) {
    editorLock_ = on;
    videoMenu_->SetEditMode(editorLock_);
    actions_->SetAllowed("Ac_OpenProfile", !on);
    actions_->SetAllowed("Ac_EditProfile", !on);
    LeaveSubtitlesToEditor(on);
}

// The player's own sender stays quiet while the editor sends (a new disc would otherwise put the
// player's profile over the editor's pages); once the editor lets go, the player's profile (the one the
// editor handed over on leaving, if any) goes back to the core.
void TDVDMain::LeaveSubtitlesToEditor(bool leave) {
    TProfileSubtitles* subtitles = ProfileSubtitles();
    if (subtitles == nullptr || subtitles->AutoSend() != leave) {
        return;
    }
    subtitles->SetAutoSend(!leave);
    if (!leave && subtitles->Profile().CurrentLanguage != nullptr) {
        subtitles->Resend();
        // New pages leave the picture without subtitles until the clock reports a time; shown again,
        // a paused picture takes the subtitle of its time at once.
        subtitles->Show(subtitles->Shown());
    }
}

int32_t TDVDMain::GetTimeCode() {
    return playControl_ ? playControl_->GetTimeCode() : 0;
}

bool TDVDMain::GetDiscId(uint32_t* high, uint32_t* low) {
    return playControl_ && playControl_->GetDiscId(high, low);
}

TProfileSubtitles* TDVDMain::ProfileSubtitles() const {
    return playControl_ ? dynamic_cast<TProfileSubtitles*>(playControl_->Controllers().ProfileSubtitles.get())
                        : nullptr;
}

void TDVDMain::CloseProfile() {
    opener_->CloseProfile();
}

void TDVDMain::ShowProfileSubtitles(bool shown) {
    if (auto* subtitles = ProfileSubtitles()) {
        subtitles->Show(shown);
    }
}

void TDVDMain::RunCommandWord(const std::string& word) {
    bridge_->RunAction(bridge_->FindActionByCommand(word, nullptr));
}

uint8_t TDVDMain::OnPlayerEvent(uint32_t event, intptr_t a, intptr_t b, intptr_t c) {
    if (event == kEventTitleChapter && video_ != nullptr) {
        video_->OnTitleChapterChanged(a, b);
    }
    if (event == kEventTitleChapter) {
        chaptersWindow_->OnTitleChapterChanged(a, b);
    }
    aspectDialog_->OnPlayerEvent(event);
    return events_->OnPlayerEvent(event, a, b, c);
}

void TDVDMain::EnableShortcuts() {
    actionControler_.ApplyShortcuts();
    shortcutFilter_->SetEnabled(true);
}

void TDVDMain::DisableShortcuts() {
    actionControler_.ClearShortcuts();
    shortcutFilter_->SetEnabled(false);
}

void TDVDMain::FormMouseWheelUp() {
    mouse_->WheelUp();
}

void TDVDMain::FormMouseWheelDown() {
    mouse_->WheelDown();
}

void TDVDMain::RunDoubleClickFunction() {
    mouse_->RunDoubleClickFunction();
}

void TDVDMain::VideoPanelMouseDown() {
    if (video_ != nullptr) {
        video_->PanelMouseDown();
    }
}

std::vector<plat::shell::OpticalDrive> TDVDMain::OpticalDrives() const {
    return opener_->Drives();
}

void TDVDMain::PlaySourceChosen() {
    opener_->ForgetOpenedDisc();
}

QAction* TDVDMain::FindActionByCommand(std::string_view text, std::string* arguments) const {
    return bridge_->FindActionByCommand(text, arguments);
}

void TDVDMain::SetSeekTarget(uint32_t ms) {
    actions_->SetSeekTarget(ms);
}

uint32_t TDVDMain::SeekTarget() const {
    return actions_->SeekTarget();
}

void TDVDMain::GoToSeekPos() {
    if (QAction* seek = actions_->Find("Act_GoToSeekPos")) {
        seek->trigger();
    }
}

QMenu* TDVDMain::PlaySourceMenu() const {
    return playMenu_.get();
}

bool TDVDMain::IsDVDMode() const {
    return video_ != nullptr && video_->Mode() == TVideo::kModeDisc;
}

bool TDVDMain::IsFileMode() const {
    return video_ != nullptr && video_->Mode() == TVideo::kModeFile;
}

void TDVDMain::SwitchToFileMode() {
    if (playMenu_) {
        playMenu_->SetDiscItemsEnabled(false);
    }
    if (skin_) {
        skin_->Script().SetModeButtons(false, true);
    }
    if (video_ != nullptr) {
        video_->SetMode(TVideo::kModeFile);
    }
}

void TDVDMain::SwitchToDiscMode() {
    if (playMenu_) {
        playMenu_->SetDiscItemsEnabled(true);
    }
    if (skin_) {
        skin_->Script().SetModeButtons(true, true);
    }
    if (video_ != nullptr) {
        video_->SetMode(TVideo::kModeDisc);
    }
}

// The queue's current entry is the next to play until it has played: a file opened some other way
// plays before it.
void TDVDMain::PlayNextQueueItem(bool stopAtEnd) {
    if (const TPlaylistItem* current = playQueue_.GetItem(-1, false);
        current != nullptr && !opener_->PlayedLast(*current)) {
        PlayQueueItem(-1);
        return;
    }
    const int32_t before = playQueue_.GetCurrent();
    const int32_t index = playQueue_.Next();
    if (stopAtEnd && index == before) {
        bridge_->RunAction(actions_->Find("Ac_Stop"));
        return;
    }
    PlayQueueItem(index);
}

void TDVDMain::PlayPreviousQueueItem() {
    PlayQueueItem(playQueue_.Prev());
}

void TDVDMain::SetProfileForNewMedia(std::u16string profile) {
    events_->SetProfileForNewMedia(std::move(profile));
}

void TDVDMain::ResetDisplays() {
    events_->ResetDisplays();
    chaptersWindow_->ForgetPlaying();
}

void TDVDMain::ShowVideo(bool show) {
    events_->ShowVideo(show);
}

void TDVDMain::RestoreSkinBackground() {
    events_->RestoreSkinBackground();
}

void TDVDMain::UpdateBackground(int32_t backgroundSwitch) {
    events_->UpdateBackground(backgroundSwitch);
}

void TDVDMain::ShowProfileName(const QString& name) {
    if (skin_) {
        skin_->Script().SetProfileName(name);
    }
}

void TDVDMain::DiscInformationChanged() {
    infoDialogs_->RefreshDVDInfo();
}

void TDVDMain::ShowMediaName(const QString& name) {
    if (video_ != nullptr) {
        video_->ShowMediaName(name);
    }
}

// Playing does not bring back a player minimised as one.
void TDVDMain::RestoreMinimizedVideo() {
    if (video_ != nullptr && video_->isMinimized() && !minimize_->Minimized()) {
        video_->showNormal();
    }
}

void TDVDMain::PlayStarted() {
    aspectDialog_->AfterPlay();
}

bool TDVDMain::ShowFileManager() {
    QAction* fileManager = actions_->Find("Ac_ShowFileMan");
    if (fileManager == nullptr || !fileManager->isEnabled()) {
        return false;
    }
    fileManager->trigger();
    return true;
}

void TDVDMain::HideGoToTime() {
    if (QWidget* goToPos = infoDialogs_->GoToPos()) {
        goToPos->hide();
    }
}

void TDVDMain::CloseBookmarks() {
    if (QWidget* bookMark = bookmarkDialog_->BookMark()) {
        bookMark->close();
    }
}

void TDVDMain::HideFileManager() {
    if (QWidget* fileMan = fileManHost_->Form()) {
        fileMan->hide();
    }
}

bool TDVDMain::ProfileSubtitlesShown() const {
    const TProfileSubtitles* subtitles = ProfileSubtitles();
    return subtitles != nullptr && subtitles->Shown();
}

void TDVDMain::ShowGoToTime(QPoint topLeft) {
    infoDialogs_->ShowGoToTime(topLeft);
}

void TDVDMain::ShowFiltersExplorer() {
    filtersExplorer_->Show();
}

void TDVDMain::ShowError(const std::u16string& text) {
    if (errorHolds_ > 0) {
        heldErrors_.push_back(text);
        return;
    }
    if (ErrMessage != nullptr) {
        ErrMessage->Report(TErrMessage::kPlayerError, plat::text::WideToAnsi(text), false);
    }
}

void TDVDMain::HoldErrors() {
    ++errorHolds_;
}

std::vector<std::u16string> TDVDMain::ReleaseErrors() {
    errorHolds_ = std::max(errorHolds_ - 1, 0);
    return errorHolds_ == 0 ? std::exchange(heldErrors_, {}) : std::vector<std::u16string>();
}

int32_t TDVDMain::DriveIndexFromMask(uint32_t unitMask) {
    for (int32_t index = 0; index < 26; ++index) {
        if ((unitMask & (1u << index)) != 0) {
            return index;
        }
    }
    return 26;
}
