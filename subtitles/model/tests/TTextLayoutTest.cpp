/*
 * Tests line wrapping and layout measures: each test lays out a text through a LayoutFixture with
 * a wrap style, then checks the lines the fixture reports (joined by '|'), its extent as width and
 * height, or fields of the event's text record. Tests that set the resolution or margins first
 * drive the event by hand in a fixed order: AttachRecord, write the record, SetText, BuildRuns,
 * SetStyleAndScreen, then LayoutWith. A default line is 20 pixels high.
 */
#include "LayoutFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Usable width: 640 less the style's margins of 10 = 620; a word of 5 letters is 50 pixels, a blank 10.
struct WrapCase {
    // Label for SCOPED_TRACE; an empty `lines` means only that no line break may appear, and width
    // and height are the expected extent.
    const char* what;
    std::u16string text;
    std::int32_t wrapStyle;
    std::string lines;
    std::int32_t width;
    std::int32_t height;
};

TEST(TTextLayoutTest, WrapStylesBreakLinesByTheirRules) {
    // Worked widths: 20 words are 20 x 50 + 19 x 10 = 1190, and ten of them make 590, which fits
    // in 620. 15 words are 890; equal width takes 8 words, 400 + 70 = 470, while filling takes 10,
    // since 11 would be 650.
    const WrapCase cases[] = {
        // 20 words: 1190 pixels, twice the usable width: two lines of ten words.
        {"equal width, twice as wide", Words(20, 5), 0,
         "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj|kkkkk lllll mmmmm nnnnn ooooo ppppp "
         "qqqqq "
         "rrrrr sssss ttttt",
         590, 40},
        // 15 words: 890 pixels; equal width aims at 445 per line, filling takes what fits in 620.
        {"equal width, one and a half", Words(15, 5), 0,
         "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh|iiiii jjjjj kkkkk lllll mmmmm nnnnn ooooo", 470,
         40},
        {"equal width, style 3", Words(15, 5), 3,
         "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh|iiiii jjjjj kkkkk lllll mmmmm nnnnn ooooo", 470,
         40},
        {"filling", Words(15, 5), 1,
         "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj|kkkkk lllll mmmmm nnnnn ooooo", 590,
         40},
        {"filling, soft break ignored", u"aaaaa\\nbbbbb", 1, "aaaaa bbbbb", 110, 20},
        {"filling, hard break", u"aaaaa\\Nbbbbb", 1, "aaaaa|bbbbb", 50, 40},
        {"style 4 breaks at soft breaks", u"aaaaa\\nbbbbb", 4, "aaaaa|bbbbb", 50, 40},
        {"no wrapping stays on one line", Words(15, 5), 2, std::string(), 890, 20},
        {"no wrapping breaks at both breaks", u"aa\\nbbb\\Ncccc", 2, "aa|bbb|cccc", 40, 60},
        {"two hard breaks give an empty line", u"aa\\N\\Nbb", 1, "aa||bb", 20, 60},
        {"unknown style leaves one unbroken line", Words(15, 5), 7, std::string(), 0, 0},
        {"one unbreakable word wider than the screen", std::u16string(100, u'x'), 0, std::string(100, 'x'),
         1000, 20},
        {"a tag inside a word moves with it",
         u"aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa "
         u"aaa{\\b1}aaaaaa",
         1, "aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa aaaaa|aaaaaaaaa", 590, 40},
    };
    for (const WrapCase& test : cases) {
        SCOPED_TRACE(test.what);
        LayoutFixture layout;
        layout.LayOut(test.text, test.wrapStyle);
        // The no-wrapping cases give no line text to compare, so they only assert that the layout
        // broke no line.
        if (!test.lines.empty()) {
            EXPECT_EQ(layout.Lines(), test.lines);
        } else {
            EXPECT_EQ(layout.Lines().find('|'), std::string::npos);
        }
        EXPECT_EQ(layout.Extent(), std::make_pair(test.width, test.height));
    }
}

TEST(TTextLayoutTest, FirstRunOfEachLineHoldsTheLineHeight) {
    LayoutFixture layout;
    // The first line's 30-point text is 40 pixels high and the second is 40 too, so the extent's
    // height is 40 + 40 = 80.
    layout.LayOut(u"aa{\\fs30}bb\\Ncc", 1);
    // The first line holds a 30-point word (40 pixels), the second only 30-point text too after the tag.
    const TTextRun* first = layout.event.GetRun(kFirstRun);
    EXPECT_EQ(first->height, 40);
    EXPECT_EQ(layout.Extent(), std::make_pair(60, 80));
}

TEST(TTextLayoutTest, WrapOverrideAppliesToOneLayoutOnly) {
    LayoutFixture layout;
    // The third argument overrides the wrap style for this layout only: filling breaks the
    // 890-pixel text, yet the record still holds style 2.
    layout.LayOut(Words(15, 5), 2, 1);
    EXPECT_NE(layout.Lines().find('|'), std::string::npos);
    EXPECT_EQ(layout.event.GetTextRecord()->wrapStyle, 2);
}

