// Copies of languages and volumes between profiles: an archived language comes over as last stored,
// loaded from a fresh folder of its own, with its readme, and is saved in full with its new profile; a
// language held in memory only comes over whole as it stands; hostile entry names and failed
// extractions are refused and reported, and leave nothing behind.
#include "editor/ProfileItemImport.h"
#include "editor/tests/EditorTestSupport.h"
#include "foundation/TMemoryObject.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/tests/RawZip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::u16string Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Narrow(const std::u16string& text) {
    return {text.begin(), text.end()};
}

class ProfileImportTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            WriteEditorFixture(folder_ / "source.zds", {{1000, "one"}, {2000, "two"}, {3000, "three"}}));
        ASSERT_TRUE(source_.Load(Wide(folder_ / "source.zds"), true, true));
        target_.AddVolume(u"Target");
    }

    TLanguage& English() { return *source_.Volumes.Head->Languages.Head; }
    TVolume& TargetVolume() { return *target_.Volumes.Head; }
    std::string Temp() const { return folder_ / "Temp"; }

    TestFolder folder_;
    ReportedErrors errors_;
    TDVDProfile source_;
    TDVDProfile target_;
};

} // namespace

TEST_F(ProfileImportTest, AnArchivedLanguageComesOverWholeAndIsSavedInFull) {
    const TImportResult copied = CopyLanguageInto(TargetVolume(), English(), Temp());
    ASSERT_NE(copied.Language, nullptr) << Narrow(copied.Error);
    const TLanguage& language = *copied.Language;
    EXPECT_EQ(language.Name, u"English");
    EXPECT_EQ(TargetVolume().Languages.Current, copied.Language);
    ASSERT_EQ(language.Titles.Count, 1);
    ASSERT_EQ(language.Titles.Head->Selects.Count, 1);
    ASSERT_EQ(language.Scripts.Count, 1);
    const TScriptControl* script = language.Scripts.Head->GetScript();
    EXPECT_EQ(script->Events.Count, 3);
    EXPECT_EQ(script->Modified, 1);
    EXPECT_EQ(language.Styles.Count, English().Styles.Count);
    // Extracted into a folder of its own below the temporary folder.
    EXPECT_EQ(fs::path(Narrow(language.Entry)).parent_path().parent_path(), fs::path(Temp()));

    ASSERT_TRUE(target_.SaveAs(Wide(folder_ / "target.zds")));
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(Wide(folder_ / "target.zds"), true, true));
    const TLanguage* again = reopened.Volumes.Head->Languages.Head;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name, u"English");
    ASSERT_EQ(again->Scripts.Count, 1);
    EXPECT_EQ(again->Scripts.Head->GetScript()->Events.Count, 3);
    EXPECT_EQ(again->Titles.Head->Selects.Count, 1);
}

namespace {

std::unique_ptr<TMemoryObject> Readme(std::u16string_view text) {
    auto readme = std::make_unique<TMemoryObject>(64);
    readme->AppendChars(text.data(), static_cast<int32_t>(text.size()));
    return readme;
}

std::u16string TextOf(const TMemoryObject* buffer) {
    return buffer != nullptr ? std::u16string(buffer->Text(), static_cast<std::size_t>(buffer->TextLength()))
                             : u"(none)";
}

} // namespace

// The readme comes along with an archived language.
TEST_F(ProfileImportTest, AnArchivedLanguagesReadmeComesAlong) {
    English().Readme = Readme(u"read me");
    const TImportResult copied = CopyLanguageInto(TargetVolume(), English(), Temp());
    ASSERT_NE(copied.Language, nullptr) << Narrow(copied.Error);
    EXPECT_EQ(TextOf(copied.Language->Readme.get()), u"read me");
}

