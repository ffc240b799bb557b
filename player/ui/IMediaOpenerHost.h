#pragma once
// What the media opener uses of the main form: the player's object model (play control, play queue,
// profile subtitles, settings), the mode the video window holds, the displays and the video window it
// updates around playback, the file manager, the mount watch and the error texts.
#include <QString>

#include <string>
#include <vector>

class TPlayControl;
class TPlayList;
class TProfileSubtitles;
class TTovrinConfig;

class IMediaOpenerHost {
public:
    virtual ~IMediaOpenerHost() = default;

    // The player's object model; PlayControl and ProfileSubtitles are null before the main form made them.
    virtual TPlayControl* PlayControl() const = 0;
    virtual TPlayList& PlayQueue() = 0;
    virtual TProfileSubtitles* ProfileSubtitles() const = 0;
    virtual TTovrinConfig& Config() = 0;
    virtual std::string ProgramFolder() const = 0;
    // The mount table the optical drives' discs are read from.
    virtual const std::string& MountTable() const = 0;
    // Discs that arrive are played (a disc image was handed to the mounting tool).
    virtual void SetMountPending(bool pending) = 0;

    virtual bool IsDVDMode() const = 0;
    virtual bool IsFileMode() const = 0;
    // An editor edits the profile and shows its own subtitles on the player's picture.
    virtual bool EditorLock() const = 0;
    virtual void SwitchToFileMode() = 0;
    virtual void SwitchToDiscMode() = 0;

    // The displays and the video windows (see TMainFormEvents).
    virtual void SetProfileForNewMedia(std::u16string profile) = 0;
    virtual void ResetDisplays() = 0;
    virtual void ShowVideo(bool show) = 0;
    virtual void RestoreSkinBackground() = 0;
    // The profile name the skin's displays show (empty: none).
    virtual void ShowProfileName(const QString& name) = 0;
    // The current disc's information was saved: the disc information dialog, when shown, reads it again.
    virtual void DiscInformationChanged() = 0;
    // The video window's caption names the media file.
    virtual void ShowMediaName(const QString& name) = 0;
    // A minimised video window comes back before playback starts.
    virtual void RestoreMinimizedVideo() = 0;
    // After each play request, whether it played or not.
    virtual void PlayStarted() {}
    // Runs the file manager's action; false while it has no handler or is disabled.
    virtual bool ShowFileManager() = 0;
    // Stop puts the go-to-time dialog away and closes the bookmark manager; disc mode hides the file
    // manager.
    virtual void HideGoToTime() = 0;
    virtual void CloseBookmarks() = 0;
    virtual void HideFileManager() = 0;

    virtual void ShowError(const std::u16string& text) = 0;
    // While a playback starts, the errors reported are held back, so that the opener tells them with
    // the file or disc they belong to; the hold ends with what was held.
    virtual void HoldErrors() = 0;
    virtual std::vector<std::u16string> ReleaseErrors() = 0;
};
