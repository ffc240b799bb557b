#pragma once
// The main form and its forms with the profile bar, the profile tree and the import dialog attached,
// on a fixture profile of two volumes ("Disc 1" with "English", "Disc 2" with "French") whose
// English language has titles 1 and 2 of two selects each over its script.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TProfileTools.h"
#include "editor/ui/tests/EditorFormsFixture.h"
#include "player/model/binding/PlayerGlobals.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

class RecordingScriptFiles : public IScriptFileDialogs {
public:
    std::vector<std::u16string> OpenScriptFiles(std::u16string_view, const std::string&,
                                                std::u16string_view) override {
        return Chosen;
    }
    std::u16string SaveScriptFile(std::u16string_view, const std::string&, std::u16string_view) override {
        return {};
    }
    std::vector<std::u16string> Chosen;
};

class ProfileToolsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The forms here show and close tool windows without the main window: closing the last of
        // them must not end the event loops of later dialogs.
        QApplication::setQuitOnLastWindowClosed(false);
        shared_.SetFolders(TEditorFolders::Below(program_.Path().string()));
        tools_ = std::make_unique<TProfileTools>(shared_);
        ASSERT_TRUE(forms_.Make(shared_, dialogs_, nullptr, nullptr, tools_.get(), withPreview_));
        tools_->Attach(*forms_.Main, forms_.Main->Document(), dialogs_, &files_,
                       realPropertyDialogs_ ? forms_.Properties.get() : nullptr, forms_.Sync.get());
        Load();
    }
    void TearDown() override {
        // The tool windows belong to the main window: they go first.
        tools_->Detach();
        tools_.reset();
        forms_.Destroy(shared_);
        DestroyPlayerGlobals();
        QApplication::setQuitOnLastWindowClosed(true);
    }
    // The fixture profile, loaded and shown.
    virtual void Load() {
        TFixtureLanguage english{"English",
                                 {{1000, 2000, "one"}, {3000, 4000, "two"}, {5000, 6000, "three"}},
                                 {{1, 0}, {2, 10000}}};
        TFixtureLanguage french{"French", {{500, 1500, "un"}}, {{1, 0}}};
        ASSERT_TRUE(WriteFixtureProfile(
            files_dir_ / "p.zds", {{"Disc 1", 0, 0, false, {english}}, {"Disc 2", 0, 0, false, {french}}}));
        ASSERT_TRUE(forms_.Main->Document().LoadProfileFile(files_dir_ / "p.zds"));
        for (TTitle* title = English()->Titles.Head; title != nullptr; title = title->Next) {
            TSelect* select = title->Selects.Add();
            select->Owner = title;
            select->TitleNumber = title->Number;
            select->Script = title->Selects.Head->Script;
            select->Name = "Second " + std::to_string(title->Number);
            select->SpanScript();
            title->Selects.Head->Name = "First " + std::to_string(title->Number);
            title->Selects.Renumber();
            title->BuildEvents();
        }
        shared_.RefreshProfileViews(nullptr);
        QApplication::processEvents();
    }
    TDVDProfile& Profile() { return *shared_.Document(); }
    TLanguage* English() { return Profile().Volumes.Head->Languages.Head; }

    // The flows open the main form's property dialogs (as in the program) instead of taking defaults.
    bool realPropertyDialogs_ = false;
    // The main form has its events preview.
    bool withPreview_ = false;
    RuntimeScope runtime_;
    TestFolder program_;
    TestFolder files_dir_;
    TShared shared_;
    ScriptedDialogs dialogs_;
    RecordingScriptFiles files_;
    std::unique_ptr<TProfileTools> tools_;
    EditorFormsFixture forms_;
};
