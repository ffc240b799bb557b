#pragma once
// How many rows of an events grid a grab of the screen shows, for events whose text begins with a run
// of lower half blocks (U+2584): any grid draws that run as a dark bar at the left of its text column,
// on the lower half of the row's line. A grid's rows are the bars that start at one place across, one
// below another; the answer is the most bars found starting at one place. Dark areas taller than a
// line of text are not bars.
#include <cstdint>
#include <functional>
#include <string>

class ScreenGrab;

// The text that starts every event of the grids watched.
extern const std::string kGridRowMark;

// A picture's pixels (0xXXRRGGBB), row by row.
struct PixelRows {
    int width = 0;
    int height = 0;
    std::function<const std::uint32_t*(int)> row;
};

int GridRowsSeen(const PixelRows& picture);
// Of the screen's last copy.
int GridRowsSeen(const ScreenGrab& grab);
