// The sync tool on a select whose window starts before its first event: the times it shows are the
// times of the page it sends, through loading, a typed last time, nudges and the playing time; the
// go-to buttons ask for the anchor time plus the offset and bring the video window back; the ramp goes
// into the select; a time typed in part reads as shown; the offset and the place outlive the tool.
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TSync.h"
#include "foundation/IniFile.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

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

    // The tool keeps its go-to offset in the settings when it goes: each test starts from the same one.
    struct KeptOffset {
        ~KeptOffset() { PellitSettings().SyncSubOffset = Offset; }
        int32_t Offset = PellitSettings().SyncSubOffset;
    };

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    TProfileCursor cursor_;
    KeptOffset keptOffset_;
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

namespace {

class ShowCountingVideo : public IVideoView {
public:
    void OnTimeEvent(int32_t) override {}
    void SetDuration(int32_t) override {}
    void ShowPosition(int32_t, int32_t, int32_t) override {}
    void UpdateAllowedActions() override {}
    void ShowForm() override { ++Shown; }
    int Shown = 0;
};

} // namespace

// A time typed in part reads as the field shows it: every digit in its place, the places not typed in
// as 0.
TEST_F(SyncToolTest, APartlyTypedTimeReadsAsTheFieldShowsIt) {
    struct Case {
        const char* typed;
        int32_t ms;
    };
    const Case cases[] = {
        {"1", 3600000},    // 1:00:00.00
        {"12", 4800000},   // 1:20:00.00
        {"00015", 15000},  // 0:00:15.00
        {"0013", 90000},   // 0:01:30.00
        {"000123", 12300}, // 0:00:12.30
        {"000015", 1500},  // 0:00:01.50
    };
    QLineEdit* first = Field("Ed_FirstSubtitle");
    for (const Case& test : cases) {
        first->clear();
        first->setFocus();
        first->setCursorPosition(0);
        QTest::keyClicks(first, test.typed);
        EXPECT_EQ(sync_.Anchors().First(), test.ms)
            << test.typed << " shown as " << first->displayText().toStdString();
    }
}

TEST_F(SyncToolTest, GoingToAnAnchorBringsTheVideoWindowBack) {
    ShowCountingVideo video;
    TShared::TViews views{};
    views.Main = &main_;
    views.Video = &video;
    shared_.SetViews(views);
    sync_.findChild<QPushButton*>("Bt_GoFirstSub")->click();
    EXPECT_EQ(video.Shown, 1) << "restored when minimised, and to the front";
    EXPECT_EQ(std::get<2>(played_), scrutils::MsToPackedHms(106000));
    shared_.SetViews({});
}

// Destroyed, the tool keeps its go-to offset for the next run and its place in "Pellit.ini".
TEST(SyncToolLifetimeTest, DestroyingTheToolSavesTheOffsetAndThePlacement) {
    TestFolder folder;
    TShared shared;
    shared.SetFolders(TEditorFolders::Below(folder.Path().string()));
    std::filesystem::create_directories(shared.Folders().Ini);
    const int32_t kept = PellitSettings().SyncSubOffset;
    {
        TSync sync(shared);
        sync.show();
        sync.move(70, 80);
        sync.findChild<QSpinBox*>("Ud_GoPosDiff")->setValue(-7);
    }
    EXPECT_EQ(PellitSettings().SyncSubOffset, -7);
    IniFile ini;
    ASSERT_TRUE(ini.Load(shared.Folders().SettingsFile().c_str()));
    EXPECT_EQ(ini.ReadInteger("Sync", "X", 0), 70);
    EXPECT_EQ(ini.ReadInteger("Sync", "Y", 0), 80);
    PellitSettings().SyncSubOffset = kept;
}
