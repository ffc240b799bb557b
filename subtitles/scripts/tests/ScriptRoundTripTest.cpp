// Every corpus script reads, writes and reads back to the same model; the writers' bytes match the
// golden files; style templates go through the same reader and writer.
#include "subtitles/model/FixedText.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/scripts/tests/ScriptTestSupport.h"

#include "platform/text/CodePage.h"
#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One row per corpus file. codePage is passed to LoadFile as it stands, and the rows use -1, 0 and
// explicit pages, while storedCodePage is the CodePage the loaded script must report.
struct CorpusCase {
    const char* file;
    int32_t codePage; // as handed to the reader
    int styles;       // the script's styles, a "Default" added when it has none
    int events;
    // v4Plus and unicode are compared against the script's integer flags as 1 or 0.
    bool v4Plus;
    bool unicode;
    int32_t storedCodePage;
    std::u16string title;
    std::u16string firstText;
};

// gtest uses this overload to name the parameter in its output, so a failure shows the file name
// instead of the struct's bytes. The two utf8_bom.ass rows print alike.
void PrintTo(const CorpusCase& c, std::ostream* os) {
    *os << c.file;
}

class CorpusRoundTrip : public testing::TestWithParam<CorpusCase> {};

// Loads from disk and checks the model, writes it, then parses those bytes into a second script.
// The two models must match, and rewriting must reproduce the same bytes.
TEST_P(CorpusRoundTrip, ReadsWritesAndReadsBackTheSameModel) {
    const CorpusCase& c = GetParam();
    TScriptControl first;
    ASSERT_TRUE(
        first.LoadFile(plat::text::AnsiToWide(TestDataPath(std::string("corpus/") + c.file)), c.codePage))
        << first.LoadError;
    EXPECT_EQ(first.Styles.Count, c.styles);
    EXPECT_EQ(first.Events.Count, c.events);
    EXPECT_EQ(first.V4Plus, c.v4Plus ? 1 : 0);
    EXPECT_EQ(first.Unicode, c.unicode ? 1 : 0);
    EXPECT_EQ(first.CodePage, c.storedCodePage);
    EXPECT_EQ(first.Title, c.title);
    // Only the first script is checked for this flag, because the second comes from Parse, not
    // from a file.
    EXPECT_EQ(first.FromPlainFile, 1);
    // Stops the test before EventAt(first, 0) when the file yielded no events.
    ASSERT_GT(first.Events.Count, 0);
    EXPECT_EQ(EventAt(first, 0).GetText(), c.firstText);

    const std::string bytes = Written(first);
    // The FF FE byte-order mark must be present exactly when the script was read as Unicode. The
    // utf16be_bom.ssa row has unicode true, so a big-endian source is expected back with the
    // little-endian mark.
    EXPECT_EQ(bytes.starts_with("\xFF\xFE"), c.unicode);
    TScriptControl second;
    // The second read gets the page the first load stored, not the row's codePage. For example,
    // utf8_bom.ass loaded with -1 is parsed again with 65001.
    ASSERT_TRUE(second.Parse(bytes, first.CodePage)) << second.LoadError;
    ExpectSameModel(first, second);
    // Equal bytes from the second model show the writer's output is a fixed point of reading and
    // writing.
    EXPECT_EQ(Written(second), bytes); // writing is stable
}

// The UTF-8 and UTF-16 corpus files share this title and first text, so one pair of constants
// serves four rows.
const std::u16string kUtf8Title = u"\u00dcn\u00efc\u00f6d\u00e9 t\u00edtle \u2014 \u5b57\u5e55";
const std::u16string kUtf8First =
    u"Gr\u00fc\u00dfe aus K\u00f6ln \u2014 \u3053\u3093\u306b\u3061\u306f \U0001F3AC";

