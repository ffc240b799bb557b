// Opening and saving the document: a save writes every member again with the edited script, keeps
// the untouched members byte for byte and the old file as ".bak"; a save that fails loses nothing,
// says why, leaves the document modified and the history as it was; the recent profiles list.
#include "editor/TPellitConf.h"
#include "editor/TProfileDocument.h"
#include "editor/TProfileHistory.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "foundation/tests/ReadOnlyFolder.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/TZipControl.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ProfileDocumentTest : public ::testing::Test {
protected:
    // Resets the shared editor settings so each test starts from default-constructed settings,
    // then ties the shared state to this test's profile, the two recording views and folders
    // inside the test folder. The fixture archive is written into a folder whose name has a blank,
    // and its English script holds three events.
    ProfileDocumentTest() : document_(shared_, dialogs_) {
        PellitSettings() = TPellitSettings{};
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
        shared_.SetFolders(TEditorFolders::Below(folder_.Path().string()));
        path_ = folder_ / "with blank/p.zds";
        fs::create_directories(folder_.Path() / "with blank");
        EXPECT_TRUE(WriteEditorFixture(path_, {{1000, "First"}, {2000, "Second"}, {3000, "Third"}}));
    }

    // Walks the English script's event list to the index and stops at its end, so too large an
    // index gives a null; the result is taken as a text event.
    TTextEvent* EnglishEvent(int index) {
        TSubEvents* event = EnglishScript()->Events.Head;
        for (int i = 0; i < index && event != nullptr; ++i) {
            event = event->Next;
        }
        return static_cast<TTextEvent*>(event);
    }
    // Follows the first volume, language, title and select down to its script; each of those lists
    // must hold at least one item.
    TScriptControl* EnglishScript() {
        return profile_.Volumes.Head->Languages.Head->Titles.Head->Selects.Head->Script;
    }
    // Changes the second event's text through the editor's change notification.
    void EditSecondEvent(const std::u16string& text) {
        // Setting the text alone is not enough: the tests expect the main view's and the script's
        // modified flags to be raised through ItemModified, fed with the current item's cursor
        // marked as changed.
        EnglishEvent(1)->SetText(text, false);
        TProfileCursor cursor = shared_.GetCurrentItem();
        cursor.Changed = 1;
        shared_.ItemModified(&cursor, true);
    }

    // Whether a failure ("Unable to ...") was reported.
    bool ReportsUnable() const {
        return std::any_of(errors_.Texts.begin(), errors_.Texts.end(), [](const std::u16string& text) {
            return text.find(u"Unable") != std::u16string::npos;
        });
    }

    ReportedErrors errors_;
    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    RecordingListingView listing_;
    ScriptedDialogs dialogs_;
    // Declared after shared_ and dialogs_, which its constructor takes, so they are built before
    // it.
    TProfileDocument document_;
    std::string path_;
};

} // namespace

TEST_F(ProfileDocumentTest, SaveWritesTheEditAndKeepsEverythingElse) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    // Loading puts the path first in the recent profiles and shows a select in the listing view.
    EXPECT_EQ(PellitSettings().History[0], path_);
    EXPECT_EQ(listing_.Shown.ItemKind, TProfileCursor::kSelect);
    // Kept to compare with the .bak copy the save is expected to leave; the French member is kept
    // to compare byte for byte afterwards.
    const std::string before = ReadBytes(path_);
    const auto frenchBefore = MemberBytes(path_, "2-French.ssa");
    ASSERT_TRUE(frenchBefore.has_value());

    EditSecondEvent(u"Edited text");
    EXPECT_TRUE(main_.Modified);
    EXPECT_EQ(EnglishScript()->Modified, 1);
    ASSERT_TRUE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(path_), false));
    EXPECT_FALSE(main_.Modified);
    EXPECT_TRUE(ReadBytes(path_ + ".bak") == before);
    EXPECT_TRUE(MemberBytes(path_, "2-French.ssa") == frenchBefore);
    // The external unzip test checks the new archive; the path is quoted because its folder name
    // has a blank, and exit status 0 means no errors were found.
    EXPECT_EQ(std::system(("unzip -tq '" + path_ + "' >/dev/null").c_str()), 0);

    // A fresh profile loaded from the saved file shows that the edit came through.
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(plat::text::AnsiToWide(path_), true, true));
    TSubEvents* second =
        reopened.Volumes.Head->Languages.Head->Titles.Head->Selects.Head->Script->Events.Head->Next;
    EXPECT_EQ(static_cast<TTextEvent*>(second)->GetText(), u"Edited text");
}

