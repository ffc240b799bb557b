// scr_tamble as the host loads it from the program folder, with the definitions installed beside
// it: the exports, SubRip in its encodings and line-end forms, the other line formats, files that
// hold no subtitle, and hostile input.
#include "AssEvents.h"
#include "SubtitleCorpus.h"

#include "platform/win/Library.h"
#include "plugins/decoders/include/ScrPluginApi.h"
#include "subtitles/decoders/TPluginDecoderHost.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/scripts/TScriptTextEvent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>

namespace {

using ass_events::Event;

// When the variable is unset the folder is empty, so SetUp looks for the plug-in at
// "/scr_tamble.so".
std::string SystemFolder() {
    const char* dist = std::getenv("TOVRIN_DIST_DIR");
    return dist != nullptr ? std::string(dist) + "/System" : std::string();
}

class TamblePlugin : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(SystemFolder() + "/scr_tamble.so")) {
            GTEST_SKIP() << "the program folder with scr_tamble.so is not built";
        }
        // Each test gets a fresh host over the folder that holds the plug-in and its definitions.
        host = std::make_unique<TPluginDecoderHost>(SystemFolder());
    }

    // The events decoded through the host; nothing when it refused the file.
    std::optional<std::vector<Event>> Decode(const std::string& bytes, std::string advanced = "",
                                             std::u16string_view selector = u".srt") {
        std::string text;
        // The host writes the setting the plug-in handed back into `advanced`, which is kept as
        // lastSetting; a refusal leaves lastSetting from the decode before it. The plug-in's
        // output is UTF-16LE after an FF FE mark, so Utf8 converts it before the Dialogue lines
        // are read.
        if (!host->Decode(bytes, selector, "", advanced, text)) {
            return std::nullopt;
        }
        lastSetting = advanced;
        return ass_events::Dialogues(ass_events::Utf8(text));
    }

    std::unique_ptr<TPluginDecoderHost> host;
    std::string lastSetting;
};

// Binds the library's exports directly, for what the host does not show.
class TambleExports : public TamblePlugin {
protected:
    void SetUp() override {
        TamblePlugin::SetUp();
        // GTEST_SKIP in the base returns only from the base's SetUp, so this one must check again
        // before it loads anything.
        if (IsSkipped()) {
            return;
        }
        module = plat::win::LoadLibrary(SystemFolder() + "/scr_tamble.so");
        ASSERT_NE(module, nullptr);
        isCompatible = reinterpret_cast<ScrIsCompatibleFn>(plat::win::GetProcAddress(module, "IsCompatible"));
        decode = reinterpret_cast<ScrDecodeFn>(plat::win::GetProcAddress(module, "Decode"));
        freeBuffer = reinterpret_cast<ScrFreeBufferFn>(plat::win::GetProcAddress(module, "FreeBuffer"));
        // A missing export fails the fixture before any test calls through a null pointer.
        ASSERT_TRUE(isCompatible && decode && freeBuffer);
    }
    // TearDown also runs after a skipped or failed SetUp, so the module is freed only when it was
    // loaded.
    void TearDown() override {
        if (module != nullptr) {
            plat::win::FreeLibrary(module);
        }
    }

    plat::win::HMODULE module = nullptr;
    ScrIsCompatibleFn isCompatible = nullptr;
    ScrDecodeFn decode = nullptr;
    ScrFreeBufferFn freeBuffer = nullptr;
};

// Two cues with LF line ends, tags, a two-line text and non-ASCII letters. The first 58 characters
// end after the line "<b>World</b>", just before the blank line.
const std::string kTwoCues = "1\n00:00:01,000 --> 00:00:02,500\n<i>Hello</i>\n<b>World</b>\n\n"
                             "2\n00:00:03,000 --> 00:00:04,040\nÇa va, Straße?\n\n";
// Tags become override tags, and the first cue's two lines are joined with the two characters \n.
const std::vector<Event> kTwoCueEvents{{1000, 2500, "{\\i1}Hello{\\i0}\\n{\\b1}World{\\b0}"},
                                       {3000, 4040, "Ça va, Straße?"}};

