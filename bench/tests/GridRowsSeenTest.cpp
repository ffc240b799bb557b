// The rows of an events grid read from a picture of the screen: dark bars of text height starting at
// one place across, one below another; what is too narrow, too tall or not dark is no row.
#include "bench/GridRowsSeen.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr QRgb kDark = qRgb(20, 20, 20);

struct Bar {
    int x;
    int y;
    int width;
    int height;
    QRgb colour = kDark;
};

int RowsSeenOn(const std::vector<Bar>& bars) {
    QImage picture(1000, 700, QImage::Format_RGB32);
    picture.fill(qRgb(250, 250, 240));
    for (const Bar& bar : bars) {
        for (int y = bar.y; y < bar.y + bar.height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
            std::fill(row + bar.x, row + bar.x + bar.width, bar.colour);
        }
    }
    return GridRowsSeen(PixelRows{picture.width(), picture.height(), [&picture](int y) {
                                      return reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
                                  }});
}

// `count` bars of a grid's rows: `pitch` apart from the top, at `x`.
std::vector<Bar> GridBars(int count, int x = 100, int pitch = 17, int width = 110, int height = 7,
                          QRgb colour = kDark) {
    std::vector<Bar> bars;
    for (int i = 0; i < count; ++i) {
        bars.push_back({x, 40 + i * pitch, width, height, colour});
    }
    return bars;
}

std::vector<Bar> Joined(std::vector<Bar> a, const std::vector<Bar>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(GridRowsSeenTest, CountsTheBarsOfOneColumn) {
    struct Case {
        const char* what;
        std::vector<Bar> bars;
        int rows;
    };
    const Case cases[] = {
        {"six rows", GridBars(6), 6},
        {"no grid", {}, 0},
        {"rows whose bars touch the next row's", GridBars(6, 100, 7), 0},
        {"too narrow", GridBars(6, 100, 17, 40), 0},
        {"taller than half a line", GridBars(6, 100, 30, 110, 20), 0},
        {"not dark", GridBars(6, 100, 17, 110, 7, qRgb(140, 140, 140)), 0},
        {"a dark area", {{300, 100, 400, 400}}, 0},
        {"a dark area beside the rows", Joined(GridBars(6), {{500, 0, 300, 700}}), 6},
        {"two grids: the one with more rows", Joined(GridBars(6), GridBars(9, 600, 20)), 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowsSeenOn(c.bars), c.rows) << c.what;
    }
}

TEST(GridRowsSeenTest, TheMarkIsARunOfLowerHalfBlocks) {
    EXPECT_EQ(kGridRowMark.size() % 3, 0u);
    for (std::size_t at = 0; at < kGridRowMark.size(); at += 3) {
        EXPECT_EQ(kGridRowMark.substr(at, 3), "\u2584");
    }
}

} // namespace
