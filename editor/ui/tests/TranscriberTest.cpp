// The transcriber strip on frames the real core captured from a playing clip: the clip shows one
// colour a second (red, green, blue, white at 10 frames/s); after a pause the strip's columns show the
// ring's frames oldest first, their headers the frame times, and "set start" / "set stop" on a column
// give the current event that frame's time (and 10 ms more for the end).
#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"
#include "core/src/TCorePlayer.h"
#include "core/tests/ManualClocks.h"
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsPreview.h"
#include "platform/testing/FakeDisplayModes.h"
#include "platform/text/CodePage.h"
#include "platform/video/SurfaceRendererFactory.h"
#include "player/model/controllers/TPlayerControllerFactory.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/TCorePlayerBinding.h"
#include "subtitles/profiles/TDVDProfile.h"

#include <QAction>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kFrames = 30;
const std::u16string kGraph =
    u"<GRAPH version=\"1.0\"><RENDERFILE Filename=\"##TOVVAR:FileName##\"/><INSERTSAMPLEGRABBER/></GRAPH>";

// Which of the clip's four colours a pixel is closest to: 0 red, 1 green, 2 blue, 3 white.
int ColourIndex(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 160 && g > 160 && b > 160) {
        return 3;
    }
    if (r >= g && r >= b) {
        return 0;
    }
    return g >= b ? 1 : 2;
}

class TranscriberTest : public ::testing::Test {
protected:
    TranscriberTest() {
        TEngineSetup setup;
        // The program's own video renderer: the capture ring records the frames its surface shows.
        setup.videoSurface = surface_;
        setup.renderers = std::make_shared<plat::video::SurfaceRendererFactory>(
            surface_, plat::video::SurfaceRendererFactory::AudioOutput::Fake);
        setup.filterFolder = folder_.path().toStdString();
        player_->SetEngineSetup(std::move(setup));
        player_->PlayStart();
        EXPECT_EQ(hub_.CreatePlayer(), 0);
        player_->RegisterClient(hub_.Window(), hub_.Window(), kHostClientMask);
        hub_.SetCaptureFrames(kFrames);
        PellitSettings().NbFramesToCapture = kFrames;
        shared_.Video().BindPlayer(&hub_, nullptr);
    }
    ~TranscriberTest() override {
        shared_.Video().BindPlayer(nullptr, nullptr);
        hub_.DestroyPlayer();
        player_->Close();
    }

    QTemporaryDir folder_;
    std::shared_ptr<plat::video::VideoSurface> surface_ = std::make_shared<plat::video::VideoSurface>();
    std::unique_ptr<TCorePlayer> player_ =
        std::make_unique<TCorePlayer>(nullptr, std::make_shared<ManualClocks>());
    TPlayerGlobalsScope globals_{std::make_unique<TCorePlayerBinding>(*player_)};
    plat::display::FakeDisplayModes modes_;
    TPlayerControllerFactory factory_{&modes_};
    TPlayControl hub_{&factory_};
    TShared shared_;
};

} // namespace

TEST_F(TranscriberTest, CapturedFramesFillTheColumnsInOrderAndGiveTheirTimes) {
    TestFolder files;
    ASSERT_TRUE(WriteEditorFixture(files / "p.zds", {{1000, "a"}, {2000, "b"}}));
    TDVDProfile profile;
    const std::string path = files / "p.zds";
    ASSERT_TRUE(profile.Load(std::u16string(path.begin(), path.end()), true, true));
    RecordingMainView main;
    RecordingListingView listing;
    shared_.SetDocument(&profile);
    shared_.SetViews({&main, &listing, nullptr, nullptr});
    shared_.RefreshProfileViews(nullptr);
    TProfileCursor item = shared_.GetCurrentItem();
    item.ItemKind = TProfileCursor::kTimedScript;

    TEventsPreview preview(shared_);
    preview.resize(1000, 260);
    preview.show();
    preview.SetMode(TEventsPreview::kTranscriberMode);
    ASSERT_TRUE(preview.SetCursor(&item, TEventsPreview::kKeepMode, true));

    TOrderGraphDescription description{};
    description.kind = 1;
    description.text = kGraph.c_str();
    hub_.SendRecord(kOrderGraphDescription, description);
    const std::string clip = std::string(MEDIA_FIXTURES) + "/colours.mp4";
    hub_.SetGraphVariable(u"FileName", plat::text::AnsiToWide(clip).c_str());
    preview.OnPlaying();
    ASSERT_EQ(hub_.Play(), 0);
    int32_t title = 0, chapter = 0, time = 0;
    ASSERT_TRUE(PumpUntil([&] {
        hub_.GetPosition(&title, &chapter, &time, nullptr);
        return time >= 3500;
    })) << "the clip plays past 3.5 s";
    ASSERT_EQ(hub_.Pause(), 0);
    preview.OnPaused();

    QTableWidget& grid = *preview.Grid();
    ASSERT_EQ(grid.columnCount(), kFrames + 1);
    ASSERT_EQ(grid.rowCount(), 3) << "header, frames, subtitles";
    // The frames of the ring, oldest first: their times grow by the frame duration and their colours
    // follow the clip's order.
    std::vector<int32_t> times;
    std::vector<int> colours;
    for (int column = 1; column <= kFrames; ++column) {
        QImage frame;
        int32_t frameTime = -1;
        ASSERT_TRUE(shared_.Video().GetCapturedFrame(static_cast<uint32_t>(column - 1), &frame, &frameTime));
        times.push_back(frameTime);
        colours.push_back(ColourIndex(frame.pixel(frame.width() / 2, frame.height() / 2)));
    }
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_EQ(times[i] - times[i - 1], 100) << i;
        EXPECT_GE(colours[i], colours[i - 1]) << i;
    }
    EXPECT_LE(colours.front(), 1) << "3 s before the pause: red or green";
    EXPECT_EQ(colours.back(), 3) << "past 3 s: white";

    // What the grid draws: each picture cell shows its frame's colour.
    grid.scrollToTop();
    const QImage shot = grid.viewport()->grab().toImage();
    for (int column = 1; column <= kFrames; ++column) {
        const QRect cell = grid.visualRect(grid.model()->index(1, column));
        if (!cell.isValid() || cell.right() >= shot.width()) {
            continue; // scrolled out of view
        }
        EXPECT_EQ(ColourIndex(shot.pixel(cell.center())), colours[column - 1]) << "column " << column;
    }

    // A look at the strip for a person: TRANSCRIBER_SHOT names a PNG file to write.
    if (const char* path = std::getenv("TRANSCRIBER_SHOT")) {
        preview.grab().save(path);
    }
    grid.setCurrentCell(1, 5);
    preview.Action("Ac_SetStart")->trigger();
    EXPECT_EQ(listing.Times, std::make_pair(times[4], -1)) << "frame 4's time";
    preview.Action("Ac_SetStop")->trigger();
    EXPECT_EQ(listing.Times, std::make_pair(-1, times[4] + 10));
    int32_t start = 0, end = 0;
    EXPECT_EQ(preview.GetFrameTimes(&start, &end), 0);
    EXPECT_EQ(start, times[4]);
    EXPECT_EQ(end, 32400000);
    EXPECT_EQ(preview.NewEventTime(), times[4]) << "a new event starts at the current frame";
    shared_.SetViews({});
}
