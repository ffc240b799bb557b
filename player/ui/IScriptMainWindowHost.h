#pragma once
// What the command scripts' main-window object uses of the main form: its window, the video and
// full-screen windows, the screen mode and stacking options, the background, the interface, the skin,
// the opener and the play queue.
#include "platform/win/Types.h"

#include <cstdint>

class IScriptPlayList;
class IScriptProfile;
class TFullscreen;
class TMediaOpener;
class TPlayList;
class TPlayerSkin;
class TVideo;

class IScriptMainWindowHost {
public:
    virtual ~IScriptMainWindowHost() = default;

    virtual plat::win::HWND Handle() const = 0;
    // Each null while it does not exist.
    virtual TVideo* VideoForm() const = 0;
    virtual TFullscreen* FullscreenForm() const = 0;
    virtual TPlayerSkin* Skin() const = 0;
    virtual TMediaOpener& Opener() = 0;
    virtual TPlayList& PlayQueue() = 0;

    virtual void SetScreenMode(int32_t mode) = 0;
    virtual void SetVideoStayOnTop(bool on) = 0;
    virtual void ApplyVideoStayOnTop() = 0;
    virtual void SetContextMenuAllowed(bool allowed) = 0;
    // A switch of 0 or more turns the video windows' background on (not 0) or off, -1 keeps it.
    virtual void UpdateBackground(int32_t backgroundSwitch) = 0;
    virtual void HideInterface() = 0;
    // index < 0: the queue's current entry.
    virtual void PlayQueueItem(int32_t index) = 0;
    // The play queue and the subtitle profile as the scripts see them.
    virtual IScriptPlayList* ScriptPlayQueue() = 0;
    virtual IScriptProfile* ScriptProfile() = 0;
};
