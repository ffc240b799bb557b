// Profiles with one damaged part: the profile opens with everything that can be read, the damage is
// reported, and storing the profile again keeps the damaged members exactly as the old archive held
// them while the rest is written anew.
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/profiles/tests/ProfileTestSupport.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/TZipControl.h"
#include "subtitles/zip/tests/RawZip.h"
#include "subtitles/zip/tests/StoredEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using Members = std::vector<RawZipEntry>;

// The load line of the French language profile as the fixture writes it; a damage appends text to
// it, so the new line lands just after it.
const std::string kFrenchLoad = "load: 2-French.ssa,SSA4,,0,0\r\n";
// A Select line whose end field is "soon" rather than a time like "0:00:05.00", so reading the
// French language profile fails on this line while the line before it still counts.
const std::string kBadSelect = "Select: 0:00:01.00,soon,1,0:00:00.00,0,Broken\r\n";

// Every member of the archive with its content, to be built again byte by byte with a damage.
Members ReadMembers(const std::string& archive) {
    // The members keep the order MemberNames gives, so BuildRawZip rebuilds the archive in the
    // same order, with only the damage differing.
    Members members;
    for (const std::string& name : MemberNames(archive)) {
        members.push_back({.Name = name, .Content = MemberText(archive, name.c_str())});
    }
    return members;
}

// The name must be present. The returned reference lets a damage edit, or wholly replace, the
// entry in place.
RawZipEntry& Member(Members& members, const std::string& name) {
    return *std::find_if(members.begin(), members.end(),
                         [&](const RawZipEntry& m) { return m.Name == name; });
}

// Only the first occurrence of from is replaced, and from must occur in text.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
}

// Languages are counted from 0 in the first volume. With the fixture, 0 is English and 1 is
// French, in the order SetUp writes them.
TLanguage& LanguageOf(TDVDProfile& profile, int number) {
    return *profile.Volumes.Head->GetLanguage(number);
}

// One way to damage the French language, with what opening must then report and show, and which
// members a store must copy unchanged.
struct DamageCase {
    const char* Label;
    std::function<void(Members&)> Damage; // done to the French language of the fixture
    std::u16string Reported;              // a piece of what opening reports
    // Whether the French language profile itself was read. When it was, French has the fixture's
    // two titles and becomes the current language; when it was not, it has no titles and English
    // stays current.
    bool FrenchLoaded;
    // 1 when the French script still decodes, 0 when it does not or when the language profile was
    // not read.
    int32_t FrenchScripts;
    std::vector<std::string> KeptAsStored; // members the store copies from the old archive
};

class ProfileDamageTest : public ProfileTest {
protected:
    // English gets one title and French gets two (the second starting at 5000), each with one
    // event, so the two languages can be told apart by title count.
    void SetUp() override {
        ProfileTest::SetUp();
        TFixtureLanguage english{.Name = "English", .Events = {{1000, 2000, "Hello"}}, .Titles = {{1, 0}}};
        TFixtureLanguage french{
            .Name = "French", .Events = {{1000, 2000, "Bonjour"}}, .Titles = {{1, 0}, {2, 5000}}};
        ASSERT_TRUE(WriteFixtureProfile(dir_.Path("fixture.zds"),
                                        {{.Name = "Disc", .Languages = {english, french}}}));
    }

    // Opens as the editor does: every language at once, no default selection.
    void Open(TDVDProfile& profile, const std::string& name) {
        // The errors are taken into the failure message, so a refused load says why.
        ASSERT_TRUE(profile.Load(dir_.WPath(name), true, true)) << plat::text::WideToAnsi(TakeErrors());
    }

