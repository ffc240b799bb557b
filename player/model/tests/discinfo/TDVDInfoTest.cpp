// The disc information file: its exact bytes, reading it back, and the files it must not take.
#include "player/model/discinfo/TDVDInfo.h"

#include "foundation/TMemoryObject.h"
#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The UTF-16LE bytes of a text.
std::string Utf16(std::u16string_view text) {
    // Each UTF-16 unit is written low byte first, so u'<' (0x3C) becomes "\x3C\x00". Surrogate
    // pairs pass through as two separate units.
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

std::u16string ProfileOf(const TDVDInfo& info) {
    TMemoryObject buffer(64);
    // A false result means no profile is held. It is reported as "(none)" so the comparison fails
    // readably.
    if (!info.GetProfile(&buffer)) {
        return u"(none)";
    }
    // The path and its zero character.
    const std::u16string text(buffer.Text(), static_cast<std::size_t>(buffer.TextLength()));
    // The buffer must end in a zero unit. Without one, "(no zero) " is put in front so the
    // comparison fails.
    return !text.empty() && text.back() == 0 ? text.substr(0, text.size() - 1) : u"(no zero) " + text;
}

class TDVDInfoTest : public ::testing::Test {
protected:
    std::u16string File() const { return dir_.WPath("Info.xml"); }
    std::string Bytes() const { return TempDir::Read(dir_.Path("Info.xml")); }

    TempDir dir_;
    TDVDInfo info_;
};

// Load keeps the file name even when the file does not exist, so Save can still write it. The
// result is the UTF-16LE byte order mark and an empty root element with CRLF line ends.
TEST_F(TDVDInfoTest, WithoutAProfileWritesTheMarkAndTheEmptyDocument) {
    info_.Load(File().c_str());
    ASSERT_TRUE(info_.Save());
    EXPECT_EQ(Bytes(), "\xFF\xFE" + Utf16(u"<DVDINFO>\r\n</DVDINFO>\r\n"));
}

TEST_F(TDVDInfoTest, AProfileIsWrittenEscapedAndMarkedChosenAndReadBackUnchanged) {
    // This name holds &, < and > to check escaping, quotes that are written as they are, and
    // characters outside ASCII.
    const std::u16string profile = u"/media/Fl\u00FCsse & <B\u00E4che>/\u65E5\u672C \"x\".zds";
    info_.Load(File().c_str());
    info_.SetProfile(profile.c_str());
    EXPECT_TRUE(info_.ProfileChosen());
    ASSERT_TRUE(info_.Save());
    EXPECT_EQ(Bytes(),
              "\xFF\xFE" +
                  Utf16(u"<DVDINFO>\r\n"
                        u"   <Profile Chosen=\"1\">/media/Fl\u00FCsse &amp; &lt;B\u00E4che&gt;/\u65E5\u672C "
                        u"\"x\".zds</Profile>\r\n"
                        u"</DVDINFO>\r\n"));
    // Reading the file back undoes the escaping, giving exactly the name that was set.
    TDVDInfo reread;
    reread.Load(File().c_str());
    EXPECT_EQ(ProfileOf(reread), profile);
    EXPECT_TRUE(reread.ProfileChosen());
}

// Files of earlier versions carry no mark: their profile reads, as no choice of the user's, and is
// written back as it was read until the user chooses one.
TEST_F(TDVDInfoTest, OnlyAProfileMarkedOneIsTheUsersChoice) {
    struct Case {
        const char* name;
        std::u16string profileElement;
        bool chosen;
    };
    // Only an attribute value of exactly "1" counts as chosen. The attribute name may be in any
    // case.
    const Case cases[] = {
        {"no mark (an earlier version's file)", u"<Profile>/a.zds</Profile>", false},
        {"marked", u"<Profile Chosen=\"1\">/a.zds</Profile>", true},
        {"marked, the name in another case", u"<Profile CHOSEN=\"1\">/a.zds</Profile>", true},
        {"zero", u"<Profile Chosen=\"0\">/a.zds</Profile>", false},
        {"empty", u"<Profile Chosen=\"\">/a.zds</Profile>", false},
        {"longer", u"<Profile Chosen=\"11\">/a.zds</Profile>", false},
        {"a word", u"<Profile Chosen=\"yes\">/a.zds</Profile>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.Write("Info.xml", "\xFF\xFE" + Utf16(u"<DVDINFO>" + c.profileElement + u"</DVDINFO>"));
        TDVDInfo info;
        info.Load(File().c_str());
        EXPECT_EQ(ProfileOf(info), u"/a.zds");
        EXPECT_EQ(info.ProfileChosen(), c.chosen);
        ASSERT_TRUE(info.Save());
        // Saving writes the mark only for a chosen profile, so an unmarked profile is written back
        // unmarked.
        const std::u16string element = c.chosen ? u"<Profile Chosen=\"1\">" : u"<Profile>";
        EXPECT_EQ(Bytes(),
                  "\xFF\xFE" + Utf16(u"<DVDINFO>\r\n   " + element + u"/a.zds</Profile>\r\n</DVDINFO>\r\n"));
        info.SetProfile(u"/a.zds");
        EXPECT_TRUE(info.ProfileChosen()) << "set: the user's choice";
    }
    TDVDInfo none;
    EXPECT_FALSE(none.ProfileChosen());
    none.SetProfile(u"/a.zds");
    // A null profile clears both the profile and the choice.
    none.SetProfile(nullptr);
    EXPECT_FALSE(none.ProfileChosen()) << "no profile, no choice";
}

TEST_F(TDVDInfoTest, FilesThatAreNotDiscInformationKeepTheProfileHeld) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Every case here leaves the held profile in place, yet Load still takes on the new file name.
    const Case cases[] = {
        {"other root", "\xFF\xFE" + Utf16(u"<OTHER><Profile>/x.zds</Profile></OTHER>")},
        {"no profile element", "\xFF\xFE" + Utf16(u"<DVDINFO>\r\n</DVDINFO>\r\n")},
        {"empty profile", "\xFF\xFE" + Utf16(u"<DVDINFO><Profile></Profile></DVDINFO>")},
        {"no elements", "\xFF\xFE" + Utf16(u"just text")},
        {"empty file", ""},
        {"odd byte count", "\xFF\xFE<\x00"
                           "D"},
    };
    for (const Case& c : cases) {
        info_.SetProfile(u"/kept.zds");
        dir_.Write("Info.xml", c.bytes);
        info_.Load(File().c_str());
        EXPECT_EQ(ProfileOf(info_), u"/kept.zds") << c.name;
        EXPECT_EQ(info_.FileName(), File()) << c.name;
    }
    info_.Load(dir_.WPath("missing.xml").c_str());
    EXPECT_EQ(ProfileOf(info_), u"/kept.zds");
}

TEST_F(TDVDInfoTest, TheRootAndProfileAreFoundWithoutRegardToCase) {
    // Root and element names are matched in any case, and only the first Profile element is read.
    dir_.Write("Info.xml",
               "\xFF\xFE" +
                   Utf16(u"<dvdInfo><other/><PROFILE>/a.zds</PROFILE><Profile>/b</Profile></dvdInfo>"));
    info_.Load(File().c_str());
    EXPECT_EQ(ProfileOf(info_), u"/a.zds");
}

TEST_F(TDVDInfoTest, SavingMakesTheMissingPerDiscFolderButNotItsParent) {
    // Save makes a missing last folder, but fails if the folder above it is missing too.
    info_.Load(dir_.WPath("disc-0001/Info.xml").c_str());
    EXPECT_TRUE(info_.Save());
    EXPECT_FALSE(TempDir::Read(dir_.Path("disc-0001/Info.xml")).empty());

    info_.Load(dir_.WPath("missing/disc-0002/Info.xml").c_str());
    EXPECT_FALSE(info_.Save());
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("missing")));
}

TEST_F(TDVDInfoTest, NoFileNameNoSave) {
    EXPECT_FALSE(info_.Save());
    info_.Load(File().c_str());
    // Clear drops the file name, so Save fails and the folder stays empty.
    info_.Clear();
    EXPECT_FALSE(info_.Save());
    EXPECT_EQ(dir_.EntryCount(), 0u);
}

TEST_F(TDVDInfoTest, EmptyOrNoProfileClearsIt) {
    info_.SetProfile(u"/a.zds");
    // With a null buffer, GetProfile only reports whether a profile is held.
    EXPECT_TRUE(info_.GetProfile(nullptr));
    info_.SetProfile(u"");
    EXPECT_FALSE(info_.GetProfile(nullptr));
    info_.SetProfile(u"/a.zds");
    info_.SetProfile(nullptr);
    EXPECT_FALSE(info_.GetProfile(nullptr));
}

} // namespace
