// The locked ratio: how each kind of text reads, that what is shown reads back as the same ratio, and
// that the kept number does not drift while its text is shown.
#include "player/dialogs/aspect/TLockRatio.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Holds the typed text, the ratio Read must return, and the text Read must leave behind.
struct ParseCase {
    const char* text;
    double ratio;
    const char* shown;
};

TEST(LockRatioTest, TextsReadAsTheirRatioAndShowRoundedToHundredths) {
    // ':' and '/' both separate the two numbers. A single decimal number is taken as number:1, a
    // zero second number counts as 1, and spaces inside are dropped. Zero or negative parts give
    // kFallback. The shown form is right-aligned to five characters, so 11.50 has no leading
    // space.
    const ParseCase cases[] = {
        {"16:9", 16.0 / 9, " 1.78:1"},
        {"4/3", 4.0 / 3, " 1.33:1"},
        {" 2.00:1", 2.0, " 2.00:1"},
        {" 1.85:1", 1.85, " 1.85:1"},
        {"2.35", 2.35, " 2.35:1"},
        {"21:20", 1.05, " 1.05:1"},
        {"1.05:1", 1.05, " 1.05:1"},
        {"2.40:1", 2.4, " 2.40:1"},
        {" 1. 5:1", 1.5, " 1.50:1"},
        {"1:0", 1.0, " 1.00:1"},
        {"2.5:0", 2.5, " 2.50:1"},
        {"4.2:2", 2.1, " 2.10:1"},
        {"abc", TLockRatio::kFallback, " 1.33:1"},
        {"16", TLockRatio::kFallback, " 1.33:1"},
        {"0:1", TLockRatio::kFallback, " 1.33:1"},
        {"0.0:5", TLockRatio::kFallback, " 1.33:1"},
        {"-16:9", TLockRatio::kFallback, " 1.33:1"},
        {"16:-9", TLockRatio::kFallback, " 1.33:1"},
        {"11.5", 11.5, "11.50:1"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        TLockRatio lock;
        std::string text = c.text;
        // Read both returns the ratio and rewrites the text in place with its shown form.
        EXPECT_NEAR(lock.Read(text), c.ratio, 1e-9);
        EXPECT_EQ(text, c.shown);
    }
}

TEST(LockRatioTest, AnEmptyTextCountsAsOneAndStaysEmpty) {
    TLockRatio lock;
    std::string text;
    // Read handles the empty text itself: it returns 1 and leaves the text alone, while Parse
    // alone gives no value.
    EXPECT_EQ(lock.Read(text), 1.0);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(TLockRatio::Parse("").has_value());
}

TEST(LockRatioTest, EveryShownRatioFromOneToFourReadsBackAsItself) {
    for (int hundredths = 100; hundredths <= 399; ++hundredths) {
        const double ratio = hundredths / 100.0;
        const std::string shown = TLockRatio::Format(ratio);
        char expected[16];
        // Builds the expected text from integers, without floating-point formatting; for example,
        // 105 gives " 1.05:1".
        std::snprintf(expected, sizeof expected, "%2d.%02d:1", hundredths / 100, hundredths % 100);
        ASSERT_EQ(shown, expected);
        const std::optional<double> read = TLockRatio::Parse(shown);
        ASSERT_TRUE(read.has_value()) << shown;
        EXPECT_NEAR(*read, ratio, 1e-9) << shown;
        EXPECT_EQ(TLockRatio::Format(*read), shown);
    }
}

TEST(LockRatioTest, TheKeptRatioDoesNotDriftWhileItsTextIsShown) {
    TLockRatio lock;
    std::string text = "16:9";
    lock.Read(text);
    for (int read = 0; read < 20; ++read) {
        // After the first read the text is " 1.78:1". Reading that shown text again returns the
        // exact 16/9 that was kept, not 1.78.
        EXPECT_DOUBLE_EQ(lock.Read(text), 16.0 / 9) << "read " << read;
    }
    EXPECT_EQ(text, " 1.78:1");
    // Any other text, even one of the same value without the leading space, is parsed anew.
    text = "1.78:1";
    EXPECT_DOUBLE_EQ(lock.Read(text), 1.78) << "a text the user typed is read anew";
    EXPECT_EQ(text, " 1.78:1");
}

} // namespace
