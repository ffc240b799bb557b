#include "player/ui/TMediaOpener.h"

#include "core/include/VokradOrders.h"
#include "platform/dvd/DvdVolume.h"
#include "platform/media/MediaDiagnosis.h"
#include "platform/shell/ShellDialogs.h"
#include "platform/shell/WaitCursor.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "player/model/controllers/IAudioInfo.h"
#include "player/model/controllers/IVideoControl.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/playlist/TPlayList.h"
#include "player/model/playlist/TPlaylistItem.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/settings/TTovrinConfig.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/IMediaOpenerHost.h"
#include "player/ui/ProfileDisplayName.h"
#include "player/ui/TCommandLine.h"
#include "player/ui/TFileTypes.h"

#include "platform/win/EventPump.h"

#include <QProcess>
#include <QStringList>

#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;
namespace text = plat::text;

namespace {

constexpr std::size_t kPathUnits = 4096;

const char* const kOpenDialogTitle = "Select the DVD Profile";

// The folder of a disc's VIDEO_TS.IFO, which stands for its disc; empty for any other file.
std::string DiscFolderOfIfo(const std::u16string& file) {
    const std::string path = text::WideToAnsi(file);
    return text::EqualsNoCaseA(text::path::FileName(path), "VIDEO_TS.IFO") ? text::path::Folder(path)
                                                                           : std::string();
}

// Whether the path lies on the volume mounted at the root.
bool IsOnVolume(const std::string& path, const std::string& root) {
    return !path.empty() && TPlayerFolders::AsFolder(path).rfind(TPlayerFolders::AsFolder(root), 0) == 0;
}

// How long reading a file that did not play, to tell why, may take (on its own thread: the start
// waits for it only its diagnosis wait).
constexpr std::chrono::milliseconds kDiagnosisTime{10000};

// What a path that is neither a file nor a folder is, in words; empty for a file, a folder or a path
// that does not exist, and for a block device where block devices stand for drives.
std::u16string NeitherFileNorFolder(const std::string& path, bool blockDevicesAreDrives) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return {};
    }
    switch (status.st_mode & S_IFMT) {
    case S_IFIFO:
        return u"a named pipe (FIFO)";
    case S_IFSOCK:
        return u"a socket";
    case S_IFCHR:
        return u"a character device";
    case S_IFBLK:
        return blockDevicesAreDrives ? std::u16string() : u"a block device";
    default:
        return {};
    }
}

// Whether a file of a disc's VIDEO_TS folder is one the navigator reads.
bool IsDiscFile(const fs::path& file) {
    const std::string extension = file.extension().string();
    return text::EqualsNoCaseA(extension, ".IFO") || text::EqualsNoCaseA(extension, ".BUP") ||
           text::EqualsNoCaseA(extension, ".VOB");
}

// What a reading of a file that did not play hands over to the start waiting for it.
struct TReading {
    std::mutex mutex;
    std::condition_variable read;
    bool done = false;
    std::string reason;
    plat::win::EventPump* pump = nullptr; // woken when done; null once nobody waits
};

std::u16string Quoted(const std::u16string& path) {
    return u"\"" + path + u"\"";
}

// The texts as sentences one after the other; the hub's own word that the core did not start says
// nothing the message does not say already.
std::u16string Sentences(const std::vector<std::u16string>& texts) {
    std::u16string joined;
    for (std::u16string text : texts) {
        while (!text.empty() && (text.back() == u'\n' || text.back() == u' ')) {
            text.pop_back();
        }
        if (text.empty() || text == TPlayControl::kPlayFailedText) {
            continue;
        }
        if (text.back() != u'.' && text.back() != u'!' && text.back() != u'?') {
            text += u'.';
        }
        joined += (joined.empty() ? u"" : u" ") + text;
    }
    return joined;
}

} // namespace

