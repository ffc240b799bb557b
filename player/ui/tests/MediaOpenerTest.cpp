// Opening files through the main form on the real core, in a program folder holding the files a new
// program folder starts with: what each kind of file opens and plays, the play list, the history
// that Play falls back on, the disc-image tool and the editor (fake programs that write down how they
// were started), and bad input: each gives a message and leaves the player playing the next file.
#include "core/include/VokradOrders.h"
#include "foundation/IniFile.h"
#include "foundation/TMemoryObject.h"
#include "platform/dvd/tests/DamagedDisc.h"
#include "platform/forms/DialogRunner.h"
#include "platform/text/CodePage.h"
#include "player/model/controllers/IAudioInfo.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/playlist/TPlayList.h"
#include "player/model/profiles/TProfileSubtitles.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/StartCommandLine.h"
#include "player/ui/TBackgroundImage.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TMainFormEvents.h"
#include "player/ui/TMediaOpener.h"
#include "player/ui/TPlaySourceMenu.h"
#include "player/ui/TPlayerSkin.h"
#include "player/ui/TVideo.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"
#include "tests/MainFormFixture.h"
#include "tests/ReportedMessages.h"
#include "tests/SubtitlePixels.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QTest>

#include <dvdread/ifo_types.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// This only bounds how long a failing wait lasts; qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 20000;

std::u16string Wide(const fs::path& path) {
    return plat::text::AnsiToWide(path.string());
}

// Reads the whole file into one string, newlines included.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program that writes its arguments, one a line, then its working folder into `record`.
fs::path FakeProgram(const fs::path& folder, const std::string& name, const fs::path& record) {
    // The script writes its arguments to a .part file, one per line, adds its working folder, and
    // then renames the file. The record therefore appears only when it is complete, and waiting
    // for it to exist never reads half a file.
    const fs::path program = folder / name;
    // Streaming a std::filesystem::path quotes it, so a record path with spaces reaches the shell
    // as one word; .part is glued on after the closing quote.
    std::ofstream(program) << "#!/bin/sh\n"
                           << "for a in \"$@\"; do echo \"$a\"; done >" << record << ".part\n"
                           << "pwd >>" << record << ".part\n"
                           << "mv " << record << ".part " << record << "\n";
    // owner_all lets the owner run the script; any other permission bits are cleared.
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// The user of the file dialog: chooses `chosen`, or cancels while it is empty.
class DialogUser : public plat::forms::DialogRunner {
public:
    // Counts the runs and keeps the title, so a test can check which dialog came up and how often.
    int Run(QDialog& dialog) override {
        ++runs;
        title = dialog.windowTitle();
        // With nothing chosen, the dialog is cancelled, as a user who closes it would.
        if (chosen.empty()) {
            return QDialog::Rejected;
        }
        // The reference dynamic_cast throws std::bad_cast if the dialog is not a QFileDialog.
        dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(chosen));
        return QDialog::Accepted;
    }
    int runs = 0;
    QString title;
    std::string chosen;
};

// Runs on the real main form and core. media_ is a folder for each test's files, and dialogs_
// answers every dialog the form opens.
class MediaOpenerTest : public MainFormFixture {
protected:
    void PrepareProgramFolder(const fs::path& program) override {
        // The program folder is seeded with the files a new installation gets, so settings, INI
        // and profiles behave as in a first run.
        CopyFirstRunFiles(FIRST_RUN_FOLDER, program);
    }

    void SetUp() override {
        MainFormFixture::SetUp();
        media_ = root_ / "media";
        fs::create_directories(media_);
        // The fake user answers every dialog from here on; TearDown unsets it before the fixture
        // tears down the form.
        plat::forms::DialogRunner::SetCurrent(&dialogs_);
        ClearMessages(box_); // the program folder has no skins: the default skin was not found
    }
    void TearDown() override {
        plat::forms::DialogRunner::SetCurrent(nullptr);
        MainFormFixture::TearDown();
    }

    // Every test reaches the opener through the main form, so it works on the form's own state.
    TMediaOpener& Opener() { return main_->Opener(); }

    // The copy overwrites, so several rows can copy the same fixture under one name.
    fs::path Clip(const std::string& fixture, const std::string& name) const {
        fs::copy_file(fs::path(MEDIA_FIXTURES) / fixture, media_ / name,
                      fs::copy_options::overwrite_existing);
        return media_ / name;
    }
    // Writes an archive with one volume and one English language holding "Hello" from 1000 to 3000
    // ms on page 255, the page given to media files.
    fs::path Profile(const std::string& name) const {
        const fs::path path = media_ / name;
        EXPECT_TRUE(WriteFixtureProfile(
            path.string(), {{"Volume", 0, 0, false, {{"English", {{1000, 3000, "Hello"}}, {{255, 0}}}}}}));
        return path;
    }
    // The content never matches the extension; the opener decides by the extension, so such a file
    // still counts as a media file that opens.
    fs::path Garbage(const std::string& name) const {
        std::ofstream(media_ / name) << "not what its name says";
        return media_ / name;
    }

    // The open profile's archive; empty without one.
    std::string OpenProfile() const {
        // The zero-filled buffer of 4096 characters is passed with its size; when no profile is
        // open, GetProfilePath answers false and an empty string is returned.
        char16_t path[4096] = {};
        return main_->ProfileSubtitles()->GetProfilePath(path, 4096) ? plat::text::WideToAnsi(path) : "";
    }
    // The file the open profile was read from (an archive or a subtitle file); empty when none is open
    // (a closed profile has no volume left).
    std::string ProfileFile() const {
        TProfileSubtitles& subtitles = *main_->ProfileSubtitles();
        const std::u16string* file = subtitles.Profile().GetFileName();
        // Both checks are needed: a closed profile may still give a file name but has no volume.
        return subtitles.GetVolumeCount() > 0 && file != nullptr ? plat::text::WideToAnsi(*file) : "";
    }
    // IndexOf answers calls_.size() when the record is missing, as every comparison here uses it,
    // so Played is true only if a play order was sent since calls_ was last cleared.
    bool Played() const { return IndexOf("order " + std::to_string(kOrderPlay)) < calls_.size(); }
    // Waits up to kWaitMs for the core to report that it is playing.
    bool PlaysUntilRunning() const {
        return QTest::qWaitFor([this] { return main_->PlayControl()->GetPlayState() == kPlayStatePlaying; },
                               kWaitMs);
    }

    // A profile whose one subtitle shows over the clip's (a media file's page 255) from `start` to `end` ms.
    fs::path TimedProfile(const std::string& name, int32_t start, int32_t end) const {
        const fs::path path = media_ / name;
        EXPECT_TRUE(WriteFixtureProfile(
            path.string(), {{"Volume", 0, 0, false, {{"English", {{start, end, "SUBTITLE"}}, {{255, 0}}}}}}));
        return path;
    }

    // Looks at the colours clip (red, green, blue, white, one second each) from its start through its blue
    // second: how many looks saw each of its first three seconds, and how many of each showed a subtitle
    // (pixels of the subtitle's colour, by default of the subtitle style's).
    struct TColourLooks {
        int Red = 0;
        int RedWithSubtitle = 0;
        int Green = 0;
        int GreenWithSubtitle = 0;
        int Blue = 0;
        int BlueWithSubtitle = 0;
    };
    TColourLooks WatchColours(std::optional<QRgb> subtitleColour = std::nullopt) {
        // Pn_Video is the panel whose grabbed picture shows the video with its subtitles.
        QWidget* panel = video_->findChild<QWidget*>("Pn_Video");
        const auto subtitleShown = [&](const QImage& picture) {
            // A given colour needs more than 20 pixels of it; without one, more than 30 subtitle
            // pixels count as a subtitle shown.
            return subtitleColour ? ColourPixels(picture, *subtitleColour) > 20
                                  : SubtitlePixels(picture) > 30;
        };
        TColourLooks looks;
        bool started = false; // the clock of what played before may still stand past the blue second
        const bool past = QTest::qWaitFor(
            [&] {
                const int32_t time = main_->PlayControl()->GetTimeCode();
                // Looks start at a clock reading from 0 to 1899 ms, inside the red or green
                // second. A clock still at 3500 from an earlier clip is ignored until it reads,
                // say, 120.
                started = started || (time >= 0 && time < 1900);
                if (!started) {
                    return false;
                }
                const QImage picture = panel->grab().toImage();
                const int shown = subtitleShown(picture) ? 1 : 0;
                // Frames are sorted by the colour at the centre; white frames of the fourth second
                // and blended frames at a change count in no group.
                const QRgb centre = Centre(picture);
                if (Near(centre, qRgb(255, 0, 0))) {
                    ++looks.Red;
                    looks.RedWithSubtitle += shown;
                } else if (Near(centre, qRgb(0, 255, 0))) {
                    ++looks.Green;
                    looks.GreenWithSubtitle += shown;
                } else if (Near(centre, qRgb(0, 0, 255))) {
                    ++looks.Blue;
                    looks.BlueWithSubtitle += shown;
                }
                // 3100 ms is past the end of the blue second at 3000 ms, so the whole blue second
                // has been sampled.
                return time > 3100;
            },
            kWaitMs);
        EXPECT_TRUE(past) << "the clip played past its blue second";
        return looks;
    }

    fs::path media_;
    DialogUser dialogs_;
};

