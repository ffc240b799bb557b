// The editor from a new profile to the player's screen, and the editor beside a running player, as a
// user meets them: "pellit3" and "tovrin" run on an X server of the test's own, driven with synthetic keys
// and clicks and looked at through screen grabs; the clips show their own time (a box moving at a known
// speed), so that a grab tells which subtitle belongs on it.
// - Local mode: a new profile takes an existing SubRip file, the clip plays in the editor's video window
//   and a row of the events grid is chosen: the editor lives on. Saved beside the clip, the profile
//   keeps the script's times, and closing the main form ends the editor. The player then plays the clip
//   with the saved profile: each subtitle shows at its own time and nowhere else.
// - Remote mode: opening the profile the paused player shows keeps its subtitle on the picture, also when
//   the editor opens on another title than the one the player shows.
// - Remote mode: closing the editor ends it and leaves the player's picture playing.
// - A SubRip file beside a clip, shown by the player, is edited from the player's "Edit Profile": the
//   editor opens that file, saves it as the archive named like the clip, and once it closes the player
//   shows the edited subtitle, also when the clip is opened again.
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/tests/ProfileView.h"
#include "editor/ui/tests/ScreenGrab.h"
#include "editor/ui/tests/SessionFolders.h"
#include "editor/ui/tests/XSession.h"
#include "platform/win/Peer.h"
#include "subtitles/decoders/TPluginDecoderHost.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <signal.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Where the windows stand: the editor's main window top left with its profile bar beside it and its
// video window below; the player's video window below the editor's main window.
constexpr QPoint kProfileBarAt(960, 0);
constexpr QPoint kVideoWindowAt(0, 600);
const QRect kPlayerVideo(0, 620, 640, 380);
// The SubRip file the new profile takes: two subtitles, the first starting 2 s into the clip.
const TFixtureEvent kFirst{2000, 4500, "HELLO THERE"};
const TFixtureEvent kSecond{5500, 9000, "SECOND LINE"};
// How far a grab may lag behind or run ahead of the subtitles' times.
const int kTimeSlack = 300 * TOVRIN_TEST_SLOWDOWN;

std::string SubRipText() {
    std::string text;
    int number = 0;
    for (const TFixtureEvent& cue : {kFirst, kSecond}) {
        const auto time = [](int ms) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60,
                          ms / 1000 % 60, ms % 1000);
            return std::string(buffer);
        };
        text += std::to_string(++number) + "\r\n" + time(cue.Start) + " --> " + time(cue.End) + "\r\n" +
                cue.Text + "\r\n\r\n";
    }
    return text;
}

// A decoded SubRip file's style "Default" draws yellow text.
bool IsYellow(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 100;
}

// The width of the yellow subtitle on the player's picture; 0 without one.
int SubtitleWidth(const QImage& shot) {
    return PixelBox(shot, clock_clip::Picture(shot, kPlayerVideo), IsYellow).width();
}

bool IsSelectedRow(QRgb pixel) {
    return pixel == qRgb(0xD6, 0xDF, 0xF7);
}

// The profile reader of this test decodes subtitle files with the program's decoder plug-ins, as the
// programs do.
class DecoderPluginsScope {
public:
    explicit DecoderPluginsScope(const fs::path& dist) {
        InitScriptControlUnit(std::make_unique<TPluginDecoderHost>((dist / "System").string()));
    }
    ~DecoderPluginsScope() { InitScriptControlUnit(nullptr); }
    DecoderPluginsScope(const DecoderPluginsScope&) = delete;
    DecoderPluginsScope& operator=(const DecoderPluginsScope&) = delete;
};

bool Inside(int time, const TFixtureEvent& event) {
    return time >= event.Start + kTimeSlack && time <= event.End - kTimeSlack;
}

// One look at a playing clip.
struct TSighting {
    int Time;     // the clip's time the picture shows, ms
    int Subtitle; // pixels of subtitle colour on it
};

class PellitRoundTripSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        dist_ = dist != nullptr ? dist : "";
        if (dist_.empty() || !fs::exists(dist_ / "pellit3") || !fs::exists(dist_ / "tovrin")) {
            GTEST_SKIP() << "the editor and the player are not built";
        }
        if (const std::string missing = XSession::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << "cannot drive the programs from outside: " << missing;
        }
        ASSERT_TRUE(fs::exists(CLOCK_CLIP) && fs::exists(LONG_CLOCK_CLIP)) << "the build makes the clips";
        folders_.emplace(dist_);
        // This process finds the player where the programs publish their windows.
        runtime_.emplace(*folders_ / "run");
        std::ofstream(folders_->Program() / "INI" / "Form Pos.ini")
            << "[Video]\r\nX=" << kPlayerVideo.x() << "\r\nY=" << kPlayerVideo.y()
            << "\r\nWidth=" << kPlayerVideo.width() << "\r\nHeight=" << kPlayerVideo.height() << "\r\n";
        ASSERT_TRUE(session_.Start(kScreenWidth, kScreenHeight)) << "Xvfb did not start";
        env_ = folders_->Environment(session_.Display());
    }

    void TearDown() override {
        if (HasFailure() && session_.Started()) {
            Grab(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_failed");
        }
        editor_.reset();
        if (adoptedEditor_ > 0 && AdoptedEditorRuns()) {
            kill(adoptedEditor_, SIGKILL);
        }
        QuitPlayer();
    }

    std::string Below(const std::string& name) const { return *folders_ / name; }
    std::string Tovrin() const { return (dist_ / "tovrin").string(); }

    // The screen; kept as "editor_roundtrip_<name>.png" in the build folder (to look at) when named.
    QImage Grab(const std::string& name = {}) const {
        const QImage shot = session_.Grab();
        if (!name.empty()) {
            shot.save(QString::fromStdString(std::string(SCREENSHOT_FOLDER) + "/editor_roundtrip_" + name +
                                             ".png"));
        }
        return shot;
    }

    // The editor with the arguments: its main window top left, the profile bar beside it.
    void StartEditor(const std::vector<std::string>& arguments, const std::string& caption) {
        std::vector<std::string> command{(dist_ / "pellit3").string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        editor_ = std::make_unique<ChildProcess>(command, env_);
        main_ = session_.WaitWindow(caption, editor_->Pid());
        ASSERT_FALSE(main_.empty()) << "the editor's main window \"" << caption << "\"";
        const std::string bar = session_.WaitWindow("Profile$", editor_->Pid());
        ASSERT_FALSE(bar.empty()) << "the profile bar";
        ASSERT_TRUE(session_.Place(bar, kProfileBarAt));
        ASSERT_TRUE(session_.Place(main_, {0, 0}));
    }

    bool EditorRuns() { return editor_ != nullptr && !editor_->WaitExit(0ms).has_value(); }

    // The editor the player started, once its main window shows with the caption: its main window top
    // left, the profile bar beside it.
    void AdoptEditor(const std::string& caption) {
        main_ = session_.WaitWindow(caption);
        ASSERT_FALSE(main_.empty()) << "the editor's main window \"" << caption << "\"";
        adoptedEditor_ = std::stoi(session_.XDo("getwindowpid " + main_));
        const std::string bar = session_.WaitWindow("Profile$", adoptedEditor_);
        ASSERT_FALSE(bar.empty()) << "the profile bar";
        ASSERT_TRUE(session_.Place(bar, kProfileBarAt));
        ASSERT_TRUE(session_.Place(main_, {0, 0}));
    }
    bool AdoptedEditorRuns() const { return kill(adoptedEditor_, 0) == 0; }

    // File menu (left of "Add to Profile"), "Close", its last item.
    void CloseEditorFromItsMenu() {
        session_.Focus(main_);
        session_.XDo("key alt+a Left");
        session_.XDo("key Up Return");
    }

    // The player, started on the clip (its profile beside it), once it publishes its main window.
    void StartPlayer(const std::string& clip) {
        player_ = std::make_unique<ChildProcess>(std::vector<std::string>{Tovrin(), clip}, env_);
        ASSERT_TRUE(WaitUntil([] { return plat::win::FindPeerWindow("TDVDMain", "TovrinPlayer") != 0; }, 30s))
            << "the player runs";
    }

    void QuitPlayer() {
        if (player_) {
            ChildProcess quit({Tovrin(), "/cmd:quit"}, env_);
            quit.WaitExit(20s);
            player_->WaitExit(20s);
            player_.reset();
        }
    }

    // Looks at the picture inside `area` until the clip stands at `until` ms or later, or has played to
    // its end (its picture, once seen, is gone: a slow look may miss the last moments), or the time is
    // up; `subtitle` tells the subtitle's pixels. The first look with a subtitle is kept as `name`.
    std::vector<TSighting> Watch(const QRect& area, int until, const PixelKind& subtitle,
                                 const std::string& name) const {
        std::vector<TSighting> seen;
        bool kept = false;
        WaitUntil(
            [&] {
                const QImage shot = Grab();
                const QRect picture = clock_clip::Picture(shot, area);
                const int time = clock_clip::Time(shot, picture);
                if (time >= 0) {
                    seen.push_back({time, PixelCount(shot, picture, subtitle)});
                }
                if (!kept && time >= 0 && seen.back().Subtitle > 0) {
                    kept = shot.save(QString::fromStdString(std::string(SCREENSHOT_FOLDER) +
                                                            "/editor_roundtrip_" + name + ".png"));
                }
                return time >= until || (time < 0 && !seen.empty());
            },
            40s);
        return seen;
    }

    fs::path dist_;
    std::optional<SessionFolders> folders_;
    std::optional<RuntimeScope> runtime_;
    XSession session_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<ChildProcess> editor_;
    std::unique_ptr<ChildProcess> player_;
    std::string main_;
    pid_t adoptedEditor_ = 0;
};

} // namespace

