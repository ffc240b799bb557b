/*
 * Draws a seek bar inside a one-pixel frame. The played part is filled in the seek-zone colour and
 * the rest in the background colour, running from the top or left, or from the far end when
 * inverted. Unit gives milliseconds per inner pixel, which PlayedPixels and TimeAt use to convert
 * between time and pixels. A left press or drag sets the sink's seek target at once and restarts a
 * delay timer, and the seek itself runs only when the timer fires. The right button opens the
 * go-to-time dialog instead.
 */
#include "player/ui/skin/TSkinSeekBar.h"

#include "player/ui/skin/ISkinActionSink.h"
#include "shared_ui/buttons/SkinColours.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

TSkinSeekBar::TSkinSeekBar(QWidget& form, ISkinActionSink& sink)
    : QWidget(&form), sink_(sink), timer_(DelayTimer::Create([this] { SeekTimer(); })) {
    // The right button opens the go-to-time dialog: the form's context menu must not open over it.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

TSkinSeekBar::~TSkinSeekBar() = default;

void TSkinSeekBar::SetPosition(int64_t ms) {
    position_ = ms;
    update();
}

void TSkinSeekBar::SetDuration(int64_t ms) {
    duration_ = ms;
    update();
}

void TSkinSeekBar::SetFrameColour(skincolour::Value colour) {
    frame_ = colour;
    update();
}

void TSkinSeekBar::SetBackgroundColour(skincolour::Value colour) {
    background_ = colour;
    update();
}

void TSkinSeekBar::SetSeekZoneColour(skincolour::Value colour) {
    seekZone_ = colour;
    update();
}

void TSkinSeekBar::SetVertical(bool vertical) {
    vertical_ = vertical;
    update();
}

void TSkinSeekBar::SetInvert(bool invert) {
    invert_ = invert;
    update();
}

int64_t TSkinSeekBar::Unit() const {
    // The frame takes one pixel at each end. With a duration of 600000 ms over a length of 600,
    // inner is 598 and the unit is 1003 ms, the remainder dropped.
    const int inner = Length() - 2;
    if (inner <= 0 || duration_ <= 0) {
        // Zero turns off seeking for an empty bar or an unknown duration.
        return 0;
    }
    return duration_ / inner;
}

int64_t TSkinSeekBar::PlayedPixels() const {
    const int64_t unit = Unit();
    if (unit == 0) {
        return 0;
    }
    // Continuing the example, position 300000 gives 299 pixels. The clamp keeps the fill inside
    // the frame.
    return std::clamp<int64_t>(position_ / unit, 0, Length() - 2);
}

int64_t TSkinSeekBar::TimeAt(QPoint point) const {
    int64_t pixel = 0;
    if (vertical_) {
        // The frame pixel is taken off. When inverted, pixels count from the far end.
        pixel = invert_ ? int64_t{height()} - point.y() + 1 : int64_t{point.y()} - 1;
    } else {
        pixel = invert_ ? int64_t{width()} - point.x() + 1 : int64_t{point.x()} - 1;
    }
    return std::clamp<int64_t>(pixel * Unit(), 0, std::max<int64_t>(duration_, 0));
}

QRect TSkinSeekBar::Mirrored(const QRect& rect) const {
    if (!invert_) {
        return rect;
    }
    // Corners as (left, top) - (right, bottom) exclusive, each x becoming width - x, each y height - y.
    const int left = rect.left();
    const int top = rect.top();
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    // QRect(QPoint, QPoint) takes an inclusive corner, hence the -1. With a width of 100, a rect
    // at left 1 and width 10 maps to left 89, width 10.
    return QRect(QPoint(width() - right, height() - bottom), QPoint(width() - left - 1, height() - top - 1));
}

void TSkinSeekBar::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    QPainter painter(this);
    if (width() < 2 || height() < 2) {
        // No room inside a frame: the box is all frame.
        if (frame_ != skincolour::kNone) {
            painter.fillRect(rect(), SkinColours::ToQColor(frame_));
        }
        return;
    }
    const int64_t played = PlayedPixels();
    // This is the first pixel past the played fill.
    const int end = static_cast<int>(played) + 1;
    if (frame_ != skincolour::kNone) {
        painter.setPen(SkinColours::ToQColor(frame_));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    // Rectangles from (left, top) to (right, bottom) exclusive, as the fills take them.
    auto box = [](int left, int top, int right, int bottom) {
        // Negative sizes become zero, so a fill that would run backwards is empty and skipped.
        return QRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    };
    QRect playedRect;
    QRect restRect;
    if (vertical_) {
        playedRect = box(1, 1, width() - 1, end);
        restRect = box(1, end, width() - 1, height() - 1);
    } else {
        playedRect = box(1, 1, end, height() - 1);
        restRect = box(end, 1, width() - 1, height() - 1);
    }
    if (seekZone_ != skincolour::kNone && !playedRect.isEmpty()) {
        painter.fillRect(Mirrored(playedRect), SkinColours::ToQColor(seekZone_));
    }
    if (background_ != skincolour::kNone && !restRect.isEmpty()) {
        painter.fillRect(Mirrored(restRect), SkinColours::ToQColor(background_));
    }
}

void TSkinSeekBar::mousePressEvent(QMouseEvent* event) {
    // A press cancels a seek still waiting.
    timer_->Stop();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        const QPoint screen = mapToGlobal(point);
        // The dialog opens 5 pixels left of and 25 above the pointer, and std::abs turns a
        // negative coordinate positive.
        sink_.ShowGoToTime(QPoint(std::abs(screen.x() - 5), std::abs(screen.y() - 25)));
        return;
    }
    if (Unit() != 0) {
        sink_.SetSeekTarget(TimeAt(point));
        // The seek runs only after kSeekDelayMs with no further press or move.
        timer_->Start(kSeekDelayMs);
    }
    dragging_ = true;
}

void TSkinSeekBar::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    timer_->Stop();
    const QPoint point = event->position().toPoint();
    if (Unit() != 0) {
        sink_.SetSeekTarget(TimeAt(point));
        // Outside the bar the target still follows the pointer, but no seek is scheduled.
        if (rect().contains(point)) {
            timer_->Start(kSeekDelayMs);
        }
    }
}

void TSkinSeekBar::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

void TSkinSeekBar::SeekTimer() {
    // The timer is stopped, and the sink goes to the target set last.
    timer_->Stop();
    sink_.GoToSeekPos();
}