TEST_F(ProfileDocumentTest, APathWithoutZdsIsWrittenAsZds) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    EditSecondEvent(u"x");
    const std::string other = folder_ / "copy";
    ASSERT_TRUE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(other), false));
    // The name gets .zds added, and both the document path and the first recent entry follow it.
    EXPECT_TRUE(fs::exists(other + ".zds"));
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(shared_.DocumentPath(), plat::text::AnsiToWide(other + ".zds"));
    EXPECT_EQ(PellitSettings().History[0], other + ".zds");
}

// A script file opened as the document is saved as the archive named like it ("clip.ssa" as "clip.zds"),
// the profile the player finds beside a clip of that name; the script file stays as it was.
TEST_F(ProfileDocumentTest, AScriptFileIsSavedAsTheArchiveNamedLikeIt) {
    const std::string script = folder_ / "clip.ssa";
    const std::optional<std::string> text = MemberBytes(path_, "1-English.ssa");
    ASSERT_TRUE(text.has_value());
    std::ofstream(script, std::ios::binary) << *text;
    ASSERT_TRUE(document_.LoadProfileFile(script));
    EditSecondEvent(u"Edited");
    // Saved under the document path, which is still the script file; the save is expected to go to
    // clip.zds beside it instead of clip.ssa.zds.
    ASSERT_TRUE(document_.SaveProfileToFile(profile_, shared_.DocumentPath(), false));
    const std::string archive = folder_ / "clip.zds";
    EXPECT_TRUE(fs::exists(archive));
    EXPECT_FALSE(fs::exists(script + ".zds"));
    EXPECT_EQ(shared_.DocumentPath(), plat::text::AnsiToWide(archive));
    EXPECT_TRUE(ReadBytes(script) == *text);
    TDVDProfile saved;
    ASSERT_TRUE(saved.Load(plat::text::AnsiToWide(archive), true, true));
    // In the new archive the script sits in the language's script list, reached without a title or
    // select.
    const TScriptControl* stored = saved.Volumes.Head->Languages.Head->Scripts.Head->GetScript();
    EXPECT_EQ(static_cast<const TTextEvent*>(stored->Events.Head->Next)->GetText(), u"Edited");
}

TEST_F(ProfileDocumentTest, FailedSavesLoseNothing) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    const std::string before = ReadBytes(path_);
    const auto history = PellitSettings().History;
    struct Case {
        const char* name;
        // Each case prepares the failure and returns the name to save under.
        std::function<std::u16string()> arrange;
    };
    const Case cases[] = {
        {"the destination folder is a file",
         [&] {
             std::ofstream(folder_ / "plain") << "x";
             return plat::text::AnsiToWide(folder_ / "plain/p.zds");
         }},
    };
    for (const Case& c : cases) {
        EditSecondEvent(u"Unsaved edit");
        errors_.Texts.clear();
        // After each failed save the edit is still marked unsaved, the archive and the recent
        // profiles are as before, an error was reported, and the document keeps its old path.
        EXPECT_FALSE(document_.SaveProfileToFile(profile_, c.arrange(), false)) << c.name;
        EXPECT_TRUE(main_.Modified) << c.name;
        EXPECT_TRUE(ReadBytes(path_) == before) << c.name;
        EXPECT_EQ(PellitSettings().History, history) << c.name;
        EXPECT_FALSE(errors_.Texts.empty()) << c.name;
        EXPECT_EQ(shared_.DocumentPath(), plat::text::AnsiToWide(path_)) << c.name;
        // Removes any .bak copy so the next case starts without one.
        fs::remove_all(path_ + ".bak");
    }
}

