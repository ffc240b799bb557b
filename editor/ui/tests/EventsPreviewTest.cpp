// The events preview in preview mode on the offscreen platform: one column a slot of the timed script,
// the header of a slot, the slot of a time drawn through the shared display model, tracking the
// playing time and showing an event's column, an empty script hiding the strip, the on-video display
// filled alike, the on-video mover's clicks, and rows resized by their lines.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TMoverPicture.h"
#include "editor/ui/TSubMover.h"
#include "subtitles/display/TSubDisplay.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <vector>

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

TEST_F(EventsPreviewTest, TheMoverOverTheCurrentCellPlacesTheGrabbedEvent) {
    Open({{2000, "one"}, {4000, "two"}});
    // The listing stands on "two" while the mover shows the slot of "one".
    TSubEvents* one = item_.Script.Get()->Events.Head;
    TProfileCursor onTwo = item_;
    onTwo.Event = TItemRef<TSubEvents>::Of(one->Next);
    shared_.OpenItem(&onTwo);
    ASSERT_TRUE(preview_.SetCursor(&onTwo, TEventsPreview::kKeepMode, true));
    ASSERT_EQ(listing_.Shown.Event.Get(), one->Next);
    QTableWidget& grid = *preview_.Grid();
    grid.setCurrentCell(1, 2);
    // Opening the item hid the mover: one press shows it.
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
    EXPECT_NE(listing_.Position, std::make_pair(-1, -1)) << "the release gives the grabbed event a place";
    EXPECT_GE(listing_.Position.second, 0);
    EXPECT_EQ(listing_.Moved, one) << "the grabbed event is the one moved, not the listing's current one";
}

// A subtitle dragged with the mover over a preview picture about a third of the script's size (the
// fixture's script: 640 x 480, style margins 10) is stored where it was dropped: its box, which the
// script's alignment and margins put on the picture, moves by the drag, counted in script units. Each
// alignment the script can give, stored as margins (v4) and as an explicit position (v4+). The box lies
// on whole pixels of the picture, so the place is known to a pixel (about 3 units).
TEST_F(EventsPreviewTest, TheMoverStoresTheScriptPlaceWhereTheSubtitleWasDropped) {
    constexpr double kResX = 640;
    constexpr double kResY = 480;
    constexpr double kMargin = 10;
    for (const bool v4Plus : {false, true}) {
        for (const int alignment : {1, 2, 3, 5, 6, 7, 9, 10, 11}) {
            SCOPED_TRACE(std::string(v4Plus ? "v4+" : "v4") + ", alignment " + std::to_string(alignment));
            Open({{2000, "{\\a" + std::to_string(alignment) + "}Hello world"}, {4000, "two"}});
            item_.Script.Get()->V4Plus = v4Plus ? 1 : 0;
            ASSERT_TRUE(preview_.SetCursor(&item_, TEventsPreview::kKeepMode, true));
            preview_.Grid()->setCurrentCell(1, 2);
            preview_.findChild<QToolButton*>("Bt_PosSubs")->click();
            const QImage& picture = preview_.findChild<TMoverPicture*>("ImageSubMove")->Picture();
            ASSERT_LT(picture.height(), kResY / 2) << "the text is laid out far below the script's size";
            const double unitsX = kResX / picture.width();
            const double unitsY = kResY / picture.height();
            // The laid-out box of the subtitle on the picture, and where the script puts it.
            TDisplayHit box;
            ASSERT_TRUE(preview_.Display().HitTest(-1, -1, -1, box));
            const double width = box.width * unitsX;
            const double height = box.height * unitsY;
            const double left = alignment % 4 == 1   ? kMargin
                                : alignment % 4 == 3 ? kResX - kMargin - width
                                                     : kResX / 2 - width / 2;
            const double top = (alignment & 4) != 0   ? kMargin
                               : (alignment & 8) != 0 ? kResY / 2 - height / 2
                                                      : kResY - kMargin - height;
            const QPoint press(box.x + box.width / 2, box.y + box.height / 2);
            const QPoint drag(alignment % 4 == 3 ? -40 : 40, (alignment & 4) != 0 ? 50 : -50);
            TSubMover& mover = preview_.Mover();
            mover.MouseDown(press);
            ASSERT_NE(mover.GrabbedEvent(), nullptr);
            mover.MouseMove(press + drag);
            mover.MouseUp(press + drag);
            EXPECT_NEAR(listing_.Position.first, left + drag.x() * unitsX, unitsX);
            EXPECT_NEAR(listing_.Position.second, top + drag.y() * unitsY, unitsY);
            preview_.SetCursor(nullptr, TEventsPreview::kKeepMode, false);
        }
    }
}

