// The editor's video window on the offscreen platform: the seek bar's arithmetic, the time and
// bookmark texts, what Play and a dropped file send, the video menu's table and the settings applied
// after the settings dialog, through the play control on a recording core.
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/ui/TToolForms.h"
#include "editor/ui/TVideo.h"
#include "platform/forms/DialogRunner.h"
#include "platform/video/VideoSurface.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "player/model/controllers/TAudioInfo.h"
#include "player/model/controllers/TPlayerControllerFactory.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"
#include "shared_ui/video/TVideoMenu2.h"

#include "core/include/VokradNotifications.h"
#include "core/include/VokradOrders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

TEST(TVideoTextTest, SeekBarArithmetic) {
    struct Case {
        int32_t duration;
        int width;
        int32_t msPerPixel;
    };
    const Case cases[] = {{1, 100, 0}, {98, 100, 1}, {60000, 602, 100}, {60000, 2, 0}, {60000, 3, 60000}};
    for (const Case& test : cases) {
        EXPECT_EQ(TVideo::MsPerPixel(test.duration, test.width), test.msPerPixel)
            << test.duration << " over " << test.width;
    }
    EXPECT_EQ(TVideo::PlayedWidth(1234, 0), 0) << "a duration shorter than the bar fills nothing";
    EXPECT_EQ(TVideo::PlayedWidth(1250, 100), 12);
    EXPECT_EQ(TVideo::SeekTarget(100, 51), 5000);
    EXPECT_EQ(TVideo::SeekTarget(100, 0), -100);
}

TEST(TVideoTextTest, TimeAndBookmarkTexts) {
    EXPECT_EQ(TVideo::TimeText(0), " 0:00:00");
    EXPECT_EQ(TVideo::TimeText(3723999), " 1:02:03");
    EXPECT_EQ(TVideo::TimeText(36000000 * 3), "30:00:00");
    EXPECT_EQ(TVideo::BookmarkName(true, 3, 12, 3723000), "Title : 3 Chapter :12  Time :  1:02:03");
    EXPECT_EQ(TVideo::BookmarkName(false, 3, 12, 5000), "Time :  0:00:05");
}

// The window on a play control whose core records every order.
class TVideoWindowTest : public testing::Test {
protected:
    TVideoWindowTest() : core_(new TRecordingCore), globals_(std::unique_ptr<TSendToCore>(core_)) {
        EXPECT_EQ(hub_.CreatePlayer(), 0);
        shared_.SetConfig(&config_);
        video_.SetPlayControl(&hub_);
        core_->TakeOrders();
    }

    // The values the graph variable "FileName" was given, in order.
    std::vector<std::u16string> FileNames() {
        std::vector<std::u16string> names;
        for (const TRecordingCore::TOrder& order : core_->TakeOrders()) {
            if (order.order != kOrderGraphVariable || order.record.size() < sizeof(TOrderGraphVariable)) {
                continue;
            }
            TOrderGraphVariable record;
            std::memcpy(&record, order.record.data(), sizeof record);
            if (std::u16string_view(record.name) == u"FileName") {
                names.emplace_back(record.value);
            }
        }
        return names;
    }

    TRecordingCore* core_;
    TPlayerGlobalsScope globals_;
    TManualTimers timers_;
    TPlayerControllerFactory controllers_{nullptr};
    TPlayControl hub_{&controllers_};
    TShared shared_;
    TPellitConf config_;
    TVideo video_{shared_};
};

// Dropped while the DVD source is chosen, the file is what plays: the source becomes the media file.
TEST_F(TVideoWindowTest, ADroppedFileIsTheFileThatPlays) {
    video_.ChooseDvd();
    ASSERT_EQ(shared_.GetSourceMode(), TShared::kSourceDvd);
    core_->TakeOrders();
    video_.DropFile(u"/media/clips/dropped.mp4");
    EXPECT_EQ(shared_.GetSourceMode(), TShared::kSourceMedia);
    EXPECT_EQ(video_.MediaFileName(), u"/media/clips/dropped.mp4");
    const std::vector<std::u16string> names = FileNames();
    ASSERT_FALSE(names.empty());
    for (const std::u16string& name : names) {
        EXPECT_EQ(name, u"/media/clips/dropped.mp4") << "never the disc's VIDEO_TS";
    }
}

