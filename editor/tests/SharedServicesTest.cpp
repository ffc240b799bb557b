// The editor-wide services: change notification by cursor kind, a new profile, the current item of
// a loaded profile, opening a profile with the filters unticked; and the main window's timers on a manual
// clock: the language goes out once, 500 ms after the last of several changes, and play requests within 200
// ms collapse into the last.
#include "editor/TEditorWindow.h"
#include "editor/TProfileDocument.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/win/Message.h"
#include "platform/win/Timer.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace win = plat::win;

// Each case fixes the cursor kind, its Changed flag and noRefresh. Only kSelect and kTimedScript
// with Changed set mark the script modified, and both update the editors even when Changed is 0.
// The refresh restarts unless noRefresh is set or the kind is volume, language or title. The main
// view is marked modified and the listing repainted in every case.
TEST(SharedServicesTest, ItemModifiedRoutesByCursorKind) {
    struct Case {
        uint8_t kind;
        uint8_t changed;
        bool noRefresh;
        bool scriptModified;
        bool editorsUpdated;
        bool refreshRestarted;
    };
    const Case cases[] = {
        {TProfileCursor::kSelect, 1, false, true, true, true},
        {TProfileCursor::kTimedScript, 1, true, true, true, false},
        {TProfileCursor::kTimedScript, 0, false, false, true, true},
        {TProfileCursor::kProfile, 1, false, false, false, true},
        {TProfileCursor::kStyle, 1, false, false, false, true},
        {TProfileCursor::kVolume, 1, false, false, false, false},
        {TProfileCursor::kLanguage, 1, false, false, false, false},
        {TProfileCursor::kTitle, 1, false, false, false, false},
    };
    for (const Case& c : cases) {
        TShared shared;
        RecordingMainView main;
        RecordingListingView listing;
        // Views are given as main, listing and two empty slots.
        shared.SetViews({&main, &listing, nullptr, nullptr});
        TScriptControl script;
        script.Modified = 0;
        TProfileCursor cursor;
        cursor.ItemKind = c.kind;
        cursor.Changed = c.changed;
        cursor.Script = TItemRef<TScriptControl>::Of(&script);
        shared.ItemModified(&cursor, c.noRefresh);
        const int kind = c.kind;
        EXPECT_EQ(script.Modified != 0, c.scriptModified) << kind;
        EXPECT_EQ(listing.EditorUpdates > 0, c.editorsUpdated) << kind;
        EXPECT_EQ(main.Restarts > 0, c.refreshRestarted) << kind;
        EXPECT_TRUE(main.Modified) << kind;
        EXPECT_GT(listing.Repaints, 0) << kind;
    }
}

// With the main view modified, NewProfile asks it first. A refusal returns false and clears
// nothing. Acceptance clears once, drops the modified mark and the path, and leaves one
// "Unnamed..." volume whose "English" language becomes current.
TEST(SharedServicesTest, NewProfileAsksThenHoldsOneVolumeAndLanguage) {
    TShared shared;
    TDVDProfile profile;
    RecordingMainView main;
    shared.SetDocument(&profile);
    shared.SetViews({&main, nullptr, nullptr, nullptr});
    main.Modified = true;
    main.AgreeToDiscard = false;
    EXPECT_FALSE(shared.NewProfile());
    EXPECT_EQ(main.Clears, 0);

    main.AgreeToDiscard = true;
    shared.SetDocumentPath(u"/old.zds");
    ASSERT_TRUE(shared.NewProfile());
    EXPECT_EQ(main.Clears, 1);
    EXPECT_FALSE(main.Modified);
    EXPECT_TRUE(shared.DocumentPath().empty());
    ASSERT_EQ(profile.Volumes.Count, 1);
    EXPECT_EQ(profile.Volumes.Head->Name, "Unnamed...");
    ASSERT_EQ(profile.Volumes.Head->Languages.Count, 1);
    EXPECT_EQ(profile.Volumes.Head->Languages.Head->Name, u"English");
    EXPECT_EQ(shared.GetCurrentLanguage(), profile.Volumes.Head->Languages.Head);
}

// The player's core chooses the volume of every new media (0, 0 for a file) through the document,
// the profile sender's profile: what a new profile holds lives in memory only and stays.
TEST(SharedServicesTest, ANewProfileKeepsItsContentWhenTheVolumeIsChosenAgain) {
    TShared shared;
    TDVDProfile profile;
    shared.SetDocument(&profile);
    ASSERT_TRUE(shared.NewProfile());
    TLanguage* english = shared.GetCurrentLanguage();
    ASSERT_NE(english, nullptr);
    auto script = std::make_unique<TScriptControl>();
    script->Path = script->FileName = u"lines.srt";
    TScriptControl* added = english->AddScript(std::move(script));
    ASSERT_NE(added, nullptr);
    ASSERT_TRUE(english->FindTitle(1, true));
    TSelect* select = english->Titles.Current->Selects.Add();
    select->Script = added;
    // The reference is taken before the volume is chosen again, so the check below shows it still
    // resolves to the same select object.
    const TItemRef<TSelect> selectRef = TItemRef<TSelect>::Of(select);

    // Disc id 0, 0 must reselect the existing volume, leaving its one script, its one title and
    // the current language untouched.
    EXPECT_TRUE(profile.SelectVolumeByDiscId(0, 0));
    EXPECT_EQ(english->Scripts.Count, 1);
    EXPECT_EQ(english->Titles.Count, 1);
    EXPECT_EQ(selectRef.Get(), select);
    EXPECT_EQ(profile.CurrentLanguage, english);
}

