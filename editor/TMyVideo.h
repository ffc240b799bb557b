#pragma once
// The editor's video and subtitle operations, the same in both modes: with a play control its
// orders reach the editor's own core (local mode) or, through the remote binding, the running
// player (remote mode). Command texts go to the player's main window as command frames, each
// followed by message 11023.
#include "editor/ISubMoverWindow.h"
#include "platform/win/Types.h"
#include "subtitles/display/TSubDisplay.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

class QImage;
class TLanguage;
class TPlayControl;
class TProfileSubtitles;
class TScriptControl;
class TSubEvents;
class TTitle;
struct TStyles;
template <class T> class TPointer;

class TMyVideo {
public:
    // Aspect the Sub Mover window's picture takes when the core gives no picture rectangle.
    static constexpr double kDefaultMoverAspect = 4.0 / 3.0;
    // The page a language without titles shows its first script on.
    static constexpr int32_t kScriptPreviewPage = 1;

    TMyVideo();

    static constexpr plat::win::UINT kMsgAfterCommand = 11023;

    // The play control (none before start-up and after the close sequence) and its profile
    // subtitle sender, whose profile is the editor's document.
    void BindPlayer(TPlayControl* playControl, TProfileSubtitles* sender);
    // The editor's main window (the sender of command texts) and the player's (0 in local mode).
    void SetWindows(plat::win::HWND editor, plat::win::HWND player);
    // Where deferred play requests go (the main form's 200 ms timer).
    void SetPlayAtHandler(std::function<void(int32_t title, int32_t chapter, uint32_t packedTime)> handler);

    // Sends the text as a command frame and then message 11023; answers the frame's answer, 0 when
    // there is no window.
    int32_t SendPlayerCommand(plat::win::HWND window, std::string_view text);
    // The playing time in ms: the player's answer to "/CMD:GETTIME" in remote mode, else the
    // subtitle clock of the own core (-1 without play control).
    int32_t GetTime();
    int32_t PlayAtTitleTime(int32_t title, int32_t chapter, uint32_t packedTime);
    // The identifier of the playing disc: the player's answers to "/CMD:GETDISKIDHI" and
    // "/CMD:GETDISKIDLO" in remote mode, else the play control's; false, both halves untouched, when
    // there is none.
    bool GetDiscId(uint32_t& high, uint32_t& low);
    // One event list as page `number`: orders 500, 503, 504, 502. -1 without list or play control.
    int32_t LoadSubtitlePages(int32_t number, const TPointer<TStyles>* styles,
                              const TPointer<TSubEvents>* events);
    // The language's styles and every title's page; false without play control or language. A
    // language without titles shows its first script whole as page 1, as the player shows it.
    bool LoadLanguageSubtitles(TLanguage* language);
    // The page a refresh shows (order 505): the title being edited; page 1, where a language without
    // titles previews its script; else the title the player shows a media file of the language (-1
    // for its title 255, which leaves the core the page of what plays).
    static int32_t PageToShow(const TLanguage* language, const TTitle* edited);
    // The language's pages, then the page to show, then the subtitles switched on: switching them on
    // puts the shown page's subtitle of the playing time on the picture, also while it stands paused,
    // where a page chosen after that stays blank until the clock moves.
    void RefreshLanguage(TLanguage* language, const TTitle* edited);
    // Empties the sender's profile, which is the document. Nothing is sent: the picture shows what the
    // next refresh sends (for an empty profile, no subtitles), so that a profile opened right after
    // takes the place of the subtitles shown without a gap.
    bool ClearProfileSubtitles();
    bool ShowProfileSubtitles();
    bool HideProfileSubtitles();
    // Order 505: the profile title whose page is shown. -1 without play control.
    int32_t ShowSubtitlePage(int32_t number);
    // Order 151 in local mode; "/CMD:SHOWVIDEOWIN" to the player in remote mode.
    void ShowVideoWindow();