bool TMediaOpener::HasVideoTs(const std::string& folder) {
    std::error_code error;
    return fs::is_directory(text::path::Join(folder, "VIDEO_TS"), error) ||
           fs::is_directory(text::path::Join(folder, "video_ts"), error);
}

class TMediaOpener::TStartWait {
public:
    explicit TStartWait(TMediaOpener& opener) : opener_(opener) { ++opener_.starting_; }
    ~TStartWait() { --opener_.starting_; }
    TStartWait(const TStartWait&) = delete;
    TStartWait& operator=(const TStartWait&) = delete;

private:
    TMediaOpener& opener_;
};

TMediaOpener::TMediaOpener(IMediaOpenerHost& main) : main_(main) {}

TMediaOpener::~TMediaOpener() = default;

bool TMediaOpener::DeferWhileStarting(std::function<void()> request) {
    if (!AfterStart(std::move(request))) {
        return false;
    }
    Ac_Stop();
    return true;
}

bool TMediaOpener::AfterStart(std::function<void()> request) {
    if (!Starting()) {
        return false;
    }
    afterStart_.push_back(std::move(request));
    return true;
}

bool TMediaOpener::IsOpticalDrive(const std::string& path) const {
    std::error_code error;
    const fs::path device = fs::canonical(path, error);
    if (error || !fs::is_block_file(device, error)) {
        return false;
    }
    for (const plat::shell::OpticalDrive& drive : Drives()) {
        if (fs::canonical(drive.Device, error) == device) {
            return true;
        }
    }
    return false;
}

void TMediaOpener::StopStartWaiting() {
    ++stops_;
    if (pump_) {
        pump_->Wake();
    }
}

bool TMediaOpener::ReportNotFileOrFolder(const std::u16string& path) {
    const std::u16string kind = NeitherFileNorFolder(text::WideToAnsi(path), false);
    if (kind.empty()) {
        return false;
    }
    main_.ShowError(u"Unable to open " + Quoted(path) + u". It is " + kind + u", not a file or a folder.");
    return true;
}

bool TMediaOpener::ReportDiscNotFiles(const std::string& location) {
    const std::string root = plat::dvd::DiscRoot(plat::dvd::DiscLocation(location));
    if (root.empty()) {
        return false;
    }
    const std::u16string name = Quoted(text::AnsiToWide(root));
    if (const std::u16string kind = NeitherFileNorFolder(root, true); !kind.empty()) {
        main_.ShowError(u"Unable to play the DVD " + name + u". It is " + kind +
                        u", not a disc image, a folder or a drive.");
        return true;
    }
    std::error_code error;
    for (const char* folder : {"VIDEO_TS", "video_ts"}) {
        for (const auto& entry : fs::directory_iterator(text::path::Join(root, folder), error)) {
            const std::u16string kind =
                IsDiscFile(entry.path()) ? NeitherFileNorFolder(entry.path(), false) : std::u16string();
            if (!kind.empty()) {
                main_.ShowError(u"Unable to play the DVD " + name + u". Its file " +
                                Quoted(text::AnsiToWide(entry.path().filename().string())) + u" is " + kind +
                                u", not a file.");
                return true;
            }
        }
    }
    return false;
}

void TMediaOpener::SetFolders(const TPlayerFolders& folders) {
    history_.SetFolder(folders.Playlists);
    editorProgram_ = folders.Program + kEditorProgram;
}

std::vector<plat::shell::OpticalDrive> TMediaOpener::Drives() const {
    const std::string table = plat::shell::ReadMountInfo(main_.MountTable()).value_or("");
    return plat::shell::ListOpticalDrives(sysBlockFolder_, plat::shell::ParseMountInfo(table));
}

std::string TMediaOpener::FirstDiscInDrives() const {
    for (const plat::shell::OpticalDrive& drive : Drives()) {
        for (const std::string& point : drive.MountPoints) {
            if (HasVideoTs(point)) {
                return point;
            }
        }
    }
    return {};
}

