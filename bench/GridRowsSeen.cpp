#include "GridRowsSeen.h"
#include "ScreenGrab.h"

#include <algorithm>
#include <vector>

const std::string kGridRowMark = "\u2584\u2584\u2584\u2584\u2584\u2584\u2584\u2584\u2584\u2584\u2584\u2584";

namespace {

// A bar is at least this wide (the mark is about 100 pixels at a grid's usual font sizes) and at most
// this tall (half a line of text of a large grid font).
constexpr int kBarWidth = 48;
constexpr int kBarHeight = 16;

bool Dark(std::uint32_t pixel) {
    return ((pixel >> 16) & 0xFF) < 80 && ((pixel >> 8) & 0xFF) < 80 && (pixel & 0xFF) < 80;
}

// The bars that start at one place across: the one being followed down the screen, and those found.
struct Column {
    int lastRow = -2; // the last row of the screen a run started here
    int height = 0;   // of the bar being followed
    int bars = 0;     // ended bars no taller than a bar
};

void EndBar(Column& column) {
    if (column.height > 0 && column.height <= kBarHeight) {
        ++column.bars;
    }
    column.height = 0;
}

} // namespace

int GridRowsSeen(const PixelRows& picture) {
    std::vector<Column> columns(static_cast<std::size_t>(picture.width));
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.width;) {
            if (!Dark(row[x])) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width && Dark(row[x])) {
                ++x;
            }
            if (x - start < kBarWidth) {
                continue;
            }
            Column& column = columns[static_cast<std::size_t>(start)];
            if (column.lastRow != y - 1) {
                EndBar(column);
            }
            ++column.height;
            column.lastRow = y;
        }
    }
    int most = 0;
    for (Column& column : columns) {
        EndBar(column);
        most = std::max(most, column.bars);
    }
    return most;
}

int GridRowsSeen(const ScreenGrab& grab) {
    return GridRowsSeen(PixelRows{grab.Width(), grab.Height(), [&grab](int y) { return grab.Row(y); }});
}