// A language held in memory only is copied whole, as it stands: its script with its events, its title
// and selection over that script, its styles and its readme; the source keeps its own script untouched,
// and the target saves the copy in full.
TEST_F(ProfileImportTest, ALanguageHeldInMemoryIsCopiedWhole) {
    TLanguage& source = English();
    source.FromArchive = 0;
    source.ArchivePath.clear();
    TScriptControl* script = source.Scripts.Head->GetScript();
    script->Events.Clear();
    auto* event = static_cast<TTextEvent*>(script->Events.Insert(nullptr, std::make_unique<TTextEvent>()));
    event->AttachRecord(nullptr);
    event->SetText(u"edited since", false);
    event->GetRecord()->start = 500;
    event->GetRecord()->end = 1500;
    source.Readme = Readme(u"in memory");
    const std::u16string sourcePath = script->Path;

    const TImportResult copied = CopyLanguageInto(TargetVolume(), source, Temp());
    ASSERT_NE(copied.Language, nullptr) << Narrow(copied.Error);
    const TLanguage& language = *copied.Language;
    ASSERT_EQ(language.Scripts.Count, 1);
    const TScriptControl* copy = language.Scripts.Head->GetScript();
    ASSERT_NE(copy, script);
    ASSERT_EQ(copy->Events.Count, 1);
    EXPECT_EQ(static_cast<const TTextEvent*>(copy->Events.Head)->GetText(), u"edited since");
    EXPECT_EQ(copy->Modified, 1);
    ASSERT_EQ(language.Titles.Count, 1);
    ASSERT_EQ(language.Titles.Head->Selects.Count, 1);
    EXPECT_EQ(language.Titles.Head->Selects.Head->Script, copy);
    EXPECT_EQ(language.Titles.Head->Selects.Head->Name, source.Titles.Head->Selects.Head->Name);
    EXPECT_EQ(language.Styles.Count, source.Styles.Count);
    EXPECT_EQ(TextOf(language.Readme.get()), u"in memory");
    EXPECT_EQ(script->Path, sourcePath) << "the source's script stays as it was";

    ASSERT_TRUE(target_.SaveAs(Wide(folder_ / "target.zds")));
    TDVDProfile reopened;
    ASSERT_TRUE(reopened.Load(Wide(folder_ / "target.zds"), true, true));
    const TLanguage* again = reopened.Volumes.Head->Languages.Head;
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->Scripts.Count, 1);
    ASSERT_EQ(again->Scripts.Head->GetScript()->Events.Count, 1);
    EXPECT_EQ(static_cast<const TTextEvent*>(again->Scripts.Head->GetScript()->Events.Head)->GetText(),
              u"edited since");
    EXPECT_EQ(again->Titles.Head->Selects.Count, 1);
}

TEST_F(ProfileImportTest, TheCopyIsTheArchivedStateInAFreshFolderEachTime) {
    English().Scripts.Head->GetScript()->Events.Clear();
    const TImportResult first = CopyLanguageInto(TargetVolume(), English(), Temp());
    const TImportResult second = CopyLanguageInto(TargetVolume(), English(), Temp());
    ASSERT_NE(first.Language, nullptr);
    ASSERT_NE(second.Language, nullptr);
    EXPECT_EQ(first.Language->Scripts.Head->GetScript()->Events.Count, 3);
    EXPECT_NE(fs::path(Narrow(first.Language->Entry)).parent_path(),
              fs::path(Narrow(second.Language->Entry)).parent_path());
    EXPECT_EQ(TargetVolume().Languages.Count, 2);
}

TEST_F(ProfileImportTest, AVolumeComesOverWithItsFieldsAndEveryLanguage) {
    TVolume& source = *source_.Volumes.Tail;
    source.Studio = "Studio";
    source.ChapterChange = 1;
    source.IDHigh[0] = 7;
    source.IDLow[0] = 9;
    std::u16string error;
    ASSERT_TRUE(CopyVolumeInto(target_, source, Temp(), error)) << Narrow(error);
    ASSERT_TRUE(CopyVolumeInto(target_, source, Temp(), error));
    ASSERT_EQ(target_.Volumes.Count, 3);
    const TVolume& copy = *target_.Volumes.Tail;
    EXPECT_EQ(copy.Name, "Disc 2");
    EXPECT_EQ(copy.Studio, "Studio");
    EXPECT_EQ(copy.ChapterChange, 1);
    EXPECT_TRUE(copy.MatchesDiscId(7, 9));
    ASSERT_EQ(copy.Languages.Count, 1);
    EXPECT_EQ(copy.Languages.Head->Name, u"French");
    EXPECT_EQ(copy.Languages.Head->Scripts.Head->GetScript()->Events.Count, 2);
}

