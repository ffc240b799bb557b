// The events preview in preview mode on the offscreen platform: one column a slot of the timed script,
// the header of a slot, the slot of a time drawn through the shared display model, tracking the
// playing time and showing an event's column, and an empty script hiding the strip.
#include "editor/OnVideoDisplayFeed.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TMoverPicture.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class EventsPreviewTest : public ::testing::Test {
protected:
    void Open(const std::vector<std::pair<int32_t, std::string>>& events) {
        ASSERT_TRUE(WriteEditorFixture(folder_ / "p.zds", events));
        const std::string path = folder_ / "p.zds";
        ASSERT_TRUE(profile_.Load(std::u16string(path.begin(), path.end()), true, true));
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
        shared_.RefreshProfileViews(nullptr);
        item_ = shared_.GetCurrentItem();
        item_.ItemKind = TProfileCursor::kTimedScript;
        preview_.resize(900, 200);
        preview_.show();
        ASSERT_TRUE(preview_.SetCursor(&item_, TEventsPreview::kPreviewMode, true));
    }
    void TearDown() override { shared_.SetViews({}); }

    // Pixels of the picture cell of a column that are not the white background.
    int InkIn(int column) {
        QTableWidget& grid = *preview_.Grid();
        grid.scrollTo(grid.model()->index(1, column));
        const QImage shot = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(grid.model()->index(1, column)).intersected(shot.rect());
        int ink = 0;
        for (int y = cell.top() + 4; y < cell.bottom() - 4; ++y) {
            for (int x = cell.left() + 4; x < cell.right() - 4; ++x) {
                const QRgb pixel = shot.pixel(x, y);
                ink += qRed(pixel) < 128 || qBlue(pixel) < 128 ? 1 : 0;
            }
        }
        return ink;
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    RecordingListingView listing_;
    TProfileCursor item_;
    TEventsPreview preview_{shared_};
};

} // namespace

TEST_F(EventsPreviewTest, OneColumnASlotEachDrawnWhereItsEventsAre) {
    // 1 s events at 2, 4 and 6 s: slots 0, 2 {one}, 3, 4 {two}, 5, 6 {three}, 7.
    Open({{2000, "one"}, {4000, "two"}, {6000, "three"}});
    QTableWidget& grid = *preview_.Grid();
    ASSERT_TRUE(grid.isVisible());
    EXPECT_EQ(grid.columnCount(), 8);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(InkIn(1), 0) << "the slot before the first event is empty";
    EXPECT_GT(InkIn(2), 20) << "the slot of \"one\" shows its text";
    EXPECT_EQ(InkIn(3), 0);
    EXPECT_GT(InkIn(4), 20);
}

TEST_F(EventsPreviewTest, TheSlotOfTheTimeAndTheColumnOfAnEvent) {
    Open({{2000, "one"}, {4000, "two"}, {6000, "three"}});
    QTableWidget& grid = *preview_.Grid();
    grid.setCurrentCell(1, 1);
    TSubEvents* event = preview_.TrackTime(4500);
    EXPECT_EQ(grid.currentColumn(), 4) << "the slot starting at 4 s";
    const TScriptControl* script = item_.Script.Get();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event, script->Events.Head->Next);
    EXPECT_EQ(preview_.TrackTime(500), nullptr) << "the first slot shows nothing";

    TProfileCursor third = item_;
    third.Event = TItemRef<TSubEvents>::Of(script->Events.Tail);
    EXPECT_TRUE(preview_.ShowEvent(third));
    EXPECT_EQ(grid.currentColumn(), 6);
    EXPECT_FALSE(preview_.ShowEvent(third)) << "already there";
}

TEST_F(EventsPreviewTest, AScriptWithoutEventsHidesTheStrip) {
    Open({});
    EXPECT_FALSE(preview_.Grid()->isVisible());
    EXPECT_EQ(preview_.Grid()->columnCount(), 2);
    EXPECT_FALSE(preview_.SetCursor(nullptr, TEventsPreview::kKeepMode, false));
}

TEST_F(EventsPreviewTest, TheMoverOverTheCurrentCellPlacesTheListingsEvent) {
    Open({{2000, "one"}, {4000, "two"}});
    QTableWidget& grid = *preview_.Grid();
    grid.setCurrentCell(1, 2);
    // The form starts with its mover flag set: the first press clears it, the second shows the mover.
    preview_.findChild<QToolButton*>("Bt_PosSubs")->click();
    preview_.findChild<QToolButton*>("Bt_PosSubs")->click();
    QWidget* panel = preview_.findChild<QWidget*>("Pn_Move");
    ASSERT_TRUE(panel->isVisible()) << "the mover lies over the current picture cell";
    const QRect cell = grid.visualRect(grid.model()->index(1, 2));
    EXPECT_EQ(panel->height(), cell.height());
    // A pixel of the subtitle on the mover's picture: neither the background nor the red frame.
    const QImage& picture = preview_.findChild<TMoverPicture*>("ImageSubMove")->Picture();
    QPoint on(-1, -1);
    for (int y = 3; y < picture.height() - 3 && on.x() < 0; ++y) {
        for (int x = 3; x < picture.width() - 3; ++x) {
            if (qGray(picture.pixel(x, y)) < 100) {
                on = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_GE(on.x(), 0) << "the slot's subtitle is drawn on the mover";
    TSubMover& mover = preview_.Mover();
    mover.MouseDown(on);
    mover.MouseMove(on - QPoint(0, 20));
    mover.MouseUp(on - QPoint(0, 20));
    EXPECT_NE(listing_.Position, std::make_pair(-1, -1)) << "the release gives the listing's event a place";
    EXPECT_GE(listing_.Position.second, 0);
    EXPECT_NE(listing_.Moved, nullptr) << "the grabbed event is the one moved, not the listing's current one";
}

// The on-video mover shows the slot of the preview's current column: the on-video display has the
// preview's slots, empty ones included, under the same numbers.
TEST_F(EventsPreviewTest, TheOnVideoDisplayHasThePreviewsSlots) {
    Open({{2000, "one"}, {4000, "two"}});
    FeedOnVideoDisplay(shared_, shared_.Video());
    TSubDisplay& video = shared_.Video().Display();
    TSubDisplay& preview = preview_.Display();
    const int columns = preview_.Grid()->columnCount();
    ASSERT_EQ(columns, 6) << "slots 0, 2 {one}, 3, 4 {two}, 5";
    for (int column = 1; column < columns; ++column) {
        TDisplaySlotInfo shown;
        TDisplaySlotInfo expected;
        ASSERT_TRUE(preview.GoToSlot(column, nullptr) && preview.GetSlotInfo(expected));
        ASSERT_TRUE(video.GoToSlot(column, nullptr) && video.GetSlotInfo(shown)) << "slot " << column;
        EXPECT_EQ(shown.start, expected.start) << "slot " << column;
        EXPECT_EQ(shown.shownCount, expected.shownCount) << "slot " << column;
    }
}