bool TMediaOpener::ReportTooLong(const std::u16string& path) {
    // The core takes the path to play in a fixed field; a longer one would play a cut path.
    if (path.size() < kGraphVariableValueUnits) {
        return false;
    }
    main_.ShowError(u"The path is too long to be played (at most " +
                    text::AnsiToWide(std::to_string(kGraphVariableValueUnits - 1)) + u" characters) : " +
                    path);
    return true;
}

bool TMediaOpener::IsDiscFolder(const std::string& folder) {
    std::error_code error;
    return HasVideoTs(plat::dvd::DiscRoot(folder)) ||
           fs::exists(text::path::Join(folder, "VIDEO_TS.IFO"), error) ||
           fs::exists(text::path::Join(folder, "video_ts.ifo"), error);
}

bool TMediaOpener::ReportNotDisc(const std::u16string& folder) {
    if (IsDiscFolder(text::WideToAnsi(folder))) {
        return false;
    }
    main_.ShowError(u"Unable to play " + Quoted(folder) +
                    u". It is a folder, and no DVD-Video (VIDEO_TS) folder is in it.");
    return true;
}

void TMediaOpener::ReportUnreadKind(const std::u16string& file) {
    const std::u16string extension = TFileTypes::ExtensionOf(file);
    main_.ShowError(u"Unable to open " + Quoted(file) + u". The player does not read " +
                    (extension.empty()
                         ? u"files without an extension"
                         : Quoted(extension) + u" files (the file types of the settings do not list it)") +
                    u".");
}

std::u16string TMediaOpener::Diagnose(const std::string& file, std::uint64_t start) {
    if (!pump_ && plat::win::EventPump::Available()) {
        pump_ = std::make_unique<plat::win::EventPump>();
    }
    auto reading = std::make_shared<TReading>();
    reading->pump = pump_.get();
    // A file whose reads hang holds this thread, not the program's: nobody waits for it to end.
    std::thread([reading, file] {
        std::string reason = plat::media::MediaDiagnosis::WhyUnplayable(file, kDiagnosisTime);
        std::lock_guard lock(reading->mutex);
        reading->reason = std::move(reason);
        reading->done = true;
        reading->read.notify_all();
        if (reading->pump != nullptr) {
            reading->pump->Wake();
        }
    }).detach();
    std::unique_lock lock(reading->mutex);
    if (pump_) {
        const auto deadline = plat::win::EventPump::Now() + diagnosisWait_;
        while (!reading->done && stops_ == start && plat::win::EventPump::Now() < deadline) {
            lock.unlock();
            pump_->RunUntil(deadline);
            lock.lock();
        }
    } else {
        reading->read.wait_for(lock, diagnosisWait_, [&] { return reading->done; });
    }
    reading->pump = nullptr;
    return reading->done && stops_ == start ? text::AnsiToWide(reading->reason) : std::u16string();
}

void TMediaOpener::ReportNotPlayed(const std::string& what, bool disc,
                                   const std::vector<std::u16string>& held, std::uint64_t start) {
    std::u16string reason;
    if (!disc) {
        reason = Diagnose(what, start);
        if (stops_ != start) {
            return;
        }
    }
    if (reason.empty()) {
        reason = Sentences(held);
    }
    if (reason.empty()) {
        reason = u"It did not start.";
    }
    // The core names the disc itself in the errors that read the same whether they stop a disc as it
    // starts or later on: such a reason is the whole message. The optical drive's disc is named by the
    // folder it is read from, as the core names it.
    if (disc && reason.find(Quoted(text::AnsiToWide(DiscReadFrom(what)))) != std::u16string::npos) {
        main_.ShowError(reason);
        return;
    }
    std::u16string name = u"the DVD of the optical drive";
    if (!what.empty()) {
        name = (disc ? u"the DVD " : u"") + Quoted(text::AnsiToWide(what));
    } else if (disc) {
        name = u"the DVD " + Quoted(text::AnsiToWide(DiscReadFrom(what)));
    }
    main_.ShowError(u"Unable to play " + name + u". " + reason);
}

