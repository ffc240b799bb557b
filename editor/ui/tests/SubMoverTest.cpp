// The subtitle mover on the offscreen platform: its arithmetic (no division by zero anywhere), the
// region it cuts its window to, dragging a subtitle so that it lands where the mouse put it (explicit
// position or margins), what a release hands the events listing (nothing after a plain click or once the
// display was refilled), the owner's click callbacks, and the Sub Mover window laid over the video
// picture (and inert in remote mode), where a drag leaves the paused picture as it was at each place the
// subtitle left.
#include "editor/TItemRegistry.h"
#include "editor/TMoverGeometry.h"
#include "editor/TMyVideo.h"
#include "editor/ui/TMoverPicture.h"
#include "editor/ui/TOnVideoSubMove.h"
#include "editor/ui/TSubMover.h"
#include "platform/video/VideoPanel.h"
#include "platform/video/VideoSurface.h"
#include "player/model/controllers/TPlayerControllerFactory.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/tests/PlayerTestSupport.h"
#include "player/model/tests/RecordingCore.h"
#include "shared_ui/buttons/ManualDelayClock.h"
#include "subtitles/display/TPageRenderer.h"
#include "subtitles/display/TSubDisplay.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/model/TTextEvent.h"

#include "core/include/VokradOrders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

TEST(TMoverGeometryTest, FactorsNeverDivideByZero) {
    struct Case {
        const char* name;
        double factor;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"picture as high as the area", TMoverGeometry::PictureFactor(240, 240), 1.0},
        {"picture twice the area", TMoverGeometry::PictureFactor(480, -240), 2.0},
        {"area without height", TMoverGeometry::PictureFactor(240, 0), 0.0},
        {"scale 2, picture = area", TMoverGeometry::UnitFactor(2.0, 320, 320), 2.0},
        {"scale 1, picture half the area", TMoverGeometry::UnitFactor(1.0, 160, 320), 0.5},
        {"zero scale", TMoverGeometry::UnitFactor(0.0, 320, 320), 1.0},
        {"area without width", TMoverGeometry::UnitFactor(1.0, 320, 0), 1.0},
        {"infinite scale", TMoverGeometry::UnitFactor(inf, 320, 320), 1.0},
        {"not a number", TMoverGeometry::UnitFactor(std::nan(""), 320, 320), 1.0},
    };
    for (const Case& test : cases) {
        EXPECT_DOUBLE_EQ(test.factor, test.expected) << test.name;
    }
}

TEST(TMoverGeometryTest, CoordinatesAreTruncatedAndHeldTo32Bits) {
    EXPECT_EQ(TMoverGeometry::ToDisplay(101, 2.0), 50);
    EXPECT_EQ(TMoverGeometry::ToDisplay(101, 0.0), 101) << "no scaling without a factor";
    EXPECT_EQ(TMoverGeometry::GrabOffset(100, 30, 2.0), 40);
    EXPECT_EQ(TMoverGeometry::GrabOffset(100, 30, 0.0), 70) << "factor 1 when 0";
    EXPECT_EQ(TMoverGeometry::ToScript(75, 5, 0.5), 140);
    EXPECT_EQ(TMoverGeometry::ToScript(-7, 0, 2.0), -3) << "toward zero";
    EXPECT_EQ(TMoverGeometry::ToScript(10, 0, 0.0), 10);
    EXPECT_EQ(TMoverGeometry::ToScript(INT32_MAX, INT32_MIN, 1e-300), INT32_MAX);
}

// A 100 x 50 picture in the background colour with the red frame and a 10 x 4 black block: the region
// holds exactly the frame and the block.
TEST(TSubMoverRegionTest, TheRegionKeepsEveryPixelNotOfTheBackgroundColour) {
    const QRgb key = qRgb(255, 0, 255);
    QImage picture(100, 50, QImage::Format_RGB888);
    picture.fill(QColor(key));
    {
        QPainter painter(&picture);
        painter.setPen(QColor(255, 0, 0));
        painter.drawRect(1, 1, 97, 47);
        painter.fillRect(40, 20, 10, 4, Qt::black);
    }
    const QRegion region = TSubMover::ShapeRegion(picture, key);
    QRegion expected = QRegion(1, 1, 98, 48) - QRegion(2, 2, 96, 46);
    expected += QRegion(40, 20, 10, 4);
    EXPECT_EQ(region, expected);
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    QImage blank(8, 8, QImage::Format_RGB888);
    blank.fill(QColor(key));
    EXPECT_TRUE(TSubMover::ShapeRegion(blank, key).isEmpty()) << "a picture of the key colour is see-through";
}

