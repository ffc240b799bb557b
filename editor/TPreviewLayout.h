#pragma once
// The geometry of the events preview strip: row heights after a resize, the column width for an
// aspect ratio, the side bands left and right of a picture in a wider cell, the column count of each
// mode and the header text of a column.
#include <cstdint>
#include <string>

namespace preview_layout {

inline constexpr int kHeaderHeight = 17;
inline constexpr int kFixedColumnWidth = 20;
inline constexpr int kMinRowHeight = 30;
// The ring of captured frames is the transcriber's strip: one column a frame, this many at most
// (a larger or negative setting is held within 0 ... this).
inline constexpr int32_t kMaxFramesToCapture = 1000;

struct TRows {
    int RowCount = 2; // the header row included
    int Row1 = 0;
    int Row2 = 0;
};

// The picture rows after the grid got `gridHeight` pixels: the room left below the header and the
// scroll bar goes to row 1 alone, or is shared with row 2 (row 1 kept when it fits, halves when row
// 1 was never laid out, each row at least 30 pixels).
TRows Relayout(int gridHeight, int scrollBarHeight, TRows rows);
// The default column width for a picture row of that height.
int ColumnWidth(int rowHeight, double aspect);
// The band left (and right) of a picture of the cell's height in a cell that is wider.
int SideBand(int cellWidth, int cellHeight, double aspect);
// The frames to capture for the setting, held within 0 ... kMaxFramesToCapture.
int32_t FramesToCapture(int32_t setting);
// Preview: one column a slot after the fixed one, 2 columns without slots; transcriber: one a frame.
int ColumnCount(bool transcriber, int slotCount, int32_t framesSetting);
// The aspect of a script's play resolution, 4/3 when either side is not positive. A script's sides
// are what its file says: the aspect is held to 1/16 .. 16, so that the preview's columns and
// pictures sized from it stay within the int range.
inline constexpr double kMinScriptAspect = 1.0 / 16;
inline constexpr double kMaxScriptAspect = 16.0;
double ScriptAspect(int32_t playResX, int32_t playResY);
// "%d - %s - (%s) - %d": column, slot start, slot duration, event count.
std::string SlotHeader(int column, int32_t start, int32_t duration, int count);
// "%d - %s": column, frame time.
std::string FrameHeader(int column, int32_t time);

} // namespace preview_layout
