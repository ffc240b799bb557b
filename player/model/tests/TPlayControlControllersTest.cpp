// How the hub drives its controllers: stand-ins record the calls in one log, the recording core
// answers the orders, and the core's notifications arrive at the hub's real window.
#include "core/include/VokradNotifications.h"
#include "platform/text/CodePage.h"
#include "player/model/hub/TDiscPaths.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/tests/EventRecorder.h"
#include "player/model/tests/FakeControllers.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

namespace win = plat::win;
namespace fs = std::filesystem;
using Calls = std::vector<std::string>;

// The one path for which the test environment answers with a volume label. Every other path, and
// the empty one, gets an empty label.
constexpr char16_t kLabelledDisc[] = u"/discs/mine.iso";

// Stands in for the hub's environment. The test sets the Shift state, and VolumeLabel records each
// path it is asked about, so a test can check which disc the hub looked up.
class TTestEnvironment : public THubEnvironment {
public:
    bool IsShiftDown() const override { return shiftDown; }
    std::u16string VolumeLabel(std::u16string_view discPath) const override {
        // The path is recorded before the answer, so a query that gets the empty label still shows
        // up in askedFor.
        askedFor.emplace_back(discPath);
        return discPath == kLabelledDisc ? u"MYDISC" : u"";
    }
    bool shiftDown = false;
    // This is mutable because VolumeLabel is a const override but must still append to the list.
    mutable std::vector<std::u16string> askedFor;
};

class TPlayControlControllers : public testing::Test {
protected:
    // core_ is declared before globals_, so the raw pointer is set before globals_ takes ownership
    // of the core. The fixture keeps core_ only to script answers and read orders; globals_ owns
    // the core.
    TPlayControlControllers() : core_(new TRecordingCore), globals_(std::unique_ptr<TSendToCore>(core_)) {
        // The environment is set before CreatePlayer so the player's set-up already sees it.
        hub_.SetEnvironment(&environment_);
        EXPECT_EQ(hub_.CreatePlayer(), 0);
        hub_.AddListener(&events_, 1, &TEventRecorder::Callback);
        // This drops the controller calls and core orders made while creating the player, so each
        // test checks only what it triggers itself.
        log_.Take();
        core_->TakeOrders();
    }
    ~TPlayControlControllers() override { fs::remove_all(folder_); }

    // Delivers a status record straight to the hub's window and expects the window procedure to
    // return 1, which means it was handled.
    void Status(uint32_t status, uint32_t value1, uint32_t value2) {
        EXPECT_EQ(DeliverRecord(hub_.Window(), StatusRecord(status, value1, value2)), 1);
    }
    std::string Folder() const { return folder_.string() + "/"; }

    // A temporary folder for this process, named with the pid. The destructor removes it with
    // everything the tests created under it.
    fs::path folder_ = fs::temp_directory_path() / ("player_model_hub_" + std::to_string(::getpid()));
    TControllerLog log_;
    TFakeFactory factory_{log_};
    TTestEnvironment environment_;
    TRecordingCore* core_;
    TPlayerGlobalsScope globals_;
    // Time moves only when a test calls timers_.host.Advance, so armed timers fire exactly when
    // the test says.
    TManualTimers timers_;
    // hub_ is declared after the factory, environment, globals and timers it uses, so it is
    // destroyed before any of them.
    TPlayControl hub_{&factory_};
    TEventRecorder events_;
};

// The DVDInfo controller is made with the hub itself and outlives DestroyPlayer. The other
// controllers come and go with the player, and they are destroyed in the same order they were
// made, not in reverse.
TEST(TPlayControlLifecycle, ControllersAreMadeAndDestroyedInOrder) {
    TControllerLog log;
    TFakeFactory factory(log);
    TPlayerGlobalsScope globals(std::make_unique<TRecordingCore>());
    {
        TPlayControl hub(&factory);
        EXPECT_EQ(log.Take(), Calls{"+DVDInfo"});
        EXPECT_EQ(hub.CreatePlayer(), 0);
        // The OSD controller is wired into Audio and Video only after all ten controllers exist.
        EXPECT_EQ(log.Take(),
                  (Calls{"+Video", "+Bookmarks", "+Audio", "+Subs", "+Angles", "+UOPS", "+Profile", "+Titles",
                         "+Filters", "+OSD", "Audio.SetOSDControl(osd)", "Video.SetOSDControl(osd)"}));
        hub.DestroyPlayer();
        EXPECT_EQ(log.Take(), (Calls{"~Video", "~Bookmarks", "~Audio", "~Subs", "~Angles", "~UOPS",
                                     "~Profile", "~Titles", "~Filters", "~OSD"}));
        EXPECT_FALSE(hub.HasInstance());
    }
    EXPECT_EQ(log.Take(), Calls{"~DVDInfo"});
}

