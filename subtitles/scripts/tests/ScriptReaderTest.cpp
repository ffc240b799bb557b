// The reader's pieces (tokens, colours, times, lines), the loading paths (files, archive entries,
// decoder plug-ins), the round trips that used to lose data, and hostile input.
#include "subtitles/model/FixedText.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/scripts/TScriptDecoderHost.h"
#include "subtitles/scripts/tests/ScriptTestSupport.h"
#include "subtitles/zip/TZipControl.h"

#include "foundation/tests/TempDir.h"
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A complete v4.00+ header with one Default style. It ends on the [Events] Format line, so tests
// append Dialogue lines straight after it, and any Style line appended after it lands in [Events]
// rather than among the styles.
const std::string kV4PlusHead =
    "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
    "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
    "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
    "MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: "
    "Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\r\n"
    "\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";

// Every text is parsed with code page 0. A failed parse is reported with LoadError, but EXPECT
// rather than ASSERT lets the test go on with whatever the script holds.
TScriptControl& Parsed(TScriptControl& script, const std::string& text) {
    EXPECT_TRUE(script.Parse(text, 0)) << script.LoadError;
    return script;
}

// Reads the text, writes it and reads the written bytes back.
void RoundTrip(const std::string& text, TScriptControl& first, TScriptControl& second) {
    Parsed(first, text);
    // The written bytes are read under the code page the first read settled on, so the second
    // model decodes them as the writer encoded them. A failed ASSERT here leaves only this helper;
    // the calling test goes on.
    ASSERT_TRUE(second.Parse(Written(first), first.CodePage)) << second.LoadError;
    ExpectSameModel(first, second);
}

TEST(ScriptReader, Colours) {
    struct Case {
        std::u16string token;
        uint32_t value;
    };
    // Decimal and hex forms agree, so "255" and "&HFF" both give 0xFF, and "-1" wraps to all 32
    // bits set. "&H123456789" has nine hex digits, more than 32 bits hold, and gives 0, as an
    // empty "&H" and "junk" do. Blanks around a token are ignored.
    const std::vector<Case> cases = {
        {u"&HFF", 0xFF},
        {u"&H0000FF", 0xFF},
        {u"255", 255},
        {u"&H00FFFFFF", 0xFFFFFF},
        {u"&h80000000", 0x80000000},
        {u"-1", 0xFFFFFFFF},
        // colours with any number of digits, and with the closing '&' of override tags, keep their value
        {u"&H1FF", 0x1FF},
        {u"&HFF&", 0xFF},
        {u"&H00FFFFFF&", 0xFFFFFF},
        {u"&HF00", 0xF00},
        {u"&H0F0F0", 0xF0F0},
        {u" &H10 ", 0x10},
        {u"&H123456789", 0},
        {u"&H", 0},
        {u"junk", 0},
    };
    for (const Case& c : cases) {
        // The tokens are all ASCII, so narrowing each UTF-16 unit into a std::string gives a
        // readable failure message.
        EXPECT_EQ(TScriptControl::ParseColour(c.token), c.value)
            << std::string(c.token.begin(), c.token.end());
    }
}

TEST(ScriptReader, TimesAndTokens) {
    // A single fraction digit counts as hundredths: ".5" is 5 hundredths, so 1 s plus 50 ms gives
    // 1050, not 1500. Likewise 1 min, 2 s and 3 hundredths give 62030.
    EXPECT_EQ(TScriptControl::ParseTime(u"0:00:01.5", true), 1050);
    EXPECT_EQ(TScriptControl::ParseTime(u"0:01:02.03", true), 62030);
    // Two fields are no time and give -1. A leading minus negates the whole value, so 1.50 s gives
    // -1500.
    EXPECT_EQ(TScriptControl::ParseTime(u"12:34", true), -1);
    EXPECT_EQ(TScriptControl::ParseTime(u"-0:00:01.50", true), -1500);

    std::size_t pos = 0;
    std::u16string_view key;
    // pos ends past the colon and the blank after it: "Title: " is seven units, so pos 7 points at
    // the 'M' of the value.
    TScriptControl::ReadKeyToken(u"Title: My film", pos, key);
    EXPECT_EQ(key, u"Title");
    EXPECT_EQ(pos, 7u);
    pos = 0;
    // When nothing follows the key, pos lands at the end of the line, again 7.
    TScriptControl::ReadKeyToken(u"Title: ", pos, key); // an empty value stays empty
    EXPECT_EQ(pos, 7u);

    const std::u16string line = u"a, b,c";
    std::vector<std::u16string> tokens;
    std::u16string_view token;
    pos = 0;
    // With true as the last argument the blank after the first comma is expected gone, so " b"
    // comes back as "b". The loop stops when no field is left.
    while (TScriptControl::ReadFieldToken(line, pos, token, true)) {
        tokens.emplace_back(token);
    }
    EXPECT_EQ(tokens, (std::vector<std::u16string>{u"a", u"b", u"c"}));

    // The text opens with two empty lines, which ReadLine skips before returning "first". The flag
    // passed by pointer is expected set after that read. The last call, made without the pointer,
    // reports the end of the text.
    const std::u16string text = u"\r\n\r\nfirst\r\nsecond";
    std::size_t index = 0;
    std::u16string_view read;
    bool three = false;
    ASSERT_TRUE(TScriptControl::ReadLine(text, index, read, &three));
    EXPECT_EQ(read, u"first");
    EXPECT_TRUE(three);
    ASSERT_TRUE(TScriptControl::ReadLine(text, index, read, &three));
    EXPECT_EQ(read, u"second");
    EXPECT_FALSE(TScriptControl::ReadLine(text, index, read));

    // The file holds raw UTF-16 code units in the machine's byte order, with no mark. The leading
    // "\n" is an empty line that is skipped, and the "\r\n" is stripped from the returned line.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::u16string unicode = u"\nl\u00ednea\r\n";
    std::fwrite(unicode.data(), 2, unicode.size(), file);
    std::rewind(file);
    std::u16string fromFile;
    EXPECT_TRUE(TScriptControl::ReadLine(file, fromFile));
    EXPECT_EQ(fromFile, u"l\u00ednea");
    EXPECT_FALSE(TScriptControl::ReadLine(file, fromFile));
    std::fclose(file);
}

