#pragma once
// How the main form turns a file, a play-queue entry or a disc into playback: the file's type from
// the settings' extension table, the subtitle profile that goes with it, media files through the play
// queue and the history, disc images through the configured mounting tool, discs from the optical
// drives or a folder, and the actions Play, Stop, Enter File Mode and Enter DVD Mode that switch the
// player between its two modes (which the video window holds). Also starts the subtitle editor with
// the open profile.
//
// A start waits while the core builds its graph (up to the preroll's time limit for a slow source) and
// while the file that did not play is read to tell why; the program's events run meanwhile. Stop stops
// the start waiting; a request to start or switch something else (or to quit) stops it too and is done
// once it has returned. A start stopped or replaced that way says nothing and changes nothing more.
#include "platform/shell/OpticalDrives.h"
#include "player/ui/TPlayHistory.h"
#include "player/ui/TPlayerFolders.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat::win {
class EventPump;
}

class IMediaOpenerHost;
class TPlayControl;
class TPlaylistItem;

class TMediaOpener {
public:
    // The mounting tool when the settings name none: a loop device the desktop mounts.
    static constexpr const char* kDefaultMountTool = "udisksctl loop-setup -r -f";
    static constexpr const char* kEditorProgram = "pellit3";

    // Whether the folder holds a disc's VIDEO_TS folder.
    static bool HasVideoTs(const std::string& folder);

    // How long a start that failed waits for the file to be read to tell why, at most.
    static constexpr std::chrono::milliseconds kDiagnosisWait{1500};

    // The main form must outlive the opener.
    explicit TMediaOpener(IMediaOpenerHost& main);
    ~TMediaOpener();
    // The history's folder and the editor of the program folder.
    void SetFolders(const TPlayerFolders& folders);
    TMediaOpener(const TMediaOpener&) = delete;
    TMediaOpener& operator=(const TMediaOpener&) = delete;

    // The program started for Ac_EditProfile (the editor of the program folder by default).
    void SetEditorProgram(std::string program) { editorProgram_ = std::move(program); }
    // Where the optical drives are listed ("/sys/block"; their discs from the main form's mount table).
    void SetSysBlockFolder(std::string folder) { sysBlockFolder_ = std::move(folder); }
    void SetDiagnosisWait(std::chrono::milliseconds wait) { diagnosisWait_ = wait; }

    // Whether a start waits (the program's events run meanwhile).
    bool Starting() const { return starting_ > 0; }
    // While a start waits: stops it, and keeps the request to be done once it has returned; true then.
    // False, and nothing done, when no start waits.
    bool DeferWhileStarting(std::function<void()> request);
    // While a start waits: keeps the request to be done once it has returned (a request that takes down
    // forms the start's caller may stand on); true then. False, and nothing done, when no start waits.
    bool AfterStart(std::function<void()> request);

    // Opens the file (media, profile, disc image, play list, a DVD folder or its VIDEO_TS.IFO) with its
    // profile (for a media file, an empty profile or one of its companions: the companion profile found
    // beside it now; only another profile is remembered for it). 1 when the file was handled;
    // 0 when a profile cannot be opened for a file that is no media, when dontPlay stopped a media
    // file, or when the file does not exist (said in a message; what played goes on). While an editor
    // edits the profile (the editor lock), only a profile file opens a profile: the editor's subtitles
    // stay on what else opens.
    int32_t OpenFile(const std::u16string& file, const std::u16string& profile, bool dontPlay,
                     int32_t profileTitle, bool dontStartList);
    // index < 0: the queue's current entry; else that entry, which becomes current. Nothing when there
    // is no such entry. An entry that cannot be opened or played is reported and the next one plays.
    void PlayQueueItem(int32_t index);
    // Plays the disc whose root (the folder holding VIDEO_TS, or a disc image) is given. Play after a
    // stop plays it again until a play source is chosen or its volume goes.
    void PlayDisc(const std::string& root);
    // The disc opened last is not played again: the user chose where discs play from.
    void ForgetOpenedDisc() { openedDisc_.clear(); }
    // The volume mounted at the root went: the disc opened from it is not played again; true when the
    // playing disc was read from it.
    bool VolumeRemoved(const std::string& root);

    // Play while a start waits does nothing: that start goes on.
    void Ac_Play();
    void Ac_Stop();
    void Ac_EnterFileMode();
    void Ac_EnterDVDMode();
    // Starts the editor with the open profile; false, after saying so, when it cannot be started.
    bool Ac_EditProfile();
    // Lets the user choose a profile or media file and opens it.
    void OpenProfileDialog();
    // Starts the mounting tool on the image; its disc arrival plays it.
    void MountDiscImage(const std::u16string& image);
    void CloseProfile();

    bool QueuePending() const { return queuePending_; }
    // Whether the entry's file or disc is the last one opened to play (also when it has stopped since).
    bool PlayedLast(const TPlaylistItem& entry) const;
    const std::string& CurrentMedia() const { return currentMedia_; }
    // Where the playing disc is read from (its mount root, folder, image or drive), however Play chose
    // it; empty for a media file and after a stop.
    const std::string& CurrentDisc() const { return currentDisc_; }
    void ForgetDisc() { currentDisc_.clear(); }
    TPlayHistory& History() { return history_; }
    // The optical drives with the mount points of their discs.
    std::vector<plat::shell::OpticalDrive> Drives() const;

private:
    // How a start ended: playing, failed (and said why), or stopped or replaced while it waited.
    enum class TStart { Played, Failed, Replaced };
    // Counts the starts waiting for as long as it lives.
    class TStartWait;

