/*
 * Each Take waits a moment, refreshes the shared copy of the screen, and walks the area on a
 * four-pixel grid. It counts pixels whose blue, green and red channels each lie within the
 * tolerance of the colour, and folds every sampled pixel into the hash by xor and multiply.
 */
#include "ScreenColourWatch.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <thread>

namespace {

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

bool Near(std::uint32_t pixel, std::uint32_t colour, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(Channel(pixel, shift) - Channel(colour, shift)) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

ScreenColourWatch::Look ScreenColourWatch::Take(std::uint32_t colour, const Area& area) {
    Look look;
    std::this_thread::sleep_for(kPause);
    if (!grab_.Take()) {
        return look;
    }
    // The area is clipped to the screen on all four sides, so a partly off-screen area is only
    // read where it overlaps.
    const int right = std::min(area.x + area.width, grab_.Width());
    const int bottom = std::min(area.y + area.height, grab_.Height());
    for (int y = std::max(area.y, 0); y < bottom; y += kStep) {
        const std::uint32_t* row = grab_.Row(y);
        for (int x = std::max(area.x, 0); x < right; x += kStep) {
            // The top byte is masked off so that only the colour affects both the match and the
            // hash.
            const std::uint32_t pixel = row[x] & 0xFFFFFF;
            look.matching += Near(pixel, colour, kTolerance) ? 1 : 0;
            look.hash = (look.hash ^ pixel) * 1099511628211ULL;
        }
    }
    return look;
}