// The rows pin each reader outcome. UTF-8 without a BOM stores page 0, while the BOM file stores
// 65001 whether it is loaded with 0 or with -1. UTF-16LE stores 1200, and UTF-16BE stores 0.
INSTANTIATE_TEST_SUITE_P(
    Corpus, CorpusRoundTrip,
    testing::Values(
        CorpusCase{"v4plus_every_field.ass", 0, 4, 6, true, false, 0, u"Every Field", u"Hi"},
        CorpusCase{"v4_decimal_colours.ssa", 0, 3, 4, false, false, 0, u"Old Style", u"First line"},
        CorpusCase{"utf8_no_bom.ass", 0, 2, 2, true, false, 0, kUtf8Title, kUtf8First},
        CorpusCase{"utf8_bom.ass", 0, 2, 2, true, false, 65001, kUtf8Title, kUtf8First},
        CorpusCase{"utf8_bom.ass", -1, 2, 2, true, false, 65001, kUtf8Title, kUtf8First},
        CorpusCase{"utf16le_bom.ass", -1, 2, 2, true, true, 1200, kUtf8Title, kUtf8First},
        CorpusCase{"utf16be_bom.ssa", 0, 3, 4, false, true, 0, u"\u03a9mega \u2014 \u9577\u3044",
                   u"First line"},
        CorpusCase{"cp1252_latin.ssa", 1252, 1, 2, false, false, 1252, u"L\u00e9gende fran\u00e7aise",
                   u"D\u00e9j\u00e0 vu, M\u00fcller, \u00c6r\u00f8, \u0153uvre \u2014 20 \u20ac"},
        CorpusCase{
            "cp1251_cyrillic.ass", 1251, 1, 2, true, false, 1251,
            u"\u0420\u0443\u0441\u0441\u043a\u0438\u0435 \u0441\u0443\u0431\u0442\u0438\u0442\u0440\u044b",
            u"\u041f\u0440\u0438\u0432\u0435\u0442, \u043c\u0438\u0440! \u0421\u044a\u0435\u0448\u044c "
            u"\u0435\u0449\u0451 \u044d\u0442\u0438\u0445 \u043c\u044f\u0433\u043a\u0438\u0445 "
            u"\u0444\u0440\u0430\u043d\u0446\u0443\u0437\u0441\u043a\u0438\u0445 "
            u"\u0431\u0443\u043b\u043e\u043a."}));

// Loads the 1252 file with page 1252 and searches the written bytes for single-byte 1252 forms,
// such as é as E9. A UTF-8 writer would give two bytes for each of these letters.
TEST(ScriptWriter, LegacyCodePagesAreWrittenInTheirOwnPage) {
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/cp1252_latin.ssa")), 1252));
    const std::string bytes = Written(script);
    EXPECT_NE(bytes.find("D\xE9j\xE0 vu, M\xFCller"), std::string::npos); // 1252 bytes, not UTF-8
    EXPECT_NE(bytes.find("Title: L\xE9gende"), std::string::npos);        // info texts in the same page
}

// The bytes of the writers for what the formats fix: every line but the comment lines of our own
// wording is given exactly by the format strings. SCRIPTS_UPDATE_GOLDEN=1 rewrites the files.
class GoldenFiles : public testing::TestWithParam<std::pair<const char*, const char*>> {};

// Each file is loaded with code page -1, written, and compared byte for byte with its golden copy.
TEST_P(GoldenFiles, WriterBytesMatch) {
    const auto [source, golden] = GetParam();
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(TestDataPath(std::string("corpus/") + source)), -1));
    const std::string bytes = Written(script);
    const std::string path = TestDataPath(std::string("golden/") + golden);
    // getenv only tests whether the variable exists, so any value, even "0", rewrites the golden
    // file. The comparison that follows then checks against the bytes just written.
    if (std::getenv("SCRIPTS_UPDATE_GOLDEN")) {
        // The temporary stream closes at the end of this statement, so ReadBytes below sees the
        // complete file.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    EXPECT_EQ(bytes, ReadBytes(path));
}

// Source and golden names are given separately, although here each pair uses the same name under
// the two directories.
INSTANTIATE_TEST_SUITE_P(Writers, GoldenFiles,
                         testing::Values(std::make_pair("v4plus_every_field.ass", "v4plus_every_field.ass"),
                                         std::make_pair("v4_decimal_colours.ssa", "v4_decimal_colours.ssa"),
                                         std::make_pair("utf16le_bom.ass", "utf16le_bom.ass")));

// Checks single lines of both writers on one model: first as loaded (v4+), then with only the
// V4Plus flag cleared.
TEST(ScriptWriter, LinesTheFormatsFixExactly) {
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/v4plus_every_field.ass")), 0));
    std::string v4Plus = Written(script);
    // Empty name, margin and effect columns stay empty between the commas, with no zeros filled
    // in.
    EXPECT_NE(v4Plus.find("\r\nDialogue: 0,0:00:01.00,0:00:02.50,Default,,,,,,Hi\r\n"), std::string::npos);
    EXPECT_NE(
        v4Plus.find("\r\nStyle: Top Left, DejaVu Sans, 36, &H0000FFFF, &H00FF0000, &H00202020, &H64000000, "
                    "-1, -1, -1, -1, 120, 80, 2, 0 ,3, 1, 0, 7, 25, 30, 40, 0\r\n"),
        std::string::npos);
    EXPECT_NE(v4Plus.find("\r\nTimer: 100.0000\r\nWrapStyle: 2\r\n"), std::string::npos);

    // Only the flag changes, so the v4 lines below are written from the same styles and events as
    // the v4+ ones.
    script.V4Plus = 0;
    const std::string v4 = Written(script);
    // In v4 the first event column is "Marked=0", where v4+ writes the layer.
    EXPECT_NE(v4.find("\r\nDialogue: Marked=0,0:00:01.00,0:00:02.50,Default,,,,,,Hi\r\n"), std::string::npos);
    // v4 values as stored (alignment 5 top left), decimal colours, encoding 1 written as 0
    EXPECT_NE(
        v4.find("\r\nStyle: Top Left, DejaVu Sans, 36, 65535, 16711680, 0, 1677721600, -1, -1, 3, 1, 0, 5, "
                "25, 30 ,40, 0, 0\r\n"),
        std::string::npos);
    // The Default style's colours come out as signed decimals, with -2147483648 among them, so
    // colours are written as signed 32-bit numbers in v4.
    EXPECT_NE(
        v4.find("\r\nStyle: Default, Arial, 48, 16777215, 255, 0, -2147483648, 0, 0, 1, 2, 2, 2, 10, 10 ,10, "
                "0, 0\r\n"),
        std::string::npos);
    // The ScriptType line follows the flag as well.
    EXPECT_NE(v4.find("ScriptType: v4.00\r\n"), std::string::npos);
}

