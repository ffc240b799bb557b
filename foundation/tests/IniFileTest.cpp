/*
 * Drives IniFile through Parse or Load, the Read lookups that ignore case, the Write, DeleteKeys
 * and AddSection edits, and Text or Save. It checks that the text given back keeps every byte no
 * edit touched. Each test builds its own IniFile, so nothing carries over from one test to the
 * next, and the disk tests take their folder from TempDir. New lines take the line end of the
 * parsed text, and a refused write leaves the text as it was.
 */
#include "foundation/IniFile.h"

#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace {

// A hand-written file: comments, blank lines, blanks around names and values, mixed line ends, a
// UTF-8 mark, a key before any section, a repeated key, a foreign section and no final line end.
constexpr std::string_view kHandWritten =
    "\xEF\xBB\xBF; settings written by hand\r\n"
    "Orphan=1\r\n"
    "[General]\r\n"
    "  Language =  french.tovrin.lang  \r\n"
    "# a hash comment\r\n"
    "NotFirstStart=0\n"
    "notfirststart=7\r\n"
    "\r\n"
    "[Foreign Section]\r\n"
    "Anything=goes = here\r\n"
    "garbage line without equals\r\n"
    "[ColorKey]\r\n"
    "R=16\r\n"
    "G=16";

// Reading and changing nothing writes every byte back.
TEST(IniFileTest, UnchangedFileRoundTripsByteForByte) {
    IniFile ini;
    ini.Parse(kHandWritten);
    // Text has to give back the mark, the lone \n line end and the unterminated last line exactly
    // as they were parsed; folding the line ends together would fail here.
    EXPECT_EQ(ini.Text(), kHandWritten);
}

TEST(IniFileTest, ReadsWithoutRegardToCaseAndBlanks) {
    IniFile ini;
    ini.Parse(kHandWritten);
    EXPECT_EQ(ini.ReadString("GENERAL", "language", "x"), "french.tovrin.lang");
    EXPECT_EQ(ini.ReadInteger("general", "NOTFIRSTSTART", 5), 0); // the first of a repeated key
    // Only the first '=' splits the line, so the value keeps its own '=' and the blanks inside it.
    EXPECT_EQ(ini.ReadString("foreign section", "anything", ""), "goes = here");
    EXPECT_EQ(ini.ReadString("General", "Orphan", "none"), "none"); // before any section
    EXPECT_EQ(ini.ReadString("General", "a hash comment", "none"), "none");
    EXPECT_TRUE(ini.SectionExists("colorkey"));
    EXPECT_FALSE(ini.SectionExists("Filters"));
    EXPECT_TRUE(ini.ValueExists("ColorKey", "g"));
    EXPECT_EQ(ini.ReadInteger("ColorKey", "G", 0), 16);
}

// Changed values are replaced where they stand; new keys go to the end of their section, new
// sections to the end of the file; every other byte stays.
TEST(IniFileTest, ChangesTouchOnlyTheirOwnLines) {
    IniFile ini;
    ini.Parse(kHandWritten);
    // The new value goes between the blanks that stood around the old one, as the expected text
    // shows.
    ASSERT_TRUE(ini.WriteString("general", "LANGUAGE", "default.tovrin.lang"));
    // The new key lands after the last key line of General, here after the repeated key and before
    // the blank line that ends the section.
    ASSERT_TRUE(ini.WriteInteger("General", "AutoBookmarkDelay", 700));
    ASSERT_TRUE(ini.WriteInteger("ColorKey", "B", 255));
    // Filters does not exist, so it is appended after a blank line; the unterminated "G=16" first
    // gets a line end so that "B=255" can follow it, and true is written as 1.
    ASSERT_TRUE(ini.WriteBool("Filters", "Flag", true));
    EXPECT_EQ(ini.Text(),
              "\xEF\xBB\xBF; settings written by hand\r\n"
              "Orphan=1\r\n"
              "[General]\r\n"
              "  Language =  default.tovrin.lang  \r\n"
              "# a hash comment\r\n"
              "NotFirstStart=0\n"
              "notfirststart=7\r\n"
              "AutoBookmarkDelay=700\r\n"
              "\r\n"
              "[Foreign Section]\r\n"
              "Anything=goes = here\r\n"
              "garbage line without equals\r\n"
              "[ColorKey]\r\n"
              "R=16\r\n"
              "G=16\r\n"
              "B=255\r\n"
              "\r\n"
              "[Filters]\r\n"
              "Flag=1\r\n");
}

