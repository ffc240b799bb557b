// The player from its start to its end as a user meets it, on the real core and a program folder
// copied from the one the build made: started with a clip that has a profile beside it, it plays the
// clip with the profile's subtitle over the picture at the subtitle's time, a key of the shipped key
// map pauses it, a command text answers the position, the wheel seeks, and quitting shuts it down; started
// with the test disc, it shows the disc's menu, a button starts a title and a key goes to the next chapter;
// handed the same clip again and again, as a second start hands it over, nothing of the graphs before
// stays alive. A time typed into the go-to-time dialog of the seek bar's right click is where the player
// goes, and the disc information dialog gives the disc shown its jacket and profile. GStreamer's leaks
// tracer counts the objects alive, so it is switched on before GStreamer starts, and this program runs on
// its own.
#include "core/include/VokradOrders.h"
#include "foundation/TMemoryObject.h"
#include "platform/forms/DialogRunner.h"
#include "platform/text/CodePage.h"
#include "platform/win/Message.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/dialogs/TYesNo.h"
#include "player/dialogs/bookmarks/TBookMark.h"
#include "player/dialogs/bookmarks/TBookmarkGrid.h"
#include "player/dialogs/info/TDVDAssign.h"
#include "player/dialogs/info/TGoToPos.h"
#include "player/model/controllers/IAudioInfo.h"
#include "player/model/discinfo/TDVDInfo.h"
#include "player/model/hub/TPlayControl.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/ui/StartCommandLine.h"
#include "player/ui/TBookmarkDialog.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TPlayerStartup.h"
#include "player/ui/skin/TSkinSeekBar.h"
#include "platform/testing/LiveGstObjects.h"
#include "tests/PlayerTestFolder.h"
#include "tests/ReportedMessages.h"
#include "tests/SubtitlePixels.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const bool kTracing = ::setenv("GST_TRACERS", "leaks", 1) == 0;

constexpr int kWaitMs = 20000;

// Answers every modal question with yes and counts them.
class UserSaysYes : public plat::forms::DialogRunner {
public:
    UserSaysYes() { SetCurrent(this); }
    ~UserSaysYes() override { SetCurrent(nullptr); }
    int Run(QDialog&) override {
        ++asked;
        return TYesNo::kYes;
    }
    int asked = 0;
};

class WholeRoadTest : public testing::Test {
protected:
    void SetUp() override {
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        if (dist == nullptr || !fs::exists(fs::path(dist) / "System" / "vokrad.so")) {
            GTEST_SKIP() << "the program folder is not built (TOVRIN_DIST_DIR)";
        }
        folder_ = std::make_unique<PlayerTestFolder>(dist, "road");
        root_ = folder_->Root();
        for (const char* folder : {"INI", "DVD", "Media", "Skins"}) {
            fs::copy(fs::path(dist) / folder, root_ / "prog" / folder, fs::copy_options::recursive);
        }
    }

    void TearDown() override {
        forms_.Others.clear();
        forms_.Main.reset();
        DestroyPlayerGlobals();
        folder_.reset();
    }

    // The start sequence of the program with its arguments.
    void Start(const std::vector<std::string>& arguments) {
        forms_ = TPlayerStartup::CreateForms();
        Main().SetOnClosed([this] { closed_ = true; });
        Main().InitAfterForms(false);
        Main().ProcessCommandLine(StartCommandLine::Build(arguments, fs::current_path().string()), 0);
        Main().StartPlugins(false);
        Main().PostAutoexecScript();
        Video().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Video()));
    }

    TDVDMain& Main() { return *forms_.Main; }
    QWidget& Video() { return *forms_.Others.front(); }
    TPlayControl& Player() { return *Main().PlayControl(); }
    QImage Picture() { return Video().findChild<QWidget*>("Pn_Video")->grab().toImage(); }

    bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, kWaitMs); }
    int32_t Time() {
        int32_t title = 0, chapter = 0, time = 0, duration = 0;
        Player().GetPosition(&title, &chapter, &time, &duration);
        return time;
    }

    // Quits as a command text asks, from the event loop, and checks that the program is done.
    void QuitCleanly() {
        Main().ProcessCommandLine("/CMD:QUIT", 0);
        EXPECT_FALSE(closed_) << "the quit is posted";
        plat::win::DispatchPending();
        EXPECT_TRUE(closed_);
        EXPECT_EQ(Main().PlayControl(), nullptr) << "the player was freed";
        EXPECT_TRUE(fs::is_empty(root_ / "prog" / "temp"));
    }

    std::unique_ptr<PlayerTestFolder> folder_;
    fs::path root_;
    TPlayerStartup::TForms forms_;
    bool closed_ = false;
};