TEST_F(TVideoWindowTest, StopResetsThePositionAndTheLabels) {
    video_.SetDuration(60000);
    video_.OnTimeEvent(3723000);
    EXPECT_EQ(video_.findChild<QLabel*>("Lb_Time")->text(), " 1:02:03");
    video_.ShowPosition(4, 7, -1);
    EXPECT_EQ(video_.findChild<QLabel*>("Lb_Title")->text(), "4");
    video_.Action("Ac_Stop")->trigger();
    EXPECT_EQ(video_.findChild<QLabel*>("Lb_Time")->text(), " 0:00:00");
    EXPECT_EQ(video_.findChild<QLabel*>("Lb_Title")->text(), "0");
    EXPECT_EQ(video_.findChild<QLabel*>("Lb_Chapter")->text(), "0");
    EXPECT_EQ(video_.Duration(), 1);
    EXPECT_EQ(video_.Position(), 0);
}

TEST_F(TVideoWindowTest, TimeEventsWithinOneSecondShowNothingNew) {
    video_.OnTimeEvent(5000);
    video_.OnTimeEvent(5900);
    EXPECT_EQ(video_.Position(), 5000);
    video_.OnTimeEvent(6000);
    EXPECT_EQ(video_.Position(), 6000);
}

// The numbers of the orders Play sends (the hub's state queries and on-screen texts left out).
std::vector<uint32_t> PlayOrders(const std::vector<TRecordingCore::TOrder>& orders) {
    std::vector<uint32_t> numbers;
    for (const TRecordingCore::TOrder& order : orders) {
        if (order.order != kOrderPlayState && order.order != kOrderClockTime &&
            order.order != kOrderOsdVariable) {
            numbers.push_back(order.order);
        }
    }
    return numbers;
}

// Play on a stopped player with the DVD source: the graph for the source, the disc's VIDEO_TS folder as
// "FileName", the colour key, play, then the volume and the video refreshed and shown; a failed play
// hides the video instead.
TEST_F(TVideoWindowTest, PlaySendsItsOrdersInTurn) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path root(folder.path().toStdString());
    std::filesystem::create_directories(root / "DVD" / "Graph");
    std::ofstream(root / "DVD" / "Graph" / "dvd.pellit.defexgr") << "<GRAPH/>";
    config_.SetRootFolder(root.string());
    const std::string drive = VokradConfig().Drive;
    VokradConfig().Drive = "/media/dvd/";
    shared_.SetSourceMode(TShared::kSourceDvd);
    video_.findChild<QSlider*>("Tr_Volume")->setValue(30);
    core_->TakeOrders();
    video_.Action("Ac_Play")->trigger();
    const std::vector<TRecordingCore::TOrder> orders = core_->TakeOrders();
    // The configuration sets "FileName" with the graph, and the window sets it again; the hub's play
    // refreshes the video itself before the window's volume, refresh and show.
    EXPECT_EQ(PlayOrders(orders),
              (std::vector<uint32_t>{kOrderGraphDescription, kOrderGraphVariable, kOrderGraphVariable,
                                     kOrderColourKey, kOrderPlay, kOrderRefreshPosition, kOrderVolume,
                                     kOrderRefreshPosition, kOrderShowVideo}));
    for (const TRecordingCore::TOrder& order : orders) {
        if (order.order == kOrderVolume && order.record.size() >= sizeof(TOrderVolume)) {
            TOrderVolume volume;
            std::memcpy(&volume, order.record.data(), sizeof volume);
            EXPECT_EQ(volume.volume, TAudioInfo::VolumeToAttenuation(70)) << "100 - the track bar's position";
        }
        if (order.order == kOrderGraphVariable && order.record.size() >= sizeof(TOrderGraphVariable)) {
            TOrderGraphVariable variable;
            std::memcpy(&variable, order.record.data(), sizeof variable);
            EXPECT_EQ(std::u16string_view(variable.name), u"FileName");
            EXPECT_EQ(std::u16string_view(variable.value), u"/media/dvd/VIDEO_TS");
        }
    }

    video_.Action("Ac_Stop")->trigger();
    core_->answers[kOrderPlay] = -1;
    core_->TakeOrders();
    video_.Action("Ac_Play")->trigger();
    EXPECT_EQ(PlayOrders(core_->TakeOrders()),
              (std::vector<uint32_t>{kOrderGraphDescription, kOrderGraphVariable, kOrderGraphVariable,
                                     kOrderColourKey, kOrderPlay, kOrderHideVideo}));
    VokradConfig().Drive = drive;
}

