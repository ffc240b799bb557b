#pragma once
// The arithmetic of the timing synchronisation of one select: the first and the last subtitle of
// its window placed on the video (the anchors) against the select's DVDStart and TimeRamp.
//
// Every time it answers is the time the player shows the event at. The player maps a script time
// t of the select to ScaleTimeFromOrigin(FirstSub, t, factor) + DVDStart - FirstSub, the factor
// stretching the span of the window's event starts by the ramp; so the first subtitle lands at
// DVDStart only when the window starts at it, and the anchors are converted through that mapping
// both ways.
#include <cstdint>

struct TSelect;

class TSyncAnchors {
public:
    // The ramp control counts hundredths of seconds in a 16-bit range.
    static constexpr int32_t kRampUnitMs = 10;
    static constexpr int32_t kMinRampSteps = -32768;
    static constexpr int32_t kMaxRampSteps = 32767;

    // Takes the select's window, the earliest and latest event start in it (its statistics, as the
    // last rebuild of its events left them), its DVDStart and its ramp.
    void Load(const TSelect& select);

    // F: the first subtitle's time on the video.
    int32_t First() const { return first_; }
    // L0: the last subtitle's time without the ramp.
    int32_t TheoreticLast() const;
    // L: the last subtitle's time with the ramp.
    int32_t Last() const { return VideoTime(lastStart_); }
    int32_t RampSteps() const { return rampSteps_; }
    // The stretch of the window's starts that the ramp gives (1.0 for a single start).
    double Factor() const;

    // The first subtitle moves to the time; the ramp stays, so the last one moves along.
    void SetFirst(int32_t time);
    // The last subtitle moves to the time: the ramp becomes (time - L0) in hundredths, truncated toward
    // zero and held within the control's range; Last() then answers where the player shows it.
    void SetLast(int32_t time);
    void SetRampSteps(int32_t steps);

    // The select's DVDStart and TimeRamp that place the anchors.
    int32_t DVDStart() const;
    int32_t TimeRamp() const { return rampSteps_ * kRampUnitMs; }
    void ApplyTo(TSelect& select) const;

    // A script time of the select on the video, as the player maps it.
    int32_t VideoTime(int32_t scriptTime) const;

    // A nudge of `deltaMs`; a time never goes below 0.
    static int32_t Nudge(int32_t time, int32_t deltaMs);

private:
    int32_t windowStart_ = 0;
    int32_t firstStart_ = 0;
    int32_t lastStart_ = 0;
    int32_t first_ = 0;
    int32_t rampSteps_ = 0;
};
