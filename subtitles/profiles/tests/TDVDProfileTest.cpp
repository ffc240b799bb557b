// Reading a profile in each of its forms (".zds", the older "dvdscript.ds" archive, a plain ".ds",
// any other subtitle file), selecting volumes and languages, and the default selection.
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileTestSupport.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/TZipControl.h"

#include <gtest/gtest.h>

namespace {

using TDVDProfileTest = ProfileTest;

// The Infos section gives the volume its name, studio and region. The Script section loads
// movie.ssa and holds one title with the Select "Part one".
const std::string kLanguageFile =
    "[Infos]\r\nDVD Title: Harbour Lights\r\nStudio: North Studio\r\nDVD Region: 2\r\n"
    "[Script]\r\nload: movie.ssa,SSA4,,0,0\r\n"
    "Select: 0:00:01.00,0:00:05.00,1,0:00:00.00,0,Part one\r\nInfo: 1\r\n";

// A script whose comments lie before and after its dialogue lines.
const std::string kCommentedSsa =
    "[Script Info]\r\nScriptType: v4.00\r\n\r\n[Events]\r\n"
    "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
    "Comment: Marked=0,0:00:00.10,0:00:01.00,Default,,0000,0000,0000,,early note\r\n"
    "Dialogue: Marked=0,0:00:02.00,0:00:03.00,Default,,0000,0000,0000,,one\r\n"
    "Dialogue: Marked=0,0:00:01.50,0:00:02.00,Default,,0000,0000,0000,,two\r\n"
    "Dialogue: Marked=0,0:00:09.00,0:00:10.00,Default,,0000,0000,0000,,three\r\n"
    "Comment: Marked=0,0:05:00.00,0:05:01.00,Default,,0000,0000,0000,,late note\r\n";

// The archive is written directly with TZipControl, one entry per member in the order given. Any
// failing step stops the test.
void WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& members) {
    TZipControl zip;
    ASSERT_TRUE(zip.Create(path.c_str()));
    for (const auto& [name, content] : members) {
        ASSERT_TRUE(zip.AddEntry(name.c_str(), content.data(), static_cast<uint32_t>(content.size())));
    }
    ASSERT_TRUE(zip.Close());
}

// Checks that there is exactly one title holding exactly one Select, then returns that Select.
const TSelect& OnlySelect(const TLanguage& language) {
    EXPECT_EQ(language.Titles.Count, 1);
    EXPECT_EQ(language.Titles.Head->Selects.Count, 1);
    return *language.Titles.Head->Selects.Head;
}

TEST_F(TDVDProfileTest, APlainLanguageProfileReadsItsScriptsBesideIt) {
    dir_.Write("movie.ssa", kMovieSsa);
    dir_.Write("english.ds", kLanguageFile);
    TDVDProfile profile;
    ASSERT_TRUE(profile.Load(dir_.WPath("english.ds"), false, false)) << plat::text::WideToAnsi(TakeErrors());
    ASSERT_EQ(profile.Volumes.Count, 1);
    const TVolume& volume = *profile.Volumes.Head;
    EXPECT_EQ(volume.Name, "Harbour Lights");
    EXPECT_EQ(volume.Studio, "North Studio");
    EXPECT_EQ(volume.Region, 2);
    ASSERT_EQ(volume.Languages.Count, 1);
    const TLanguage& language = *volume.Languages.Head;
    EXPECT_EQ(language.Name, u"English");
    EXPECT_EQ(language.Loaded, 1);
    EXPECT_EQ(profile.CurrentLanguage, &language);
    EXPECT_EQ(profile.SelectedVolume, &volume);
    // A plain .ds is not read from an archive, so the header names no archive.
    EXPECT_EQ(profile.Header.ArchivePath, u"");
    EXPECT_EQ(profile.Header.FromArchive, 0);
    ASSERT_EQ(language.Scripts.Count, 1);
    EXPECT_EQ(language.Scripts.Head->GetScript()->Events.Count, 5);
    // The language profile has a title, so the default "Auto" selection is not made even though it
    // was allowed.
    EXPECT_EQ(OnlySelect(language).Name, "Part one"); // it has titles: no default selection
    ASSERT_NE(profile.GetFileName(), nullptr);
    EXPECT_EQ(*profile.GetFileName(), dir_.WPath("english.ds"));
}

