// An edit typed into the event editor and not applied, and every way the user leaves its event: the
// profile list, the timed-script list, the profile explorer, the grid's rows, the next and previous
// event, deleting the script, reading it again with new decoder settings, a new profile, opening one,
// quitting, a click in the events preview, a subtitle dragged in the preview's mover, Find Next, going
// to a bookmark, the event at the paused video's time, a profile opened by a command text ("/O:"), and
// the ways that change the edited event's script, its select or the select's times: the sync tool's
// nudge, Replace and Replace All, a shift of events' times, the styles manager and the select's ramp
// in its properties. The question comes before anything moves: yes applies the edit to its event with
// the times of the select (or script) it was typed in and marks that script modified, so the saved
// file holds it; no drops it; a question closed without an answer keeps the edit and the editor where
// they were, and the way is not taken: no row, list, preview column or dragged subtitle moves. Each
// case is checked in the profile file saved afterwards.
//
// Beside them: a move of the grid's row by a mouse press whose release the question's window takes
// still moves the events preview, deleting events leaves the event editor on the event of the row
// made current again, and once a script is deleted or read again the events preview shows the item
// the listing shows. A right-button press whose question is closed opens no menu (the grid's, the
// timed-script list's); a double click on a row of the profile list or the timed-script list whose
// click asks still opens the item's properties once answered; the paused time between two events
// moves the events preview to its slot without a question; and a ramp set in a select's properties
// stays while the sync tool synchronises that select.
#include "editor/IPropertyDialogs.h"
#include "editor/TPellitConf.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/IEditToolDialogs.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventMultiEdit.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TFindForm.h"
#include "editor/ui/TMoverPicture.h"
#include "editor/ui/TProfileList.h"
#include "editor/ui/TProfileTree.h"
#include "editor/ui/TSync.h"
#include "editor/ui/TToolScripts.h"
#include "editor/ui/tests/ListingOnProfile.h"
#include "editor/ui/tests/ProfileToolsFixture.h"
#include "platform/text/CodePage.h"
#include "player/model/errors/TErrorControl.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/scripts/ScrUtils.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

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

constexpr int32_t kNewRamp = 250;

// The script's timed-script dialog stores new settings of its decoder and closes with OK; a select's
// dialog opened on an existing select gives it a ramp of a quarter second and closes with OK.
class DecoderSettingsDialog : public IPropertyDialogs {
public:
    int ExecuteSelect(const TProfileCursor* cursor, bool fill) override {
        TSelect* select = cursor != nullptr ? cursor->Select.Get() : nullptr;
        if (fill || select == nullptr) {
            return kCancel;
        }
        SelectsOpened.push_back(select);
        select->TimeRamp = kNewRamp;
        return kOk;
    }
    bool IsSelectDialogShown() const override { return false; }
    void RefillSelectScripts() override {}
    TScriptResult ExecuteTimedScript(const TProfileCursor* cursor) override {
        TScriptControl* script = cursor != nullptr ? cursor->Script.Get() : nullptr;
        if (script == nullptr) {
            return {};
        }
        ScriptsOpened.push_back(script);
        script->Advanced = kNewDecoderSettings;
        script->AdvancedLength = static_cast<int32_t>(script->Advanced.size());
        return {kOk, false, false, true};
    }
    int ExecuteVolume(const TProfileCursor*) override { return kCancel; }
    int ExecuteLanguage(const TProfileCursor*) override { return kCancel; }

    std::vector<const TSelect*> SelectsOpened;
    std::vector<const TScriptControl*> ScriptsOpened;
};

// The find form's messages ("String replaced 1 time") are taken without a box.
class SilentToolDialogs : public IEditToolDialogs {
public:
    void ShowMessage(QWidget*, std::u16string_view, std::u16string_view, bool) override {}
    void RunModal(QDialog& dialog) override { dialog.accept(); }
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
    // What the user did before typing the edit, when the way needs it.
    std::function<void(PendingEditRoads&)> Prepare = {};
    // The text the event the listing is on ends with once a yes or no let the way be taken, when the
    // way goes to an event (a subtitle dragged in the mover gets a position tag before its text).
    const char16_t* Arrives = nullptr;
    // What the way changes, read in the saved file: done once a yes or no let it be taken, not done
    // when the question was closed.
    std::function<bool(const TDVDProfile& saved)> Done = {};
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.Name;
}