TEST_F(WholeRoadTest, AClipWithItsProfilePlaysWithTheSubtitleAndKeysAndCommandsDriveIt) {
    // One colour a second (red, green, blue, white); the subtitle shows from 1.5 s to 3.5 s.
    const fs::path clip = root_ / "my clip.mp4";
    fs::copy_file(fs::path(MEDIA_FIXTURES) / "colours.mp4", clip);
    ASSERT_TRUE(WriteFixtureProfile(
        (root_ / "my clip.zds").string(),
        {{"Volume", 0, 0, false, {{"English", {{1500, 3500, "HELLO WORLD"}}, {{255, 0}}}}}}));
    Start({clip.string()});
    const auto pausedAt = [&](int32_t from, QRgb colour) {
        EXPECT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePlaying && Time() >= from; }));
        QTest::keyClick(&Video(), Qt::Key_Space); // Pause in the shipped key map
        EXPECT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePaused; }));
        EXPECT_TRUE(WaitFor([&] { return Near(Centre(Picture()), colour); }));
        return SubtitlePixels(Picture());
    };
    EXPECT_EQ(pausedAt(400, qRgb(255, 0, 0)), 0) << "the red second, before the subtitle's time";
    QTest::keyClick(&Video(), Qt::Key_Space); // the same key goes on playing
    EXPECT_GT(pausedAt(2200, qRgb(0, 0, 255)), 30) << "the blue second, with the subtitle over the picture";

    const int32_t position = Main().ProcessCommandLine("/CMD:GETTIME", 0);
    EXPECT_GE(position, 2200);
    EXPECT_LT(position, 3000);
    EXPECT_EQ(position, Player().GetTimeCode());

    // The wheel seeks 5 s back (from the start of the clip at the most) when the settings say so.
    PlayerConfig().MouseWheelFunction = 3;
    const QPointF inside(10, 10);
    QWheelEvent wheel(inside, Video().mapToGlobal(inside), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&Video(), &wheel);
    EXPECT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(255, 0, 0)); })) << "the red second";
    // Still paused: the position is the new one, and the subtitle of the old place is gone.
    EXPECT_EQ(Player().GetPlayState(), kPlayStatePaused);
    EXPECT_LT(Main().ProcessCommandLine("/CMD:GETTIME", 0), 100) << "within a frame of the start";
    EXPECT_TRUE(WaitFor([&] { return SubtitlePixels(Picture()) == 0; })) << "the subtitle is gone";
    QTest::keyClick(&Video(), Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] {
        const int32_t time = Main().ProcessCommandLine("/CMD:GETTIME", 0);
        return time > 0 && time < 1500;
    })) << "playing on from the start";
    EXPECT_TRUE(ReportedMessages(*ErrMessage).isEmpty())
        << ReportedMessages(*ErrMessage).join('|').toStdString();
    QuitCleanly();
}

