// The skin widgets: the seek bar's unit, fill and delayed seek, time labels, the skin window's close,
// wheel and drag, and the one hovered speed button of a window.
#include "RecordingSkinSink.h"
#include "shared_ui/buttons/tests/SkinFixtures.h"

#include "player/ui/skin/TSkinForm.h"
#include "player/ui/skin/TSkinLabel.h"
#include "player/ui/skin/TSkinSeekBar.h"
#include "player/ui/skin/TSkinSpeedButton.h"
#include "shared_ui/buttons/ManualDelayClock.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace skintest;

// Bar sets the frame to 0xFFFFFF, so the frame's pixels read as this white.
constexpr QRgb kFrame = qRgb(255, 255, 255);
// Bar sets the seek zone colour to 0x0000FF, and the part not yet played is drawn in this blue.
constexpr QRgb kRest = qRgb(0, 0, 255);
// Bar sets the background colour to 0xFF0000, and the played part is drawn in this red, so the
// background colour fills the played zone.
constexpr QRgb kPlayed = qRgb(255, 0, 0);

// Fixture that builds one seek bar per test on a plain parent widget and a recording sink, then
// drives it with synthetic mouse events and a manual clock.
class SeekBarTest : public testing::Test {
protected:
    // Replaces any earlier bar and sets size, colours, duration and position in that order, so
    // Unit and PlayedPixels reflect the final geometry and times.
    TSkinSeekBar& Bar(int width, int height, int64_t duration, int64_t position) {
        bar = std::make_unique<TSkinSeekBar>(form, sink);
        bar->resize(width, height);
        bar->SetFrameColour(0xFFFFFF);
        bar->SetBackgroundColour(0xFF0000);
        bar->SetSeekZoneColour(0x0000FF);
        bar->SetDuration(duration);
        bar->SetPosition(position);
        return *bar;
    }

    // Advanced by the tests to let the seek bar's delayed seek fire; nothing seeks before it
    // moves.
    ManualDelayClock clock;
    RecordingSkinSink sink;
    QWidget form;
    // Declared after form and sink, so the bar is destroyed before the objects it was built on.
    std::unique_ptr<TSkinSeekBar> bar;
};

struct SeekCase {
    const char* name;
    int width;
    int height;
    bool vertical;
    bool invert;
    int64_t duration;
    int64_t position;
    int64_t unit;
    int64_t played;
    QPoint press;
    // Expected value: -1 means the press must leave both the recorded targets and the seek count
    // empty.
    int64_t target; // -1: no seek
};

class SeekBarTable : public SeekBarTest, public testing::WithParamInterface<SeekCase> {};

TEST_P(SeekBarTable, UnitFillAndPress) {
    const SeekCase& c = GetParam();
    TSkinSeekBar& seekBar = Bar(c.width, c.height, c.duration, c.position);
    seekBar.SetVertical(c.vertical);
    seekBar.SetInvert(c.invert);
    // With 202 pixels and a one-pixel frame on each side, 200 pixels remain, so 100000 / 200 gives
    // a unit of 500 and position 50000 fills 100 pixels; a 150 duration gives 0 by integer
    // division.
    EXPECT_EQ(seekBar.Unit(), c.unit);
    EXPECT_EQ(seekBar.PlayedPixels(), c.played);
    const QImage shot = Grab(seekBar);
    Press(seekBar, c.press);
    Release(seekBar, c.press);
    // The seek runs only once the delay has passed after the release.
    clock.Advance(TSkinSeekBar::kSeekDelayMs);
    if (c.target < 0) {
        EXPECT_TRUE(sink.seekTargets.empty());
        EXPECT_EQ(sink.seeks, 0);
    } else {
        EXPECT_EQ(sink.seekTargets, std::vector<int64_t>{c.target});
        EXPECT_EQ(sink.seeks, 1);
    }
    // A bar too small to paint may grab as a null image; only the seek checks apply then.
    if (shot.isNull()) {
        return;
    }
    // Nothing is drawn outside the box, and the frame is there when the box has room for it.
    EXPECT_EQ(shot.size(), QSize(c.width, c.height));
    EXPECT_EQ(shot.pixel(0, 0), kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, SeekBarTable,
    testing::Values(
        SeekCase{"Halfway", 202, 10, false, false, 100000, 50000, 500, 100, {51, 5}, 25000},
        SeekCase{"ShortDurationNoUnit", 202, 10, false, false, 150, 100, 0, 0, {51, 5}, -1},
        SeekCase{
            "PositionBeyondDurationHeld", 202, 10, false, false, 100000, 900000, 500, 200, {201, 5}, 100000},
        SeekCase{"NegativePositionHeld", 202, 10, false, false, 100000, -5000, 500, 0, {0, 5}, 0},
        SeekCase{"Inverted", 202, 10, false, true, 100000, 50000, 500, 100, {51, 5}, 76000},
        SeekCase{"Vertical", 10, 102, true, false, 10000, 5000, 100, 50, {5, 21}, 2000},
        SeekCase{"VerticalInverted", 10, 102, true, true, 10000, 5000, 100, 50, {5, 21}, 8200},
        SeekCase{"TwoPixelsLong", 2, 10, false, false, 100000, 50000, 0, 0, {1, 5}, -1},
        SeekCase{"OnePixelLong", 1, 1, false, false, 100000, 50000, 0, 0, {0, 0}, -1},
        SeekCase{"ZeroLong", 0, 10, false, false, 100000, 50000, 0, 0, {0, 5}, -1},
        SeekCase{"ThreePixelsLong", 3, 10, false, false, 100000, 100000, 100000, 1, {1, 5}, 0}),
    [](const testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.name); });