// The main form with its events preview on a profile of two scripts, the first one's select showing it
// from 12 s on.
class TwoScriptProfile : public ProfileToolsFixture {
public:
    TwoScriptProfile() { withPreview_ = true; }

    void SetUp() override {
        autoCreateSelect_ = PellitSettings().AutoCreateSelect;
        ProfileToolsFixture::SetUp();
        TProfileFlows::TServices services = tools_->Flows().Services();
        services.Properties = &decoderSettings_;
        tools_->Flows().SetServices(services);
        forms_.Listing->SetToolDialogs(&toolDialogs_);
        ErrorControl()->AddListener(this, kListenerTag, &KeepReport);
    }
    void TearDown() override {
        ErrorControl()->AddListener(this, kListenerTag, nullptr);
        forms_.Listing->Editor().hide();
        forms_.Listing->FindForm().hide();
        forms_.Listing->MultiEdit().hide();
        forms_.Sync->hide();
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
    TEventsPreview& Preview() { return *forms_.Preview; }
    TShared& Shared() { return shared_; }
    TScriptControl* Script(int index) {
        TScriptItems* entry = English()->Scripts.Head;
        for (int i = 0; entry != nullptr && i < index; ++i) {
            entry = entry->Next;
        }
        return entry != nullptr ? entry->GetScript() : nullptr;
    }
    TScriptControl* Edited() { return Script(0); }
    TScriptControl* Other() { return Script(1); }
    // The edited script's third event, "three" (script times 7-8 s, 19-20 s on the video).
    TSubEvents* Third() {
        TSubEvents* event = Edited()->Events.Head;
        while (event != nullptr && static_cast<TTextEvent*>(event)->GetText() != u"three") {
            event = event->Next;
        }
        return event;
    }

    static void Click(QAbstractItemView& view, const QModelIndex& index) {
        ASSERT_TRUE(index.isValid());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    }
    // A click on a row of the profile list or the timed-script list waits for a double click when it
    // would ask about a pending edit: the double-click time runs out.
    static void DoubleClickTimeOver(QWidget& list) {
        auto* wait = list.findChild<QTimer*>("Ti_ClickWait");
        if (wait != nullptr && wait->isActive()) {
            wait->start(0);
            QCoreApplication::processEvents();
            ASSERT_FALSE(wait->isActive());
        }
    }
    // The profile list's row of the select over the script.
    int ListRowOfSelectOver(const TScriptControl* script) {
        TProfileList& list = tools_->List();
        for (int row = 0; row < list.RowCount(); ++row) {
            if (list.Tag(row) == u'S' && list.Row(row).Select.Get()->Script == script) {
                return row;
            }
        }
        ADD_FAILURE() << "no select over the script";
        return -1;
    }
    int ScriptRow(const TScriptControl* script) {
        TToolScripts& scripts = tools_->Scripts();
        for (int row = 0; row < scripts.RowCount(); ++row) {
            if (scripts.ScriptAt(row) == script) {
                return row;
            }
        }
        ADD_FAILURE() << "the script has no row";
        return -1;
    }
    void ClickSelectOver(const TScriptControl* script) {
        Click(*tools_->List().Grid(), tools_->List().Grid()->model()->index(ListRowOfSelectOver(script), 0));
        DoubleClickTimeOver(tools_->List());
    }
    void ClickScript(const TScriptControl* script) {
        Click(*tools_->Scripts().Grid(), tools_->Scripts().Grid()->model()->index(ScriptRow(script), 0));
        DoubleClickTimeOver(tools_->Scripts());
    }
    // The events preview's column whose slot shows the event first (scrolled into view), and the
    // display on that slot.
    int ColumnShowing(const TSubEvents* event) {
        QTableWidget& grid = *Preview().Grid();
        for (int column = 1; column < grid.columnCount(); ++column) {
            TDisplayHit hit;
            if (Preview().Display().GoToSlot(column, nullptr) &&
                Preview().Display().HitTest(-1, -1, -1, hit) &&
                TItemRef<TSubEvents>{hit.key1}.Get() == event) {
                grid.scrollTo(grid.model()->index(1, column));
                return column;
            }
        }
        ADD_FAILURE() << "no column of the preview shows the event";
        return -1;
    }
    // A click on the event's subtitles in the events preview, the mouse there.
    void ClickInPreview(const TSubEvents* event) {
        QTableWidget& grid = *Preview().Grid();
        const QPoint at = grid.visualRect(grid.model()->index(1, ColumnShowing(event))).center();
        QCursor::setPos(grid.viewport()->mapToGlobal(at));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    }
    // The preview's mover shown on the column of the event's slot ("Pos Subs").
    void ShowMoverOn(const TSubEvents* event) {
        Preview().Grid()->setCurrentCell(1, ColumnShowing(event));
        QTest::mouseClick(Preview().findChild<QToolButton*>("Bt_PosSubs"), Qt::LeftButton);
        ASSERT_TRUE(Mover().isVisible());
    }
    TMoverPicture& Mover() { return *Preview().findChild<TMoverPicture*>("ImageSubMove"); }
    // The subtitle shown first in the mover taken by the mouse and dropped 20 pixels left, 30 up.
    void DragInMover() {
        TSubDisplay& display = Preview().Display();
        TDisplayHit hit;
        ASSERT_TRUE(display.GoToSlot(Preview().Grid()->currentColumn(), nullptr) &&
                    display.HitTest(-1, -1, -1, hit));
        const double factor = TSubMover::PictureFactor(Mover().height(), display.Mapping());
        const QPoint press(static_cast<int>((hit.x + hit.width / 2) * factor),
                           static_cast<int>((hit.y + hit.height / 2) * factor));
        const QPoint drop = press + QPoint(-20, -30);
        QTest::mousePress(&Mover(), Qt::LeftButton, {}, press);
        QTest::mouseMove(&Mover(), drop);
        QTest::mouseRelease(&Mover(), Qt::LeftButton, {}, drop);
    }
    // "Find Next" of the find form on the text, opened from the grid.
    void FindNext(const char* text) {
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
        Listing().Grid()->setFocus();
        ASSERT_TRUE(Listing().Action("Ac_Find")->isEnabled());
        Listing().Action("Ac_Find")->trigger();
        Listing().FindForm().findChild<QLineEdit*>("Ed_Find")->setText(text);
        QTest::mouseClick(Listing().FindForm().findChild<QPushButton*>("Bt_FindNext"), Qt::LeftButton);
    }
    // Replace (or Replace All) of the find form opened from the grid.
    void Replace(const char* text, const char* by, bool all) {
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
        Listing().Grid()->setFocus();
        ASSERT_TRUE(Listing().Action("Ac_Replace")->isEnabled());
        Listing().Action("Ac_Replace")->trigger();
        TFindForm& form = Listing().FindForm();
        form.findChild<QLineEdit*>("Ed_Find")->setText(text);
        form.findChild<QLineEdit*>("Ed_Replace")->setText(by);
        QTest::mouseClick(form.findChild<QPushButton*>(all ? "Bt_ReplaceAll" : "Bt_Replace"), Qt::LeftButton);
    }
    // The sync tool on the select shown, as the main window's "Synchronize Subtitles" opens it.
    void ShowSyncTool() {
        Main().Action("Ac_Sync")->trigger();
        ASSERT_TRUE(forms_.Sync->isVisible());
        ASSERT_EQ(forms_.Sync->SyncedSelect(), Listing().Cursor().Select.Get());
    }
    TSync& Sync() { return *forms_.Sync; }
    DecoderSettingsDialog& PropertyDialogs() { return decoderSettings_; }
    // The two clicks of a double click on a row of the grid (the profile list's, the timed-script
    // list's). The question of a pending edit is a window of its own: up after the first click, it takes
    // the second, which the list never sees.
    void DoubleClickRow(QTableWidget& grid, int row) {
        const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
        const std::size_t asked = dialogs_.Asked.size();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        if (dialogs_.Asked.size() != asked) {
            return;
        }
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    }
    // The shift of the events "one" and "three" by half a second in the multi-event editor: the click on
    // "one" asks about the edit first; when the user keeps the edit the way ends there.
    void ShiftOtherEvents() {
        QTableView& grid = *Listing().Grid();
        const auto centre = [&grid, this](int row) {
            return grid.visualRect(Listing().Model().index(row, TEventsGridModel::kText)).center();
        };
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(0));
        if (Editor().IsPending()) {
            return;
        }
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(2));
        ASSERT_EQ(Listing().SelectedRows(), (std::vector<int>{0, 2}));
        Listing().EditSelection();
        QWidget& multi = Listing().MultiEdit();
        ASSERT_TRUE(multi.isVisible());
        QTest::mouseClick(multi.findChild<QToolButton*>("Bt_IncSec"), Qt::LeftButton);
        QTest::mouseClick(multi.findChild<QPushButton*>("Bt_Ok"), Qt::LeftButton);
    }
    // The styles manager from the main window; once open, the first style's left margin set to 77 and
    // the form closed with Ok.
    void ChangeStyleInTheManager() {
        QTimer::singleShot(0, &Main(), [] {
            QWidget* form = QApplication::activeModalWidget();
            if (form == nullptr || form->objectName() != "StylesProp") {
                return;
            }
            form->findChild<QSpinBox*>("Ed_LeftMargin")->setValue(77);
            QTest::mouseClick(form->findChild<QPushButton*>("Bt_Ok"), Qt::LeftButton);
        });
        Main().Action("Ac_ShowStylesManager")->trigger();
    }
    // The saved file's first language.
    static const TLanguage& SavedEnglish(const TDVDProfile& saved) {
        return *saved.Volumes.Head->Languages.Head;
    }
    static const TSelect* SavedSelectOver(const TDVDProfile& saved, std::u16string_view script) {
        for (const TTitle* title = SavedEnglish(saved).Titles.Head; title != nullptr; title = title->Next) {
            for (const TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
                if (select->Script != nullptr && select->Script->FileName == script) {
                    return select;
                }
            }
        }
        return nullptr;
    }
    static std::optional<TSavedEvent> SavedEventOf(const TDVDProfile& saved, std::u16string_view script,
                                                   std::u16string_view prefix) {
        for (const TScriptItems* entry = SavedEnglish(saved).Scripts.Head; entry != nullptr;
             entry = entry->Next) {
            const TScriptControl* found = entry->GetScript();
            if (found == nullptr || found->FileName != script) {
                continue;
            }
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
    static bool SavedEventStarts(const TDVDProfile& saved, std::u16string_view prefix, int32_t start) {
        const std::optional<TSavedEvent> event = SavedEventOf(saved, u"1-English.ssa", prefix);
        return event.has_value() && event->Start == start;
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
        previewCell_ = {Preview().Grid()->currentRow(), Preview().Grid()->currentColumn()};
        moverPicture_ = Mover().Picture().copy();
        rowsRebuilt_.emplace(&Listing().Model(), &QAbstractItemModel::modelReset);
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
        EXPECT_EQ(rowsRebuilt_->count(), 0) << "the rows are not built again";
        EXPECT_EQ(std::make_pair(Preview().Grid()->currentRow(), Preview().Grid()->currentColumn()),
                  previewCell_)
            << "the events preview stays on its cell";
        EXPECT_TRUE(Mover().Picture() == moverPicture_) << "the mover shows every subtitle where it was";
        EXPECT_EQ(shared_.DocumentPath(), plat::text::AnsiToWide(File()));
        EXPECT_TRUE(forms_.Main->isVisible());
        EXPECT_EQ(English()->Scripts.Count, 2);
    }

    // The document saved when it is still the file's, and the file read: its events of both scripts.
    std::optional<TSavedEvent> SavedEvent(const char16_t* script, std::u16string_view prefix) {
        TDVDProfile saved;
        EXPECT_TRUE(saved.Load(plat::text::AnsiToWide(File()), true, true));
        for (const TScriptItems* entry = SavedEnglish(saved).Scripts.Head; entry != nullptr;
             entry = entry->Next) {
            const TScriptControl* found = entry->GetScript();
            if (found != nullptr && found->FileName == script) {
                savedAdvanced_ = found->Advanced;
            }
        }
        return SavedEventOf(saved, script, prefix);
    }
    // Whether the saved file holds what the test asks of it.
    bool SavedHolds(const std::function<bool(const TDVDProfile&)>& check) {
        TDVDProfile saved;
        EXPECT_TRUE(saved.Load(plat::text::AnsiToWide(File()), true, true));
        return check(saved);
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
            static_cast<TwoScriptProfile*>(user)->reports_.emplace_back(reinterpret_cast<const char16_t*>(a));
        }
        return 1;
    }

    uint8_t autoCreateSelect_ = 1;
    DecoderSettingsDialog decoderSettings_;
    SilentToolDialogs toolDialogs_;
    std::vector<std::u16string> reports_;
    const TTextEvent* edited_ = nullptr;
    TProfileCursor shownBefore_;
    int listRow_ = -1;
    const QTreeWidgetItem* treeNode_ = nullptr;
    int scriptRow_ = -1;
    std::pair<int, int> previewCell_;
    QImage moverPicture_;
    std::optional<QSignalSpy> rowsRebuilt_;
    std::string savedAdvanced_;
};