// Other readers take the first column of a v4+ event line as its layer, whatever the Format line says:
// ffmpeg converts every dialogue of a written v4+ script, layers and empty columns included.
TEST(ScriptWriter, FfmpegReadsEveryDialogueOfAWrittenV4PlusScript) {
    // A non-zero exit status, including a shell that cannot find the program, skips the test
    // instead of failing it.
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ffmpeg is not installed: the written script cannot be read by another reader";
    }
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/v4plus_every_field.ass")), 0));
    TempDir dir;
    dir.Write("written.ass", Written(script));
    // -nostdin keeps ffmpeg from reading the terminal, and -y lets it overwrite converted.srt.
    // ffmpeg picks SRT output from the file extension.
    const std::string command =
        "ffmpeg -nostdin -loglevel error -y -i " + dir.Path("written.ass") + " " + dir.Path("converted.srt");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string srt = TempDir::Read(dir.Path("converted.srt"));
    // ffmpeg writes the styles as font tags around the texts.
    for (const char* expected :
         {"00:00:01,000 --> 00:00:02,500", "Hi", "00:00:03,000 --> 00:00:05,200",
          "<b>Bold</b>, then <i>italic</i>, with commas", "00:00:08,000 --> 00:00:09,990", "Style named 0"}) {
        EXPECT_NE(srt.find(expected), std::string::npos) << expected << " is missing from:\n" << srt;
    }
}

// A script that was never loaded is written as v4, with a [V4 Styles] section and the Marked event
// format. Its output opens with one of the writer's own comment lines.
TEST(ScriptWriter, NewScriptsWriteOnlyWhatTheyHold) {
    TScriptControl script;
    const std::string bytes = Written(script);
    EXPECT_TRUE(bytes.starts_with("[Script Info]\r\n; "));
    EXPECT_NE(bytes.find("\r\nScriptType: v4.00\r\nCollisions: \r\nPlayResY: 0\r\nPlayDepth: 0\r\n"
                         "Timer: 0.0000\r\n\r\n[V4 Styles]\r\n"),
              std::string::npos); // no PlayResX line for 0, no WrapStyle line when none was given
    // An empty event list still writes the section header and Format line, followed by blank lines
    // and the closing comment line.
    EXPECT_NE(
        bytes.find("\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, "
                   "Effect, Text\r\n\r\n\r\n; "),
        std::string::npos);
}

TEST(ScriptWriter, UnicodeScriptsAreWrittenAsUtf16Throughout) {
    TScriptControl script;
    // Loaded with -1, so the reader decides the encoding from the file's byte-order mark.
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/utf16le_bom.ass")), -1));
    const std::string bytes = Written(script);
    ASSERT_TRUE(bytes.starts_with("\xFF\xFE"));
    // An even size is required before halving. size/2 - 1 code units leaves out the two-byte mark.
    ASSERT_EQ(bytes.size() % 2, 0u);
    std::u16string text(bytes.size() / 2 - 1, u'\0');
    // Copies the raw little-endian bytes into char16_t units, so the searches below compare the
    // text as decoded on the host.
    std::memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    EXPECT_TRUE(text.starts_with(u"[Script Info]\r\n"));
    EXPECT_NE(text.find(u"Title: " + kUtf8Title + u"\r\n"), std::u16string::npos);
    // The name field Jürgen shows that fields other than the text keep non-ASCII characters in
    // UTF-16 too.
    EXPECT_NE(text.find(u"Dialogue: 0,0:00:01.00,0:00:03.00,Default,J\u00fcrgen,,,,," + kUtf8First),
              std::u16string::npos);
}