TEST_F(SeekBarTest, PlayedZoneFillsByPixelProbes) {
    const QImage shot = Grab(Bar(202, 10, 100000, 50000));
    // Pixels 1 to 100 are red and 101 to 200 blue, matching 100 played pixels; pixel 201 and the
    // bottom row 9 belong to the frame.
    EXPECT_EQ(shot.pixel(1, 5), kPlayed);
    EXPECT_EQ(shot.pixel(100, 5), kPlayed);
    EXPECT_EQ(shot.pixel(101, 5), kRest);
    EXPECT_EQ(shot.pixel(200, 5), kRest);
    EXPECT_EQ(shot.pixel(201, 5), kFrame);
    EXPECT_EQ(shot.pixel(50, 9), kFrame);
    // Inverting swaps the zones, so the played red now fills from the far end.
    bar->SetInvert(true);
    const QImage inverted = Grab(*bar);
    EXPECT_EQ(inverted.pixel(1, 5), kRest);
    EXPECT_EQ(inverted.pixel(100, 5), kRest);
    EXPECT_EQ(inverted.pixel(101, 5), kPlayed);
    EXPECT_EQ(inverted.pixel(200, 5), kPlayed);
}

TEST_F(SeekBarTest, DragSeeksOnceAfterLastMoveInside) {
    TSkinSeekBar& seekBar = Bar(202, 10, 100000, 0);
    // Seek targets here are (x - 1) * 500, so the last move to x 31 yields 15000.
    Press(seekBar, QPoint(11, 5));
    clock.Advance(150);
    Move(seekBar, QPoint(21, 5), Qt::LeftButton);
    clock.Advance(150);
    Move(seekBar, QPoint(31, 5), Qt::LeftButton);
    // The delay restarts on each move: 199 ms after the last move nothing has run, one more
    // millisecond runs exactly one seek.
    clock.Advance(199);
    EXPECT_EQ(sink.seeks, 0);
    clock.Advance(1);
    EXPECT_EQ(sink.seeks, 1);
    EXPECT_EQ(sink.seekTargets.back(), 15000);
    // Releasing after the seek already ran adds no second one.
    Release(seekBar, QPoint(31, 5));
    clock.Advance(1000);
    EXPECT_EQ(sink.seeks, 1);
}

TEST_F(SeekBarTest, DragEndingOutsideDoesNotSeek) {
    TSkinSeekBar& seekBar = Bar(202, 10, 100000, 0);
    Press(seekBar, QPoint(11, 5));
    Move(seekBar, QPoint(300, 5), Qt::LeftButton);
    Release(seekBar, QPoint(300, 5));
    clock.Advance(1000);
    EXPECT_EQ(sink.seeks, 0);
    // The target at x 300 is recorded, held at the 100000 duration, yet no seek runs because the
    // drag ended outside the bar.
    EXPECT_EQ(sink.seekTargets.back(), 100000);
}

TEST_F(SeekBarTest, RightClickOpensGoToTimeWithoutSeeking) {
    TSkinSeekBar& seekBar = Bar(202, 10, 100000, 0);
    // A right press never seeks; the sink gets one go-to-time request.
    Press(seekBar, QPoint(51, 5), Qt::RightButton);
    clock.Advance(1000);
    ASSERT_EQ(sink.goToTime.size(), 1u);
    const QPoint screen = seekBar.mapToGlobal(QPoint(51, 5));
    // The expected point is the press's screen point, 5 to the left and 25 up, each coordinate
    // taken as an absolute value.
    EXPECT_EQ(sink.goToTime[0], QPoint(std::abs(screen.x() - 5), std::abs(screen.y() - 25)));
    EXPECT_TRUE(sink.seekTargets.empty());
    EXPECT_EQ(sink.seeks, 0);

    // The form's context menu (the video menu watches the form for it) stays shut.
    struct ContextMenuCounter : QObject {
        // Counts context-menu events reaching the form and returns false, so it only watches and
        // filters nothing out.
        bool eventFilter(QObject*, QEvent* event) override {
            menus += event->type() == QEvent::ContextMenu ? 1 : 0;
            return false;
        }
        int menus = 0;
    } counter;
    form.installEventFilter(&counter);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(51, 5), seekBar.mapToGlobal(QPoint(51, 5)));
    // The event goes to the seek bar; the counter on the form stays at zero only if the bar does
    // not pass it on to its parent.
    QApplication::sendEvent(&seekBar, &menu);
    EXPECT_EQ(counter.menus, 0);
}

