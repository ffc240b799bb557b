#pragma once
// What the main form's event handling uses of the main form: the player's object model, the skin and
// the video window whose displays it updates, the remote plug-ins it forwards events to, the bookmark
// folders, the play queue, the player's mode, the error texts, the translated mute text, the
// settings dialog's graph log and the disc information dialog.
#include <string>

class TPlayControl;
class TPlayList;
class TPlayerSkin;
class TPlugIns;
class TStringCollection;
class TVideo;
struct TPlayerFolders;

class IMainFormEventsHost {
public:
    virtual ~IMainFormEventsHost() = default;

    // Each null while it does not exist.
    virtual TPlayControl* PlayControl() const = 0;
    virtual TPlayerSkin* Skin() const = 0;
    virtual TVideo* VideoForm() const = 0;
    virtual TPlugIns* PlugIns() const = 0;

    virtual TPlayList& PlayQueue() = 0;
    virtual const TPlayerFolders& Folders() const = 0;
    virtual const TStringCollection& MainStrings() const = 0;
    virtual bool IsClosing() const = 0;
    virtual bool IsFileMode() const = 0;
    // An editor edits the profile and shows its own subtitles on the player's picture.
    virtual bool EditorLock() const = 0;
    virtual void SwitchToFileMode() = 0;
    virtual void SwitchToDiscMode() = 0;
    // The queue's next entry plays (stopAtEnd: stop when there is none).
    virtual void PlayNextQueueItem(bool stopAtEnd) = 0;
    virtual void ShowError(const std::u16string& text) = 0;
    // The settings dialog's graph log shows the graph just built.
    virtual void RefreshGraphLog() = 0;
    // A shown disc information dialog shows the information of the disc open now.
    virtual void DiscInformationChanged() = 0;
};
