/*
 * Fits a script's resX × resY coordinate space into a primary screen size and converts script-unit
 * lengths to pixels. The primary size is stored process-wide in one packed atomic, and each mapper
 * copies it when constructed. Setting a resolution runs a fixed chain: SetResolution computes the
 * aspect, FitScreen fits it into the primary size, ComputeScale derives script units per pixel,
 * and ComputeRects turns the frame and area rectangles into pixel sizes. A zero resolution stops
 * the chain at FitScreen.
 */
#include "subtitles/model/TSubScreenControler.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Width sits in the high 32 bits and height in the low 32 bits, so a reader never sees a width
// from one store paired with a height from another; 0 means 0 × 0, an unknown screen.
std::atomic<std::uint64_t> gPrimaryScreen{0};

// Toward zero, held to the 32-bit range.
std::int32_t Truncate(double value) {
    // The negated test catches NaN and every value at or below INT32_MIN, and NaN gives 0.
    if (!(value > INT32_MIN)) {
        return std::isnan(value) ? 0 : INT32_MIN;
    }
    return value < INT32_MAX ? static_cast<std::int32_t>(std::trunc(value)) : INT32_MAX;
}

std::int32_t Clamp(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

void TSubScreenControler::SetPrimaryScreenSize(TScreenSize size) {
    // Casting to uint32 before shifting keeps a negative height from sign-extending into the width
    // bits.
    gPrimaryScreen.store((static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.width)) << 32) |
                         static_cast<std::uint32_t>(size.height));
}

TScreenSize TSubScreenControler::PrimaryScreenSize() {
    const std::uint64_t packed = gPrimaryScreen.load();
    return {static_cast<std::int32_t>(packed >> 32), static_cast<std::int32_t>(packed & 0xFFFFFFFFu)};
}

TSubScreenControler::TSubScreenControler() : TSubScreenControler(PrimaryScreenSize()) {}

TSubScreenControler::TSubScreenControler(TScreenSize primaryScreen) : Primary(primaryScreen) {
    // The aspect becomes 4/3, and a first fit is made against the primary size.
    SetResolution(320, 240);
}

void TSubScreenControler::SetResolution(std::int32_t resX, std::int32_t resY) {
    ResX = resX;
    ResY = resY;
    // With resY 0 the aspect falls back to the primary screen's ratio; when both are 0, the
    // previous aspect stays.
    if (resY != 0) {
        Aspect = static_cast<double>(resX) / resY;
    } else if (Primary.height != 0) {
        Aspect = static_cast<double>(Primary.width) / Primary.height;
    }
    FitScreen();
}

void TSubScreenControler::FitScreen() {
    ScreenWidth = Primary.width;
    ScreenHeight = Primary.height;
    // An early return leaves the screen at the full primary size, with scales and rectangle sizes
    // not recomputed.
    if (ResX == 0 || ResY == 0 || Aspect == 0.0) {
        return;
    }
    // The fitted side is computed from the exact ratio resX / resY, so that a script of the
    // screen's own ratio fills it (640 x 480 on 1024 x 768 gives 1024, not 1023).
    if (static_cast<double>(ScreenWidth) / ResX >= static_cast<double>(ScreenHeight) / ResY) {
        ScreenWidth = Clamp(static_cast<std::int64_t>(ScreenHeight) * ResX / ResY);
    } else {
        // For example, on 1024 × 768 with 1920 × 1080, 0.53 < 0.71, so the width is kept and the
        // height becomes 1024·1080/1920 = 576.
        ScreenHeight = Clamp(static_cast<std::int64_t>(ScreenWidth) * ResY / ResX);
    }
    ComputeScale();
}

void TSubScreenControler::ComputeScale() {
    // This is script units per pixel. For example, 640 / 1440 ≈ 0.444.
    ScaleX = ScreenWidth != 0 ? static_cast<double>(ResX) / ScreenWidth : 1.0;
    ScaleY = ScreenHeight != 0 ? static_cast<double>(ResY) / ScreenHeight : 1.0;
    ComputeRects();
}

void TSubScreenControler::ComputeRects() {
    // The difference and its absolute value are taken in 64 bits, so an edge order or extreme
    // edges cannot overflow before clamping.
    const auto span = [](std::int32_t a, std::int32_t b) { return Clamp(std::llabs(std::int64_t{a} - b)); };
    AreaWidth = span(Area.right, Area.left);
    AreaHeight = span(Area.top, Area.bottom);
    FrameWidth = span(Frame.right, Frame.left);
    FrameHeight = span(Frame.bottom, Frame.top);
    // Dividing by the scale turns script units into pixels. For example, a frame 640 units wide at
    // scale 0.444 becomes 1440 pixels.
    ScriptToScreenX(AreaWidth);
    ScriptToScreenY(AreaHeight);
    ScriptToScreenX(FrameWidth);
    ScriptToScreenY(FrameHeight);
}

void TSubScreenControler::ScriptToScreenX(std::int32_t& length) const {
    if (ScaleX != 0.0) {
        length = Truncate(length / ScaleX);
    }
}

void TSubScreenControler::ScriptToScreenY(std::int32_t& length) const {
    if (ScaleY != 0.0) {
        length = Truncate(length / ScaleY);
    }
}

void TSubScreenControler::SetFrameRect(std::int32_t top, std::int32_t left, std::int32_t width,
                                       std::int32_t height) {
    // The arguments arrive as top, left but are stored as left, top, right, bottom, and the sums
    // are clamped to 32 bits.
    Frame = {left, top, Clamp(std::int64_t{left} + width), Clamp(std::int64_t{top} + height)};
    SetResolution(width, height);
    // This runs again because FitScreen skips ComputeRects when the width or height is 0.
    ComputeRects();
}

void TSubScreenControler::SetAreaRect(std::int32_t top, std::int32_t left, std::int32_t width,
                                      std::int32_t height) {
    // The pixel sizes are left stale until something calls ComputeRects.
    Area = {left, top, Clamp(std::int64_t{left} + width), Clamp(std::int64_t{top} + height)};
}

std::int32_t TSubScreenControler::GetScreenWidth(bool frame) const {
    return frame ? FrameWidth : AreaWidth;
}

std::int32_t TSubScreenControler::GetScreenHeight(bool frame) const {
    return frame ? FrameHeight : AreaHeight;
}

std::int32_t TSubScreenControler::GetLeft(bool frame) const {
    return frame ? Frame.left : Area.left;
}

std::int32_t TSubScreenControler::GetTop(bool frame) const {
    return frame ? Frame.top : Area.top;
}

std::int32_t TSubScreenControler::GetHeight(bool frame) const {
    const Rect& rect = frame ? Frame : Area;
    // This is measured in script units, unlike GetScreenHeight, which returns pixels.
    return Clamp(std::llabs(std::int64_t{rect.bottom} - rect.top));
}

void TSubScreenControler::Assign(const TSubScreenControler& other) {
    if (&other != this) {
        *this = other;
    }
}
