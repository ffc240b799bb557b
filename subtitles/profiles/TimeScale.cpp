/*
 * Stretch and shift arithmetic for selections, carried out in double or 64-bit integers and
 * clamped back to 32 bits, so extreme profile values saturate instead of wrapping.
 */
#include "subtitles/profiles/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// NaN becomes 0. Other values are truncated toward zero, and infinities or out-of-range values
// clamp to the int32 bounds.
int32_t Saturate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), kLow, kHigh));
}

} // namespace

double TimeScaleFactor(int32_t span, int32_t ramp) {
    if (span == 0 || ramp == 0) {
        return 1.0;
    }
    // Span 4000 with ramp -1000 gives 3000 / 4000 = 0.75, which draws later times toward the
    // origin.
    return (static_cast<double>(span) + ramp) / span;
}

int32_t ScaleTimeFromOrigin(int32_t origin, int32_t& time, double factor) {
    // Times at or before the origin are left unchanged.
    if (time > origin) {
        time = Saturate(origin + (static_cast<double>(time) - origin) * factor);
    }
    return time;
}

int32_t SaturatedSum(int32_t a, int64_t b) {
    // Clamping b to twice the 32-bit range keeps a + b within int64 before the final clamp. For
    // example, SaturatedSum(INT32_MAX, 10) gives INT32_MAX.
    const int64_t sum = int64_t{a} + std::clamp<int64_t>(b, INT32_MIN * int64_t{2}, INT32_MAX * int64_t{2});
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

int32_t SaturatedDifference(int32_t a, int32_t b) {
    // Negating in 64 bits keeps -INT32_MIN from overflowing.
    return SaturatedSum(a, -int64_t{b});
}