// The display gets one live event "Hello" from 0 to 5 s, white in the style "Default" at the bottom
// centre; the event is returned.
TSubEvents* AddHelloEvent(TSubDisplay& display, TPointer<TSubEvents>& events, int fontSize) {
    TSubtitleStyleRecord style{};
    SetFixedText(style.name, kStyleNameUnits, u"Default");
    SetFixedText(style.fontName, kStyleFontNameUnits, u"DejaVu Sans");
    style.fontSize = fontSize;
    style.primaryColour = 0xFFFFFF;
    style.alignment = 2;
    style.marginV = 10;
    display.SetLayouter(std::make_unique<TPageRenderer>());
    display.SetStyle(style);
    auto* event = static_cast<TTextEvent*>(events.Insert(nullptr, std::make_unique<TTextEvent>()));
    event->AttachRecord(nullptr);
    event->SetText(u"Hello", false);
    event->GetRecord()->end = 5000;
    return event;
}

// The display takes the live events afresh, keyed by the events' handle, and shows them.
void FillDisplay(TSubDisplay& display, TPointer<TSubEvents>& events) {
    display.SetEvents(1, events, [](const TSubEvents& live) {
        TDisplaySource source = PlainDisplaySource(live);
        source.key1 = TItemRegistry::Instance().HandleOf(&live);
        return source;
    });
    display.SelectBlock(1);
    display.SetEnabled(true, true);
}

// A display with one live event "Hello" from 0 to 5 s over a 320 x 240 picture, the mover bound to it;
// the display's keys are the event's handle (and no selection).
class TSubMoverTest : public testing::Test {
protected:
    TSubMoverTest() {
        model_ = AddHelloEvent(display_, events_, 20);
        container_.resize(320, 240);
        picture_ = new TMoverPicture(&container_);
        picture_->Resize(QSize(320, 240));
        mover_.Attach(&display_, picture_);
        mover_.Controller().SetAreaRect(0, 0, 320, 240);
        mover_.Controller().SetFrameRect(0, 0, 320, 240);
        Feed();
        mover_.SetPositionSink([this](TSubEvents*, std::int32_t x, std::int32_t y) { released_ = {x, y}; });
    }

    // The display shows the live event afresh, laid out for the mover's picture.
    void Feed() {
        FillDisplay(display_, events_);
        display_.RenderAll(&mover_.Controller(), false);
        display_.GoToSlot(1, nullptr);
        mover_.Refresh();
    }
    ~TSubMoverTest() override { TItemRegistry::Instance().Forget(model_); }

    TDisplayHit ShownHit() {
        TDisplayHit hit;
        EXPECT_TRUE(display_.HitTest(-1, -1, -1, hit));
        return hit;
    }

    TPointer<TSubEvents> events_;
    TSubEvents* model_ = nullptr;
    TSubDisplay display_;
    QWidget container_;
    TMoverPicture* picture_ = nullptr;
    TSubMover mover_;
    std::optional<std::pair<std::int32_t, std::int32_t>> released_;
};