struct TimeCase {
    int64_t duration;
    int64_t time;
    bool remaining;
    const char* expected;
};

class TimeLabelTable : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeLabelTable, FormatsTime) {
    QWidget form;
    TSkinLabel label(form, "TimeDisplay", true);
    label.SetDuration(GetParam().duration);
    label.ShowTime(GetParam().time);
    if (GetParam().remaining) {
        label.ToggleRemaining();
    }
    // Expected texts pad the hours field: remaining 3600000 - 1000 gives "- 0:59:59", a time of
    // 5000 past a 1000 duration shows as "- 0:00:04", and hours may exceed two digits.
    EXPECT_EQ(label.TextLabel()->text().toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeLabelTable,
                         testing::Values(TimeCase{3600000, 1000, false, "  0:00:01"},
                                         TimeCase{3600000, 1000, true, "- 0:59:59"},
                                         TimeCase{0, 45296000, false, " 12:34:56"},
                                         TimeCase{1000, 5000, true, "- 0:00:04"},
                                         TimeCase{0, 360000000, false, " 100:00:00"}),
                         [](const testing::TestParamInfo<TimeCase>& info) {
                             // Builds a distinct test name from time, duration and mode, since
                             // gtest needs unique names made of letters and digits.
                             return "At" + std::to_string(info.param.time) + "Of" +
                                    std::to_string(info.param.duration) +
                                    (info.param.remaining ? "Remaining" : "Elapsed");
                         });

TEST(SkinLabel, ClickOnTimeDisplayTogglesRemaining) {
    QWidget form;
    // The lowercase name still toggles on click, so the time display is matched regardless of
    // letter case.
    TSkinLabel label(form, "timedisplay", true);
    label.SetDuration(3600000);
    label.ShowTime(1000);
    Click(*label.TextLabel(), QPoint(1, 1));
    EXPECT_EQ(label.TextLabel()->text(), QStringLiteral("- 0:59:59"));
    TSkinLabel title(form, "TitleDisplay", true);
    title.SetText(QStringLiteral("3"));
    // A title label keeps its text on click; only the time display toggles.
    Click(*title.TextLabel(), QPoint(1, 1));
    EXPECT_EQ(title.TextLabel()->text(), QStringLiteral("3"));
    TSkinLabel picture(form, "SkinLabel", false);
    picture.SetText(QStringLiteral("ignored"));
    // A label made with false has no text label, so SetText has nothing to change.
    EXPECT_EQ(picture.TextLabel(), nullptr);
}

TEST(SkinForm, CloseQuitsAndWindowStays) {
    RecordingSkinSink sink;
    TSkinForm form(sink);
    form.show();
    // Closing is refused: close returns false, one quit goes to the sink, and the window stays
    // visible.
    EXPECT_FALSE(form.close());
    EXPECT_EQ(sink.quits, 1);
    EXPECT_TRUE(form.isVisible());
}

TEST(SkinForm, WheelGoesToMainWindow) {
    RecordingSkinSink sink;
    TSkinForm form(sink);
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &down);
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form, &up);
    // A wheel turned down (-120) is reported as true, up (+120) as false, in arrival order.
    EXPECT_EQ(sink.wheels, (std::vector<bool>{true, false}));
}

TEST(SkinForm, MaskedFormDragsByItsBackground) {
    RecordingSkinSink sink;
    TSkinForm form(sink);
    form.SetMaskMode();
    form.resize(100, 40);
    form.move(200, 200);
    form.show();
    const QPoint before = form.pos();
    Press(form, QPoint(10, 10));
    Move(form, QPoint(30, 15), Qt::LeftButton);
    Release(form, QPoint(30, 15));
    // The drag from (10,10) to (30,15) moves the window by the pointer's offset, (20,5).
    EXPECT_EQ(form.pos(), before + QPoint(20, 5));
    // A move with no button held does not drag.
    Move(form, QPoint(60, 15));
    EXPECT_EQ(form.pos(), before + QPoint(20, 5));
    // Anchored in the video window, it no longer drags.
    form.SetAnchor(SkinAnchor::TopLeft);
    Press(form, QPoint(10, 10));
    Move(form, QPoint(30, 15), Qt::LeftButton);
    // Once anchored, the same press and drag leave the window where it was.
    EXPECT_EQ(form.pos(), before + QPoint(20, 5));
}

TEST(SkinSpeedButton, OnlyOneHoveredPerWindow) {
    RecordingSkinSink sink;
    TSkinForm form(sink);
    TSkinSpeedButton first(form);
    TSkinSpeedButton second(form);
    second.Button().move(60, 0);
    Move(first.Button(), QPoint(5, 5));
    EXPECT_TRUE(first.Button().MouseInControl());
    // The pointer jumps to the second button without a leave notice for the first.
    Move(second.Button(), QPoint(5, 5));
    EXPECT_FALSE(first.Button().MouseInControl());
    EXPECT_TRUE(second.Button().MouseInControl());
    EXPECT_EQ(form.HoveredSpeedButton(), &second);
}

} // namespace