    // English is always read whole and undamaged, because each case damages only French.
    void ExpectOpened(TDVDProfile& profile, const DamageCase& c) {
        const TLanguage& english = LanguageOf(profile, 0);
        EXPECT_EQ(english.Loaded, 1);
        EXPECT_FALSE(english.IsDamaged());
        EXPECT_EQ(english.Scripts.Count, 1);
        ASSERT_EQ(english.Titles.Count, 1);
        const TLanguage& french = LanguageOf(profile, 1);
        EXPECT_EQ(french.Loaded, c.FrenchLoaded ? 1 : 0);
        EXPECT_TRUE(french.IsDamaged());
        EXPECT_EQ(french.Scripts.Count, c.FrenchScripts);
        // 2 is the count of titles the fixture gives French.
        EXPECT_EQ(french.Titles.Count, c.FrenchLoaded ? 2 : 0);
        // The current language is the last one, unless it could not be read at all.
        EXPECT_EQ(profile.CurrentLanguage, c.FrenchLoaded ? &french : &english);
        // The selected volume and the profile must agree on the current language, or later edits
        // would go to a different language than the one shown.
        EXPECT_EQ(profile.SelectedVolume->CurrentLanguage(), profile.CurrentLanguage);
    }
};

TEST_F(ProfileDamageTest, OneDamagedPartFailsOnlyItselfAndIsStoredAsItWas) {
    const DamageCase cases[] = {
        {"a bad line in the language profile",
         [](Members& m) { Replace(Member(m, "2-French.ds").Content, kFrenchLoad, kFrenchLoad + kBadSelect); },
         u"\"2-French.ds\", line",
         true,
         1,
         {"2-French.ds"}},
        {"a missing language member",
         [](Members& m) { std::erase_if(m, [](const RawZipEntry& e) { return e.Name == "2-French.ds"; }); },
         u"\"2-French.ds\" is missing from the archive",
         false,
         0,
         {"2-French.ssa"}},
        {"a script no plug-in decodes",
         [](Members& m) {
             // The language profile now names a .srt member, and its content "fail" is one no
             // plug-in decodes. The language profile still reads, but its script does not.
             Replace(Member(m, "2-French.ds").Content, "2-French.ssa", "2-French.srt");
             Member(m, "2-French.ssa") = {.Name = "2-French.srt", .Content = "fail"};
         },
         u"the script \"2-French.srt\" cannot be loaded",
         true,
         0,
         {"2-French.ds", "2-French.srt"}},
        {"a script member with a bad checksum",
         [](Members& m) { Member(m, "2-French.ssa").Crc = 0x12345678; },
         u"the script \"2-French.ssa\" cannot be loaded",
         true,
         0,
         {"2-French.ds", "2-French.ssa"}},
        {"a truncated language member",
         [](Members& m) {
             // The declared size is 100 bytes more than the data, so the member cannot be read
             // whole. Opening reports it as missing, the same as an absent member.
             RawZipEntry& french = Member(m, "2-French.ds");
             french.DeclaredSize = static_cast<uint32_t>(french.Content.size() + 100);
         },
         u"\"2-French.ds\" is missing from the archive",
         false,
         0,
         {"2-French.ds", "2-French.ssa"}},
        {"a language member with a bad checksum",
         [](Members& m) { Member(m, "2-French.ds").Crc = 0x12345678; },
         u"\"2-French.ds\" is missing from the archive",
         false,
         0,
         {"2-French.ds", "2-French.ssa"}},
    };
    // Each case starts from the undamaged fixture, so no case sees another case's damage.
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.Label);
        Members members = ReadMembers(dir_.Path("fixture.zds"));
        c.Damage(members);
        // original.zds keeps the damaged bytes for comparison. p.zds is the copy that is opened
        // and stored over, so later checks compare against an archive no store has touched.
        const std::string damaged = dir_.Write("original.zds", BuildRawZip(members).Bytes);
        std::filesystem::copy_file(damaged, dir_.Path("p.zds"),
                                   std::filesystem::copy_options::overwrite_existing);

        TDVDProfile profile;
        Open(profile, "p.zds");
        const std::u16string reported = TakeErrors();
        // Only a piece of the report is checked, so other text around it does not matter.
        EXPECT_NE(reported.find(c.Reported), std::u16string::npos) << plat::text::WideToAnsi(reported);
        ExpectOpened(profile, c);

        // Editing English forces the store to write 1-English.ds anew, while French must still be
        // copied.
        LanguageOf(profile, 0).Titles.Head->Selects.Head->Name = "Edited";
        // Storing twice checks that kept members survive a store whose source archive is the one
        // the previous store wrote.
        for (int store = 1; store <= 2; ++store) {
            SCOPED_TRACE(store);
            ASSERT_TRUE(profile.Save()) << plat::text::WideToAnsi(TakeErrors());
            const std::u16string stored = TakeErrors();
            // The warning appears exactly when 2-French.ds is among the members kept as stored.
            // For example, a missing member has nothing to copy and gives no warning.
            EXPECT_EQ(stored.find(u"2-French.ds could not be read whole") != std::u16string::npos,
                      std::find(c.KeptAsStored.begin(), c.KeptAsStored.end(), "2-French.ds") !=
                          c.KeptAsStored.end())
                << plat::text::WideToAnsi(stored);
            for (const std::string& name : c.KeptAsStored) {
                // The whole stored entry is compared, so a damaged checksum or declared size must
                // be carried over exactly, not repaired.
                const std::optional<StoredEntry> kept = ReadStoredEntry(dir_.Path("p.zds"), name);
                ASSERT_TRUE(kept.has_value()) << name;
                EXPECT_EQ(kept, ReadStoredEntry(damaged, name)) << name;
            }
            EXPECT_NE(MemberText(dir_.Path("p.zds"), "1-English.ds").find("Edited"), std::string::npos);
            // English's script was not edited, so its text is written back unchanged.
            EXPECT_EQ(MemberText(dir_.Path("p.zds"), "1-English.ssa"), MemberText(damaged, "1-English.ssa"));
        }

        // After storing, the same damage is reported and the same state is shown on reopening, and
        // the English edit is read back.
        TDVDProfile reopened;
        Open(reopened, "p.zds");
        EXPECT_NE(TakeErrors().find(c.Reported), std::u16string::npos);
        ExpectOpened(reopened, c);
        EXPECT_EQ(LanguageOf(reopened, 0).Titles.Head->Selects.Head->Name, "Edited");
    }
}

