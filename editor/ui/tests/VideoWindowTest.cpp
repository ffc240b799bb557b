// The editor's video window on the offscreen platform: the seek bar's arithmetic, the time and
// bookmark texts, and what a dropped file plays, through the play control on a recording core.
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/ui/TVideo.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"

#include "core/include/VokradOrders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include <cstring>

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
    TPlayControl hub_;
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

TEST_F(TVideoWindowTest, WithoutAPlayControlActionsAndLinksDoNothing) {
    video_.SetPlayControl(nullptr);
    video_.DropFile(u"/tmp/x.mp4");
    video_.ChooseDvd();
    video_.Action("Ac_Play")->trigger();
    EXPECT_TRUE(video_.MediaFileName().empty());
    EXPECT_TRUE(core_->TakeOrders().empty());
}

} // namespace