    // Frame `number` of the own core's capture ring (order 400) as an image and its time in ms; false
    // without it, and in remote mode, where the frame's bytes live in the player's process.
    bool GetCapturedFrame(uint32_t number, QImage* image, int32_t* time);
    // The on-video display: laid out with the core's renderer, drawn by the Sub Mover window.
    TSubDisplay& Display() { return display_; }
    // Only the default style, without a new layout, and no blocks.
    void ResetDisplay();
    void SetDisplayEnabled(bool on, bool noRender) { display_.SetEnabled(on, noRender); }
    void SetDisplayStyle(const TSubtitleStyleRecord& style) { display_.SetStyle(style); }
    bool SetDisplayBlock(std::uint32_t key, std::span<const std::byte> block) {
        return display_.SetBlock(key, block);
    }
    bool SelectDisplayBlock(std::uint32_t key) { return display_.SelectBlock(key); }
    bool GoToDisplaySlot(std::int32_t number, std::int32_t* stoppedAt) {
        return display_.GoToSlot(number, stoppedAt);
    }
    // The mover takes a non-zero aspect; the display takes the mapping (laid out again unless
    // `noLayout`); the mover shows the current slot again.
    void RenderDisplay(const TSubScreenControler* mapping, bool noLayout, double aspect);

    // The Sub Mover window (none before the forms exist and after it went); it takes the callback, the
    // position sink and the release gate given so far.
    void SetSubMoverWindow(ISubMoverWindow* window);
    // The mover bound to the display, on the colour key of the settings, or unbound. In remote mode it
    // stays unbound: the video is the player's, there is nothing to lie over.
    void AttachSubMover();
    void DetachSubMover();
    // Told of clicks and double clicks on the on-video subtitles, where a release puts the grabbed
    // event, and asked whether a release may act at all; kept for a window that comes later.
    void SetMoverCallback(ISubMoverWindow::MoverCallback callback);
    void SetMoverPositionSink(ISubMoverWindow::PositionSink sink);
    void SetMoverReleaseGate(ISubMoverWindow::ReleaseGate gate);
    // A drag previews the place the release will store: explicit positions for a v4+ script, margins
    // otherwise; kept for a window that comes later.
    void SetMoverExplicitPosition(bool explicitPosition);
    void SetAspectRatio(double aspect);
    // Local mode with a player: the window goes over the picture rectangle the core gives (order 308;
    // the whole panel when it gives none) and the display is laid out for it. False otherwise.
    bool PlaceSubMover();
    // Hides the window when forced, or when neither the video window nor the window is active and it
    // is not being shown.
    void HideSubMover(bool force);
    static bool ShouldHideSubMover(bool force, bool videoOrMoverActive, bool showing);
    bool IsSubMoverVisible() const { return moverWindow_ != nullptr && moverWindow_->IsVisible(); }
    // The display goes to the slot the slot source names (the events preview's current column; without
    // one the slot of the playing time); the window shows and is placed. Nothing in remote mode.
    void ShowSubMover();
    void SetSlotSource(std::function<std::int32_t()> source) { slotSource_ = std::move(source); }

    bool IsRemote() const { return player_ != 0; }
    bool HasPlayControl() const { return playControl_ != nullptr; }
    plat::win::HWND PlayerWindow() const { return player_; }
    plat::win::HWND EditorWindow() const { return editor_; }

private:
    bool AskPlayerDiscId(uint32_t& high, uint32_t& low);
    bool LoadScriptAsTitleOne(TLanguage& language, TScriptControl& script);

    TPlayControl* playControl_ = nullptr;
    TProfileSubtitles* sender_ = nullptr;
    plat::win::HWND editor_ = 0;
    plat::win::HWND player_ = 0;
    std::function<void(int32_t, int32_t, uint32_t)> playAt_;
    TSubDisplay display_;
    ISubMoverWindow* moverWindow_ = nullptr;
    bool showingMover_ = false;
    std::function<std::int32_t()> slotSource_;
    ISubMoverWindow::MoverCallback moverCallback_;
    ISubMoverWindow::PositionSink positionSink_;
    ISubMoverWindow::ReleaseGate releaseGate_;
    bool moverExplicitPosition_ = true;
};
