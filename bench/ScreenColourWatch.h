#pragma once
// Reads the X server's screen (the root window of $DISPLAY) to see what is shown on it, as a viewer
// would: how much of the screen has one colour, and whether anything on it changed since the last look.
// Every fourth pixel of every fourth row is looked at. The screen is copied through shared memory, and
// each look leaves the server a moment, so that watching does not hold up the programs drawing on it.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <chrono>
#include <cstdint>

class ScreenColourWatch {
public:
    ScreenColourWatch();
    ~ScreenColourWatch();
    ScreenColourWatch(const ScreenColourWatch&) = delete;
    ScreenColourWatch& operator=(const ScreenColourWatch&) = delete;

    bool Open() const { return image_ != nullptr; }

    struct Look {
        int matching = 0;       // pixels looked at within the tolerance of the colour
        std::uint64_t hash = 0; // of every pixel looked at: equal hashes are an unchanged screen
    };
    // One look at the whole screen for the colour (0xRRGGBB); nothing matches when the screen cannot be read.
    Look Take(std::uint32_t colour) const;

    // How many pixels a look sees of an area of the screen.
    static int LookedAt(int width, int height) { return (width / kStep) * (height / kStep); }

private:
    static constexpr int kStep = 4;
    static constexpr std::chrono::milliseconds kPause{5};
    static constexpr int kTolerance = 24; // per channel: what video compression leaves of a flat colour

    Display* display_ = nullptr;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr; // of the whole screen, its pixels in the shared segment
};