TEST_F(MediaOpenerTest, EachKindOfFileOpensWhatItsTypeSays) {
    // name traces the row; make creates the file; result is OpenFile's answer; profile is the file
    // name of the open profile; plays says whether a play order went out; historyCount is the
    // history length after the row.
    struct Row {
        const char* name;
        std::function<fs::path()> make;
        int32_t result;
        const char* profile; // file name of the profile opened; "" none
        bool plays;
        int32_t historyCount;
    };
    // The rows run in order on one player. The count goes from 1 to 2 with the two media files and
    // then stays at 2: profiles, a refused file and the disc image add nothing to the history.
    const Row rows[] = {
        {"a media file opens its companion profile and plays",
         [this] {
             Profile("movie.zds");
             // The companion is the .zds file with the same stem in the same folder.
             return Garbage("movie.avi");
         },
         1, "movie.zds", true, 1},
        {"a media file without a profile plays without one", [this] { return Garbage("song.mp3"); }, 1, "",
         true, 2},
        {"a profile alone opens and plays nothing", [this] { return Profile("alone.zds"); }, 1, "alone.zds",
         false, 2},
        {"a profile that does not open answers 0", [this] { return Garbage("broken.zds"); }, 0, "", false, 2},
        {"an extension of more than nine characters has no type: the player does not read it",
         [this] { return Garbage("film.avi1234567"); }, 0, "", false, 2},
        {"a disc image plays directly without a mounting tool", [this] { return Garbage("disc.iso"); }, 1, "",
         true, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The file is created before calls_ is cleared; only what OpenFile sends is looked at.
        const fs::path file = row.make();
        calls_.clear();
        EXPECT_EQ(Opener().OpenFile(Wide(file), u"", false, -1, false), row.result);
        // Only the file name is compared; with no profile the path is empty, and so is its file
        // name.
        EXPECT_EQ(fs::path(OpenProfile()).filename().string(), row.profile);
        EXPECT_EQ(Played(), row.plays);
        EXPECT_EQ(Opener().History().Count(), row.historyCount);
    }
    // Opening the disc image switched to disc mode.
    EXPECT_TRUE(main_->IsDVDMode()) << "the image switched to disc mode";
    // The history is newest first: song.mp3, opened second, is entry 0.
    EXPECT_EQ(Opener().History().Entry(0)->Path, Wide(media_ / "song.mp3"));
    EXPECT_EQ(Opener().History().Entry(1)->Path, Wide(media_ / "movie.avi"));
    EXPECT_EQ(Opener().History().Entry(1)->ProfileFile, u"") << "the companion is found again, not kept";
}

TEST_F(MediaOpenerTest, TheCommandLineOpensTheFileWithItsProfileAndDontPlayOnlyOpensTheProfile) {
    const fs::path clip = Clip("clip.ogg", "clip.ogg");
    Profile("clip.zds");
    // /O: with a quoted path opens that file as the command line gives it.
    main_->ProcessCommandLine("/O:\"" + clip.string() + "\"", 0);
    EXPECT_EQ(OpenProfile(), (media_ / "clip.zds").string());
    EXPECT_TRUE(main_->IsFileMode());
    EXPECT_EQ(main_->CurrentMedia(), clip.string());
    ASSERT_TRUE(PlaysUntilRunning());

    // With the profile closed, opening the clip again with dontPlay reopens the companion, answers
    // 0 and sends no play order.
    main_->CloseProfile();
    calls_.clear();
    EXPECT_EQ(Opener().OpenFile(Wide(clip), u"", true, -1, false), 0);
    EXPECT_EQ(OpenProfile(), (media_ / "clip.zds").string());
    EXPECT_FALSE(Played());
}

// A playing media file allows both scans: fast backward runs it back towards its start.
TEST_F(MediaOpenerTest, AMediaFileScansBothWays) {
    const fs::path clip = Clip("clip.ogg", "clip.ogg");
    ASSERT_EQ(Opener().OpenFile(Wide(clip), u"", false, -1, false), 1);
    ASSERT_TRUE(PlaysUntilRunning());
    TMainActions& actions = main_->MainActions();
    QAction* back = actions.Find("Ac_FastBack");
    ASSERT_NE(back, nullptr);
    // Both scans are switched on only once playback has reached a state that allows them, so the
    // test waits for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return back->isEnabled(); }, kWaitMs)) << "fast backward is allowed";
    EXPECT_TRUE(actions.Find("Ac_FastForward")->isEnabled());
    int32_t timeMs = 0;
    // A second of play leaves room to go back by more than 300 ms.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            main_->PlayControl()->GetPosition(nullptr, nullptr, &timeMs, nullptr);
            return timeMs >= 1000;
        },
        kWaitMs));
    const int32_t from = timeMs;
    back->trigger();
    EXPECT_EQ(main_->PlayControl()->GetPlayState(), kPlayStateScanning);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            main_->PlayControl()->GetPosition(nullptr, nullptr, &timeMs, nullptr);
            // The clock going more than 300 ms below where the scan started shows that it ran
            // backward, not just stood still.
            return timeMs < from - 300;
        },
        kWaitMs))
        << "from " << from << " ms the clip went on to " << timeMs << " ms";
}

TEST_F(MediaOpenerTest, APlayListLoadsIntoTheQueueAndStartsUnlessAskedNotTo) {
    const fs::path first = Clip("clip.ogg", "one.ogg");
    const fs::path second = Clip("clip.mp4", "two.mp4");
    TPlayList list;
    // Empty arguments are passed as null pointers here; only the file paths matter to the queue.
    list.AddFile(Wide(first).c_str(), nullptr, 0, nullptr, 0, nullptr, false);
    list.AddFile(Wide(second).c_str(), nullptr, 0, nullptr, 0, nullptr, false);
    ASSERT_TRUE(list.SaveToFile(Wide(media_ / "films.tovwsx")));

    calls_.clear();
    // true as the last argument loads the list into the queue without playing it.
    EXPECT_EQ(Opener().OpenFile(Wide(media_ / "films.tovwsx"), u"", false, -1, true), 1);
    EXPECT_EQ(main_->PlayQueue().Count(), 2);
    EXPECT_FALSE(Played());
    // Opened without that flag, the same list plays its first entry.
    EXPECT_EQ(Opener().OpenFile(Wide(media_ / "films.tovwsx"), u"", false, -1, false), 1);
    EXPECT_EQ(main_->CurrentMedia(), first.string());
    main_->PlayQueueItem(1);
    EXPECT_EQ(main_->CurrentMedia(), second.string());
    // Playing entry 1 by hand makes it the current entry of the queue.
    EXPECT_EQ(main_->PlayQueue().GetCurrent(), 1);
}

TEST_F(MediaOpenerTest, SeveralFilesPlayOneAfterTheOtherWhicheverWayTheyCome) {
    const std::vector<std::string> clips = {Clip("clip.ogg", "a.ogg").string(),
                                            Clip("clip.mp4", "b.mp4").string(),
                                            Clip("clip.ogg", "c.ogg").string()};
    // The list is in media/lists, and its entries are relative to it: ../a.ogg is media/a.ogg.
    // gone.mp4 does not exist.
    const fs::path list = media_ / "lists" / "relative.tovwsx";
    fs::create_directories(list.parent_path());
    std::ofstream(list) << "<?wsx version=\"1.0\"?>\n<smil>\n"
                        << "<media src=\"../a.ogg\"/>\n<media src=\"../gone.mp4\"/>\n"
                        << "<media src=\"../b.mp4\"/>\n<media src=\"../c.ogg\"/>\n</smil>\n";
    struct Way {
        const char* name;
        std::function<void()> start;
    };
    // Each way gives the same three clips: on the command line, dropped together, or through the
    // relative play list.
    const Way ways[] = {
        {"the command line", [&] { main_->ProcessCommandLine(StartCommandLine::Build(clips, "/"), 0); }},
        {"dropped together", [&] { main_->OnDropFiles(clips); }},
        {"a play list of relative paths with an entry that is gone", [&] { main_->OpenFile(list.string()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Messages are cleared so that each way counts only its own.
        ClearMessages(box_);
        way.start();
        for (const std::string& clip : clips) {
            // Each one plays to its end, which starts the next.
            EXPECT_TRUE(QTest::qWaitFor([&] { return main_->CurrentMedia() == clip; }, kWaitMs))
                << main_->CurrentMedia();
            EXPECT_TRUE(PlaysUntilRunning());
            // The video caption shows the playing file's name, without its folder.
            EXPECT_EQ(video_->CaptionText().toStdString(), fs::path(clip).filename().string());
        }
        // The end of the last one stops: no picture is left standing, the displays are reset.
        EXPECT_TRUE(QTest::qWaitFor([&] { return main_->CurrentMedia().empty(); }, kWaitMs));
        EXPECT_EQ(main_->PlayControl()->GetPlayState(), kPlayStateStopped);
        EXPECT_EQ(video_->CaptionText(), "Video");
        const QStringList messages = ReportedMessages(box_);
        // Whether one message is expected depends on the way's name containing "play list", so
        // renaming that row changes what is checked.
        const bool listWay = std::string_view(way.name).find("play list") != std::string_view::npos;
        ASSERT_EQ(messages.size(), listWay ? 1 : 0) << messages.join('|').toStdString();
        if (listWay) {
            // The single message of the list way is about the missing entry, which was skipped
            // while the others played.
            EXPECT_TRUE(messages[0].contains("gone.mp4"));
        }
    }
}

TEST_F(MediaOpenerTest, NextAndPlayFollowTheQueueInItsOrder) {
    const std::vector<std::string> clips = {Clip("clip.ogg", "a.ogg").string(),
                                            Clip("clip.mp4", "b.mp4").string(),
                                            Clip("clip.ogg", "c.ogg").string()};
    // The three clips are given together, and the first starts at once.
    main_->ProcessCommandLine(StartCommandLine::Build(clips, "/"), 0);
    ASSERT_EQ(main_->CurrentMedia(), clips[0]);
    main_->RunCommandWord("NEXTCHAPTER");
    EXPECT_EQ(main_->CurrentMedia(), clips[1]) << "Next during the first";
    main_->RunCommandWord("STOP");
    main_->RunCommandWord("PLAY");
    EXPECT_EQ(main_->CurrentMedia(), clips[1]) << "Play after a stop starts the same entry again";
    // /PL: counts from 1, so 3 picks c.ogg.
    main_->ProcessCommandLine("/PL:3", 0);
    EXPECT_EQ(main_->CurrentMedia(), clips[2]) << "/PL:3 is the third file given";
    main_->RunCommandWord("NEXTCHAPTER");
    EXPECT_EQ(main_->CurrentMedia(), "") << "Next on the last stops";
}

// A file opened on its own, then two files added to the queue: Previous and Next are there at once, and
// when the file ends the queue plays from the entry it marks as next, each entry in its turn.
TEST_F(MediaOpenerTest, FilesQueuedWhileAnotherPlaysFollowItFromTheMarkedEntry) {
    const std::string first = Clip("clip.ogg", "clip1.ogg").string();
    const std::vector<std::string> queued = {Clip("clip.mp4", "clip2.mp4").string(),
                                             Clip("clip.ogg", "clip3.ogg").string()};
    // The first file opens on its own, outside the queue.
    main_->OpenFile(first);
    ASSERT_TRUE(PlaysUntilRunning());
    QAction* previous = main_->MainActions().Find("Ac_PrevChapter");
    QAction* next = main_->MainActions().Find("Ac_NextChapter");
    // With the queue empty there is nothing to go to, so Next is off.
    EXPECT_FALSE(next->isEnabled()) << "nothing queued";
    for (const std::string& clip : queued) {
        main_->EnqueueFile(clip);
    }
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // Entry 0 of the queue is marked as the next one to play after the lone file.
    ASSERT_EQ(main_->PlayQueue().GetCurrent(), 0) << "the first file queued is marked as next";
    for (const std::string& clip : queued) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return main_->CurrentMedia() == clip; }, kWaitMs))
            << "playing " << main_->CurrentMedia();
        EXPECT_TRUE(PlaysUntilRunning());
    }
    // The wait is for the last queued clip to end and leave no media playing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return main_->CurrentMedia().empty(); }, kWaitMs))
        << "the last one ends";

    // Next while a file of its own plays goes to the marked entry too.
    main_->OpenFile(first);
    // Entry 0 is played to mark it again; opening the lone file after it keeps that mark, so Next
    // goes to queued[0] and then to queued[1].
    main_->PlayQueueItem(0);
    main_->OpenFile(first);
    main_->RunCommandWord("NEXTCHAPTER");
    EXPECT_EQ(main_->CurrentMedia(), queued[0]);
    main_->RunCommandWord("NEXTCHAPTER");
    EXPECT_EQ(main_->CurrentMedia(), queued[1]);
}