std::string TMediaOpener::DiscReadFrom(const std::string& what) const {
    return plat::dvd::DiscRoot(plat::dvd::DiscLocation(what.empty() ? currentDisc_ : what));
}

bool TMediaOpener::ReportMissing(const std::u16string& file) {
    std::error_code error;
    if (file.empty() || fs::exists(text::WideToAnsi(file), error)) {
        return false;
    }
    main_.ShowError(u"Unable to find the file : " + file);
    return true;
}

int32_t TMediaOpener::OpenFile(const std::u16string& file, const std::u16string& profile, bool dontPlay,
                               int32_t profileTitle, bool dontStartList) {
    if (DeferWhileStarting([=, this] { OpenFile(file, profile, dontPlay, profileTitle, dontStartList); })) {
        return 1;
    }
    if (ReportMissing(file)) {
        return 0;
    }
    if (IsOpticalDrive(text::WideToAnsi(file))) {
        PlayDisc(text::WideToAnsi(file));
        return 1;
    }
    if (ReportNotFileOrFolder(file)) {
        return 0;
    }
    std::error_code error;
    if (!file.empty() && fs::is_directory(text::WideToAnsi(file), error)) {
        if (ReportNotDisc(file) || ReportTooLong(file)) {
            return 0;
        }
        PlayDisc(text::WideToAnsi(file));
        return 1;
    }
    if (const std::string disc = DiscFolderOfIfo(file); !disc.empty()) {
        return OpenFile(text::AnsiToWide(disc), profile, dontPlay, profileTitle, dontStartList);
    }
    const int32_t type =
        file.empty() ? TFileTypes::kNoType
                     : TFileTypes::GetFileType(PlayerConfig().Extensions, TFileTypes::ExtensionOf(file));
    if (!file.empty() && (type < TFileTypes::kProfile || type > TFileTypes::kPlaylist)) {
        // What was open stays: the file is not one the player reads.
        ReportUnreadKind(file);
        return 0;
    }
    const bool isMedia = type == TFileTypes::kVideo || type == TFileTypes::kAudio;
    // A profile given with a media file that is one of its companions is no choice: it was found beside
    // the file once (histories and play lists of earlier versions hold such), and the search finds what
    // lies beside the file now.
    const bool profileGiven = isMedia && !profile.empty() &&
                              !TFileTypes::IsCompanionProfile(PlayerConfig().Extensions, file, profile);
    std::u16string chosen = isMedia && !profileGiven ? std::u16string() : profile;
    int32_t result = 1;
    if (!file.empty() && !ChooseProfile(type, file, chosen, dontStartList, result)) {
        return result;
    }
    // While an editor edits the profile, the subtitles on the picture are the editor's: only a profile
    // itself is opened, and what plays keeps them.
    const bool keepEditorSubtitles = main_.EditorLock() && !file.empty() && type != TFileTypes::kProfile;
    if (!keepEditorSubtitles) {
        // A profile opened with a media file belongs to it; one opened by itself is the user's.
        mediaProfile_ = isMedia ? chosen : std::u16string();
        if (const int32_t applied = ApplyProfile(chosen, isMedia); applied >= 0) {
            return applied;
        }
    }
    if (!isMedia) {
        return 1;
    }
    if (dontPlay || ReportTooLong(file)) {
        return 0;
    }
    main_.SetProfileForNewMedia(profileGiven && !keepEditorSubtitles ? chosen : std::u16string());
    PlayMediaFile(file, profileGiven ? chosen : std::u16string(), profileTitle, keepEditorSubtitles);
    return 1;
}

