// The editor's video as a user sees it: "pellit3" (and, in remote mode, the "tovrin" player) run on an X
// server of the test's own, driven with synthetic keys and mouse events and looked at through screen
// grabs. The clip shows its own time (a box moving at a known speed), so that a grab tells which
// subtitle belongs on it. The last grabs are kept in the build folder ("editor_video_*.png").
// - Local mode: the editor's video window plays the clip with the profile's subtitles at their times,
//   and a pause moves the events preview to the slot of the paused time and the listing to its event.
// - Local mode: a subtitle dragged with the on-video mover gets the margins of its new place (top left
//   aligned), and the video then shows it there.
// - Remote mode: the editor's video window and its mover stay hidden; the events preview's mover moves
//   the subtitle, and the player draws it at the new place.
// - Remote mode: a clip the player opens while the editor is attached shows the subtitles the editor sent.
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/tests/ProfileView.h"
#include "editor/ui/tests/ScreenGrab.h"
#include "editor/ui/tests/SessionFolders.h"
#include "editor/ui/tests/XSession.h"
#include "platform/win/Peer.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// The profile's two subtitles on the clip's one title (255, a media file's); the second is much wider.
// The gap between them is long enough for a grab to fall in it on a loaded machine.
const TFixtureEvent kFirst{500, 3000, "Hello"};
const TFixtureEvent kSecond{5500, 9500, "The second subtitle line"};
// The script's resolution (the fixture's PlayResX and PlayResY).
constexpr int kPlayResX = 640;
constexpr int kPlayResY = 480;
// How far a grab may lag behind or run ahead of the subtitles' times.
constexpr int kTimeSlack = 300;
// A time early in the second subtitle to stop the clip at: a pause that comes late (a second player
// process sends it) still stops the clip while the subtitle shows.
constexpr int kPauseAt = 6000;
// Where the windows stand: the editor's main window top left, the editor's video window below it (it is
// as wide as its buttons make it), its profile bar to the right; the player's video window below the
// editor's main window.
constexpr QPoint kVideoWindowAt(0, 600);
constexpr QPoint kProfileBarAt(960, 0);
const QRect kPlayerVideo(0, 620, 640, 380);
// How far the tests drag a subtitle up, in screen pixels.
constexpr int kVideoDrag = 120;
constexpr int kPreviewDrag = 30;