TEST_F(MediaOpenerTest, FastForwardPlaysAFileFaster) {
    Opener().OpenFile(Wide(Clip("long.mp4", "long.mp4")), u"", false, -1, false);
    ASSERT_TRUE(PlaysUntilRunning());
    main_->RunCommandWord("FASTFORWARD");
    // FASTFORWARD puts the core into the scanning state.
    EXPECT_EQ(main_->PlayControl()->GetPlayState(), kPlayStateScanning);
    // Over a stretch of playing, the clip's clock runs at least half again as fast as the wall's.
    const int32_t startMs = main_->PlayControl()->GetTimeCode();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return main_->PlayControl()->GetTimeCode() >= startMs + 3000; }, kWaitMs));
    const auto wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    // This checks that the clock advanced more than 1.5 times the wall time: 3000 ms of clip in
    // 1800 ms gives 5400 < 6000 and passes, while in 2000 ms it gives 6000 < 6000 and fails.
    EXPECT_LT(wallMs * 3, (main_->PlayControl()->GetTimeCode() - startMs) * 2)
        << "the clip advanced " << main_->PlayControl()->GetTimeCode() - startMs << " ms in " << wallMs
        << " ms";
}

TEST_F(MediaOpenerTest, ASkinLoadedWhileAFilePlaysLeavesThePictureInFront) {
    Opener().OpenFile(Wide(Clip("long.mp4", "long.mp4")), u"", false, -1, false);
    ASSERT_TRUE(PlaysUntilRunning());
    // While a file plays, the skin's picture is off behind the video.
    ASSERT_FALSE(video_->Background().On());
    main_->LoadSkin("", false);
    EXPECT_FALSE(video_->Background().On()) << "the skin's picture stays behind the video";
    // Once stopped, nothing is shown, so loading the skin again brings its picture back.
    Opener().Ac_Stop();
    main_->LoadSkin("", false);
    EXPECT_TRUE(video_->Background().On()) << "with nothing shown the skin's picture shows";
}

TEST_F(MediaOpenerTest, AProfileGivenWithAFileIsRememberedForIt) {
    const fs::path clip = Clip("clip.ogg", "clip.ogg");
    const fs::path profile = Profile("chosen by hand.zds");
    // The profile's name does not match the clip, so it can only come back later if it was
    // remembered for the clip.
    Opener().OpenFile(Wide(clip), Wide(profile), false, -1, false);
    ASSERT_TRUE(PlaysUntilRunning());
    // Once the clip's information is loaded it holds the profile.
    const auto* info = dynamic_cast<const TDVDInfo*>(main_->PlayControl()->DVDInfo());
    ASSERT_NE(info, nullptr);
    TMemoryObject held(520);
    // The clip's information is loaded from the core after play starts, so the test waits until it
    // holds the profile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return info->GetProfile(&held); }, kWaitMs));
    Opener().Ac_Stop();
    main_->CloseProfile();
    // Opened without a profile, the clip gets the remembered one back, not a companion.
    Opener().OpenFile(Wide(clip), u"", false, -1, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenProfile() == profile.string(); }, kWaitMs)) << OpenProfile();
}

TEST_F(MediaOpenerTest, AMuteWithNothingLoadedHoldsForWhatPlaysAndIsKeptInTheSettings) {
    IAudioInfo& audio = *main_->PlayControl()->Controllers().Audio;
    // Muting before anything is loaded must still hold for the clip opened afterwards.
    main_->RunCommandWord("VOLUMEMUTE");
    ASSERT_TRUE(audio.IsMuted());
    Opener().OpenFile(Wide(Clip("clip.ogg", "clip.ogg")), u"", false, -1, false);
    ASSERT_TRUE(PlaysUntilRunning());
    EXPECT_TRUE(audio.IsMuted());
    EXPECT_EQ(audio.GetVolume(), 0) << "the sound is as silent as the display says";
    main_->RunCommandWord("VOLUMEMUTE");
    // Unmuting restores the volume from the settings, not 0.
    EXPECT_EQ(audio.GetVolume(), PlayerConfig().Volume) << "one press brings the sound back";
    // Muted again before quitting, so the INI written on quit must hold Mute=true.
    main_->RunCommandWord("VOLUMEMUTE");
    main_->Ac_QuitExecute();
    IniFile settings;
    ASSERT_TRUE(settings.Load((root_ / "prog" / "INI" / "Tovrin.ini").c_str()));
    EXPECT_TRUE(settings.ReadBool("Sound", "Mute", false));
}

TEST_F(MediaOpenerTest, PlayWithAnEmptyQueueResumesTheNewestHistoryEntry) {
    // Both garbage files count as media files and enter the history; newest.avi becomes its newest
    // entry.
    Opener().OpenFile(Wide(Garbage("older.avi")), u"", false, -1, false);
    Opener().OpenFile(Wide(Garbage("newest.avi")), u"", false, -1, false);
    Opener().Ac_Stop();
    // After the stop, the opener says a queue is pending while the queue itself is empty, and PLAY
    // falls back on the history.
    ASSERT_TRUE(Opener().QueuePending());
    ASSERT_EQ(main_->PlayQueue().Count(), 0);
    main_->RunCommandWord("PLAY");
    EXPECT_EQ(main_->CurrentMedia(), (media_ / "newest.avi").string());
    EXPECT_EQ(dialogs_.runs, 0);

    // With the history cleared, PLAY has nothing to resume.
    Opener().History().Clear();
    Opener().Ac_Stop();
    main_->RunCommandWord("PLAY");
    // dialogs_.chosen is empty, so the file dialog is cancelled and nothing plays.
    EXPECT_EQ(dialogs_.runs, 1) << "nothing to resume: the user is asked for a file";
    EXPECT_EQ(main_->CurrentMedia(), "");
}

TEST_F(MediaOpenerTest, OpenProfileOpensTheFileTheUserChooses) {
    // The fake user picks this archive in the dialog that OPENPROFILE opens.
    dialogs_.chosen = Profile("chosen.zds").string();
    main_->RunCommandWord("OPENPROFILE");
    EXPECT_EQ(dialogs_.title, "Select the DVD Profile");
    EXPECT_EQ(OpenProfile(), dialogs_.chosen);
}

TEST_F(MediaOpenerTest, ASubtitleFileBesideAClipIsItsProfile) {
    const fs::path clip = Clip("clip.mp4", "movie.mp4");
    std::ofstream(media_ / "movie.srt") << "1\n00:00:01,000 --> 00:00:03,000\nHello\n\n";
    // The .srt beside movie.mp4 has the clip's stem and is opened as its profile.
    EXPECT_EQ(Opener().OpenFile(Wide(clip), u"", false, -1, false), 1);
    const TDVDProfile& profile = main_->ProfileSubtitles()->Profile();
    // If the subtitle file did not open, the messages reported are printed, since they say why.
    ASSERT_NE(profile.GetFileName(), nullptr) << ReportedMessages(box_).join('|').toStdString();
    EXPECT_EQ(*profile.GetFileName(), Wide(media_ / "movie.srt"));
    EXPECT_NE(profile.CurrentLanguage, nullptr) << "its language is shown";
    EXPECT_TRUE(main_->ProfileSubtitlesShown());
    EXPECT_TRUE(PlaysUntilRunning());
}