bool TMediaOpener::ChooseProfile(int32_t type, const std::u16string& file, std::u16string& profile,
                                 bool dontStartList, int32_t& result) {
    switch (type) {
    case TFileTypes::kProfile:
        profile = file;
        return true;
    case TFileTypes::kVideo:
    case TFileTypes::kAudio:
        if (profile.empty()) {
            profile = TFileTypes::FindCompanionProfile(PlayerConfig().Extensions, file);
        }
        return true;
    case TFileTypes::kDiscImage:
        if (PlayerConfig().ISOToolsEnabled) {
            MountDiscImage(file);
            Ac_Stop();
        } else {
            // The core reads disc images itself: without a mounting tool the image plays directly.
            if (!ReportTooLong(file)) {
                PlayDisc(text::WideToAnsi(file));
            }
        }
        return true;
    case TFileTypes::kPlaylist:
        main_.PlayQueue().LoadFromFile(file);
        if (!dontStartList) {
            PlayQueueItem(-1);
        }
        result = 1;
        return false;
    default:
        profile.clear();
        return true;
    }
}

int32_t TMediaOpener::ApplyProfile(const std::u16string& profile, bool isMedia) {
    if (profile.empty()) {
        CloseProfile();
        return -1;
    }
    TProfileSubtitles* subtitles = main_.ProfileSubtitles();
    if (subtitles == nullptr || subtitles->Open(profile) != 0) {
        return isMedia ? -1 : 0;
    }
    main_.ShowProfileName(ProfileDisplayName(profile));
    if (isMedia) {
        // The disc information of the file about to play is read when it opens; until then the one
        // held belongs to what played before, so the profile is not written into it.
        return -1;
    }
    if (auto* info = dynamic_cast<TDVDInfo*>(main_.PlayControl()->DVDInfo())) {
        if (info->FileName()) {
            info->SetProfile(profile.c_str());
            if (info->Save()) {
                main_.DiscInformationChanged();
            }
        } else {
            // The media still opening has no information yet (a start-up script runs before the
            // disc of the command line has opened): it keeps the profile once it opens.
            main_.SetProfileForNewMedia(profile);
        }
    }
    return 1;
}

void TMediaOpener::PlayMediaFile(const std::u16string& file, const std::u16string& givenProfile,
                                 int32_t profileTitle, bool keepEditorSubtitles) {
    TPlayControl* hub = main_.PlayControl();
    if (hub == nullptr) {
        return;
    }
    if (main_.IsFileMode()) {
        stopForNewFile_ = true;
        Ac_Stop();
        stopForNewFile_ = false;
    } else {
        Ac_Stop();
        enteringFileMode_ = true;
        Ac_EnterFileMode();
    }
    queuePending_ = false;
    lastOpened_ = file;
    currentMedia_ = text::WideToAnsi(file);
    history_.Add(file, givenProfile, profileTitle);
    main_.Config().SetLastFilePath(TPlayerFolders::AsFolder(text::path::Folder(currentMedia_)));
    hub->SetFileName(file.c_str());
    const TStart started = StartPlay();
    enteringFileMode_ = false;
    if (started == TStart::Replaced) {
        return;
    }
    if (!playFailed_) {
        main_.ShowMediaName(QString::fromStdString(text::path::FileName(currentMedia_)));
    }
    // The editor that sends its subtitles chooses their page too.
    if (!keepEditorSubtitles) {
        const TProfileSubtitles* subtitles = main_.ProfileSubtitles();
        hub->SetProfileTitle(profileTitle >= 0 || subtitles == nullptr ? profileTitle
                                                                       : subtitles->TitleForMediaFile());
    }
}

void TMediaOpener::PlayQueueItem(int32_t index) {
    if (DeferWhileStarting([=, this] { PlayQueueItem(index); })) {
        return;
    }
    TPlayList& queue = main_.PlayQueue();
    const TPlaylistItem* item = queue.GetItem(index < 0 ? -1 : index, index >= 0);
    // An entry that cannot be opened has said why; the queue goes on with the next one, each tried once.
    for (int32_t tried = 1; item != nullptr && !OpenQueueEntry(*item) && tried < queue.Count(); ++tried) {
        const int32_t before = queue.GetCurrent();
        const int32_t next = queue.Next();
        item = next == before ? nullptr : queue.GetItem(next, false);
    }
}