bool IsMoverFrame(QRgb pixel) {
    return qRed(pixel) > 230 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

bool IsCurrentCellFrame(QRgb pixel) {
    return qRed(pixel) == 0 && qGreen(pixel) == 128 && qBlue(pixel) == 0;
}

bool IsOutline(QRgb pixel) {
    return qRed(pixel) < 70 && qGreen(pixel) < 70 && qBlue(pixel) < 70;
}

bool IsSelectedRow(QRgb pixel) {
    return pixel == qRgb(0xD6, 0xDF, 0xF7);
}

bool IsButtonEdge(QRgb pixel) {
    return pixel == qRgb(0xAB, 0xAB, 0xAB);
}

// One look at the playing clip.
struct TSighting {
    int Time;       // the clip's time the picture shows, ms
    int Subtitle;   // pixels of subtitle colour on it
    QImage Picture; // the picture itself
};

class EditorVideoScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        dist_ = dist != nullptr ? dist : "";
        if (dist_.empty() || !fs::exists(dist_ / "pellit3") || !fs::exists(dist_ / "tovrin")) {
            GTEST_SKIP() << "the editor and the player are not built";
        }
        if (const std::string missing = XSession::MissingTools(); !missing.empty()) {
            GTEST_SKIP() << "cannot drive the editor from outside: " << missing;
        }
        ASSERT_TRUE(fs::exists(CLOCK_CLIP)) << "the build makes the clip";
        // The build's program folder with settings of the run's own: the player's video window at a
        // known place of the screen.
        folders_.emplace(dist_);
        std::ofstream(folders_->Program() / "INI" / "Form Pos.ini")
            << "[Video]\r\nX=" << kPlayerVideo.x() << "\r\nY=" << kPlayerVideo.y()
            << "\r\nWidth=" << kPlayerVideo.width() << "\r\nHeight=" << kPlayerVideo.height() << "\r\n";
        profile_ = *folders_ / "clip.zds";
        ASSERT_TRUE(WriteFixtureProfile(
            profile_, {{"Volume", 0, 0, false, {{"English", {kFirst, kSecond}, {{255, 0}}}}}}));
        ASSERT_TRUE(session_.Start(kScreenWidth, kScreenHeight)) << "Xvfb did not start";
        env_ = folders_->Environment(session_.Display());
    }

    void TearDown() override {
        if (HasFailure() && session_.Started()) {
            Grab(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_failed");
        }
        editor_.reset();
        if (player_) {
            ChildProcess quit({(dist_ / "tovrin").string(), "/cmd:quit"}, env_);
            quit.WaitExit(20s);
            player_->WaitExit(20s);
            player_.reset();
        }
    }

    // The editor on the profile: its main window top left, the profile bar beside it.
    void StartEditor() {
        editor_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{(dist_ / "pellit3").string(), "/O:\"" + profile_ + "\""}, env_);
        main_ = session_.WaitWindow("Pellit - Title 255", editor_->Pid());
        ASSERT_FALSE(main_.empty()) << "the editor's main window with the profile opened";
        const std::string bar = session_.WaitWindow("Profile$", editor_->Pid());
        ASSERT_FALSE(bar.empty()) << "the profile bar";
        ASSERT_TRUE(session_.Place(bar, kProfileBarAt));
        ASSERT_TRUE(session_.Place(main_, {0, 0}));
    }

    std::string Tovrin() const { return (dist_ / "tovrin").string(); }

    // Remote mode: the player first, then the editor, which finds the player in the runtime folder (the
    // caller's scope) and attaches to it.
    void StartPlayerThenEditor() {
        player_ = std::make_unique<ChildProcess>(std::vector<std::string>{Tovrin()}, env_);
        ASSERT_TRUE(WaitUntil([] { return plat::win::FindPeerWindow("TDVDMain", "TovrinPlayer") != 0; }, 30s))
            << "the player runs";
        ASSERT_NO_FATAL_FAILURE(StartEditor());
    }

    // The player opens the clip, handed over by a second start of it, and plays it from its start.
    void OpenClipInPlayer() const {
        ChildProcess open({Tovrin(), CLOCK_CLIP}, env_);
        EXPECT_EQ(open.WaitExit(20s), 0);
    }

    // The screen; kept as "editor_video_<name>.png" in the build folder (to look at) when named.
    QImage Grab(const std::string& name = {}) const {
        const QImage shot = session_.Grab();
        if (!name.empty()) {
            shot.save(
                QString::fromStdString(std::string(SCREENSHOT_FOLDER) + "/editor_video_" + name + ".png"));
        }
        return shot;
    }

    // Local mode: the Media link of the video window and the clip chosen in the open dialog; it plays.
    void PlayClipInVideoWindow() {
        video_ = session_.WaitWindow("Video$", editor_->Pid());
        ASSERT_FALSE(video_.empty()) << "the editor's video window shows in local mode";
        ASSERT_TRUE(session_.Place(video_, kVideoWindowAt));
        QPoint media;
        ASSERT_TRUE(WaitUntil(
            [&] {
                media = VideoWindowMediaLink(Grab(), session_.Geometry(video_));
                return !media.isNull();
            },
            10s))
            << "the source links on the video window's caption, once painted";
        session_.Click(media);
        ASSERT_TRUE(session_.AnswerDialog("Open$", editor_->Pid(), CLOCK_CLIP))
            << "the open dialog of the Media link takes the clip";
        ASSERT_TRUE(WaitUntil([&] { return !VideoPicture(Grab()).isEmpty(); }, 20s)) << "the clip's picture";
    }

    QRect VideoWindowRect() const { return session_.Geometry(video_); }
    QRect VideoPicture(const QImage& shot) const { return clock_clip::Picture(shot, VideoWindowRect()); }

    // Looks at the picture inside `area` until the clip stands at `until` ms or later.
    std::vector<TSighting> Watch(const QRect& area, int until) const {
        std::vector<TSighting> seen;
        WaitUntil(
            [&] {
                const QImage shot = Grab();
                const QRect picture = clock_clip::Picture(shot, area);
                const int time = clock_clip::Time(shot, picture);
                if (time >= 0) {
                    seen.push_back(
                        {time, PixelCount(shot, picture, clock_clip::IsSubtitle), shot.copy(picture)});
                }
                return time >= until;
            },
            30s);
        return seen;
    }

    // The clip's time shown inside `area` once it has stayed the same for a second (two equal grabs in a row
    // may be one frame of a clip that still plays); -1 when it does not stand.
    int StandingTime(const QRect& area) const {
        int shown = -1;
        auto since = std::chrono::steady_clock::now();
        const bool stands = WaitUntil(
            [&] {
                const QImage shot = Grab();
                const int time = clock_clip::Time(shot, clock_clip::Picture(shot, area));
                const auto now = std::chrono::steady_clock::now();
                if (time < 0 || time != shown) {
                    shown = time;
                    since = now;
                    return false;
                }
                return now - since >= 1s;
            },
            15s);
        return stands ? shown : -1;
    }

    // Waits for the clip inside `area`, paused once it played to kPauseAt, to stand there or later while the
    // second subtitle still shows: a clip that ended stands at its end or back at its start.
    void WaitPaused(const QRect& area) const {
        const int time = StandingTime(area);
        ASSERT_GE(time, 0) << "the clip's time stands still after the pause";
        ASSERT_GE(time, kPauseAt) << "the clip went back to its start, not paused";
        ASSERT_LT(time, kSecond.End) << "the clip stands at its end, or paused after the second subtitle";
    }

    // The video window's buttons of the event row (the lowest row of buttons): New, Set start, Set end,
    // Previous, Go to, Next, Position subtitles. Their edges are the only pixels of that grey.
    std::vector<QRect> EventRowButtons(const QImage& shot) const {
        const QRect window = VideoWindowRect();
        for (int y = window.bottom() - 2; y > window.bottom() - 40; --y) {
            const auto edges = RowRuns(shot, y, window.left(), window.left() + 400, IsButtonEdge, 0);
            std::vector<QRect> buttons;
            for (std::size_t i = 0; i + 1 < edges.size() && edges[i + 1].first - edges[i].second > 10;
                 i += 2) {
                buttons.emplace_back(edges[i].second, y, edges[i + 1].first - edges[i].second, 1);
            }
            if (buttons.size() >= 7) {
                return buttons;
            }
        }
        return {};
    }

    void ClickPositionSubtitles() const {
        const std::vector<QRect> buttons = EventRowButtons(Grab());
        ASSERT_GE(buttons.size(), 7u) << "the event buttons of the video window";
        session_.Click(buttons[6].center());
    }

    // Pauses the editor's playback from its video window (Ctrl+Space) and waits for the clip to stand.
    void PauseInVideoWindow() {
        session_.Focus(video_);
        session_.XDo("key ctrl+space");
        WaitPaused(VideoWindowRect());
    }

    // The events preview's current cell: the green frame inside the editor's main window.
    QRect CurrentPreviewCell(const QImage& shot) const {
        return FrameRect(shot, session_.Geometry(main_), IsCurrentCellFrame, 40);
    }

    // How much of the width of `area` the subtitle of the kind takes (0 without one).
    static double WidthShare(const QImage& shot, const QRect& area, const PixelKind& kind) {
        const QRect box = PixelBox(shot, area.adjusted(4, 4, -4, -4), kind);
        return area.width() > 0 ? static_cast<double>(box.width()) / area.width() : 0.0;
    }

    // The subtitle's place in the script's units, from where its pixels show on the picture.
    static QPoint ScriptPlace(const QRect& subtitle, const QRect& picture) {
        return {(subtitle.left() - picture.left()) * kPlayResX / picture.width(),
                (subtitle.top() - picture.top()) * kPlayResY / picture.height()};
    }

    // Saves the profile from the main window (Ctrl+S) and reads back its script's events once the second
    // one carries what `carries` asks for; nothing when it never does.
    std::vector<TEventFields> SaveAndReadBack(const std::function<bool(const TEventFields&)>& carries) {
        session_.Focus(main_);
        session_.XDo("key ctrl+s");
        std::vector<TEventFields> events;
        const bool saved = WaitUntil(
            [&] {
                const std::vector<TVolumeView> volumes = ReadProfileView(profile_);
                if (volumes.empty() || volumes[0].Languages.empty() ||
                    volumes[0].Languages[0].Scripts.empty() ||
                    volumes[0].Languages[0].Scripts[0].size() != 2) {
                    return false;
                }
                events = volumes[0].Languages[0].Scripts[0];
                return carries(events[1]);
            },
            15s);
        return saved ? events : std::vector<TEventFields>{};
    }

    fs::path dist_;
    std::optional<SessionFolders> folders_;
    std::string profile_;
    XSession session_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<ChildProcess> editor_;
    std::unique_ptr<ChildProcess> player_;
    std::string main_;
    std::string video_;
};