TEST_F(ProfileDocumentTest, AFullFileSystemLosesNothing) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    const std::string before = ReadBytes(path_);
    // The new archive grows beyond what the file system takes; the backup still fits.
    std::u16string incompressible;
    // A linear congruential generator draws 200000 characters from 50 letters, text that
    // compresses poorly, so the new archive is far larger than the old.
    uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        incompressible.push_back(static_cast<char16_t>(u'A' + (seed >> 16) % 50));
    }
    EditSecondEvent(incompressible);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // With SIGXFSZ ignored, writing past the file-size limit makes the write fail with an error
    // instead of ending the process.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = before.size() + 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool written = document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(path_), false);
    // The limit and the signal handler are put back before any check, so the rest of the run
    // writes freely.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(ReadBytes(path_) == before);
    EXPECT_TRUE(main_.Modified);
    EXPECT_FALSE(errors_.Texts.empty());
}

TEST_F(ProfileDocumentTest, AReadOnlyFolderLosesNothing) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    const std::string before = ReadBytes(path_);
    EditSecondEvent(u"Unsaved edit");
    ReadOnlyFolder folder(folder_.Path() / "with blank");
    // When the folder cannot be made unwritable, the test has nothing to show and is skipped.
    if (!folder.Holds()) {
        GTEST_SKIP() << "runs as root on a file system without the immutable flag: the folder stays writable";
    }
    EXPECT_FALSE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(path_), false));
    folder.Release();
    EXPECT_TRUE(ReadBytes(path_) == before);
    EXPECT_TRUE(main_.Modified);
}

// A profile opened from a folder that cannot be written: Save says that the file cannot be written there
// and writes nothing; Save As into another folder writes the whole profile, its unchanged scripts read
// from the old archive, without a word: the old archive needs no copy, as nothing replaces it.
TEST_F(ProfileDocumentTest, AProfileFromAReadOnlyFolderIsSavedElsewhereWhole) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    const std::string before = ReadBytes(path_);
    EditSecondEvent(u"Unsaved edit");
    ReadOnlyFolder folder(folder_.Path() / "with blank");
    if (!folder.Holds()) {
        GTEST_SKIP() << "runs as root on a file system without the immutable flag: the folder stays writable";
    }
    const auto reported = [&](std::u16string_view text) {
        return std::any_of(errors_.Texts.begin(), errors_.Texts.end(),
                           [&](const std::u16string& t) { return t.find(text) != std::u16string::npos; });
    };
    errors_.Texts.clear();
    EXPECT_FALSE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(path_), false));
    // The report names the destination path, followed by a reason; nothing is said of the source,
    // as the old archive can still be read.
    EXPECT_TRUE(reported(u"Unable to Open Destination File\n" + plat::text::AnsiToWide(path_) + u": "));
    EXPECT_FALSE(reported(u"Unable to Open Source File"));
    EXPECT_TRUE(main_.Modified);

    errors_.Texts.clear();
    const std::string elsewhere = folder_ / "elsewhere.zds";
    // Save As into a writable folder is expected to succeed with no Unable report and to clear the
    // modified flag.
    ASSERT_TRUE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(elsewhere), false));
    EXPECT_FALSE(ReportsUnable());
    EXPECT_FALSE(main_.Modified);
    folder.Release();
    EXPECT_TRUE(ReadBytes(path_) == before);
    TDVDProfile saved;
    ASSERT_TRUE(saved.Load(plat::text::AnsiToWide(elsewhere), true, true));
    const TLanguage* english = saved.Volumes.Head->Languages.Head;
    const TScriptControl* script = english->Scripts.Head->GetScript();
    ASSERT_EQ(script->Events.Count, 3);
    EXPECT_EQ(static_cast<const TTextEvent*>(script->Events.Head->Next)->GetText(), u"Unsaved edit");
    // The last volume holds French; its one script is expected to be the unchanged one, taken from
    // the old archive with its events.
    const TLanguage* french = saved.Volumes.Tail->Languages.Head;
    ASSERT_EQ(french->Scripts.Count, 1) << "the unchanged script is read from the old archive";
    EXPECT_GT(french->Scripts.Head->GetScript()->Events.Count, 0);
}