std::string WithLineEnds(std::string text, const std::string& lineEnd) {
    std::string out;
    for (const char c : text) {
        out += c == '\n' ? lineEnd : std::string(1, c);
    }
    return out;
}

// A name answers 1 with or without a leading dot, in any case, and when only its start is given
// ("S" of "SRT"). A longer text, an empty one, a null pointer or a negative length answers 0.
TEST_F(TambleExports, IsCompatibleAnswersItsNamesAndTheirStarts) {
    const struct {
        const char* type;
        int32_t length;
        int32_t result;
    } cases[] = {{"SRT", 3, 1},  {".srt", 4, 1}, {"S", 1, 1},    {"SRTX", 4, 0},  {"sub", 3, 1},
                 {".TXT", 4, 1}, {"", 0, 0},     {".smi", 4, 0}, {nullptr, 3, 0}, {"SRT", -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(isCompatible(c.type, c.length, nullptr, 0), c.result) << (c.type ? c.type : "(none)");
    }
}

TEST_F(TambleExports, OutputIsMarkedUtf16WithItsFinalZeroCountedAndTheRateHandedBack) {
    const std::string srt = WithLineEnds(kTwoCues, "\r\n");
    void* text = nullptr;
    int32_t size = 0;
    char* setting = nullptr;
    int32_t settingLength = 0;
    ASSERT_EQ(decode(srt.data(), static_cast<int32_t>(srt.size()), &text, &size, &setting, &settingLength),
              1);
    const std::string bytes(static_cast<const char*>(text), static_cast<std::size_t>(size));
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE"));
    // The size counts a final zero character. SubRip declares no rate, so the setting handed back
    // is the default, written with four decimals.
    EXPECT_TRUE(bytes.ends_with(std::string(2, '\0')));
    EXPECT_NE(ass_events::Utf8(bytes).find("[Events]"), std::string::npos);
    EXPECT_EQ(std::string(setting, static_cast<std::size_t>(settingLength)), "29.9700");
    // FreeBuffer releases both buffers and sets the caller's pointers to null.
    EXPECT_EQ(freeBuffer(&text, &setting), 1);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(setting, nullptr);
    // No data and a zero size are each refused with 0.
    EXPECT_EQ(decode(nullptr, 4, &text, &size, nullptr, nullptr), 0);
    EXPECT_EQ(decode(srt.data(), 0, &text, &size, nullptr, nullptr), 0);
}

TEST_F(TamblePlugin, SubRipDecodesAlikeInEveryEncodingAndLineEndForm) {
    using corpus::Encoding;
    const std::string crlf = WithLineEnds(kTwoCues, "\r\n");
    // Dropping the two mark bytes leaves UTF-16LE that the plug-in must recognise without its
    // mark.
    std::string utf16NoMark = corpus::Encode(crlf, Encoding::Utf16LeBom).substr(2);
    // The last four bytes are the CR LF of the final text line and that of the blank line; the
    // case that keeps more drops only the blank line.
    std::string noFinalBreak = crlf.substr(0, crlf.size() - 4);
    // The split at 58 puts two extra blank lines after the first cue. The last case writes "-->"
    // without spaces, a dot before the milliseconds and text after the end time, and has no blank
    // line at the end.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8 CR LF", crlf},
        {"UTF-8 LF", kTwoCues},
        {"UTF-8 CR LF with mark", corpus::Encode(crlf, Encoding::Utf8Bom)},
        {"UTF-8 LF with mark", corpus::Encode(kTwoCues, Encoding::Utf8Bom)},
        {"UTF-16LE", corpus::Encode(crlf, Encoding::Utf16LeBom)},
        {"UTF-16BE LF", corpus::Encode(kTwoCues, Encoding::Utf16BeBom)},
        {"UTF-16LE without mark", utf16NoMark},
        {"Windows-1252", corpus::Encode(crlf, Encoding::Cp1252)},
        {"Windows-1252 LF", corpus::Encode(kTwoCues, Encoding::Cp1252)},
        {"no blank line at the end", crlf.substr(0, crlf.size() - 2)},
        {"no line end at the end", noFinalBreak},
        {"blank lines before and between",
         WithLineEnds("\n\n" + kTwoCues.substr(0, 58) + "\n\n" + kTwoCues.substr(58), "\r\n")},
        {"spaces after the number, dot before ms",
         "1  \r\n00:00:01.000 --> 00:00:02.500\r\n<i>Hello</i>\r\n<b>World</b>\r\n\r\n"
         "2\r\n00:00:03,000-->00:00:04,040 X1:10 X2:20\r\nÇa va, Straße?\r\n"},
    };
    for (const auto& c : cases) {
        const auto events = Decode(c.bytes);
        ASSERT_TRUE(events) << c.what;
        EXPECT_EQ(*events, kTwoCueEvents) << c.what;
    }
}