TEST_F(TSubMoverTest, ADraggedSubtitleLandsWhereTheMouseTookIt) {
    for (const bool explicitPosition : {true, false}) {
        SCOPED_TRACE(explicitPosition ? "explicit position" : "margins");
        Feed();
        mover_.ExplicitPosition = explicitPosition;
        const TDisplayHit before = ShownHit();
        const QPoint press(before.x + before.width / 2, before.y + before.height / 2);
        mover_.MouseDown(press);
        ASSERT_NE(mover_.GrabbedEvent(), nullptr);
        const QPoint delta = explicitPosition ? QPoint(-60, -120) : QPoint(-70, -110);
        mover_.MouseMove(press + delta);
        const TDisplayHit after = ShownHit();
        EXPECT_NEAR(after.x, before.x + delta.x(), 1);
        EXPECT_NEAR(after.y, before.y + delta.y(), 1);
        const auto& record = *static_cast<TTextEvent*>(after.event)->GetTextRecord();
        if (explicitPosition) {
            EXPECT_EQ(record.head.placedByPosition, 1);
        } else {
            EXPECT_EQ(record.alignment, TSubMover::kTopLeftOverride);
            EXPECT_EQ(record.marginR, 1);
        }
        mover_.MouseUp(press + delta);
        ASSERT_TRUE(released_.has_value());
        const double kx =
            TMoverGeometry::UnitFactor(model_->GetScaleX(), 320, mover_.Controller().GetScreenWidth(false));
        EXPECT_NEAR(released_->first * kx, after.x, 1) << "the listing gets the drawn place in script units";
        EXPECT_EQ(mover_.GrabbedEvent(), nullptr) << "the grab ends";
        released_.reset();
    }
}

// Only the grabbed subtitle's pixels and the frame stay in the window while it moves: no trail of the
// places it passed.
TEST_F(TSubMoverTest, TheShapedWindowFollowsTheSubtitleWithoutATrail) {
    mover_.BackgroundColour = qRgb(0, 0, 0);
    mover_.DrawOnlyGrabbed = true;
    mover_.ShapeContainer = true;
    container_.show();
    const TDisplayHit before = ShownHit();
    const QPoint press(before.x + before.width / 2, before.y + before.height / 2);
    mover_.MouseDown(press);
    mover_.MouseMove(press + QPoint(0, -100));
    const QRect first(before.x, before.y, before.width, before.height);
    const QRegion shape = container_.mask();
    EXPECT_FALSE(shape.intersects(first.adjusted(2, 2, -2, -2))) << "the old place is see-through";
    EXPECT_TRUE(shape.intersects(first.translated(0, -100)));
    const QImage& picture = picture_->Picture();
    for (int y = first.top() + 2; y < first.bottom() - 2; ++y) {
        for (int x = first.left() + 2; x < first.right() - 2; ++x) {
            ASSERT_EQ(picture.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
        }
    }
}

TEST_F(TSubMoverTest, PressesAndReleasesBesideEverySubtitleChangeNothing) {
    mover_.MouseDown(QPoint(5, 5));
    EXPECT_EQ(mover_.GrabbedEvent(), nullptr);
    mover_.MouseMove(QPoint(50, 50));
    mover_.MouseUp(QPoint(50, 50));
    EXPECT_FALSE(released_.has_value());
    EXPECT_EQ(static_cast<TTextEvent*>(ShownHit().event)->GetTextRecord()->head.placedByPosition, 0);
}

// A click on a subtitle (a press and a release where it was pressed) moves nothing: the listing gets no
// new place and the script stays as it was.
TEST_F(TSubMoverTest, AClickOnASubtitleGivesItNoNewPlace) {
    for (const bool explicitPosition : {true, false}) {
        SCOPED_TRACE(explicitPosition ? "explicit position" : "margins");
        Feed();
        mover_.ExplicitPosition = explicitPosition;
        const TDisplayHit hit = ShownHit();
        const QPoint on(hit.x + hit.width / 2, hit.y + hit.height / 2);
        mover_.MouseDown(on);
        ASSERT_NE(mover_.GrabbedEvent(), nullptr);
        mover_.Click(on);
        mover_.MouseUp(on);
        EXPECT_FALSE(released_.has_value());
        EXPECT_EQ(mover_.GrabbedEvent(), nullptr) << "the grab ends";
    }
}

// The display refilled during a drag (the item opened again) frees the grabbed event: the grab goes
// with it, and the drag's moves and release touch nothing.
TEST_F(TSubMoverTest, ARefilledDisplayLetsTheGrabGo) {
    const TDisplayHit hit = ShownHit();
    const QPoint press(hit.x + hit.width / 2, hit.y + hit.height / 2);
    mover_.MouseDown(press);
    ASSERT_NE(mover_.GrabbedEvent(), nullptr);
    Feed();
    EXPECT_EQ(mover_.GrabbedEvent(), nullptr);
    mover_.MouseMove(press + QPoint(-40, -60));
    mover_.MouseUp(press + QPoint(-40, -60));
    EXPECT_FALSE(released_.has_value());
    EXPECT_EQ(static_cast<TTextEvent*>(ShownHit().event)->GetTextRecord()->head.placedByPosition, 0);
}

// Before a release acts on a subtitle, dragged or clicked, the owner's gate is asked with that
// subtitle's cursor. Refused, the release puts the dragged subtitle back where it was, hands the
// listing no place and tells no click; let through, both happen, even when the owner refilled the
// display meanwhile. A release that acts on no subtitle asks nothing.
TEST_F(TSubMoverTest, AReleaseTheOwnerRefusesPutsTheSubtitleBackAndDoesNothingElse) {
    std::vector<TProfileCursor> asked;
    bool allowed = false;
    int clicks = 0;
    mover_.SetReleaseGate([&](const TProfileCursor& cursor) {
        asked.push_back(cursor);
        if (allowed) {
            // The owner settles its own matters first, which refills the display.
            Feed();
        }
        return allowed;
    });
    mover_.SetCallback([&](std::int32_t, const TProfileCursor&) { ++clicks; });
    const TDisplayHit before = ShownHit();
    const TTextEventRecord record = *static_cast<TTextEvent*>(before.event)->GetTextRecord();
    const QImage picture = picture_->Picture().copy();
    const QPoint press(before.x + before.width / 2, before.y + before.height / 2);
    const QPoint drop = press + QPoint(-30, -40);

    mover_.MouseDown(press);
    mover_.MouseMove(drop);
    ASSERT_NE(ShownHit().y, before.y) << "the drag moves the subtitle";
    mover_.Release(drop);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().Event.Get(), model_);
    EXPECT_EQ(asked.back().ItemKind, TProfileCursor::kTimedScript);
    EXPECT_FALSE(released_.has_value());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(mover_.GrabbedEvent(), nullptr) << "the grab ends";
    const TDisplayHit after = ShownHit();
    EXPECT_EQ(std::make_pair(after.x, after.y), std::make_pair(before.x, before.y));
    EXPECT_EQ(std::memcmp(static_cast<TTextEvent*>(after.event)->GetTextRecord(), &record, sizeof record), 0);
    EXPECT_TRUE(picture_->Picture() == picture) << "drawn where it was";

    mover_.MouseDown(press);
    mover_.Release(press);
    ASSERT_EQ(asked.size(), 2u) << "a click on the subtitle asks too";
    EXPECT_EQ(asked.back().Event.Get(), model_);
    EXPECT_EQ(clicks, 0);

    allowed = true;
    mover_.MouseDown(press);
    mover_.MouseMove(drop + QPoint(5, 5));
    mover_.Release(drop + QPoint(5, 5));
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_TRUE(released_.has_value());
    EXPECT_EQ(clicks, 1);

    mover_.MouseDown(QPoint(3, 3));
    mover_.Release(QPoint(3, 3));
    EXPECT_EQ(asked.size(), 3u) << "nothing taken, nothing asked";
}