    // Play, returning how it ended.
    TStart StartPlay();
    // Why the file did not play, read on a thread of its own while the start waits; empty when reading
    // it finds nothing, takes longer than the diagnosis wait or the start is stopped meanwhile.
    std::u16string Diagnose(const std::string& file, std::uint64_t start);
    // Ends the wait of a start: it was stopped or replaced.
    void StopStartWaiting();
    // True, after saying so, for something that is neither a file nor a folder (a named pipe, a socket,
    // a device other than an optical drive's): reading it may never end.
    bool ReportNotFileOrFolder(const std::u16string& path);
    // The same for the files of the disc read from the location (a folder, a disc image or a device).
    bool ReportDiscNotFiles(const std::string& location);
    // The profile a file of that type opens with (a media file without one: its companion); what the
    // type asks beyond that (a play list, an image) is done here too. False when the call is over.
    bool ChooseProfile(int32_t type, const std::u16string& file, std::u16string& profile, bool dontStartList,
                       int32_t& result);
    // 1, 0 or -1 for "go on".
    int32_t ApplyProfile(const std::u16string& profile, bool isMedia);
    // The graph description of the mode, and the disc or file it plays; what it plays (empty: the disc
    // of the optical drive).
    std::string LoadGraph(TPlayControl& hub);
    // The next disc graph plays the disc folder or image.
    void ChooseDiscOnce(const std::string& root);
    // Plays the file; the history keeps it with the profile given with it (a profile found beside it is
    // found again). The profile title chosen (order 505) is the one given, else the one the open
    // profile holds for a file, unless an editor's subtitles are kept.
    void PlayMediaFile(const std::u16string& file, const std::u16string& givenProfile, int32_t profileTitle,
                       bool keepEditorSubtitles);
    // Opens the queue's entry; false when it could not be opened or did not start playing.
    bool OpenQueueEntry(const TPlaylistItem& item);
    // False when the queue pending was not served (nothing could be opened).
    bool ServePendingQueue();
    // The first disc in an optical drive, for the "Auto" drive; empty when none holds one.
    std::string FirstDiscInDrives() const;
    // What the navigator plays for the settings' drive: the first disc ("Auto", empty), the disc
    // folder of the drive of that device, or the device itself while nothing of it is mounted.
    // Empty for a drive that names no optical drive.
    std::string DriveLocation(const std::string& drive) const;
    // Closes the profile opened with the last media file (its companion or the one given with it) while
    // it is still the open one; a profile the user opened by itself stays.
    void CloseMediaProfile();
    // The file manager; the file chooser while the program has none.
    void ShowFileMan();
    bool ReportMissing(const std::u16string& file);
    // Whether the path is the device of an optical drive.
    bool IsOpticalDrive(const std::string& path) const;
    // Whether the folder holds a disc (VIDEO_TS, or is one); a folder that does not is refused, saying so.
    static bool IsDiscFolder(const std::string& folder);
    bool ReportNotDisc(const std::u16string& folder);
    // The file's extension is of no type the player reads.
    void ReportUnreadKind(const std::u16string& file);
    // What did not play (a file, or a disc: empty for the optical drive's) and why: what reading the
    // file tells, else the errors held while it started. Nothing when the start is stopped or replaced
    // while the file is read.
    void ReportNotPlayed(const std::string& what, bool disc, const std::vector<std::u16string>& held,
                         std::uint64_t start);
    // The folder the disc that did not play was read from, as the core names it (empty: the optical
    // drive's disc, read from the settings' drive).
    std::string DiscReadFrom(const std::string& what) const;
    // True, after saying so, for a path longer than the core can be given to play.
    bool ReportTooLong(const std::u16string& path);

    IMediaOpenerHost& main_;
    TPlayHistory history_;
    std::string editorProgram_;
    std::string sysBlockFolder_ = "/sys/block";
    std::string currentMedia_;
    std::string currentDisc_;
    std::u16string lastOpened_;   // the last file or disc opened to play, kept across a stop
    std::string imageOnce_;       // a disc image the next disc graph plays
    std::string openedDisc_;      // the disc folder or image opened last, played again after a stop
    std::u16string mediaProfile_; // the profile opened with the last media file; empty when none
    bool queuePending_ = true;
    bool stopForNewFile_ = false;
    bool enteringFileMode_ = false;
    bool playFailed_ = false; // the last Play did not start
    // Each stop counts, so that a start that waited knows it was stopped or replaced meanwhile.
    std::uint64_t stops_ = 0;
    int starting_ = 0;
    std::vector<std::function<void()>> afterStart_; // done once the start waiting has returned
    std::chrono::milliseconds diagnosisWait_ = kDiagnosisWait;
    std::unique_ptr<plat::win::EventPump> pump_; // made for the first wait
    QObject requests_;                           // what the requests kept for after a start are posted to
};
