// Damaged and hostile profile archives. An archive whose volume file cannot be read is refused with a
// clear error through the error control, and the profile that was open stays as it was; a hostile
// language or script fails only itself. Nothing is ever written outside the archive's folder.
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/tests/ProfileTestSupport.h"
#include "subtitles/zip/tests/RawZip.h"
#include "subtitles/zip/tests/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

namespace {

// A minimal language profile whose only script is movie.ssa.
constexpr std::string_view kLanguage = "[Script]\r\nload: movie.ssa,SSA4,,0,0\r\n";

// A volume file with one volume "Disc" and one language "English", whose Script line names the
// language profile member given.
std::string Volumes(std::string_view script) {
    return "[Volumes]\r\nVolume: Disc\r\nLanguage: English\r\nScript: " + std::string(script) + "\r\n";
}

class ProfileHostileTest : public ProfileTest {
protected:
    // profile_ is a good profile read from good.zds, and good_ is its dump. Each failed load is
    // checked against both to prove that nothing changed.
    void SetUp() override {
        ProfileTest::SetUp();
        TDVDProfile built;
        BuildProfile(built);
        ASSERT_TRUE(built.SaveAs(dir_.WPath("good.zds")));
        ASSERT_TRUE(profile_.Load(dir_.WPath("good.zds"), true, false));
        good_ = Dump(profile_);
    }

    // A well-formed archive by default: a volume file, the English language profile and the script
    // member. Each case overrides only the part it damages or renames.
    std::vector<RawZipEntry> Members(std::string_view volumes, std::string_view language = kLanguage,
                                     std::string_view script = "movie.ssa") {
        return {{.Name = "volumes.vl", .Content = std::string(volumes)},
                {.Name = "1-English.ds", .Content = std::string(language)},
                {.Name = std::string(script), .Content = std::string(kMovieSsa)}};
    }

    TDVDProfile profile_;
    std::string good_;
};

TEST_F(ProfileHostileTest, DamagedArchivesAreRefusedAndTheOpenProfileStays) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string error; // a piece of the reported text
    };
    const std::string good = TempDir::Read(dir_.Path("good.zds"));
    // Index 0 is volumes.vl, so only the volume file carries a wrong checksum.
    std::vector<RawZipEntry> badCrc = Members(Volumes("1-English.ds"));
    badCrc[0].Crc = 0x12345678;
    // The huge line is 5u << 20 = 5,242,880 characters, enough to be refused as too large.
    const Case cases[] = {
        {"no volume file and no older language profile",
         BuildRawZip({{.Name = "readme.txt", .Content = "hello"}}).Bytes, u"dvdscript.ds"},
        {"a volume file without languages",
         BuildRawZip({{.Name = "volumes.vl", .Content = "[Volumes]\nVolume: A\n"}}).Bytes,
         u"No language profile"},
        {"an empty volume file", BuildRawZip({{.Name = "volumes.vl", .Content = ""}}).Bytes,
         u"No language profile"},
        {"a truncated archive", good.substr(0, good.size() / 2), u"Unable to open file"},
        {"not an archive", std::string(4096, 'x'), u"Unable to open file"},
        {"a damaged volume file", BuildRawZip(badCrc).Bytes, u"volumes.vl"},
        {"a volume file with a huge line",
         BuildRawZip(Members("[Volumes]\r\nVolume: " + std::string(5u << 20, 'v') + "\r\n")).Bytes,
         u"too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes to the same hostile.zds, so each case replaces the previous one's
        // bytes.
        const std::string path = dir_.Write("hostile.zds", c.bytes);
        // The load is expected to fail, with loadAll and no-default-selection both false.
        EXPECT_FALSE(profile_.Load(dir_.WPath("hostile.zds"), false, false));
        const std::u16string errors = TakeErrors();
        EXPECT_NE(errors.find(c.error), std::u16string::npos) << plat::text::WideToAnsi(errors);
        // A refused archive must not replace the profile that was open, or its file name.
        EXPECT_EQ(Dump(profile_), good_);
        ASSERT_NE(profile_.GetFileName(), nullptr);
        EXPECT_EQ(*profile_.GetFileName(), dir_.WPath("good.zds"));
        // The volume files here are refused, so no member may be written beside the archive or in
        // its parent folder.
        EXPECT_FALSE(std::filesystem::exists(dir_.Path("evil.ds")));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_.Path("")).parent_path() / "evil.ds"));
    }
}

TEST_F(ProfileHostileTest, AnArchiveThatCannotBeOpenedIsReported) {
    // Both an absent .zds and an absent .ds are refused, and the open profile is left as it was.
    EXPECT_FALSE(profile_.Load(dir_.WPath("absent.zds"), false, false));
    EXPECT_NE(TakeErrors().find(u"Unable to open file : " + dir_.WPath("absent.zds")), std::u16string::npos);
    EXPECT_EQ(Dump(profile_), good_);
    EXPECT_FALSE(profile_.Load(dir_.WPath("absent.ds"), false, false));
    EXPECT_NE(TakeErrors().find(u"Unable to open file"), std::u16string::npos);
    EXPECT_EQ(Dump(profile_), good_);
}