// Every kind of subtitle file the decoder plug-ins read, and the SubStation scripts, beside a clip: its
// one language is named after the file (a name the menus can show) and its page holds the event at its
// time, whatever volume the disc in the player chooses.
TEST_F(MediaOpenerTest, EveryKindOfSubtitleFileBesideAClipKeepsItsLanguageAndEvent) {
    // The SAMI text shows SUBTITLE at 2100 ms, and the &nbsp; sync clears it at 2900 ms.
    const std::string sami = "<SAMI><BODY><SYNC Start=2100><P Class=ENUSCC>SUBTITLE"
                             "<SYNC Start=2900><P Class=ENUSCC>&nbsp;</BODY></SAMI>";
    const std::string events = "[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, "
                               "MarginV, Effect, Text\r\nDialogue: Marked=0,0:00:02.10,0:00:02.90,Default,,"
                               "0000,0000,0000,,SUBTITLE\r\n";
    // Every kind gives the same event from 2100 to 2900 ms. The JACOSub lines write it in their
    // own time form, and the SubStation scripts share one Dialogue line.
    const std::pair<std::string, std::string> files[] = {
        {"srt", "1\r\n00:00:02,100 --> 00:00:02,900\r\nSUBTITLE\r\n\r\n"},
        {"sub", "00:00:02.10,00:00:02.90\r\nSUBTITLE\r\n\r\n"},
        {"smi", sami},
        {"sami", sami},
        {"jss", "0:00:02.03 0:00:02.27 D SUBTITLE\r\n"},
        {"js", "0:00:02.03 0:00:02.27 D SUBTITLE\r\n"},
        {"rt", "<window><time begin=\"2.1\" end=\"2.9\"/>SUBTITLE<time begin=\"4\"/></window>"},
        {"smil", "<smil><body><par begin=\"2.1s\" end=\"2.9s\"><text>SUBTITLE</text></par></body></smil>"},
        {"ssa", "[Script Info]\r\nScriptType: v4.00\r\n\r\n" + events},
        {"ass", "[Script Info]\r\nScriptType: v4.00+\r\n\r\n" + events},
    };
    TProfileSubtitles& subtitles = *main_->ProfileSubtitles();
    for (const auto& [extension, content] : files) {
        SCOPED_TRACE(extension);
        // Each kind gets its own stem, so a clip finds only its own subtitle file beside it.
        const std::string name = "kind_" + extension;
        const fs::path clip = Clip("clip.mp4", name + ".mp4");
        std::ofstream(media_ / (name + "." + extension)) << content;
        ClearMessages(box_);
        // dontPlay opens the clip and its subtitle file without playing, so the call answers 0.
        EXPECT_EQ(Opener().OpenFile(Wide(clip), u"", true, -1, false), 0) << "opened, not played";
        ASSERT_EQ(subtitles.GetLanguageCount(), 1) << ReportedMessages(box_).join('|').toStdString();
        // The single language is named after the subtitle file, extension included.
        EXPECT_EQ(subtitles.GetLanguage(0)->Name, plat::text::AnsiToWide(name + "." + extension));
        EXPECT_TRUE(main_->ProfileSubtitlesShown());
        const TLanguage* language = subtitles.Profile().CurrentLanguage;
        ASSERT_NE(language, nullptr);
        ASSERT_EQ(language->Titles.Count, 1);
        // The page that is checked is the events of the language's one title, the page that goes
        // to the core.
        const TPointer<TSubEvents>& page = language->Titles.Head->Events;
        ASSERT_EQ(page.Count, 1) << "the page sent to the core";
        EXPECT_EQ(page.Head->GetRecord()->start, 2100);
        EXPECT_EQ(page.Head->GetRecord()->end, 2900);
    }
}

// A SubRip file with a cue its decoder cannot read, beside a clip or opened by itself: the player shows
// the cues it read and says nothing of the one dropped (the editor is where that is told).
TEST_F(MediaOpenerTest, ASubRipFileWithAnUnreadableCueShowsTheOthersAndSaysNothing) {
    // Cue 2 has "0x" in its start time, which cannot be read; cues 1 and 3 are sound.
    const std::string damaged = "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n"
                                "2\r\n00:00:0x,000 --> 00:00:04,000\r\nGarbage times\r\n\r\n"
                                "3\r\n00:00:05,000 --> 00:00:06,000\r\nThree\r\n";
    std::ofstream(media_ / "damaged.srt", std::ios::binary) << damaged;
    const fs::path clip = Clip("clip.mp4", "damaged.mp4");
    const std::pair<const char*, fs::path> opened[] = {{"beside a clip", clip},
                                                       {"by itself", media_ / "damaged.srt"}};
    TProfileSubtitles& subtitles = *main_->ProfileSubtitles();
    for (const auto& [how, file] : opened) {
        SCOPED_TRACE(how);
        ClearMessages(box_);
        // dontPlay is set, so only the profile is opened in both rows.
        Opener().OpenFile(Wide(file), u"", true, -1, false);
        ASSERT_EQ(ProfileFile(), (media_ / "damaged.srt").string());
        const TLanguage* language = subtitles.Profile().CurrentLanguage;
        ASSERT_NE(language, nullptr);
        ASSERT_EQ(language->Titles.Count, 1);
        std::vector<int32_t> starts;
        for (const TSubEvents* event = language->Titles.Head->Events.Head; event != nullptr;
             event = event->Next) {
            starts.push_back(event->GetRecord()->start);
        }
        // Only the starts of the readable cues are left: 1000 and 5000.
        EXPECT_EQ(starts, (std::vector<int32_t>{1000, 5000})) << "the page sent to the core";
        EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
    }
}

