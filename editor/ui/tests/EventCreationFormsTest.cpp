// New events through the editor's real forms on the offscreen platform, on a core that tells the
// playing time: the video window's "New" button, Ctrl+N with the events preview focused (the
// preview's time) or the video window active (the player's time), both to 9:00:00.00, and Ctrl+N or
// Insert on the grid (the current event's times).
#include "core/include/VokradOrders.h"
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TVideo.h"
#include "editor/ui/tests/EditorFormsFixture.h"
#include "platform/text/CodePage.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TSelect.h"

#include <QApplication>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr int32_t kPlayerTime = 12340;
constexpr int32_t kDvdStart = 10000; // the select's window starts 10 s into the title
constexpr int32_t kOpenEnd = 32400000;

class EventCreationFormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_->answers[kOrderClockTime] = kPlayerTime;
        shared_.SetFolders(TEditorFolders::Below(program_.Path().string()));
        ASSERT_TRUE(forms_.Make(shared_, dialogs_, nullptr, nullptr, nullptr, true, true));
        forms_.Main->show(); // its first show starts a new profile
        ASSERT_TRUE(WriteEditorFixture(files_ / "p.zds", {{1000, "one"}, {2000, "two"}, {3000, "three"}}));
        forms_.Main->RunCommandLine(u"/O:\"" + plat::text::AnsiToWide(files_ / "p.zds") + u"\"");
        ASSERT_EQ(Listing().Model().rowCount(), 3);
        TSelect* select = shared_.CurrentSelect();
        ASSERT_NE(select, nullptr);
        select->DVDStart = kDvdStart;
        PellitSettings().EventDoubleClickMode = 1; // no event editor window in the way
        Listing().SelectRow(0);
    }
    void TearDown() override {
        PellitSettings().EventDoubleClickMode = 0;
        forms_.Destroy(shared_);
    }

    TEventsListing& Listing() { return *forms_.Listing; }
    TVideo& Video() { return forms_.Video->Video(); }
    // The times of the grid's current row's event, which a new event becomes.
    std::pair<int32_t, int32_t> CurrentTimes() {
        const TSubEvents* event = Listing().Model().EventAt(Listing().CurrentRow());
        return event != nullptr ? std::make_pair(event->GetRecord()->start, event->GetRecord()->end)
                                : std::make_pair(-1, -1);
    }
    // Makes the window active with the focus on `focus`.
    static bool Focus(QWidget* window, QWidget* focus) {
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            return false;
        }
        focus->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([focus] { return focus->hasFocus(); });
    }

    RuntimeScope runtime_;
    TestFolder program_;
    TestFolder files_;
    TRecordingCore* core_ = new TRecordingCore;
    TPlayerGlobalsScope globals_{std::unique_ptr<TSendToCore>(core_)};
    TShared shared_;
    ScriptedDialogs dialogs_;
    EditorFormsFixture forms_;
};

} // namespace

TEST_F(EventCreationFormsTest, TheVideoWindowsNewButtonAddsAnEventAtThePlayersTime) {
    auto* button = Video().findChild<QToolButton*>("Bt_New");
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(Listing().Model().rowCount(), 4);
    EXPECT_EQ(CurrentTimes(), std::make_pair(kPlayerTime - kDvdStart, kOpenEnd - kDvdStart))
        << "video times become the select's times";
    EXPECT_TRUE(forms_.Main->IsModified());
}

TEST_F(EventCreationFormsTest, CtrlNTakesItsTimesFromWhereTheUserWorks) {
    QWidget* previewGrid = forms_.Preview->findChild<QTableWidget*>("Dg_SubPreview");
    ASSERT_NE(previewGrid, nullptr);
    QWidget* videoButton = Video().findChild<QToolButton*>("Bt_New");
    struct Case {
        const char* name;
        QWidget* window;
        QWidget* focus;
        std::pair<int32_t, int32_t> times;
    };
    // The preview tells the time of its current column (-1 leaves the start at 0).
    const int32_t previewTime = forms_.Preview->NewEventTime();
    const Case cases[] = {
        {"the events preview focused: the preview's time",
         forms_.Main.get(),
         previewGrid,
         {previewTime >= 0 ? previewTime - kDvdStart : 0, kOpenEnd - kDvdStart}},
        {"the video window active: the player's time",
         &Video(),
         videoButton,
         {kPlayerTime - kDvdStart, kOpenEnd - kDvdStart}},
        {"the grid focused: the current event's times", forms_.Main.get(), Listing().Grid(), {1000, 2000}},
    };
    int rows = Listing().Model().rowCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Listing().SelectRow(0);
        ASSERT_TRUE(Focus(c.window, c.focus));
        QTest::keyClick(c.focus, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(Listing().Model().rowCount(), ++rows);
        EXPECT_EQ(CurrentTimes(), c.times);
    }
}

TEST_F(EventCreationFormsTest, InsertOnTheGridAddsAnEventAfterTheCurrentRow) {
    Listing().SelectRow(1);
    ASSERT_TRUE(Focus(forms_.Main.get(), Listing().Grid()));
    QTest::keyClick(Listing().Grid(), Qt::Key_Insert);
    ASSERT_EQ(Listing().Model().rowCount(), 4);
    EXPECT_EQ(Listing().CurrentRow(), 2);
    EXPECT_EQ(CurrentTimes(), std::make_pair(2000, 3000));
}