TEST(ScriptReader, StylesEventsAndSections) {
    TScriptControl script;
    // The "*default" style of the first event reads as the Default style, and its Effect column
    // "12" reads as the number 12. Its Text column keeps its commas because Text is the last
    // column. The Unknown line is dropped, and the [Fonts] line leaves the reader in [Events].
    Parsed(script, kV4PlusHead +
                       "Style: Late,Arial,20,0,0,0,0,0,0,0,0,100,100,0,0,1,2,2,7,10,10,10,1\r\n"
                       "Dialogue: 3,0:00:01.00,0:00:02.00,*default,Bob,1,2,3,12,Text, with, commas\r\n"
                       "Comment: 0,0:00:03.00,0:00:04.00,Late,,0,0,0,,note\r\n"
                       "Unknown: ignored\r\n[Fonts]\r\nDialogue: "
                       "0,0:00:05.00,0:00:06.00,Default,,0,0,0,,still events\r\n");
    EXPECT_EQ(script.V4Plus, 1);
    // A Style line in [Events] is no style; a [Fonts] header is no section header.
    ASSERT_EQ(script.Styles.Count, 1);
    ASSERT_EQ(script.Events.Count, 3);
    const TTextEventRecord& first = *EventAt(script, 0).GetTextRecord();
    EXPECT_EQ(FixedTextView(first.styleName, kStyleNameUnits), u"Default");
    EXPECT_EQ(first.head.layer, 3);
    EXPECT_EQ(first.head.start, 1000);
    EXPECT_EQ(first.head.end, 2000);
    EXPECT_EQ(first.marginL, 1);
    EXPECT_EQ(first.marginR, 2);
    EXPECT_EQ(first.marginV, 3);
    EXPECT_EQ(first.effect, 12);
    EXPECT_EQ(first.head.comment, 0);
    EXPECT_EQ(ScriptEventAt(script, 0).Actor, u"Bob");
    EXPECT_EQ(EventAt(script, 0).GetText(), u"Text, with, commas");
    EXPECT_TRUE(EventAt(script, 1).IsComment());
    EXPECT_EQ(EventAt(script, 2).GetText(), u"still events");

    // Style lookup ignores case, so "DEFAULT" finds the Default style.
    EXPECT_NE(script.FindStyle(u"DEFAULT"), nullptr);
    EXPECT_EQ(script.FindStyle(u"missing"), nullptr);
}

TEST(ScriptReader, AlignmentIsKeptInV4Numbering) {
    TScriptControl script;
    Parsed(script, "[V4+ Styles]\r\nFormat: Name, Alignment\r\nStyle: A, 7\r\n");
    // In V4+ numbering 7 is top left, which V4 numbering calls 5. The record keeps V4 numbers, so
    // a V4 script's 7 stays 7.
    EXPECT_EQ(script.Styles.Head->Record.alignment, 5);
    Parsed(script, "[V4 Styles]\r\nFormat: Name, Alignment\r\nStyle: A, 7\r\n");
    EXPECT_EQ(script.Styles.Head->Record.alignment, 7);
}

TEST(ScriptReader, ScriptsWithoutDefaultStyleGetTheGlobalOne) {
    TScriptControl script;
    // Three styles result: Own, a zeroed record from the bare "Style" line, and the global
    // default, appended because no style is named Default.
    Parsed(script, "[V4 Styles]\r\nFormat: Name, Fontsize\r\nStyle: Own, 30\r\nStyle\r\n");
    ASSERT_EQ(script.Styles.Count, 3);
    // A Style line without values appends a zeroed style; the copy of the global default comes last.
    EXPECT_EQ(script.Styles.Head->Next->Record.name[0], 0);
    TSubtitleStyleRecord expected{};
    SetStyleName(expected, u"Default");
    // The appended style must equal, byte for byte, a zeroed record whose only value is the name
    // Default.
    EXPECT_EQ(std::memcmp(&script.Styles.Tail->Record, &expected, sizeof expected), 0);
}

