#pragma once
// Mode lists as displays reported them (width, height, depth, refresh rate in the order given), for
// the display-mode page's tests.
#include "platform/display/DisplayModes.h"

#include <vector>

namespace recorded {

using plat::display::DisplayMode;

// A laptop panel through XRandR: one depth, rates rounded to whole hertz.
inline std::vector<DisplayMode> LaptopPanel() {
    return {{1920, 1080, 24, 60}, {1920, 1080, 24, 48}, {1680, 1050, 24, 60}, {1600, 1024, 24, 60},
            {1400, 1050, 24, 60}, {1600, 900, 24, 60},  {1280, 1024, 24, 60}, {1440, 900, 24, 60},
            {1280, 960, 24, 60},  {1440, 810, 24, 60},  {1368, 768, 24, 60},  {1360, 768, 24, 60},
            {1280, 800, 24, 60},  {1152, 864, 24, 60},  {1280, 720, 24, 60},  {1024, 768, 24, 60},
            {960, 720, 24, 60},   {1024, 576, 24, 60},  {960, 600, 24, 60},   {960, 540, 24, 60},
            {800, 600, 24, 60},   {800, 600, 24, 56},   {840, 525, 24, 60},   {800, 450, 24, 60},
            {640, 512, 24, 60},   {700, 450, 24, 60},   {640, 480, 24, 60},   {640, 400, 24, 60},
            {640, 360, 24, 60},   {512, 384, 24, 60},   {400, 300, 24, 60},   {400, 300, 24, 56},
            {320, 240, 24, 60},   {320, 180, 24, 60}};
}

// A pivoting monitor on a driver that lists every depth: landscape and portrait sizes of equal pixel
// counts, and 1600 x 900 beside 1440 x 1000.
inline std::vector<DisplayMode> PivotMonitor() {
    return {{1280, 1024, 32, 75}, {1024, 1280, 32, 60}, {1280, 1024, 16, 60}, {1024, 1280, 16, 60},
            {1280, 1024, 32, 60}, {1600, 900, 32, 60},  {1440, 1000, 32, 60}, {1440, 1000, 16, 60},
            {1600, 900, 16, 60},  {1024, 768, 32, 75},  {768, 1024, 32, 60},  {1024, 768, 16, 70},
            {1024, 768, 32, 60},  {768, 1024, 16, 60},  {1920, 1200, 32, 60}, {1200, 1920, 32, 60}};
}

// The three sizes at two depths and two rates.
inline std::vector<DisplayMode> ThreeSizes() {
    std::vector<DisplayMode> modes;
    for (const auto& [width, height] : {std::pair{1024, 768}, {640, 480}, {800, 600}}) {
        for (int bits : {32, 16}) {
            for (int rate : {75, 60}) {
                modes.push_back({width, height, bits, rate});
            }
        }
    }
    return modes;
}

} // namespace recorded
