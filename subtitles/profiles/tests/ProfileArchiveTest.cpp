// Storing a profile as a ".zds" archive and reading it back: the members and their order, the
// archive's soundness for the zip tools, the ".bak" copy of the previous version, a decoded script
// edited in memory, and a failing store that leaves the old archive and the profile as they were.
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileTestSupport.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/tests/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ProfileArchiveTest = ProfileTest;

// Files written while it lives stop growing at `bytes`, as on a disk that is full: a write past it
// fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

TScriptControl& ScriptNamed(TDVDProfile& profile, std::u16string_view name) {
    TScriptItems* entry = profile.Pool->FindByFileName(name);
    EXPECT_NE(entry, nullptr) << "no script " << plat::text::WideToAnsi(name);
    return *entry->GetScript();
}

TEST_F(ProfileArchiveTest, StoredReopenedEditedStoredAndReopenedAgainKeepsEverything) {
    TDVDProfile profile;
    BuildProfile(profile);
    const std::string zds = dir_.Path("harbour.zds");
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("harbour.zds"))) << plat::text::WideToAnsi(TakeErrors());
    EXPECT_TRUE(UnzipAccepts(zds));
    EXPECT_TRUE(PythonAccepts(zds));
    EXPECT_EQ(MemberNames(zds), (std::vector<std::string>{"volumes.vl", "movie.ssa", "extras.ssa",
                                                          "1-English.ds", "2-Français.ds", "3-Deutsch.ds"}));
    EXPECT_FALSE(std::filesystem::exists(zds + ".bak")); // the profile came from no archive
    ASSERT_NE(profile.GetFileName(), nullptr);
    EXPECT_EQ(*profile.GetFileName(), dir_.WPath("harbour.zds"));
    // The native script is stored as it was read; the edited decoded one as SubStation text under a
    // SubStation name, which its language's load line names.
    EXPECT_EQ(MemberText(zds, "movie.ssa"), kMovieSsa);
    EXPECT_NE(MemberText(zds, "extras.ssa").find("A line added in the editor"), std::string::npos);
    EXPECT_NE(MemberText(zds, "2-Français.ds").find("load: extras.ssa,SSA4,"), std::string::npos);
    const std::string stored = Dump(profile);

    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(dir_.WPath("harbour.zds"), true, true)) << plat::text::WideToAnsi(TakeErrors());
    EXPECT_EQ(Dump(reopened), stored);
    EXPECT_EQ(TakeErrors(), u"");

    // Edit: a time and a style in the native script, a selection and a language's style.
    const std::string first = TempDir::Read(zds);
    TScriptControl& movie = ScriptNamed(reopened, u"movie.ssa");
    movie.Events.Head->GetRecord()->start = 1500;
    movie.Styles.Head->Record.fontSize = 28;
    movie.Modified = 1;
    TLanguage& german = *reopened.Volumes.Tail->Languages.Head;
    german.FindTitle(3, true);
    AddSelect(*german.Titles.Current, &movie, 4000, 7250, -2000, "Drei", false);
    german.Styles.Tail->Record.marginV = 44;
    ASSERT_TRUE(reopened.Save()) << plat::text::WideToAnsi(TakeErrors());
    EXPECT_EQ(TempDir::Read(zds + ".bak"), first);
    EXPECT_TRUE(UnzipAccepts(zds));
    EXPECT_TRUE(PythonAccepts(zds));
    const std::string edited = Dump(reopened);
    EXPECT_NE(edited, stored);

    TDVDProfile third;
    ASSERT_TRUE(third.Load(dir_.WPath("harbour.zds"), true, true)) << plat::text::WideToAnsi(TakeErrors());
    EXPECT_EQ(Dump(third), edited);
    EXPECT_EQ(ScriptNamed(third, u"movie.ssa").Events.Head->GetRecord()->start, 1500);
    const TLanguage& thirdGerman = *third.Volumes.Tail->Languages.Head;
    ASSERT_EQ(thirdGerman.Titles.Count, 2);
    EXPECT_EQ(thirdGerman.Titles.Tail->Selects.Head->DVDStart, -2000);
}

TEST_F(ProfileArchiveTest, StoringTwiceWithoutReopeningTakesTheScriptsFromTheNewArchive) {
    TDVDProfile profile;
    BuildProfile(profile);
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("a.zds")));
    std::filesystem::remove(dir_.Path("movie.ssa")); // the plain files are no longer needed
    std::filesystem::remove(dir_.Path("extras.srt"));
    profile.Volumes.Head->Languages.Head->Titles.Head->Selects.Head->Name = "Renamed after storing";
    const std::string stored = Dump(profile);
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("b.zds"))) << plat::text::WideToAnsi(TakeErrors());
    // Neither the archive read from nor the new one, which replaced no file, gets a ".bak" copy.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("a.zds.bak")));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("b.zds.bak")));
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(dir_.WPath("b.zds"), true, true));
    EXPECT_EQ(Dump(reopened), stored);
    EXPECT_NE(stored.find("Renamed after storing"), std::string::npos);
    EXPECT_EQ(reopened.Header.ArchivePath, dir_.WPath("b.zds"));
}

