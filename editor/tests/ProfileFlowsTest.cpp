// The profile item flows on a loaded fixture profile with recording views: what each flow adds, moves
// and removes, what it refuses, and that a deleted item leaves no live handle in any cursor.
#include "editor/IProfileViews.h"
#include "editor/IPropertyDialogs.h"
#include "editor/TPellitConf.h"
#include "editor/TProfileFlows.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/text/CodePage.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/scripts/TScriptDecoderHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

class FakeProperties : public IPropertyDialogs {
public:
    // Like the dialogs, each refuses a cursor without its item and edits the item the cursor names.
    int ExecuteSelect(const TProfileCursor* cursor, bool) override {
        return Edit(cursor->Select.Get(), Select);
    }
    bool IsSelectDialogShown() const override { return false; }
    void RefillSelectScripts() override {}
    TScriptResult ExecuteTimedScript(const TProfileCursor* cursor) override {
        return {cursor->Script ? Result : kCancel, false, false, cursor->Script && DecoderSettingsChanged};
    }
    int ExecuteVolume(const TProfileCursor* cursor) override { return Edit(cursor->Volume.Get(), Volume); }
    int ExecuteLanguage(const TProfileCursor* cursor) override { return cursor->Language ? Result : kCancel; }

    int Result = kOk;
    // The timed-script dialog stored new settings of the script's decoder.
    bool DecoderSettingsChanged = false;
    std::function<void(TSelect&)> Select;
    std::function<void(TVolume&)> Volume;

private:
    template <class T> int Edit(T* item, const std::function<void(T&)>& edit) const {
        if (item == nullptr) {
            return kCancel;
        }
        if (edit) {
            edit(*item);
        }
        return Result;
    }
};

class FakeSync : public ISyncToolView {
public:
    bool IsSyncing(const TSelect* select) const override { return select != nullptr && select == Syncing; }
    void LeaveSyncMode() override {
        Syncing = nullptr;
        ++Leaves;
    }
    void Reload() override { ++Reloads; }
    TSelect* Apply() override { return nullptr; }
    bool SetCursor(const TProfileCursor*) override { return false; }
    void SelectEntry(const TProfileCursor*) override {}
    void ShowSyncEventText(std::u16string_view) override {}

    const TSelect* Syncing = nullptr;
    int Leaves = 0;
    int Reloads = 0;
};

class FakeFiles : public IScriptFileDialogs {
public:
    std::vector<std::u16string> OpenScriptFiles(std::u16string_view, const std::string&,
                                                std::u16string_view) override {
        return Chosen;
    }
    std::u16string SaveScriptFile(std::u16string_view, const std::string&, std::u16string_view) override {
        return SavePath;
    }
    std::vector<std::u16string> Chosen;
    std::u16string SavePath;
};

std::u16string Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

class ProfileFlowsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteEditorFixture(folder_ / "p.zds", {{1000, "one"}, {2000, "two"}, {3000, "three"}}));
        ASSERT_TRUE(profile_.Load(Wide(folder_ / "p.zds"), true, true));
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
        flows_.SetServices({&questions_, &properties_, &files_, &sync_});
        shared_.RefreshProfileViews(nullptr);
    }

    TVolume* Volume(int n) { return profile_.GetVolume(n, false); }
    TLanguage* English() { return Volume(1)->Languages.Head; }
    TTitle* FirstTitle() { return English()->Titles.Head; }
    TSelect* FirstSelect() { return FirstTitle()->Selects.Head; }
    TScriptControl* FirstScript() { return English()->Scripts.Head->GetScript(); }

    TProfileCursor Item(uint8_t kind) {
        TProfileCursor cursor;
        cursor.Profile = TItemRef<TDVDProfile>::Of(&profile_);
        cursor.Volume = TItemRef<TVolume>::Of(Volume(1));
        cursor.Language = TItemRef<TLanguage>::Of(English());
        cursor.Title = TItemRef<TTitle>::Of(FirstTitle());
        cursor.Select = TItemRef<TSelect>::Of(FirstSelect());
        cursor.Script = TItemRef<TScriptControl>::Of(FirstScript());
        cursor.ItemKind = kind;
        return cursor;
    }

    // A second select over the language's script in title 1.
    TSelect* AddSelect(TScriptControl* script) {
        TTitle* title = FirstTitle();
        TSelect* select = title->Selects.Add();
        select->Owner = title;
        select->TitleNumber = title->Number;
        select->Script = script;
        select->SpanScript();
        title->Selects.Renumber();
        title->BuildEvents();
        return select;
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    RecordingListingView listing_;
    ScriptedDialogs questions_;
    FakeProperties properties_;
    FakeSync sync_;
    FakeFiles files_;
    TProfileFlows flows_{shared_};
};

} // namespace

