/*
 * Checks the code page conversions against fixed pairs of bytes and text. Decode and Encode wrap
 * MultiByteToWide and WideToMultiByte and turn a failed call into a test failure, so most cases
 * read as plain equality. The UTF-8 cases are run alone and again inside ASCII runs at every
 * offset of a sixteen-byte block and across the end of the first kilobyte. Other tests cover
 * UTF-16 and UTF-32 in both byte orders, single-byte and multi-byte pages, unknown page numbers,
 * detection, boundary-safe cutting, validity and fixed-size fields.
 */
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace plat::text {
namespace {

using namespace std::string_view_literals;

// The page number goes into the failure message; whatever `out` holds is returned even when the
// call fails, so a later EXPECT_EQ reports the content as well.
WString Decode(std::uint32_t codePage, std::string_view bytes) {
    WString out;
    EXPECT_TRUE(MultiByteToWide(codePage, bytes, out)) << codePage;
    return out;
}

std::string Encode(std::uint32_t codePage, WStringView text) {
    std::string out;
    EXPECT_TRUE(WideToMultiByte(codePage, text, out)) << codePage;
    return out;
}

// Byte values 0 to 255 in order, so a byte's index equals its value; the round-trip test relies on
// this when it compares text[c] with c.
std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

// Conversions through kCpAcp must follow AnsiCodePage(), which is expected to be UTF-8 here, in
// both directions.
TEST(CodePageTest, AnsiIsUtf8) {
    EXPECT_EQ(AnsiCodePage(), kCpUtf8);
    EXPECT_EQ(Decode(kCpAcp, "\xC3\xA9"), u"\u00E9");
    EXPECT_EQ(Encode(kCpAcp, u"\u00E9"), "\xC3\xA9");
}

TEST(CodePageTest, Utf8DecodingReplacesEachMaximalSubpart) {
    struct Case {
        std::string_view bytes;
        WStringView text;
    };
    // Each invalid sequence yields one U+FFFD per maximal subpart. For example, "\xE2\x82" then
    // "A" gives a single U+FFFD because the two bytes could still begin a three-byte character,
    // while "\xC0\x80" gives two because a C0 byte can begin no valid character. The last case,
    // built with sv, checks that an embedded NUL passes through.
    const Case cases[] = {
        {"A", u"A"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xC2\x80\xDF\xBF", u"\u0080\u07FF"}, // the first and last of two bytes
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},                     // overlong
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE2\x82", u"\uFFFD"},                           // truncated at the end
        {"\xC3", u"\uFFFD"}, // a two-byte lead without its trail: at the end, before ASCII, before a lead
        {"\xC3"
         "A",
         u"\uFFFDA"},
        {"\xC3\xC3\xA9", u"\uFFFD\u00E9"},
        {"\xE2\x82"
         "A",
         u"\uFFFDA"},
        {"\xF0\x9F\x98", u"\uFFFD"},
        {"\x80\xBF", u"\uFFFD\uFFFD"},
        {"\x80\x80\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}, // a run longer than any sequence
        {"\xF0\x9F\x98\x80\x80", u"\U0001F600\uFFFD"},
        {"\xF5\xFF", u"\uFFFD\uFFFD"},
        {"a\0b"sv, u"a\0b"sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        // Strict decoding takes the valid texts alone (none of them holds U+FFFD).
        const bool valid = c.text.find(u'\uFFFD') == WStringView::npos;
        WString strict;
        EXPECT_EQ(AnsiToWide(c.bytes), c.text);
        EXPECT_EQ(Decode(kCpUtf8, c.bytes), c.text);
        EXPECT_EQ(ValidUtf8ToWide(c.bytes, strict), valid);
        EXPECT_EQ(strict, valid ? c.text : WStringView());
        // The same within ASCII text that runs over blocks of sixteen bytes, at each place of a block, and
        // across the end of the first kilobyte, which is converted apart from the rest.
        std::vector<std::size_t> leads;
        // Leads 0 to 17 place the case at every offset of a sixteen-byte block, plus one more.
        // Leads 1010 to 1027, with cases of up to five bytes, make it straddle byte 1024.
        for (std::size_t lead = 0; lead <= 17; ++lead) {
            leads.push_back(lead);
            leads.push_back(1010 + lead);
        }
        for (std::size_t lead : leads) {
            // The twenty trailing 'y' bytes put at least one whole block of ASCII after the case,
            // so a fault that swallows or shifts what follows shows up.
            const std::string bytes = std::string(lead, 'x') + std::string(c.bytes) + std::string(20, 'y');
            const WString text = WString(lead, u'x') + WString(c.text) + WString(20, u'y');
            EXPECT_EQ(AnsiToWide(bytes), text) << lead;
            EXPECT_EQ(ValidUtf8ToWide(bytes, strict), valid) << lead;
            EXPECT_EQ(strict, valid ? text : WString()) << lead;
        }
    }
}

// Only a high surrogate followed by a low one forms a pair; any unit left unpaired is encoded as
// the three UTF-8 bytes of U+FFFD.
TEST(CodePageTest, Utf8EncodingReplacesUnpairedSurrogates) {
    EXPECT_EQ(WideToAnsi(u"a\U0001F600"), "a\xF0\x9F\x98\x80");
    EXPECT_EQ(WideToAnsi(u"\xD800"), "\xEF\xBF\xBD");
    EXPECT_EQ(WideToAnsi(u"\xDC00"
                         "a"),
              "\xEF\xBF\xBD"
              "a");
    // A low surrogate followed by a high one pairs with neither, so each unit gives its own
    // replacement.
    EXPECT_EQ(WideToAnsi(u"\xDE00\xD83D"), "\xEF\xBF\xBD\xEF\xBF\xBD"); // a pair in the wrong order
}

TEST(CodePageTest, Utf16AndUtf32Bytes) {
    // Little-endian units 0x0041, 0xD83D and 0xDE00, where the last two are the surrogate pair for
    // U+1F600.
    EXPECT_EQ(Decode(kCpUtf16Le, "A\0\x3D\xD8\x00\xDE"sv), u"A\U0001F600");
    EXPECT_EQ(Decode(kCpUtf16Be, "\0A\0B"sv), u"AB");
    EXPECT_EQ(Decode(kCpUtf16Le, "A\0B"sv), u"A\uFFFD");    // odd trailing byte
    EXPECT_EQ(Decode(kCpUtf16Le, "\x00\xD8"sv), u"\xD800"); // code units are kept as they are
    EXPECT_EQ(Encode(kCpUtf16Le, u"A\U0001F600"), "A\0\x3D\xD8\x00\xDE"sv);
    EXPECT_EQ(Encode(kCpUtf16Be, u"AB"), "\0A\0B"sv);

    // 0x0001F600 in little-endian order is the bytes 00 F6 01 00, and it decodes to a surrogate
    // pair.
    EXPECT_EQ(Decode(kCpUtf32Le, "A\0\0\0\x00\xF6\x01\x00"sv), u"A\U0001F600");
    EXPECT_EQ(Decode(kCpUtf32Be, "\0\0\0A"sv), u"A");
    // Ten bytes: 0x00110000 is above U+10FFFF, 0x0000D800 is a surrogate, and the last two bytes
    // cannot fill a unit, so each of the three becomes U+FFFD.
    EXPECT_EQ(Decode(kCpUtf32Le, "\0\0\x11\0\0\xD8\0\0A\0"sv),
              u"\uFFFD\uFFFD\uFFFD"); // too big, surrogate, short
    // An unpaired surrogate cannot be written as UTF-32 either and is written as U+FFFD (00 00 FF
    // FD big-endian).
    EXPECT_EQ(Encode(kCpUtf32Be, u"A\U0001F600\xD800"), "\0\0\0A\0\x01\xF6\x00\0\0\xFF\xFD"sv);
}

TEST(CodePageTest, Windows1252MapsEveryByteAsWindowsDoes) {
    EXPECT_EQ(Decode(1252, "\x80\x81\x8D\x8F\x90\x9D\x9F\xE9"),
              u"\u20AC\u0081\u008D\u008F\u0090\u009D\u0178\u00E9");
    EXPECT_EQ(Decode(1250, "\x81"), u"\u0081");
    EXPECT_EQ(Decode(1251, "\x98"), u"\u0098");
    // Characters the page lacks (here U+4E00 and a lone surrogate) become one '?' each, while
    // U+0081 maps back to its own byte.
    EXPECT_EQ(Encode(1252, u"\u20AC\u0081a\u4E00\xD800"), "\x80\x81"
                                                          "a??");
}

// Decoding all 256 bytes must give 256 units and encode back to the same bytes, so every byte in
// these pages maps one-to-one.
TEST(CodePageTest, SingleBytePagesRoundTripEveryByte) {
    // The PC pages keep the controls below 0x80 as themselves, as Windows does.
    for (const std::uint32_t cp : {437u, 850u, 866u, 1251u, 1252u, 20866u, 28591u}) {
        SCOPED_TRACE(cp);
        const WString text = Decode(cp, AllBytes());
        ASSERT_EQ(text.size(), 256u);
        for (char16_t c = 0; c < 0x80; ++c) {
            EXPECT_EQ(text[c], c);
        }
        EXPECT_EQ(Encode(cp, text), AllBytes());
    }
    EXPECT_EQ(Decode(437, "\xB0\xDB"), u"\u2591\u2588");
}

TEST(CodePageTest, MultiBytePagesThroughIcu) {
    const WStringView japanese = u"\u65E5\u672C\u8A9E"; // 日本語
    // The trailing backslash must decode to U+005C, the same value as the byte.
    EXPECT_EQ(Decode(932, "\x93\xFA\x96\x7B\x8C\xEA\\"), WString(japanese) + u"\\");
    EXPECT_EQ(Encode(932, japanese), "\x93\xFA\x96\x7B\x8C\xEA");
    EXPECT_EQ(Decode(936, "\xD6\xD0\xCE\xC4"), u"\u4E2D\u6587"); // 中文
    EXPECT_EQ(Decode(932, "a\x82"), u"a\uFFFD");                 // a lead byte cut off
    EXPECT_EQ(Encode(932, u"a\u0E01"), "a?");                    // Thai has no Shift-JIS form
    // These control bytes must map to the same values in both directions.
    EXPECT_EQ(Decode(932, "\x1A\x1C\x7F"), u"\x1A\x1C\x7F");
    EXPECT_EQ(Encode(932, u"\x1A\x1C\x7F"), "\x1A\x1C\x7F");

    // Korean text for 949 and 51949, Chinese for the rest. The find check shows that the ASCII
    // part comes through as plain bytes, and decoding checks the round trip.
    for (const std::uint32_t cp : {949u, 950u, 50220u, 51932u, 51949u, 52936u, 54936u}) {
        SCOPED_TRACE(cp);
        const WStringView text = cp == 949u || cp == 51949u ? u"\uD55C\uAD6D\uC5B4 ok" : u"\u4E2D\u6587 ok";
        const std::string bytes = Encode(cp, text);
        EXPECT_NE(bytes.find("ok"), std::string::npos);
        EXPECT_EQ(Decode(cp, bytes), text);
    }
}

TEST(CodePageTest, KnownAndUnknownCodePages) {
    // Page 0 is in the list next to the named pages.
    for (const std::uint32_t cp :
         {0u,     437u,   850u,   852u,   855u,   857u,   860u,   861u,   862u,   863u,   864u,
          865u,   866u,   869u,   874u,   932u,   936u,   949u,   950u,   1200u,  1201u,  1250u,
          1251u,  1252u,  1253u,  1254u,  1255u,  1256u,  1257u,  1258u,  10000u, 10007u, 10029u,
          12000u, 12001u, 20127u, 20866u, 21866u, 28591u, 28592u, 28593u, 28594u, 28595u, 28596u,
          28597u, 28598u, 28599u, 28603u, 28605u, 50220u, 51932u, 51949u, 52936u, 54936u, 65001u}) {
        EXPECT_TRUE(IsCodePageSupported(cp)) << cp;
    }
    WString wide = u"stale";
    std::string narrow = "stale";
    EXPECT_FALSE(IsCodePageSupported(12345));
    EXPECT_FALSE(MultiByteToWide(12345, "abc", wide));
    EXPECT_FALSE(WideToMultiByte(12345, u"abc", narrow));
    EXPECT_TRUE(wide.empty());
    EXPECT_TRUE(narrow.empty());
}

TEST(CodePageTest, EbcdicIsciiAndOtherPagesByWindowsNumber) {
    // Upper-case Latin letters and digits exist in every one of these pages.
    for (const std::uint32_t cp :
         {37u,    708u,   720u,   737u,   775u,   870u,   875u,   1026u,  1140u,  1141u,  1142u,
          1143u,  1144u,  1145u,  1146u,  1147u,  1148u,  1149u,  10006u, 10081u, 20273u, 20277u,
          20278u, 20280u, 20284u, 20285u, 20290u, 20420u, 20424u, 20838u, 20871u, 21025u, 38598u,
          50225u, 50930u, 50931u, 50933u, 50935u, 50937u, 50939u, 51936u, 57002u, 57003u, 57004u,
          57005u, 57006u, 57007u, 57008u, 57009u, 57010u, 57011u, 65000u}) {
        EXPECT_TRUE(IsCodePageSupported(cp)) << cp;
        EXPECT_EQ(Decode(cp, Encode(cp, u"ABC 123")), u"ABC 123") << cp;
    }
    struct Case {
        std::uint32_t cp;
        WStringView text;
        std::string_view bytes;
    };
    const Case cases[] = {
        {37, u"A1", "\xC1\xF1"},  {1141, u"\u20AC", "\x9F"},   {20273, u"\u00C4", "\x4A"},
        {737, u"\u0391", "\x80"}, {65000, u"\u00E9", "+AOk-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.cp, c.text), c.bytes) << c.cp;
        EXPECT_EQ(Decode(c.cp, c.bytes), c.text) << c.cp;
    }
    // ISCII text may carry a script switch in front; the letter itself is read either way.
    EXPECT_EQ(Decode(57002, "\xB3"), u"\u0915");
    EXPECT_EQ(Decode(57002, Encode(57002, u"\u0915")), u"\u0915");
}

TEST(CodePageTest, EmptyInputConvertsToEmptyOutput) {
    // Empty input must give empty output, and succeed, for a UTF-8, a UTF-16, a UTF-32, a
    // single-byte and a multi-byte page.
    for (const std::uint32_t cp : {kCpUtf8, kCpUtf16Be, kCpUtf32Le, 1252u, 932u}) {
        EXPECT_EQ(Decode(cp, ""), u"") << cp;
        EXPECT_EQ(Encode(cp, u""), "") << cp;
    }
}

TEST(CodePageTest, DetectionOfClearCases) {
    struct Case {
        std::string_view bytes;
        std::optional<std::uint32_t> codePage;
    };
    // Empty input gives no answer, while pure ASCII counts as UTF-8. A byte-order mark decides
    // alone, and FF FE 00 00 must be read as UTF-32LE rather than as UTF-16LE followed by a NUL,
    // so the longer mark has to be tried first.
    const Case cases[] = {
        {"", std::nullopt},
        {"Plain ASCII text, nothing else.", kCpUtf8},
        {"Gr\xC3\xBC\xC3\x9F"
         "e aus K\xC3\xB6ln, sch\xC3\xB6ne Stra\xC3\x9F"
         "e, \xC3\xA9t\xC3\xA9 fran\xC3\xA7"
         "ais",
         kCpUtf8},
        {"\xEF\xBB\xBFhello", kCpUtf8},
        {"\xFF\xFEh\0i\0"sv, kCpUtf16Le},
        {"\xFE\xFF\0h\0i"sv, kCpUtf16Be},
        {"\xFF\xFE\0\0h\0\0\0"sv, kCpUtf32Le},
        // Curly quotes, dashes and the euro sign make it 1252 rather than ISO-8859-1.
        {"\x84Gr\xFC\xDF"
         "e aus K\xF6ln\x93, sagte der M\xFCller \x96 f\xFCr 5 \x80 \xFC"
         "ber die Stra\xDF"
         "e. "
         "Sch\xF6ne Gr\xFC\xDF"
         "e, \xC4rger, \xD6l, \xDC"
         "bel.",
         1252u},
        // Polish and Czech letters at 0x80-0x9F (s, z, t with their marks) make it 1250, though the
        // letters' statistics alone look like ISO-8859-2, where those bytes are control codes.
        {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1, P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 "
         "\xFAp\xECl "
         "\xEF\xE1"
         "belsk\xE9 \xF3"
         "dy",
         1250u},
        {"\x82\xB1\x82\xEA\x82\xCD\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x65\x83\x4C\x83\x58\x83\x67\x82\xC5"
         "\x82\xB7"
         "\x81\x42\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x95\xB6\x8F\xCD\x82\xF0\x8F\x91\x82\xA2\x82\xC4\x82\xA2"
         "\x82\xDC"
         "\x82\xB7\x81\x42",
         932u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(DetectCodePage(c.bytes), c.codePage);
    }
}

TEST(CodePageTest, CutLengthEndsOnACharacterBoundary) {
    struct Case {
        std::string_view text;
        std::size_t maxBytes;
        std::size_t cut;
    };
    // Utf8CutLength gives the longest prefix of at most maxBytes that does not split a character.
    // With "a\xC3\xA9" and 2, the two-byte character would need bytes 1 and 2, so the cut falls at
    // 1.
    const Case cases[] = {
        {"abc", 5, 3},
        {"abc", 2, 2},
        {"abc", 0, 0},
        {"a\xC3\xA9", 2, 1},
        {"a\xC3\xA9", 3, 3},
        {"\xE2\x82\xAC"
         "x",
         2, 0},
        {"\xE2\x82\xAC"
         "x",
         3, 3},
        {"\xF0\x9F\x98\x80"
         "x",
         3, 0},
        {"\xF0\x9F\x98\x80"
         "x",
         4, 4},
        {"a\x80\x80\x80\x80"
         "b",
         3, 3}, // stray continuation bytes are characters of their own
        {"\xE2\x82"
         "A",
         1, 0}, // an invalid subpart is not split either
        {"\xE2\x82"
         "A",
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " " + std::to_string(c.maxBytes));
        EXPECT_EQ(Utf8CutLength(c.text, c.maxBytes), c.cut);
    }
}

// IsValidUtf8 accepts only well-formed UTF-8: a stray trail byte, a truncated sequence, an
// overlong form, an encoded surrogate or a value above U+10FFFF each make the whole input invalid,
// and empty input is valid.
TEST(CodePageTest, ValidUtf8IsToldFromOtherBytes) {
    struct Case {
        std::string_view bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ASCII", true},
        {"Lecture \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"Lecture \xE9t\xE9", false}, // Windows-1252 letters
        {"\x80", false},              // a stray continuation byte
        {"\xC3", false},              // cut short at the end
        {"\xC0\xAF", false},          // an overlong form
        {"\xED\xA0\x80", false},      // a surrogate
        {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    }
}

TEST(CodePageTest, FixedFieldIsCutAndTerminated) {
    // CopyToFixedField copies at most size - 1 bytes without splitting a character, writes a NUL
    // after them and returns the number of text bytes copied. Filling with '#' shows which bytes
    // were left untouched.
    std::array<char, 6> field{};
    const auto fill = [&] { field.fill('#'); };

    fill();
    // With size 5 there is room for 4 bytes: "a" plus the two-byte character make 3, and the
    // three-byte character would make 6, so 3 bytes are copied, the NUL goes at index 3 and index
    // 4 keeps its '#'.
    EXPECT_EQ(CopyToFixedField("a\xC3\xA9\xE2\x82\xAC", field.data(), 5), 3u);
    EXPECT_EQ(std::memcmp(field.data(), "a\xC3\xA9\0#", 5), 0);

    fill();
    EXPECT_EQ(CopyToFixedField("abcde", field.data(), 6), 5u);
    EXPECT_STREQ(field.data(), "abcde");

    fill();
    // Size 1 leaves room only for the terminator.
    EXPECT_EQ(CopyToFixedField("abc", field.data(), 1), 0u);
    EXPECT_EQ(std::memcmp(field.data(), "\0#", 2), 0);

    fill();
    // Size 0 must write nothing at all, not even the NUL.
    EXPECT_EQ(CopyToFixedField("abc", field.data(), 0), 0u);
    EXPECT_EQ(field[0], '#');
}

} // namespace
} // namespace plat::text