// A subtitle file beside the colours clip (red, green, blue, white, a second each) shows its subtitle,
// timed in the blue second, over the blue second only, in its own style: the one the decoder writes,
// the script's, or the global default style for a script without styles.
TEST_F(MediaOpenerTest, ASubtitleFileBesideAClipShowsInItsSecondInItsStyle) {
    const std::string events = "[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, "
                               "MarginV, Effect, Text\r\nDialogue: Marked=0,0:00:02.10,0:00:02.90,Main,,"
                               "0000,0000,0000,,SUBTITLE\r\n";
    // The Main style has primary colour &H00FF00FF, which in SubStation's AABBGGRR order is full
    // red and blue, matching qRgb(255, 0, 255) in its row.
    const std::string styled =
        "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 320\r\nPlayResY: 240\r\n\r\n"
        "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
        "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
        "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
        "Encoding\r\nStyle: Main,DejaVu Sans,40,&H00FF00FF,&H00FF00FF,&H00000000,&H00000000,"
        "-1,0,0,0,100,100,0,0,1,0,0,2,10,10,10,1\r\n\r\n" +
        events;
    // The global default style, as the settings set it.
    TSubtitleStyleRecord& global = GlobalDefaultStyle();
    // The global style is copied so it can be put back after the rows.
    const TSubtitleStyleRecord kept = global;
    global.fontSize = 40;
    global.bold = 1;
    // 0x0080FF has red FF and green 80, which is the qRgb(255, 128, 0) expected for plain.ass.
    global.primaryColour = 0x0080FF; // orange, in the 0x00BBGGRR form
    struct Row {
        const char* file;
        std::string content;
        QRgb colour;
    };
    // decoded.srt shows in the decoder's style, styled.ass in its Main style, and plain.ass, which
    // has no styles section, in the global default style set above.
    const Row rows[] = {
        {"decoded.srt", "1\r\n00:00:02,100 --> 00:00:02,900\r\nSUBTITLE\r\n\r\n", qRgb(255, 255, 0)},
        {"styled.ass", styled, qRgb(255, 0, 255)},
        {"plain.ass", "[Script Info]\r\nScriptType: v4.00+\r\n\r\n" + events, qRgb(255, 128, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // The stem names both the clip and the subtitle file, so decoded.mp4 finds decoded.srt
        // beside it.
        const std::string base = fs::path(row.file).stem().string();
        const fs::path clip = Clip("colours.mp4", base + ".mp4");
        std::ofstream(media_ / row.file) << row.content;
        // The form's OpenFile is used so the clip opens and plays as a user would open it.
        main_->OpenFile(clip.string());
        ASSERT_TRUE(PlaysUntilRunning());
        const TColourLooks looks = WatchColours(row.colour);
        EXPECT_GT(looks.Blue, 0);
        EXPECT_GT(looks.BlueWithSubtitle, 0) << "the subtitle over its second";
        EXPECT_GT(looks.Red + looks.Green, 0);
        // The subtitle starts at 2100 ms, so neither the red nor the green second may show it.
        EXPECT_EQ(looks.RedWithSubtitle + looks.GreenWithSubtitle, 0) << "and not before it";
    }
    // The global style is restored so later tests see the settings' style.
    global = kept;
}

TEST_F(MediaOpenerTest, TheChooserListsEveryKindOfFileThePlayerOpens) {
    struct FilterReader : DialogUser {
        // The filters are read and the dialog is then cancelled, so nothing is opened.
        int Run(QDialog& dialog) override {
            seen = dynamic_cast<QFileDialog&>(dialog).nameFilters();
            return QDialog::Rejected;
        }
        QStringList seen;
    } reader;
    // This replaces the fixture's DialogUser for this test; TearDown clears it either way.
    plat::forms::DialogRunner::SetCurrent(&reader);
    main_->RunCommandWord("OPENPROFILE");
    // Five filters are expected: everything, archives, subtitles, media, and all files.
    ASSERT_EQ(reader.seen.size(), 5);
    const struct {
        int filter;
        const char* masks; // each must be listed
    } rows[] = {
        {0, "*.mov *.avi *.zds *.ds *.mp4 *.mkv *.iso *.srt *.ass *.smil"},
        {1, "*.zds"},
        {2, "*.ds *.srt *.ssa *.sub *.jss"},
        {3, "*.mov *.mpeg *.mp4 *.mkv *.webm *.mp3 *.iso"},
    };
    // The masks of a filter "name (mask mask ...)".
    const auto masksOf = [&](int filter) {
        const QString& text = reader.seen[filter];
        const qsizetype open = text.indexOf('(');
        return text.mid(open + 1, text.size() - open - 2).split(' ');
    };
    for (const auto& row : rows) {
        const QStringList listed = masksOf(row.filter);
        for (const QString& mask : QString::fromLatin1(row.masks).split(' ')) {
            EXPECT_TRUE(listed.contains(mask))
                << reader.seen[row.filter].toStdString() << " lacks " << mask.toStdString();
        }
    }
    EXPECT_FALSE(masksOf(3).contains("*.srt")) << "subtitles are no media";
    EXPECT_FALSE(masksOf(2).contains("*.zds")) << "archives have their own filter";
    // count finds duplicates, so a mask listed twice in the combined filter fails.
    EXPECT_EQ(masksOf(0).count("*.avi"), 1) << "each mask once";
    EXPECT_TRUE(reader.seen[4].startsWith("All files ("));
}

// Two optical drives: sr0 holding the test disc, sr1 empty.
void MakeDrives(const fs::path& root) {
    // The tree copies the block-device layout: sda, sr0 and sr1 each get a device folder, and only
    // sr0 and sr1 get a dev number and a type file.
    const fs::path block = root / "block";
    fs::create_directories(block / "sda" / "device");
    for (const char* name : {"sr0", "sr1"}) {
        fs::create_directories(block / name / "device");
        // name[2] is the drive's digit, so sr0 gets 11:0 and sr1 gets 11:1.
        std::ofstream(block / name / "dev") << "11:" << name[2] << "\n";
        std::ofstream(block / name / "device" / "type") << "5\n";
    }
    // The second mount line carries 11:0, sr0's number, mounting the test disc; sr1 has no line
    // and stays empty.
    std::ofstream(root / "mountinfo") << "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                      << "31 22 11:0 / " << DVD_FIXTURES << "/disc ro - udf /dev/sr0 ro\n";
}

TEST_F(MediaOpenerTest, PlayInDiscModeWithTheAutoDrivePlaysTheDiscOfTheFirstOpticalDrive) {
    MakeDrives(root_);
    // The opener looks for drives in this tree instead of the system's.
    Opener().SetSysBlockFolder((root_ / "block").string());
    ASSERT_EQ(Opener().Drives().size(), 2u);
    ASSERT_TRUE(main_->IsDVDMode());
    // In disc mode with no drive chosen, PLAY goes to the first drive that holds a disc.
    main_->RunCommandWord("PLAY");
    EXPECT_TRUE(PlaysUntilRunning());
    EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
}

// However the disc was started, removing its volume closes the profile, brings the skin's picture back
// in place of the disc's jacket and stops; removing another volume changes nothing.
TEST_F(MediaOpenerTest, RemovingThePlayingDiscClosesItsProfileRestoresTheSkinsPictureAndStops) {
    MakeDrives(root_);
    Opener().SetSysBlockFolder((root_ / "block").string());
    // This is sr0's mount point, the disc folder of the fixtures.
    const std::string mounted = Opener().Drives().front().MountPoints.front();
    struct Road {
        const char* name;
        std::function<void()> play;
    };
    const Road roads[] = {
        {"Play with the automatic drive",
         [&] {
             // An empty Drive setting means the automatic drive.
             VokradConfig().Drive.clear();
             main_->RunCommandWord("PLAY");
         }},
        {"Play with a chosen drive",
         [&] {
             VokradConfig().Drive = "/dev/sr0";
             main_->RunCommandWord("PLAY");
         }},
        {"a disc played at once", [&] { Opener().PlayDisc(mounted); }},
    };
    const fs::path profile = Profile("disc.zds");
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        road.play();
        ASSERT_TRUE(PlaysUntilRunning());
        // The profile is opened while the disc plays, so closing it later can be seen.
        ASSERT_EQ(Opener().OpenFile(Wide(profile), u"", false, -1, false), 1);
        ASSERT_EQ(OpenProfile(), profile.string());
        TMemoryObject folder(520);
        // The disc folder is known only once the core has announced the disc.
        ASSERT_TRUE(QTest::qWaitFor([&] { return main_->PlayControl()->GetDiscFolder(&folder); }, kWaitMs))
            << "the disc is announced";
        const fs::path discFolder = plat::text::WideToAnsi(folder.Text());
        fs::create_directories(discFolder);
        QImage jacket(8, 6, QImage::Format_RGB32);
        jacket.fill(Qt::red);
        ASSERT_TRUE(jacket.save(QString::fromStdString((discFolder / "Jacket.png").string())));
        // The red 8×6 jacket is loaded as the background, in place of the skin's picture.
        main_->Events().LoadJacketPicture();
        ASSERT_EQ(main_->Events().Background().size(), QSize(8, 6));

        // Removing a volume that is not the disc's leaves playback as it was.
        main_->OnVolumeRemoval((root_ / "stick").string());
        EXPECT_EQ(main_->PlayControl()->GetPlayState(), kPlayStatePlaying) << "another volume went";
        main_->OnVolumeRemoval(mounted);
        EXPECT_NE(main_->PlayControl()->GetPlayState(), kPlayStatePlaying);
        EXPECT_EQ(OpenProfile(), "");
        const QImage skinPicture =
            main_->Skin() != nullptr ? main_->Skin()->Script().VideoBackground() : QImage();
        EXPECT_EQ(main_->Events().Background(), skinPicture) << "the jacket went with the disc";
        // The jacket is removed so the next road starts without one.
        fs::remove(discFolder / "Jacket.png");
    }
}

// The subtitle file beside a clip is the clip's: a disc started after it plays without it (its one
// volume would show the clip's subtitles over every disc); a profile opened by itself stays for the disc.
TEST_F(MediaOpenerTest, AClipsSubtitleFileGoesWhenADiscStartsAndAProfileOpenedByItselfStays) {
    const fs::path clip = Clip("clip.mp4", "movie.mp4");
    std::ofstream(media_ / "movie.srt") << "1\n00:00:01,000 --> 00:00:03,000\nHello\n\n";
    const std::string disc = std::string(DVD_FIXTURES) + "/disc";
    const fs::path profile = Profile("disc.zds");
    struct Case {
        const char* name;
        bool openProfile;
        std::string kept;
    };
    // kept is the profile file expected after the disc starts: none for the clip's subtitle file,
    // the archive for the profile opened on its own.
    const Case cases[] = {
        {"the clip's subtitle file", false, ""},
        {"a profile opened after the clip", true, profile.string()},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        ASSERT_EQ(Opener().OpenFile(Wide(clip), u"", false, -1, false), 1);
        ASSERT_TRUE(PlaysUntilRunning());
        ASSERT_EQ(ProfileFile(), (media_ / "movie.srt").string());
        if (one.openProfile) {
            ASSERT_EQ(Opener().OpenFile(Wide(profile), u"", false, -1, false), 1);
        }
        // The disc is played from its folder directly, with no drive involved.
        Opener().PlayDisc(disc);
        EXPECT_EQ(ProfileFile(), one.kept);
        EXPECT_TRUE(PlaysUntilRunning());
    }
}

TEST_F(MediaOpenerTest, ThePlaySourceMenuChoosesTheDriveOrTheFolderDiscsPlayFrom) {
    MakeDrives(root_);
    Opener().SetSysBlockFolder((root_ / "block").string());
    TPlaySourceMenu& menu = *main_->PlayMenu();
    // Three actions are built: the automatic drive first, then one for each drive found.
    menu.BuildDriveItems();
    const QList<QAction*> drives = menu.DiskMenu()->actions();
    ASSERT_EQ(drives.size(), 3);
    EXPECT_EQ(drives[0]->objectName(), "Menu_PlayAuto");
    EXPECT_TRUE(drives[0]->isChecked());
    // The drive texts are filled in when the popup opens: sr0 with its mount point, and sr1
    // without one because it is empty.
    menu.Pop_PlayPopup();
    EXPECT_EQ(drives[1]->text().toStdString(), "/dev/sr0 (" + std::string(DVD_FIXTURES) + "/disc)");
    EXPECT_EQ(drives[2]->text(), "/dev/sr1");

    // Choosing a drive writes it to the settings and checks its item.
    drives[2]->trigger();
    EXPECT_EQ(VokradConfig().Drive, "/dev/sr1");
    EXPECT_TRUE(drives[2]->isChecked());
    drives[1]->trigger();
    EXPECT_EQ(VokradConfig().Drive, "/dev/sr0");
    main_->RunCommandWord("PLAY");
    EXPECT_TRUE(PlaysUntilRunning()) << "the disc mounted from that drive";
    EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();

    dialogs_.chosen = std::string(DVD_FIXTURES) + "/chained";
    // The folder item asks for a folder through the dialog and takes the chosen one as the folder
    // discs play from.
    menu.FolderItem()->trigger();
    EXPECT_EQ(menu.FolderItem()->text().toStdString(), dialogs_.chosen);
    EXPECT_TRUE(PlayerConfig().PlayFolderSet);
    EXPECT_TRUE(menu.FolderMenu()->menuAction()->isChecked());
    // Choosing a folder unchecks the drive menu, so only one source is checked at a time.
    EXPECT_FALSE(menu.DiskMenu()->menuAction()->isChecked());

    Opener().OpenFile(Wide(Clip("clip.ogg", "clip.ogg")), u"", false, -1, false);
    // Opening a clip switches to file mode, which turns the disc-only menus off.
    EXPECT_FALSE(menu.DiskMenu()->menuAction()->isEnabled()) << "file mode";
    EXPECT_FALSE(menu.RemoveForcedSubtitle()->isEnabled());
}

// Play after a stop plays the disc the user opened again, however it was given, until a play source is
// chosen or the volume it was opened from goes; then the drive's disc plays.
TEST_F(MediaOpenerTest, PlayAfterAStopPlaysTheOpenedDiscAgainUntilASourceIsChosenOrItsVolumeGoes) {
    MakeDrives(root_);
    Opener().SetSysBlockFolder((root_ / "block").string());
    const std::string fixtures = DVD_FIXTURES;
    const std::string drivesDisc = fixtures + "/disc";
    struct Case {
        const char* name;
        std::string opened;
        std::string played;
        std::function<void()> afterStop;
        std::string playedAfter;
    };
    // afterStop runs between STOP and PLAY: doing nothing, choosing the automatic drive, or
    // removing the volume the disc was opened from.
    const auto nothing = [] {};
    const auto chooseAuto = [&] { main_->PlayMenu()->DiskMenu()->actions().front()->trigger(); };
    const auto removeVolume = [&] { main_->OnVolumeRemoval(fixtures + "/chained"); };
    const Case cases[] = {
        {"a disc folder", fixtures + "/chained", fixtures + "/chained", nothing, fixtures + "/chained"},
        {"its VIDEO_TS folder", fixtures + "/chained/VIDEO_TS", fixtures + "/chained", nothing,
         fixtures + "/chained"},
        {"its VIDEO_TS.IFO", fixtures + "/chained/VIDEO_TS/VIDEO_TS.IFO", fixtures + "/chained", nothing,
         fixtures + "/chained"},
        {"a disc image", fixtures + "/disc.iso", fixtures + "/disc.iso", nothing, fixtures + "/disc.iso"},
        {"a drive chosen after it", fixtures + "/chained", fixtures + "/chained", chooseAuto, drivesDisc},
        {"its volume removed", fixtures + "/chained", fixtures + "/chained", removeVolume, drivesDisc},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        ASSERT_EQ(Opener().OpenFile(Wide(one.opened), u"", false, -1, false), 1);
        ASSERT_TRUE(PlaysUntilRunning());
        EXPECT_EQ(Opener().CurrentDisc(), one.played);
        // Two rounds show that the disc played again stays the one remembered, not only for the
        // first PLAY.
        for (int round = 0; round < 2; ++round) {
            main_->RunCommandWord("STOP");
            ASSERT_NE(main_->PlayControl()->GetPlayState(), kPlayStatePlaying);
            one.afterStop();
            main_->RunCommandWord("PLAY");
            EXPECT_TRUE(PlaysUntilRunning()) << "round " << round;
            EXPECT_EQ(Opener().CurrentDisc(), one.playedAfter) << "round " << round;
        }
        EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
        // Messages are cleared so that each case counts only its own.
        ClearMessages(box_);
    }
}

TEST_F(MediaOpenerTest, WithTheMountingToolOnADiscImageGoesToTheToolAndWaitsForItsDisc) {
    const fs::path record = root_ / "tool.txt";
    // The name contains a space, so the quotes in ISOToolsPath are what keep it as one program
    // path.
    const fs::path tool = FakeProgram(root_, "mount tool", record);
    PlayerConfig().ISOToolsEnabled = true;
    // The tool setting is a quoted program followed by its own arguments, to which the image path
    // is added.
    PlayerConfig().ISOToolsPath = "\"" + tool.string() + "\" loop-setup -f";
    const fs::path image = Garbage("my disc.iso");
    calls_.clear();
    EXPECT_EQ(Opener().OpenFile(Wide(image), u"", false, -1, false), 1);
    EXPECT_TRUE(main_->MountPending());
    EXPECT_FALSE(Played());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, kWaitMs));
    // Each word of the setting is its own argument, the image path with its space arrives whole as
    // the last one, and the tool runs in the test's current folder.
    EXPECT_EQ(ReadText(record),
              "loop-setup\n-f\n" + image.string() + "\n" + fs::current_path().string() + "\n");

    PlayerConfig().ISOToolsPath = (root_ / "no such tool").string();
    // A tool that does not exist still answers 1 and shows no message.
    EXPECT_EQ(Opener().OpenFile(Wide(image), u"", false, -1, false), 1) << "a missing tool shows nothing";
    EXPECT_TRUE(ReportedMessages(box_).isEmpty()) << ReportedMessages(box_).join('|').toStdString();
}

