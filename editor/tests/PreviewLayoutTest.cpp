// The events preview's geometry and the captured frames it shows: row heights, column widths, side
// bands, column counts with hostile frame counts, header texts, and frames turned the right way up.
#include "editor/TCapturedFrameImage.h"
#include "editor/TPreviewLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace pl = preview_layout;

TEST(PreviewLayoutTest, RowsAfterAResize) {
    struct Case {
        const char* name;
        int gridHeight;
        pl::TRows before;
        pl::TRows after;
    };
    // With a 15-pixel scroll bar the room is gridHeight - 17 - 15 - 6.
    const Case cases[] = {
        {"preview: all the room to row 1", 238, {2, 50, 0}, {2, 200, 0}},
        {"preview: no room", 20, {2, 50, 0}, {2, 0, 0}},
        {"transcriber: row 1 kept, row 2 the rest", 238, {3, 120, 40}, {3, 120, 80}},
        {"transcriber: row 1 shrinks to the room", 138, {3, 150, 40}, {3, 70, 30}},
        {"transcriber: less than 60 pixels", 88, {3, 40, 20}, {3, 30, 30}},
        {"transcriber: row 2 under 30 takes 30 from row 1", 238, {3, 180, 40}, {3, 170, 30}},
        {"transcriber: a row 1 never laid out gets half", 238, {3, 0, 0}, {3, 100, 100}},
    };
    // At 238 the room is 238 - 17 - 15 - 6 = 200. A transcriber's row 2 keeps at least 30: at 138
    // (room 100) row 1 becomes 70, and with row 1 at 180 row 2 would get 20, so row 1 gives up 10.
    // With less than 60 of room both rows get 30.
    for (const Case& c : cases) {
        const pl::TRows rows = pl::Relayout(c.gridHeight, 15, c.before);
        EXPECT_EQ(rows.Row1, c.after.Row1) << c.name;
        EXPECT_EQ(rows.Row2, c.after.Row2) << c.name;
    }
}

TEST(PreviewLayoutTest, ColumnsAndBands) {
    // A column width is the row height times the aspect, cut to an int: 100 x 4/3 = 133.3 gives
    // 133, and 90 x 16/9 gives 160.
    EXPECT_EQ(pl::ColumnWidth(100, 4.0 / 3.0), 133);
    EXPECT_EQ(pl::ColumnWidth(90, 16.0 / 9.0), 160);
    // The side band is half of what the width leaves beside a column of that aspect: (200 - 133) /
    // 2 = 33.5, cut to 33, and 0 when the width is exactly the column's.
    EXPECT_EQ(pl::SideBand(200, 100, 4.0 / 3.0), 33);
    EXPECT_EQ(pl::SideBand(133, 100, 4.0 / 3.0), 0);
    EXPECT_DOUBLE_EQ(pl::ScriptAspect(1920, 1080), 16.0 / 9.0);
    EXPECT_DOUBLE_EQ(pl::ScriptAspect(0, 1080), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(pl::ScriptAspect(640, 0), 4.0 / 3.0);
    EXPECT_DOUBLE_EQ(pl::ScriptAspect(-640, 480), 4.0 / 3.0);
    // A hostile script's sides: the columns sized from its aspect stay within the int range.
    EXPECT_EQ(pl::ColumnWidth(100, pl::ScriptAspect(INT32_MAX, 1)), 1600);
    EXPECT_EQ(pl::ColumnWidth(100, pl::ScriptAspect(1, INT32_MAX)), 6);
}

TEST(PreviewLayoutTest, ColumnCounts) {
    struct Case {
        bool transcriber;
        int slotCount;
        int32_t frames;
        int columns;
    };
    // Without the transcriber the count is one more than the slots (7 gives 8), and 0 slots still
    // give 2. With it, the count is one more than the frames to capture, where a negative setting
    // counts as none and a huge one is held at kMaxFramesToCapture.
    const Case cases[] = {
        {false, 0, 30, 2},                                 // a script without events
        {false, 7, 30, 8},                                 // one column a slot
        {true, 7, 30, 31},                                 // one column a frame
        {true, 0, 0, 1},                                   // nothing captured
        {true, 0, -5, 1},                                  // a negative setting captures nothing
        {true, 0, INT32_MAX, pl::kMaxFramesToCapture + 1}, // a huge one is held
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pl::ColumnCount(c.transcriber, c.slotCount, c.frames), c.columns)
            << c.transcriber << " " << c.slotCount << " " << c.frames;
    }
    EXPECT_EQ(pl::FramesToCapture(-1), 0);
    EXPECT_EQ(pl::FramesToCapture(INT32_MIN), 0);
}