TEST_F(ProfileFlowsTest, NewVolumeHoldsOneNewLanguageAndACancelAddsNothing) {
    properties_.Result = 2;
    EXPECT_FALSE(flows_.NewVolume(Item(TProfileCursor::kProfile), true));
    EXPECT_FALSE(flows_.NewLanguage(Item(TProfileCursor::kVolume), true));
    EXPECT_EQ(profile_.Volumes.Count, 2);
    EXPECT_EQ(Volume(1)->Languages.Count, 1);
    EXPECT_FALSE(main_.Modified);

    properties_.Result = IPropertyDialogs::kOk;
    ASSERT_TRUE(flows_.NewVolume(Item(TProfileCursor::kProfile), true));
    ASSERT_EQ(profile_.Volumes.Count, 3);
    TVolume* added = profile_.Volumes.Tail;
    EXPECT_EQ(added->Name, "Unnamed...");
    ASSERT_EQ(added->Languages.Count, 1);
    EXPECT_EQ(added->Languages.Head->Name, u"English");
    EXPECT_EQ(listing_.Shown.Language.Get(), added->Languages.Head);
    EXPECT_TRUE(main_.Modified);

    ASSERT_TRUE(flows_.NewLanguage(Item(TProfileCursor::kVolume), true));
    EXPECT_EQ(Volume(1)->Languages.Count, 2);
    EXPECT_EQ(Volume(1)->Languages.Tail->Index, 2);

    // The dialog edits the new volume before it joins the profile; its handle dies with it.
    TItemRef<TVolume> edited;
    properties_.Volume = [&edited](TVolume& volume) {
        volume.Name = "Disc 3";
        edited = TItemRef<TVolume>::Of(&volume);
    };
    ASSERT_TRUE(flows_.NewVolume(Item(TProfileCursor::kProfile), true));
    EXPECT_EQ(profile_.Volumes.Tail->Name, "Disc 3");
    EXPECT_EQ(edited.Get(), nullptr);
}

TEST_F(ProfileFlowsTest, DeletingTheLastSelectOfATitleRemovesTheTitle) {
    questions_.Answer = IEditorDialogs::kNo;
    flows_.DeleteSelect(Item(TProfileCursor::kSelect));
    EXPECT_EQ(English()->Titles.Count, 1);

    questions_.Answer = IEditorDialogs::kYes;
    const TProfileCursor before = Item(TProfileCursor::kSelect);
    sync_.Syncing = FirstSelect();
    flows_.DeleteSelect(before);
    EXPECT_EQ(English()->Titles.Count, 0);
    EXPECT_EQ(before.Select.Get(), nullptr);
    EXPECT_EQ(before.Title.Get(), nullptr);
    EXPECT_EQ(sync_.Leaves, 1);
    EXPECT_GE(sync_.Reloads, 1);
    EXPECT_EQ(listing_.Shown.Select.Get(), nullptr);
    EXPECT_EQ(shared_.CurrentSelect(), nullptr);
    EXPECT_TRUE(main_.Modified);
}

TEST_F(ProfileFlowsTest, DeletingAScriptRemovesEverySelectUsingIt) {
    TScriptControl* script = FirstScript();
    TSelect* second = AddSelect(script);
    const TProfileCursor secondRef = [&] {
        TProfileCursor c = Item(TProfileCursor::kSelect);
        c.Select = TItemRef<TSelect>::Of(second);
        return c;
    }();
    sync_.Syncing = second;
    flows_.DeleteScript(Item(TProfileCursor::kTimedScript));
    EXPECT_EQ(English()->Scripts.Count, 0);
    EXPECT_EQ(English()->Titles.Count, 0);
    EXPECT_EQ(secondRef.Select.Get(), nullptr);
    EXPECT_EQ(secondRef.Script.Get(), nullptr);
    EXPECT_EQ(sync_.Leaves, 1);
    // The other volume's language keeps its own script and select.
    EXPECT_EQ(Volume(2)->Languages.Head->Titles.Head->Selects.Count, 1);
}