// The video menu's action table: the window's transport and disc-menu actions, then the main form's
// configuration, About and Close at the end; the other places stay empty.
TEST_F(TVideoWindowTest, TheVideoMenuCarriesTheMainFormsActions) {
    QAction config("Configuration");
    QAction about("About");
    QAction close("Close");
    video_.AttachRemotePlayer({&config, &about, &close});
    const TVideoMenu2& menu = video_.VideoMenu();
    EXPECT_EQ(menu.ActionOf(TVideoMenu2::kEnterConfig), &config);
    EXPECT_EQ(menu.ActionOf(TVideoMenu2::kAbout), &about);
    EXPECT_EQ(menu.ActionOf(TVideoMenu2::kQuit), &close);
    EXPECT_EQ(menu.ActionOf(TVideoMenu2::kPlay), video_.Action("Ac_Play"));
    EXPECT_EQ(menu.ActionOf(TVideoMenu2::kHideSub), video_.Action("Ac_HideSub"));
    for (const TVideoMenu2::Command empty :
         {TVideoMenu2::kChapters, TVideoMenu2::kManageBookmark, TVideoMenu2::kSwitchFullScreen,
          TVideoMenu2::kShowHideScriptSub}) {
        EXPECT_EQ(menu.ActionOf(empty), nullptr) << empty;
    }
}

// What the settings dialog changed reaches the core; the frames to capture stay within what the
// transcriber shows.
TEST_F(TVideoWindowTest, TheSettingsHoldTheFramesToCapture) {
    const int32_t kept = PellitSettings().NbFramesToCapture;
    for (const auto& [setting, frames] : {std::pair{5000, 1000u}, {-3, 0u}, {30, 30u}}) {
        PellitSettings().NbFramesToCapture = setting;
        TToolForms::ApplySettingsToPlayer(hub_);
        core_->TakeOrders();
        EXPECT_EQ(DeliverRecord(hub_.Window(), StatusRecord(kStatusGraphBuilt, 0, 0)), 1);
        bool sent = false;
        for (const TRecordingCore::TOrder& order : core_->TakeOrders()) {
            if (order.order == kOrderCaptureRing && order.record.size() >= sizeof(TOrderCaptureRing)) {
                TOrderCaptureRing ring;
                std::memcpy(&ring, order.record.data(), sizeof ring);
                EXPECT_EQ(ring.frames, frames) << setting;
                sent = true;
            }
        }
        EXPECT_TRUE(sent) << setting;
    }
    PellitSettings().NbFramesToCapture = kept;
}

// Plays the user's part in the open dialog: keeps what it offered and cancels it.
class TCancellingUser : public plat::forms::DialogRunner {
public:
    TCancellingUser() { SetCurrent(this); }
    ~TCancellingUser() override { SetCurrent(nullptr); }
    int Run(QDialog& dialog) override {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        Filters = files.nameFilters();
        Native = !files.testOption(QFileDialog::DontUseNativeDialog);
        CaseSensitive = files.filter().testFlag(QDir::CaseSensitive);
        return QDialog::Rejected;
    }
    QStringList Filters;
    bool Native = true;
    bool CaseSensitive = true;
};

// Counts the presses that reach a widget.
class TPressCounter : public QObject {
public:
    int Presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

// "Media" offers the editor's own masks and every video and audio type of the player's extension
// table, matched without regard to case; the link's press does not reach the caption panel, which
// would move the window.
TEST_F(TVideoWindowTest, TheMediaChooserTakesThePlayersMediaTypesAndKeepsTheWindowInPlace) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    std::filesystem::create_directories(program.filePath("INI").toStdString());
    std::ofstream(program.filePath("INI/Tovrin.ini").toStdString())
        << "[Ext_0]\nNbExtention=4\n[Ext_1]\nExt=.mp4\nType=1\n[Ext_2]\nExt=.FLAC\nType=2\n"
           "[Ext_3]\nExt=.iso\nType=3\n[Ext_4]\nExt=.AVI\nType=1\n";
    shared_.SetFolders(TEditorFolders::Below(program.path().toStdString()));
    video_.show();
    TPressCounter caption;
    video_.findChild<QWidget*>("Pn_Caption")->installEventFilter(&caption);
    TCancellingUser user;
    QTest::mouseClick(video_.findChild<QLabel*>("Lb_Media"), Qt::LeftButton);
    EXPECT_EQ(user.Filters,
              QStringList({"Video Files (*.avi *.mpeg *.mpg *.divx *.mov *.dat *.vob *.mp4 *.FLAC)",
                           "All Files (*)"}));
    EXPECT_FALSE(user.Native) << "the programs' own dialog";
    EXPECT_FALSE(user.CaseSensitive) << "\"*.mp4\" finds \"CLIP.MP4\"";
    EXPECT_EQ(caption.Presses, 0) << "the press stays with the link";
    EXPECT_EQ(shared_.GetSourceMode(), TShared::kSourceMedia);
}