TEST_F(ProfileArchiveTest, AFailedStoreKeepsTheOldArchiveAndTheProfile) {
    TDVDProfile profile;
    BuildProfile(profile);
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("a.zds")));
    const std::string old = TempDir::Read(dir_.Path("a.zds"));
    const std::string before = Dump(profile);
    // A language whose name cannot be an archive member name.
    profile.Volumes.Tail->AddLanguage(u"x/../../outside", {}, {});
    ScriptNamed(profile, u"extras.ssa").Modified = 1;
    const std::string changed = Dump(profile);
    EXPECT_FALSE(profile.Save());
    EXPECT_NE(TakeErrors().find(u"Unable to Add to Zip"), std::u16string::npos);
    EXPECT_EQ(TempDir::Read(dir_.Path("a.zds")), old);
    EXPECT_EQ(Dump(profile), changed);
    EXPECT_EQ(ScriptNamed(profile, u"extras.ssa").Modified, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_.Path("outside.ds")));
    EXPECT_NE(before, changed);

    EXPECT_FALSE(profile.SaveAs(dir_.WPath("a.ds")));
    EXPECT_NE(TakeErrors().find(u".zds"), std::u16string::npos);
    EXPECT_FALSE(profile.SaveAs(dir_.WPath("missing/a.zds")));
    EXPECT_NE(TakeErrors().find(u"Unable to Open Destination File\n" + dir_.WPath("missing/a.zds") +
                                u": No such file or directory"),
              std::u16string::npos);
}

// A disk that fills up while storing: neither the archive nor the ".bak" copy kept by the store
// before is touched, and nothing is left beside them.
TEST_F(ProfileArchiveTest, AStoreOnAFullDiskKeepsTheArchiveAndTheCopyKeptBefore) {
    TDVDProfile profile;
    BuildProfile(profile);
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("a.zds")));
    const std::string first = TempDir::Read(dir_.Path("a.zds"));
    TSelect& select = *profile.Volumes.Head->Languages.Head->Titles.Head->Selects.Head;
    select.Name = "Second";
    ASSERT_TRUE(profile.Save());
    const std::string second = TempDir::Read(dir_.Path("a.zds"));
    ASSERT_TRUE(TempDir::Read(dir_.Path("a.zds.bak")) == first);
    ASSERT_FALSE(second == first);
    TakeErrors();

    select.Name = "Third";
    {
        const FileSizeLimit fullDisk(64);
        EXPECT_FALSE(profile.Save());
    }
    const std::u16string errors = TakeErrors();
    EXPECT_NE(errors.find(u"Unable to keep the previous archive as " + dir_.WPath("a.zds.bak") +
                          u" (File too large)"),
              std::u16string::npos)
        << plat::text::WideToAnsi(errors);
    EXPECT_NE(errors.find(u"Unable to Save Destination File"), std::u16string::npos);
    // Compared whole, without printing the archives' bytes.
    EXPECT_TRUE(TempDir::Read(dir_.Path("a.zds")) == second);
    EXPECT_TRUE(TempDir::Read(dir_.Path("a.zds.bak")) == first);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Folder())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.zds", "a.zds.bak", "extras.srt", "movie.ssa"}));
}

// The scripts an archive that cannot be read any more would give are written from memory: nothing of
// the profile is lost, and the report says what could not be read.
TEST_F(ProfileArchiveTest, AProfileWhoseArchiveIsGoneIsStoredFromMemory) {
    TDVDProfile profile;
    BuildProfile(profile);
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("a.zds")));
    const std::string stored = Dump(profile);
    std::filesystem::remove(dir_.Path("a.zds"));
    ASSERT_TRUE(profile.Save());
    const std::u16string errors = TakeErrors();
    EXPECT_NE(errors.find(u"Unable to Open Source File\n" + dir_.WPath("a.zds")), std::u16string::npos);
    EXPECT_NE(errors.find(u"written from the profile in memory"), std::u16string::npos);
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(dir_.WPath("a.zds"), true, true));
    EXPECT_EQ(Dump(reopened), stored);
}

TEST_F(ProfileArchiveTest, ScriptsOfTheSameNameFromDifferentFoldersStayApart) {
    std::filesystem::create_directories(dir_.Path("a"));
    std::filesystem::create_directories(dir_.Path("b"));
    dir_.Write("a/movie.ssa", kMovieSsa);
    std::string other(kMovieSsa);
    other.replace(other.find("The end"), 7, "Fin");
    dir_.Write("b/movie.ssa", other);
    TDVDProfile profile;
    TVolume& volume = *profile.AddVolume(u"Disc");
    volume.AddLanguage(u"One", {}, {});
    ASSERT_NE(volume.CurrentLanguage()->LoadScript(nullptr, dir_.WPath("a/movie.ssa"), {}, {}, {}, 0),
              nullptr);
    volume.AddLanguage(u"Two", {}, {});
    ASSERT_NE(volume.CurrentLanguage()->LoadScript(nullptr, dir_.WPath("b/movie.ssa"), {}, {}, {}, 0),
              nullptr);
    ASSERT_EQ(profile.Pool->Entries.Count, 2);
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("p.zds"))) << plat::text::WideToAnsi(TakeErrors());
    const std::vector<std::string> names = MemberNames(dir_.Path("p.zds"));
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(MemberText(dir_.Path("p.zds"), names[1].c_str()), kMovieSsa);
    EXPECT_EQ(MemberText(dir_.Path("p.zds"), names[2].c_str()), other);
    const std::string stored = Dump(profile);
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(dir_.WPath("p.zds"), true, true));
    EXPECT_EQ(Dump(reopened), stored);
}

