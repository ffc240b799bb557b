#pragma once
// The player's main form: created first, never shown, owner of the player's object model (the core
// link, the player hub, the settings) and the player's inbox for command texts, core orders from the
// editor, volume arrivals and removals, dropped files and the private messages of scripts and
// threads. Its window, of class "TDVDMain", is found by other processes under the title
// "TovrinPlayer", which it takes at the end of FormCreate.
#include "platform/win/Types.h"
#include "player/dialogs/config/IConfigHost.h"
#include "player/model/hub/TDesktopHubEnvironment.h"
#include "player/model/mainwindow/IMainWindowServices.h"
#include "player/model/playlist/TPlayList.h"
#include "player/model/settings/TTovrinConfig.h"
#include "player/scripting/actions/TActionControler.h"
#include "player/ui/ICommandTarget.h"
#include "player/ui/IFullscreenHost.h"
#include "player/ui/IMainActionsHost.h"
#include "player/ui/IMainFormEventsHost.h"
#include "player/ui/IMediaOpenerHost.h"
#include "player/ui/IPlaySourceHost.h"
#include "player/ui/IScriptBridgeHost.h"
#include "player/ui/ISkinActionHost.h"
#include "player/ui/IVideoHost.h"
#include "player/ui/PlayerCaption.h"
#include "player/ui/TApplicationHints.h"
#include "player/ui/TFormOnDemand.h"
#include "player/ui/TFormPlacement.h"
#include "player/ui/TMediaOpener.h"
#include "player/ui/TMouseCursor.h"
#include "player/ui/TPlayerFolders.h"
#include "player/ui/TPlayerTranslation.h"
#include "subtitles/translator/TStringCollection.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QImage;
class TMainControl;
class TPlugIns;
class TProfileControllerFactory;
class TPluginDecoderHost;
class TProfileSubtitles;
namespace plat::display {
class DisplayModes;
}
namespace plat::win {
class NamedMutex;
}
class TMainActions;
class TMainFormEvents;
class TMountWatcher;
class TMouseFunctions;
class TMouseGestures;
class TScreenCapture;
class TPlayControl;
class TPlayerSkin;
class TChapters;
class TChaptersWindow;
class TConfig;
class IScriptSettingsDialog;
class TVersionCheck;
class TVersionCheckDialogs;
class TPlaySourceMenu;
class TFullscreen;
class TApplicationMinimize;
class TAspectDialog;
class TBookmarkDialog;
class TFiltersExplorer;
class TInfoDialogs;
class TPlaylistWindow;
class TFileManHost;
class TScreenMode;
class TScriptBridge;
class TShortcutFilter;
class TStaticHoverButton;
class TTexHoverButton;
class TVideo;
class TVideoMenu2;