TEST_F(ProfileFlowsTest, ChangingASelectsTitleMovesItAndDropsTheEmptyTitle) {
    properties_.Select = [](TSelect& select) { select.TitleNumber = 2; };
    TSelect* select = FirstSelect();
    flows_.EditSelect(Item(TProfileCursor::kSelect));
    ASSERT_EQ(English()->Titles.Count, 1);
    EXPECT_EQ(FirstTitle()->Number, 2);
    EXPECT_EQ(FirstSelect(), select);
    EXPECT_EQ(select->Owner, FirstTitle());
    EXPECT_EQ(FirstTitle()->Events.Count, 3);
}

TEST_F(ProfileFlowsTest, ANewSelectAtOncePlaysItsScriptUnscaledAtItsTimes) {
    TProfileCursor cursor = Item(TProfileCursor::kTimedScript);
    cursor.Title = {};
    flows_.NewSelect(cursor, true);
    ASSERT_EQ(FirstTitle()->Selects.Count, 2);
    TSelect* added = FirstTitle()->Selects.Tail;
    EXPECT_EQ(added->ScaleFactor, 1.0);
    EXPECT_EQ(added->TimeRamp, 0);
    EXPECT_EQ(added->FirstSub, 1000);
    EXPECT_EQ(added->LastSub, 3000);
    EXPECT_EQ(added->DVDStart, 1000);
    TPointer<TSubEvents> page;
    FirstTitle()->BuildEvents(&page, added);
    ASSERT_EQ(page.Count, 3);
    EXPECT_EQ(page.Head->GetRecord()->start, 1000) << "the first event keeps its time";
    EXPECT_EQ(added->Index, 2);
    EXPECT_EQ(listing_.Shown.Select.Get(), added);

    // Without a script in the cursor nothing is added at once.
    cursor.Script = {};
    flows_.NewSelect(cursor, true);
    EXPECT_EQ(FirstTitle()->Selects.Count, 2);

    // Through the dialog: a cancel adds nothing; OK adds the select the dialog filled.
    properties_.Result = 2;
    flows_.NewSelect(cursor, false);
    EXPECT_EQ(FirstTitle()->Selects.Count, 2);
    properties_.Result = IPropertyDialogs::kOk;
    properties_.Select = [this](TSelect& select) {
        select.Script = FirstScript();
        select.FirstSub = 2000;
        select.LastSub = 2500;
    };
    flows_.NewSelect(cursor, false);
    ASSERT_EQ(FirstTitle()->Selects.Count, 3);
    EXPECT_EQ(FirstTitle()->Selects.Tail->FirstSub, 2000);
    EXPECT_EQ(FirstTitle()->Selects.Tail->LastSub, 2500);

    // Without property dialogs in the run the language's first script is taken whole.
    flows_.SetServices({&questions_, nullptr, &files_, &sync_});
    flows_.NewSelect(cursor, false);
    ASSERT_EQ(FirstTitle()->Selects.Count, 4);
    EXPECT_EQ(FirstTitle()->Selects.Tail->Script, FirstScript());
    EXPECT_EQ(FirstTitle()->Selects.Tail->LastSub, 3000);
}

TEST_F(ProfileFlowsTest, ThreeScriptsAddedWithAutoCreateSelectMakeOneSelect) {
    PellitSettings().AutoCreateSelect = 1;
    for (int i = 1; i <= 3; ++i) {
        const std::string path = folder_ / ("s" + std::to_string(i) + ".ssa");
        std::ofstream(path) << FixtureScript({{i * 1000, i * 1000 + 500, "x"}}, 20);
        files_.Chosen.push_back(Wide(path));
    }
    flows_.AddScripts(Item(TProfileCursor::kLanguage));
    EXPECT_EQ(English()->Scripts.Count, 4);
    ASSERT_EQ(FirstTitle()->Selects.Count, 2);
    const TSelect* added = FirstTitle()->Selects.Tail;
    ASSERT_NE(added->Script, nullptr);
    EXPECT_EQ(added->Script->FileName, u"s3.ssa");
    EXPECT_EQ(added->Script->Modified, 0);
}