TEST(TTextLayoutTest, ScalesComeFromTheScriptResolution) {
    struct Case {
        std::int32_t resX;
        std::int32_t resY;
        double scaleX;
        double scaleY;
        std::int32_t lineHeight; // 15 points x the vertical scale, truncated, at 96 pixels per inch
    };
    // Against a 640-pixel screen, 320 doubles the scale. A missing axis takes the other's scale,
    // and 0 x 0 means 1. For 960 rows the scale is 0.5, so 15 points becomes 7 after truncation,
    // and 7 x 96 / 72 = 9.33 gives 9.
    const Case cases[] = {{0, 0, 1.0, 1.0, 20},
                          {320, 240, 2.0, 2.0, 40},
                          {320, 0, 2.0, 2.0, 40},
                          {0, 960, 0.5, 0.5, 9},
                          {640, 240, 1.0, 2.0, 40}};
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.resX << " x " << test.resY);
        LayoutFixture layout;
        // The following lines write through GetTextRecord(), so after this call the event holds a
        // record.
        layout.event.AttachRecord(nullptr);
        layout.event.GetTextRecord()->head.resX = test.resX;
        layout.event.GetTextRecord()->head.resY = test.resY;
        layout.event.SetText(u"ab", false);
        layout.event.BuildRuns();
        layout.event.SetStyleAndScreen(&layout.style, &layout.mapping);
        layout.event.LayoutWith(layout.pool, -1);
        EXPECT_DOUBLE_EQ(layout.event.GetScaleX(), test.scaleX);
        EXPECT_DOUBLE_EQ(layout.event.GetScaleY(), test.scaleY);
        EXPECT_EQ(layout.Extent().second, test.lineHeight);
    }
}

// At 320 x 240 the event's own margins are doubled (15 to 30, 7 to 14), while the style's right
// margin of 10 is used unscaled.
TEST(TTextLayoutTest, EffectiveMarginsScaleEventMarginsAndTakeStyleMarginsAsTheyAre) {
    LayoutFixture layout;
    layout.event.AttachRecord(nullptr);
    TTextEventRecord& record = *layout.event.GetTextRecord();
    record.head.resX = 320;
    record.head.resY = 240;
    record.marginL = 15;
    record.marginV = 7;
    layout.event.SetText(u"ab", false);
    layout.event.BuildRuns();
    layout.event.SetStyleAndScreen(&layout.style, &layout.mapping);
    layout.event.LayoutWith(layout.pool, -1);
    EXPECT_EQ(record.effectiveMarginL, 30);
    EXPECT_EQ(record.effectiveMarginR, 10);
    EXPECT_EQ(record.effectiveMarginV, 14);
    EXPECT_EQ(record.alignment, 2) << "the style's alignment is copied in";
}

// A picture drawn at a fraction (or a multiple) of the script's resolution takes the style's margins as
// script units too, when its mapping says so: a 320 x 240 script on 640 x 480 doubles them all.
TEST(TTextLayoutTest, AMappingOfScriptUnitStyleMarginsScalesThemLikeTheEventsOwn) {
    LayoutFixture layout;
    // With this flag set, the style's margins of 10 are doubled to 20 as well, like the event's
    // own.
    layout.mapping.SetStyleMarginsInScriptUnits(true);
    layout.event.AttachRecord(nullptr);
    TTextEventRecord& record = *layout.event.GetTextRecord();
    record.head.resX = 320;
    record.head.resY = 240;
    record.marginL = 15;
    layout.event.SetText(u"ab", false);
    layout.event.BuildRuns();
    layout.event.SetStyleAndScreen(&layout.style, &layout.mapping);
    layout.event.LayoutWith(layout.pool, -1);
    EXPECT_EQ(record.effectiveMarginL, 30) << "the event's own";
    EXPECT_EQ(record.effectiveMarginR, 20) << "the style's 10";
    EXPECT_EQ(record.effectiveMarginV, 20) << "the style's 10";
    // Assign must carry the flag, or copies of the mapping would lay out with unscaled style
    // margins.
    TSubScreenControler copy;
    copy.Assign(layout.mapping);
    EXPECT_TRUE(copy.GetStyleMarginsInScriptUnits()) << "a copy of the mapping keeps it";
}

TEST(TTextLayoutTest, AbsurdMarginsAndSizesLayOutWithoutOverflow) {
    // Whatever the margin, the width must not fall below one 50-pixel word and the height not
    // below one 20-pixel line, which rules out a wrapped result in the integer arithmetic.
    for (const std::int32_t margin : {INT32_MAX, INT32_MIN, -100000}) {
        SCOPED_TRACE(margin);
        LayoutFixture layout;
        layout.style.marginL = margin;
        layout.style.marginR = margin;
        layout.LayOut(Words(5, 5), 0);
        const auto [width, height] = layout.Extent();
        EXPECT_GE(width, 50);
        EXPECT_GE(height, 20);
    }
    LayoutFixture huge;
    huge.style.fontSize = INT32_MAX;
    huge.LayOut(u"{\\fs32767}ab cd", 0);
    EXPECT_GE(huge.Extent().first, 0);
    EXPECT_GE(huge.Extent().second, 0);
}

TEST(TTextLayoutTest, AlignmentTagsStayThroughLayout) {
    LayoutFixture layout;
    layout.LayOut(u"{\\an8}top", 1);
    // \an8 is kept as value 6 plus the override bit, while \a9 is kept as 9, and a later \blur
    // adds nothing to the lines.
    EXPECT_EQ(layout.event.GetTextRecord()->alignment, kOverrideTagBit + 6);
    layout.LayOut(u"{\\a9}x{\\blur3}y", 1);
    EXPECT_EQ(layout.event.GetTextRecord()->alignment, kOverrideTagBit + 9);
    EXPECT_EQ(layout.Lines(), "xy") << "\\blur is read, not shown";
}

TEST(TTextLayoutTest, MeasureLineStopsAtTheFirstLineEnd) {
    LayoutFixture layout;
    layout.LayOut(u"aa bbb\\Ncccc", 1);
    const TTextRun* first = layout.event.GetRun(kFirstRun);
    // With false, measuring stops at \N: 20 + 10 + 30 = 60. With true it measures beyond that line
    // end and gives 110.
    EXPECT_EQ(TTextLayout::MeasureLine(layout.event, first, false), 60);
    EXPECT_EQ(TTextLayout::MeasureLine(layout.event, first, true), 110);
}

} // namespace