// What users of SubRip files expect beyond the plain form: tags as override tags, entries apart when a
// blank line is missing, and every entry kept in a file that mixes line ends.
TEST_F(TamblePlugin, SubRipTagsMissingBlankLinesAndMixedLineEnds) {
    std::string mixed;
    std::vector<Event> mixedEvents;
    // Eight cues, each running from i to i.5 seconds; cues 3 and 6 use CR LF and the rest LF. A
    // one-digit i fits after "00:00:0" for i up to 8.
    for (int i = 1; i <= 8; ++i) {
        const std::string lineEnd = i % 3 == 0 ? "\r\n" : "\n";
        mixed += std::to_string(i) + lineEnd + "00:00:0" + std::to_string(i) + ",000 --> 00:00:0" +
                 std::to_string(i) + ",500" + lineEnd + "Line " + std::to_string(i) + lineEnd + lineEnd;
        mixedEvents.push_back({i * 1000, i * 1000 + 500, "Line " + std::to_string(i)});
    }
    // Colours are written with their RGB pairs reversed, as SubStation Alpha expects: #ff0000
    // becomes &H0000ff&. Unknown tags such as <span> pass through unchanged.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<Event> events;
    } cases[] = {
        {"font colour, face and size",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\n<font color=\"#ff0000\">Red</font> and "
         "<font face=\"Serif\" size=\"20\">small</font>\r\n",
         {{1000, 2000, "{\\c&H0000ff&}Red{\\c&H00ffff&} and {\\fnSerif}{\\fs20}small{\\fnArial}{\\fs28}"}}},
        {"tags in any case, unknown ones kept",
         "1\n00:00:01,000 --> 00:00:02,000\n<I>a</I> <u>b</u> <s>c</s> <span>d</span>\n",
         {{1000, 2000, "{\\i1}a{\\i0} {\\u1}b{\\u0} {\\s1}c{\\s0} <span>d</span>"}}},
        {"blank line missing between entries",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nTwo\r\n",
         {{1000, 2000, "One"}, {3000, 4000, "Two"}}},
        {"a number line inside the text stays text",
         "1\n00:00:01,000 --> 00:00:02,000\nCount:\n3\n\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n",
         {{1000, 2000, "Count:\\n3"}, {3000, 4000, "Two"}}},
        {"CR LF and LF mixed after many entries", mixed, mixedEvents},
    };
    for (const auto& c : cases) {
        const auto events = Decode(c.bytes);
        ASSERT_TRUE(events) << c.what;
        EXPECT_EQ(*events, c.events) << c.what;
    }
}