TEST_F(TSubMoverTest, ClicksAndDoubleClicksAreToldToTheOwner) {
    std::vector<std::pair<std::int32_t, TProfileCursor>> told;
    mover_.SetCallback(
        [&](std::int32_t code, const TProfileCursor& cursor) { told.emplace_back(code, cursor); });
    const TDisplayHit hit = ShownHit();
    const QPoint on(hit.x + 2, hit.y + hit.height / 2);
    mover_.MouseDown(on);
    mover_.Click(on);
    mover_.MouseDown(on);
    mover_.DoubleClick(on);
    mover_.DoubleClick(QPoint(3, 3));
    mover_.Click(on); // no press before it: nothing
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].first, TSubMover::kClickOnSubtitle);
    EXPECT_EQ(told[0].second.ItemKind, TProfileCursor::kTimedScript);
    EXPECT_EQ(told[0].second.Event.Get(), model_);
    EXPECT_EQ(told[1].first, TSubMover::kDoubleClickOnSubtitle);
    EXPECT_EQ(told[2].first, TSubMover::kDoubleClickOnNothing);
    EXPECT_EQ(told[2].second, TProfileCursor{});
}

// A mapping without an area (a window not yet placed) and an event without scales must not divide by
// zero anywhere: the drag moves the subtitle unscaled, one script unit per picture pixel.
TEST_F(TSubMoverTest, AMappingWithoutAreaDividesByNothing) {
    const TDisplayHit hit = ShownHit();
    const QPoint press(hit.x + hit.width / 2, hit.y + hit.height / 2);
    mover_.Controller() = TSubScreenControler(TScreenSize{0, 0});
    mover_.Controller().SetAreaRect(0, 0, 0, 0);
    mover_.Controller().ComputeRects();
    mover_.ExplicitPosition = true;
    mover_.MouseDown(press);
    ASSERT_NE(mover_.GrabbedEvent(), nullptr);
    const auto& record = *static_cast<TTextEvent*>(mover_.GrabbedEvent())->GetTextRecord();
    model_->SetScale(0.0, 0.0); // after the press, which takes the scales the display laid it out with
    mover_.MouseMove(press + QPoint(10, 10));
    EXPECT_EQ(record.head.placedByPosition, 1);
    EXPECT_EQ(record.head.posX, hit.x + 10);
    EXPECT_EQ(record.head.posY, hit.y + 10);
    mover_.MouseUp(press + QPoint(10, 10));
    ASSERT_TRUE(released_.has_value());
    EXPECT_EQ(*released_, std::make_pair(hit.x + 10, hit.y + 10));
}