TEST_F(PellitRoundTripSessionTest, ANewProfileWithASubRipFileWorksInTheEditorAndPlaysSavedBesideItsClip) {
    const std::string subRip = Below("lines.srt");
    std::ofstream(subRip, std::ios::binary) << SubRipText();
    const std::string clip = Below("clip.avi");
    fs::copy_file(CLOCK_CLIP, clip);
    ASSERT_NO_FATAL_FAILURE(StartEditor({}, "Pellit - "));

    // "Add to Profile" (Alt+A), "Add Existing Timed Script": the new profile's language takes the
    // file, and a select over it is made at once.
    session_.Focus(main_);
    session_.XDo("key alt+a Down Down Down Down Return");
    ASSERT_TRUE(session_.AnswerDialog("Select the Timed Scripts", editor_->Pid(), subRip))
        << "the script's open dialog takes the file";
    ASSERT_FALSE(session_.WaitWindow("Pellit - .*lines", editor_->Pid()).empty()) << "the script is shown";

    // The video window's Media link plays the clip.
    const std::string video = session_.WaitWindow("Video$", editor_->Pid());
    ASSERT_FALSE(video.empty()) << "the editor's video window shows in local mode";
    ASSERT_TRUE(session_.Place(video, kVideoWindowAt));
    // The caption is read once the window has been drawn at its new place.
    QPoint media;
    ASSERT_TRUE(WaitUntil(
        [&] {
            media = VideoWindowMediaLink(Grab(), session_.Geometry(video));
            return !media.isNull();
        },
        10s))
        << "the source links on the video window's caption";
    session_.Click(media);
    ASSERT_TRUE(session_.AnswerDialog("Open$", editor_->Pid(), clip))
        << "the Media link's dialog takes the clip";
    ASSERT_TRUE(
        WaitUntil([&] { return !clock_clip::Picture(Grab(), session_.Geometry(video)).isEmpty(); }, 20s))
        << "the clip plays in the editor's video window";

    // The events grid's second row, then its first, chosen with the mouse while the clip plays.
    const QRect first = PixelBox(Grab(), session_.Geometry(main_), IsSelectedRow);
    ASSERT_FALSE(first.isEmpty()) << "the grid's current row";
    session_.Click({first.center().x(), first.bottom() + first.height() / 2 + 1});
    session_.Click(first.center());
    Grab("grid_chosen");
    EXPECT_FALSE(WaitUntil([&] { return !EditorRuns(); }, 3s))
        << "the editor ended with " << editor_->WaitExit(0ms).value_or(-1);
    ASSERT_TRUE(EditorRuns());

    // Save As (Ctrl+Shift+S) beside the clip: the select keeps the script's times.
    const std::string profile = Below("clip.zds");
    const DecoderPluginsScope decoders(dist_);
    session_.Focus(main_);
    session_.XDo("key ctrl+shift+s");
    ASSERT_TRUE(session_.AnswerDialog("Save the profile file", editor_->Pid(), profile));
    std::vector<TVolumeView> saved;
    ASSERT_TRUE(WaitUntil(
        [&] {
            saved = ReadProfileView(profile);
            return !saved.empty();
        },
        15s))
        << "the profile is saved";
    ASSERT_EQ(saved.size(), 1u);
    ASSERT_EQ(saved[0].Languages.size(), 1u);
    const TLanguageView& language = saved[0].Languages[0];
    ASSERT_EQ(language.Scripts.size(), 1u);
    EXPECT_EQ(language.Scripts[0].size(), 2u);
    EXPECT_EQ(language.Selects,
              (std::vector<std::vector<int32_t>>{{1, kFirst.Start, kSecond.Start, kFirst.Start}}))
        << "title, first and last event time, start on the title";

    // Closing the main form ends the editor.
    CloseEditorFromItsMenu();
    EXPECT_TRUE(editor_->WaitExit(20s).has_value()) << "the editor still runs after its main form closed";
    Grab("editor_closed");

    // The player plays the clip with the saved profile beside it: each subtitle at its own time.
    ASSERT_NO_FATAL_FAILURE(StartPlayer(clip));
    const std::vector<TSighting> seen = Watch(kPlayerVideo, kSecond.End, IsYellow, "player_subtitle");
    ASSERT_GE(seen.size(), 4u) << "the clip plays in the player";
    int shown = 0;
    for (const TSighting& sighting : seen) {
        if (Inside(sighting.Time, kFirst) || Inside(sighting.Time, kSecond)) {
            ++shown;
            EXPECT_GT(sighting.Subtitle, 40) << "a subtitle at " << sighting.Time << " ms";
        } else if (sighting.Time < kFirst.Start - kTimeSlack ||
                   (sighting.Time > kFirst.End + kTimeSlack && sighting.Time < kSecond.Start - kTimeSlack)) {
            EXPECT_EQ(sighting.Subtitle, 0) << "no subtitle at " << sighting.Time << " ms";
        }
    }
    EXPECT_GT(shown, 1) << "looks while the subtitles show";
}