// A .ssa file and a .srt file (content "extras") are each opened on their own as a one-language
// profile, with the default selection allowed.
TEST_F(TDVDProfileTest, AnyOtherFileMakesAOneLanguageProfileWithTheAutoSelection) {
    dir_.Write("commented.ssa", kCommentedSsa);
    dir_.Write("extras.srt", "extras");
    for (const char* file : {"commented.ssa", "extras.srt"}) {
        SCOPED_TRACE(file);
        TDVDProfile profile;
        ASSERT_TRUE(profile.Load(dir_.WPath(file), false, true)) << plat::text::WideToAnsi(TakeErrors());
        ASSERT_EQ(profile.Volumes.Count, 1);
        // The volume takes the opened file's path as its name.
        EXPECT_EQ(profile.Volumes.Head->Name, dir_.Path(file));
        const TLanguage& language = *profile.Volumes.Head->Languages.Head;
        EXPECT_EQ(language.Name, plat::text::AnsiToWide(file)) << "named after the script's file";
        EXPECT_EQ(profile.CurrentLanguage, &language);
        const TSelect& select = OnlySelect(language);
        EXPECT_EQ(select.Name, "Auto");
        EXPECT_EQ(select.TitleNumber, 1);
        EXPECT_EQ(select.Enabled, 1);
        EXPECT_EQ(select.ScaleFactor, 1.0);
        EXPECT_EQ(select.TimeRamp, 0);
        EXPECT_EQ(select.Script, language.Scripts.Head->GetScript());
        const bool native = std::string(file) == "commented.ssa";
        // For the .ssa file, FirstSub is the earliest Dialogue start, 1.50 s from "two" even
        // though it is listed second, and LastSub is the latest Dialogue start, 9.00 s from
        // "three". The Comment lines at 0.10 s and 5:00 are ignored. The .srt yields 0 for both.
        EXPECT_EQ(select.FirstSub, native ? 1500 : 0); // comments do not count
        EXPECT_EQ(select.DVDStart, select.FirstSub);
        EXPECT_EQ(select.LastSub, native ? 9000 : 0);

        // Choosing the volume for a disc keeps the script and its selection: no file could give
        // them back.
        EXPECT_TRUE(profile.SelectVolumeByDiscId(0, 0));
        EXPECT_EQ(profile.CurrentLanguage, &language);
        EXPECT_EQ(OnlySelect(language).Script, language.Scripts.Head->GetScript());
    }
}

// The editor opens a subtitle file with every language loaded and goes on editing it once stored:
// a media file played afterwards chooses the volume again, which must not read the language back
// from the archive over the edits (and free the events the editor shows).
TEST_F(TDVDProfileTest, AStoredScriptFileKeepsItsEditsWhenItsVolumeIsChosenAgainIfAllIsLoaded) {
    dir_.Write("commented.ssa", kCommentedSsa);
    // With every language loaded the edit must survive reselection; otherwise the language is read
    // back from the archive.
    for (const bool loadAll : {true, false}) {
        SCOPED_TRACE(loadAll ? "every language loaded" : "the selected volume's languages loaded");
        TDVDProfile profile;
        ASSERT_TRUE(profile.Load(dir_.WPath("commented.ssa"), loadAll, true));
        // The profile is stored as .zds, so reselecting has an archive to read the language back
        // from.
        ASSERT_TRUE(profile.SaveAs(dir_.WPath("commented.zds"))) << plat::text::WideToAnsi(TakeErrors());
        const TLanguage& language = *profile.CurrentLanguage;
        auto* first = dynamic_cast<TTextEvent*>(language.Scripts.Head->GetScript()->Events.Head);
        ASSERT_NE(first, nullptr);
        // The first event is changed only in memory, after the store.
        first->SetText(u"edited after the store", false);

        EXPECT_TRUE(profile.SelectVolumeByDiscId(0, 0));
        ASSERT_EQ(profile.CurrentLanguage, &language);
        const auto* shown = dynamic_cast<const TTextEvent*>(language.Scripts.Head->GetScript()->Events.Head);
        ASSERT_NE(shown, nullptr);
        // true only when every language was loaded. Otherwise the text read back from the archive
        // replaces the edit.
        EXPECT_EQ(shown->GetText() == u"edited after the store", loadAll)
            << "kept, or read again from the archive";
    }
}