TEST(TMyVideoTest, TheSubMoverHidesWhenForcedOrWhenNoneOfItsWindowsIsActive) {
    struct Case {
        bool force;
        bool active;
        bool showing;
        bool hides;
    };
    const Case cases[] = {
        {true, true, true, true},    {false, true, false, false}, {false, false, true, false},
        {false, false, false, true}, {true, false, false, true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(TMyVideo::ShouldHideSubMover(test.force, test.active, test.showing), test.hides)
            << test.force << test.active << test.showing;
    }
}

TEST(TMyVideoTest, InRemoteModeTheOnVideoMoverIsNotPlaced) {
    TMyVideo video;
    video.SetWindows(1, 2);
    EXPECT_TRUE(video.IsRemote());
    EXPECT_FALSE(video.PlaceSubMover());
}

// The picture's factor comes from the display area's own height in script units, not from its pixel
// height scaled back (which loses what the truncation to pixels cut off).
TEST(TSubMoverFactorTest, ThePictureFactorIsThePictureOverTheAreaRectangle) {
    TSubScreenControler mapping(TScreenSize{100, 75});
    mapping.SetFrameRect(0, 0, 1000, 1000);
    mapping.SetAreaRect(0, 0, 1000, 990);
    mapping.ComputeRects();
    ASSERT_NE(std::lround(mapping.GetScreenHeight(false) * mapping.GetScaleY()), 990) << "a lossy mapping";
    EXPECT_DOUBLE_EQ(TSubMover::PictureFactor(297, mapping), 0.3);
    mapping.SetAreaRect(0, 0, 1000, 0);
    EXPECT_DOUBLE_EQ(TSubMover::PictureFactor(297, mapping), 0.0) << "no area height, no scaling";
}

// The Sub Mover window over a 400 x 300 video area, on a play control whose core records its orders.
class TOnVideoMoverTest : public testing::Test {
protected:
    TOnVideoMoverTest() : core_(new TRecordingCore), globals_(std::unique_ptr<TSendToCore>(core_)) {
        EXPECT_EQ(hub_.CreatePlayer(), 0);
        videoWindow_.resize(400, 340);
        area_ = new QWidget(&videoWindow_);
        area_->setGeometry(0, 20, 400, 300);
        window_ = new TOnVideoSubMove(&videoWindow_, area_);
        video_.BindPlayer(&hub_, nullptr);
        video_.SetSubMoverWindow(window_);
        video_.SetMoverPositionSink([this](TSubEvents*, std::int32_t x, std::int32_t y) {
            released_ = {x, y};
        });
    }
    ~TOnVideoMoverTest() override { video_.SetSubMoverWindow(nullptr); }

    // The mapping covers the picture exactly: area and frame from (0, 0), as large as the picture.
    void ExpectMappingCoversThePicture(QSize size) {
        const TSubScreenControler& mapping = window_->Mover().Controller();
        EXPECT_EQ(window_->Picture()->size(), size);
        EXPECT_EQ(mapping.GetLeft(false), 0);
        EXPECT_EQ(mapping.GetTop(false), 0);
        EXPECT_EQ(mapping.GetHeight(false), size.height());
        EXPECT_EQ(mapping.GetLeft(true), 0);
        EXPECT_EQ(mapping.GetTop(true), 0);
        EXPECT_EQ(mapping.GetHeight(true), size.height());
        EXPECT_EQ(mapping.GetResX(), size.width());
        EXPECT_EQ(mapping.GetResY(), size.height());
    }

    TRecordingCore* core_;
    TPlayerGlobalsScope globals_;
    TManualTimers timers_;
    TPlayerControllerFactory controllers_{nullptr};
    TPlayControl hub_{&controllers_};
    QWidget videoWindow_;
    QWidget* area_ = nullptr;
    TOnVideoSubMove* window_ = nullptr;
    TMyVideo video_;
    std::optional<std::pair<std::int32_t, std::int32_t>> released_;
};

TEST_F(TOnVideoMoverTest, PlacedOverThePictureTheCoreGivesOrTheWholePanel) {
    struct Rect {
        std::int32_t left, top, right, bottom;
    };
    core_->writeBack[kOrderVideoRectangle] = BytesOf(Rect{40, 30, 360, 270});
    ASSERT_TRUE(video_.PlaceSubMover());
    EXPECT_EQ(window_->geometry(), QRect(40, 50, 320, 240)) << "the picture's place in the video area";
    ExpectMappingCoversThePicture(QSize(320, 240));

    core_->writeBack.clear();
    core_->answers[kOrderVideoRectangle] = -1;
    ASSERT_TRUE(video_.PlaceSubMover());
    EXPECT_EQ(window_->geometry(), QRect(0, 20, 400, 300)) << "the whole panel when the core gives none";
    ExpectMappingCoversThePicture(QSize(400, 300));
}

// In remote mode the video is the player's: the mover stays hidden and unbound, and a drag over where a
// subtitle is drawn moves nothing.
TEST_F(TOnVideoMoverTest, InRemoteModeTheOnVideoMoverDoesNothing) {
    video_.SetWindows(1, 2);
    video_.AttachSubMover();
    TSubtitleStyleRecord style{};
    SetFixedText(style.name, kStyleNameUnits, u"Default");
    SetFixedText(style.fontName, kStyleFontNameUnits, u"DejaVu Sans");
    style.fontSize = 20;
    style.alignment = 2;
    video_.SetDisplayStyle(style);
    TPointer<TSubEvents> events;
    auto* event = static_cast<TTextEvent*>(events.Insert(nullptr, std::make_unique<TTextEvent>()));
    event->AttachRecord(nullptr);
    event->SetText(u"Hello", false);
    event->GetRecord()->end = 5000;
    video_.Display().SetEvents(1, events, [](const TSubEvents& live) {
        TDisplaySource source = PlainDisplaySource(live);
        source.key1 = TItemRegistry::Instance().HandleOf(&live);
        return source;
    });
    video_.SelectDisplayBlock(1);
    video_.SetDisplayEnabled(true, true);
    video_.ShowSubMover();
    EXPECT_FALSE(window_->isVisible());

    // Laid over the area as a local session would have left it, with the subtitle drawn.
    video_.RenderDisplay(&window_->PlaceOver({0, 0, 320, 240}), false, 4.0 / 3.0);
    video_.GoToDisplaySlot(1, nullptr);
    TDisplayHit hit;
    ASSERT_TRUE(video_.Display().HitTest(-1, -1, -1, hit));
    const QPointF on(hit.x + hit.width / 2, hit.y + hit.height / 2);
    const QPointF to = on - QPointF(0, 80);
    QMouseEvent press(QEvent::MouseButtonPress, on, window_->Picture()->mapToGlobal(on), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, window_->Picture()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, window_->Picture()->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    for (QMouseEvent* mouse : {&press, &move, &release}) {
        QCoreApplication::sendEvent(window_->Picture(), mouse);
    }
    EXPECT_FALSE(released_.has_value()) << "the listing's event keeps its place";
    EXPECT_EQ(static_cast<TTextEvent*>(hit.event)->GetTextRecord()->head.placedByPosition, 0);
    TItemRegistry::Instance().Forget(event);
}

// The editor's video window as it lies paused: a video panel showing a still picture (a panel paints every
// pixel of its own), the Sub Mover window over it, cut to the subtitle "Hello" and its frame.
class TMoverOverPausedVideoTest : public testing::Test {
protected:
    static constexpr QRgb kPicture = qRgb(0x20, 0x20, 0x60);
    static constexpr std::uint32_t kColourKey = 0x00FF00FF; // 0x00BBGGRR: magenta

    TMoverOverPausedVideoTest() : surface_(std::make_shared<plat::video::VideoSurface>()) {
        QImage still(320, 240, plat::video::VideoSurface::kFrameFormat);
        still.fill(kPicture);
        surface_->PresentFrame(still, {});
        videoWindow_.resize(320, 240);
        panel_ = new plat::video::VideoPanel(surface_, &videoWindow_);
        panel_->setGeometry(0, 0, 320, 240);
        window_ = new TOnVideoSubMove(&videoWindow_, panel_);
        model_ = AddHelloEvent(display_, events_, 24);
        FillDisplay(display_, events_);
        window_->AttachMover(&display_, kColourKey);
        videoWindow_.show();
        window_->SetVisible(true);
        display_.RenderAll(&window_->PlaceOver({0, 0, 320, 240}), false);
        display_.GoToSlot(1, nullptr);
        window_->RefreshMover();
        Settle();
    }
    ~TMoverOverPausedVideoTest() override { TItemRegistry::Instance().Forget(model_); }

    // The pending repaints are done, as the window system would do them.
    static void Settle() { QCoreApplication::processEvents(); }

    // The window as the screen shows it: what its backing store holds, not a fresh rendering.
    QImage Shown() const {
        return videoWindow_.screen()
            ->grabWindow(videoWindow_.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QRect SubtitlePlace() {
        TDisplayHit hit;
        EXPECT_TRUE(display_.HitTest(-1, -1, -1, hit));
        return {hit.x, hit.y, hit.width, hit.height};
    }

    ManualDelayClock clock_; // the mover's move timer, made when the mover is attached
    std::shared_ptr<plat::video::VideoSurface> surface_;
    QWidget videoWindow_;
    plat::video::VideoPanel* panel_ = nullptr;
    TOnVideoSubMove* window_ = nullptr;
    TPointer<TSubEvents> events_;
    TSubEvents* model_ = nullptr;
    TSubDisplay display_;
};

// Each move uncovers the place the subtitle left: the video panel paints the picture there again, so
// that the drag never leaves copies of the text behind on the picture.
TEST_F(TMoverOverPausedVideoTest, ADragLeavesThePictureWhereTheSubtitleWas) {
    const QRect start = SubtitlePlace();
    ASSERT_FALSE(start.isEmpty());
    QPoint mouse = start.center();
    TSubMover& mover = window_->Mover();
    mover.MouseDown(mouse);
    ASSERT_NE(mover.GrabbedEvent(), nullptr);
    QRect left = start;
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE("move " + std::to_string(step));
        mouse -= QPoint(6, 40);
        mover.MouseMove(mouse);
        clock_.Advance(TSubMover::kMoveIntervalMs);
        Settle();
        const QRect now = SubtitlePlace();
        ASSERT_LT(now.top(), left.top()) << "the subtitle moved up";
        const QImage shown = Shown();
        int text = 0;
        for (int y = now.top(); y <= now.bottom(); ++y) {
            for (int x = now.left(); x <= now.right(); ++x) {
                text += shown.pixel(x, y) != kPicture ? 1 : 0;
            }
        }
        EXPECT_GT(text, 20) << "the subtitle shows at its new place";
        int stale = 0;
        for (int y = left.top(); y <= left.bottom(); ++y) {
            for (int x = left.left(); x <= left.right(); ++x) {
                stale += !now.contains(x, y) && shown.pixel(x, y) != kPicture ? 1 : 0;
            }
        }
        EXPECT_EQ(stale, 0) << "pixels of the text left at its last place";
        left = now;
    }
    mover.MouseUp(mouse);
}

} // namespace
