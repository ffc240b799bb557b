#pragma once
// The arithmetic of dragging a subtitle over a picture: picture pixels to the display's pixels (for the
// hit test), the grab offset, and picture pixels to the event's script units (for the new position).
// No factor ever divides by zero: a missing or degenerate size leaves the value unscaled.
#include <cstdint>

struct TMoverGeometry {
    // Picture pixels per display pixel: picture height / display area height; 0 (no scaling) when the
    // area has no height.
    static double PictureFactor(std::int32_t pictureHeight, std::int32_t areaHeight);
    // A picture coordinate in display pixels: trunc(value / f), the value itself when f is 0.
    static std::int32_t ToDisplay(std::int32_t value, double factor);
    // The press point less the scaled origin of the grabbed rectangle: trunc(press - origin x f), with
    // f taken as 1 when it is 0.
    static std::int32_t GrabOffset(std::int32_t press, std::int32_t origin, double factor);
    // Picture pixels per script unit along one axis: the event's scale x (picture size / area size).
    // 1 when that is 0 or not finite, or when the area size is 0.
    static double UnitFactor(double eventScale, std::int32_t pictureSize, std::int32_t areaSize);
    // The script coordinate of a picture coordinate: trunc((value - offset) / factor), held to 32 bits.
    static std::int32_t ToScript(std::int32_t value, std::int32_t offset, double factor);
};
