/*
 * Fixes by GoogleTest cases how the scrutils text helpers behave, in their 8-bit and UTF-16 forms:
 * search, key and field tokens, time text both ways, line reading, file-name pieces, packed times,
 * replace-all and the alignment maps. Each case checks results and moved positions against fixed
 * inputs.
 */
#include "subtitles/scripts/ScrUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace scrutils;

namespace {

// Positions are 1-based and 0 means no match: the "A" of "xAB" is character 2. The argument true
// makes the search case-sensitive; the wide form also folds é with É.
TEST(ScrUtils, FindTextPos) {
    EXPECT_EQ(FindTextPos("xAB", "ab", false), 2);
    EXPECT_EQ(FindTextPos("xAB", "ab", true), 0);
    EXPECT_EQ(FindTextPos("xAB", "AB", true), 2);
    EXPECT_EQ(FindTextPos("ab", "abc", false), 0);
    EXPECT_EQ(FindTextPos("abc", "", false), 0);
    EXPECT_EQ(FindTextPosW(u"x\u00e9AB", u"\u00c9ab", false), 2);
    EXPECT_EQ(FindTextPosW(u"x\u00e9AB", u"\u00c9ab", true), 0);
}

// The last argument caps the key, so 3 turns "abcdef:x" into "abc". A line without ':' is all key
// and still succeeds.
TEST(ScrUtils, ReadKeyToken) {
    struct Case {
        std::string line;
        std::string key;
        std::size_t pos;
    };
    const std::vector<Case> cases = {
        {"Title: My film", "Title", 7}, // position on 'M'
        {"Title:X", "Title", 6},        // no blank: position on 'X'
        {"Title:", "Title", 5},         // the ':' is the last character: not skipped
        {"Title: ", "Title", 6},        // the blank is the last character: not skipped
        {"NoColon", "NoColon", 7},
    };
    for (const Case& c : cases) {
        std::size_t pos = 0;
        std::string key;
        EXPECT_TRUE(ReadKeyToken(c.line, pos, key, 300));
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(pos, c.pos) << c.line;
    }
    std::size_t pos = 0;
    std::string key;
    ReadKeyToken("abcdef:x", pos, key, 3);
    EXPECT_EQ(key, "abc");
}

// With skipBlank, "a, b,c , " gives "a", "b", "c ", " ": a blank before a comma stays in its
// field, and the final blank stays because it ends the line. A limit of 0 fails the read.
TEST(ScrUtils, ReadFieldToken) {
    const std::string line = "a, b,c , ";
    std::size_t pos = 0;
    std::string field;
    std::vector<std::string> fields;
    while (ReadFieldToken(line, pos, field, 300, true)) {
        fields.push_back(field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b", "c ", " "}));

    pos = 0;
    ASSERT_TRUE(ReadFieldToken("a, b", pos, field, 300, false));
    ASSERT_TRUE(ReadFieldToken("a, b", pos, field, 300, false));
    EXPECT_EQ(field, " b");
    pos = 0;
    EXPECT_FALSE(ReadFieldToken("abc", pos, field, 0, false));
}

// 1:02:03 adds up to 3600000 + 120000 + 3000 = 3723000 ms. One fraction digit counts as hundredths
// before text or the end (".4" adds 40) but as tenths before a blank (400). A missing fraction or
// field gives -1, as do five-digit hours, while 9999 h saturates at INT32_MAX. Inner blanks, a
// leading sign and empty fields (read as zero) are accepted, and reading stops at a line end.
TEST(ScrUtils, TimeText) {
    struct Case {
        std::string text;
        int32_t ms;
    };
    const std::vector<Case> cases = {
        {"1:02:03.4", 3723040},
        {"0:00:05", -1},
        {"0:00:01.5", 1050},
        {"0:01:02.03", 62030},
        {"12:34", -1},
        {"0: 1:02.03", 62030},
        {"0:00:01.5 ", 1500},
        {"12345:00:00.00", -1},
        {"-0:00:01.50", -1500},
        {" -1:00:00.00", -3600000},
        {"9999:59:59.99", INT32_MAX},
        {"1234:5:6.7", INT32_MAX},
        {"::.", 0},
        {"0:00:01.5\r\n0:00:02.00", 1050},
        // the written form, also with text after it, and near forms
        {"9:59:59.99", 35999990},
        {"1:02:03.45 and more", 3723450},
        {"1:02:03.4x", 3723040},
        {"1:02:03.4 ", 3723400},
        {"1:0a:03.45", 3603450},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseTimeText(c.text, true), c.ms) << c.text;
        EXPECT_EQ(ParseTimeTextW(std::u16string(c.text.begin(), c.text.end()), true), c.ms) << c.text;
    }
    // False negates the result, so 1000 ms comes back as -1000.
    EXPECT_EQ(ParseTimeText("0:00:01.00", false), -1000);

    // Formatting truncates to hundredths (49 ms gives .04) and answers false for a negative time
    // while writing its magnitude; INT32_MIN's 2147483648 ms becomes 596:31:23.64.
    std::string out;
    EXPECT_TRUE(FormatTimeMs(3723049, out));
    EXPECT_EQ(out, "1:02:03.04");
    EXPECT_FALSE(FormatTimeMs(-1500, out));
    EXPECT_EQ(out, "0:00:01.50");
    std::u16string wide;
    EXPECT_TRUE(FormatTimeMsW(36000000, wide));
    EXPECT_EQ(wide, u"10:00:00.00");
    EXPECT_FALSE(FormatTimeMs(INT32_MIN, out));
    EXPECT_EQ(out, "596:31:23.64");
}

// Each read consumes only the one CR or LF after its line, so the LF of that pair is counted
// before the next line; the flag needs three or more such characters. Past the last line the read
// answers false.
TEST(ScrUtils, ReadTextLineFromMemory) {
    const std::string data = "\r\n\r\nfirst\r\nsecond\r\n\r\nthird";
    std::size_t index = 0;
    std::string line;
    bool three = false;
    ASSERT_TRUE(ReadTextLine(data, index, line, 100, &three));
    EXPECT_EQ(line, "first");
    EXPECT_TRUE(three); // four line ends before the line, one after it
    ASSERT_TRUE(ReadTextLine(data, index, line, 100, &three));
    EXPECT_EQ(line, "second");
    EXPECT_FALSE(three);
    ASSERT_TRUE(ReadTextLine(data, index, line, 100, &three));
    EXPECT_EQ(line, "third");
    EXPECT_TRUE(three); // the LF of the first line end and a whole CR LF come before it
    EXPECT_FALSE(ReadTextLine(data, index, line, 100));
}

// Above the length limit a line comes out in pieces of that length ("abc", "def", "g"), losing
// nothing; the FILE form splits the same way.
TEST(ScrUtils, LongLinesKeepEveryCharacter) {
    const std::string data = "abcdefg\nh";
    std::size_t index = 0;
    std::string line;
    std::string joined;
    std::vector<std::string> lines;
    while (ReadTextLine(data, index, line, 3)) {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"abc", "def", "g", "h"}));

    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs(data.c_str(), file);
    std::rewind(file);
    lines.clear();
    while (ReadTextLine(file, line, 3)) {
        lines.push_back(line);
    }
    std::fclose(file);
    EXPECT_EQ(lines, (std::vector<std::string>{"abc", "def", "g", "h"}));
}