// SubRip files as people edit them: extra blank lines, lines of blanks, a missing blank line after
// those, and a cue whose time line cannot be read. Every readable cue stays an event of its own with
// its tags as override tags; the unreadable one is dropped and named.
TEST_F(TamblePlugin, SubRipCuesAfterExtraBlankLinesOrADroppedCueKeepTheirTags) {
    const std::string one = "1\n00:00:01,000 --> 00:00:02,000\n<i>One</i>\n";
    const std::string two =
        "2\n00:00:03,000 --> 00:00:04,000\n<b>Two</b> <font color=\"#00ff00\">green</font>\n";
    const std::string three = "3\n00:00:05,000 --> 00:00:06,500\n<u>Three</u>\n<s>gone</s>\n";
    const std::string unreadable = "7\n00:00:1x,000 -> garbage\n<i>Lost</i>\n";
    const std::vector<Event> events{{1000, 2000, "{\\i1}One{\\i0}"},
                                    {3000, 4000, "{\\b1}Two{\\b0} {\\c&H00ff00&}green{\\c&H00ffff&}"},
                                    {5000, 6500, "{\\u1}Three{\\u0}\\n{\\s1}gone{\\s0}"}};
    const std::string dropped = "Cue 7 (line 5) was dropped: its lines match no entry of the format.\n";
    const std::string twoBlankLines = one + "\n\n" + two + "\n" + three;
    // Cues are apart on lines of spaces and TABs: " \t " after one, and "\t", "" and "   " after
    // two.
    const std::string blanksOnly = one + " \t \n" + two + "\t\n\n   \n" + three;
    const struct {
        const char* what;
        std::string bytes;
        std::string notes;
    } cases[] = {
        {"one blank line between cues, as written", one + "\n" + two + "\n" + three, ""},
        {"two blank lines between cues", twoBlankLines, ""},
        {"lines of spaces and TABs between cues", blanksOnly, ""},
        {"CR LF, two blank lines", WithLineEnds(twoBlankLines, "\r\n"), ""},
        {"CR LF, lines of blanks", WithLineEnds(blanksOnly, "\r\n"), ""},
        {"a missing blank line after an extra one", one + "\n\n" + two + three, ""},
        {"a missing blank line after a line of blanks", one + "  \n" + two + three, ""},
        {"blank lines before the first cue and after the last", "\n \n" + twoBlankLines + "\n\t\n\n", ""},
        {"an unreadable time line", one + "\n" + unreadable + "\n" + two + "\n" + three, dropped},
        {"an unreadable time line, the blank line after it missing", one + "\n" + unreadable + two + three,
         dropped},
    };
    for (const auto& c : cases) {
        const auto decoded = Decode(c.bytes);
        ASSERT_TRUE(decoded) << c.what;
        EXPECT_EQ(*decoded, events) << c.what;
        // The host's notes from its last decode name only the unreadable cue; every other form
        // gives none.
        EXPECT_EQ(host->DecodeNotes(), c.notes) << c.what;
    }
}

// The script reader loads what the plug-in writes; a file without subtitles leaves it as it was.
TEST_F(TamblePlugin, TheScriptReaderLoadsTheDecodedScript) {
    // The host moves into the script control unit, so the fixture's pointer is empty from here on;
    // the unit is cleared again at the end.
    InitScriptControlUnit(std::move(host));
    TScriptControl script;
    ASSERT_TRUE(script.DecodeAndParse(kTwoCues, -1, u".srt")) << script.LoadError;
    ASSERT_EQ(script.Events.Count, 2);
    const auto* first = dynamic_cast<const TScriptTextEvent*>(script.Events.Head);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetText(), u"{\\i1}Hello{\\i0}\\n{\\b1}World{\\b0}");
    EXPECT_EQ(script.Advanced, "29.9700");
    // A file the plug-in refuses fails the parse and leaves the two events loaded before.
    EXPECT_FALSE(script.DecodeAndParse("no subtitles here", -1, u".srt"));
    EXPECT_EQ(script.Events.Count, 2);
    InitScriptControlUnit(nullptr);
}

