#pragma once
// What the main form's actions use of the main form: the play control and the opener that play, stop
// and switch modes, the play queue's steps, the profile subtitles' switch, the screen mode and the
// windows' stacking and places, the skin's main window (which Close Actual Dialog leaves open) and Quit.
#include <cstdint>

class TMediaOpener;
class TPlayControl;
class TPlayerSkin;

class IMainActionsHost {
public:
    virtual ~IMainActionsHost() = default;

    // Null while there is none.
    virtual TPlayControl* PlayControl() const = 0;
    virtual TPlayerSkin* Skin() const = 0;
    virtual TMediaOpener& Opener() = 0;

    virtual bool IsDVDMode() const = 0;
    virtual bool IsFileMode() const = 0;
    virtual void PlayNextQueueItem(bool stopAtEnd) = 0;
    virtual void PlayPreviousQueueItem() = 0;
    virtual bool ProfileSubtitlesShown() const = 0;
    virtual void ShowProfileSubtitles(bool shown) = 0;
    virtual void SetScreenMode(int32_t mode) = 0;
    virtual void SetVideoStayOnTop(bool on) = 0;
    // The player comes back as one, the window of the screen mode with the keys.
    virtual void OnApplicationRestore() = 0;
    virtual void ResetWindowsPosition() = 0;
    virtual void Ac_QuitExecute() = 0;
};