// Play first reads the play state. When the player is paused it sends a pause toggle instead of
// play, then reads the state again. Otherwise it sends play and resets the scan speed.
TEST_F(TPlayControlControllers, PlayPausesAPausedPlayerAndOtherwiseStarts) {
    // writeBack holds bytes the recording core copies into the record of that order as its answer.
    core_->writeBack[kOrderPlayState] = BytesOf(kPlayStatePaused);
    EXPECT_EQ(hub_.Play(), 0);
    EXPECT_EQ(core_->TakeOrderNumbers(), (std::vector{kOrderPlayState, kOrderPauseToggle, kOrderPlayState}));
    EXPECT_EQ(log_.Take(), Calls{"OSD.ShowCommand(Osd_Pause)"});

    // A non-zero scan speed index is set up here, so the next Play can be seen resetting it to 0.
    hub_.SetScanSpeedCount(2);
    hub_.SetScanSpeed(1, 2.0);
    hub_.ScanSpeed(1);
    core_->writeBack[kOrderPlayState] = BytesOf(kPlayStatePlaying);
    // This clears the calls and orders made by the scan speed set-up.
    log_.Take();
    core_->TakeOrders();
    EXPECT_EQ(hub_.Play(), 0);
    EXPECT_EQ(core_->TakeOrderNumbers(), (std::vector{kOrderPlayState, kOrderPlay}));
    // Video.Refresh(0) comes only on the path where play is sent, not on the pause-toggle path
    // above.
    EXPECT_EQ(log_.Take(), (Calls{"Video.Refresh(0)", "OSD.ShowCommand(Osd_Play)"}));
    EXPECT_EQ(hub_.ScanSpeedIndex(), 0);

    // answers sets the return value of an order. Pause passes the refusal (-1) on and shows
    // nothing on the OSD.
    core_->answers[kOrderPauseToggle] = -1;
    EXPECT_EQ(hub_.Pause(), -1);
    EXPECT_TRUE(log_.Take().empty());
}

TEST_F(TPlayControlControllers, ASeekTheCoreTakesShowsTheSeekMessage) {
    struct Case {
        const char* name;
        std::function<int32_t()> seek;
        uint32_t order;
    };
    // Both jumps use the relative seek order whatever their sign, while SeekTo uses the
    // play-at-time order.
    const Case cases[] = {
        {"jump forward", [&] { return hub_.Jump(10000); }, kOrderRelativeSeek},
        {"jump back", [&] { return hub_.Jump(-10000); }, kOrderRelativeSeek},
        {"go to a time", [&] { return hub_.SeekTo(5000); }, kOrderPlayAtTime},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        // The answer is reset to 0 because the case before may have left the same order refused;
        // both jump cases share kOrderRelativeSeek.
        core_->answers[one.order] = 0;
        EXPECT_EQ(one.seek(), 0);
        EXPECT_EQ(core_->TakeOrderNumbers(), std::vector{one.order});
        EXPECT_EQ(log_.Take(), Calls{"OSD.ShowCommand(Osd_Seek)"});

        core_->answers[one.order] = -1;
        EXPECT_EQ(one.seek(), -1);
        EXPECT_EQ(core_->TakeOrderNumbers(), std::vector{one.order});
        // A refused seek still sends its order exactly once.
        EXPECT_TRUE(log_.Take().empty()) << "a refused seek shows nothing";
    }
}