// The resolution of a script never depends on the machine.
TEST(ScriptReader, MissingResolutionFollowsTheScriptNotTheScreen) {
    struct Case {
        std::string info;
        int32_t x;
        int32_t y;
    };
    // With no resolution given, the script gets 384x288. A lone PlayResY gives a width of 4/3 of
    // it (768 gives 1024, 1080 gives 1440), except 1024, which gives 1280. A lone PlayResX gives a
    // height of 3/4 of it (640 gives 480), except 1280, which gives 1024. A negative width is
    // treated as absent.
    const std::vector<Case> cases = {
        {"", 384, 288},
        {"PlayResY: 768\r\n", 1024, 768},
        {"PlayResY: 1024\r\n", 1280, 1024},
        {"PlayResY: 1080\r\n", 1440, 1080},
        {"PlayResX: 640\r\n", 640, 480},
        {"PlayResX: 1280\r\n", 1280, 1024},
        {"PlayResX: 1920\r\nPlayResY: 1080\r\n", 1920, 1080},
        {"PlayResX: -5\r\n", 384, 288},
    };
    const std::string events =
        "[Events]\r\nFormat: Start, End, Text\r\nDialogue: 0:00:01.00,0:00:02.00,x\r\n";
    for (const Case& c : cases) {
        // The info section before the events, and after them (the events still take its values).
        for (const std::string& text : {"[Script Info]\r\nWrapStyle: 2\r\n" + c.info + events,
                                        events + "[Script Info]\r\nWrapStyle: 2\r\n" + c.info}) {
            TScriptControl script;
            Parsed(script, text);
            EXPECT_EQ(script.PlayResX, c.x) << text;
            EXPECT_EQ(script.PlayResY, c.y) << text;
            const TTextEventRecord& record = *EventAt(script, 0).GetTextRecord();
            EXPECT_EQ(record.head.resX, c.x) << text;
            EXPECT_EQ(record.head.resY, c.y) << text;
            EXPECT_EQ(record.wrapStyle, 2) << text;
        }
    }
}

// Byte-order marks and UTF-8 text.
TEST(ScriptReader, Utf8ScriptsWithAndWithoutMark) {
    const std::string script = "[Script Info]\r\nTitle: Caf\xC3\xA9\r\nPlayResX: 640\r\n";
    // Each byte form is read under pages 0, -1 and 65001. The title must decode the same each
    // time, and Unicode must stay 0.
    for (const std::string& bytes : {"\xEF\xBB\xBF" + script, script}) {
        for (const int32_t codePage : {0, -1, 65001}) {
            TScriptControl read;
            ASSERT_TRUE(read.Parse(bytes, codePage)) << read.LoadError;
            EXPECT_EQ(read.Title, u"Caf\u00e9") << codePage;
            EXPECT_EQ(read.PlayResX, 640) << codePage; // the section header was recognised
            EXPECT_EQ(read.Unicode, 0);
        }
    }
    // Legacy 8-bit text handed in as the ANSI page is detected rather than read as broken UTF-8.
    TScriptControl legacy;
    // The corpus file is 8-bit legacy text. After the read, CodePage holds the page that detection
    // chose, which is not 0.
    ASSERT_TRUE(legacy.Parse(ReadBytes(TestDataPath("corpus/cp1252_latin.ssa")), 0));
    EXPECT_EQ(legacy.Title, u"L\u00e9gende fran\u00e7aise");
    EXPECT_NE(legacy.CodePage, 0);
}

