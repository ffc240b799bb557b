/*
 * Feeds mouse points through a small state machine. After Reset, the first point anchors both the
 * last point and the stroke start. Each later point that moves far enough becomes a unit step
 * along its dominant axis. A step unlike the current stroke starts a new one at that point, and a
 * stroke is reported once its second taken point lies far enough from the stroke start.
 */
#include "player/ui/TGestureRecognizer.h"

#include <cmath>
#include <cstdlib>

void TGestureRecognizer::Reset() {
    reset_ = true;
    lastX_ = lastY_ = 0;
    stroke_ = {};
    // Two different values outside the direction codes, so the first stroke's code always differs
    // from reported_.
    reported_ = -3;
    committed_ = -1;
    points_ = 0;
}

TGestureRecognizer::Step TGestureRecognizer::StepDirection(int64_t dx, int64_t dy) {
    // With dx 20 and dy -12, the step is first {1,-1}, and the y part is dropped, giving right. On
    // equal magnitudes the x part is kept.
    Step step{dx < -kStepThreshold ? -1 : (dx > kStepThreshold ? 1 : 0),
              dy < -kStepThreshold ? -1 : (dy > kStepThreshold ? 1 : 0)};
    if (std::abs(dx) < std::abs(dy)) {
        step.x = 0;
    } else {
        step.y = 0;
    }
    return step;
}

int32_t TGestureRecognizer::CodeOf(Step step) {
    if (step.y < 0) {
        return kUp;
    }
    if (step.y > 0) {
        return kDown;
    }
    return step.x < 0 ? kLeft : kRight;
}

void TGestureRecognizer::StartStroke(Step step, int32_t x, int32_t y) {
    stroke_ = step;
    committed_ = CodeOf(step);
    startX_ = x;
    startY_ = y;
    points_ = 0;
}

int32_t TGestureRecognizer::TrackGesturePoint(int32_t x, int32_t y) {
    if (reset_) {
        reset_ = false;
        lastX_ = startX_ = x;
        lastY_ = startY_ = y;
    }
    // 64-bit differences: coordinates come from the window system and may be anything.
    const int64_t dx = static_cast<int64_t>(x) - lastX_;
    const int64_t dy = static_cast<int64_t>(y) - lastY_;
    // Short moves leave the last point unchanged, so a slow drag adds up until it passes kMinStep.
    if (std::abs(dx) < kMinStep && std::abs(dy) < kMinStep) {
        return 0;
    }
    const Step step = StepDirection(dx, dy);
    const double fromStartX = static_cast<double>(x) - startX_;
    const double fromStartY = static_cast<double>(y) - startY_;
    const double distance = std::round(std::sqrt(fromStartX * fromStartX + fromStartY * fromStartY));
    // A taken step always has one nonzero axis, and stroke_ starts as {0,0}, so the first taken
    // point after Reset starts a stroke.
    if (step != stroke_) {
        StartStroke(step, x, y);
    }
    lastX_ = x;
    lastY_ = y;
    ++points_;
    // Start at (0,0), then (20,0) starts a right stroke with points_ at 1. At (40,0) the point
    // lies 20 from the stroke start, which is less than 30. At (60,0) it lies 40, and 6 is
    // reported; further right steps report nothing.
    if (points_ >= 2 && distance >= kMinStroke && committed_ != reported_) {
        reported_ = committed_;
        return committed_;
    }
    return 0;
}
