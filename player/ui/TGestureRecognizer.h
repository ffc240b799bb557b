#pragma once
// Turns the points of a mouse drag into stroke directions, coded as on a numeric keypad: 8 up, 2 down,
// 4 left, 6 right. Only the dominant axis of a step counts, so diagonals never occur. A step shorter
// than kMinStep on both axes is not taken. A stroke's direction is committed at its first step and
// reported once, at the first later point that lies kMinStroke or more from where the stroke began;
// a turn starts a new stroke, and the same direction twice in a row is reported only once.
// Points are screen coordinates of any sign: monitors left of or above the primary one have negative
// coordinates, so the recogniser is reset explicitly, never by a coordinate.
#include <cstdint>

class TGestureRecognizer {
public:
    static constexpr int32_t kMinStep = 15;
    static constexpr int32_t kStepThreshold = 10;
    static constexpr int32_t kMinStroke = 30;

    static constexpr int32_t kUp = 8;
    static constexpr int32_t kDown = 2;
    static constexpr int32_t kLeft = 4;
    static constexpr int32_t kRight = 6;

    TGestureRecognizer() { Reset(); }

    // Forgets the drag: the next point starts a new one.
    void Reset();
    // Feeds one point; the direction code of a stroke just recognised, else 0.
    int32_t TrackGesturePoint(int32_t x, int32_t y);

private:
    struct Step {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const Step&) const = default;
    };

    static Step StepDirection(int64_t dx, int64_t dy);
    static int32_t CodeOf(Step step);
    // A step in another direction than the stroke's starts a new stroke at its point.
    void StartStroke(Step step, int32_t x, int32_t y);

    bool reset_ = true;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    Step stroke_;
    int32_t committed_ = -1;
    int32_t points_ = 0;
    int32_t reported_ = -3;
};