// Stop resets every player controller. The profile reselects its volume with 1 as the last
// argument, the bookmarks drop their storage file, and UOPS goes to -1. Only one order, stop,
// reaches the core.
TEST_F(TPlayControlControllers, StopClearsEveryControllerBeforeTheOrder) {
    EXPECT_EQ(hub_.Stop(), 0);
    EXPECT_EQ(log_.Take(),
              (Calls{"Profile.SelectVolumeForDisc(0, 0, 1)", "Audio.Clear(0)", "Subs.Clear(0)",
                     "Bookmarks.Clear(0)", "Bookmarks.SetStorageFile(null)", "Angles.Clear(0)",
                     "Titles.Clear()", "Filters.Clear(0)", "UOPS.Set(-1)", "OSD.ShowCommand(Osd_Stop)"}));
    EXPECT_EQ(core_->TakeOrderNumbers(), std::vector{kOrderStop});
    // UOPS.Set(-1) also reaches the listeners as a user-operations event carrying -1.
    EXPECT_EQ(events_.events, std::vector{Ev(kEventUserOperations, -1)});
}

TEST_F(TPlayControlControllers, AGraphBuiltDuringPlayIsFetchedBeforePlayReturns) {
    // The core sends status 13 from inside order 100, as it does when play builds the graph.
    core_->during = [&](uint32_t order, void*) {
        if (order == kOrderPlay) {
            Status(kStatusGraphBuilt, 0, 0);
        }
    };
    // The media name block is eight zero bytes before the text. Each character follows as its low
    // byte and a zero byte, and the terminating nul is included. That is enough for this ASCII
    // name.
    std::vector<uint8_t> name(8, 0);
    for (char16_t c : std::u16string_view(u"movie.avi\0", 10)) {
        name.insert(name.end(), {static_cast<uint8_t>(c), 0});
    }
    const std::u16string filters = u"<FILTERSLIST/>";
    const std::u16string log = u"graph log";
    core_->blocks[kOrderMediaName] = name;
    // Both text blocks span the string with its nul: c_str() + size() + 1.
    core_->blocks[kOrderFilterList] = {
        reinterpret_cast<const uint8_t*>(filters.c_str()),
        reinterpret_cast<const uint8_t*>(filters.c_str() + filters.size() + 1)};
    core_->blocks[kOrderGraphLog] = {reinterpret_cast<const uint8_t*>(log.c_str()),
                                     reinterpret_cast<const uint8_t*>(log.c_str() + log.size() + 1)};
    // Six capture frames end up in the capture ring order checked below, with the record head {0,
    // 12} and the count 6.
    hub_.SetCaptureFrames(6);

    EXPECT_EQ(hub_.Play(), 0);
    const auto orders = core_->TakeOrders();
    std::vector<uint32_t> numbers;
    for (const auto& o : orders) {
        numbers.push_back(o.order);
    }
    EXPECT_EQ(numbers, (std::vector{kOrderPlayState, kOrderPlay, kOrderMediaName, kOrderFilterList,
                                    kOrderGraphLog, kOrderCaptureRing}));
    EXPECT_EQ(orders.back().record, BytesOf(TOrderCaptureRing{{0, 12}, 6}));
    // Every block the core handed out while the hub fetched the name, filter list and graph log
    // has been released.
    EXPECT_EQ(core_->OutstandingBlocks(), 0);
    EXPECT_EQ(log_.Take(),
              (Calls{"OSD.SetVariable(Filename, movie.avi)", "Filters.ParseFiltersXml(<FILTERSLIST/>)",
                     "Video.Refresh(0)", "OSD.ShowCommand(Osd_Play)"}));
    EXPECT_EQ(events_.events, std::vector{Ev(kEventGraphBuilt)});
    std::u16string fileName;
    EXPECT_TRUE(hub_.GetFileName(&fileName));
    EXPECT_EQ(fileName, u"movie.avi");
    TMemoryObject graphText(16);
    EXPECT_EQ(hub_.GetGraphText(&graphText), 0);
    // Used counts two bytes per character plus four. For "graph log", 9 characters give 9 * 2 + 4
    // = 22.
    EXPECT_EQ(graphText.Used, static_cast<int32_t>(log.size() * 2 + 4));
    EXPECT_EQ(std::u16string(graphText.Text()), log);
}

