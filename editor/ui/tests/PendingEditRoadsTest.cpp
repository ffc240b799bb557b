// An edit typed into the event editor and not applied, and every way the user leaves its event: the
// profile list, the timed-script list, the profile explorer, the grid's rows, the next and previous
// event, deleting the script, reading it again with new decoder settings, a new profile, opening one,
// quitting. The question comes before anything moves: yes applies the edit to its event with the
// times of the select (or script) it was typed in and marks that script modified, so the saved file
// holds it; no drops it; a question closed without an answer keeps the edit and the editor where
// they were, and the way is not taken. Each case is checked in the profile file saved afterwards.
//
// Beside them: a move of the grid's row by a mouse press whose release the question's window takes
// still moves the events preview, and deleting events leaves the event editor on the event of the
// row made current again.
#include "editor/IPropertyDialogs.h"
#include "editor/TPellitConf.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TProfileList.h"
#include "editor/ui/TProfileTree.h"
#include "editor/ui/TToolScripts.h"
#include "editor/ui/tests/ListingOnProfile.h"
#include "editor/ui/tests/ProfileToolsFixture.h"
#include "platform/text/CodePage.h"
#include "player/model/errors/TErrorControl.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>

namespace {

constexpr const char16_t* kPendingQuestion = u"The event has been changed";
constexpr const char16_t* kNotSaved = u"The Profile hasn't been saved, all changes will be lost.";
constexpr const char16_t* kDeleteScript = u"Do you want to delete this Script ?";
constexpr const char* kNewDecoderSettings = "fps=25";
// The edited event, row 2 of the grid, with its times in the script.
constexpr const char16_t* kEdited = u"two";
constexpr int32_t kStart = 5000;
constexpr int32_t kEnd = 6000;
constexpr int kEditedRow = 1;
// Title 1 plays the script from 12 s on: the select shows the event at 17 s.
constexpr int32_t kDvdStart = 12000;

// An event as the saved file holds it.
struct TSavedEvent {
    std::u16string Text;
    int32_t Start;
    int32_t End;
    bool operator==(const TSavedEvent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TSavedEvent& event) {
    return out << plat::text::WideToAnsi(event.Text) << " " << event.Start << "-" << event.End;
}

const TSavedEvent kApplied{u"two!", kStart + 500, kEnd};
const TSavedEvent kUnchanged{kEdited, kStart, kEnd};

// The script's timed-script dialog stores new settings of its decoder and closes with OK.
class DecoderSettingsDialog : public IPropertyDialogs {
public:
    int ExecuteSelect(const TProfileCursor*, bool) override { return kCancel; }
    bool IsSelectDialogShown() const override { return false; }
    void RefillSelectScripts() override {}
    TScriptResult ExecuteTimedScript(const TProfileCursor* cursor) override {
        TScriptControl* script = cursor != nullptr ? cursor->Script.Get() : nullptr;
        if (script == nullptr) {
            return {};
        }
        script->Advanced = kNewDecoderSettings;
        script->AdvancedLength = static_cast<int32_t>(script->Advanced.size());
        return {kOk, false, false, true};
    }
    int ExecuteVolume(const TProfileCursor*) override { return kCancel; }
    int ExecuteLanguage(const TProfileCursor*) override { return kCancel; }
};

class PendingEditRoads;

// Where the edit is typed: in the select over the first script (video times), or in that script
// opened from the timed-script list (its own times).
enum class TMode { Select, Script };

// A way to leave the edited event.
struct Road {
    const char* Name;
    TMode Mode;
    std::function<void(PendingEditRoads&)> Take;
    // What a yes or no lets happen besides: the edited script deleted, or read again.
    bool DeletesScript = false;
    bool ReadsAgain = false;
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.Name;
}

class PendingEditRoads : public ProfileToolsFixture,
                         public ::testing::WithParamInterface<std::tuple<Road, int>> {
public:
    void SetUp() override {
        autoCreateSelect_ = PellitSettings().AutoCreateSelect;
        ProfileToolsFixture::SetUp();
        TProfileFlows::TServices services = tools_->Flows().Services();
        services.Properties = &decoderSettings_;
        tools_->Flows().SetServices(services);
        ErrorControl()->AddListener(this, kListenerTag, &KeepReport);
    }
    void TearDown() override {
        ErrorControl()->AddListener(this, kListenerTag, nullptr);
        forms_.Listing->Editor().hide();
        ProfileToolsFixture::TearDown();
        PellitSettings().AutoCreateSelect = autoCreateSelect_;
    }

    // A profile of one language whose script "1-English.ssa" has three events and whose title 1 shows
    // them from 12 s on; the second script "h2.ssa" is added from a file, as the user adds one, with
    // its select made at once, and the profile saved and opened again.
    void Load() override {
        // Shown as the program shows it (its first showing starts a new profile).
        forms_.Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forms_.Main.get()));
        TFixtureLanguage english{
            "English", {{2000, 4000, "one"}, {kStart, kEnd, "two"}, {7000, 8000, "three"}}, {{1, kDvdStart}}};
        ASSERT_TRUE(WriteFixtureProfile(File(), {{"Disc 1", 0, 0, false, {english}}}));
        ASSERT_TRUE(forms_.Main->Document().LoadProfileFile(File()));
        const std::string second = files_dir_ / "h2.ssa";
        std::ofstream(second, std::ios::binary) << FixtureScript({{1000, 2000, "deux"}}, 20);
        files_.Chosen = {plat::text::AnsiToWide(second)};
        PellitSettings().AutoCreateSelect = 1;
        tools_->Flows().AddScripts(shared_.GetCurrentItem());
        ASSERT_TRUE(
            forms_.Main->Document().SaveProfileToFile(Profile(), plat::text::AnsiToWide(File()), false));
        ASSERT_TRUE(forms_.Main->Document().LoadProfileFile(File()));
        QApplication::processEvents();
    }