bool TMediaOpener::OpenQueueEntry(const TPlaylistItem& item) {
    TPlaylistItem entry;
    entry.CopyRecord(item); // opening may change the queue
    playFailed_ = false;
    return OpenFile(entry.Path, entry.ProfileFile, false, entry.ProfileTitle, false) != 0 && !playFailed_;
}

bool TMediaOpener::PlayedLast(const TPlaylistItem& entry) const {
    return !lastOpened_.empty() && entry.Path == lastOpened_;
}

void TMediaOpener::PlayDisc(const std::string& root) {
    if (main_.PlayControl() == nullptr || DeferWhileStarting([=, this] { PlayDisc(root); })) {
        return;
    }
    if (main_.IsDVDMode()) {
        Ac_Stop();
    } else {
        Ac_EnterDVDMode();
    }
    openedDisc_ = root;
    ChooseDiscOnce(root);
    if (StartPlay() == TStart::Replaced) {
        return;
    }
    lastOpened_ = text::AnsiToWide(root);
    currentMedia_ = root;
}

void TMediaOpener::ChooseDiscOnce(const std::string& root) {
    std::error_code error;
    if (fs::is_regular_file(root, error)) {
        imageOnce_ = root;
    } else {
        PlayerConfig().DiscOverridePending = true;
        PlayerConfig().DiscOverrideDrive = plat::dvd::DiscRoot(root);
    }
}

bool TMediaOpener::VolumeRemoved(const std::string& root) {
    if (IsOnVolume(openedDisc_, root)) {
        openedDisc_.clear();
    }
    return IsOnVolume(currentDisc_, root);
}

std::string TMediaOpener::LoadGraph(TPlayControl& hub) {
    TTovrinConfig& config = main_.Config();
    if (main_.IsFileMode()) {
        config.LoadGraphForFile(TTovrinConfig::kProduct, &hub, TTovrinConfig::kMediaFile,
                                text::AnsiToWide(currentMedia_).c_str());
        return currentMedia_;
    }
    const Tag_PlayerConfig& player = PlayerConfig();
    // The disc the user opened last plays again after a stop, whatever source was chosen before it.
    if (imageOnce_.empty() && !player.DiscOverridePending && !openedDisc_.empty()) {
        ChooseDiscOnce(openedDisc_);
    }
    std::string disc = std::exchange(imageOnce_, {});
    // What the settings choose instead, for the message should it not play.
    const std::string chosen = player.DiscOverridePending ? player.DiscOverrideDrive
                               : player.PlayFolderSet     ? player.PlayFolder
                                                          : std::string();
    if (disc.empty() && !player.DiscOverridePending && !player.PlayFolderSet) {
        disc = DriveLocation(VokradConfig().Drive);
    }
    // Where the disc is read from, whichever way it was chosen (the settings object takes the override).
    currentDisc_ = !disc.empty()                ? disc
                   : player.DiscOverridePending ? player.DiscOverrideDrive
                   : player.PlayFolderSet       ? player.PlayFolder
                                                : VokradConfig().Drive;
    config.LoadGraphForFile(TTovrinConfig::kProduct, &hub, TTovrinConfig::kDvdMedia, nullptr);
    if (!disc.empty()) {
        hub.SetGraphVariable(TPlayControl::kFileNameVariable, text::AnsiToWide(disc).c_str());
        return disc;
    }
    return chosen;
}