TEST_F(TPlayControlControllers, ADiscLoadsItsPerDiscData) {
    // The folder is given with no trailing separator. The expected paths below show the hub adds
    // "/" itself.
    hub_.SetBookmarksFolder(plat::text::AnsiToWide(folder_.string()).c_str()); // without a separator
    hub_.SetAutoBookmarkDelay(250);
    // With the aspect file readable, the fake video applies AspectRatio.xml, and the hub raises
    // the aspect-loaded event with 1.
    factory_.video->aspectReadable = true;
    // The block is laid out as tag, size (20 bytes, five words), title count 2, then one chapter
    // count per title. The expected calls number the titles from 1: SetChapterCount(1, 5) and (2,
    // 7).
    struct TTitles {
        uint32_t tag, size, count, chapters[2];
    };
    core_->blocks[kOrderTitlesChapters] = BytesOf(TTitles{0, 20, 2, {5, 7}});
    // Naming the labelled disc makes the label lookup answer MYDISC.
    hub_.SetGraphVariable(TPlayControl::kFileNameVariable, kLabelledDisc);
    core_->TakeOrders();
    // The two halves of the disc id arrive as the message's two values.
    PostAndDeliver(hub_.Window(), kMsgCoreNewMedia, 0x12345678, 0x9ABCDEF0);

    // The disc folder is named after both id halves, written as eight hex digits each, joined by
    // '-' and followed by the label. The storage file inside it uses the two halves only.
    const std::string disc = Folder() + "12345678-9ABCDEF0-MYDISC/";
    const std::string storage = disc + "12345678-9ABCDEF0.dsi";
    EXPECT_EQ(
        log_.Take(),
        (Calls{"Video.SetAspectRatioFile(null)", "DVDInfo.Clear()",
               "Bookmarks.SetStorageFile(" + storage + ")", "Titles.Load(" + storage + ")",
               "Titles.SetTitleCount(2)", "Titles.SetChapterCount(1, 5)", "Titles.SetChapterCount(2, 7)",
               "Titles.NotifyChanged()", "Video.ApplyAspectRatioFile(" + disc + "AspectRatio.xml)",
               "Video.SetAspectRatioFile(" + disc + "AspectRatio.xml)", "DVDInfo.Load(" + disc + "Info.xml)",
               "Profile.SelectVolumeForDisc(305419896, 2596069104, 0)"}));
    // The second half, 0x9ABCDEF0, exceeds INT32_MAX, so the event carries it cast to int32_t. The
    // profile call above gets it unsigned: 0x12345678 = 305419896 and 0x9ABCDEF0 = 2596069104.
    EXPECT_EQ(events_.events, (std::vector{Ev(kEventAspectLoaded, 1), Ev(kEventDiscDataLoaded, 1),
                                           Ev(kEventDiscOpened, 0x12345678, int32_t(0x9ABCDEF0))}));
    EXPECT_EQ(core_->OutstandingBlocks(), 0);
    TMemoryObject folder(16);
    ASSERT_TRUE(hub_.GetDiscFolder(&folder));
    EXPECT_EQ(plat::text::WideToAnsi(folder.Text()), disc);

    // The start-up bookmark follows after the delay.
    EXPECT_TRUE(timers_.host.IsArmed(hub_.Window(), TPlayControl::kStartupBookmarkTimer));
    // With a 250 ms delay, nothing fires at 249 ms, the bookmark fires at 250 ms, and the timer is
    // not armed again afterwards.
    timers_.host.Advance(249);
    DeliverPosted();
    EXPECT_TRUE(log_.Take().empty());
    timers_.host.Advance(1);
    DeliverPosted();
    EXPECT_EQ(log_.Take(), Calls{"Bookmarks.GoToStartupBookmark()"});
    EXPECT_FALSE(timers_.host.IsArmed(hub_.Window(), TPlayControl::kStartupBookmarkTimer));
}

