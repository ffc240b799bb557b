/*
 * Converts coordinates between picture, display and script units in double precision. A factor
 * that is 0 or not finite falls back to 1 or to no division, and each result is truncated toward
 * zero into 32 bits.
 */
#include "editor/TMoverGeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

std::int32_t Truncated(double value) {
    // NaN becomes 0 and infinities become the 32-bit limits; 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), double{INT32_MIN}, double{INT32_MAX}));
}

bool Usable(double factor) {
    return factor != 0.0 && std::isfinite(factor);
}

} // namespace

double TMoverGeometry::PictureFactor(std::int32_t pictureHeight, std::int32_t areaHeight) {
    if (areaHeight == 0) {
        return 0.0;
    }
    // The area's sign is dropped, so a negative height still gives a positive factor; example: 576
    // / 288 = 2.
    return static_cast<double>(pictureHeight) / std::abs(static_cast<double>(areaHeight));
}

std::int32_t TMoverGeometry::ToDisplay(std::int32_t value, double factor) {
    return Usable(factor) ? Truncated(value / factor) : value;
}

std::int32_t TMoverGeometry::GrabOffset(std::int32_t press, std::int32_t origin, double factor) {
    return Truncated(press - origin * (Usable(factor) ? factor : 1.0));
}

double TMoverGeometry::UnitFactor(double eventScale, std::int32_t pictureSize, std::int32_t areaSize) {
    if (areaSize == 0) {
        return 1.0;
    }
    const double factor = eventScale * (static_cast<double>(pictureSize) / areaSize);
    return Usable(factor) ? factor : 1.0;
}

std::int32_t TMoverGeometry::ToScript(std::int32_t value, std::int32_t offset, double factor) {
    return Truncated((static_cast<double>(value) - offset) / (Usable(factor) ? factor : 1.0));
}