std::string TMediaOpener::DriveLocation(const std::string& drive) const {
    if (drive.empty()) {
        return FirstDiscInDrives();
    }
    for (const plat::shell::OpticalDrive& optical : Drives()) {
        if (optical.Device != drive) {
            continue;
        }
        for (const std::string& point : optical.MountPoints) {
            if (HasVideoTs(point)) {
                return point;
            }
        }
        // Not mounted: the navigator reads the drive itself.
        return optical.Device;
    }
    return {}; // a folder named as the drive: the settings' own choice stands
}

bool TMediaOpener::ServePendingQueue() {
    PlayQueueItem(-1);
    return !queuePending_;
}

void TMediaOpener::Ac_Play() {
    if (!Starting()) {
        StartPlay();
    }
}

TMediaOpener::TStart TMediaOpener::StartPlay() {
    TPlayControl* hub = main_.PlayControl();
    if (hub == nullptr) {
        return TStart::Failed;
    }
    const uint32_t state = hub->GetPlayState();
    const bool stopped = state == kPlayStateStopped || state == kPlayStateNoEngine;
    if (stopped) {
        if (IVideoControl* video = hub->Controllers().Video.get()) {
            video->SetColorKey(VokradConfig().ColorKey, false);
        }
        if (main_.IsFileMode() && queuePending_) {
            if (ServePendingQueue()) {
                return TStart::Played;
            }
            if (history_.Count() == 0) {
                ShowFileMan();
                return TStart::Played;
            }
            // The newest entry: the history is kept newest first.
            const TPlaylistItem* newest = history_.Entry(0);
            OpenFile(newest->Path, newest->ProfileFile, false, newest->ProfileTitle, false);
            return TStart::Played;
        }
    }
    const std::string playing = stopped ? LoadGraph(*hub) : currentMedia_;
    if (stopped && !main_.IsFileMode() && ReportDiscNotFiles(playing.empty() ? currentDisc_ : playing)) {
        playFailed_ = true;
        main_.ShowVideo(false);
        main_.PlayStarted();
        return TStart::Failed;
    }
    // The errors of a start are told with what did not play.
    main_.HoldErrors();
    plat::shell::PushWaitCursor();
    main_.RestoreMinimizedVideo();
    const std::uint64_t start = stops_;
    bool failed = false;
    {
        TStartWait wait(*this);
        failed = hub->Play() != 0;
    }
    const std::vector<std::u16string> held = main_.ReleaseErrors();
    if (failed && stops_ == start) {
        TStartWait wait(*this);
        ReportNotPlayed(playing, !main_.IsFileMode(), held, start);
    }
    // What was asked for while the start waited comes once it is over, from the event loop: the callers
    // of this start are done with it by then.
    for (std::function<void()>& request : std::exchange(afterStart_, {})) {
        QMetaObject::invokeMethod(&requests_, std::move(request), Qt::QueuedConnection);
    }
    if (stops_ != start) {
        // Stopped or replaced while it waited: what came meanwhile has said and done what it does.
        playFailed_ = false;
        plat::shell::PopWaitCursor();
        return TStart::Replaced;
    }
    playFailed_ = failed;
    if (playFailed_) {
        main_.ShowVideo(false);
    } else {
        queuePending_ = false;
        for (const std::u16string& text : held) {
            main_.ShowError(text);
        }
        main_.ShowVideo(true);
    }
    main_.PlayStarted();
    if (IAudioInfo* audio = hub->Controllers().Audio.get()) {
        audio->SetVolume(PlayerConfig().Volume, true);
        if (audio->IsMuted()) {
            audio->Mute(0); // a mute pressed before anything played holds for what plays now
        }
    }
    plat::shell::PopWaitCursor();
    return playFailed_ ? TStart::Failed : TStart::Played;
}