TEST_F(ProfileFlowsTest, ExportingATitleWhoseFirstSelectHasNoScriptWritesTheOthers) {
    TSelect* first = FirstSelect();
    TSelect* second = AddSelect(FirstScript());
    first->Script = nullptr;
    FirstTitle()->BuildEvents();
    ASSERT_EQ(FirstTitle()->Events.Count, 3);
    const std::string path = folder_ / "title.ssa";
    ASSERT_TRUE(flows_.ExportTitleScript(Wide(path), English(), FirstTitle()));
    TScriptControl written;
    ASSERT_TRUE(written.LoadFile(Wide(path), 0));
    EXPECT_EQ(written.Events.Count, 3);
    EXPECT_EQ(written.PlayResX, second->Script->PlayResX);
    // A file that cannot be written is reported.
    const ReportedErrors errors;
    const std::string unwritable = folder_ / "missing/title.ssa";
    EXPECT_FALSE(flows_.ExportTitleScript(Wide(unwritable), English(), FirstTitle()));
    ASSERT_EQ(errors.Texts.size(), 1u);
    EXPECT_NE(errors.Texts[0].find(u"Unable to write the script : " + Wide(unwritable)),
              std::u16string::npos);
    // Nothing to export: no title, or a title without events (reported).
    EXPECT_FALSE(flows_.ExportTitleScript(Wide(path), English(), nullptr));
    second->Script = nullptr;
    FirstTitle()->BuildEvents();
    EXPECT_FALSE(flows_.ExportTitleScript(Wide(path), English(), FirstTitle()));
    ASSERT_EQ(errors.Texts.size(), 2u);
    EXPECT_EQ(errors.Texts[1], u"The title 1 has no events to write.\n");
}

// A new select on a language without scripts asks for them first; the scripts added serve that
// select, and no other is made beside it even with AutoCreateSelect on.
TEST_F(ProfileFlowsTest, ANewSelectOnALanguageWithoutScriptsMakesOneSelect) {
    PellitSettings().AutoCreateSelect = 1;
    ASSERT_TRUE(flows_.NewLanguage(Item(TProfileCursor::kVolume), false));
    TLanguage* added = Volume(1)->Languages.Tail;
    ASSERT_EQ(added->Scripts.Count, 0);
    const std::string path = folder_ / "lines.ssa";
    std::ofstream(path) << FixtureScript({{2000, 3000, "x"}, {5000, 6000, "y"}}, 20);
    files_.Chosen = {Wide(path)};
    properties_.Select = [added](TSelect& select) {
        select.Script = added->Scripts.Head->GetScript();
        select.SpanScript();
    };
    TProfileCursor cursor = Item(TProfileCursor::kLanguage);
    cursor.Language = TItemRef<TLanguage>::Of(added);
    cursor.Title = {};
    cursor.Select = {};
    cursor.Script = {};
    flows_.NewSelect(cursor, false);
    ASSERT_EQ(added->Scripts.Count, 1);
    ASSERT_EQ(added->Titles.Count, 1);
    EXPECT_EQ(added->Titles.Head->Selects.Count, 1);
}

// The files added that do not load, and what a decoder dropped or changed of those that did, are
// reported together, each with its file.
TEST_F(ProfileFlowsTest, AddingScriptsSaysWhatFailedAndWhatTheDecoderChanged) {
    class NotingDecoder : public TScriptDecoderHost {
    public:
        bool Decode(std::string_view, std::u16string_view, std::string_view, std::string&,
                    std::string& text) override {
            text = FixtureScript({{1000, 2000, "kept"}}, 20);
            return true;
        }
        std::string DecodeNotes() const override {
            return "Cue 2 (line 5) was dropped: its lines match no entry of the format.\n";
        }
    };
    InitScriptControlUnit(std::make_unique<NotingDecoder>());
    const std::string broken = folder_ / "broken.srt";
    std::ofstream(broken) << "1\r\n00:00:01,000 --> 00:00:02,000\r\nkept\r\n";
    const std::string missing = folder_ / "missing.ssa";
    files_.Chosen = {Wide(missing), Wide(broken)};
    const ReportedErrors errors;
    flows_.AddScripts(Item(TProfileCursor::kLanguage));
    InitScriptControlUnit(nullptr);
    EXPECT_EQ(English()->Scripts.Count, 2) << "the script that loaded joins the language";
    // One report of both files (the names read are traced beside it).
    const auto mentions = [&](std::u16string_view text) {
        return std::count_if(errors.Texts.begin(), errors.Texts.end(),
                             [&](const std::u16string& t) { return t.find(text) != std::u16string::npos; });
    };
    EXPECT_EQ(mentions(u"Unable to load the script"), 1);
    EXPECT_EQ(mentions(u"was read with changes"), 1);
    const auto found = std::find_if(errors.Texts.begin(), errors.Texts.end(), [](const std::u16string& t) {
        return t.find(u"Unable to load the script") != std::u16string::npos;
    });
    ASSERT_NE(found, errors.Texts.end());
    const std::u16string& report = *found;
    EXPECT_NE(report.find(u"Unable to load the script : " + Wide(missing)), std::u16string::npos)
        << plat::text::WideToAnsi(report);
    EXPECT_NE(
        report.find(u"The script " + Wide(broken) + u" was read with changes:\nCue 2 (line 5) was dropped"),
        std::u16string::npos)
        << plat::text::WideToAnsi(report);
}