// What other SubStation readers and writers agree on: each script is read, written, and the written
// bytes read back; the check sees the script as read, the written bytes and the script read back.
TEST(ScriptReaderAndWriter, AgreeWithOtherSubStationTools) {
    // Each case carries its bytes, the code page handed to Parse, and a check that sees the script
    // as read, the written bytes and the script read back.
    struct Case {
        const char* what;
        std::string bytes;
        int32_t codePage;
        std::function<void(const TScriptControl& read, const std::string& written,
                           const TScriptControl& back)>
            check;
    };
    // substr(15) drops the leading "[Script Info]\r\n" of the shared head (13 characters plus CR
    // LF). That puts the title line inside the same section, ahead of the ScriptType line.
    const std::string cafe = "[Script Info]\r\nTitle: Caf\xC3\xA9\r\n" + kV4PlusHead.substr(15) +
                             "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,D\xC3\xA9j\xC3\xA0\r\n";
    // Builds the check for the UTF-8 cases. The written bytes must start with the mark only when
    // the input had one, hold no second mark, and keep the UTF-8 title and event text unchanged.
    // Utf8Mark must record whether the input carried the mark.
    const auto writtenAsUtf8 = [](bool mark) {
        return [mark](const TScriptControl& read, const std::string& written, const TScriptControl& back) {
            EXPECT_EQ(written.starts_with("\xEF\xBB\xBF"), mark);
            EXPECT_EQ(written.find("\xEF\xBB\xBF", 1), std::string::npos);
            EXPECT_NE(written.find("Title: Caf\xC3\xA9\r\n"), std::string::npos);
            EXPECT_NE(written.find(",D\xC3\xA9j\xC3\xA0\r\n"), std::string::npos);
            EXPECT_EQ(back.Title, u"Caf\u00e9");
            EXPECT_EQ(read.Utf8Mark, mark ? 1 : 0);
        };
    };
    const std::vector<Case> cases = {
        {"short colour tags are colours, not text",
         kV4PlusHead + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\c&HF00&}Red {\\1c&HF0}Green\r\n",
         0,
         [](const TScriptControl& read, const std::string&, const TScriptControl& back) {
             // Both the script as read and the one read back must compact to "RedGreen".
             // Three-digit and two-digit colour values still close their tags, so no tag
             // characters end up as text.
             for (const TScriptControl* script : {&read, &back}) {
                 TTextEvent event;
                 event.Assign(EventAt(*script, 0));
                 event.BuildRuns();
                 EXPECT_EQ(event.GetCompactedText(), u"RedGreen");
             }
         }},
        {"blanks around style and font names",
         "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize\r\nStyle:  Default, Arial ,20\r\n"
         "Style: \tSign\t,\tDejaVu Sans\t, 30\r\n"
         "[Events]\r\nFormat: Layer, Start, End, Style, Text\r\n"
         "Dialogue: 0,0:00:01.00,0:00:02.00,Default,a\r\nDialogue: 0,0:00:01.00,0:00:02.00, Sign ,b\r\n",
         0,
         [](const TScriptControl& read, const std::string&, const TScriptControl& back) {
             // Blanks and tabs are trimmed from names, so " Default" counts as the Default style
             // and no global one is added. Each event's padded style name resolves to its own
             // record. FindStyle needs a non-const script, hence the const_cast.
             for (const TScriptControl* script : {&read, &back}) {
                 ASSERT_EQ(script->Styles.Count, 2); // no default style added beside " Default"
                 EXPECT_EQ(GetStyleName(script->Styles.Head->Record), u"Default");
                 EXPECT_EQ(FixedTextView(script->Styles.Head->Record.fontName, kStyleFontNameUnits),
                           u"Arial");
                 EXPECT_EQ(FixedTextView(script->Styles.Tail->Record.fontName, kStyleFontNameUnits),
                           u"DejaVu Sans");
                 for (int i = 0; i < 2; ++i) {
                     const char16_t* name = nullptr;
                     ASSERT_TRUE(EventAt(*script, i).GetStyleName(name));
                     EXPECT_EQ(const_cast<TScriptControl*>(script)->FindStyle(name),
                               i == 0 ? &script->Styles.Head->Record : &script->Styles.Tail->Record);
                 }
             }
         }},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + cafe, 0, writtenAsUtf8(true)},
        {"UTF-8 with its mark, legacy page asked", "\xEF\xBB\xBF" + cafe, 1252, writtenAsUtf8(true)},
        {"UTF-8 without mark", cafe, 0, writtenAsUtf8(false)},
        {"UTF-8 without mark, detected", cafe, -1, writtenAsUtf8(false)},
        {"UTF-8 without mark, named", cafe, 65001, writtenAsUtf8(false)},
        {"v4 scripts have no WrapStyle line", "[Script Info]\r\nWrapStyle: 2\r\n[V4 Styles]\r\n", 0,
         [](const TScriptControl& read, const std::string& written, const TScriptControl&) {
             // The v4 script reads WrapStyle, but the writer leaves the line out. The v4+ case
             // below keeps it through the round trip.
             EXPECT_EQ(read.WrapStyle, 2);
             EXPECT_EQ(written.find("WrapStyle"), std::string::npos);
         }},
        {"v4+ scripts keep theirs", "[Script Info]\r\nWrapStyle: 2\r\n[V4+ Styles]\r\n", 0,
         [](const TScriptControl&, const std::string& written, const TScriptControl& back) {
             EXPECT_NE(written.find("\r\nWrapStyle: 2\r\n"), std::string::npos);
             EXPECT_EQ(back.WrapStyle, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptControl read;
        ASSERT_TRUE(read.Parse(c.bytes, c.codePage)) << read.LoadError;
        const std::string written = Written(read);
        TScriptControl back;
        // The read-back uses read.CodePage, so the written bytes are decoded under the page the
        // first read chose.
        ASSERT_TRUE(back.Parse(written, read.CodePage)) << back.LoadError;
        c.check(read, written, back);
    }
}

// What the format holds survives a write and a read.
TEST(ScriptRoundTrips, InfoValues) {
    TScriptControl first, second;
    RoundTrip("[Script Info]\r\nTimer: 123.4567\r\nOriginal Script Checking: Checker\r\n[V4+ Styles]\r\n",
              first, second);
    // Timer keeps its fractional digits, and Original Script Checking keeps its text.
    EXPECT_EQ(second.Timer, 123.4567);
    EXPECT_EQ(second.OriginalScriptChecking, u"Checker");
    EXPECT_EQ(second.WrapStyle, TScriptFields::kWrapStyleNotGiven); // not given, and still not given

    TScriptControl exact, exactBack;
    // Timer values are compared with exact equality. The writer must therefore print enough digits
    // for 100.123456789 and 1e300 to read back as the same double.
    RoundTrip("[Script Info]\r\nTimer: 100.123456789\r\nWrapStyle: 3\r\n[V4+ Styles]\r\n", exact, exactBack);
    EXPECT_EQ(exactBack.Timer, 100.123456789);
    TScriptControl huge, hugeBack;
    RoundTrip("[Script Info]\r\nTimer: 1e300\r\n", huge, hugeBack);
    EXPECT_EQ(hugeBack.Timer, 1e300);
    EXPECT_EQ(exactBack.WrapStyle, 3);

    TScriptControl old;
    Parsed(old, "[Script Info]\r\nTimer : 100\r\nWrapStyle: 9\r\n");
    EXPECT_EQ(old.Timer, 100.0); // as older writers put it
    EXPECT_EQ(old.WrapStyle, 0); // out of range
}

TEST(ScriptRoundTrips, EventTextsStyleNamesAndNegativeTimes) {
    TScriptControl first, second;
    // The first event uses a style named "0" and the second an actor named "0". The second's Text
    // column takes everything after the ninth comma, so "Actor 0 and style a,0,0,b" keeps its
    // commas. The third event has a negative start and override tags in its text.
    RoundTrip(kV4PlusHead +
                  "Dialogue: 0,0:00:01.00,0:00:02.00,0,Alice,0,0,0,Scroll up;10;100;5,Named 0\r\n"
                  "Dialogue: 0,0:00:03.00,0:00:04.00,a,0,0,b,0,0,Actor 0 and style a,0,0,b\r\n"
                  "Dialogue: 0,-0:00:01.50,0:00:00.50,Default,,0,0,0,Karaoke,{\\c&HF00&\\1a&HFF&}Negative "
                  "start\r\n",
              first, second);
    const TScriptTextEvent& named = ScriptEventAt(second, 0);
    EXPECT_EQ(FixedTextView(named.GetTextRecord()->styleName, kStyleNameUnits), u"0");
    EXPECT_EQ(named.Actor, u"Alice");
    EXPECT_EQ(named.Effect, u"Scroll up;10;100;5");
    EXPECT_EQ(ScriptEventAt(second, 1).Actor, u"0");
    EXPECT_EQ(EventAt(second, 2).GetTextRecord()->head.start, -1500);
    EXPECT_EQ(EventAt(second, 2).GetText(), u"{\\c&HF00&\\1a&HFF&}Negative start");
    EXPECT_EQ(ScriptEventAt(second, 2).Effect, u"Karaoke");

    // A changed effect number wins over the text read with the event.
    TTextEvent& edited = const_cast<TTextEvent&>(EventAt(first, 2));
    edited.GetTextRecord()->effect = 7;
    EXPECT_NE(Written(first).find(",Default,,,,,7,{"), std::string::npos);
}

// Columns whose value the writer could not give back as read: what the writer writes reads back to a
// script that writes the same bytes again.
TEST(ScriptRoundTrips, OddColumnsAreWrittenStably) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string line;    // a line of [Events], or of [V4 Styles] when it starts with "Style:"
        std::string written; // its line as written
    };
    // Names are cut to their record fields (49 and 99 characters): a cut that ends in a blank.
    const std::string name49 = std::string(48, 'n') + " x";
    const std::string font99 = std::string(98, 'f') + " x";
    // The rest of a written V4 style line: the size, then a zero for each later column.
    const std::string styleTail = ", 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 ,0, 0, 0";
    // In each expected event line the zero margins come out as empty columns, and Marked is
    // written with its name.
    const std::vector<Case> cases = {
        // An unreadable time reads as -1 ms; "-0:00:00.00" would read back as 0.
        {"unreadable end time", "Dialogue: Marked=0,0:00:05.00,Middle,Default,,0,0,0,,x",
         "Dialogue: Marked=0,0:00:05.00,0:00:00.00,Default,,,,,,x"},
        {"time just below zero", "Dialogue: Marked=0,-0:00:00.00,-0:00:00.01,Default,,0,0,0,,x",
         "Dialogue: Marked=0,0:00:00.00,-0:00:00.01,Default,,,,,,x"},
        {"negative time", "Comment: Marked=0,-1:02:03.45,0:00:01.00,Default,,0,0,0,,x",
         "Comment: Marked=0,-1:02:03.45,0:00:01.00,Default,,,,,,x"},
        {"Marked flag set", "Dialogue: Marked=1,0:00:01.00,0:00:02.00,Default,,0,0,0,,x",
         "Dialogue: Marked=1,0:00:01.00,0:00:02.00,Default,,,,,,x"},
        {"Marked value not a digit", "Dialogue: Marked=x,0:00:01.00,0:00:02.00,Default,,0,0,0,,x",
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,,,,,x"},
        {"Marked value below the digits", "Dialogue: Marked=!,0:00:01.00,0:00:02.00,Default,,0,0,0,,x",
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,,,,,x"},
        {"Marked column without its name", "Dialogue: 12345678,0:00:01.00,0:00:02.00,Default,,0,0,0,,x",
         "Dialogue: Marked=8,0:00:01.00,0:00:02.00,Default,,,,,,x"},
        {"event style name cut after a blank",
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00," + name49 + ",,0,0,0,,x",
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00," + name49.substr(0, 48) + ",,,,,,x"},
        {"event style name with a NUL after a blank",
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Top \0Left,,0,0,0,,x"s,
         "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Top,,,,,,x"},
        {"style and font names cut after a blank", "Style: " + name49 + "," + font99 + ",20",
         "Style: " + name49.substr(0, 48) + ", " + font99.substr(0, 98) + styleTail},
    };
    const std::string styles = "[V4 Styles]\r\nFormat: Name, Fontname, Fontsize\r\n";
    const std::string events =
        "[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TScriptControl read;
        // A style line goes in the styles section ahead of the events, and an event line goes
        // after the Events Format line.
        const bool style = c.line.starts_with("Style:");
        ASSERT_TRUE(read.Parse(styles + (style ? c.line + "\r\n" + events : events + c.line + "\r\n"), 0))
            << read.LoadError;
        const std::string written = Written(read);
        // The written line must appear whole between line ends. The script read back must then
        // write the same bytes, so a second round trip changes nothing.
        EXPECT_NE(written.find("\r\n" + c.written + "\r\n"), std::string::npos) << written;
        TScriptControl back;
        ASSERT_TRUE(back.Parse(written, read.CodePage)) << back.LoadError;
        EXPECT_EQ(Written(back), written);
    }
}

TEST(ScriptRoundTrips, ColoursAndWeights) {
    TScriptControl first, second;
    // Colours with odd digit counts or a closing '&' keep their values. Bold 700 is expected to
    // stay 700 rather than be reduced to a flag.
    RoundTrip("[V4+ Styles]\r\nFormat: Name, PrimaryColour, OutlineColour, BackColour, Bold, Encoding\r\n"
              "Style: Odd, &H1FF, &HFF&, &HF0F0F, 700, 1\r\n",
              first, second);
    const TSubtitleStyleRecord& style = second.Styles.Head->Record;
    EXPECT_EQ(style.primaryColour, 0x1FFu);
    EXPECT_EQ(style.outlineColour, 0xFFu);
    EXPECT_EQ(style.backColour, 0xF0F0Fu);
    EXPECT_EQ(style.bold, 700);
    EXPECT_EQ(style.encoding, 1);
}

// A long line keeps every character.
TEST(ScriptRoundTrips, LongLinesKeepEveryCharacter) {
    // 300000 characters with a comma at every 997th place, 301 commas in all. They sit in the last
    // column, so they stay text.
    std::string text(300000, 'x');
    for (std::size_t i = 0; i < text.size(); i += 997) {
        text[i] = ',';
    }
    TScriptControl first, second;
    RoundTrip(kV4PlusHead + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + text + "\r\n", first,
              second);
    // AnsiToWide widens the ASCII expectation to UTF-16 for the comparison.
    EXPECT_EQ(EventAt(second, 0).GetText(), plat::text::AnsiToWide(text));
}

TEST(ScriptLoad, FilesAndFailures) {
    TempDir dir;
    dir.Write("good.ass", kV4PlusHead + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi\r\n");
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(dir.WPath("good.ass"), 0)) << script.LoadError;
    // FileName holds the name without its directory, while Path holds the full path.
    EXPECT_EQ(script.FileName, u"good.ass");
    EXPECT_EQ(script.Path, dir.WPath("good.ass"));
    EXPECT_EQ(script.Type, "SSA4");
    EXPECT_EQ(script.FromPlainFile, 1);
    EXPECT_TRUE(script.LoadError.empty());
    std::u16string backslashed = dir.WPath("good.ass");
    std::replace(backslashed.begin(), backslashed.end(), u'/', u'\\');
    EXPECT_TRUE(script.LoadFile(backslashed, 0)) << script.LoadError; // both separators are accepted

    // A failed load says why and keeps what the script held.
    EXPECT_FALSE(script.LoadFile(dir.WPath("missing.ass"), 0));
    EXPECT_NE(script.LoadError.find("cannot be read"), std::string::npos);
    // The failed load left the one event from good.ass in place.
    EXPECT_EQ(script.Events.Count, 1);
    dir.Write("empty.ass", "");
    EXPECT_FALSE(script.LoadFile(dir.WPath("empty.ass"), 0));
    EXPECT_EQ(script.LoadError, "The script is empty.");
    // An unknown code page fails even for a readable file, and the error names the page. FileName
    // and the events stay those of the earlier load.
    EXPECT_FALSE(script.LoadFile(dir.WPath("good.ass"), 4242));
    EXPECT_NE(script.LoadError.find("code page 4242"), std::string::npos);
    EXPECT_EQ(script.FileName, u"good.ass");
    EXPECT_EQ(script.Events.Count, 1);
}

TEST(ScriptLoad, ArchiveEntries) {
    TempDir dir;
    const std::string text = kV4PlusHead + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Zipped\r\n";
    TZipControl zip;
    // The archive is written with its entry under "Scripts/movie.ass", then reopened for reading.
    ASSERT_TRUE(zip.Create(dir.Path("profile.zds").c_str()));
    ASSERT_TRUE(zip.AddEntry("Scripts/movie.ass", text.data(), static_cast<uint32_t>(text.size())));
    ASSERT_TRUE(zip.Close());
    ASSERT_TRUE(zip.Open(dir.Path("profile.zds").c_str()));

    TScriptControl script;
    // Entry names match without regard to case, so "scripts/MOVIE.ass" finds "Scripts/movie.ass".
    // The last argument, false, does not force native reading.
    ASSERT_TRUE(script.Load(&zip, u"scripts/MOVIE.ass", 0, false)) << script.LoadError;
    EXPECT_EQ(script.FromArchive, 1);
    EXPECT_EQ(script.FromPlainFile, 0);
    EXPECT_EQ(EventAt(script, 0).GetText(), u"Zipped");
    // An absent entry fails with a "missing or empty" message.
    EXPECT_FALSE(script.Load(&zip, u"other.ass", 0, false));
    EXPECT_NE(script.LoadError.find("missing or empty"), std::string::npos);

    // A closed archive (as plain profiles hand in) reads the path as a file.
    zip.Close();
    dir.Write("plain.ssa", text);
    ASSERT_TRUE(script.Load(&zip, dir.WPath("plain.ssa"), 0, false));
    EXPECT_EQ(script.FromPlainFile, 1);
}

// Turns "srt" text into a SubStation script and reports what it was asked.
class FakeDecoderHost : public TScriptDecoderHost {
public:
    // Records the selector and the Advanced text it was handed, then accepts only ".srt". For that
    // it returns a fixed Advanced value and a v4.00+ script whose one event has the input bytes as
    // its text.
    bool Decode(std::string_view bytes, std::u16string_view selector, std::string_view type,
                std::string& advanced, std::string& text) override {
        Selector = selector;
        AdvancedIn = advanced;
        if (selector != u".srt") {
            return false;
        }
        advanced = "fps=23.976";
        text =
            kV4PlusHead + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + std::string(bytes) + "\r\n";
        return true;
    }
    // Both fields hold what the latest Decode call received.
    std::u16string Selector;
    std::string AdvancedIn;
};

TEST(ScriptLoad, NonNativeFilesGoThroughTheDecoderHost) {
    TempDir dir;
    dir.Write("movie.srt", "decoded");
    dir.Write("movie.xyz", "unknown");
    dir.Write("native.srt", kV4PlusHead);

    TScriptControl script;
    EXPECT_FALSE(script.LoadFile(dir.WPath("movie.srt"), 0)); // no host installed
    EXPECT_NE(script.LoadError.find("No decoder plug-in"), std::string::npos);

    // A raw pointer is kept so the test can read what the host was asked after ownership moves
    // into the unit.
    auto owned = std::make_unique<FakeDecoderHost>();
    FakeDecoderHost* host = owned.get();
    InitScriptControlUnit(std::move(owned));
    // The Advanced value set before loading is what the host must receive.
    script.Advanced = "previous";
    ASSERT_TRUE(script.LoadFile(dir.WPath("movie.srt"), 0)) << script.LoadError;
    EXPECT_EQ(host->AdvancedIn, "previous");
    // The selector, the extension with its dot, becomes Type. "fps=23.976" is 10 characters, hence
    // AdvancedLength 10.
    EXPECT_EQ(script.Type, ".srt");
    EXPECT_EQ(script.Advanced, "fps=23.976");
    EXPECT_EQ(script.AdvancedLength, 10);
    EXPECT_EQ(EventAt(script, 0).GetText(), u"decoded");

    // The host refuses ".xyz", so this load fails.
    EXPECT_FALSE(script.LoadFile(dir.WPath("movie.xyz"), 0));
    EXPECT_EQ(script.Advanced, "fps=23.976"); // kept by the failed load

    // With native reading forced, the .srt file holding SubStation text is parsed directly. Type
    // becomes "SSA4", and Advanced is left as the decoder set it.
    ASSERT_TRUE(script.Load(nullptr, dir.WPath("native.srt"), 0, true)); // forced native
    EXPECT_EQ(script.Type, "SSA4");
    EXPECT_EQ(script.Advanced, "fps=23.976");
    // Removes the installed host so later tests load without it.
    FreeScriptControlUnit();
}

// A file with no text in it, as an editor saves an empty document, is an empty script whatever its
// format: it does not reach a decoder, which would either turn it into a script of no events or
// refuse it as a file it does not understand.
TEST(ScriptLoad, FilesWithoutTextAreEmptyScriptsInEveryFormat) {
    TempDir dir;
    // This host would accept any .srt, empty text included. An empty .srt that still fails with
    // the empty-script error therefore shows the decoder was never reached.
    InitScriptControlUnit(std::make_unique<FakeDecoderHost>());
    const std::pair<const char*, std::string> files[] = {
        {"nothing.srt", ""},
        {"utf8-mark.srt", "\xEF\xBB\xBF"},
        {"line-ends.srt", "\r\n \t\r\n\r"},
        {"utf16-blanks.srt", std::string("\xFF\xFE \0\r\0\n\0", 8)},
        {"utf8-mark.ass", "\xEF\xBB\xBF\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        dir.Write(name, bytes);
        TScriptControl script;
        EXPECT_FALSE(script.LoadFile(dir.WPath(name), 0)) << name;
        EXPECT_EQ(script.LoadError, "The script is empty.") << name;
    }
    FreeScriptControlUnit();
}

TEST(ScriptLoad, NativeSelectors) {
    TempDir dir;
    // Each of these names loads the SubStation head, including the upper-case extension and the
    // name with no extension.
    for (const char* name : {"a.ssa", "a.ASS", "a.st", "noextension", "a.ss"}) {
        dir.Write(name, kV4PlusHead);
        TScriptControl script;
        EXPECT_TRUE(script.LoadFile(dir.WPath(name), 0)) << name;
    }
}

// Hostile input: every case gives an answer (a clear error, or the lines that could be read) and
// no crash; run under the sanitizers.
TEST(ScriptHostileInput, TruncatedHugeMissingAndJunk) {
    struct Case {
        const char* what;
        std::string bytes;
        bool parses;
    };
    // 64 KiB drawn from a Mersenne Twister with a fixed seed, so every run sees the same junk. The
    // cast keeps the low byte of each draw.
    std::string junk(65536, '\0');
    std::mt19937 random(1234);
    for (char& c : junk) {
        c = static_cast<char>(random());
    }
    // Cases marked true must parse with whatever lines could be read. Cases marked false must fail
    // and leave an error.
    const std::vector<Case> cases = {
        {"truncated event", kV4PlusHead + "Dialogue: 0,0:00", true},
        {"truncated style", "[V4+ Styles]\r\nFormat: Name, Fontname\r\nStyle: ", true},
        {"truncated format", "[Events]\r\nFormat:", true},
        {"event before any format", "[Events]\r\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,x\r\n",
         true},
        {"truncated header", "[Events", false},
        {"huge style name", "[V4 Styles]\r\nFormat: Name\r\nStyle: " + std::string(1 << 20, 'n'), true},
        {"huge format", "[Events]\r\nFormat: " + std::string(1 << 20, ','), true},
        {"huge key", std::string(1 << 20, 'k') + ":" + "\r\n[Script Info]", true},
        {"huge numbers", "[Script Info]\r\nPlayResX: 99999999999999999999\r\nTimer: 1e999\r\n", true},
        {"no sections", "Title: nothing\r\nDialogue: 0,0:00:01.00\r\n", false},
        {"only comments", "; [Script Info]\r\n;\r\n", false},
        {"binary junk", junk, false},
        {"odd UTF-16", std::string("\xFF\xFE[\0E\0v\0e\0n\0t\0s\0]\0\n\0", 20) + "\x01", true},
        {"UTF-16 mark only", "\xFE\xFF", false},
        {"NUL bytes", std::string("[Events]\0\r\nDialogue\0: x", 22), false},
    };
    for (const Case& c : cases) {
        TScriptControl script;
        const bool parsed = script.Parse(c.bytes, 0);
        // The test requires success and an empty LoadError to go together: a failed parse must
        // explain itself, and a successful one must leave no error.
        EXPECT_EQ(parsed, c.parses) << c.what << ": " << script.LoadError;
        EXPECT_EQ(script.LoadError.empty(), parsed) << c.what;
        Written(script); // whatever was read can be written
    }
    std::string manyStyles = "[V4 Styles]\r\n";
    // kMaxStyles + 1 bare Style lines, one more than allowed, so the parse is expected to fail.
    for (int32_t i = 0; i <= TScriptControl::kMaxStyles; ++i) {
        manyStyles += "Style:\n";
    }
    TScriptControl tooMany;
    EXPECT_FALSE(tooMany.Parse(manyStyles, 0));
    EXPECT_EQ(tooMany.LoadError, "The script has more than 10000 styles.");
    TScriptControl columns;
    // A Format line of 2^20 commas is cut to kMaxColumns columns rather than refused.
    ASSERT_TRUE(columns.Parse("[Events]\r\nFormat: " + std::string(1 << 20, ','), 0));
    EXPECT_EQ(columns.EventFormat.Count, TScriptControl::kMaxColumns);

    TempDir dir;
    dir.Write("huge.ass", "[Script Info]\r\n");
    // Resizing past kMaxScriptBytes makes a sparse file that is large without its bytes being
    // written. The load must refuse it as too large.
    std::filesystem::resize_file(dir.Path("huge.ass"), TScriptControl::kMaxScriptBytes + 1); // sparse
    TScriptControl tooLarge;
    EXPECT_FALSE(tooLarge.LoadFile(dir.WPath("huge.ass"), 0));
    EXPECT_NE(tooLarge.LoadError.find("too large"), std::string::npos);
    TScriptControl huge;
    // 1000-character names are cut to their fields: 49 units for the style name and 99 for the
    // font name.
    ASSERT_TRUE(huge.Parse("[V4 Styles]\r\nFormat: Name, Fontname\r\nStyle: " + std::string(1000, 'n') + "," +
                               std::string(1000, 'f'),
                           0));
    EXPECT_EQ(GetStyleName(huge.Styles.Head->Record).size(), 49u);
    EXPECT_EQ(FixedTextView(huge.Styles.Head->Record.fontName, kStyleFontNameUnits).size(), 99u);
}

} // namespace
