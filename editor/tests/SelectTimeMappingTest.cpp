// Select times and video times: the select's scale factor stretches times after its first subtitle
// (not its time ramp in milliseconds), the window's start lands on the DVD start, and the mapping
// back is the inverse, so that a time typed in hundredths shows as typed whatever the ramp.
#include "editor/SelectTimeMapping.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TimeScale.h"
#include "subtitles/scripts/ScrUtils.h"

#include <gtest/gtest.h>

namespace {

TSelect Select(int32_t first, int32_t dvdStart, double factor, int32_t ramp) {
    TSelect select;
    select.FirstSub = first;
    select.LastSub = first + 50000;
    select.DVDStart = dvdStart;
    select.ScaleFactor = factor;
    select.TimeRamp = ramp;
    return select;
}

// The time as the grid and the event editor show it, in hundredths.
std::string Shown(int32_t time) {
    std::string text;
    scrutils::FormatTimeMs(time, text);
    return text;
}

} // namespace

TEST(SelectTimeMappingTest, MapsBothWaysThroughTheScaleFactor) {
    struct Case {
        TSelect select;
        int32_t scriptTime;
        int32_t videoTime;
    };
    const Case cases[] = {
        {Select(10000, 100000, 1.0, 0), 10000, 100000},    // the window's start lands on the DVD start
        {Select(10000, 100000, 1.0, 0), 25000, 115000},    // ramp 0 keeps the spacing
        {Select(10000, 100000, 1.0, 0), 4000, 94000},      // before the window: moved only
        {Select(10000, 100000, 2.0, 7000), 15000, 110000}, // stretched by the factor, never by the ramp
        {Select(0, 0, 1.5, 0), 2000, 3000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SelectToVideoTime(c.select, c.scriptTime), c.videoTime) << c.scriptTime;
        EXPECT_EQ(VideoToSelectTime(c.select, c.videoTime), c.scriptTime) << c.videoTime;
    }
}

TEST(SelectTimeMappingTest, AVideoTimeBeforeTheDvdStartGivesZero) {
    const TSelect select = Select(10000, 100000, 1.0, 0);
    EXPECT_EQ(VideoToSelectTime(select, 50000), 0);
    EXPECT_EQ(VideoToSelectTime(select, 0), 0);
}

// A time typed for a select's event is stored as the script time that the select shows as that time:
// shown again, it reads as typed, for ramps that stretch or shrink the select, every hundredth from the
// DVD start to well past the select's last subtitle.
TEST(SelectTimeMappingTest, ATypedTimeShowsAsTyped) {
    struct Case {
        int32_t first;    // the first subtitle's script time
        int32_t dvdStart; // where the video shows it
        int32_t span;     // from the first to the last subtitle's start
        int32_t ramp;
    };
    const Case cases[] = {
        {1000, 2000, 30000, 1000}, // the first subtitle moved to 2.00 s, a ramp of +1.00 s
        {1000, 2000, 30000, -1000},     {0, 0, 45000, 370},      {5000, 1000, 7000, 13000},
        {60000, 95000, 600000, -12340}, {2500, 2500, 333, 2000}, {10000, 10000, 20000, -19990},
    };
    for (const Case& c : cases) {
        TSelect select = Select(c.first, c.dvdStart, TimeScaleFactor(c.span, c.ramp), c.ramp);
        int mismatches = 0;
        std::string example;
        for (int32_t typed = c.dvdStart; typed <= c.dvdStart + 3 * c.span; typed += 10) {
            const int32_t shown = SelectToVideoTime(select, VideoToSelectTime(select, typed));
            if (Shown(shown) != Shown(typed) && mismatches++ == 0) {
                example = Shown(typed) + " shows " + Shown(shown);
            }
        }
        EXPECT_EQ(mismatches, 0) << "ramp " << c.ramp << " over " << c.span << ": " << example;
    }
}