TEST_F(TPlayControlControllers, TheLabelIsAskedForTheDiscTheCoreWasLastToldToOpen) {
    struct Variable {
        const char16_t* name;
        const char16_t* value;
        int32_t answer;
    };
    struct Case {
        const char* name;
        std::vector<Variable> variables;
        std::u16string asked;
    };
    // The label lookup uses the last FileName the core accepted. A refused value, a different
    // variable name, or nothing set leaves the earlier value in force. A null value empties it,
    // which asks for the default drive as the empty path.
    const Case cases[] = {
        {"none yet: the default drive", {}, u""},
        {"the last one", {{u"FileName", u"/discs/a", 0}, {u"FileName", kLabelledDisc, 0}}, kLabelledDisc},
        {"one the core refused",
         {{u"FileName", u"/discs/a", 0}, {u"FileName", kLabelledDisc, -1}},
         u"/discs/a"},
        {"another variable", {{u"FileName", u"/discs/a", 0}, {u"Drive", kLabelledDisc, 0}}, u"/discs/a"},
        {"emptied: the default drive", {{u"FileName", u"/discs/a", 0}, {u"FileName", nullptr, 0}}, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh hub for each case, made without a factory, so no FileName carries over from an
        // earlier case. The fixture's core and environment are shared.
        TPlayControl hub;
        hub.SetEnvironment(&environment_);
        ASSERT_EQ(hub.CreatePlayer(), 0);
        for (const Variable& variable : c.variables) {
            // Each variable gets its own answer, so one case can mix accepted and refused values.
            core_->answers[kOrderGraphVariable] = variable.answer;
            hub.SetGraphVariable(variable.name, variable.value);
        }
        // The list is cleared so that only the lookup from the new-media message counts, and
        // exactly one lookup is expected.
        environment_.askedFor.clear();
        PostAndDeliver(hub.Window(), kMsgCoreNewMedia, 1, 2);
        EXPECT_EQ(environment_.askedFor, std::vector{c.asked});
    }
}

// A folder left from before the label was known, with the label part empty, is moved to the
// labelled name. Its storage file keeps its content, and the old folder is gone.
TEST_F(TPlayControlControllers, ALabelledDiscTakesOverTheFolderItHadWithoutItsLabel) {
    hub_.SetBookmarksFolder(plat::text::AnsiToWide(Folder()).c_str());
    const std::string old = Folder() + "12345678-9ABCDEF0-/";
    fs::create_directories(old);
    std::ofstream(old + "12345678-9ABCDEF0.dsi") << "bookmarks";
    hub_.SetGraphVariable(TPlayControl::kFileNameVariable, kLabelledDisc);
    log_.Take();
    PostAndDeliver(hub_.Window(), kMsgCoreNewMedia, 0x12345678, 0x9ABCDEF0);

    const std::string disc = Folder() + "12345678-9ABCDEF0-MYDISC/";
    const Calls calls = log_.Take();
    EXPECT_NE(
        std::find(calls.begin(), calls.end(), "Bookmarks.SetStorageFile(" + disc + "12345678-9ABCDEF0.dsi)"),
        calls.end());
    std::ifstream storage(disc + "12345678-9ABCDEF0.dsi");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(storage), {}), "bookmarks");
    EXPECT_FALSE(fs::exists(old));
    TMemoryObject folder(16);
    ASSERT_TRUE(hub_.GetDiscFolder(&folder));
    EXPECT_EQ(plat::text::WideToAnsi(folder.Text()), disc);
}

// For a media file the hub prefers a storage file named like the media plus ".dsi" beside it.
// Without one, it uses the file TDiscPaths::MediaStorageFile names under the bookmarks root.
// Either way there is no disc folder.
TEST_F(TPlayControlControllers, AMediaFileUsesTheStorageFileBesideItOrOneInTheBookmarksRoot) {
    fs::create_directories(folder_ / "media");
    const std::string media = (folder_ / "media" / "film.mkv").string();
    hub_.SetBookmarksFolder(plat::text::AnsiToWide(Folder() + "root/").c_str());
    hub_.SetFileName(plat::text::AnsiToWide(media).c_str());
    struct Case {
        bool besideExists;
        std::string storage;
    };
    // The expected root path comes from the same TDiscPaths helper rather than being spelled out.
    const std::string inRoot = plat::text::WideToAnsi(TDiscPaths::MediaStorageFile(
        plat::text::AnsiToWide(Folder() + "root/"), plat::text::AnsiToWide(media)));
    // The case with the file beside the media runs second, because the file it creates stays for
    // the rest of the loop.
    for (const Case& c : {Case{false, inRoot}, Case{true, media + ".dsi"}}) {
        if (c.besideExists) {
            std::ofstream(media + ".dsi") << "x";
        }
        log_.Take();
        PostAndDeliver(hub_.Window(), kMsgCoreNewMedia, 0, 0);
        EXPECT_EQ(log_.Take(),
                  (Calls{"Video.SetAspectRatioFile(null)", "DVDInfo.Clear()",
                         "Bookmarks.SetStorageFile(" + c.storage + ")", "Titles.Load(" + c.storage + ")",
                         "Titles.NotifyChanged()",
                         "DVDInfo.Load(" + c.storage.substr(0, c.storage.size() - 4) + ".Info.xml)",
                         "Profile.SelectVolumeForDisc(0, 0, 0)"}));
        EXPECT_FALSE(hub_.GetDiscFolder(nullptr));
    }
}