TEST_F(ProfileArchiveTest, AnEditedDecodedScriptDoesNotTakeTheNameOfANativeOne) {
    dir_.Write("movie.ssa", kMovieSsa);
    dir_.Write("movie.srt", "subtitles");
    TDVDProfile profile;
    TVolume& volume = *profile.AddVolume(u"Disc");
    volume.AddLanguage(u"English", {}, {});
    TLanguage& english = *volume.CurrentLanguage();
    TScriptControl* native = english.LoadScript(nullptr, dir_.WPath("movie.ssa"), {}, {}, {}, 0);
    TScriptControl* decoded = english.LoadScript(nullptr, dir_.WPath("movie.srt"), {}, {}, {}, 0);
    ASSERT_NE(native, nullptr);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(native, decoded);
    english.FindTitle(1, true);
    AddSelect(*english.Titles.Current, decoded, 0, 1000, 0, "Decoded", true);
    decoded->Events.Head->GetRecord()->end = 4320; // times are kept in hundredths
    decoded->Modified = 1;
    ASSERT_TRUE(profile.SaveAs(dir_.WPath("m.zds"))) << plat::text::WideToAnsi(TakeErrors());
    const std::vector<std::string> names = MemberNames(dir_.Path("m.zds"));
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[1], "movie.ssa");
    EXPECT_NE(names[2], "movie.ssa");
    EXPECT_EQ(names[2].substr(names[2].size() - 4), ".ssa");
    EXPECT_EQ(MemberText(dir_.Path("m.zds"), "movie.ssa"), kMovieSsa);
    const std::string language = MemberText(dir_.Path("m.zds"), "1-English.ds");
    EXPECT_NE(language.find("load: " + names[2] + ",SSA4,"), std::string::npos);
    const std::string stored = Dump(profile);
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(dir_.WPath("m.zds"), true, true)) << plat::text::WideToAnsi(TakeErrors());
    EXPECT_EQ(Dump(reopened), stored);
    const TSelect& select = *reopened.Volumes.Head->Languages.Head->Titles.Head->Selects.Head;
    ASSERT_NE(select.Script, nullptr);
    EXPECT_EQ(select.Script->Events.Head->GetRecord()->end, 4320);
}

// A readme is stored without its terminator: NUL bytes after 8-bit text, NUL units after UTF-16 text
// (a byte-order mark first, as the info form keeps it), whose last character's high byte is a NUL too
// and stays.
TEST_F(ProfileArchiveTest, ReadmesAreStoredWithoutTheirTerminatorAndReadBack) {
    struct Case {
        const char* what;
        std::string kept;
        std::string stored;
    };
    const std::string wide("\xFF\xFE"
                           "N\0o\0t\0e\0s\0",
                           12);
    const Case cases[] = {
        {"8-bit text", std::string("About this profile\r\n\0", 21), "About this profile\r\n"},
        {"UTF-16 text", wide + std::string(2, '\0'), wide},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDVDProfile profile;
        BuildProfile(profile);
        profile.Readme = std::make_unique<std::string>(c.kept);
        TLanguage& english = *profile.Volumes.Head->Languages.Head;
        english.Readme = std::make_unique<TMemoryObject>(64);
        english.Readme->AppendData(c.kept.data(), static_cast<int>(c.kept.size()));
        const std::string name = "r" + std::to_string(++number) + ".zds";
        ASSERT_TRUE(profile.SaveAs(dir_.WPath(name)));
        const std::vector<std::string> names = MemberNames(dir_.Path(name));
        EXPECT_EQ(std::count(names.begin(), names.end(), "1-English.txt"), 1);
        EXPECT_EQ(names.back(), "Readme.txt");
        EXPECT_EQ(MemberText(dir_.Path(name), "1-English.txt"), c.stored);
        EXPECT_EQ(MemberText(dir_.Path(name), "Readme.txt"), c.stored);
        TDVDProfile reopened;
        ASSERT_TRUE(reopened.Load(dir_.WPath(name), true, true));
        ASSERT_NE(reopened.Readme, nullptr);
        EXPECT_EQ(*reopened.Readme, c.stored);
        const TMemoryObject* readme = reopened.Volumes.Head->Languages.Head->Readme.get();
        ASSERT_NE(readme, nullptr);
        EXPECT_EQ(std::string(readme->Data, static_cast<std::size_t>(readme->Used)), c.stored);
    }
}

} // namespace
