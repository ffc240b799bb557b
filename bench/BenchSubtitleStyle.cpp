/*
 * Gives one subtitle style in two forms: an Advanced SubStation script head written as text for
 * libass, and the core's style record, with the font size and alignment converted. On the core
 * side, SetUpDisplay gives a display the page renderer, this style and a full-frame mapping, and
 * AppendEventRecord adds text events to a page block.
 */
#include "bench/BenchSubtitleStyle.h"

#include "subtitles/display/TPageRenderer.h"
#include "subtitles/display/TSubDisplay.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/model/tests/TestStyleRecord.h"

namespace {

// Advanced SubStation's keypad alignment in SubStation v4 numbering: the bottom row keeps 1-3, the top
// row is 5-7 and the middle row 9-11.
int V4Alignment(int keypad) {
    // Keypad must be 1-9 so that row is 0-2. Example: keypad 8 (top middle) gives column 2, row 2,
    // so 4 + 2 = 6; keypad 5 gives 8 + 2 = 10.
    const int column = (keypad - 1) % 3 + 1;
    const int row = (keypad - 1) / 3;
    constexpr int kRowBase[] = {0, 8, 4};
    return kRowBase[row] + column;
}

} // namespace

std::string BenchSubtitleStyle::AssScriptHead(int width, int height) const {
    const std::string margin = std::to_string(marginV);
    // The script keeps the keypad alignment as given, because v4.00+ scripts use that numbering;
    // only the record is converted.
    return "[Script Info]\nScriptType: v4.00+\nPlayResX: " + std::to_string(width) +
           "\nPlayResY: " + std::to_string(height) +
           "\nWrapStyle: 0\n\n"
           "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
           "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
           "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
           "Style: Default,DejaVu Sans," +
           std::to_string(pixelSize) +
           ",&H00FFFFFF,&H0000FFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,1," +
           std::to_string(alignment) + ",10,10," + margin +
           ",1\n\n[Events]\n"
           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
}

TSubtitleStyleRecord BenchSubtitleStyle::StyleRecord() const {
    // Pixels to points at 96 per inch is a factor of 72/96 = 3/4, truncated: 48 px gives 36 pt,
    // and 50 px gives 37.
    return TestStyleRecord({.fontSize = pixelSize * 3 / 4,
                            .secondary = 0x00FFFF,
                            .outline = 2,
                            .shadow = 1,
                            .alignment = V4Alignment(alignment),
                            .marginV = marginV});
}

void BenchSubtitleStyle::AppendEventRecord(std::vector<std::byte>& block, std::int32_t start,
                                           std::int32_t end, int width, int height, const std::string& text) {
    TTextEvent event;
    TTextEventRecord* record = event.AttachRecord(nullptr);
    record->head.start = start;
    record->head.end = end;
    record->head.resX = width;
    record->head.resY = height;
    // Each byte of `text` becomes one UTF-16 unit.
    event.SetText(std::u16string(text.begin(), text.end()), false);
    // The record goes at the block's end; the size is read after SetText, so it covers the text.
    const std::size_t at = block.size();
    block.resize(at + event.GetRecordSize());
    event.WriteRecord(block.data() + at, event.GetRecordSize());
}

void BenchSubtitleStyle::SetUpDisplay(TSubDisplay& display, int width, int height) const {
    display.SetLayouter(std::make_unique<TPageRenderer>());
    display.SetStyle(StyleRecord());
    display.SetEnabled(true, true);
    TSubScreenControler mapping(TScreenSize{width, height});
    mapping.SetFrameRect(0, 0, width, height);
    mapping.SetAreaRect(0, 0, width, height);
    // Called after both rects are set, because RenderAll below reads the computed mapping.
    mapping.ComputeRects();
    display.RenderAll(&mapping, true);
}