// Save As over another file keeps that file as its ".bak" copy, beside it; the document's own archive,
// which nothing replaces, stays as it was and gets no copy.
TEST_F(ProfileDocumentTest, SaveAsOverAnotherFileKeepsThatFileAsBak) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    const std::string before = ReadBytes(path_);
    EditSecondEvent(u"Saved elsewhere");
    const std::string other = folder_ / "other.zds";
    std::ofstream(other, std::ios::binary) << "the file that was there";
    errors_.Texts.clear();
    ASSERT_TRUE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(other), false));
    EXPECT_EQ(ReadBytes(other + ".bak"), "the file that was there");
    EXPECT_FALSE(fs::exists(path_ + ".bak"));
    EXPECT_TRUE(ReadBytes(path_) == before);
    EXPECT_FALSE(ReportsUnable());
    TDVDProfile saved;
    ASSERT_TRUE(saved.Load(plat::text::AnsiToWide(other), true, true));
    const TScriptControl* script = saved.Volumes.Head->Languages.Head->Scripts.Head->GetScript();
    EXPECT_EQ(static_cast<const TTextEvent*>(script->Events.Head->Next)->GetText(), u"Saved elsewhere");
}

TEST_F(ProfileDocumentTest, TwoScriptsOfOneNameAreBothSaved) {
    ASSERT_TRUE(document_.LoadProfileFile(path_));
    // A file on disk named as the English script of the archive, added to the French language.
    fs::create_directories(folder_.Path() / "outside");
    const std::string outside = folder_ / "outside/1-English.ssa";
    // A copy of the English script with its first event's text changed from First to Outer, so the
    // two can be told apart after loading.
    std::string text = *MemberBytes(path_, "1-English.ssa");
    text.replace(text.find("First"), 5, "Outer");
    std::ofstream(outside, std::ios::binary) << text;
    TLanguage& french = *profile_.Volumes.Head->Next->Languages.Head;
    // The French language is the second volume's first; loading the outside file adds a second
    // script to it.
    ASSERT_NE(french.LoadScript(nullptr, plat::text::AnsiToWide(outside), {}, {}, {}, 0), nullptr);
    // Read again before the save, to check that the English member keeps its bytes.
    const std::string english = *MemberBytes(path_, "1-English.ssa");

    ASSERT_TRUE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(path_), false));
    // The clashing name is stored as 1-English-2.ssa, and the French profile loads it by that
    // name.
    EXPECT_EQ(MemberBytes(path_, "1-English.ssa"), english);
    EXPECT_EQ(MemberBytes(path_, "1-English-2.ssa"), text);
    const std::optional<std::string> frenchProfile = MemberBytes(path_, "2-French.ds");
    ASSERT_TRUE(frenchProfile.has_value());
    EXPECT_NE(frenchProfile->find("load: 1-English-2.ssa,"), std::string::npos);

    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(plat::text::AnsiToWide(path_), true, true));
    const TLanguage& reopenedFrench = *reopened.Volumes.Head->Next->Languages.Head;
    ASSERT_EQ(reopenedFrench.Scripts.Count, 2);
    // The outside script is the last of French's two, and its first event reads Outer.
    EXPECT_EQ(static_cast<TTextEvent*>(reopenedFrench.Scripts.Tail->GetScript()->Events.Head)->GetText(),
              u"Outer");
}