namespace {

// The titles of the profile's language, each with a select over the whole script: the player shows a
// clip's title 255 when the language has one, the editor opens on the first title's select.
struct TRemoteOpenCase {
    const char* name;
    std::vector<int32_t> titles;
    const char* caption; // the editor's main window names the select it opens on
};

void PrintTo(const TRemoteOpenCase& c, std::ostream* out) {
    *out << c.name;
}

class PellitRemoteOpenSessionTest : public PellitRoundTripSessionTest,
                                    public ::testing::WithParamInterface<TRemoteOpenCase> {};

} // namespace

TEST_P(PellitRemoteOpenSessionTest, OpeningThePlayersProfileKeepsItsSubtitleOnThePicture) {
    const std::string clip = Below("movie.avi");
    fs::copy_file(CLOCK_CLIP, clip);
    const std::string profile = Below("movie.zds");
    TFixtureLanguage language{"English", {{500, 9500, "Hello"}}, {}};
    for (const int32_t title : GetParam().titles) {
        language.Titles.push_back({title, 0});
    }
    ASSERT_TRUE(WriteFixtureProfile(profile, {{"Volume", 0, 0, false, {language}}}));
    ASSERT_NO_FATAL_FAILURE(StartPlayer(clip));
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shot = Grab();
            return PixelCount(shot, clock_clip::Picture(shot, kPlayerVideo), clock_clip::IsSubtitle) > 40;
        },
        20s))
        << "the player shows its profile's subtitle";
    ChildProcess pause({Tovrin(), "/cmd:pause"}, env_);
    EXPECT_EQ(pause.WaitExit(20s), 0);

    ASSERT_NO_FATAL_FAILURE(StartEditor({"/O:\"" + profile + "\""}, GetParam().caption));
    // The editor sends the opened profile's language: the same subtitle stays on the paused picture. As
    // the language is put in place of the player's own the picture may be drawn once without it (a
    // blink, longer under the sanitizers); it must not stay away.
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + 6s * TOVRIN_TEST_SLOWDOWN;
    std::optional<Clock::time_point> goneSince;
    Clock::duration longestGone{};
    bool shownLast = false;
    while (Clock::now() < until) {
        const QImage shot = Grab();
        shownLast = PixelCount(shot, clock_clip::Picture(shot, kPlayerVideo), clock_clip::IsSubtitle) > 40;
        if (shownLast) {
            goneSince.reset();
        } else {
            goneSince = goneSince.value_or(Clock::now());
            longestGone = std::max(longestGone, Clock::now() - *goneSince);
        }
    }
    Grab(std::string("remote_opened_") + GetParam().name);
    EXPECT_TRUE(shownLast) << "the subtitle left the player's picture";
    EXPECT_LT(longestGone, 1s * TOVRIN_TEST_SLOWDOWN) << "the subtitle stayed away from the player's picture";
}