namespace {

// A Sub Mover window that keeps what the video link hands it, so that the test can click for it.
class CapturingMoverWindow : public ISubMoverWindow {
public:
    plat::win::RECT PanelRect() const override { return {0, 0, 320, 240}; }
    TSubScreenControler& PlaceOver(const plat::win::RECT&) override { return mapping; }
    void SetVisible(bool on) override { visible = on; }
    bool IsVisible() const override { return visible; }
    bool IsVideoOrMoverActive() const override { return false; }
    void AttachMover(TSubDisplay*, std::uint32_t) override {}
    void SetMoverAspectRatio(double) override {}
    void RefreshMover() override {}
    void SetMoverCallback(MoverCallback given) override { callback = std::move(given); }
    void SetPositionSink(PositionSink) override {}
    void SetReleaseGate(ReleaseGate given) override { gate = std::move(given); }
    void SetMoverExplicitPosition(bool explicitPosition) override {
        explicitPositions.push_back(explicitPosition);
    }

    TSubScreenControler mapping;
    std::vector<bool> explicitPositions;
    MoverCallback callback;
    ReleaseGate gate;
    bool visible = false;
};

class EditCountingListing : public RecordingListingView {
public:
    void EditSelection() override { ++Edits; }
    // The user keeps an edit pending on another event than the cursor's when `Keeps`.
    bool SettlePendingEditBefore(const TProfileCursor* cursor) override {
        Settled.push_back(cursor != nullptr ? *cursor : TProfileCursor{});
        return !Keeps;
    }
    int Edits = 0;
    bool Keeps = false;
    std::vector<TProfileCursor> Settled;
};

} // namespace

// Both displays hold the same slots, empty ones included, under the same numbers, so that the on-video
// display shows the column the preview shows.
TEST_F(EventsPreviewTest, TheOnVideoDisplayHoldsThePreviewsSlots) {
    Open({{2000, "one"}, {4000, "two"}, {6000, "three"}});
    int32_t slotCount = 0;
    int32_t lastStart = 0;
    ASSERT_TRUE(shared_.Video().Display().GetExtent(slotCount, lastStart)) << "filled with the preview's";
    const int columns = preview_.Grid()->columnCount();
    ASSERT_EQ(columns, 8) << "slots 0, 2 {one}, 3, 4 {two}, 5, 6 {three}, 7";
    EXPECT_EQ(slotCount, columns - 1);
    EXPECT_EQ(lastStart, 7000);
    TSubDisplay& video = shared_.Video().Display();
    TSubDisplay& preview = preview_.Display();
    for (int column = 1; column < columns; ++column) {
        TDisplaySlotInfo shown;
        TDisplaySlotInfo expected;
        ASSERT_TRUE(preview.GoToSlot(column, nullptr) && preview.GetSlotInfo(expected));
        ASSERT_TRUE(video.GoToSlot(column, nullptr) && video.GetSlotInfo(shown)) << "slot " << column;
        EXPECT_EQ(shown.start, expected.start) << "slot " << column;
        EXPECT_EQ(shown.shownCount, expected.shownCount) << "slot " << column;
    }
    ASSERT_TRUE(shared_.Video().GoToDisplaySlot(4, nullptr));
    TDisplayHit hit;
    ASSERT_TRUE(shared_.Video().Display().HitTest(-1, -1, -1, hit));
    EXPECT_EQ(TItemRef<TSubEvents>{hit.key1}.Get(), item_.Script.Get()->Events.Head->Next)
        << "slot 4 shows \"two\"";

    EXPECT_FALSE(preview_.SetCursor(nullptr, TEventsPreview::kKeepMode, false));
    EXPECT_FALSE(shared_.Video().Display().GetExtent(slotCount, lastStart)) << "nothing shown: both emptied";
}

// Hiding the mover for a new item or a new layout forgets that it was shown: a rebuild leaves it hidden.
TEST_F(EventsPreviewTest, AMoverHiddenByANewItemStaysHiddenOnRebuild) {
    Open({{2000, "one"}, {4000, "two"}});
    preview_.Grid()->setCurrentCell(1, 2);
    QWidget* panel = preview_.findChild<QWidget*>("Pn_Move");
    preview_.findChild<QToolButton*>("Bt_PosSubs")->click();
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(preview_.SetCursor(&item_, TEventsPreview::kKeepMode, true));
    EXPECT_FALSE(panel->isVisible());
    preview_.Rebuild();
    EXPECT_FALSE(panel->isVisible());
    preview_.findChild<QToolButton*>("Bt_PosSubs")->click();
    ASSERT_TRUE(panel->isVisible());
    preview_.resize(preview_.width() + 40, preview_.height());
    QCoreApplication::sendPostedEvents();
    preview_.Rebuild();
    EXPECT_FALSE(panel->isVisible()) << "a relayout hides it for good";
}