// Cues whose lines match no entry are dropped and named by their number; a cue whose end lies before
// its start ends as a cue without an end does, and is named too. The notes reach the script the host
// decoded; a file read whole has none.
TEST_F(TamblePlugin, ABrokenSubRipFileNamesTheCuesItDroppedOrChanged) {
    const std::string broken = "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n"
                               "2\r\n00:00:0x,000 --> 00:00:04,000\r\nGarbage times\r\n\r\n"
                               "3\r\n99:99:99,999 --> 00:00:05,000\r\nBackwards\r\n\r\n"
                               "4\r\n00:00:06,000 --> 00:00:07,000\r\nFour\r\n";
    InitScriptControlUnit(std::move(host));
    TScriptControl script;
    ASSERT_TRUE(script.DecodeAndParse(broken, -1, u".srt")) << script.LoadError;
    EXPECT_EQ(script.DecodeNotes, "Cue 2 (line 5) was dropped: its lines match no entry of the format.\n"
                                  "Cue 3 (line 9): its end 0:00:05.00 lies before its start 100:40:39.99; it "
                                  "ends at 100:40:42.99 now.\n");
    std::vector<std::pair<int32_t, int32_t>> times;
    for (const TSubEvents* event = script.Events.Head; event != nullptr; event = event->Next) {
        times.emplace_back(event->GetRecord()->start, event->GetRecord()->end);
    }
    EXPECT_EQ(times,
              (std::vector<std::pair<int32_t, int32_t>>{{1000, 2000}, {362439990, 362442990}, {6000, 7000}}));
    // Each decode replaces the notes, so a file read whole leaves them empty.
    ASSERT_TRUE(script.DecodeAndParse(kTwoCues, -1, u".srt"));
    EXPECT_EQ(script.DecodeNotes, "");
    InitScriptControlUnit(nullptr);
}

TEST_F(TamblePlugin, LegacyCyrillicIsDetected) {
    const std::string text =
        "1\r\n00:00:01,000 --> 00:00:02,000\r\nСъешь же ещё этих мягких французских булок\r\n"
        "\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nда выпей чаю, пожалуйста\r\n";
    // The text is in Windows-1251 without a mark, so the plug-in must choose the code page from
    // the bytes alone.
    const auto events = Decode(corpus::Encode(text, corpus::Encoding::Cp1251));
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].Text, "Съешь же ещё этих мягких французских булок");
}

// At the declared 25 frames a second, {25}{50} is 1000 to 2000 ms. {75}{} has no end and no later
// entry, so it lasts 3000 ms from 3000. The script holds hundredths, so {30}{60} at 29.97, which
// is 1001 to 2002 ms, is written as 1000 to 2000. A given setting wins over the declared rate and
// is handed back with four decimals.
TEST_F(TamblePlugin, LineFormatsDecode) {
    const struct {
        const char* what;
        std::string bytes;
        std::string setting;
        std::vector<Event> events;
        std::string handedBack;
    } cases[] = {
        {"MicroDVD at the declared rate",
         "{1}{1}25\r\n{25}{50}Hello|{y:i}World\r\n{75}{}Open\r\n",
         "",
         {{1000, 2000, "Hello\\n{\\i1}World"}, {3000, 6000, "Open"}},
         "25.0000"},
        {"MicroDVD at the default rate, LF", "{30}{60}Hi\n", "", {{1000, 2000, "Hi"}}, "29.9700"},
        {"MicroDVD: a given setting wins over the declared rate",
         "{1}{1}25\n{24}{48}Hi\n",
         "23.976",
         {{1000, 2000, "Hi"}},
         "23.9760"},
        {"SubViewer 2",
         "[INFORMATION]\r\n[TITLE]x\r\n[END INFORMATION]\r\n[SUBTITLE]\r\n\r\n"
         "00:00:01.50,00:00:03.00\r\nOne[br]Two\r\n\r\n00:01:00.00,00:01:02.25\r\nThree\r\n",
         "",
         {{1500, 3000, "One\\nTwo"}, {60000, 62250, "Three"}},
         "29.9700"},
        {"TMPlayer: each lasts until the next",
         "00:00:01:Hello|there\n00:00:04=Bye\n",
         "",
         {{1000, 4000, "Hello\\nthere"}, {4000, 7000, "Bye"}},
         "29.9700"},
        {"TMPlayer: an entry without text clears the one before it",
         "00:00:01:Hello\n00:00:02:\n00:00:05:Bye\n00:00:06:\n",
         "",
         {{1000, 2000, "Hello"}, {5000, 6000, "Bye"}},
         "29.9700"},
        {"TMPlayer: an entry followed by an earlier one lasts the default time",
         "00:00:05:Late\n00:00:02:Early\n",
         "",
         {{5000, 8000, "Late"}, {2000, 5000, "Early"}},
         "29.9700"},
        {"timed text",
         "00:00:01.00 00:00:02.50 One|Two\r\n00:00:03.00 00:00:04.00 Three\r\n",
         "",
         {{1000, 2500, "One\\nTwo"}, {3000, 4000, "Three"}},
         "29.9700"},
    };
    // Each TMPlayer entry lasts until the next one starts. An entry without text ends the one
    // before it, and an entry followed by an earlier start lasts 3000 ms, so "Late" runs from 5000
    // to 8000.
    for (const auto& c : cases) {
        const auto events = Decode(c.bytes, c.setting, u".sub");
        ASSERT_TRUE(events) << c.what;
        EXPECT_EQ(*events, c.events) << c.what;
        EXPECT_EQ(lastSetting, c.handedBack) << c.what;
        EXPECT_EQ(host->DecodeNotes(), "")
            << c.what << ": a file read whole (a header included) has no notes";
    }
}