TEST(PreviewLayoutTest, HeaderTexts) {
    // Times are milliseconds shown as hours:minutes:seconds and hundredths: 61500 is 0:01:01.50,
    // and 3723450 is 3723.45 seconds, 1:02:03.45.
    EXPECT_EQ(pl::SlotHeader(3, 61500, 2250, 2), "3 - 0:01:01.50 - (0:00:02.25) - 2");
    EXPECT_EQ(pl::FrameHeader(5, 3723450), "5 - 1:02:03.45");
}

namespace {

// Lays six 32-bit words at the start of a zeroed TFrameInfo: two zeros, then time, height, width
// and bits per pixel, the order in which ReadFrameInfo is expected to read them, as the Time check
// shows.
TFrameInfo Info(int32_t time, int32_t height, int32_t width, int32_t bits) {
    TFrameInfo info{};
    const int32_t words[] = {0, 0, time, height, width, bits};
    std::memcpy(info.data(), words, sizeof words);
    return info;
}

} // namespace

TEST(CapturedFrameTest, RowsBottomUpBecomeTopDown) {
    // 3 x 2, 24-bit, blue green red; the bottom row first. Packed rows (9 bytes) and rows padded to 12.
    const uint8_t bottom[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const uint8_t top[9] = {10, 11, 12, 13, 14, 15, 16, 17, 18};
    // Three 24-bit pixels make 9 bytes a row; the padded run uses 12, the next multiple of 4, and
    // fills the gap with 0xEE.
    for (const std::size_t stride : {std::size_t{9}, std::size_t{12}}) {
        std::vector<uint8_t> bytes(stride * 2, 0xEE);
        std::memcpy(bytes.data(), bottom, 9);
        std::memcpy(bytes.data() + stride, top, 9);
        const TCapturedFrameFields fields = ReadFrameInfo(Info(1234, 2, 3, 24));
        EXPECT_EQ(fields.Time, 1234);
        const QImage image = CapturedFrameImage(bytes.data(), uint32_t(bytes.size()), fields);
        ASSERT_FALSE(image.isNull()) << stride;
        // Image row 0 comes from the second stored row, and each pixel's bytes are blue, green,
        // red: bytes 10, 11, 12 read as red 12, green 11, blue 10.
        EXPECT_EQ(image.pixel(0, 0), qRgb(12, 11, 10));
        EXPECT_EQ(image.pixel(2, 0), qRgb(18, 17, 16));
        EXPECT_EQ(image.pixel(0, 1), qRgb(3, 2, 1));
        EXPECT_EQ(image.pixel(2, 1), qRgb(9, 8, 7));
    }
}

TEST(CapturedFrameTest, ThirtyTwoBitFrames) {
    const uint8_t bytes[8] = {30, 20, 10, 0, 60, 50, 40, 0}; // 1 x 2: bottom then top
    const QImage image = CapturedFrameImage(bytes, 8, ReadFrameInfo(Info(0, 2, 1, 32)));
    ASSERT_FALSE(image.isNull());
    // Each pixel takes four bytes, and the fourth byte is not in the expected colour; the second
    // stored pixel, 60 50 40, is the top one.
    EXPECT_EQ(image.pixel(0, 0), qRgb(40, 50, 60));
    EXPECT_EQ(image.pixel(0, 1), qRgb(10, 20, 30));
}

TEST(CapturedFrameTest, FieldsThatDoNotMatchTheBytesGiveNoImage) {
    const std::vector<uint8_t> bytes(64, 0);
    struct Case {
        const char* name;
        const void* pixels;
        uint32_t size;
        TFrameInfo info;
    };
    // A 3 x 2 24-bit frame needs 18 bytes packed or 24 padded, so 17 and 30 both miss; 100000
    // pixels of 4 bytes is far beyond the 64 bytes given.
    const Case cases[] = {
        {"no pixels", nullptr, 18, Info(0, 2, 3, 24)},
        {"unknown depth", bytes.data(), 12, Info(0, 2, 3, 12)},
        {"zero width", bytes.data(), 0, Info(0, 2, 0, 24)},
        {"negative height", bytes.data(), 18, Info(0, -2, 3, 24)},
        {"byte count short of the rows", bytes.data(), 17, Info(0, 2, 3, 24)},
        {"byte count beyond the rows", bytes.data(), 30, Info(0, 2, 3, 24)},
        {"huge side", bytes.data(), 64, Info(0, 1, 100000, 32)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(CapturedFrameImage(c.pixels, c.size, ReadFrameInfo(c.info)).isNull()) << c.name;
    }
}