TEST_F(MediaOpenerTest, EditProfileStartsTheEditorWithTheOpenProfileOfAnyFormInTheProgramFolder) {
    const fs::path record = root_ / "editor.txt";
    Opener().SetEditorProgram(FakeProgram(root_, "editor", record).string());
    // Quotes inside the name test how the editor's argument is quoted.
    const fs::path profile = Profile("my \"best\" profile.zds");
    Opener().OpenFile(Wide(profile), u"", false, -1, false);
    ASSERT_TRUE(Opener().Ac_EditProfile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, kWaitMs));
    // The editor gets /o:"path" with each quote in the path doubled, and it runs in the program
    // folder.
    EXPECT_EQ(ReadText(record), "/o:\"" + (media_ / "my \"\"best\"\" profile.zds").string() + "\"\n" +
                                    (root_ / "prog").string() + "\n");

    // A subtitle file beside a clip is the clip's profile: the editor gets it to edit.
    fs::remove(record);
    const fs::path clip = Clip("clip.mp4", "movie.mp4");
    std::ofstream(media_ / "movie.srt") << "1\n00:00:01,000 --> 00:00:03,000\nHello\n\n";
    ASSERT_EQ(Opener().OpenFile(Wide(clip), u"", false, -1, false), 1);
    ASSERT_TRUE(Opener().Ac_EditProfile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, kWaitMs));
    EXPECT_EQ(ReadText(record),
              "/o:\"" + (media_ / "movie.srt").string() + "\"\n" + (root_ / "prog").string() + "\n");

    fs::remove(record);
    main_->CloseProfile();
    // With no profile open the editor still starts, with no argument at all.
    ASSERT_TRUE(Opener().Ac_EditProfile());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(record); }, kWaitMs));
    EXPECT_EQ(ReadText(record), (root_ / "prog").string() + "\n") << "no profile: no argument";

    Opener().SetEditorProgram((root_ / "missing editor").string());
    EXPECT_FALSE(Opener().Ac_EditProfile());
    // A missing editor gives a single message naming it, and Ac_EditProfile answers false.
    ASSERT_EQ(ReportedMessages(box_).size(), 1);
    EXPECT_TRUE(ReportedMessages(box_)[0].contains("missing editor"));
}

// An editor that leaves while the clip stands paused under its subtitle: the player takes the profile
// handed over ("/O:" and "/EDITMODE:OFF") and the paused picture goes on showing the subtitle.
TEST_F(MediaOpenerTest, AnEditorLeavingWhileTheClipIsPausedLeavesTheSubtitleOnThePicture) {
    const fs::path clip = Clip("colours.mp4", "colours.mp4");
    const fs::path edited = TimedProfile("edited.zds", 1500, 3500);
    // The same handle goes with every command line, marking them all as coming from the one
    // editor.
    const win::HWND editor = 0x1234;
    main_->ProcessCommandLine("/EDITMODE:ON", editor);
    // A second profile sender on the same play control sends the edited profile as the editor
    // would; with auto-send off, only Resend sends it.
    TProfileSubtitles editorSender(main_->PlayControl());
    editorSender.SetAutoSend(false);
    ASSERT_EQ(editorSender.Open(Wide(edited)), 0);
    editorSender.Resend();
    main_->ProcessCommandLine("/O:\"" + clip.string() + "\"", editor);
    ASSERT_TRUE(PlaysUntilRunning());
    QWidget* panel = video_->findChild<QWidget*>("Pn_Video");
    const auto subtitleShown = [&] { return SubtitlePixels(panel->grab().toImage()) > 30; };
    // The edited subtitle shows from 1500 to 3500 ms, so a pause after 2000 ms stands inside it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return main_->PlayControl()->GetTimeCode() > 2000; }, kWaitMs));
    main_->PlayControl()->Pause();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return main_->PlayControl()->GetPlayState() == kPlayStatePaused && subtitleShown(); }, kWaitMs))
        << "paused under the editor's subtitle";

    main_->ProcessCommandLine("/O:\"" + edited.string() + "\"", editor);
    main_->ProcessCommandLine("/EDITMODE:OFF", editor);
    // Lets queued work from the two command lines finish before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenProfile(), edited.string());
    EXPECT_TRUE(subtitleShown()) << "the paused picture lost its subtitle";
}