    std::string File() const { return files_dir_ / "p.zds"; }
    TProfileTools& Tools() { return *tools_; }
    TPellitMain& Main() { return *forms_.Main; }
    ScriptedDialogs& Dialogs() { return dialogs_; }
    TEventsListing& Listing() { return *forms_.Listing; }
    TEventEditor& Editor() { return forms_.Listing->Editor(); }
    TScriptControl* Script(int index) {
        TScriptItems* entry = English()->Scripts.Head;
        for (int i = 0; entry != nullptr && i < index; ++i) {
            entry = entry->Next;
        }
        return entry != nullptr ? entry->GetScript() : nullptr;
    }
    TScriptControl* Edited() { return Script(0); }
    TScriptControl* Other() { return Script(1); }

    static void Click(QAbstractItemView& view, const QModelIndex& index) {
        ASSERT_TRUE(index.isValid());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    }
    // The profile list's row of the select over the script.
    void ClickSelectOver(const TScriptControl* script) {
        TProfileList& list = tools_->List();
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Tag(row) == u'S' && list.Row(row).Select.Get()->Script == script) {
                Click(*list.Grid(), list.Grid()->model()->index(row, 0));
                return;
            }
        }
        ADD_FAILURE() << "no select over the script";
    }
    void ClickScript(const TScriptControl* script) {
        TToolScripts& scripts = tools_->Scripts();
        for (int row = 0; row < scripts.RowCount(); ++row) {
            if (scripts.ScriptAt(row) == script) {
                Click(*scripts.Grid(), scripts.Grid()->model()->index(row, 0));
                return;
            }
        }
        ADD_FAILURE() << "the script has no row";
    }
    QTreeWidget& Tree() { return *tools_->Tree().findChild<QTreeWidget*>("Tr_Profile"); }
    void ClickLanguageNode() {
        tools_->Tree().show();
        QTreeWidgetItem* language = Tree().topLevelItem(0)->child(0)->child(0);
        ASSERT_NE(language, nullptr);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(language).center());
    }

    // The event editor on the second event, its text and start changed (half a second later), not
    // applied.
    void TypeEdit(TMode mode) {
        if (mode == TMode::Script) {
            ClickScript(Edited());
        }
        const TProfileCursor& shown = Listing().Cursor();
        ASSERT_EQ(shown.Script.Get(), Edited());
        ASSERT_EQ(shown.ItemKind,
                  mode == TMode::Select ? TProfileCursor::kSelect : TProfileCursor::kTimedScript);
        Listing().SelectRow(kEditedRow);
        Listing().EditSelection();
        ASSERT_TRUE(Editor().isVisible());
        ASSERT_EQ(Editor().SourceText().toStdU16String(), kEdited);
        const int32_t shownStart = mode == TMode::Select ? kDvdStart + kStart : kStart;
        ASSERT_EQ(Editor().findChild<QLineEdit*>("Ed_Start")->text().toStdString(), Time(shownStart));
        QTest::keyClicks(Editor().RichView(), "!");
        Editor().StepTime(500, false);
        ASSERT_EQ(Editor().findChild<QLineEdit*>("Ed_Start")->text().toStdString(), Time(shownStart + 500));
        ASSERT_TRUE(Editor().IsPending());
        edited_ = Editor().EditedEvent();
        shownBefore_ = Listing().Cursor();
        listRow_ = tools_->List().CurrentRow();
        treeNode_ = Tree().currentItem();
        scriptRow_ = tools_->Scripts().Grid()->currentRow();
        dialogs_.Asked.clear();
    }
    static std::string Time(int32_t ms) {
        std::string text;
        scrutils::FormatTimeMs(ms, text);
        return text;
    }
    void CtrlEnter() {
        QTest::keyClick(Editor().RichView(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyRelease(Editor().RichView(), Qt::Key_Control);
    }
    int Asked(const char16_t* line1) const {
        return static_cast<int>(
            std::count_if(dialogs_.Asked.begin(), dialogs_.Asked.end(),
                          [line1](const auto& question) { return question[0] == line1; }));
    }
    bool Said(std::u16string_view part) const {
        return std::any_of(reports_.begin(), reports_.end(), [part](const std::u16string& text) {
            return text.find(part) != std::u16string::npos;
        });
    }

    // The question closed: nothing moved, the edit is still pending on its event.
    void ExpectStayed() {
        EXPECT_EQ(Asked(kPendingQuestion), 1);
        EXPECT_EQ(dialogs_.Asked.size(), 1u) << "no second question";
        EXPECT_EQ(Listing().Cursor().Script, shownBefore_.Script);
        EXPECT_EQ(Listing().Cursor().ItemKind, shownBefore_.ItemKind);
        EXPECT_EQ(Listing().Cursor().Select, shownBefore_.Select);
        EXPECT_EQ(Listing().CurrentRow(), kEditedRow);
        EXPECT_TRUE(Editor().isVisible());
        EXPECT_TRUE(Editor().IsPending());
        EXPECT_EQ(Editor().EditedEvent(), edited_);
        EXPECT_EQ(tools_->List().CurrentRow(), listRow_);
        EXPECT_EQ(Tree().currentItem(), treeNode_);
        EXPECT_EQ(tools_->Scripts().Grid()->currentRow(), scriptRow_);
        EXPECT_EQ(shared_.DocumentPath(), plat::text::AnsiToWide(File()));
        EXPECT_TRUE(forms_.Main->isVisible());
        EXPECT_EQ(English()->Scripts.Count, 2);
    }

    // The document saved when it is still the file's, and the file read: its events of both scripts.
    std::optional<TSavedEvent> SavedEvent(const char16_t* script, std::u16string_view prefix) {
        TDVDProfile saved;
        EXPECT_TRUE(saved.Load(plat::text::AnsiToWide(File()), true, true));
        const TLanguage* language = saved.Volumes.Head->Languages.Head;
        for (const TScriptItems* entry = language->Scripts.Head; entry != nullptr; entry = entry->Next) {
            const TScriptControl* found = entry->GetScript();
            if (found == nullptr || found->FileName != script) {
                continue;
            }
            savedAdvanced_ = found->Advanced;
            for (const TSubEvents* event = found->Events.Head; event != nullptr; event = event->Next) {
                const auto* text = dynamic_cast<const TTextEvent*>(event);
                if (text != nullptr && text->GetText().substr(0, prefix.size()) == prefix) {
                    return TSavedEvent{std::u16string(text->GetText()), event->GetRecord()->start,
                                       event->GetRecord()->end};
                }
            }
        }
        return std::nullopt;
    }
    void Save() {
        if (forms_.Main->Action("Ac_Save")->isEnabled() &&
            shared_.DocumentPath() == plat::text::AnsiToWide(File())) {
            forms_.Main->Action("Ac_Save")->trigger();
        }
    }

    static constexpr uint32_t kListenerTag = 68;
    static uint8_t KeepReport(void* user, uint32_t, uint32_t event, intptr_t a, intptr_t, intptr_t) {
        if (event == TErrorControl::kErrorEvent && a != 0) {
            static_cast<PendingEditRoads*>(user)->reports_.emplace_back(reinterpret_cast<const char16_t*>(a));
        }
        return 1;
    }

    uint8_t autoCreateSelect_ = 1;
    DecoderSettingsDialog decoderSettings_;
    std::vector<std::u16string> reports_;
    const TTextEvent* edited_ = nullptr;
    TProfileCursor shownBefore_;
    int listRow_ = -1;
    const QTreeWidgetItem* treeNode_ = nullptr;
    int scriptRow_ = -1;
    std::string savedAdvanced_;
};

std::vector<Road> Roads() {
    using T = PendingEditRoads;
    return {
        {"ProfileListOtherSelect", TMode::Select, [](T& t) { t.ClickSelectOver(t.Other()); }},
        {"ProfileListSelectFromItsScript", TMode::Script, [](T& t) { t.ClickSelectOver(t.Edited()); }},
        {"TimedScriptListOtherScript", TMode::Select, [](T& t) { t.ClickScript(t.Other()); }},
        {"TimedScriptListScriptOfTheSelect", TMode::Select, [](T& t) { t.ClickScript(t.Edited()); }},
        {"ProfileExplorerLanguage", TMode::Script, [](T& t) { t.ClickLanguageNode(); }},
        {"GridRow", TMode::Select,
         [](T& t) { T::Click(*t.Listing().Grid(), t.Listing().Model().index(2, TEventsGridModel::kText)); }},
        {"NextEvent", TMode::Script, [](T& t) { t.Listing().Action("Ac_NextEvent")->trigger(); }},
        {"PreviousEvent", TMode::Select,
         [](T& t) { QTest::mouseClick(t.Editor().findChild<QToolButton*>("Lb_Prev"), Qt::LeftButton); }},
        {"DeleteScriptInSelect", TMode::Select,
         [](T& t) { t.Tools().Scripts().Action("Ac_DelScript")->trigger(); }, true},
        {"DeleteScript", TMode::Script,
         [](T& t) {
             QTest::mouseClick(t.Tools().Scripts().findChild<QToolButton*>("Bt_Del"), Qt::LeftButton);
         },
         true},
        {"ReadAgainWithNewDecoderSettings", TMode::Select,
         [](T& t) { t.Tools().Scripts().Action("Ac_Properties")->trigger(); }, false, true},
        {"NewProfile", TMode::Select, [](T& t) { t.Main().Action("Ac_NewProfile")->trigger(); }},
        {"OpenProfile", TMode::Select,
         [](T& t) {
             t.Dialogs().Chosen = plat::text::AnsiToWide(t.File());
             t.Main().Action("Ac_Open")->trigger();
         }},
        {"Quit", TMode::Script, [](T& t) { t.Main().close(); }},
    };
}

TEST_P(PendingEditRoads, ThePendingEditLandsWhereItWasTyped) {
    const auto& [road, answer] = GetParam();
    ASSERT_NO_FATAL_FAILURE(TypeEdit(road.Mode));
    dialogs_.AnswerTo = {
        {kPendingQuestion, answer}, {kNotSaved, IEditorDialogs::kNo}, {kDeleteScript, IEditorDialogs::kYes}};
    road.Take(*this);
    ASSERT_FALSE(dialogs_.Asked.empty());
    EXPECT_EQ(dialogs_.Asked.front()[0], kPendingQuestion) << "the edit's question comes first";
    if (answer != IEditorDialogs::kYes && answer != IEditorDialogs::kNo) {
        ASSERT_NO_FATAL_FAILURE(ExpectStayed());
        if (road.ReadsAgain) {
            EXPECT_TRUE(Said(u"is not read again with the new decoder settings"));
        }
        CtrlEnter();
        EXPECT_FALSE(Editor().IsPending());
    } else {
        EXPECT_EQ(Asked(kPendingQuestion), 1);
        EXPECT_FALSE(Editor().IsPending());
        if (road.DeletesScript) {
            ASSERT_EQ(dialogs_.Asked.size(), 2u);
            EXPECT_EQ(dialogs_.Asked[1][0], kDeleteScript);
        }
        if (road.ReadsAgain) {
            EXPECT_EQ(Said(u"is not read again with the new decoder settings"),
                      answer == IEditorDialogs::kYes)
                << "an applied edit keeps the script from being read again";
        }
    }
    Save();
    const bool kept = answer != IEditorDialogs::kYes && answer != IEditorDialogs::kNo;
    const std::optional<TSavedEvent> saved = SavedEvent(u"1-English.ssa", kEdited);
    if (road.DeletesScript && !kept) {
        EXPECT_FALSE(saved.has_value()) << "the script is deleted";
    } else {
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, answer == IEditorDialogs::kNo ? kUnchanged : kApplied);
    }
    if (road.ReadsAgain) {
        EXPECT_EQ(savedAdvanced_, kNewDecoderSettings) << "the settings accepted are kept";
    }
    const std::optional<TSavedEvent> other = SavedEvent(u"h2.ssa", u"deux");
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(*other, (TSavedEvent{u"deux", 1000, 2000}));
}