// A second start with a file hands its command line over; the running player stops what it plays and
// plays the file. Every element, pad, bus, frame and pool of the graph before is gone once the next one
// plays, hand-over after hand-over (the first ones load plug-ins and fill caches for good).
TEST_F(WholeRoadTest, HandingTheSameClipOverAgainLeavesNothingOfTheGraphBefore) {
    ASSERT_TRUE(kTracing);
    plat::media::test::LiveGstObjects live;
    if (!live.Tracing()) {
        GTEST_SKIP() << "GStreamer's leaks tracer is not available (core tracers plug-in missing)";
    }
    const fs::path clip = root_ / "clip.mp4";
    fs::copy_file(fs::path(MEDIA_FIXTURES) / "colours.mp4", clip);
    const auto playsFromItsStart = [&] {
        return WaitFor([&] {
            const int32_t time = Main().ProcessCommandLine("/CMD:GETTIME", 0);
            return time >= 300 && time < 2000;
        });
    };
    Start({clip.string()});
    ASSERT_TRUE(playsFromItsStart());
    const std::string handOver = StartCommandLine::Build({clip.string()}, fs::current_path().string());
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        Main().ProcessCommandLine(handOver, 0);
        ASSERT_TRUE(playsFromItsStart());
    }
    std::set<std::string> before = live.GraphObjects();
    for (int round = 1; round <= 3; ++round) {
        Main().ProcessCommandLine(handOver, 0);
        ASSERT_TRUE(playsFromItsStart());
        const std::set<std::string> now = live.GraphObjects();
        EXPECT_FALSE(now.empty()) << "the objects of the graph playing now are counted";
        std::set<std::string> outliving;
        std::set_intersection(before.begin(), before.end(), now.begin(), now.end(),
                              std::inserter(outliving, outliving.end()));
        std::string types;
        for (const auto& [type, count] : plat::media::test::LiveGstObjects::ByType(outliving)) {
            types += " " + type + " x" + std::to_string(count);
        }
        EXPECT_EQ(types, "") << "hand-over " << round;
        before = now;
    }
    EXPECT_TRUE(ReportedMessages(*ErrMessage).isEmpty())
        << ReportedMessages(*ErrMessage).join('|').toStdString();
    QuitCleanly();
}

TEST_F(WholeRoadTest, TheTestDiscShowsItsMenuAButtonStartsATitleAndAKeyGoesToTheNextChapter) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePlaying; }));
    ASSERT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(0, 0, 128)); })) << "the navy menu";

    ASSERT_EQ(Player().MenuButton(4), 0); // the selected button: title 1
    ASSERT_TRUE(WaitFor([&] { return Player().GetTitle() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(0x20, 0x20, 0x20), 24); })) << "title 1";

    QTest::keyClick(&Video(), Qt::Key_N); // NextChapter in the shipped key map
    EXPECT_TRUE(WaitFor([&] { return Player().GetChapter() == 2; }));
    EXPECT_TRUE(ReportedMessages(*ErrMessage).isEmpty())
        << ReportedMessages(*ErrMessage).join('|').toStdString();
    QuitCleanly();
}

// Where button 2 of the test disc's menu (420, 200)-(620, 260) of the 720 x 480 picture lies on the panel.
QPoint SecondButton(const QWidget& panel) {
    return {510 * panel.width() / 720, 230 * panel.height() / 480};
}

TEST_F(WholeRoadTest, OnTheDiscMenuTheArrowsMoveTheHighlightAndKeepTheirCommandsInATitle) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePlaying; }));
    ASSERT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(0, 0, 128)); })) << "the navy menu";
    const int32_t volume = Player().Controllers().Audio->GetVolume();

    QTest::keyClick(&Video(), Qt::Key_Right);  // the highlight moves to the second button
    QTest::keyClick(&Video(), Qt::Key_Return); // Menu_Select in the shipped key map
    ASSERT_TRUE(WaitFor([&] { return Player().GetTitle() == 2; })) << "the second button's title";
    EXPECT_EQ(Player().Controllers().Audio->GetVolume(), volume);

    QTest::keyClick(&Video(), Qt::Key_Up); // VolumeMore while no menu is shown
    EXPECT_GT(Player().Controllers().Audio->GetVolume(), volume);
    EXPECT_TRUE(ReportedMessages(*ErrMessage).isEmpty())
        << ReportedMessages(*ErrMessage).join('|').toStdString();
    QuitCleanly();
}