// A file that fails to decode, a second .srt that also fails, and a missing file. Each is refused
// with an error, and the built profile keeps its contents and its lack of a file name.
TEST_F(TDVDProfileTest, AFileThatNoPlugInDecodesIsReportedAndNothingChanges) {
    TDVDProfile profile;
    BuildProfile(profile);
    const std::string before = Dump(profile);
    dir_.Write("broken.srt", "fail");
    dir_.Write("empty.srt", "nothing");
    for (const char* file : {"broken.srt", "empty.srt", "missing.srt"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(profile.Load(dir_.WPath(file), false, false));
        EXPECT_NE(TakeErrors(), u"");
        EXPECT_EQ(Dump(profile), before);
        EXPECT_EQ(profile.GetFileName(), nullptr);
    }
}

TEST_F(TDVDProfileTest, TheOlderArchiveFormHoldsOneLanguageProfile) {
    // The older form has no volume file, only a member named DVDScript.ds beside its script.
    WriteArchive(dir_.Path("old.zds"),
                 {{"movie.ssa", std::string(kMovieSsa)}, {"DVDScript.ds", kLanguageFile}});
    TDVDProfile profile;
    ASSERT_TRUE(profile.Load(dir_.WPath("old.zds"), false, false)) << plat::text::WideToAnsi(TakeErrors());
    ASSERT_EQ(profile.Volumes.Count, 1);
    EXPECT_EQ(profile.Volumes.Head->Name, "Harbour Lights");
    const TLanguage& language = *profile.Volumes.Head->Languages.Head;
    EXPECT_EQ(language.Name, u"English");
    // The language and the header both record the archive they came from, so a store knows where
    // to copy members from.
    EXPECT_EQ(language.ArchivePath, dir_.WPath("old.zds"));
    EXPECT_EQ(profile.Header.ArchivePath, dir_.WPath("old.zds"));
    EXPECT_EQ(profile.Header.FromArchive, 1);
    ASSERT_EQ(language.Scripts.Count, 1);
    EXPECT_EQ(language.Scripts.Head->GetScript()->FromArchive, 1);
    EXPECT_EQ(OnlySelect(language).Name, "Part one");

    // Stored again, it takes the present form.
    const std::string old = TempDir::Read(dir_.Path("old.zds"));
    // The store keeps the old bytes as old.zds.bak and rewrites old.zds with a volume file, the
    // script and the numbered language profile, in that order.
    ASSERT_TRUE(profile.Save()) << plat::text::WideToAnsi(TakeErrors());
    EXPECT_EQ(TempDir::Read(dir_.Path("old.zds.bak")), old);
    EXPECT_EQ(MemberNames(dir_.Path("old.zds")),
              (std::vector<std::string>{"volumes.vl", "movie.ssa", "1-English.ds"}));
    const std::string stored = Dump(profile);
    TDVDProfile reopened;
    // Reading the present form back with everything loaded gives the same dump as the profile that
    // was stored.
    ASSERT_TRUE(reopened.Load(dir_.WPath("old.zds"), true, true));
    EXPECT_EQ(Dump(reopened), stored);
}

class TDVDProfileSelectionTest : public ProfileTest {
protected:
    // p.zds holds BuildProfile's two volumes. It is loaded with only the selected volume's
    // languages and no default selection, and one_ and two_ point at its first and last volumes.
    void SetUp() override {
        ProfileTest::SetUp();
        TDVDProfile built;
        BuildProfile(built);
        ASSERT_TRUE(built.SaveAs(dir_.WPath("p.zds")));
        ASSERT_TRUE(profile_.Load(dir_.WPath("p.zds"), false, true));
        one_ = profile_.Volumes.Head;
        two_ = profile_.Volumes.Tail;
    }

    // True when no language of the volume has Loaded 0, which includes a volume with no languages.
    static bool Loaded(const TVolume* volume) {
        for (const TLanguage* language = volume->Languages.Head; language; language = language->Next) {
            if (language->Loaded == 0) {
                return false;
            }
        }
        return true;
    }

    TDVDProfile profile_;
    TVolume* one_ = nullptr;
    TVolume* two_ = nullptr;
};

TEST_F(TDVDProfileSelectionTest, OnlyTheSelectedVolumesLanguagesAreLoaded) {
    EXPECT_EQ(profile_.SelectedVolume, one_);
    // The current language is the last one appended, not the first.
    EXPECT_EQ(profile_.CurrentLanguage, one_->Languages.Tail); // the last one appended
    EXPECT_TRUE(Loaded(one_));
    EXPECT_FALSE(two_->Languages.Head->Loaded);
    EXPECT_TRUE(profile_.UsesChapterChange());
    // As checked here, 0 gives the first volume without selecting it, 2 gives the second, and 3
    // gives nothing. Passing true also selects the volume and loads its languages.
    EXPECT_EQ(profile_.GetVolume(0, false), one_);
    EXPECT_EQ(profile_.GetVolume(3, true), nullptr);
    EXPECT_EQ(profile_.GetVolume(2, true), two_);
    EXPECT_EQ(profile_.SelectedVolume, two_);
    EXPECT_TRUE(Loaded(two_));
    EXPECT_FALSE(profile_.UsesChapterChange());
    // Once two_ is selected, languages are looked up in two_: 0 and 1 both give its first
    // language, and 2 gives nothing.
    EXPECT_EQ(profile_.GetLanguage(0, false), two_->Languages.Head);
    EXPECT_EQ(profile_.GetLanguage(2, true), nullptr);
    EXPECT_EQ(profile_.GetLanguage(1, true), two_->Languages.Head);
}

TEST_F(TDVDProfileSelectionTest, VolumesAreSelectedByDiscId) {
    struct Step {
        int32_t high;
        int32_t low;
        bool result;
        int selected; // 1 or 2
    };
    // 789/-1 is the second volume's id. The steps run in order, so each step starts from the
    // selection the one before it left.
    const Step steps[] = {
        {789, -1, true, 2},  // a match
        {789, -1, false, 2}, // already selected: nothing changes
        {123, 0, true, 1},   // half a pair never matches: the first volume
        {0, 0, true, 1},     // no identifier: the first volume, even when selected
        {1, 2, true, 1},     // unknown
        {123, 456, false, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.high << "/" << step.low);
        // The result is false only when the volume asked for is already selected and nothing
        // changed.
        EXPECT_EQ(profile_.SelectVolumeByDiscId(step.high, step.low), step.result);
        TVolume* selected = step.selected == 1 ? one_ : two_;
        TVolume* other = step.selected == 1 ? two_ : one_;
        EXPECT_EQ(profile_.SelectedVolume, selected);
        EXPECT_EQ(profile_.CurrentLanguage, selected->Languages.Head);
        EXPECT_TRUE(Loaded(selected));
        // Selecting one volume releases the other's languages, since the profile was loaded
        // without loadAll.
        EXPECT_FALSE(other->Languages.Head->Loaded); // released
    }
    TDVDProfile empty;
    // A profile with no volumes reports success but selects nothing.
    EXPECT_TRUE(empty.SelectVolumeByDiscId(123, 456));
    EXPECT_EQ(empty.SelectedVolume, nullptr);
}

// Loaded with loadAll, a profile keeps every volume's languages loaded across selections instead
// of releasing them.
TEST_F(TDVDProfileSelectionTest, LoadingEverythingKeepsEveryVolumeLoaded) {
    TDVDProfile all;
    ASSERT_TRUE(all.Load(dir_.WPath("p.zds"), true, true));
    EXPECT_TRUE(Loaded(all.Volumes.Head));
    EXPECT_TRUE(Loaded(all.Volumes.Tail));
    EXPECT_TRUE(all.SelectVolumeByDiscId(789, -1));
    EXPECT_TRUE(Loaded(all.Volumes.Head));
}

TEST_F(TDVDProfileSelectionTest, TheDefaultSelectionAppliesOnlyToALanguageWithScriptsAndNoTitles) {
    // The default selection is refused while the current language has titles.
    EXPECT_FALSE(profile_.CreateDefaultSelect()); // its languages have titles
    TLanguage& language = *profile_.CurrentLanguage;
    language.Titles.Clear();
    EXPECT_TRUE(profile_.CreateDefaultSelect());
    const TSelect& select = OnlySelect(language);
    EXPECT_EQ(select.Name, "Auto");
    // 1000 and 70000 are the first and last subtitle times that the selection reads from
    // BuildProfile's script.
    EXPECT_EQ(select.FirstSub, 1000);
    EXPECT_EQ(select.LastSub, 70000);
    EXPECT_EQ(select.Script, language.Scripts.Head->GetScript());
    // The "Auto" title now exists, so a second call is refused.
    EXPECT_FALSE(profile_.CreateDefaultSelect());
}

// A profile stored without selections, as the editor stores a new script of a language: each language
// gets the selection "Auto" whenever it is read, so that choosing its volume again (for a disc or a
// media file) still shows it; a profile loaded without the default selection gets none.
TEST_F(TDVDProfileTest, LanguagesStoredWithoutTitlesGetTheAutoSelectionEachTimeTheyAreRead) {
    // Every title of every language is cleared before the store, so the archive holds languages
    // with no selections.
    TDVDProfile built;
    BuildProfile(built);
    for (TVolume* volume = built.Volumes.Head; volume; volume = volume->Next) {
        for (TLanguage* language = volume->Languages.Head; language; language = language->Next) {
            language->Titles.Clear();
        }
    }
    ASSERT_TRUE(built.SaveAs(dir_.WPath("untitled.zds")));
    for (const bool noDefaultSelection : {false, true}) {
        SCOPED_TRACE(noDefaultSelection ? "without the default selection" : "with the default selection");
        TDVDProfile profile;
        // Only the selected volume is loaded, so choosing another volume reads its languages from
        // the archive again, and each reading must add "Auto" anew.
        ASSERT_TRUE(profile.Load(dir_.WPath("untitled.zds"), false, noDefaultSelection));
        const auto expectSelections = [&](const char* step) {
            SCOPED_TRACE(step);
            const TLanguage* language = profile.SelectedVolume->Languages.Head;
            for (; language != nullptr; language = language->Next) {
                // With the default selection turned off, no language gains a title, at load or on
                // reselection.
                if (noDefaultSelection) {
                    EXPECT_EQ(language->Titles.Head, nullptr);
                    continue;
                }
                ASSERT_NE(language->Titles.Head, nullptr) << plat::text::WideToAnsi(language->Name);
                const TSelect& select = OnlySelect(*language);
                EXPECT_EQ(select.Name, "Auto");
                EXPECT_EQ(select.Script, language->Scripts.Head->GetScript());
            }
        };
        expectSelections("read");
        // Reselecting the first volume reads its languages again.
        EXPECT_TRUE(profile.SelectVolumeByDiscId(0, 0));
        expectSelections("the first volume read again");
        // Selecting the second volume by its id 789/-1 reads its languages for the first time.
        EXPECT_TRUE(profile.SelectVolumeByDiscId(789, -1));
        expectSelections("the second volume");
    }
}

} // namespace