TEST(SharedServicesTest, ALoadedProfileOpensItsFirstSelect) {
    TestFolder folder;
    ASSERT_TRUE(WriteEditorFixture(folder / "p.zds", {{1000, "a"}, {2000, "b"}}));
    TDVDProfile profile;
    const std::string path = folder / "p.zds";
    ASSERT_TRUE(profile.Load(std::u16string(path.begin(), path.end()), true, true));
    TShared shared;
    RecordingMainView main;
    RecordingListingView listing;
    shared.SetDocument(&profile);
    shared.SetViews({&main, &listing, nullptr, nullptr});
    // A null cursor lets the refresh choose the first select of the loaded profile. The
    // expectations show the listing's script is that select's script, editing mode is on, the
    // styles menu is filled and the filters are enabled once.
    shared.RefreshProfileViews(nullptr);
    EXPECT_EQ(listing.Shown.ItemKind, TProfileCursor::kSelect);
    ASSERT_NE(listing.Shown.Select.Get(), nullptr);
    EXPECT_EQ(listing.Shown.Script.Get(), listing.Shown.Select.Get()->Script);
    EXPECT_TRUE(shared.IsEditingSelect());
    EXPECT_EQ(shared.CurrentSelect(), listing.Shown.Select.Get());
    EXPECT_TRUE(main.StylesMenuHasStyles);
    EXPECT_EQ(listing.FilterEnables, 1);
}

TEST(SharedServicesTest, OpeningAProfileUnticksTheFiltersAndMarksItSaved) {
    TestFolder folder;
    ASSERT_TRUE(WriteEditorFixture(folder / "p.zds", {{1000, "a"}}));
    TDVDProfile document;
    TShared shared;
    RecordingMainView main;
    RecordingListingView listing;
    ScriptedDialogs dialogs;
    TProfileDocument profiles(shared, dialogs);
    shared.SetDocument(&document);
    shared.SetViews({&main, &listing, nullptr, nullptr});
    main.Modified = true;

    // ScriptedDialogs has no chosen path yet, so the open is cancelled and the views, filters and
    // modified mark stay as they were.
    EXPECT_FALSE(shared.OpenProfile(profiles, TProfileDocument::kNoHistoryEntry)) << "dialog cancelled";
    EXPECT_EQ(listing.FilterDisables, 0) << "nothing was opened: the views stay as they were";
    EXPECT_EQ(listing.FilterEnables, 0);
    EXPECT_TRUE(main.Modified) << "nothing was opened";

    const std::string path = folder / "p.zds";
    dialogs.Chosen = std::u16string(path.begin(), path.end());
    // A successful open unticks the filters once, clears the modified mark and lands the listing
    // on a select.
    EXPECT_TRUE(shared.OpenProfile(profiles, TProfileDocument::kNoHistoryEntry));
    EXPECT_EQ(listing.FilterDisables, 1);
    EXPECT_FALSE(main.Modified);
    EXPECT_EQ(listing.Shown.ItemKind, TProfileCursor::kSelect);
    // Detaching the views leaves shared holding no pointers to listing and main, which are
    // destroyed before it.
    shared.SetViews({});
}

namespace {

// Counts auto-refresh ticks and keeps each play request in arrival order, with the packed time
// stored as int32.
class TimerRecorder : public TEditorWindow::IHandler {
public:
    void RunCommandText(const std::u16string& text) override { Texts.push_back(text); }
    void BringToFront() override {}
    bool CloseRequested() override { return false; }
    void AutoRefreshTick() override { ++Ticks; }
    void PlayAtTitleTime(int32_t title, int32_t chapter, uint32_t packedTime) override {
        Plays.push_back({title, chapter, static_cast<int32_t>(packedTime)});
    }
    int Ticks = 0;
    std::vector<std::u16string> Texts;
    std::vector<std::array<int32_t, 3>> Plays;
};

// Installs a manual clock for the object's lifetime and removes it on destruction. Advance moves
// the clock and then dispatches pending messages, so timer callbacks run before Advance returns.
class ManualTimers {
public:
    ManualTimers() { win::InstallTimerHost(&host_); }
    ~ManualTimers() { win::InstallTimerHost(nullptr); }
    void Advance(uint64_t ms) {
        host_.Advance(ms);
        win::DispatchPending();
    }

private:
    win::ManualTimerHost host_;
};

} // namespace

TEST(SharedServicesTest, TheLanguageGoesOut500MsAfterTheLastChange) {
    RuntimeScope runtime;
    ManualTimers timers;
    TimerRecorder recorder;
    TEditorWindow window(recorder);
    ASSERT_TRUE(window.Create());
    // Restarts come at t = 0, 100, 200, 300 and 400, and the loop ends at t = 500. The last
    // restart puts the tick at 900: 899 gives nothing, 900 gives one, and 2000 ms more give no
    // second tick.
    for (int i = 0; i < 5; ++i) {
        window.RestartAutoRefresh();
        timers.Advance(100);
    }
    EXPECT_EQ(recorder.Ticks, 0);
    timers.Advance(399);
    EXPECT_EQ(recorder.Ticks, 0);
    timers.Advance(1);
    EXPECT_EQ(recorder.Ticks, 1);
    timers.Advance(2000);
    EXPECT_EQ(recorder.Ticks, 1);

    // Requests arrive at t = 0 and t = 150. Nothing plays by 349, and at 350 (150 + 200) only the
    // second request's arguments play, once.
    window.QueuePlayAtTitleTime(1, -1, 5);
    timers.Advance(150);
    window.QueuePlayAtTitleTime(2, -1, 7);
    timers.Advance(199);
    EXPECT_TRUE(recorder.Plays.empty());
    timers.Advance(1);
    ASSERT_EQ(recorder.Plays.size(), 1u);
    EXPECT_EQ(recorder.Plays[0], (std::array<int32_t, 3>{2, -1, 7}));
}