bool Inside(int time, const TFixtureEvent& event) {
    return time >= event.Start + kTimeSlack && time <= event.End - kTimeSlack;
}

bool Outside(int time, const TFixtureEvent& event) {
    return time <= event.Start - kTimeSlack || time >= event.End + kTimeSlack;
}

TEST_F(EditorVideoScreenTest, LocalModePlaysTheClipWithItsSubtitlesAtTheirTimesAndAPauseShowsItsSlot) {
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    // The events listing starts on its first row, once the editor has painted it.
    QRect firstRow;
    ASSERT_TRUE(WaitUntil(
        [&] {
            firstRow = PixelBox(Grab(), session_.Geometry(main_), IsSelectedRow);
            return !firstRow.isEmpty();
        },
        10s))
        << "the listing's selected row";
    ASSERT_NO_FATAL_FAILURE(PlayClipInVideoWindow());
    const std::vector<TSighting> seen = Watch(VideoWindowRect(), kPauseAt);
    ASSERT_NO_FATAL_FAILURE(PauseInVideoWindow());

    // The picture moves: later looks show later times and other pictures.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_GE(seen.back().Time - seen.front().Time, 3000);
    int changes = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
        changes +=
            seen[i].Time > seen[i - 1].Time && MeanDifference(seen[i].Picture, seen[i - 1].Picture) > 0.001;
    }
    EXPECT_GE(changes, 2) << "the picture moves while the clip plays";
    // Each subtitle shows at its times and nowhere else.
    int withSubtitle = 0;
    int between = 0;
    for (const TSighting& sighting : seen) {
        if (Inside(sighting.Time, kFirst) || Inside(sighting.Time, kSecond)) {
            ++withSubtitle;
            EXPECT_GT(sighting.Subtitle, 40) << "a subtitle at " << sighting.Time << " ms";
        } else if (Outside(sighting.Time, kFirst) && Outside(sighting.Time, kSecond)) {
            between += sighting.Time > kFirst.End;
            EXPECT_EQ(sighting.Subtitle, 0) << "no subtitle at " << sighting.Time << " ms";
        }
    }
    EXPECT_GT(withSubtitle, 1);
    EXPECT_GT(between, 0) << "a look between the two subtitles";

    // The pause brings the events preview to the slot of the paused time: its current cell draws the
    // second subtitle, as wide for its cell as the video's is for the picture.
    const QImage shot = Grab("local_paused");
    const QRect picture = VideoPicture(shot);
    const int paused = clock_clip::Time(shot, picture);
    ASSERT_TRUE(Inside(paused, kSecond)) << paused;
    const double videoShare = WidthShare(shot, picture, clock_clip::IsSubtitle);
    ASSERT_GT(videoShare, 0.3) << "the second subtitle is the wide one";
    double cellShare = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage now = Grab();
            cellShare = WidthShare(now, CurrentPreviewCell(now), IsOutline);
            return std::abs(cellShare - videoShare) < 0.1;
        },
        10s))
        << "the preview's current cell shows " << cellShare << " of its width, the video " << videoShare;
    // ... and the listing selects the event shown then: the second row, right below the first.
    QRect selected;
    EXPECT_TRUE(WaitUntil(
        [&] {
            selected = PixelBox(Grab(), session_.Geometry(main_), IsSelectedRow);
            return !selected.isEmpty() && selected.top() > firstRow.bottom();
        },
        10s))
        << "the selected row spans " << selected.top() << " to " << selected.bottom() << ", the first "
        << firstRow.top() << " to " << firstRow.bottom();
    EXPECT_LT(selected.top(), firstRow.bottom() + firstRow.height()) << "the row right below the first";
}

