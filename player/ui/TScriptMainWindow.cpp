/*
 * Answers the scripts' main-window calls by passing them on to the host, the action list or the
 * bridge, which owns this object. The video and fullscreen forms are asked of the host on each
 * call and may be absent. Then setters do nothing, and getters answer nullopt, false or an empty
 * rect.
 */
#include "player/ui/TScriptMainWindow.h"

#include "platform/win/Message.h"
#include "player/model/playlist/TPlayList.h"
#include "player/ui/TFullscreen.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMediaOpener.h"
#include "player/ui/TPlayerSkin.h"
#include "player/ui/TScriptBridge.h"
#include "player/ui/TVideo.h"
#include "shared_ui/windows/TEdgeResize.h"

#include <QAction>

TScriptMainWindow::TScriptMainWindow(IScriptMainWindowHost& main, TMainActions& actions,
                                     TScriptBridge& bridge)
    : main_(main), actions_(actions), bridge_(bridge) {}

// Commands are named without the actions' "Ac_" prefix: "AC_PLAY" names no command.
std::optional<std::string> TScriptMainWindow::FindActionByCommand(const std::string& command) {
    // Arguments in parentheses are dropped, so "Name(3)" finds the same action as "Name". The
    // answer is the action's object name, ready for ExecuteAction.
    const QAction* action = bridge_.FindActionByCommand(command, nullptr);
    return action != nullptr ? std::optional<std::string>(action->objectName().toStdString()) : std::nullopt;
}

void TScriptMainWindow::ExecuteAction(const std::string& action) {
    // This takes an action name, not a command name; an unknown name is ignored. Unlike the
    // bridge's RunAction, Ac_Quit is triggered here directly.
    if (QAction* found = actions_.Find(action)) {
        found->trigger();
    }
}

void TScriptMainWindow::SetActionChecked(const std::string& action, bool checked) {
    if (QAction* found = actions_.Find(action)) {
        // setChecked changes the check state and emits toggled but not triggered, so handlers
        // connected to triggered do not run.
        found->setChecked(checked);
    }
}

void TScriptMainWindow::ExecuteRemoteCode(const std::string& code) {
    bridge_.ExecuteRemoteCode(code);
}

void TScriptMainWindow::PostMessage(uint32_t message) {
    plat::win::PostMessage(main_.Handle(), message, 0, 0);
}

bool TScriptMainWindow::DirectControl() const {
    return actions_.DirectControl();
}

void TScriptMainWindow::SetDirectControl(bool on) {
    actions_.SetDirectControl(on);
}

plat::win::HWND TScriptMainWindow::Handle() const {
    return main_.Handle();
}

std::optional<uint8_t> TScriptMainWindow::VideoMode() const {
    const TVideo* video = main_.VideoForm();
    // With no video form the answer is nullopt, which keeps it apart from mode 0.
    return video != nullptr ? std::optional<uint8_t>(video->Mode()) : std::nullopt;
}

void TScriptMainWindow::SetScreenMode(int32_t mode) {
    main_.SetScreenMode(mode);
}

void TScriptMainWindow::SetVideoStayOnTop(bool on) {
    // The action's check mark is set first so that the menu matches; an unknown name skips only
    // the check mark, and the host still applies the setting.
    if (QAction* action = actions_.Find("Ac_VideoOnTop")) {
        action->setChecked(on);
    }
    main_.SetVideoStayOnTop(on);
}

void TScriptMainWindow::ApplyVideoStayOnTop() {
    main_.ApplyVideoStayOnTop();
}

void TScriptMainWindow::SetContextMenuAllowed(bool allowed) {
    main_.SetContextMenuAllowed(allowed);
}

void TScriptMainWindow::ShowVideoCaption(bool shown) {
    if (TVideo* video = main_.VideoForm()) {
        if (auto* caption = video->findChild<QWidget*>("Pn_Caption")) {
            caption->setVisible(shown);
        }
    }
}

bool TScriptMainWindow::VideoHasSizingBorder() const {
    const TVideo* video = main_.VideoForm();
    return video != nullptr && video->SizingBorder().Enabled();
}

void TScriptMainWindow::SetVideoSizingBorder(bool on) {
    if (TVideo* video = main_.VideoForm()) {
        video->SizingBorder().SetEnabled(on);
    }
}

TScriptRect TScriptMainWindow::VideoBounds() const {
    const TVideo* video = main_.VideoForm();
    if (video == nullptr) {
        return {};
    }
    const QRect frame = video->frameGeometry();
    return {frame.left(), frame.top(), frame.width(), frame.height()};
}

// The bounds are the window's frame, as VideoBounds gives them: the inner size leaves the frame out.
void TScriptMainWindow::SetVideoBounds(const TScriptRect& bounds) {
    if (TVideo* video = main_.VideoForm()) {
        // The frame's extra size is taken off: with a frame of 1000x600 and an inner size of
        // 984x561, bounds of 800x450 resize the inner area to 784x411.
        const QSize frame = video->frameGeometry().size() - video->size();
        video->move(bounds.Left, bounds.Top);
        video->resize(bounds.Width - frame.width(), bounds.Height - frame.height());
    }
}

bool TScriptMainWindow::IsVideoWindowVisible() const {
    const TVideo* video = main_.VideoForm();
    return video != nullptr && video->isVisible();
}

void TScriptMainWindow::SetVideoWindowVisible(bool visible) {
    if (TVideo* video = main_.VideoForm()) {
        video->setVisible(visible);
    }
}

bool TScriptMainWindow::IsFullScreenWindowVisible() const {
    const TFullscreen* fullscreen = main_.FullscreenForm();
    return fullscreen != nullptr && fullscreen->isVisible();
}

// Only the window's visibility: the screen mode stays as it is.
void TScriptMainWindow::SetFullScreenWindowVisible(bool visible) {
    if (TFullscreen* fullscreen = main_.FullscreenForm()) {
        fullscreen->setVisible(visible);
    }
}

void TScriptMainWindow::UpdateVideoBackground(int32_t backgroundSwitch) {
    main_.UpdateBackground(backgroundSwitch);
}

void TScriptMainWindow::HideInterface() {
    main_.HideInterface();
}

void TScriptMainWindow::ShowInterface() {
    // Showing goes through the skin while hiding goes through the host; with no skin, nothing is
    // shown.
    if (TPlayerSkin* skin = main_.Skin()) {
        skin->ShowInterface();
    }
}

// Through the opener, as every other way of opening: a profile alone is loaded for the current media
// with its name shown and kept in the media's disc information.
int32_t TScriptMainWindow::OpenFile(const char16_t* media, const char16_t* profile, bool dontPlay,
                                    int32_t title, bool dontStartList) {
    // Null pointers become empty strings, so a missing profile argument means no profile.
    return main_.Opener().OpenFile(media != nullptr ? media : u"", profile != nullptr ? profile : u"",
                                   dontPlay, title, dontStartList);
}

void TScriptMainWindow::PlayQueueItem(int32_t index) {
    // Any negative index replays the queue's current item: -1 with the current item at 4 plays
    // item 4.
    main_.PlayQueueItem(index < 0 ? main_.PlayQueue().GetCurrent() : index);
}
