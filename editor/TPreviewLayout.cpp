/*
 * Pure functions of the preview grid's sizes and settings, holding no state; header times are
 * formatted by the script utilities.
 */
#include "editor/TPreviewLayout.h"

#include "subtitles/scripts/ScrUtils.h"

#include <algorithm>
#include <cmath>

namespace preview_layout {

namespace {

std::string TimeText(int32_t ms) {
    std::string text;
    scrutils::FormatTimeMs(ms, text);
    return text;
}

} // namespace

TRows Relayout(int gridHeight, int scrollBarHeight, TRows rows) {
    const int room = std::max(0, gridHeight - kHeaderHeight - scrollBarHeight - 6);
    // A header row and one picture row: that row takes all the room.
    if (rows.RowCount < 3) {
        rows.Row1 = room;
        return rows;
    }
    // A first row that was never laid out (under the minimum) shares the room with the second.
    if (room < rows.Row1 || rows.Row1 < kMinRowHeight) {
        rows.Row1 = rows.Row1 < kMinRowHeight ? room / 2 : room;
    }
    // Grid 200, scroll bar 17: room 160. A row 1 of 0 becomes 80 and row 2 gets 80. A row 1 of 150
    // leaves only 10, so the rows become 130 and 30.
    if (room - rows.Row1 > kMinRowHeight - 1) {
        rows.Row2 = room - rows.Row1;
    } else {
        // Under 60 pixels both rows keep 30 and overrun the room.
        rows.Row1 = room < 2 * kMinRowHeight ? kMinRowHeight : room - kMinRowHeight;
        rows.Row2 = kMinRowHeight;
    }
    return rows;
}

int ColumnWidth(int rowHeight, double aspect) {
    // Truncated toward zero: height 100 at 4/3 gives 133.
    return static_cast<int>(std::trunc(rowHeight * aspect));
}

int SideBand(int cellWidth, int cellHeight, double aspect) {
    return (cellWidth - ColumnWidth(cellHeight, aspect)) / 2;
}

int32_t FramesToCapture(int32_t setting) {
    return std::clamp(setting, 0, kMaxFramesToCapture);
}

int ColumnCount(bool transcriber, int slotCount, int32_t framesSetting) {
    if (transcriber) {
        // One column a frame, plus the fixed column.
        return FramesToCapture(framesSetting) + 1;
    }
    return slotCount > 0 ? slotCount + 1 : 2;
}

double ScriptAspect(int32_t playResX, int32_t playResY) {
    if (playResX <= 0 || playResY <= 0) {
        return 4.0 / 3.0;
    }
    return std::clamp(static_cast<double>(playResX) / playResY, kMinScriptAspect, kMaxScriptAspect);
}

std::string SlotHeader(int column, int32_t start, int32_t duration, int count) {
    return std::to_string(column) + " - " + TimeText(start) + " - (" + TimeText(duration) + ") - " +
           std::to_string(count);
}

std::string FrameHeader(int column, int32_t time) {
    return std::to_string(column) + " - " + TimeText(time);
}

} // namespace preview_layout