INSTANTIATE_TEST_SUITE_P(EveryWayToLeaveTheEvent, PendingEditRoads,
                         ::testing::Combine(::testing::ValuesIn(Roads()),
                                            ::testing::Values(IEditorDialogs::kYes, IEditorDialogs::kNo, 0)),
                         [](const ::testing::TestParamInfo<std::tuple<Road, int>>& info) {
                             const int answer = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).Name) +
                                    (answer == IEditorDialogs::kYes  ? "_Yes"
                                     : answer == IEditorDialogs::kNo ? "_No"
                                                                     : "_Closed");
                         });

// The events grid with its editors and the events preview, on ten events a second apart.
class PendingEditOnTheGrid : public ListingOnProfile {
public:
    PendingEditOnTheGrid() : ListingOnProfile(TenEvents()), preview_(shared_) {
        shared_.SetViews({&main_, &listing_, nullptr, nullptr, nullptr, &preview_});
        preview_.resize(900, 200);
        preview_.show();
        shared_.RefreshProfileViews(nullptr);
    }
    ~PendingEditOnTheGrid() override {
        listing_.Editor().hide();
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
    }
    static std::vector<std::pair<int32_t, std::string>> TenEvents() {
        std::vector<std::pair<int32_t, std::string>> events;
        for (int number = 1; number <= 10; ++number) {
            events.emplace_back(number * 1000, "e" + std::to_string(number));
        }
        return events;
    }