TEST_F(ProfileDocumentTest, ALanguageThatCannotBeReadWholeOpensAndIsSavedAsItWas) {
    // The French language profile gets a line that cannot be read.
    std::vector<std::pair<std::string, std::string>> members;
    for (const char* name : {"volumes.vl", "1-English.ds", "1-English.ssa", "2-French.ds", "2-French.ssa"}) {
        members.emplace_back(name, *MemberBytes(path_, name));
    }
    // Index 3 is 2-French.ds, in the order of the names above; it gets a Select line that the
    // loader cannot read.
    members[3].second += "Select: 0:00:01.00,soon,1,0:00:00.00,0,Broken\r\n";
    // The archive is written again from the kept members, with the changed French profile.
    TZipControl zip;
    ASSERT_TRUE(zip.Create(path_.c_str()));
    for (const auto& [name, bytes] : members) {
        ASSERT_TRUE(zip.AddEntry(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())));
    }
    ASSERT_TRUE(zip.Close());

    ASSERT_TRUE(document_.LoadProfileFile(path_));
    EXPECT_TRUE(std::any_of(errors_.Texts.begin(), errors_.Texts.end(), [](const std::u16string& text) {
        // The reported error names the member and the line.
        return text.find(u"\"2-French.ds\", line") != std::u16string::npos;
    }));
    // The French language still has its one title despite the bad line.
    EXPECT_EQ(profile_.Volumes.Head->Next->Languages.Head->Titles.Count, 1);
    EditSecondEvent(u"Edited text");
    ASSERT_TRUE(document_.SaveProfileToFile(profile_, plat::text::AnsiToWide(path_), false));
    // The French profile is saved as it was read, bad line included, while the English edit is
    // written.
    EXPECT_EQ(MemberBytes(path_, "2-French.ds"), members[3].second);
    EXPECT_NE(MemberBytes(path_, "1-English.ssa")->find("Edited text"), std::string::npos);
    EXPECT_FALSE(main_.Modified);
}

TEST_F(ProfileDocumentTest, AProfileThatFailsToLoadLeavesANewProfile) {
    std::ofstream(folder_ / "broken.zds") << "not a zip";
    errors_.Texts.clear();
    EXPECT_FALSE(document_.LoadProfileFile(folder_ / "broken.zds"));
    const std::string said =
        "Unable to open file : " + (folder_ / "broken.zds") + " \nThe file is not a zip archive.\n";
    // Exactly one error, naming the file and saying that it is not a zip archive.
    EXPECT_EQ(errors_.Texts, std::vector<std::u16string>{plat::text::AnsiToWide(said)});
    EXPECT_TRUE(PellitSettings().History[0].empty());
    EXPECT_TRUE(shared_.DocumentPath().empty());
    // The document becomes a new profile: one volume named Unnamed... with an English language. It
    // is not modified, has no path, and adds no recent entry.
    ASSERT_EQ(profile_.Volumes.Count, 1);
    EXPECT_EQ(profile_.Volumes.Head->Name, "Unnamed...");
    EXPECT_EQ(profile_.Volumes.Head->Languages.Head->Name, u"English");
    EXPECT_FALSE(main_.Modified);
}

TEST_F(ProfileDocumentTest, CancelledDialogsChangeNothing) {
    // With no chosen name, saving under an empty name and opening both fail and change nothing;
    // once a name is chosen, opening goes to it.
    dialogs_.Chosen.clear();
    EXPECT_FALSE(document_.SaveProfileToFile(profile_, u"", false));
    EXPECT_FALSE(document_.OpenProfile(nullptr, TProfileDocument::kNoHistoryEntry));
    dialogs_.Chosen = plat::text::AnsiToWide(path_);
    EXPECT_TRUE(document_.OpenProfile(nullptr, TProfileDocument::kNoHistoryEntry));
    EXPECT_EQ(shared_.DocumentPath(), plat::text::AnsiToWide(path_));
}

TEST(ProfileHistoryTest, RecentProfilesMoveToTheFront) {
    struct Case {
        std::array<std::string, 4> before;
        std::string added;
        std::array<std::string, 4> after;
        bool changed;
    };
    const Case cases[] = {
        {{"a", "b", "c", "d"}, "a", {"a", "b", "c", "d"}, false},
        {{"a", "b", "c", "d"}, "c", {"c", "a", "b", "d"}, true},
        {{"a", "b", "c", "d"}, "d", {"d", "a", "b", "c"}, true},
        {{"a", "b", "c", "d"}, "e", {"e", "a", "b", "c"}, true},
        {{"a", "", "", ""}, "b", {"b", "a", "", ""}, true},
    };
    for (const Case& c : cases) {
        std::array<std::string, 4> entries = c.before;
        // TProfileHistory works on the given array. A name already first changes nothing. A known
        // name moves to the front, and the names before it shift down one. A new name goes first
        // and pushes out the last slot, even an empty one.
        EXPECT_EQ(TProfileHistory(entries).Add(c.added), c.changed);
        EXPECT_EQ(entries, c.after);
    }
}