class TDVDMain : public QWidget,
                 public ICommandTarget,
                 public IMainWindowServices,
                 public IFullscreenHost,
                 public IPlaySourceHost,
                 public ISkinActionHost,
                 public IConfigHost,
                 public IMediaOpenerHost,
                 public IMainFormEventsHost,
                 public IMainActionsHost,
                 public IScriptBridgeHost,
                 public IVideoHost {
public:
    static constexpr const char* kClassName = "TDVDMain";
    static constexpr const char* kCaption = kPlayerCaption;
    static constexpr const char* kFindTitle = "TovrinPlayer";
    // The icons of the kinds of files, in the system folder.
    static constexpr const char* kFileTypeIconsFolder = "Icons/";

    // Private messages of the main form.
    static constexpr plat::win::UINT kMsgEditorLock = 1532;
    static constexpr plat::win::UINT kMsgShowSettings = 1533;
    static constexpr plat::win::UINT kMsgQuit = 1534;
    static constexpr plat::win::UINT kMsgRestore = 1936;
    static constexpr plat::win::UINT kMsgSettingsClosed = 2225;
    static constexpr plat::win::UINT kMsgPluginCommand = 2258;
    static constexpr plat::win::UINT kMsgAutoexec = 5345;
    static constexpr plat::win::UINT kMsgVersionAnswer = 9912;
    // To the attached editor: wParam 0 asks it to close (1 closed, 0 refused), 1 to come forward.
    static constexpr plat::win::UINT kMsgEditorRequest = 2023;

    // Constructs the members; the window and the model come with FormCreate.
    explicit TDVDMain(QWidget* owner = nullptr);
    ~TDVDMain() override;

    // Where the settings stop the program when the main form has closed (the application's loop).
    void SetOnClosed(std::function<void()> onClosed) { onClosed_ = std::move(onClosed); }
    // The mount table watched for volume arrivals (the system's by default).
    void SetMountTable(std::string path) { mountTable_ = std::move(path); }
    // The lock that makes this player the first instance. Once a quit goes ahead the player lets go of
    // it and of the title other starts find it by, so that a start meanwhile becomes the first instance
    // instead of handing its command line to a player that is going.
    void HoldInstanceLock(std::unique_ptr<plat::win::NamedMutex> lock);
    const std::string& MountTable() const override { return mountTable_; }

    void FormCreate();
    void SetVideoForm(TVideo* video) { video_ = video; }
    TVideo* VideoForm() const override { return video_; }
    // The chapters window, bound to the player's titles from InitAfterForms until the player goes
    // (none: the window goes); Ac_Chapters shows and hides it.
    void SetChaptersForm(TChapters* chapters);
    TChaptersWindow& ChaptersWindow() { return *chaptersWindow_; }
    // The full-screen form; screen modes switch once both video forms are set.
    void SetFullscreenForm(TFullscreen* fullscreen);
    TFullscreen* FullscreenForm() const override { return fullscreen_; }
    // The window the skin's windows stand around: the video window, or the full-screen one.
    QWidget* SkinAnchor() const override;
    void InitAfterForms(bool useDefaultSkin);
    int32_t ProcessCommandLine(const std::string& text, plat::win::HWND sender);
    // The enabled remote plug-ins start unless "NOPLUG" was given (forced: also then); the number
    // started.
    int32_t StartPlugins(bool force) override;
    // Lists the plug-ins of the program's "Plug-ins" folder again; plug-ins that were running run again.
    void ScanPlugins() override;
    // The command that shows the filters explorer.
    void ShowFiltersExplorer() override;
    void ReloadFavoriteFilters() override;
    void PostAutoexecScript();
    // Asks the maker's site for a newer build (-1 while a check is pending); the answer arrives as
    // message 9912 and is evaluated by OnVersionAnswer.
    int32_t StartVersionCheck(bool askedByUser);
    void OnVersionAnswer();
    TVersionCheck* VersionCheck() const { return versionCheck_.get(); }
    const TStringCollection& MainStrings() const override { return mainStrings_; }

    void Ac_QuitExecute() override;
    // The settings dialog, shown by Ac_EnterConfig (none: the command does nothing).
    void SetConfigForm(TConfig* config);
    // The program's own settings dialog, made the first time it is asked for: it is the largest form,
    // and most starts never show it.
    void MakeConfigFormOnDemand();
    // The settings dialog once made; null before.
    TConfig* ConfigForm() const { return configForm_; }
    // The settings dialog, made now when it is made on demand; null when there is none.
    TConfig* RequireConfigForm();
    // The settings dialog as the command scripts reach it; null without one.
    IScriptSettingsDialog* ScriptSettingsDialog() const override;

    // IConfigHost
    std::string ProgramFolder() const override { return folders_.Program; }
    std::string SettingsFolder() const override { return folders_.Settings; }
    std::string SystemFolder() const override { return folders_.System; }
    std::vector<std::string> OpticalDriveRoots() const override;
    TActionControler& Commands() override { return actionControler_; }
    IHintSettings& Hints() override { return hints_; }
    // Every command's action gets its stored shortcut back / loses it (dialogs that take keys).
    void EnableShortcuts() override;
    void DisableShortcuts() override;
    void ApplySkin(const std::string& fileName) override;
    bool ReadSkinFirstLine(const std::string& archivePath, std::string& firstLine, QImage* preview) override;
    bool ApplyFileAssociations(bool force) override;
    void Translate(QWidget& form, TStringCollection& strings) override;
    // A form made after the start translated the forms takes the language the same way.
    void TranslateForm(QWidget& form);
    void SettingsClosed(bool saved) override;
    TMainControl* CoreLink() override { return mainControl_.get(); }
    IFiltersInfo* FilterInfo() override;
    std::u16string GraphLog() override;
    plat::win::HWND OwnerWindow() const override { return handle_; }
    // The settings dialog's graph log follows each graph the player builds.
    void RefreshGraphLog() override;
    // The wheel and the double click of the video windows.
    void FormMouseWheelUp() override;
    void FormMouseWheelDown() override;
    void RunDoubleClickFunction() override;

    // The mode the video window holds: disc or media file.
    bool IsDVDMode() const override;
    bool IsFileMode() const override;
    void SwitchToFileMode() override;
    void SwitchToDiscMode() override;
    // The queue's next entry (stopAtEnd: stop when there is none) or previous entry plays.
    void PlayNextQueueItem(bool stopAtEnd) override;
    void PlayPreviousQueueItem() override;
    bool ProfileSubtitlesShown() const override;
    // Closing by any other way than Quit runs Quit instead.
    void closeEvent(QCloseEvent* event) override;

    plat::win::LRESULT WndProc(plat::win::UINT msg, plat::win::WPARAM wParam, plat::win::LPARAM lParam);

    // The files dropped on the player's windows: one is opened; several replace the play queue, in
    // their order, and play one after the other from the first.
    void OnDropFiles(const std::vector<std::string>& files) override;
    void OnVolumeArrival(const std::string& root);
    void OnVolumeRemoval(const std::string& root);

    // ICommandTarget
    bool IsClosing() const override { return closing_; }
    void OpenFile(const std::string& path) override;
    void EnqueueFile(const std::string& path) override;
    void PlayQueueItem(int32_t index) override;
    void DeletePlaylistItem(int32_t index) override;
    void BringVideoToFront() override;
    void SetScreenMode(int32_t mode) override;
    void LoadSkin(const std::string& path) override;
    void SetSettingsFolder(const std::string& folder) override;
    void SetPluginsOff() override { pluginsOff_ = true; }
    void LoadAspectProfile(const std::string& name) override;
    void RemoteCode(const std::string& code) override;
    void HideInterface() override;
    void SetSilent(bool silent) override;
    void SetEditMode(bool on, plat::win::HWND sender) override;
    void ResetWindowsPosition() override;
    int32_t GetTimeCode() override;
    bool GetDiscId(uint32_t* high, uint32_t* low) override;
    void CloseProfile() override;
    void ShowProfileSubtitles(bool shown) override;
    void RunCommandWord(const std::string& word) override;

    // IMainWindowServices
    uint8_t OnPlayerEvent(uint32_t event, intptr_t a, intptr_t b, intptr_t c) override;

    // IFullscreenHost (IsClosing and RunDoubleClickFunction above)
    void VideoPanelMouseDown() override;

    // IMediaOpenerHost (the rest above and below)
    void SetProfileForNewMedia(std::u16string profile) override;
    void ResetDisplays() override;
    void ShowVideo(bool show) override;
    void RestoreSkinBackground() override;
    void ShowProfileName(const QString& name) override;
    void DiscInformationChanged() override;
    void ShowMediaName(const QString& name) override;
    void RestoreMinimizedVideo() override;
    void PlayStarted() override;
    bool ShowFileManager() override;
    void HideGoToTime() override;
    void CloseBookmarks() override;
    void HideFileManager() override;

    // IScriptMainWindowHost (the rest above and below)
    void UpdateBackground(int32_t backgroundSwitch) override;

    // IPlaySourceHost
    std::vector<plat::shell::OpticalDrive> OpticalDrives() const override;
    void PlaySourceChosen() override;

    // ISkinActionHost (the rest above)
    QAction* FindActionByCommand(std::string_view text, std::string* arguments) const override;
    void SetSeekTarget(uint32_t ms) override;
    uint32_t SeekTarget() const override;
    void GoToSeekPos() override;
    QMenu* PlaySourceMenu() const override;
    void ShowGoToTime(QPoint topLeft) override;

    // An error text for the message box (nothing while it does not exist or is silent).
    void ShowError(const std::u16string& text) override;
    void HoldErrors() override;
    std::vector<std::u16string> ReleaseErrors() override;

    // Form places in "Form Pos.ini" of the settings folder.
    void SaveFormPosition(const QWidget* form) override { placement_.Save(form); }
    void LoadFormPosition(QWidget* form) override { placement_.Load(form); }
    const TFormPlacement& Placement() const { return placement_; }
    // The video window on top of the others when the option is on (see TWindowLayering).
    void SetVideoStayOnTop(bool on) override;
    bool VideoStayOnTop() const { return videoStayOnTop_; }
    void ApplyVideoStayOnTop() override;
    void RestackWindows();
    // The open aspect ratio and settings dialogs (with the choosers and questions they opened) go back
    // over the player's other windows, which were just raised or made.
    void RaiseOpenDialogs();
    // The player minimises as one: the window of the screen mode stays minimised, the others leave
    // the desktop (see TApplicationMinimize); it runs when the user minimises one of its main windows.
    void OnApplicationMinimize();
    // The player comes back as one, the window of the screen mode with the keys (see RestorePlayer).
    // Message 1936, Ac_BringToFront and a second start run it.
    void OnApplicationRestore() override;
    // Whether the player is minimised as one.
    bool ApplicationMinimized() const;
    // The windows whose minimising by the user minimises the player: the video window, the full-screen
    // window and the skin's main window.
    bool IsMainPlayerWindow(const QWidget& window) const;
    // Shows or hides the mouse cursor of the whole program.
    void ShowMouseCursor(bool show) override;
    bool MouseCursorShown() const { return cursor_.Shown(); }
    // The background picture of both video windows and their background state (as UpdateBackground).
    void SetVideoBackgrounds(const QImage* bitmap, int state);
    // The skin, once InitAfterForms has loaded it.
    TPlayerSkin* Skin() const override { return skin_.get(); }
    // Loads the named skin (a full path, or a name in the skins folder; the default skin when empty or
    // failing), then gives its pictures to the windows and its windows to the video menu. False when
    // even the default skin failed.
    bool LoadSkin(const std::string& name, bool fullPath);
    void LoadStartupSkin(bool useDefaultSkin);
    // Pushes the settings into the client model.
    void ApplySettings();
    // Translates the forms and texts from the language file the settings name.
    void ApplyTranslation() override;
    // The video menu pops up over the video window and every skin window.
    void RebuildVideoMenuOwners();
    void SetContextMenuAllowed(bool allowed) override;
    TVideoMenu2& VideoMenu() const { return *videoMenu_; }

    plat::win::HWND Handle() const override { return handle_; }
    const TPlayerFolders& Folders() const override { return folders_; }
    TPlayControl* PlayControl() const override { return playControl_.get(); }
    TTovrinConfig& Config() override { return config_; }
    bool EditorLock() const override { return editorLock_; }
    plat::win::HWND AttachedEditor() const { return attachedEditor_; }
    bool PluginsOff() const { return pluginsOff_; }
    bool Silent() const { return silent_; }
    bool MountPending() const { return mountPending_; }
    void SetMountPending(bool pending) override { mountPending_ = pending; }
    TPlayList& PlayQueue() override { return playQueue_; }
    TActionControler& Actions() { return actionControler_; }
    TPlugIns* PlugIns() const override { return plugIns_.get(); }
    // The form's action list "DVDControl": every command of the player.
    const QList<QAction*>& DVDControl() const override;
    TMainActions& MainActions() { return *actions_; }
    TMainFormEvents& Events() { return *events_; }
    TMouseFunctions& MouseFunctions() { return *mouse_; }
    TMouseGestures& MouseGestures() { return *gestures_; }
    TScriptBridge& Bridge() { return *bridge_; }
    // The tips, go-to-time, about, media and disc information dialogs.
    TInfoDialogs& InfoDialogs() { return *infoDialogs_; }
    // The playlist window and the play queue and profile as scripts reach them.
    TPlaylistWindow& PlaylistWindow() { return *playlistWindow_; }
    IScriptPlayList* ScriptPlayQueue() override;
    IScriptProfile* ScriptProfile() override;
    IScriptPlaylistWindow* ScriptPlaylistWindow() const override;
    TBookmarkDialog& BookmarkDialog() { return *bookmarkDialog_; }
    // The aspect ratio dialog's link to this window.
    TAspectDialog& AspectDialog() { return *aspectDialog_; }
    // The display's modes (none where they cannot be read).
    plat::display::DisplayModes* ScreenModes() const { return displayModes_.get(); }
    // The file manager's link to this window.
    TFileManHost& FileManager() { return *fileManHost_; }
    TFiltersExplorer& FiltersExplorer() { return *filtersExplorer_; }
    const std::string& CurrentMedia() const { return opener_->CurrentMedia(); }
    // Opening files and discs, the play and stop actions and the history (from FormCreate on).
    TMediaOpener& Opener() override { return *opener_; }
    // The play-source menu "Pop_Play" (from FormCreate on).
    TPlaySourceMenu* PlayMenu() const { return playMenu_.get(); }
    TProfileSubtitles* ProfileSubtitles() const override;
    int32_t DoubleClickSpeed() const { return doubleClickSpeed_; }
    int32_t DoubleClickHeight() const { return doubleClickHeight_; }

    // The index (0 = A) of the lowest of the first 26 bits set; 26 when none is.
    static int32_t DriveIndexFromMask(uint32_t unitMask);

private:
    // The player comes back as one: its windows in their order and where they stood, the window of the
    // screen mode shown and wholly on its monitor; once that window is back, `keys` (the window of the
    // screen mode when none) gets the keys, then the windows are restacked (the skin's windows and the
    // bookmarks over the video window, the open dialogs over all).
    void RestorePlayer(QWidget* keys);
    static plat::win::LRESULT Procedure(plat::win::HWND hwnd, plat::win::UINT msg, plat::win::WPARAM wParam,
                                        plat::win::LPARAM lParam);
    plat::win::LRESULT OnCopyData(plat::win::WPARAM sender, const plat::win::COPYDATASTRUCT* copy);
    void ReloadSettings();
    // Message 2225: the settings dialog closed, saved or cancelled.
    void OnSettingsClosed(bool saved);
    void ApplyEditorLock(bool on);
    // Ac_EnterConfig shows the settings dialog, made first when made on demand.
    void BindConfigCommand();
    // Translates those with the language the settings name, when its file reads.
    void ApplyLanguage(const std::vector<TPlayerTranslation::Target>& targets);
    void LeaveSubtitlesToEditor(bool leave);
    // The language template the settings ask for (General/GenerateTranslationFile).
    void WriteTranslationTemplate();
    void FormClose();
    // The opening actions that have no handler of the action list's own.
    void BindOpeningActions();
    void ApplySkinPictures();
    const QImage* SkinVideoBackground() const;
    void DeleteTempFiles() const;
    // Other starts no longer find this player.
    void WithdrawInstance();
    // The hidden texture buttons: Bt_Texture carries the dialog buttons' pictures, which Bt_StatTexture
    // hands on to every dialog button of the program while the main form lives.
    void MakeTextureButtons();

    TPlayerFolders folders_;
    TApplicationHints hints_;
    TTovrinConfig config_;
    // Before the skin, whose main window keeps its place here when it goes.
    TFormPlacement placement_;
    std::unique_ptr<plat::display::DisplayModes> displayModes_;
    std::unique_ptr<TProfileControllerFactory> controllerFactory_;
    std::unique_ptr<TMainControl> mainControl_;
    // What the hub asks of the keyboard and the disc; outlives the hub.
    TDesktopHubEnvironment hubEnvironment_;
    std::unique_ptr<TPlayControl> playControl_;
    std::unique_ptr<TMountWatcher> mountWatcher_;
    // The subtitle decoder plug-ins, loading on a thread of their own while the forms are made.
    std::future<std::unique_ptr<TPluginDecoderHost>> decoderHost_;
    std::string mountTable_ = "/proc/self/mountinfo";
    TPlayList playQueue_;
    TActionControler actionControler_;
    std::unique_ptr<TMainActions> actions_;
    std::unique_ptr<TMainFormEvents> events_;
    std::unique_ptr<TMouseFunctions> mouse_;
    std::unique_ptr<TScreenCapture> screenCapture_;
    std::unique_ptr<TScriptBridge> bridge_;
    std::unique_ptr<TInfoDialogs> infoDialogs_;
    std::unique_ptr<TPlaylistWindow> playlistWindow_;
    std::unique_ptr<TBookmarkDialog> bookmarkDialog_;
    std::unique_ptr<TAspectDialog> aspectDialog_;
    std::unique_ptr<TFileManHost> fileManHost_;
    std::unique_ptr<TFiltersExplorer> filtersExplorer_;
    TShortcutFilter* shortcutFilter_ = nullptr;
    TMouseGestures* gestures_ = nullptr;
    TTexHoverButton* texture_ = nullptr;
    TStaticHoverButton* statTexture_ = nullptr;
    std::shared_ptr<TPlugIns> plugIns_;
    std::unique_ptr<TMediaOpener> opener_;
    std::unique_ptr<TPlaySourceMenu> playMenu_;
    TVideo* video_ = nullptr;
    std::unique_ptr<TChaptersWindow> chaptersWindow_;
    TConfig* configForm_ = nullptr;
    TFormOnDemand<TConfig> ownConfigForm_;
    // Skin archives whose script could not be read, with their change time: reported once.
    std::map<std::string, std::filesystem::file_time_type> brokenSkins_;
    std::unique_ptr<TPlayerSkin> skin_;
    std::unique_ptr<TVideoMenu2> videoMenu_;
    TFullscreen* fullscreen_ = nullptr;
    std::unique_ptr<TScreenMode> screenMode_;
    TMouseCursor cursor_;
    std::function<void()> onClosed_;
    TStringCollection mainStrings_;
    std::unique_ptr<TVersionCheckDialogs> versionDialogs_;
    std::unique_ptr<TVersionCheck> versionCheck_;
    std::unique_ptr<plat::win::NamedMutex> instanceLock_;
    // After what it asks about, so that it stops watching the windows first when the form goes.
    std::unique_ptr<TApplicationMinimize> minimize_;
    plat::win::HWND handle_ = 0;
    plat::win::HWND attachedEditor_ = 0;
    int32_t doubleClickSpeed_ = 500;
    int32_t doubleClickHeight_ = 4;
    bool editorLock_ = false;
    bool closing_ = false;
    bool closed_ = false;
    bool mountPending_ = false;
    bool pluginsOff_ = false;
    bool silent_ = false;
    bool videoStayOnTop_ = false;
    int errorHolds_ = 0;
    std::vector<std::u16string> heldErrors_;
};