    TEventsListing& Listing() { return listing_; }
    QTableView& Grid() { return *listing_.Grid(); }
    TEventEditor& Editor() { return listing_.Editor(); }
    std::u16string Text(int row) {
        return std::u16string(static_cast<TTextEvent*>(listing_.Model().EventAt(row))->GetText());
    }
    QPoint Centre(int row) {
        return Grid().visualRect(listing_.Model().index(row, TEventsGridModel::kText)).center();
    }
    void OpenEditorOn(int row) {
        listing_.SelectRow(row);
        listing_.EditSelection();
        ASSERT_TRUE(Editor().isVisible());
        Grid().setFocus();
    }
    // The event editor edits the current row's event and shows it.
    void ExpectEditorOnCurrentRow() {
        const int row = listing_.CurrentRow();
        ASSERT_GE(row, 0);
        EXPECT_TRUE(Editor().isVisible());
        EXPECT_FALSE(Editor().IsPending());
        EXPECT_EQ(Editor().EditedEvent(), listing_.Model().EventAt(row));
        EXPECT_EQ(Editor().SourceText().toStdU16String(), Text(row));
    }

    TEventsPreview preview_;
};

// The question of an edit pending runs while the mouse button that moved the row is still down; its
// window takes the release, so the grid sees no click. Answered, the events preview still follows the
// row pressed, as it follows a click.
TEST_F(PendingEditOnTheGrid, ThePreviewFollowsTheRowPressedWhenTheQuestionTookTheRelease) {
    QAction* locate = listing_.Action("Ac_LocateEvent");
    for (const int answer : {IEditorDialogs::kYes, IEditorDialogs::kNo}) {
        SCOPED_TRACE(answer);
        ASSERT_NO_FATAL_FAILURE(OpenEditorOn(0));
        locate->trigger();
        const int before = preview_.Grid()->currentColumn();
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Centre(4));
        const int plainClick = preview_.Grid()->currentColumn();
        ASSERT_NE(plainClick, before) << "a click moves the preview";
        listing_.SelectRow(0);
        locate->trigger();
        ASSERT_EQ(preview_.Grid()->currentColumn(), before);

        QTest::keyClicks(Editor().RichView(), "!");
        dialogs_.Asked.clear();
        dialogs_.Answer = answer;
        QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, Centre(4));
        EXPECT_EQ(dialogs_.Asked.size(), 1u);
        EXPECT_EQ(listing_.CurrentRow(), 4);
        ASSERT_NO_FATAL_FAILURE(ExpectEditorOnCurrentRow());
        EXPECT_EQ(preview_.Grid()->currentColumn(), plainClick) << "the preview follows the row pressed";
        // The grid's next press is a press of its own.
        QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, Centre(4));
    }
}