// Each bad input gives one message that names what was opened once and says what is wrong with it in
// words; the player then plays the next file.
TEST_F(MediaOpenerTest, BadInputGivesAMessageAndThePlayerPlaysTheNextFile) {
    using plat::dvd::test::Damage;
    using plat::dvd::test::DamagedDisc;
    using plat::dvd::test::SetTableEnd;
    const fs::path good = Clip("clip.ogg", "good.ogg");
    // A VIDEO_TS.IFO full of text makes a disc folder that cannot be read.
    const fs::path unreadableDisc = root_ / "disc";
    fs::create_directories(unreadableDisc / "VIDEO_TS");
    std::ofstream(unreadableDisc / "VIDEO_TS" / "VIDEO_TS.IFO") << "no IFO at all";
    // The drive disc is a copy of the chained disc without either copy of title set 1's
    // information.
    const fs::path driveDisc =
        DamagedDisc(fs::path(DVD_FIXTURES) / "chained", root_ / "drive",
                    {{"VTS_01_0.IFO", Damage::Missing}, {"VTS_01_0.BUP", Damage::Missing}});
    // This copy has its video manager's IFO and BUP both overwritten.
    const fs::path driveWithoutManager =
        DamagedDisc(fs::path(DVD_FIXTURES) / "chained", root_ / "drive without manager",
                    {{"VIDEO_TS.IFO", Damage::Garbage}, {"VIDEO_TS.BUP", Damage::Garbage}});
    struct Row {
        const char* name;
        std::function<void()> open;
        // Each part must appear exactly once across all messages joined together.
        std::vector<std::string> said; // what the message holds, each once
    };
    // The rows run in order on one player, and each one ends by playing the good clip.
    const Row rows[] = {
        // First: the drive's disc plays while no disc was opened by its name.
        {"the optical drive's disc whose title set cannot be read",
         [&] {
             VokradConfig().Drive = driveDisc.string();
             main_->RunCommandWord("PLAY");
         },
         {"Unable to play the DVD \"" + driveDisc.string() + "\". A title set of the disc cannot be read"}},
        // The drive's disc is named by its folder whatever is damaged, its video manager too.
        {"the optical drive's disc whose video manager is damaged",
         [&] {
             VokradConfig().Drive = driveWithoutManager.string();
             // Entering disc mode first makes PLAY go to the drive rather than to the good clip
             // that was playing.
             Opener().Ac_EnterDVDMode();
             main_->RunCommandWord("PLAY");
         },
         {"Unable to play the DVD \"" + driveWithoutManager.string() +
          "\". No valid DVD-Video volume could be located."}},
        {"a file that does not exist",
         [&] { main_->ProcessCommandLine("/O:\"" + (media_ / "gone.avi").string() + "\"", 0); },
         {(media_ / "gone.avi").string()}},
        {"a corrupt video",
         [&] { main_->OpenFile(Clip("corrupt.mp4", "corrupt.mp4").string()); },
         {"Unable to play \"" + (media_ / "corrupt.mp4").string() + "\".",
          "Could not determine type of stream."}},
        {"a clip cut short",
         [&] {
             const std::string whole = ReadText(fs::path(MEDIA_FIXTURES) / "clip.mp4");
             // Half of the clip's bytes are written, cutting it short.
             std::ofstream(media_ / "cut.mp4", std::ios::binary) << whole.substr(0, whole.size() / 2);
             main_->OpenFile((media_ / "cut.mp4").string());
         },
         {"Unable to play \"" + (media_ / "cut.mp4").string() + "\".",
          "This file contains no playable streams."}},
        {"a folder named as a clip",
         [&] {
             fs::create_directories(media_ / "x.mp4");
             main_->OpenFile((media_ / "x.mp4").string());
         },
         {"\"" + (media_ / "x.mp4").string() + "\"",
          "It is a folder, and no DVD-Video (VIDEO_TS) folder is in it."}},
        {"a play list of a kind the player does not read",
         [&] {
             std::ofstream(media_ / "list.m3u") << "#EXTM3U\n" << good.string() << "\n";
             main_->OpenFile((media_ / "list.m3u").string());
         },
         {"\"" + (media_ / "list.m3u").string() + "\"", "does not read \".m3u\" files"}},
        {"a file without an extension",
         [&] { main_->OpenFile(Garbage("README").string()); },
         {"\"" + (media_ / "README").string() + "\"", "does not read files without an extension"}},
        {"an unreadable disc folder",
         [&] { main_->OpenFile(unreadableDisc.string()); },
         {"Unable to play the DVD \"" + unreadableDisc.string() + "\". "}},
        // The core's text in whole sentences, never broken in the middle of one.
        {"a disc whose title video is missing",
         [&] {
             main_->OpenFile(DamagedDisc(fs::path(DVD_FIXTURES) / "chained", root_ / "no video",
                                         {{"VTS_01_1.VOB", Damage::Missing}})
                                 .string());
         },
         {"Unable to play the DVD \"" + (root_ / "no video").string() +
          "\". An unexpected error (possibly incorrectly authored content) was encountered. Can't playback "
          "this "
          "DVD-Video disc."}},
        // libdvdread's size of the title table wraps at 2^32 and corrupts its memory, were it parsed.
        {"a disc whose title table ends past 4 GiB",
         [&] {
             const fs::path disc = DamagedDisc(fs::path(DVD_FIXTURES) / "disc", root_ / "title table", {});
             // The title table's end field in VIDEO_TS is set just under 2^32 to push its end past
             // 4 GiB.
             SetTableEnd(disc, "VIDEO_TS", offsetof(vmgi_mat_t, tt_srpt), 0xFFFFFFF0);
             main_->OpenFile(disc.string());
         },
         {"Unable to play the DVD \"" + (root_ / "title table").string() +
          "\". No valid DVD-Video volume could be located."}},
        {"a disc whose title set's chapter table ends past 4 GiB",
         [&] {
             const fs::path disc = DamagedDisc(fs::path(DVD_FIXTURES) / "disc", root_ / "chapters", {});
             SetTableEnd(disc, "VTS_01_0", offsetof(vtsi_mat_t, vts_ptt_srpt), 0xFFFFFFF0);
             main_->OpenFile(disc.string());
         },
         {"Unable to play the DVD \"" + (root_ / "chapters").string() +
          "\". A title set of the disc cannot be read: its information (.IFO file or .BUP copy) is missing, "
          "unreadable or damaged."}},
        {"a path longer than the core takes",
         [&] {
             // Two folder names of 120 characters make the path longer than the core takes; the
             // message only has to name the clip.
             const fs::path deep = media_ / std::string(120, 'a') / std::string(120, 'b');
             fs::create_directories(deep);
             fs::copy_file(good, deep / "clip.ogg");
             main_->OpenFile((deep / "clip.ogg").string());
         },
         {"clip.ogg"}},
        {"a profile beside the clip that is no archive",
         [&] {
             // A garbage good.zds beside good.ogg is opened as its companion profile.
             Garbage("good.zds");
             main_->OpenFile(good.string());
         },
         {"Unable to open file : " + (media_ / "good.zds").string(), "The file is not a zip archive."}},
        {"a profile opened by itself that is no archive",
         [&] { main_->OpenFile(Garbage("good.zds").string()); },
         {"Unable to open file : " + (media_ / "good.zds").string(), "The file is not a zip archive."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearMessages(box_);
        row.open();
        // Messages may come from the core later, so the test waits for the first one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ReportedMessages(box_).isEmpty(); }, kWaitMs))
            << "no message";
        const QString shown = ReportedMessages(box_).join('|');
        for (const std::string& part : row.said) {
            EXPECT_EQ(shown.count(QString::fromStdString(part)), 1)
                << shown.toStdString() << "\nlacks " << part;
        }
        // A failure reported twice would show "Unable to play" more than once.
        EXPECT_LE(shown.count("Unable to play"), 1) << shown.toStdString();
        // Removing any good.zds lets the good clip play without a broken companion.
        fs::remove(media_ / "good.zds");
        main_->OpenFile(good.string());
        EXPECT_TRUE(PlaysUntilRunning());
        EXPECT_FALSE(main_->IsClosing());
    }
}

// Something that is neither a file nor a folder (a named pipe, a socket, a device), which reading may
// never end, is refused with a message that says what it is, on every road: a file opened, handed over on
// the command line, queued in the play list, a disc image, the files of a disc folder, the drive discs
// play from. The next file plays.
TEST_F(MediaOpenerTest, WhatIsNeitherAFileNorAFolderIsRefusedSayingSoOnEveryRoad) {
    using plat::dvd::test::DamagedDisc;
    const fs::path good = Clip("clip.ogg", "good.ogg");
    // Creates a named pipe readable only by its owner and returns its path, so a row can build and
    // name it in one expression.
    const auto pipe = [&](const fs::path& path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        return path;
    };
    // Builds the message the opener gives for each kind that is neither a file nor a folder.
    const auto notAFile = [](const fs::path& path, const std::string& kind) {
        return "Unable to open \"" + path.string() + "\". It is " + kind + ", not a file or a folder.";
    };
    const fs::path socketPath = media_ / "sock.mp4";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path has a fixed size; the check comes before the strcpy so the path and its terminating
    // zero fit.
    ASSERT_LT(socketPath.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding creates a socket file at sock.mp4, which the socket row opens.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const fs::path pipedDisc = DamagedDisc(fs::path(DVD_FIXTURES) / "disc", root_ / "piped disc", {});
    // The copied disc's VIDEO_TS.IFO is replaced with a named pipe.
    fs::remove(pipedDisc / "VIDEO_TS" / "VIDEO_TS.IFO");
    pipe(pipedDisc / "VIDEO_TS" / "VIDEO_TS.IFO");
    struct Row {
        const char* name;
        std::function<void()> open;
        std::string said;
    };
    const Row rows[] = {
        {"a named pipe named as a clip", [&] { main_->OpenFile(pipe(media_ / "pipe.mp4").string()); },
         notAFile(media_ / "pipe.mp4", "a named pipe (FIFO)")},
        {"a named pipe handed over on the command line",
         [&] { main_->ProcessCommandLine("/O:\"" + pipe(media_ / "given.avi").string() + "\"", 0); },
         notAFile(media_ / "given.avi", "a named pipe (FIFO)")},
        {"a named pipe in the play list, before a clip that plays",
         [&] {
             // The pipe is queued before the good clip and entry 0 is played: the pipe is refused
             // and the queue goes on to the good clip, which is why the check after the row may
             // find it already playing.
             main_->EnqueueFile(pipe(media_ / "queued.ogg").string());
             main_->EnqueueFile(good.string());
             main_->PlayQueueItem(0);
         },
         notAFile(media_ / "queued.ogg", "a named pipe (FIFO)")},
        {"a named pipe named as a disc image", [&] { main_->OpenFile(pipe(media_ / "disc.iso").string()); },
         notAFile(media_ / "disc.iso", "a named pipe (FIFO)")},
        {"a socket named as a clip", [&] { main_->OpenFile(socketPath.string()); },
         notAFile(socketPath, "a socket")},
        {"a character device", [&] { main_->OpenFile("/dev/null"); },
         notAFile("/dev/null", "a character device")},
        {"a disc folder whose VIDEO_TS.IFO is a named pipe", [&] { main_->OpenFile(pipedDisc.string()); },
         "Unable to play the DVD \"" + pipedDisc.string() +
             "\". Its file \"VIDEO_TS.IFO\" is a named pipe (FIFO), not a file."},
        {"a named pipe named as the drive discs play from",
         [&] {
             VokradConfig().Drive = pipe(root_ / "drive").string();
             main_->Opener().ForgetOpenedDisc(); // else Play plays the disc opened before again
             main_->Opener().Ac_EnterDVDMode();
             main_->RunCommandWord("PLAY");
             // The drive setting is cleared so the later rows do not play from the pipe.
             VokradConfig().Drive.clear();
         },
         "Unable to play the DVD \"" + (root_ / "drive").string() +
             "\". It is a named pipe (FIFO), not a disc image, a folder or a drive."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearMessages(box_);
        row.open();
        // Each row must give exactly its one message, compared whole.
        EXPECT_EQ(ReportedMessages(box_).join('|').toStdString(), row.said);
        // The good clip is opened only if the row did not already reach it.
        if (main_->CurrentMedia() != good.string()) {
            main_->OpenFile(good.string());
        }
        EXPECT_TRUE(PlaysUntilRunning());
        EXPECT_EQ(main_->CurrentMedia(), good.string());
        EXPECT_FALSE(main_->IsClosing());
    }
    ::close(listener);
}

// A disc whose title set played first can be read neither from its .IFO file nor from the .BUP copy says
// so at once, naming the disc (a wait for the preroll's time limit would have told that instead); one read
// from its .BUP copy plays; a title set that cannot be read when playback reaches it stops the disc with
// the same message. The player stays up, and a good disc plays afterwards.
TEST_F(MediaOpenerTest, ADiscWhoseTitleSetCannotBeReadSaysSoAtOnceAndTheNextDiscPlays) {
    using plat::dvd::test::Damage;
    using plat::dvd::test::DamagedDisc;
    const auto unreadable = [](const fs::path& disc) {
        return "Unable to play the DVD \"" + disc.string() +
               "\". A title set of the disc cannot be read: its information (.IFO file or .BUP copy) is "
               "missing, unreadable or damaged.";
    };
    const auto shown = [&] { return ReportedMessages(box_).join('|').toStdString(); };
    const fs::path fixtures(DVD_FIXTURES);
    const fs::path first =
        DamagedDisc(fixtures / "chained", media_ / "first",
                    {{"VTS_01_0.IFO", Damage::Missing}, {"VTS_01_0.BUP", Damage::Missing}});
    // Title set 1 of this copy has neither its IFO nor its BUP, so the message comes as the disc
    // opens.
    main_->OpenFile(first.string());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ReportedMessages(box_).isEmpty(); }, kWaitMs));
    EXPECT_EQ(shown(), unreadable(first));
    EXPECT_FALSE(main_->IsClosing());

    ClearMessages(box_);
    main_->OpenFile(
        DamagedDisc(fixtures / "chained", media_ / "backup", {{"VTS_01_0.IFO", Damage::Missing}}).string());
    EXPECT_TRUE(PlaysUntilRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return main_->PlayControl()->GetTitle() == 1; }, kWaitMs));

    const fs::path later =
        DamagedDisc(fixtures / "latersound", media_ / "later",
                    {{"VTS_02_0.IFO", Damage::Missing}, {"VTS_02_0.BUP", Damage::Missing}});
    main_->OpenFile(later.string());
    ASSERT_TRUE(PlaysUntilRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return main_->PlayControl()->GetTitle() == 1; }, kWaitMs));
    EXPECT_EQ(shown(), "");
    // The record carries its own size in its header, and asks for title 2, chapter 1.
    TOrderTitleChapter second{{0, sizeof(second)}, 2, 1};
    main_->PlayControl()->SendRecord(kOrderTitleChapter, second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ReportedMessages(box_).isEmpty(); }, kWaitMs));
    // Reaching the damaged title set gives the same message, naming this disc.
    EXPECT_EQ(shown(), unreadable(later));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return main_->PlayControl()->GetPlayState() != kPlayStatePlaying; }, kWaitMs));

    ClearMessages(box_);
    // A sound disc plays afterwards, with no message left over.
    main_->OpenFile((fixtures / "disc").string());
    EXPECT_TRUE(PlaysUntilRunning());
    EXPECT_EQ(shown(), "");
}

} // namespace