TEST(IniFileTest, DeletedKeysOfASectionComeBackWhereTheyStood) {
    const std::string text = "[PlugIns]\r\nplug_a=1\r\nplug_b=0\r\n; ours\r\n\r\n[Other]\r\nplug_a=1\r\n"
                             "[plugins]\r\nplug_c=1\r\n";
    IniFile ini;
    ini.Parse(text);
    ini.DeleteKeys("PLUGINS");
    // Key lines go from both [PlugIns] and [plugins] because sections match in any case, while the
    // comment, the blank line and [Other] stay.
    EXPECT_EQ(ini.Text(), "[PlugIns]\r\n; ours\r\n\r\n[Other]\r\nplug_a=1\r\n[plugins]\r\n");
    ASSERT_TRUE(ini.WriteInteger("PlugIns", "plug_a", 1));
    // The key goes back into the first matching section, right below its header, since that
    // section has no key line left to follow.
    EXPECT_EQ(ini.Text(), "[PlugIns]\r\nplug_a=1\r\n; ours\r\n\r\n[Other]\r\nplug_a=1\r\n[plugins]\r\n");
    // AddSection answers true for a section that already exists without adding it, and false for a
    // name holding ']'.
    EXPECT_TRUE(ini.AddSection("PLUGINS"));
    EXPECT_TRUE(ini.AddSection("New"));
    EXPECT_FALSE(ini.AddSection("a]b"));
    EXPECT_EQ(ini.Text(),
              "[PlugIns]\r\nplug_a=1\r\n; ours\r\n\r\n[Other]\r\nplug_a=1\r\n[plugins]\r\n\r\n[New]\r\n");
}

TEST(IniFileTest, NewFileUsesCrLfAndSeparatesSections) {
    IniFile ini;
    ASSERT_TRUE(ini.WriteString("DefaultStyle", "FontName", "Arial"));
    ASSERT_TRUE(ini.WriteInteger("General", "Shadow", -3));
    ASSERT_TRUE(ini.WriteString("DefaultStyle", "Empty", ""));
    // A fresh file uses CR LF, a second key for DefaultStyle joins that section before the blank
    // line that parts it from General, and the negative number keeps its sign.
    EXPECT_EQ(ini.Text(), "[DefaultStyle]\r\nFontName=Arial\r\nEmpty=\r\n\r\n[General]\r\nShadow=-3\r\n");
    EXPECT_EQ(ini.ReadString("DefaultStyle", "Empty", "x"), "");
}

TEST(IniFileTest, LfFileGetsLfLines) {
    IniFile ini;
    ini.Parse("[A]\nk=1\n");
    ASSERT_TRUE(ini.WriteString("B", "k", "2"));
    // The parsed text ends its lines with LF, so the new section, its blank separator and its key
    // use LF too.
    EXPECT_EQ(ini.Text(), "[A]\nk=1\n\n[B]\nk=2\n");
}

// Numbers: a missing key, text, overflow and trailing junk read as the default.
TEST(IniFileTest, NumbersOutsideThirtyTwoBitsOrMalformedReadAsDefault) {
    struct Case {
        const char* value;
        std::int32_t expected;
    } const cases[] = {
        {"12", 12},          {"-2147483648", INT32_MIN}, {"+2147483647", INT32_MAX},
        {"2147483648", 99},  {"-2147483649", 99},        {"99999999999999999999999", 99},
        {"12abc", 99},       {"abc", 99},                {"", 99},
        {"+", 99},           {"-", 99},                  {"0x10", 99},
        {" 7 ", 7},          {"--1", 99},                {"+-1", 99},
    };
    // A valid number is one optional sign and decimal digits that fit in 32 bits, so hex, a second
    // sign, a bare sign or junk after the digits all read as the default 99; " 7 " reads as 7
    // because the blanks around a value are dropped first.
    for (const Case& c : cases) {
        IniFile ini;
        ini.Parse(std::string("[S]\r\nN=") + c.value + "\r\n");
        EXPECT_EQ(ini.ReadInteger("S", "N", 99), c.expected) << c.value;
    }
    IniFile ini;
    EXPECT_EQ(ini.ReadInteger("S", "N", -5), -5);
    EXPECT_TRUE(ini.ReadBool("S", "N", true));
}

