// The sync tool on a select whose window starts before its first event: the times it shows are the
// times of the page it sends, through loading, a typed last time, nudges and the playing time; the
// go-to buttons ask for the anchor time plus the offset; the ramp goes into the select.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TSync.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class SyncToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteEditorFixture(folder_ / "p.zds", {{10000, "a"}, {20000, "b"}, {60000, "c"}}));
        const std::string path = folder_ / "p.zds";
        ASSERT_TRUE(profile_.Load(std::u16string(path.begin(), path.end()), true, true));
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, nullptr, nullptr, nullptr});
        shared_.Video().SetPlayAtHandler([this](int32_t title, int32_t chapter, uint32_t time) {
            played_ = {title, chapter, time};
        });
        shared_.RefreshProfileViews(nullptr);
        cursor_ = shared_.GetCurrentItem();
        TSelect* select = cursor_.Select.Get();
        ASSERT_NE(select, nullptr);
        // The window starts 6 s before the first event.
        select->FirstSub = 4000;
        select->DVDStart = 100000;
        select->TimeRamp = 0;
        sync_.SetCursor(&cursor_);
        sync_.show();
    }

    QLineEdit* Field(const char* name) { return sync_.findChild<QLineEdit*>(name); }
    static std::string Text(int32_t ms) {
        std::string text;
        scrutils::FormatTimeMs(ms, text);
        return text;
    }
    // The first and last start of the page the player gets for the select as it stands.
    std::pair<int32_t, int32_t> PageTimes() {
        TPointer<TSubEvents> page;
        cursor_.Title.Get()->BuildEvents(&page, cursor_.Select.Get());
        return {page.Head->GetRecord()->start, page.Tail->GetRecord()->start};
    }
    void ExpectShownTimesArePageTimes() {
        const auto [first, last] = PageTimes();
        EXPECT_EQ(sync_.Anchors().First(), first);
        EXPECT_EQ(sync_.Anchors().Last(), last);
        EXPECT_EQ(Field("Ed_FirstSubtitle")->text().toStdString(), Text(first));
        EXPECT_EQ(Field("Ed_TRSubtitle")->text().toStdString(), Text(last));
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    TProfileCursor cursor_;
    TSync sync_{shared_};
    std::tuple<int32_t, int32_t, uint32_t> played_{};
};

} // namespace

TEST_F(SyncToolTest, LoadingShowsWhereThePlayerShowsTheFirstAndLastEvent) {
    EXPECT_EQ(sync_.Anchors().First(), 106000);
    EXPECT_EQ(sync_.Anchors().Last(), 156000);
    EXPECT_EQ(Field("Ed_LastSubtitle")->text().toStdString(), Text(156000));
    ExpectShownTimesArePageTimes();
    EXPECT_FALSE(sync_.IsModified());
}

TEST_F(SyncToolTest, ATypedLastTimeSetsTheRampAndTheSelect) {
    Field("Ed_TRSubtitle")->setText(QString::fromStdString(Text(155630)));
    EXPECT_EQ(sync_.findChild<QSpinBox*>("Ud_TimeRamp")->value(), -37);
    ASSERT_EQ(sync_.Apply(), cursor_.Select.Get());
    EXPECT_EQ(cursor_.Select.Get()->TimeRamp, -370);
    ExpectShownTimesArePageTimes();
    EXPECT_TRUE(main_.Modified);
    EXPECT_FALSE(sync_.IsModified());
}

TEST_F(SyncToolTest, NudgesMoveTheAnchorsAndStopAtZero) {
    sync_.findChild<QToolButton*>("Lb_FSub500")->click();
    EXPECT_EQ(sync_.Anchors().First(), 106500);
    ExpectShownTimesArePageTimes();
    sync_.findChild<QToolButton*>("Lb_LSub-200")->click();
    EXPECT_EQ(sync_.Anchors().Last(), 156300);
    ExpectShownTimesArePageTimes();
    Field("Ed_FirstSubtitle")->setText(QString::fromStdString(Text(300)));
    sync_.findChild<QToolButton*>("Lb_FSub-500")->click();
    EXPECT_EQ(sync_.Anchors().First(), 0);
    ExpectShownTimesArePageTimes();
}

TEST_F(SyncToolTest, GoToLastPlaysTheOffsetBeforeIt) {
    sync_.findChild<QSpinBox*>("Ud_GoPosDiff")->setValue(-2);
    sync_.findChild<QPushButton*>("Bt_GoLastSub")->click();
    EXPECT_EQ(std::get<0>(played_), cursor_.Select.Get()->TitleNumber);
    EXPECT_EQ(std::get<1>(played_), -1);
    EXPECT_EQ(std::get<2>(played_), scrutils::MsToPackedHms(154000));
}

TEST_F(SyncToolTest, WithoutATitleTheToolHoldsNothing) {
    TProfileCursor bare = cursor_;
    bare.Title = {};
    EXPECT_FALSE(sync_.SetCursor(&bare));
    EXPECT_EQ(sync_.SyncedSelect(), nullptr);
    EXPECT_EQ(sync_.Apply(), nullptr);
    sync_.findChild<QToolButton*>("Lb_FSub500")->click(); // does nothing
}