// GetFileExtension does not stop at a path separator, so ".b/namelon" counts as an extension.
// ChangeFileExtension answers whether a dot was there, adds one before a given extension and
// strips the extension when given an empty one. ExtractFileName takes either separator and leaves
// the output alone for an empty path.
TEST(ScrUtils, FileNames) {
    std::u16string ext;
    EXPECT_TRUE(GetFileExtension(u"/a/name.srt", ext));
    EXPECT_EQ(ext, u".srt");
    EXPECT_FALSE(GetFileExtension(u"/a.b/namelong", ext)); // the dot is the 11th character from the end
    EXPECT_TRUE(GetFileExtension(u"/a.b/namelon", ext));   // the dot is the 10th
    EXPECT_EQ(ext, u".b/namelon");
    std::string extA;
    EXPECT_TRUE(GetFileExtensionA("x.ASS", extA));
    EXPECT_EQ(extA, ".ASS");
    // The last dot anywhere in the name; none in a name shorter than two characters.
    EXPECT_EQ(FindFileExtension(u"movie.part1.avi"), 11u);
    EXPECT_EQ(FindFileExtension(u"a.verylongextension"), 1u);
    EXPECT_EQ(FindFileExtension(u"noext"), std::u16string_view::npos);
    EXPECT_EQ(FindFileExtension(u"."), std::u16string_view::npos);
    EXPECT_EQ(FindFileExtension(u""), std::u16string_view::npos);
    EXPECT_EQ(FindFileExtension(u".a"), 0u);

    struct Case {
        std::u16string path;
        std::u16string extension;
        std::u16string result;
        bool dot;
    };
    const std::vector<Case> cases = {
        {u"name.srt", u"ssa", u"name.ssa", true},
        {u"name", u"ssa", u"name.ssa", false},
        {u"name.srt", u"", u"name", true},
        {u"name", u"", u"name", false},
    };
    for (const Case& c : cases) {
        std::u16string path = c.path;
        EXPECT_EQ(ChangeFileExtension(path, c.extension), c.dot);
        EXPECT_EQ(path, c.result);
    }

    std::u16string name;
    EXPECT_TRUE(ExtractFileName(u"C:\\dir\\movie.ass", name));
    EXPECT_EQ(name, u"movie.ass");
    EXPECT_TRUE(ExtractFileName(u"/dir/movie.ass", name));
    EXPECT_EQ(name, u"movie.ass");
    EXPECT_TRUE(ExtractFileName(u"movie.ass", name));
    EXPECT_EQ(name, u"movie.ass");
    name = u"kept";
    EXPECT_FALSE(ExtractFileName(u"", name));
    EXPECT_EQ(name, u"kept");
}

