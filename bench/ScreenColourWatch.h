#pragma once
// Reads an area of the X server's screen to see what is shown there, as a viewer would: how much of it
// has one colour, and whether anything in it changed since the last look. Every fourth pixel of every
// fourth row is looked at. Each look leaves the server a moment first, so that watching does not hold
// up the programs drawing on it.
#include "ScreenGrab.h"

#include <chrono>
#include <cstdint>

class ScreenColourWatch {
public:
    bool Open() const { return grab_.Open(); }

    // A rectangle of the screen, in pixels.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Look {
        int matching = 0;       // pixels looked at within the tolerance of the colour
        std::uint64_t hash = 0; // of every pixel looked at: equal hashes are an unchanged area
    };
    // One look at the area for the colour (0xRRGGBB); nothing matches when the screen cannot be read.
    Look Take(std::uint32_t colour, const Area& area);

    // How many pixels a look sees of an area of that size.
    static int LookedAt(int width, int height) { return (width / kStep) * (height / kStep); }

private:
    static constexpr int kStep = 4;
    static constexpr std::chrono::milliseconds kPause{5};
    static constexpr int kTolerance = 24; // per channel: what video compression leaves of a flat colour

    ScreenGrab grab_;
};