INSTANTIATE_TEST_SUITE_P(Titles, PellitRemoteOpenSessionTest,
                         ::testing::Values(TRemoteOpenCase{"title_255", {255}, "Pellit - Title 255"},
                                           // The editor opens on title 1 while the player shows title 255.
                                           TRemoteOpenCase{"titles_1_and_255", {1, 255}, "Pellit - Title 1"}),
                         [](const ::testing::TestParamInfo<TRemoteOpenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PellitRoundTripSessionTest, RemoteModeClosingTheEditorEndsItAndLeavesThePlayersPicturePlaying) {
    ASSERT_NO_FATAL_FAILURE(StartPlayer(LONG_CLOCK_CLIP));
    ASSERT_TRUE(WaitUntil([&] { return !clock_clip::Picture(Grab(), kPlayerVideo).isEmpty(); }, 20s))
        << "the clip plays in the player's video window";
    ASSERT_NO_FATAL_FAILURE(StartEditor({}, "Pellit - "));
    CloseEditorFromItsMenu();
    ASSERT_TRUE(editor_->WaitExit(20s).has_value()) << "the editor still runs after its main form closed";

    // The picture goes on: a moving clip in the player's video window, not a black area.
    const QImage before = Grab();
    const QRect picture = clock_clip::Picture(before, kPlayerVideo);
    ASSERT_FALSE(picture.isEmpty()) << "the player's picture after the editor closed";
    double change = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage now = Grab();
            change = MeanDifference(before.copy(picture), now.copy(picture));
            return !clock_clip::Picture(now, kPlayerVideo).isEmpty() && change > 0.001;
        },
        10s))
        << "the picture stands still (change " << change << ")";
    Grab("remote_closed");
}

TEST_F(PellitRoundTripSessionTest, ASubRipFileBesideAClipIsEditedFromThePlayerAndTheEditPlays) {
    const std::string clip = Below("movie.avi");
    fs::copy_file(CLOCK_CLIP, clip);
    std::ofstream(Below("movie.srt"), std::ios::binary) << "1\r\n00:00:00,500 --> 00:00:09,500\r\nHI\r\n\r\n";
    ASSERT_NO_FATAL_FAILURE(StartPlayer(clip));
    int shown = 0;
    ASSERT_TRUE(WaitUntil([&] { return (shown = SubtitleWidth(Grab())) > 0; }, 20s))
        << "the player shows the SubRip file beside the clip";
    ChildProcess pause({Tovrin(), "/cmd:pause"}, env_);
    EXPECT_EQ(pause.WaitExit(20s), 0);

    // "Edit Profile" (Ctrl+E) on the player's picture: the editor opens the SubRip file.
    session_.Click(kPlayerVideo.center());
    session_.XDo("key ctrl+e");
    ASSERT_NO_FATAL_FAILURE(AdoptEditor("Pellit - .*movie.srt"));

    // The grid's current row, its text typed over in place (Space on the Text cell), saved (Ctrl+S).
    QRect row;
    ASSERT_TRUE(WaitUntil(
        [&] {
            row = PixelBox(Grab(), session_.Geometry(main_), IsSelectedRow);
            return !row.isEmpty();
        },
        10s))
        << "the grid's current row";
    session_.Click({row.right() - 20, row.center().y()});
    session_.XDo("key space");
    session_.XDo("key ctrl+a");
    session_.XDo("type --delay 10 'HELLO FROM THE EDITOR'");
    session_.XDo("key Return");
    int edited = 0;
    EXPECT_TRUE(WaitUntil([&] { return (edited = SubtitleWidth(Grab())) > 2 * shown; }, 10s))
        << "the edit reaches the paused player: a subtitle " << edited << " pixels wide, the SubRip file's "
        << shown;
    session_.Focus(main_);
    session_.XDo("key ctrl+s");
    const std::string profile = Below("movie.zds");
    const DecoderPluginsScope decoders(dist_);
    std::vector<TVolumeView> saved;
    ASSERT_TRUE(WaitUntil(
        [&] {
            saved = ReadProfileView(profile);
            return !saved.empty();
        },
        15s))
        << "the edit is saved as the archive named like the clip";
    Grab("srt_edited");

    // Closing the editor hands the saved profile to the player: the paused picture keeps the edit.
    CloseEditorFromItsMenu();
    ASSERT_TRUE(WaitUntil([&] { return !AdoptedEditorRuns(); }, 20s)) << "the editor ends";
    int narrowest = -1;
    const auto until = std::chrono::steady_clock::now() + 4s * TOVRIN_TEST_SLOWDOWN;
    while (std::chrono::steady_clock::now() < until) {
        const int width = SubtitleWidth(Grab());
        narrowest = narrowest < 0 ? width : std::min(narrowest, width);
    }
    Grab("srt_edit_kept");
    EXPECT_GT(narrowest, 2 * shown) << "the paused picture lost the edited subtitle";

    // A new player on the clip takes the archive beside it, not the SubRip file.
    QuitPlayer();
    ASSERT_NO_FATAL_FAILURE(StartPlayer(clip));
    EXPECT_TRUE(WaitUntil([&] { return SubtitleWidth(Grab()) > 2 * shown; }, 20s))
        << "the clip plays with the SubRip file's subtitle";
    Grab("srt_edit_replayed");
}