void TMediaOpener::Ac_Stop() {
    main_.HideGoToTime();
    // A file about to play enters file mode without a stop of its own; a start waiting is stopped.
    if (enteringFileMode_ && !Starting()) {
        return;
    }
    StopStartWaiting();
    TPlayControl* hub = main_.PlayControl();
    if (hub == nullptr) {
        return;
    }
    plat::shell::PushWaitCursor();
    hub->Stop();
    main_.ResetDisplays();
    queuePending_ = true;
    currentMedia_.clear();
    currentDisc_.clear();
    if (!stopForNewFile_) {
        main_.ShowVideo(false);
    }
    main_.CloseBookmarks();
    plat::shell::PopWaitCursor();
}

void TMediaOpener::Ac_EnterFileMode() {
    if (DeferWhileStarting([this] { Ac_EnterFileMode(); })) {
        return;
    }
    if (main_.IsFileMode()) {
        ShowFileMan();
        return;
    }
    main_.RestoreSkinBackground();
    Ac_Stop();
    main_.SwitchToFileMode();
    queuePending_ = true;
    main_.ResetDisplays();
}

void TMediaOpener::Ac_EnterDVDMode() {
    if (DeferWhileStarting([this] { Ac_EnterDVDMode(); })) {
        return;
    }
    if (main_.IsDVDMode()) {
        return; // the disc information action, which has no effect
    }
    main_.RestoreSkinBackground();
    CloseMediaProfile();
    main_.SwitchToDiscMode();
    Ac_Stop();
    main_.HideFileManager();
    main_.ResetDisplays();
}

void TMediaOpener::ShowFileMan() {
    if (!main_.ShowFileManager()) {
        OpenProfileDialog();
    }
}

void TMediaOpener::CloseMediaProfile() {
    TProfileSubtitles* subtitles = main_.ProfileSubtitles();
    const std::u16string* open = subtitles != nullptr ? subtitles->Profile().GetFileName() : nullptr;
    if (open != nullptr && !mediaProfile_.empty() && *open == mediaProfile_) {
        CloseProfile();
    }
    mediaProfile_.clear();
}

void TMediaOpener::CloseProfile() {
    main_.ShowProfileName(QString());
    if (TProfileSubtitles* subtitles = main_.ProfileSubtitles()) {
        subtitles->Close(false);
    }
}

void TMediaOpener::MountDiscImage(const std::u16string& image) {
    const std::string& tool = PlayerConfig().ISOToolsPath;
    QStringList arguments =
        QProcess::splitCommand(QString::fromStdString(tool.empty() ? kDefaultMountTool : tool));
    if (!arguments.isEmpty()) {
        const QString program = arguments.takeFirst();
        arguments << QString::fromStdU16String(image);
        // A tool that is missing or fails shows nothing: the disc's arrival is what plays it.
        QProcess::startDetached(program, arguments);
    }
    main_.SetMountPending(true);
}

bool TMediaOpener::Ac_EditProfile() {
    QStringList arguments;
    if (const TProfileSubtitles* subtitles = main_.ProfileSubtitles()) {
        std::u16string path(kPathUnits, u'\0');
        if (subtitles->GetProfilePath(path.data(), path.size())) {
            path.resize(std::char_traits<char16_t>::length(path.c_str()));
            arguments << QString::fromStdString("/o:" + TCommandLine::Quote(text::WideToAnsi(path)));
        }
    }
    if (QProcess::startDetached(QString::fromStdString(editorProgram_), arguments,
                                QString::fromStdString(main_.ProgramFolder()))) {
        return true;
    }
    main_.ShowError(u"Unable to start the subtitle editor : " + text::AnsiToWide(editorProgram_));
    return false;
}

void TMediaOpener::OpenProfileDialog() {
    const QString chosen = plat::shell::OpenFileDialog(
        nullptr, QString::fromLatin1(kOpenDialogTitle),
        QString::fromStdString(TFileTypes::OpenDialogFilter(PlayerConfig().Extensions)),
        QStringLiteral("ZDS"), QString::fromStdString(VokradConfig().DVDScriptPath), 1);
    if (!chosen.isEmpty()) {
        OpenFile(chosen.toStdU16String(), u"", false, -1, false);
    }
}