TEST_F(TamblePlugin, FilesWithoutSubtitlesAreNotDecoded) {
    // Seed 7 makes the megabyte of random bytes the same in every run.
    std::mt19937 random(7);
    std::string binary(1 << 20, '\0');
    for (char& c : binary) {
        c = static_cast<char>(random());
    }
    // Prose, a lone number line, blank lines, random bytes and three control bytes must each be
    // refused.
    for (const std::string& bytes :
         {std::string("Just some notes.\r\nNothing timed here.\r\n"), std::string("1\r\n"),
          std::string("\r\n\r\n"), binary, std::string("\x00\x01\x02", 3)}) {
        EXPECT_FALSE(Decode(bytes)) << bytes.substr(0, 20);
    }
}

TEST_F(TamblePlugin, HostileInputIsRefusedOrDecodedWithinBounds) {
    // 100 MiB on one line, 20 MiB of digits and a 10 MiB frame number must each be refused, all
    // three within a minute scaled by TOVRIN_TEST_SLOWDOWN.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Decode(std::string(100 << 20, 'a'))) << "100 MB on one line";
    EXPECT_FALSE(Decode(std::string(20 << 20, '7'))) << "20 MB of digits";
    EXPECT_FALSE(Decode("{" + std::string(10 << 20, '9') + "}")) << "10 MB frame number";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 60.0 * TOVRIN_TEST_SLOWDOWN);

    // Times far beyond any range still give one event with a positive start, and frame numbers of
    // 23 digits still give an event.
    const auto huge = Decode("1\r\n99999999999999:99:99,99999 --> 99999999999999999999:00:00,000\r\nBig\r\n");
    ASSERT_TRUE(huge);
    ASSERT_EQ(huge->size(), 1u);
    EXPECT_GT((*huge)[0].Start, 0);
    const auto frames = Decode("{99999999999999999999999}{99999999999999999999999}Far\r\n", "", u".sub");
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->size(), 1u);
    // A huge, unreadable, negative or zero setting is not used, and the default is handed back
    // instead.
    for (const char* setting : {"1e308", "nan", "-5", "0", "abc", "99999999"}) {
        ASSERT_TRUE(Decode("{30}{60}Hi\n", setting)) << setting;
        EXPECT_EQ(lastSetting, "29.9700") << setting;
    }
    // A declared rate of 0 or 99999 is passed over the same way.
    for (const char* declared : {"{1}{1}0\n{30}{60}Hi\n", "{1}{1}99999\n{30}{60}Hi\n"}) {
        ASSERT_TRUE(Decode(declared));
        EXPECT_EQ(lastSetting, "29.9700") << declared;
    }
}

} // namespace