TEST(IniFileTest, RefusesTextThatCannotStandInALine) {
    struct Case {
        std::string_view section, key, value;
    } const cases[] = {
        {"S", "K", "a\r\nb"}, {"S", "K", std::string_view("a\0b", 3)}, {"S", "K=", "v"},
        {"S", "", "v"},       {"S", " K", "v"},                       {"S", "[K", "v"},
        {"S", ";K", "v"},     {"S]", "K", "v"},                       {"", "K", "v"},
        {"S\n", "K", "v"},
    };
    // Each case would put a line end or a zero into the file, give a key that would parse back as
    // something else, or name a section that cannot stand between brackets; the write fails and
    // the text stays as parsed.
    for (const Case& c : cases) {
        IniFile ini;
        ini.Parse("[S]\r\nK=old\r\n");
        EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(ini.Text(), "[S]\r\nK=old\r\n");
    }
}

TEST(IniFileTest, HugeLinesAndManyLinesSurvive) {
    const std::string longValue(100 * 1024, 'v');
    // The second line is 100 KiB of '[' with no ']', which does not start a section, since K1999
    // is still found in S; the 2000 keys after it end in LF while the first lines end in CR LF.
    std::string text = "[S]\r\nLong=" + longValue + "\r\n" + std::string(100 * 1024, '[') + "\r\n";
    for (int i = 0; i < 2000; ++i) {
        text += "K" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }
    IniFile ini;
    ini.Parse(text);
    EXPECT_EQ(ini.Text(), text);
    EXPECT_EQ(ini.ReadString("s", "long", ""), longValue);
    EXPECT_EQ(ini.ReadInteger("S", "K1999", 0), 1999);
    ASSERT_TRUE(ini.WriteString("S", "Long", "short"));
    EXPECT_EQ(ini.ReadString("S", "Long", ""), "short");
}

TEST(IniFileTest, SaveAndLoadThroughTheDisk) {
    TempDir dir;
    const std::string path = dir.Write("Tovrin.ini", kHandWritten);
    IniFile ini;
    ASSERT_TRUE(ini.Load(path.c_str()));
    ASSERT_TRUE(ini.WriteInteger("General", "NotFirstStart", 1));
    ASSERT_TRUE(ini.Save(path.c_str()));
    std::string expected(kHandWritten);
    // 15 is the length of "NotFirstStart=0"; find matches case exactly, so it hits the General
    // line and not "notfirststart=7".
    expected.replace(expected.find("NotFirstStart=0"), 15, "NotFirstStart=1");
    EXPECT_EQ(TempDir::Read(path), expected);
    EXPECT_EQ(dir.EntryCount(), 1u); // no temporary file left behind

    IniFile missing;
    missing.Parse("[Old]\r\n");
    // Loading a file that is not there succeeds and leaves an empty file, so the earlier [Old]
    // section is gone.
    ASSERT_TRUE(missing.Load(dir.Path("absent.ini").c_str()));
    EXPECT_EQ(missing.Text(), "");
}

TEST(IniFileTest, UnreadableOrUnwritableFilesFail) {
    TempDir dir;
    IniFile ini;
    ini.Parse("[Kept]\r\n");
    EXPECT_FALSE(ini.Load(dir.Path("").c_str())); // a folder is not a readable file
    EXPECT_EQ(ini.Text(), "[Kept]\r\n");
    EXPECT_FALSE(ini.Save(dir.Path("no-such-folder/x.ini").c_str()));
    // Root reads files whatever their mode bits, so the unreadable-file case runs only for other
    // users, and the mode is set back to 0600 afterwards.
    if (::geteuid() != 0) {
        const std::string path = dir.Write("locked.ini", "[A]\r\n");
        ::chmod(path.c_str(), 0);
        EXPECT_FALSE(ini.Load(path.c_str()));
        ::chmod(path.c_str(), 0600);
    }
}

} // namespace