TEST_F(ProfileImportTest, HostileEntryNamesAndFailedExtractionsAreRefused) {
    const std::string archive = folder_ / "hostile.zds";
    const std::string script = "[Script Info]\r\nScriptType: v4.00\r\n";
    const std::string evil = "[Titles]\r\n";
    {
        std::ofstream out(archive, std::ios::binary);
        out << BuildRawZip({{.Name = "../../escaped.ds", .Content = evil},
                            {.Name = "/tmp/absolute.ds", .Content = evil},
                            {.Name = "sub/dir.ds", .Content = evil},
                            {.Name = "good.ds", .Content = "load: ../../escaped.ssa\r\n"},
                            {.Name = "../../escaped.ssa", .Content = script}})
                   .Bytes;
    }
    struct Case {
        const char16_t* entry;
        std::vector<std::u16string> scripts;
    };
    const Case cases[] = {
        {u"../../escaped.ds", {}},
        {u"/tmp/absolute.ds", {}},
        {u"sub/dir.ds", {}},
        {u"sub\\dir.ds", {}},
        {u"..", {}},
        {u"", {}},
        {u"good.ds", {u"../../escaped.ssa"}},
        {u"missing.ds", {}}, // not in the archive: the extraction fails
    };
    for (const Case& c : cases) {
        TLanguage source;
        source.Name = u"Evil";
        source.SetFile(u"Evil", c.entry, Wide(archive));
        source.NamedScripts = c.scripts;
        ASSERT_EQ(source.FromArchive, 1);
        const TImportResult copied = CopyLanguageInto(TargetVolume(), source, Temp());
        EXPECT_EQ(copied.Language, nullptr) << Narrow(c.entry);
        EXPECT_FALSE(copied.Error.empty()) << Narrow(c.entry);
        EXPECT_EQ(TargetVolume().Languages.Count, 0) << Narrow(c.entry);
    }
    // Nothing was written outside the temporary folder.
    EXPECT_FALSE(fs::exists(fs::path(Temp()) / "../../escaped.ds"));
    EXPECT_FALSE(fs::exists(fs::path(Temp()).parent_path().parent_path() / "escaped.ssa"));
    EXPECT_FALSE(fs::exists(folder_ / "escaped.ds"));

    // A second profile that cannot be opened is reported too.
    TLanguage gone;
    gone.SetFile(u"Gone", u"1-Gone.ds", Wide(folder_ / "nowhere.zds"));
    const TImportResult copied = CopyLanguageInto(TargetVolume(), gone, Temp());
    EXPECT_EQ(copied.Language, nullptr);
    EXPECT_NE(copied.Error.find(u"cannot be opened"), std::u16string::npos);
}

TEST_F(ProfileImportTest, AFailedCopyIntoANewVolumeLeavesTheTargetAsItWas) {
    TVolume& source = *source_.Volumes.Tail;
    // The volume's second language cannot be copied: its first one was, into the new volume.
    source.AddLanguage(u"Broken", u"../x.ds", Wide(folder_ / "source.zds"));
    TVolume* const cursor = target_.Volumes.Current;
    std::u16string error;
    EXPECT_FALSE(CopyVolumeInto(target_, source, Temp(), error));
    EXPECT_NE(error.find(u"../x.ds"), std::u16string::npos);
    const TImportResult copied = CopyLanguageIntoNewVolume(target_, *source.Languages.Tail, Temp());
    EXPECT_EQ(copied.Language, nullptr);
    EXPECT_FALSE(copied.Error.empty());
    ASSERT_EQ(target_.Volumes.Count, 1);
    EXPECT_EQ(target_.Volumes.Head->Name, "Target");
    EXPECT_EQ(target_.Volumes.Current, cursor);

    const TImportResult french = CopyLanguageIntoNewVolume(target_, *source.Languages.Head, Temp());
    ASSERT_NE(french.Language, nullptr) << Narrow(french.Error);
    ASSERT_EQ(target_.Volumes.Count, 2);
    EXPECT_EQ(target_.Volumes.Tail->Languages.Head, french.Language);
}

TEST(ProfileEntryNameTest, OnlyPlainFileNamesAreExtracted) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"1-English.ds", true}, {u"movie.ssa", true}, {u"a..b.ssa", false}, {u"..", false},
        {u".", false},           {u"", false},         {u"/etc/x", false},   {u"a/b", false},
        {u"a\\b", false},        {u"C:x.ds", false},   {u"../x", false},
    };
    for (const auto& [name, plain] : cases) {
        EXPECT_EQ(IsPlainEntryName(name), plain) << Narrow(name);
    }
}