// Without Shift, a pending resume arms the resume timer and clears the pending flag; otherwise the
// start-up bookmark timer is armed. Shift arms neither and leaves a pending resume pending.
TEST_F(TPlayControlControllers, ShiftOrAPendingResumeChoosesTheTimer) {
    struct Case {
        bool shift;
        bool resume;
        bool startup;
        bool restore;
    };
    for (const Case& c : {Case{false, false, true, false}, Case{false, true, false, true},
                          Case{true, false, false, false}, Case{true, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "shift " << c.shift << ", resume " << c.resume);
        // A successful save makes SuspendForModeSwitch succeed and mark a resume as pending.
        factory_.bookmarks->saveResult = 0;
        if (c.resume) {
            EXPECT_EQ(hub_.SuspendForModeSwitch(), 0);
            EXPECT_TRUE(hub_.ResumePending());
        }
        environment_.shiftDown = c.shift;
        PostAndDeliver(hub_.Window(), kMsgCoreNewMedia, 1, 1);
        EXPECT_EQ(timers_.host.IsArmed(hub_.Window(), TPlayControl::kStartupBookmarkTimer), c.startup);
        EXPECT_EQ(timers_.host.IsArmed(hub_.Window(), TPlayControl::kResumeTimer), c.restore);
        EXPECT_EQ(hub_.ResumePending(), c.shift && c.resume);
        log_.Take();
        timers_.host.Advance(10); // the shortest timer period
        DeliverPosted();
        const Calls fired = c.startup   ? Calls{"Bookmarks.GoToStartupBookmark()"}
                            : c.restore ? Calls{"Bookmarks.RestoreResumePoint()"}
                                        : Calls{};
        EXPECT_EQ(log_.Take(), fired);
        // Each timer that fired is one-shot, so nothing is left armed.
        EXPECT_EQ(timers_.host.ArmedCount(), 0u);
        hub_.Stop();
    }
}

// When saving the resume point fails, nothing is pending. Resuming with false then returns -1 and
// sends no order, while resuming with true plays anyway with a play-state read and a play order.
TEST_F(TPlayControlControllers, ResumeAfterAModeSwitchOnlyWhenTheResumePointWasSaved) {
    factory_.bookmarks->saveResult = -1;
    EXPECT_EQ(hub_.SuspendForModeSwitch(), -1);
    EXPECT_FALSE(hub_.ResumePending());
    core_->TakeOrders();
    EXPECT_EQ(hub_.ResumeAfterModeSwitch(false), -1);
    EXPECT_TRUE(core_->TakeOrders().empty());
    EXPECT_EQ(hub_.ResumeAfterModeSwitch(true), 0);
    EXPECT_EQ(core_->TakeOrderNumbers(), (std::vector{kOrderPlayState, kOrderPlay}));

    factory_.bookmarks->saveResult = 0;
    log_.Take();
    EXPECT_EQ(hub_.SuspendForModeSwitch(), 0);
    // A successful suspend starts by saving the resume point through the bookmarks controller.
    EXPECT_EQ(log_.Take().front(), "Bookmarks.SaveResumePoint()");
    EXPECT_EQ(hub_.ResumeAfterModeSwitch(false), 0);
}

TEST_F(TPlayControlControllers, StreamChangesShowMessagesOnlyWhenTheUserAskedForThem) {
    // Audio stream 1 has a language with a name, stream 2 has language 0 and so no name, and
    // stream 7 is not in the list. Subpicture stream 2 has a language of its own.
    factory_.audio->languages = {{1, 0x0409}, {2, 0x0000}};
    factory_.subs->languages = {{2, 0x040C}};
    struct Case {
        uint32_t status;
        uint32_t value2;
        bool asked;
        Calls calls;
    };
    // value2 carries the stream. For subpictures, kSubpictureShownBit sets the second SetCurrent
    // argument and picks Osd_SubOn or Osd_SubOff, and a hidden stream empties SubLanguage. For
    // angles, 0x00030002 is split into a count of 3 in the high half and angle 2 in the low half.
    // The controller gets index 1, while the OSD shows 2.
    const Case cases[] = {
        {kStatusAudioStream,
         1,
         true,
         {"Audio.SetCurrent(1)", "OSD.SetVariable(AudLanguage, English)", "OSD.ShowCommand(Osd_Audio)"}},
        {kStatusAudioStream, 1, false, {"Audio.SetCurrent(1)"}},
        {kStatusAudioStream, 2, true, {"Audio.SetCurrent(2)"}}, // no language name
        {kStatusAudioStream, 7, true, {"Audio.SetCurrent(7)"}}, // no such stream
        {kStatusSubpicture,
         kSubpictureShownBit | 2,
         true,
         {"Subs.SetCurrent(2, 1)", "OSD.SetVariable(SubLanguage, French)", "OSD.ShowCommand(Osd_SubOn)"}},
        {kStatusSubpicture,
         2,
         true,
         {"Subs.SetCurrent(2, 0)", "OSD.SetVariable(SubLanguage, )", "OSD.ShowCommand(Osd_SubOff)"}},
        {kStatusSubpicture, kSubpictureShownBit | 2, false, {"Subs.SetCurrent(2, 1)"}},
        {kStatusAngle,
         0x00030002,
         true,
         {"Angles.SetCount(3)", "Angles.SetCurrent(1)", "OSD.SetVariable(Angle, 2)",
          "OSD.ShowCommand(Osd_Angle)"}},
        {kStatusAngle, 0x00030002, false, {"Angles.SetCount(3)", "Angles.SetCurrent(1)"}},
        {kStatusUserOperations, 0, false, {"UOPS.Set(2)"}}, // the mask is the first value
    };
    for (const Case& c : cases) {
        // asked marks a change the user requested. Only then does the hub set the language
        // variable and show a message; otherwise just the controller is updated.
        factory_.audio->asked = factory_.subs->asked = factory_.angles->asked = c.asked;
        // value1 is always 2, which is the mask the user-operations case expects.
        Status(c.status, 2, c.value2);
        EXPECT_EQ(log_.Take(), c.calls) << "status " << c.status << ", value " << c.value2;
    }
}

TEST_F(TPlayControlControllers, ANewTitleRefreshesItsStreams) {
    TOrderDiscInformation information{};
    auto* bytes = reinterpret_cast<uint8_t*>(&information);
    const auto put = [&](size_t offset, uint32_t word) { std::memcpy(bytes + offset, &word, sizeof(word)); };
    put(216, 2);     // audio streams
    bytes[220] = 11; // first byte of each 40-byte record
    bytes[260] = 22;
    put(2848, 1);     // subpicture streams
    bytes[2852] = 33; // first byte of the 16-byte record
    information.audioStream = 1;
    // With 0x10000, the expected calls show stream 0 being selected and shown: Subs.SetCurrent(0,
    // 1).
    information.subpictureStream = 0x10000;
    information.angle = 2;
    // The core writes back everything after the record's first eight bytes, so the head the hub
    // sent stays as it was.
    core_->writeBack[kOrderDiscInformation] = std::vector<uint8_t>(bytes + 8, bytes + sizeof(information));

    // A title change to title 4 makes the hub send one disc-information order and rebuild the
    // audio, subpicture, angle and title state from its answer.
    PostAndDeliver(hub_.Window(), kMsgCoreTitleChapter, kTitleChapterTitle, 4);
    const auto orders = core_->TakeOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].order, kOrderDiscInformation);
    // The request is zeroed except for its head, which carries the record size, and the title.
    TOrderDiscInformation request{};
    request.head = {0, sizeof(request)};
    request.title = 4;
    EXPECT_EQ(orders[0].record, BytesOf(request));
    EXPECT_EQ(log_.Take(),
              (Calls{"Audio.Clear(1)", "Audio.AddTrack(11)", "Audio.AddTrack(22)", "Audio.SetCurrent(1)",
                     "Audio.NotifyAll()", "Subs.Clear(1)", "Subs.AddTrack(33)", "Subs.SetCurrent(0, 1)",
                     "Subs.NotifyAll()", "Angles.SetCurrent(1)", "Titles.SetCurrent(4, 0)"}));

    // Counts beyond what a title can have are cut to the record's room.
    put(216, 200);
    // An audio count of 200 yields 8 tracks and an all-ones subpicture count yields 32. The tracks
    // past the first two have a zero first byte, so they are added as 0.
    put(2848, 0xFFFFFFFF);
    core_->writeBack[kOrderDiscInformation] = std::vector<uint8_t>(bytes + 8, bytes + sizeof(information));
    EXPECT_EQ(hub_.RefreshStreams(4), 0);
    const Calls calls = log_.Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Audio.AddTrack(11)") +
                  std::count(calls.begin(), calls.end(), "Audio.AddTrack(22)") +
                  std::count(calls.begin(), calls.end(), "Audio.AddTrack(0)"),
              8);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& s) { return s.starts_with("Subs.AddTrack"); }),
              32);

    // A refused disc-information order is passed on as -1, and no controller is touched.
    core_->answers[kOrderDiscInformation] = -1;
    EXPECT_EQ(hub_.RefreshStreams(4), -1);
    EXPECT_TRUE(log_.Take().empty());
}