// An editor attached to the player ("/EDITMODE:ON") sends the subtitles of the profile it edits. A clip
// the player then opens, one with a profile of its own beside it, shows the editor's subtitles, and the
// profile the player held before the editor came is not put back over them. The profile the editor hands
// over on leaving ("/O:" and "/EDITMODE:OFF") is the one the player sends then; and without an editor,
// opening a clip drops the subtitles shown before.
TEST_F(MediaOpenerTest, WhileAnEditorEditsTheProfileTheClipsThatOpenShowItsSubtitles) {
    const fs::path clip = Clip("colours.mp4", "colours.mp4");
    const fs::path beside = Clip("colours.mp4", "beside.mp4");
    const fs::path plain = Clip("colours.mp4", "plain.mp4");
    // held is opened before the editor comes; its subtitle, like the ones beside the clips, shows
    // only in the red second from 200 to 800 ms.
    const fs::path held = TimedProfile("held.zds", 200, 800);
    // Beside the clips: subtitles only in their red second.
    TimedProfile("colours.zds", 200, 800);
    TimedProfile("beside.zds", 200, 800);
    const fs::path edited = TimedProfile("edited.zds", 1500, 3500);
    // held is the profile the player holds when the editor attaches.
    ASSERT_EQ(Opener().OpenFile(Wide(held), u"", false, -1, false), 1);

    const win::HWND editor = 0x1234;
    main_->ProcessCommandLine("/EDITMODE:ON", editor);
    // The editor's sender: its orders reach the play control as its core-order frames do.
    TProfileSubtitles editorSender(main_->PlayControl());
    editorSender.SetAutoSend(false);
    ASSERT_EQ(editorSender.Open(Wide(edited)), 0);
    editorSender.Resend();

    calls_.clear();
    main_->ProcessCommandLine("/O:\"" + clip.string() + "\"", editor);
    ASSERT_TRUE(PlaysUntilRunning());
    // The blue second shows the edited subtitle from 1500 to 3500 ms, not colours.zds beside the
    // clip.
    EXPECT_GT(WatchColours().BlueWithSubtitle, 0) << "the editor's subtitle over the clip's blue second";
    EXPECT_EQ(OpenProfile(), held.string()) << "the clip's own profile is not opened";
    for (const uint32_t order :
         {kOrderClearSubtitles, kOrderSubtitlesOn, kOrderSubtitlePages, kOrderStyles}) {
        // None of the four subtitle orders came from the player, so the clip's own profile never
        // replaced the editor's pages.
        EXPECT_EQ(IndexOf("order " + std::to_string(order)), calls_.size())
            << "the player sent order " << order;
    }

    // The editor leaves with its saved profile: the player shows that from now on.
    calls_.clear();
    main_->ProcessCommandLine("/O:\"" + edited.string() + "\"", editor);
    main_->ProcessCommandLine("/EDITMODE:OFF", editor);
    EXPECT_EQ(OpenProfile(), edited.string());
    // When the editor leaves, the player sends the handed-over profile's pages itself.
    EXPECT_LT(IndexOf("order " + std::to_string(kOrderSubtitlePages)), calls_.size())
        << "its pages were sent";

    // No editor: a clip opens its own profile, whose subtitle shows only in the red second, and a clip
    // without a profile drops the one shown before.
    struct Next {
        fs::path clip;
        std::string profile;
        bool subtitleInRed;
    };
    // beside.mp4 finds beside.zds; plain.mp4 has nothing beside it.
    const Next clips[] = {
        {beside, (media_ / "beside.zds").string(), true},
        {plain, "", false},
    };
    for (const Next& next : clips) {
        SCOPED_TRACE(next.clip.filename().string());
        main_->OpenFile(next.clip.string());
        ASSERT_TRUE(PlaysUntilRunning());
        EXPECT_EQ(OpenProfile(), next.profile);
        const TColourLooks looks = WatchColours();
        EXPECT_GT(looks.Red, 0);
        // The subtitle shows in the red second only with beside.zds; for plain.mp4 the edited
        // profile shown before must be gone.
        EXPECT_EQ(looks.RedWithSubtitle > 0, next.subtitleInRed)
            << looks.RedWithSubtitle << " of " << looks.Red;
        EXPECT_GT(looks.Blue, 0);
        // No subtitle may show in the blue second either way: the edited subtitle was dropped when
        // the clip opened.
        EXPECT_EQ(looks.BlueWithSubtitle, 0);
    }
}