TEST_F(WholeRoadTest, PointingAtAndClickingADiscMenuButtonOnThePanelPlaysItsTitle) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePlaying; }));
    ASSERT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(0, 0, 128)); })) << "the navy menu";
    QWidget* panel = Video().findChild<QWidget*>("Pn_Video");
    ASSERT_NE(panel, nullptr);

    QTest::mouseMove(panel, SecondButton(*panel));
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, SecondButton(*panel));
    ASSERT_TRUE(WaitFor([&] { return Player().GetTitle() == 2; })) << "the clicked button's title";
    EXPECT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(0, 0x50, 0), 24); })) << "title 2";
    QuitCleanly();
}

} // namespace

namespace {

// The user's part in the file choosers: the given file is chosen.
class FileChooserUser : public plat::forms::DialogRunner {
public:
    FileChooserUser() { SetCurrent(this); }
    ~FileChooserUser() override { SetCurrent(nullptr); }
    int Run(QDialog& dialog) override {
        dynamic_cast<QFileDialog&>(dialog).selectFile(QString::fromStdString(chosen.string()));
        return QDialog::Accepted;
    }
    fs::path chosen;
};

TSkinSeekBar* SeekBar() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* bar = window->findChild<TSkinSeekBar*>()) {
            return bar;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(WholeRoadTest, ATimeTypedAfterARightClickOnTheSeekBarIsWhereThePlayerGoes) {
    // One colour a second: red, green, blue, white.
    const fs::path clip = root_ / "clip.mp4";
    fs::copy_file(fs::path(MEDIA_FIXTURES) / "colours.mp4", clip);
    Start({clip.string()});
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePlaying && Time() >= 200; }));
    QTest::keyClick(&Video(), Qt::Key_Space); // Pause
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePaused; }));
    TSkinSeekBar* bar = SeekBar();
    ASSERT_NE(bar, nullptr);
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(20, 4));
    // The bar that took the press has the release, as Qt delivers it.
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(20, 4));
    TGoToPos* goTo = Main().InfoDialogs().GoToPos();
    ASSERT_TRUE(goTo->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(goTo)) << "the keys go to the dialog";
    const QPoint pressed = bar->mapToGlobal(QPoint(20, 4));
    EXPECT_EQ(goTo->pos(), QPoint(pressed.x() - 5, std::abs(pressed.y() - 25)));
    EXPECT_EQ(goTo->Edit()->displayText().left(6), "0:00:0") << "the paused time";

    goTo->Edit()->clear();
    goTo->Edit()->setCursorPosition(0);
    // The core seeks to whole seconds of the time it is given.
    QTest::keyClicks(goTo->Edit(), "00002");
    EXPECT_EQ(goTo->Edit()->displayText(), "0:00:02.00");
    QTest::keyClick(goTo->Edit(), Qt::Key_Return);
    EXPECT_FALSE(goTo->isVisible());
    EXPECT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(0, 0, 255)); })) << "the blue second";
    EXPECT_NEAR(Main().ProcessCommandLine("/CMD:GETTIME", 0), 2000, 100);
    EXPECT_TRUE(ReportedMessages(*ErrMessage).isEmpty())
        << ReportedMessages(*ErrMessage).join('|').toStdString();
    QuitCleanly();
}

