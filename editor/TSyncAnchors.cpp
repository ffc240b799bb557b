/*
 * Converts between a select's DVDStart and ramp and the two anchor times on the video. Load reads
 * the window start, the earliest and latest event starts and the ramp, and derives the first
 * anchor from DVDStart. The setters then change the first anchor or the ramp steps. DVDStart and
 * VideoTime derive the select's values back from these, using the same stretch that Factor gives.
 * ApplyTo writes the values into the select, so Load, some Set calls, then ApplyTo carry an edit
 * back.
 */
#include "editor/TSyncAnchors.h"

#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TimeScale.h"

#include <algorithm>

namespace {

// The span between two script starts after the stretch from the window's start, as the player
// computes each of them.
int32_t StretchedOffset(int32_t origin, int32_t time, double factor) {
    // The stretch works in place on this local copy, so the caller's script time stays as it was.
    int32_t stretched = time;
    ScaleTimeFromOrigin(origin, stretched, factor);
    return SaturatedDifference(stretched, origin);
}

} // namespace

void TSyncAnchors::Load(const TSelect& select) {
    windowStart_ = select.FirstSub;
    // With no valid events the window start serves as both the earliest and the latest start, so
    // the span is 0.
    firstStart_ = select.Stats.Valid != 0 ? select.Stats.MinStartUnshifted : select.FirstSub;
    lastStart_ = select.Stats.Valid != 0 ? select.Stats.MaxStartUnshifted : select.FirstSub;
    // Integer division truncates toward zero, so 1234 ms gives 123 steps and -15 ms gives -1,
    // before the clamp to the 16-bit range.
    rampSteps_ = std::clamp(select.TimeRamp / kRampUnitMs, kMinRampSteps, kMaxRampSteps);
    // Where the player shows the first subtitle with the select as it stands.
    first_ = SaturatedSum(StretchedOffset(windowStart_, firstStart_, Factor()), select.DVDStart);
}

int32_t TSyncAnchors::TheoreticLast() const {
    // L0 is the first anchor plus the unstretched span, taken in 64 bits: first_ 5000 with starts
    // 1000 and 61000 gives 65000.
    return SaturatedSum(first_, int64_t{lastStart_} - firstStart_);
}

double TSyncAnchors::Factor() const {
    return TimeScaleFactor(SaturatedDifference(lastStart_, firstStart_), TimeRamp());
}

void TSyncAnchors::SetFirst(int32_t time) {
    first_ = time;
}

void TSyncAnchors::SetLast(int32_t time) {
    // With L0 at 65000, a time of 66234 gives 1234 ms and so 123 steps; the 64-bit difference
    // keeps far-apart times from wrapping.
    const int64_t ramp = (int64_t{time} - TheoreticLast()) / kRampUnitMs;
    rampSteps_ = static_cast<int32_t>(std::clamp<int64_t>(ramp, kMinRampSteps, kMaxRampSteps));
}

void TSyncAnchors::SetRampSteps(int32_t steps) {
    rampSteps_ = std::clamp(steps, kMinRampSteps, kMaxRampSteps);
}

int32_t TSyncAnchors::DVDStart() const {
    // Undoes the step Load takes: it removes the stretched offset of the first start, using the
    // current ramp's factor.
    return SaturatedDifference(first_, StretchedOffset(windowStart_, firstStart_, Factor()));
}

void TSyncAnchors::ApplyTo(TSelect& select) const {
    select.DVDStart = DVDStart();
    select.TimeRamp = TimeRamp();
}

int32_t TSyncAnchors::VideoTime(int32_t scriptTime) const {
    int32_t time = scriptTime;
    ScaleTimeFromOrigin(windowStart_, time, Factor());
    // The offset DVDStart - windowStart_ is taken in 64 bits, so a script time at the window start
    // lands at DVDStart.
    return SaturatedSum(time, int64_t{DVDStart()} - windowStart_);
}

int32_t TSyncAnchors::Nudge(int32_t time, int32_t deltaMs) {
    // The sum saturates before the floor at 0, so a large negative delta cannot wrap around to a
    // large time.
    return std::max(0, SaturatedSum(time, deltaMs));
}