// Hours fill the low byte, then minutes, then seconds: 3723000 ms is 1 h 2 min 3 s. A negative
// time packs to 0.
TEST(ScrUtils, MsToPackedHms) {
    const uint32_t packed = MsToPackedHms(3723000);
    EXPECT_EQ(packed & 0xFF, 1u);
    EXPECT_EQ(packed >> 8 & 0xFF, 2u);
    EXPECT_EQ(packed >> 16 & 0xFF, 3u);
    EXPECT_EQ(MsToPackedHms(-1), 0u);
}

// Each call answers the number of matches found. Case is ignored unless the fifth argument is
// true, as the wide and Alloc cases show. With capacity 6 all three "X" are counted, but adding a
// second "YY" to "aYYa" would reach 6 characters, so it and the rest are dropped.
TEST(ScrUtils, ReplaceAll) {
    std::string text = "Styles: Name, Fontname";
    EXPECT_EQ(ReplaceAllText(text, 100, "Styles", "Format"), 1);
    EXPECT_EQ(text, "Format: Name, Fontname");

    text = "a,0,0,0,b";
    EXPECT_EQ(ReplaceAllText(text, 100, ",0,", ",,"), 2); // no overlap: the scan resumes after each
    EXPECT_EQ(text, "a,,0,,b");

    text = "xAbxab";
    EXPECT_EQ(ReplaceAllText(text, 100, "ab", "-", true), 1);
    EXPECT_EQ(text, "xAbx-");

    text = "aXaXaXa";
    EXPECT_EQ(ReplaceAllText(text, 6, "X", "YY"), 3); // pieces kept only below the capacity
    EXPECT_EQ(text, "aYYa");

    std::u16string wide = u"\u00e9X\u00e9x";
    EXPECT_EQ(ReplaceAllTextW(wide, 100, u"x", u"--"), 2);
    EXPECT_EQ(wide, u"\u00e9--\u00e9--");

    std::u16string result;
    EXPECT_EQ(ReplaceAllTextAllocW(u"one two one", result, u"ONE", u"three"), 2);
    EXPECT_EQ(result, u"three two three");
}

// 5-7 map to 7-9 and 9-11 map to 4-6; 1-3 and values outside the v4 set pass through unchanged.
// The round trip checks the inverse on the nine v4 values.
TEST(ScrUtils, Alignment) {
    const std::vector<std::pair<int32_t, int32_t>> ssaToAss = {
        {1, 1}, {2, 2}, {3, 3}, {5, 7}, {6, 8}, {7, 9}, {9, 4}, {10, 5}, {11, 6}, {0, 0}, {4, 4}, {12, 12}};
    for (const auto& [ssa, ass] : ssaToAss) {
        EXPECT_EQ(SsaToAssAlignment(ssa), ass) << ssa;
    }
    for (int32_t v4 : {1, 2, 3, 5, 6, 7, 9, 10, 11}) {
        EXPECT_EQ(AssToSsaAlignment(SsaToAssAlignment(v4)), v4) << v4;
    }
}

} // namespace