// French gets both a bad Select line, so its language profile is kept as stored, and a .srt script
// with content "extras" that does decode. This tests what happens when an edited script belongs to
// a kept language.
TEST_F(ProfileDamageTest, AnEditedScriptOfAKeptLanguageLeavesItsOldMemberForThatLanguage) {
    Members members = ReadMembers(dir_.Path("fixture.zds"));
    std::string& french = Member(members, "2-French.ds").Content;
    Replace(french, kFrenchLoad, kFrenchLoad + kBadSelect);
    Replace(french, "2-French.ssa", "2-French.srt");
    Member(members, "2-French.ssa") = {.Name = "2-French.srt", .Content = "extras"}; // a plug-in decodes it
    const std::string damaged = dir_.Write("original.zds", BuildRawZip(members).Bytes);
    dir_.Write("p.zds", TempDir::Read(damaged));
    TDVDProfile profile;
    Open(profile, "p.zds");
    TakeErrors();
    TLanguage& language = LanguageOf(profile, 1);
    ASSERT_EQ(language.Scripts.Count, 1);
    // Marking the script modified makes the store write it out, not copy its member.
    language.Scripts.Head->GetScript()->Modified = 1;

    ASSERT_TRUE(profile.Save()) << plat::text::WideToAnsi(TakeErrors());
    // The edit is stored as SubStation text under a name of its own; the kept language profile still
    // names the decoded file, which stays as it was.
    EXPECT_NE(MemberText(dir_.Path("p.zds"), "2-French.ssa").find("[Events]"), std::string::npos);
    // The kept language profile still names 2-French.srt, so that member must remain exactly as
    // the damaged archive held it.
    EXPECT_EQ(ReadStoredEntry(dir_.Path("p.zds"), "2-French.srt"), ReadStoredEntry(damaged, "2-French.srt"));
    EXPECT_EQ(ReadStoredEntry(dir_.Path("p.zds"), "2-French.ds"), ReadStoredEntry(damaged, "2-French.ds"));
    TDVDProfile reopened;
    Open(reopened, "p.zds");
    EXPECT_EQ(LanguageOf(reopened, 1).Scripts.Count, 1);
    // On reopening, the kept profile loads the untouched .srt, not the newly written .ssa.
    EXPECT_EQ(LanguageOf(reopened, 1).Scripts.Head->GetScript()->Path, u"2-French.srt");
}

} // namespace