TEST_F(EditorVideoScreenTest, LocalModeOnVideoMoverDragsASubtitleWhereTheVideoThenShowsIt) {
    ASSERT_NO_FATAL_FAILURE(StartEditor());
    ASSERT_NO_FATAL_FAILURE(PlayClipInVideoWindow());
    Watch(VideoWindowRect(), kPauseAt);
    ASSERT_NO_FATAL_FAILURE(PauseInVideoWindow());
    QImage shot = Grab();
    const QRect picture = VideoPicture(shot);
    const QRect before = PixelBox(shot, picture, clock_clip::IsSubtitle);
    ASSERT_FALSE(before.isEmpty()) << "the second subtitle on the paused picture";

    // Pos Subs lays the mover over the picture: its red frame shows.
    ASSERT_NO_FATAL_FAILURE(ClickPositionSubtitles());
    const QRect around = picture.adjusted(-3, -3, 3, 3);
    ASSERT_TRUE(WaitUntil([&] { return !FrameRect(Grab(), around, IsMoverFrame, 40).isEmpty(); }, 10s))
        << "the mover over the picture";
    // Only the subtitle's own pixels take the mouse: the mover's window is cut to them.
    const QPoint grip = NearestInnerPixel(shot, before, before.center(), clock_clip::IsSubtitle);
    session_.Drag(grip, grip - QPoint(0, kVideoDrag), 700ms);
    Grab("local_dragged");
    // Pos Subs again takes the mover away; the video shows the subtitle at its new place.
    ASSERT_NO_FATAL_FAILURE(ClickPositionSubtitles());
    QRect after;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Grab();
            after = PixelBox(shot, picture, clock_clip::IsSubtitle);
            return FrameRect(shot, around, IsMoverFrame, 40).isEmpty() &&
                   std::abs(after.top() - (before.top() - kVideoDrag)) <= 12;
        },
        15s))
        << "the subtitle's top went from " << before.top() << " to " << after.top();
    Grab("local_moved");
    EXPECT_NEAR(after.width(), before.width(), 6) << "the same subtitle";
    EXPECT_NEAR(after.center().x(), before.center().x(), 12) << "moved straight up";

    // The event keeps its new place as top left aligned margins.
    const QPoint place = ScriptPlace(after, picture);
    const std::vector<TEventFields> events =
        SaveAndReadBack([](const TEventFields& event) { return event.MarginR == 1; });
    ASSERT_EQ(events.size(), 2u) << "the saved profile's script";
    EXPECT_EQ(events[0].Text, u"Hello");
    EXPECT_EQ(events[0].MarginR, 0);
    const TEventFields& moved = events[1];
    EXPECT_EQ(moved.MarginR, 1);
    EXPECT_NEAR(moved.MarginL, place.x(), 24);
    EXPECT_NEAR(moved.MarginV, place.y(), 24);
    EXPECT_EQ(moved.Text, u"{\\a5}The second subtitle line") << "top left aligned (SubStation v4: 5)";
}