TEST_F(WholeRoadTest, TheDiscInformationGivesTheDiscShownAJacketAndAProfile) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePlaying; }));
    TMemoryObject text(520);
    ASSERT_TRUE(WaitFor([&] { return Player().GetDiscFolder(&text); }));
    const std::u16string folder = text.Text();
    const fs::path discFolder = plat::text::WideToAnsi(folder);

    Main().MainActions().Find("Ac_ShowDVDInfo")->trigger();
    TDVDAssign* dialog = Main().InfoDialogs().DVDAssign();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->DiscFolder(), folder);

    FileChooserUser user;
    user.chosen = root_ / "cover.png";
    QImage cover(90, 120, QImage::Format_RGB32);
    cover.fill(Qt::yellow);
    ASSERT_TRUE(cover.save(QString::fromStdString(user.chosen.string())));
    QTest::mouseClick(dialog->findChild<QPushButton*>("Bt_Jacket_Assign"), Qt::LeftButton);
    EXPECT_TRUE(fs::exists(discFolder / "Jacket.png"));

    user.chosen = root_ / "disc.zds";
    ASSERT_TRUE(WriteFixtureProfile(user.chosen.string(),
                                    {{"Volume", 0, 0, false, {{"English", {{1500, 3500, "HELLO"}}, {{255, 0}}}}}}));
    QTest::mouseClick(dialog->findChild<QPushButton*>("Bt_AssignProfile"), Qt::LeftButton);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Ed_ProfileName")->text(),
              QString::fromStdString(user.chosen.string()));
    TMemoryObject profile(520);
    ASSERT_TRUE(dynamic_cast<TDVDInfo*>(Player().DVDInfo())->GetProfile(&profile));
    EXPECT_EQ(plat::text::WideToAnsi(profile.Text()), user.chosen.string()) << "the player's disc follows";
    TDVDInfo saved;
    saved.Load((folder + u"Info.xml").c_str());
    ASSERT_TRUE(saved.GetProfile(&profile));
    EXPECT_EQ(plat::text::WideToAnsi(profile.Text()), user.chosen.string());
    EXPECT_TRUE(ReportedMessages(*ErrMessage).isEmpty())
        << ReportedMessages(*ErrMessage).join('|').toStdString();
    QuitCleanly();
}

TEST_F(WholeRoadTest, BookmarksOfAClipAreListedRenamedReorderedDeletedAndPlayedFromInTheManager) {
    // One colour a second: red, green, blue, white.
    const fs::path clip = root_ / "clip.mp4";
    fs::copy_file(fs::path(MEDIA_FIXTURES) / "colours.mp4", clip);
    Start({clip.string()});
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePlaying && Time() >= 200; }));
    QTest::keyClick(&Video(), Qt::Key_Space); // Pause
    ASSERT_TRUE(WaitFor([&] { return Player().GetPlayState() == kPlayStatePaused; }));
    TBookMark* manager = Main().BookmarkDialog().BookMark();
    Main().MainActions().Find("Ac_ManageBookmark")->trigger();
    ASSERT_TRUE(manager->isVisible());
    EXPECT_FALSE(manager->Grid()->isVisible()) << "no bookmark yet";

    QAbstractItemModel* rows = manager->Grid()->model();
    Main().MainActions().Find("Ac_AddBookmark")->trigger();
    ASSERT_EQ(rows->rowCount(), 1);
    Player().SeekTo(2000);
    ASSERT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(0, 0, 255)); })) << "the blue second";
    Main().MainActions().Find("Ac_AddBookmark")->trigger();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_TRUE(manager->Grid()->isVisible());

    EXPECT_TRUE(rows->setData(rows->index(0, 0), "Red", Qt::EditRole));
    EXPECT_TRUE(rows->setData(rows->index(1, 0), "Blue", Qt::EditRole));
    manager->Move(1, 0);
    EXPECT_EQ(rows->index(0, 0).data().toString(), "Blue");
    EXPECT_EQ(rows->index(1, 0).data().toString(), "Red");

    manager->Grid()->setCurrentIndex(rows->index(1, 0));
    manager->GoToCurrent();
    EXPECT_TRUE(WaitFor([&] { return Near(Centre(Picture()), qRgb(255, 0, 0)); })) << "back at the red second";

    // The user answers yes to the question before the deletion.
    UserSaysYes user;
    manager->Grid()->setCurrentIndex(rows->index(0, 0));
    manager->DeleteCurrent();
    EXPECT_EQ(user.asked, 1);
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->index(0, 0).data().toString(), "Red");
    EXPECT_TRUE(ReportedMessages(*ErrMessage).isEmpty())
        << ReportedMessages(*ErrMessage).join('|').toStdString();
    Main().MainActions().Find("Ac_ManageBookmark")->trigger();
    EXPECT_FALSE(manager->isVisible());
    QuitCleanly();
}