TEST_F(TVideoWindowTest, WithoutAPlayControlActionsAndLinksDoNothing) {
    video_.SetPlayControl(nullptr);
    video_.DropFile(u"/tmp/x.mp4");
    video_.ChooseDvd();
    video_.Action("Ac_Play")->trigger();
    EXPECT_TRUE(video_.MediaFileName().empty());
    EXPECT_TRUE(core_->TakeOrders().empty());
}

// The editor hides no pointer: its video panel keeps its cursor while the process's cursor count is
// below 0 (as the core's cursor order leaves it), also a panel made for a new surface.
TEST_F(TVideoWindowTest, ThePointerOverTheVideoNeverHides) {
    plat::win::SetCursorShown(false);
    const auto panelCursor = [this] { return video_.findChild<QWidget*>("Pn_Video")->cursor().shape(); };
    EXPECT_NE(panelCursor(), Qt::BlankCursor);
    const auto surface = std::make_shared<plat::video::VideoSurface>();
    plat::win::SendMessage(video_.PanelHandle(), kMsgCoreVideoSurface, 0,
                           reinterpret_cast<plat::win::LPARAM>(&surface));
    EXPECT_NE(panelCursor(), Qt::BlankCursor);
    plat::win::SetCursorShown(true);
}

// The transport and event buttons show glyphs with hints, not captions, so that the window narrows to
// 480 pixels with every control inside it and none over another; a glyph stays when the action that a
// button runs changes.
TEST_F(TVideoWindowTest, NarrowedTo480PixelsEveryControlStaysInsideTheWindow) {
    QAction setStart("Set Event Start");
    QAction setEnd("Set event ending");
    QAction previous("Go To The Previous Event T.C.");
    QAction goTo("Go To Event Timecode");
    QAction next("Go To Next Event T.C.");
    video_.BindEventActions(&setStart, &setEnd, &previous, &goTo, &next);
    video_.show();
    video_.resize(480, 420);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(video_.width(), 480) << "the narrowest the controls allow: "
                                   << video_.minimumSizeHint().width();
    const QList<QToolButton*> buttons = video_.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 17) << "ten transport buttons, New, five event shortcuts and Pos Subs";
    for (QToolButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->icon().isNull()) << "a glyph";
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << "no caption";
        EXPECT_FALSE(button->toolTip().isEmpty()) << "a hint";
    }
    std::vector<QWidget*> controls(buttons.begin(), buttons.end());
    for (QWidget* control : video_.findChildren<QLabel*>()) {
        controls.push_back(control);
    }
    controls.push_back(video_.findChild<QSlider*>("Tr_Volume"));
    controls.push_back(video_.findChild<QWidget*>("SeekBar"));
    std::vector<QRect> places;
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        ASSERT_TRUE(control->isVisible());
        const QRect place(control->mapTo(&video_, QPoint(0, 0)), control->size());
        EXPECT_TRUE(video_.rect().contains(place))
            << "at " << place.x() << ", " << place.y() << ", " << place.width() << " x " << place.height();
        for (const QRect& other : places) {
            EXPECT_FALSE(other.intersects(place)) << "over another control";
        }
        places.push_back(place);
    }
    QToolButton* bound = video_.findChild<QToolButton*>("Bt_SetStart");
    setStart.setEnabled(false);
    setStart.setText("Set Event Start (changed)");
    EXPECT_FALSE(bound->icon().isNull()) << "the glyph outlives a change of its action";
    EXPECT_FALSE(bound->isEnabled());
}

} // namespace