// The on-video mover's clicks go where the preview's own go: a click opens the event, a double click
// edits it, a double click on nothing hides the preview's mover. Its releases ask the listing first,
// with the preview's item and the grabbed event: an edit the user keeps pending on another event stops
// the release, and a click or double click that comes anyway opens nothing.
TEST_F(EventsPreviewTest, TheOnVideoMoverReportsToThePreview) {
    EditCountingListing listing;
    Open({{2000, "one"}, {4000, "two"}});
    shared_.SetViews({&main_, &listing, nullptr, nullptr, nullptr, &preview_});
    CapturingMoverWindow window;
    shared_.Video().SetSubMoverWindow(&window);
    ASSERT_TRUE(window.callback) << "registered before the window existed";
    TSubEvents* second = item_.Script.Get()->Events.Head->Next;
    TProfileCursor grabbed;
    grabbed.ItemKind = TProfileCursor::kTimedScript;
    grabbed.Event = TItemRef<TSubEvents>::Of(second);
    window.callback(TSubMover::kClickOnSubtitle, grabbed);
    EXPECT_EQ(listing.Shown.Event.Get(), second);
    EXPECT_EQ(listing.Shown.Script, item_.Script) << "the preview's item with the grabbed event";
    EXPECT_EQ(listing.Edits, 0);
    window.callback(TSubMover::kDoubleClickOnSubtitle, grabbed);
    EXPECT_EQ(listing.Edits, 1);

    ASSERT_TRUE(window.gate) << "registered before the window existed";
    listing.Keeps = true;
    listing.Shown = {};
    EXPECT_FALSE(window.gate(grabbed));
    EXPECT_EQ(listing.Settled.back().Event.Get(), second);
    EXPECT_EQ(listing.Settled.back().Script, item_.Script);
    window.callback(TSubMover::kClickOnSubtitle, grabbed);
    window.callback(TSubMover::kDoubleClickOnSubtitle, grabbed);
    EXPECT_TRUE(listing.Shown.IsEmpty()) << "nothing opened";
    EXPECT_EQ(listing.Edits, 1);
    listing.Keeps = false;
    EXPECT_TRUE(window.gate(grabbed));

    preview_.Grid()->setCurrentCell(1, 2);
    preview_.findChild<QToolButton*>("Bt_PosSubs")->click();
    ASSERT_TRUE(preview_.findChild<QWidget*>("Pn_Move")->isVisible());
    window.callback(TSubMover::kDoubleClickOnNothing, TProfileCursor{});
    EXPECT_FALSE(preview_.findChild<QWidget*>("Pn_Move")->isVisible());
    shared_.Video().SetSubMoverWindow(nullptr);
}

// A drag on the video previews the place the release stores: margins in a v4 script, explicit
// positions in a v4+ one.
TEST_F(EventsPreviewTest, TheOnVideoMoverMovesAsTheScriptsTypeStores) {
    CapturingMoverWindow window;
    shared_.Video().SetSubMoverWindow(&window);
    Open({{2000, "one"}});
    ASSERT_FALSE(window.explicitPositions.empty());
    EXPECT_FALSE(window.explicitPositions.back()) << "the fixture's script is v4";

    item_.Script.Get()->V4Plus = 1;
    ASSERT_TRUE(preview_.SetCursor(&item_, TEventsPreview::kKeepMode, true));
    EXPECT_TRUE(window.explicitPositions.back());
    shared_.Video().SetSubMoverWindow(nullptr);
}

// The line below a row, dragged in the fixed column, resizes the row; in transcriber mode the frames'
// row and the subtitles' row share the height.
TEST_F(EventsPreviewTest, TheUserResizesTheRowsByTheirLines) {
    Open({{2000, "one"}, {4000, "two"}});
    preview_.SetMode(TEventsPreview::kTranscriberMode);
    QTableWidget& grid = *preview_.Grid();
    ASSERT_TRUE(grid.isVisible());
    ASSERT_EQ(grid.rowCount(), 3);
    const int frames = grid.rowHeight(1);
    const int subtitles = grid.rowHeight(2);
    const QPoint line(grid.columnWidth(0) / 2, grid.rowViewportPosition(1) + frames);
    QWidget* viewport = grid.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, line);
    QMouseEvent move(QEvent::MouseMove, QPointF(line + QPoint(0, 20)),
                     viewport->mapToGlobal(line + QPoint(0, 20)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, line + QPoint(0, 20));
    EXPECT_EQ(grid.rowHeight(1), frames + 20);
    EXPECT_EQ(grid.rowHeight(2), subtitles - 20) << "the subtitles' row gives what the frames took";
    EXPECT_EQ(grid.currentColumn(), 1) << "the drag selected no cell";
}