TEST_F(EditorVideoScreenTest, RemoteModeThePreviewsMoverMovesTheSubtitleThePlayerDraws) {
    const RuntimeScope scope(*folders_ / "run");
    const std::string tovrin = Tovrin();
    ASSERT_NO_FATAL_FAILURE(StartPlayerThenEditor());
    // Asked for the video (F2), the editor shows the player's: its own video window, which carries the
    // on-video mover, stays hidden.
    session_.Focus(main_);
    session_.XDo("key F2");
    OpenClipInPlayer();
    ASSERT_TRUE(WaitUntil([&] { return !clock_clip::Picture(Grab(), kPlayerVideo).isEmpty(); }, 20s))
        << "the clip plays in the player's video window";
    // The editor sends its subtitles (Ctrl+F5).
    session_.Focus(main_);
    session_.XDo("key ctrl+F5");
    const std::vector<TSighting> seen = Watch(kPlayerVideo, kPauseAt);
    ASSERT_GE(seen.size(), 2u) << "the clip goes on playing";
    ChildProcess pause({tovrin, "/cmd:pause"}, env_);
    EXPECT_EQ(pause.WaitExit(20s), 0);
    ASSERT_NO_FATAL_FAILURE(WaitPaused(kPlayerVideo));
    QImage shot = Grab("remote_paused");
    const QRect picture = clock_clip::Picture(shot, kPlayerVideo);
    EXPECT_FALSE(session_.HasWindow("Video$", editor_->Pid())) << "the editor's video window stays hidden";
    EXPECT_TRUE(FrameRect(shot, picture.adjusted(-3, -3, 3, 3), IsMoverFrame, 40).isEmpty())
        << "no mover over the player's picture";
    const QRect before = PixelBox(shot, picture, clock_clip::IsSubtitle);
    ASSERT_FALSE(before.isEmpty()) << "the player draws the editor's second subtitle";
    const double share = static_cast<double>(before.width()) / picture.width();

    // The wheel over the preview's strip goes to the second subtitle's slot.
    QRect cell = CurrentPreviewCell(shot);
    ASSERT_FALSE(cell.isEmpty()) << "the preview's current cell";
    session_.XDo("mousemove " + std::to_string(cell.center().x()) + " " + std::to_string(cell.center().y()) +
                 " click --repeat 3 --delay 150 4");
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Grab();
            cell = CurrentPreviewCell(shot);
            return std::abs(WidthShare(shot, cell, IsOutline) - share) < 0.1;
        },
        10s))
        << "the preview shows the second subtitle's slot";
    // A double click on the cell's empty top shows the preview's mover over it.
    const QPoint empty(cell.center().x(), cell.top() + 12);
    session_.XDo("mousemove " + std::to_string(empty.x()) + " " + std::to_string(empty.y()) +
                 " click --repeat 2 --delay 80 1");
    QRect mover;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Grab();
            mover = FrameRect(shot, session_.Geometry(main_), IsMoverFrame, 40);
            return !mover.isEmpty();
        },
        10s))
        << "the preview's mover";
    Grab("remote_mover");
    const QRect text = PixelBox(shot, mover.adjusted(3, 3, -3, -3), IsOutline);
    ASSERT_FALSE(text.isEmpty()) << "the subtitle on the mover";
    session_.Drag(text.center(), text.center() - QPoint(0, kPreviewDrag), 300ms);

    // The player draws the subtitle higher, by about the drag from the mover's picture to its own (the
    // preview lays the line out at a much smaller size, so its measures are rounder), and where the event's
    // new margins put it.
    const int shift = kPreviewDrag * picture.height() / (mover.height() + 2);
    QRect after;
    EXPECT_TRUE(WaitUntil(
        [&] {
            after = PixelBox(Grab(), picture, clock_clip::IsSubtitle);
            return !after.isEmpty() && before.top() - after.top() > shift / 2;
        },
        15s))
        << "the subtitle's top stays at " << after.top();
    EXPECT_NEAR(before.top() - after.top(), shift, shift * 0.3);
    const QPoint place = ScriptPlace(after, picture);
    const std::vector<TEventFields> events =
        SaveAndReadBack([](const TEventFields& event) { return event.MarginR == 1; });
    ASSERT_EQ(events.size(), 2u) << "the saved profile's script";
    EXPECT_EQ(events[1].Text, u"{\\a5}The second subtitle line");
    EXPECT_NEAR(events[1].MarginL, place.x(), 24);
    EXPECT_NEAR(events[1].MarginV, place.y(), 24);
    Grab("remote_moved");
    EXPECT_NEAR(after.width(), before.width(), 6) << "the same subtitle";
}