class PendingEditRoads : public TwoScriptProfile,
                         public ::testing::WithParamInterface<std::tuple<Road, int>> {};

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
        {.Name = "EventsPreviewClick",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.ClickInPreview(t.Third()); },
         .Arrives = u"three"},
        {.Name = "SubtitleDraggedInTheMover",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.DragInMover(); },
         .Prepare = [](T& t) { t.ShowMoverOn(t.Third()); },
         .Arrives = u"three"},
        {.Name = "FindNext",
         .Mode = TMode::Script,
         .Take = [](T& t) { t.FindNext("three"); },
         .Arrives = u"three"},
        {.Name = "GoToBookmark",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.Listing().Action("Ac_GoBook1")->trigger(); },
         .Prepare =
             [](T& t) {
                 t.Listing().SelectRow(2);
                 t.Listing().Action("Ac_SetBook1")->trigger();
             },
         // The select shows no bookmarks: the listing goes to the event after it.
         .Arrives = u"three"},
        {.Name = "EventAtThePausedTime",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.Shared().SelectEventAtTime(kDvdStart + 7100); },
         .Arrives = u"three"},
        {.Name = "CommandTextOpen",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.Main().RunCommandLine(u"/O:\"" + plat::text::AnsiToWide(t.File()) + u"\""); }},
        {.Name = "SyncToolNudge",
         .Mode = TMode::Select,
         .Take =
             [](T& t) { QTest::mouseClick(t.Sync().findChild<QToolButton*>("Lb_FSub500"), Qt::LeftButton); },
         .Prepare = [](T& t) { t.ShowSyncTool(); },
         .Done =
             [](const TDVDProfile& saved) {
                 const TSelect* select = T::SavedSelectOver(saved, u"1-English.ssa");
                 return select != nullptr && select->DVDStart == kDvdStart + 500;
             }},
        {.Name = "Replace",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.Replace("three", "tres", false); },
         .Arrives = u"tres",
         .Done = [](const TDVDProfile& saved) { return T::SavedEventStarts(saved, u"tres", 7000); }},
        {.Name = "ReplaceAll",
         .Mode = TMode::Script,
         .Take = [](T& t) { t.Replace("three", "tres", true); },
         .Done = [](const TDVDProfile& saved) { return T::SavedEventStarts(saved, u"tres", 7000); }},
        {.Name = "ShiftOfEventsTimes",
         .Mode = TMode::Script,
         .Take = [](T& t) { t.ShiftOtherEvents(); },
         .Done =
             [](const TDVDProfile& saved) {
                 return T::SavedEventStarts(saved, u"one", 2500) &&
                        T::SavedEventStarts(saved, u"three", 7500);
             }},
        {.Name = "StylesManager",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.ChangeStyleInTheManager(); },
         .Done =
             [](const TDVDProfile& saved) {
                 const TStyles* style = T::SavedEnglish(saved).Styles.Head;
                 return style != nullptr && style->Record.marginL == 77;
             }},
        {.Name = "SelectRampInItsProperties",
         .Mode = TMode::Select,
         .Take = [](T& t) { t.DoubleClickRow(*t.Tools().List().Grid(), t.ListRowOfSelectOver(t.Edited())); },
         .Done =
             [](const TDVDProfile& saved) {
                 const TSelect* select = T::SavedSelectOver(saved, u"1-English.ssa");
                 return select != nullptr && select->TimeRamp == kNewRamp;
             }},
    };
}