// New decoder settings read the script again: it holds what its file holds now, its old events' handles
// name nothing and the listing shows it anew. A script with edits of its own is not read again (the
// edits stay), and one that can no longer be read stays as it was; each says why.
TEST_F(ProfileFlowsTest, NewDecoderSettingsReadTheScriptAgainUnlessItHoldsEdits) {
    const ReportedErrors errors;
    const auto said = [&](std::u16string_view text) {
        return std::count_if(errors.Texts.begin(), errors.Texts.end(),
                             [&](const std::u16string& t) { return t.find(text) != std::u16string::npos; });
    };
    properties_.DecoderSettingsChanged = true;
    TScriptControl* script = FirstScript();
    const std::u16string name = script->Path;

    script->Modified = 1;
    flows_.EditTimedScript(Item(TProfileCursor::kTimedScript));
    EXPECT_EQ(said(u"The script " + name +
                   u" is not read again with the new decoder settings: it holds changes made in the editor, "
                   u"which reading it again would lose.\n"),
              1);
    EXPECT_EQ(script->Events.Count, 3);
    EXPECT_EQ(script->Modified, 1);

    script->Modified = 0;
    ASSERT_TRUE(WriteEditorFixture(folder_ / "p.zds", {{4000, "four"}}));
    const TItemRef<TSubEvents> old = TItemRef<TSubEvents>::Of(script->Events.Head);
    listing_.Shown = {};
    flows_.EditTimedScript(Item(TProfileCursor::kTimedScript));
    ASSERT_EQ(script->Events.Count, 1);
    EXPECT_EQ(script->Events.Head->GetRecord()->start, 4000);
    EXPECT_EQ(old.Get(), nullptr) << "the old events went";
    EXPECT_EQ(listing_.Shown.Script.Get(), script);
    EXPECT_EQ(FirstScript(), script) << "the language keeps the same script";

    std::filesystem::remove(folder_ / "p.zds");
    flows_.EditTimedScript(Item(TProfileCursor::kTimedScript));
    EXPECT_EQ(said(u"Unable to load the script : " + name + u"\nthe archive " + Wide(folder_ / "p.zds") +
                   u" cannot be opened\n"),
              1);
    EXPECT_EQ(script->Events.Count, 1);
    EXPECT_EQ(said(u"was read with changes"), 0) << "a SubStation script has no decoder notes";
}

TEST_F(ProfileFlowsTest, DeletedVolumesAndLanguagesLeaveNoLiveHandle) {
    struct Case {
        const char* what;
        uint8_t kind;
    };
    for (const Case c :
         {Case{"language", TProfileCursor::kLanguage}, Case{"volume", TProfileCursor::kVolume}}) {
        SetUp();
        TProfileCursor cursor = Item(c.kind);
        const TProfileCursor kept = Item(TProfileCursor::kSelect);
        TProfileCursor event = kept;
        event.Event = TItemRef<TSubEvents>::Of(FirstScript()->Events.Head);
        sync_.Syncing = FirstSelect();
        flows_.DeleteVolumeOrLanguage(cursor);
        EXPECT_EQ(kept.Language.Get(), nullptr) << c.what;
        EXPECT_EQ(kept.Title.Get(), nullptr) << c.what;
        EXPECT_EQ(kept.Select.Get(), nullptr) << c.what;
        EXPECT_EQ(kept.Script.Get(), nullptr) << c.what;
        EXPECT_EQ(event.Event.Get(), nullptr) << c.what;
        EXPECT_EQ(listing_.Shown.Select.Get(), nullptr) << c.what;
        EXPECT_EQ(sync_.Syncing, nullptr) << c.what;
        ASSERT_NE(profile_.SelectedVolume, nullptr) << c.what;
        const TVolume* survivor = profile_.SelectedVolume;
        EXPECT_TRUE(survivor == Volume(1) || survivor == Volume(2)) << c.what;
    }
    EXPECT_EQ(profile_.Volumes.Count, 1);
}