TEST_F(TPlayControlControllers, APlayStateOfStoppedForgetsThePerDiscFiles) {
    // Both play states are raised as events, but only the stopped state clears the aspect ratio
    // file and the DVD info.
    for (const uint32_t state : {kPlayStatePlaying, kPlayStateStopped}) {
        core_->writeBack[kOrderPlayState] = BytesOf(state);
        Status(kStatusPlayState, 0, 0);
    }
    EXPECT_EQ(log_.Take(), (Calls{"Video.SetAspectRatioFile(null)", "DVDInfo.Clear()"}));
    EXPECT_EQ(events_.events,
              (std::vector{Ev(kEventPlayState, kPlayStatePlaying), Ev(kEventPlayState, kPlayStateStopped)}));
}

TEST_F(TPlayControlControllers, ChaptersAndTheSubtitleOffsetGoThroughTheirControllers) {
    struct Case {
        int32_t result;
        Calls next;
        Calls previous;
    };
    // Next shows its OSD message even when the titles controller fails. Previous shows its message
    // only on success. Both pass the controller's result on.
    for (const Case& c :
         {Case{0,
               {"Titles.NextChapter()", "OSD.ShowCommand(Osd_NextChapter)"},
               {"Titles.PrevChapter()", "OSD.ShowCommand(Osd_PrevChapter)"}},
          Case{-1, {"Titles.NextChapter()", "OSD.ShowCommand(Osd_NextChapter)"}, {"Titles.PrevChapter()"}}}) {
        factory_.titles->chapterResult = c.result;
        EXPECT_EQ(hub_.NextChapter(), c.result);
        EXPECT_EQ(log_.Take(), c.next);
        EXPECT_EQ(hub_.PrevChapter(), c.result);
        EXPECT_EQ(log_.Take(), c.previous);
    }
    // An offset of -1500 ms is shown as "-1.50 [s]" and stored in the profile, and the call
    // returns 1.
    EXPECT_EQ(hub_.SetSubtitleOffset(-1500), 1);
    EXPECT_EQ(log_.Take(), (Calls{"OSD.SetVariable(SubOffset, -1.50 [s])", "OSD.ShowCommand(Osd_SubOffset)",
                                  "Profile.SetSubtitleOffset(-1500)"}));
}

} // namespace