TEST_F(EditorVideoScreenTest, RemoteModeAClipThePlayerOpensAgainShowsTheEditorsSubtitles) {
    const RuntimeScope scope(*folders_ / "run");
    ASSERT_NO_FATAL_FAILURE(StartPlayerThenEditor());
    OpenClipInPlayer();
    // The editor sends its subtitles (Ctrl+F5) while the clip plays; the player draws them.
    session_.Focus(main_);
    session_.XDo("key ctrl+F5");
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shot = Grab();
            return PixelCount(shot, clock_clip::Picture(shot, kPlayerVideo), clock_clip::IsSubtitle) > 40;
        },
        20s))
        << "the editor's subtitles over the player's picture";
    // Past the first subtitle, the player opens the clip again: it starts over, and each subtitle the
    // editor sent shows at its times, without the editor sending them again.
    Watch(kPlayerVideo, kFirst.End);
    OpenClipInPlayer();
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage shot = Grab();
            const int time = clock_clip::Time(shot, clock_clip::Picture(shot, kPlayerVideo));
            return time >= 0 && time < kFirst.End - kTimeSlack;
        },
        20s))
        << "the clip starts over";
    const std::vector<TSighting> seen = Watch(kPlayerVideo, kPauseAt);
    int inside = 0;
    for (const TSighting& sighting : seen) {
        if (Inside(sighting.Time, kFirst) || Inside(sighting.Time, kSecond)) {
            ++inside;
            EXPECT_GT(sighting.Subtitle, 40) << "a subtitle at " << sighting.Time << " ms";
        }
    }
    EXPECT_GT(inside, 1) << "looks at the subtitles' times";
    Grab("remote_opened_again");
}

} // namespace