// Deleting events with the event editor open (the Delete key, the grid's popup, the editor's own
// entry): the editor stays open on the event of the row made current again. An edit pending on the
// deleted event goes with it, without its question.
TEST_F(PendingEditOnTheGrid, DeletingEventsLeavesTheEditorOnTheRowMadeCurrent) {
    struct Way {
        const char* Name;
        std::function<void(PendingEditOnTheGrid&)> Delete;
    };
    const std::vector<Way> ways = {
        {"the Delete key", [](PendingEditOnTheGrid& t) { QTest::keyClick(&t.Grid(), Qt::Key_Delete); }},
        {"the grid's popup",
         [](PendingEditOnTheGrid& t) {
             QMenu* popup = t.Listing().PopupMenu();
             popup->popup(t.Grid().viewport()->mapToGlobal(t.Centre(t.Listing().CurrentRow())));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
             QTest::mouseClick(popup, Qt::LeftButton, {},
                               popup->actionGeometry(t.Listing().Action("Ac_DelEvents")).center());
         }},
        {"the editor's Delete Actual Event",
         [](PendingEditOnTheGrid& t) {
             for (QAction* action : t.Editor().PopupMenu()->actions()) {
                 if (action->text() == "Delete Actual Event") {
                     action->trigger();
                     return;
                 }
             }
             ADD_FAILURE() << "the editor has no Delete Actual Event";
         }},
    };
    for (const Way& way : ways) {
        for (const bool pending : {false, true}) {
            SCOPED_TRACE(std::string(way.Name) + (pending ? ", an edit pending" : ""));
            ASSERT_NO_FATAL_FAILURE(OpenEditorOn(1));
            const std::u16string deleted = Text(1);
            const std::u16string next = Text(2);
            if (pending) {
                QTest::keyClicks(Editor().RichView(), "!");
                ASSERT_TRUE(Editor().IsPending());
            }
            dialogs_.Asked.clear();
            dialogs_.Answer = IEditorDialogs::kYes;
            way.Delete(*this);
            ASSERT_EQ(dialogs_.Asked.size(), 1u) << "only the deletion asks";
            EXPECT_EQ(dialogs_.Asked.front()[1], u"Delete the selected event ?");
            EXPECT_EQ(listing_.CurrentRow(), 1);
            EXPECT_EQ(Text(1), next);
            ASSERT_NO_FATAL_FAILURE(ExpectEditorOnCurrentRow());
            EXPECT_NE(Editor().SourceText().toStdU16String(), deleted);
        }
    }
}

} // namespace