TEST_P(PendingEditRoads, ThePendingEditLandsWhereItWasTyped) {
    const auto& [road, answer] = GetParam();
    if (road.Prepare) {
        ASSERT_NO_FATAL_FAILURE(road.Prepare(*this));
    }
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
        if (road.Arrives != nullptr) {
            const auto* current =
                dynamic_cast<const TTextEvent*>(Listing().Model().EventAt(Listing().CurrentRow()));
            ASSERT_NE(current, nullptr);
            EXPECT_TRUE(current->GetText().ends_with(road.Arrives))
                << plat::text::WideToAnsi(current->GetText()) << ": the way is taken";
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
    if (road.Done) {
        EXPECT_EQ(SavedHolds(road.Done), !kept) << "the way is taken once the question is answered";
    }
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

// Deleting a script (from the timed-script list, or in select mode), or reading it again with new
// decoder settings, leaves the listing on the item the profile views open next (the select left over,
// or the script's select): the events preview shows that item too, not the script gone.
TEST_F(TwoScriptProfile, ThePreviewShowsWhatTheListingShowsOnceTheScriptIsDeletedOrReadAgain) {
    const struct {
        const char* Name;
        TMode Mode;
        std::function<void(TwoScriptProfile&)> Take;
    } ways[] = {
        {"deleting the script opened from its list", TMode::Script,
         [](TwoScriptProfile& t) {
             QTest::mouseClick(t.Tools().Scripts().findChild<QToolButton*>("Bt_Del"), Qt::LeftButton);
         }},
        {"deleting the script of the select shown", TMode::Select,
         [](TwoScriptProfile& t) { t.Tools().Scripts().Action("Ac_DelScript")->trigger(); }},
        {"reading the script opened from its list again", TMode::Script,
         [](TwoScriptProfile& t) { t.Tools().Scripts().Action("Ac_Properties")->trigger(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        ASSERT_TRUE(Main().Document().LoadProfileFile(File()));
        if (way.Mode == TMode::Script) {
            ClickScript(Edited());
        }
        ASSERT_EQ(Listing().Cursor().Script.Get(), Edited());
        dialogs_.Answer = IEditorDialogs::kYes;
        way.Take(*this);
        const TProfileCursor& listed = Listing().Cursor();
        const TProfileCursor& previewed = Preview().Cursor();
        ASSERT_TRUE(listed.Script);
        EXPECT_EQ(previewed.ItemKind, listed.ItemKind);
        EXPECT_EQ(previewed.Script, listed.Script);
        EXPECT_EQ(previewed.Select, listed.Select);
        EXPECT_TRUE(Preview().Grid()->isVisible()) << "the preview shows the listing's subtitles";
        EXPECT_GT(Preview().Grid()->columnCount(), 2);
    }
}

// A right-button press on a row of another event (the grid) or script (the timed-script list) asks
// about the edit on the press. Answered, the gesture goes on: the row becomes current and the menu
// opens on it. Closed, the gesture ends: the row the edit is on stays current and no menu opens, so
// nothing in it can act on the edited event.
TEST_F(TwoScriptProfile, ARightPressWhoseQuestionIsClosedOpensNoMenu) {
    struct List {
        const char* Name;
        std::function<QAbstractItemView&(TwoScriptProfile&)> View;
        std::function<QModelIndex(TwoScriptProfile&)> Row;
        std::function<QMenu*(TwoScriptProfile&)> Menu;
        std::function<int(TwoScriptProfile&)> CurrentRow;
    };
    const List lists[] = {
        {"the events grid", [](TwoScriptProfile& t) -> QAbstractItemView& { return *t.Listing().Grid(); },
         [](TwoScriptProfile& t) { return t.Listing().Model().index(2, TEventsGridModel::kStart); },
         [](TwoScriptProfile& t) { return t.Listing().PopupMenu(); },
         [](TwoScriptProfile& t) { return t.Listing().CurrentRow(); }},
        {"the timed-script list",
         [](TwoScriptProfile& t) -> QAbstractItemView& { return *t.Tools().Scripts().Grid(); },
         [](TwoScriptProfile& t) {
             return t.Tools().Scripts().Grid()->model()->index(t.ScriptRow(t.Other()), 0);
         },
         [](TwoScriptProfile& t) { return t.Tools().Scripts().Grid()->findChild<QMenu*>("PopupMenu1"); },
         [](TwoScriptProfile& t) { return t.Tools().Scripts().Grid()->currentRow(); }},
    };
    for (const List& list : lists) {
        for (const int answer : {IEditorDialogs::kYes, IEditorDialogs::kNo, 0}) {
            SCOPED_TRACE(std::string(list.Name) + ", answered " + std::to_string(answer));
            ASSERT_TRUE(Main().Document().LoadProfileFile(File()));
            ASSERT_NO_FATAL_FAILURE(TypeEdit(TMode::Select));
            QAbstractItemView& view = list.View(*this);
            const QModelIndex row = list.Row(*this);
            ASSERT_TRUE(row.isValid());
            const int before = list.CurrentRow(*this);
            QMenu* menu = list.Menu(*this);
            ASSERT_NE(menu, nullptr);
            dialogs_.AnswerTo = {{kPendingQuestion, answer}};
            // Through the window, as the platform's press comes: the context menu follows the press.
            QWidget* window = view.window();
            const QPoint at = view.viewport()->mapTo(window, view.visualRect(row).center());
            QTest::mousePress(window->windowHandle(), Qt::RightButton, {}, at);
            EXPECT_EQ(Asked(kPendingQuestion), 1);
            const bool kept = answer == 0;
            EXPECT_EQ(menu->isVisible(), !kept) << "a menu opens only once the question is answered";
            EXPECT_EQ(list.CurrentRow(*this), kept ? before : row.row());
            EXPECT_EQ(Editor().IsPending(), kept);
            menu->hide();
            QTest::mouseRelease(window->windowHandle(), Qt::RightButton, {}, at);
            if (kept) {
                Listing().Commit(false);
            }
        }
    }
}

// The lists whose click asks about a pending edit and whose double click opens a dialog: the profile
// list (a select's properties) and the timed-script list (a script's properties).
struct TClickList {
    const char* Name;
    std::function<QWidget&(TwoScriptProfile&)> List;
    std::function<QTableWidget&(TwoScriptProfile&)> Grid;
    // The row of the other script's item, and whether its dialog was opened.
    std::function<int(TwoScriptProfile&)> Row;
    std::function<bool(TwoScriptProfile&)> DialogOpened;
};

std::vector<TClickList> ClickLists() {
    using T = TwoScriptProfile;
    return {
        {"the profile list", [](T& t) -> QWidget& { return t.Tools().List(); },
         [](T& t) -> QTableWidget& { return *t.Tools().List().Grid(); },
         [](T& t) { return t.ListRowOfSelectOver(t.Other()); },
         [](T& t) {
             const auto& opened = t.PropertyDialogs().SelectsOpened;
             return opened.size() == 1 && opened.front()->Script == t.Other();
         }},
        {"the timed-script list", [](T& t) -> QWidget& { return t.Tools().Scripts(); },
         [](T& t) -> QTableWidget& { return *t.Tools().Scripts().Grid(); },
         [](T& t) { return t.ScriptRow(t.Other()); },
         [](T& t) {
             return t.PropertyDialogs().ScriptsOpened == std::vector<const TScriptControl*>{t.Other()};
         }},
    };
}

// A double click on a row opens the item's properties. With an edit pending, the click asks about it;
// the question would take the second click, so the click waits for it first: once answered, the item
// opens and its dialog opens as the user asked. Closed, nothing opens.
TEST_F(TwoScriptProfile, ADoubleClickOpensItsDialogOnceTheQuestionIsAnswered) {
    for (const TClickList& list : ClickLists()) {
        for (const int answer : {IEditorDialogs::kYes, IEditorDialogs::kNo, 0}) {
            SCOPED_TRACE(std::string(list.Name) + ", answered " + std::to_string(answer));
            ASSERT_TRUE(Main().Document().LoadProfileFile(File()));
            ASSERT_NO_FATAL_FAILURE(TypeEdit(TMode::Select));
            decoderSettings_.SelectsOpened.clear();
            decoderSettings_.ScriptsOpened.clear();
            dialogs_.AnswerTo = {{kPendingQuestion, answer}};
            const int before = list.Grid(*this).currentRow();
            DoubleClickRow(list.Grid(*this), list.Row(*this));
            EXPECT_EQ(Asked(kPendingQuestion), 1);
            const bool kept = answer == 0;
            EXPECT_EQ(list.DialogOpened(*this), !kept) << "the dialog opens once the question is answered";
            EXPECT_EQ(Listing().Cursor().Script.Get() == Other(), !kept);
            if (kept) {
                EXPECT_EQ(list.Grid(*this).currentRow(), before);
                Listing().Commit(false);
            }
            EXPECT_FALSE(Editor().IsPending());
        }
    }
}

// A single click asks once the double-click time is over without a second click, and opens its item.
TEST_F(TwoScriptProfile, ASingleClickAsksOnceTheDoubleClickTimeIsOver) {
    for (const TClickList& list : ClickLists()) {
        SCOPED_TRACE(list.Name);
        ASSERT_TRUE(Main().Document().LoadProfileFile(File()));
        ASSERT_NO_FATAL_FAILURE(TypeEdit(TMode::Select));
        dialogs_.AnswerTo = {{kPendingQuestion, IEditorDialogs::kYes}};
        auto* wait = list.List(*this).findChild<QTimer*>("Ti_ClickWait");
        ASSERT_NE(wait, nullptr);
        Click(list.Grid(*this), list.Grid(*this).model()->index(list.Row(*this), 0));
        EXPECT_TRUE(dialogs_.Asked.empty()) << "no question before the double-click time is over";
        EXPECT_TRUE(wait->isActive());
        EXPECT_EQ(wait->interval(), QApplication::doubleClickInterval());
        DoubleClickTimeOver(list.List(*this));
        EXPECT_EQ(Asked(kPendingQuestion), 1);
        EXPECT_FALSE(Editor().IsPending());
        EXPECT_EQ(Listing().Cursor().Script.Get(), Other());
        EXPECT_FALSE(list.DialogOpened(*this));
    }
}

// A ramp set in the select's properties while the sync tool synchronises that select stays: the tool
// takes the select's new times, and its next refresh sends them rather than writing its own back.
TEST_F(TwoScriptProfile, TheSyncToolKeepsTheRampSetInTheSelectsProperties) {
    ASSERT_NO_FATAL_FAILURE(ShowSyncTool());
    DoubleClickRow(*tools_->List().Grid(), ListRowOfSelectOver(Edited()));
    ASSERT_EQ(decoderSettings_.SelectsOpened.size(), 1u);
    Main().AutoRefreshTick();
    EXPECT_EQ(Sync().findChild<QSpinBox*>("Ud_TimeRamp")->value(), kNewRamp / 10);
    Save();
    EXPECT_TRUE(SavedHolds([](const TDVDProfile& saved) {
        const TSelect* select = SavedSelectOver(saved, u"1-English.ssa");
        return select != nullptr && select->TimeRamp == kNewRamp;
    }));
}

// The video paused between two events: the events preview goes to the slot of that time, which shows
// no event; nothing asks, no event opens and the edit stays pending. Paused on an event, the edit is
// settled first (the road "EventAtThePausedTime").
TEST_F(TwoScriptProfile, PausedBetweenEventsThePreviewGoesToThatTimeWithoutAQuestion) {
    ASSERT_NO_FATAL_FAILURE(TypeEdit(TMode::Select));
    // "one" ends at 16 s on the video and "two" starts at 17 s.
    const int32_t gap = kDvdStart + 4500;
    TSubDisplay& display = Preview().Display();
    const int32_t slot = display.SlotAtTime(gap);
    ASSERT_GT(slot, 0);
    ASSERT_NE(slot, Preview().Grid()->currentColumn());
    TDisplayHit hit;
    ASSERT_TRUE(display.GoToSlot(slot, nullptr));
    EXPECT_FALSE(display.HitTest(-1, -1, -1, hit)) << "the slot shows no event";
    Shared().SelectEventAtTime(gap);
    EXPECT_EQ(Preview().Grid()->currentColumn(), slot) << "the preview shows the paused time";
    EXPECT_TRUE(dialogs_.Asked.empty());
    EXPECT_TRUE(Editor().IsPending());
    EXPECT_EQ(Editor().EditedEvent(), edited_);
    EXPECT_EQ(Listing().CurrentRow(), kEditedRow);
    EXPECT_EQ(rowsRebuilt_->count(), 0);
}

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