// A profile archive that cannot be opened or read is reported with the reason on the next line, drawn
// from what failed.
TEST_F(ProfileHostileTest, AnArchiveThatCannotBeOpenedSaysWhy) {
    // A fixed seed makes the 4096 noise bytes the same on every run, so the expected "not a zip
    // archive" reason stays stable.
    std::mt19937 random(60);
    std::string noise(4096, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random());
    }
    const std::string good = TempDir::Read(dir_.Path("good.zds"));
    std::vector<RawZipEntry> badCrc = Members(Volumes("1-English.ds"));
    badCrc[0].Crc = 0x12345678;
    const std::u16string path = dir_.WPath("garbage.zds");
    // The first error line names the path and ends with " \n". Each case adds its reason after it,
    // and the whole text of the errors is compared, trailing "\n|" included.
    const std::u16string unopened = u"Unable to open file : " + path + u" \n";
    const struct {
        const char* name;
        std::optional<std::string> bytes; // none: no file
        std::u16string errors;
    } cases[] = {
        {"random bytes", noise, unopened + u"The file is not a zip archive.\n|"},
        {"a few bytes of text", "not what its name says", unopened + u"The file is not a zip archive.\n|"},
        {"an empty file", "", unopened + u"The file is empty.\n|"},
        {"a truncated archive", good.substr(0, good.size() / 2),
         unopened + u"The archive is cut short: its entry directory is missing or incomplete.\n|"},
        {"no file", std::nullopt, unopened + u"The file is missing or cannot be read.\n|"},
        {"a damaged volume file", BuildRawZip(badCrc).Bytes,
         u"Unable to read file : volumes.vl into archive " + path + u" \nThe entry's data is damaged.\n|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed first so that the "no file" case does not find the previous case's
        // bytes.
        std::filesystem::remove(dir_.Path("garbage.zds"));
        if (c.bytes) {
            dir_.Write("garbage.zds", *c.bytes);
        }
        EXPECT_FALSE(profile_.Load(path, false, false));
        EXPECT_EQ(TakeErrors(), c.errors);
        EXPECT_EQ(Dump(profile_), good_);
    }
}

TEST_F(ProfileHostileTest, HostileLanguagesAndScriptsFailOnlyThemselvesAndAreNotStoredOutside) {
    struct Case {
        const char* name;
        std::vector<RawZipEntry> members;
        std::u16string error; // a piece of the reported text
        // The script never loads in any case: either it is missing, it is named outside the
        // folder, or its language profile fails.
        bool loaded;          // whether the language loads (without the script)
    };
    // The language file with a huge line uses 17u << 20 = 17,825,792 characters, and it fails only
    // that language.
    const Case cases[] = {
        {"a language file missing",
         {{.Name = "volumes.vl", .Content = Volumes("1-English.ds")}},
         u"1-English.ds",
         false},
        {"a language file named outside the archive's folder",
         {{.Name = "volumes.vl", .Content = Volumes("../../evil.ds")},
          {.Name = "../../evil.ds", .Content = "[Script]\r\nload: ../evil.ssa,SSA4,,0,0\r\n"},
          {.Name = "../evil.ssa", .Content = std::string(kMovieSsa)}},
         u"evil.ssa",
         true},
        {"a script named outside the archive's folder",
         Members(Volumes("1-English.ds"), "[Script]\r\nload: ../evil.ssa,SSA4,,0,0\r\n", "../evil.ssa"),
         u"evil.ssa", true},
        {"a language file naming a missing script",
         Members(Volumes("1-English.ds"), "[Script]\r\nload: missing.ssa,SSA4,,0,0\r\n"), u"missing.ssa",
         true},
        {"a language file with a huge line",
         Members(Volumes("1-English.ds"), "[Script]\r\nload: " + std::string(17u << 20, 'l')),
         u"1-English.ds", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.Write("hostile.zds", BuildRawZip(c.members).Bytes);
        TDVDProfile profile;
        // The archive must still open, because each hostile part fails only itself.
        ASSERT_TRUE(profile.Load(dir_.WPath("hostile.zds"), true, true));
        const std::u16string errors = TakeErrors();
        EXPECT_NE(errors.find(c.error), std::u16string::npos) << plat::text::WideToAnsi(errors);
        // Each case has one volume with one language, and that language is both damaged and
        // without scripts.
        const TLanguage& language = *profile.Volumes.Head->Languages.Head;
        EXPECT_EQ(language.Loaded, c.loaded ? 1 : 0);
        EXPECT_TRUE(language.IsDamaged());
        EXPECT_EQ(language.Scripts.Count, 0);

        // Storing a profile with a hostile part must succeed without writing that part outside the
        // archive.
        ASSERT_TRUE(profile.Save()) << plat::text::WideToAnsi(TakeErrors());
        TakeErrors();
        // No stored member name may climb out of the folder with "..".
        for (const std::string& name : MemberNames(dir_.Path("hostile.zds"))) {
            EXPECT_EQ(name.find(".."), std::string::npos) << name;
        }
        // Neither file the hostile names point at may appear beside the archive or in its parent
        // folder.
        EXPECT_FALSE(std::filesystem::exists(dir_.Path("evil.ds")));
        EXPECT_FALSE(std::filesystem::exists(dir_.Path("evil.ssa")));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_.Path("")).parent_path() / "evil.ds"));
    }
}

} // namespace