// Builds a merged list holding one copy that carries only times. Write asks the callback for the
// source event of each copy and writes the source's fields with the copy's times.
TEST(ScriptWriter, MergedCopiesTakeTheirTimesAndTheSourcesEverythingElse) {
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/v4plus_every_field.ass")), 0));
    const TTextEvent& source = EventAt(script, 1);
    TPointer<TSubEvents> merged;
    // merged keeps ownership of the new element, and the returned pointer is only used to fill it.
    TSubEvents* copy = merged.Insert(nullptr, std::make_unique<TSubEvents>(kSubItemText));
    copy->CreateRecord();
    // Times are in milliseconds: 61000 is written as 0:01:01.00 and 62500 as 0:01:02.50.
    copy->GetRecord()->start = 61000;
    copy->GetRecord()->end = 62500;
    TMemoryObject out(256);
    script.Write(script.Styles, out, &merged, [&](const TSubEvents&) { return &source; });
    const std::string bytes(out.Data, static_cast<std::size_t>(out.Used));
    EXPECT_NE(bytes.find("\r\nDialogue: 1,0:01:01.00,0:01:02.50,Top Left,Bob,10,20,30,Karaoke,"
                         "{\\b1}Bold{\\b0}, then {\\i1}italic{\\i0}, with commas\r\n"),
              std::string::npos);

    // out is reused here. Finding no "Dialogue:" at all means this Write replaced the buffer's
    // contents, since appended output would still contain the first line.
    script.Write(script.Styles, out, &merged); // without a source the copy cannot be written
    EXPECT_EQ(std::string(out.Data, static_cast<std::size_t>(out.Used)).find("Dialogue:"), std::string::npos);
}

TEST(ScriptWriter, SaveToFileReplacesTheFileWhole) {
    TempDir dir;
    TScriptControl script;
    ASSERT_TRUE(script.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/v4_decimal_colours.ssa")), 0));
    dir.Write("out.ssa", "old content");
    // The old content is overwritten, and the file ends up equal to what Written gives for the
    // same script.
    EXPECT_TRUE(TScriptControl::SaveToFile(script, dir.WPath("out.ssa"), script.Styles));
    EXPECT_EQ(TempDir::Read(dir.Path("out.ssa")), Written(script));
    EXPECT_EQ(dir.EntryCount(), 1u); // no temporary file left behind
    // Saving into a directory that does not exist reports failure instead of creating it.
    EXPECT_FALSE(TScriptControl::SaveToFile(script, dir.WPath("missing/out.ssa"), script.Styles));
}

// A style template is an ordinary script: the chosen styles of a language are written into a new
// (v4) script with no events and read back from the ".ST" file.
TEST(StyleTemplates, ExportAndImportThroughTheScriptClasses) {
    TScriptControl language;
    ASSERT_TRUE(language.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/v4_decimal_colours.ssa")), 0));
    TScriptControl exported;
    // The language has three styles, and the checks below show "Middle" is the third. The two kept
    // styles are therefore its first two, appended in order.
    for (const TStyles* style = language.Styles.Head; style; style = style->Next) {
        if (GetStyleName(style->Record) != u"Middle") {
            // The whole record is copied by assignment, so the bytes compared below come from the
            // source styles.
            exported.Styles.Insert(nullptr, std::make_unique<TStyles>())->Record = style->Record;
        }
    }
    TempDir dir;
    ASSERT_TRUE(TScriptControl::SaveToFile(exported, dir.WPath("chosen.ST"), exported.Styles));

    TScriptControl imported;
    // The template is read back with code page 1, the same page used for the shipped template
    // below.
    ASSERT_TRUE(imported.LoadFile(dir.WPath("chosen.ST"), 1)) << imported.LoadError;
    // A new TScriptControl writes v4 with no events, and the imported script keeps both.
    EXPECT_EQ(imported.V4Plus, 0);
    EXPECT_EQ(imported.Events.Count, 0);
    ASSERT_EQ(imported.Styles.Count, 2);
    // Compares the first 404 bytes of each record. Head must equal the language's first style, and
    // Tail its second.
    EXPECT_EQ(std::memcmp(&imported.Styles.Head->Record, &language.Styles.Head->Record, 404), 0);
    EXPECT_EQ(std::memcmp(&imported.Styles.Tail->Record, &language.Styles.Head->Next->Record, 404), 0);

    // A template shipped with the corpus is read through the same LoadFile path.
    TScriptControl shipped;
    ASSERT_TRUE(shipped.LoadFile(plat::text::AnsiToWide(TestDataPath("corpus/styles_template.ST")), 1));
    ASSERT_EQ(shipped.Styles.Count, 2);
    EXPECT_EQ(GetStyleName(shipped.Styles.Tail->Record), u"Sign");
    EXPECT_EQ(FixedTextView(shipped.Styles.Tail->Record.fontName, kStyleFontNameUnits), u"Arial Black");
    // The alignment is compared as stored in the record.
    EXPECT_EQ(shipped.Styles.Tail->Record.alignment, 6);
}

} // namespace
