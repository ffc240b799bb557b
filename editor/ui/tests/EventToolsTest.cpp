// The events grid's editing tools on a loaded profile: find and replace through the find form's
// buttons (case, direction, wrap at the ends, counts and messages, Replace All ending, a pending
// event-editor edit kept under a replacement), the events filter dialog and the rows it leaves, and
// the multi-event editor's touched fields and update.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/IEditToolDialogs.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventMultiEdit.h"
#include "editor/ui/TEventsFilter.h"
#include "editor/ui/TEventsFindReplace.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TFindForm.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Records each message instead of showing it, and runs each modal dialog without an event loop.
// RunModal calls the OnModal hook first, then always accepts the dialog, so the caller reads the
// controls as the hook left them.
class RecordingToolDialogs : public IEditToolDialogs {
public:
    // One recorded message. The defaulted == lets a whole vector of messages be compared in one
    // EXPECT_EQ.
    struct TMessage {
        std::u16string Text;
        std::u16string Caption;
        bool Warning = false;
        bool operator==(const TMessage&) const = default;
    };
    void ShowMessage(QWidget*, std::u16string_view text, std::u16string_view caption, bool warning) override {
        Messages.push_back({std::u16string(text), std::u16string(caption), warning});
    }
    // The hook must run before accept(); the dialog ends accepted either way, so a hook that
    // changes nothing applies the dialog's current settings.
    void RunModal(QDialog& dialog) override {
        if (OnModal) {
            OnModal(dialog);
        }
        dialog.accept();
    }

    std::vector<TMessage> Messages;
    // Empty by default: the dialog is accepted unchanged.
    std::function<void(QDialog&)> OnModal;
};

// Writes a four-event profile to a temporary folder, loads it, and shows a listing wired to it
// through shared_. Dialog answers go through dialogs_, find and filter messages through tools_,
// and the modified flag through main_.
class EventToolsTest : public ::testing::Test {
protected:
    // listing_ is declared after shared_, so shared_ already exists when listing_ takes it. The
    // steps follow the code's order: the fixture file is written before Load, the document is set
    // before the views, and the dialogs are set before the grid is filled.
    EventToolsTest() : listing_(shared_) {
        // The cases below depend on these texts: "abc" and "ABC" differ only in case, "xyz" never
        // matches, and "abc abc" matches twice.
        EXPECT_TRUE(WriteEditorFixture(
            folder_ / "p.zds", {{1000, "abc one"}, {2000, "ABC two"}, {3000, "xyz"}, {4000, "abc abc"}}));
        EXPECT_TRUE(profile_.Load(plat::text::AnsiToWide(folder_ / "p.zds"), true, true));
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
        listing_.SetDialogs(&dialogs_);
        listing_.SetToolDialogs(&tools_);
        listing_.resize(800, 300);
        listing_.show();
        shared_.RefreshProfileViews(nullptr);
    }
    // Runs before any member is destroyed, so shared_ stops pointing at main_ and listing_; those
    // members are destroyed before shared_.
    ~EventToolsTest() override { shared_.SetViews({}); }

    TFindForm& Form() { return listing_.FindForm(); }
    // A missing control is recorded as a failure carrying its object name, but nullptr is still
    // returned to the caller.
    template <class T> T* Control(QWidget& form, const char* name) {
        auto* control = form.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // Reads a grid row, so only events the filter lets through are seen. Texts() below walks the
    // script's whole event list, hidden events included.
    std::u16string RowText(int row) {
        return std::u16string(static_cast<TTextEvent*>(listing_.Model().EventAt(row))->GetText());
    }
    std::vector<std::u16string> Texts() {
        std::vector<std::u16string> texts;
        for (const TSubEvents* event = Script()->Events.Head; event != nullptr; event = event->Next) {
            texts.emplace_back(static_cast<const TTextEvent*>(event)->GetText());
        }
        return texts;
    }
    TScriptControl* Script() { return listing_.Cursor().Script.Get(); }
    // The current index, not only the selection, is the row a search starts from. It is set on the
    // text column.
    void SelectOnly(int row) {
        listing_.Grid()->selectRow(row);
        listing_.Grid()->setCurrentIndex(listing_.Model().index(row, TEventsGridModel::kText));
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    ScriptedDialogs dialogs_;
    RecordingToolDialogs tools_;
    TEventsListing listing_;
};

using TMessage = RecordingToolDialogs::TMessage;
// Warning shown when a search finds nothing.
const TMessage kNotFound{u"String not found", u"Find string", true};
// The singular text carries a trailing space ("1 time "), and the comparison is exact.
TMessage Replaced(const char16_t* text) {
    return {text, u"Replace All", false};
}

} // namespace

TEST_F(EventToolsTest, FindAndReplaceThroughTheFindForm) {
    // Searches start next to the current row and do not wrap: "abc" from row 0 with exact case
    // skips "ABC two" and lands on row 3. Replace All runs over every event from the first one,
    // whatever the row, and stops: "a" to "aa" counts 1 + 1 + 2 = 4 and does not loop on the a's
    // it inserted.
    struct Case {
        const char* name;
        int row; // the current row before the press
        const char* find;
        const char* replace;
        bool matchCase;
        bool up;
        const char* button;
        int foundRow; // the current row afterwards (-1: unchanged)
        std::vector<std::u16string> texts;
        std::vector<TMessage> messages;
    } cases[] = {
        // clang-format off
        {"next below, any case", 0, "abc", "", false, false, "Bt_FindNext", 1,
         {u"abc one", u"ABC two", u"xyz", u"abc abc"}, {}},
        {"next below, exact case", 0, "abc", "", true, false, "Bt_FindNext", 3,
         {u"abc one", u"ABC two", u"xyz", u"abc abc"}, {}},
        {"next above", 3, "ABC", "", false, true, "Bt_FindNext", 1,
         {u"abc one", u"ABC two", u"xyz", u"abc abc"}, {}},
        {"down on the last row", 3, "abc", "", false, false, "Bt_FindNext", -1,
         {u"abc one", u"ABC two", u"xyz", u"abc abc"}, {kNotFound}},
        {"up on the first row", 0, "abc", "", false, true, "Bt_FindNext", -1,
         {u"abc one", u"ABC two", u"xyz", u"abc abc"}, {kNotFound}},
        {"empty text", 0, "", "", false, false, "Bt_FindNext", -1,
         {u"abc one", u"ABC two", u"xyz", u"abc abc"}, {kNotFound}},
        {"replace one, any case", 0, "abc", "q", false, false, "Bt_Replace", 1,
         {u"abc one", u"q two", u"xyz", u"abc abc"}, {Replaced(u"String replaced 1 time ")}},
        {"replace twice in one event", 2, "abc", "Z", false, false, "Bt_Replace", 3,
         {u"abc one", u"ABC two", u"xyz", u"Z Z"}, {Replaced(u"String replaced 2 times")}},
        {"replace, exact case, none left", 2, "ABC", "x", true, false, "Bt_Replace", -1,
         {u"abc one", u"ABC two", u"xyz", u"abc abc"}, {kNotFound}},
        {"replace all a by aa ends", 2, "a", "aa", false, false, "Bt_ReplaceAll", 0,
         {u"aabc one", u"aaBC two", u"xyz", u"aabc aabc"}, {Replaced(u"String replaced 4 times")}},
        // clang-format on
    };
    // Replacements persist in the script, so each case first restores all four original texts.
    for (const Case& c : cases) {
        const char16_t* originals[] = {u"abc one", u"ABC two", u"xyz", u"abc abc"};
        int index = 0;
        for (TSubEvents* event = Script()->Events.Head; event != nullptr; event = event->Next) {
            static_cast<TTextEvent*>(event)->SetText(std::u16string_view(originals[index++]), false);
        }
        tools_.Messages.clear();
        SelectOnly(c.row);
        // Ac_Replace opens the form in replace mode; Ac_Find hides the replace controls.
        listing_.Action("Ac_Replace")->trigger();
        ASSERT_TRUE(Form().isVisible()) << c.name;
        Control<QLineEdit>(Form(), "Ed_Find")->setText(c.find);
        Control<QLineEdit>(Form(), "Ed_Replace")->setText(c.replace);
        Control<QCheckBox>(Form(), "Ch_MatchCase")->setChecked(c.matchCase);
        // RadioButton2 is the direction radio used when c.up is false.
        Control<QRadioButton>(Form(), c.up ? "Rb_Up" : "RadioButton2")->setChecked(true);
        Control<QPushButton>(Form(), c.button)->click();
        EXPECT_EQ(Texts(), c.texts) << c.name;
        EXPECT_EQ(tools_.Messages, c.messages) << c.name;
        EXPECT_EQ(listing_.CurrentRow(), c.foundRow >= 0 ? c.foundRow : c.row) << c.name;
        EXPECT_TRUE(Form().isVisible()) << c.name;
    }
}

TEST_F(EventToolsTest, ReplaceAllAskedNoAndFindModeAndCancel) {
    // Replace All asks through the editor dialogs. The No answer cancels it: no text changes, no
    // count message, and the script is not marked modified.
    dialogs_.Answer = IEditorDialogs::kNo;
    SelectOnly(0);
    listing_.Action("Ac_Replace")->trigger();
    Control<QLineEdit>(Form(), "Ed_Find")->setText("a");
    Control<QPushButton>(Form(), "Bt_ReplaceAll")->click();
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"abc one", u"ABC two", u"xyz", u"abc abc"}));
    EXPECT_TRUE(tools_.Messages.empty());
    EXPECT_TRUE(Form().isVisible());
    EXPECT_FALSE(main_.Modified);

    // Find mode: the replace controls are hidden and disabled; Alt+R does nothing.
    listing_.Action("Ac_Find")->trigger();
    EXPECT_FALSE(Control<QPushButton>(Form(), "Bt_Replace")->isVisible());
    EXPECT_FALSE(Control<QLineEdit>(Form(), "Ed_Replace")->isEnabled());
    // ActionFor gives the TFindAction a button would send. The Replace All button still builds
    // ReplaceAll even in find mode.
    EXPECT_EQ(Form().ActionFor("Bt_ReplaceAll").ReplaceAll, true);
    EXPECT_EQ(Form().ActionFor("Bt_FindNext").Replace, false);
    QTest::keyClick(Control<QLineEdit>(Form(), "Ed_Find"), Qt::Key_Escape);
    EXPECT_FALSE(Form().isVisible());
}

TEST_F(EventToolsTest, OpeningTheFindFormAgainSelectsTheFindText) {
    listing_.Action("Ac_Find")->trigger();
    auto* find = Control<QLineEdit>(Form(), "Ed_Find");
    find->setText("abc");
    // Moves the cursor to the end without selecting, so any selection seen afterwards comes from
    // reopening the form.
    find->end(false);
    ASSERT_TRUE(find->selectedText().isEmpty());
    ASSERT_TRUE(Form().isVisible());
    for (const char* action : {"Ac_Replace", "Ac_Find"}) {
        SCOPED_TRACE(action);
        listing_.Action(action)->trigger();
        EXPECT_EQ(find->selectedText(), "abc");
        find->end(false);
    }
    Form().hide();
}

TEST_F(EventToolsTest, AReplacementKeepsThePendingEditAndIsNotOverwritten) {
    SelectOnly(1);
    listing_.EditSelection();
    ASSERT_TRUE(listing_.Editor().isVisible());
    listing_.Editor().findChild<QPlainTextEdit*>("Memo1")->setPlainText("ABC two edited");
    ASSERT_TRUE(listing_.Editor().IsPending());

    // The action is built directly instead of through the form. Replace together with ReplaceAll
    // replaces in every event.
    TFindAction action;
    action.FindText = "two";
    action.ReplaceText = "2";
    action.Replace = action.ReplaceAll = true;
    listing_.FindEngine().FindReplace(action);
    // The editor's pending text was taken into the script before replacing: "ABC two edited"
    // became "ABC 2 edited".
    EXPECT_FALSE(listing_.Editor().IsPending());
    EXPECT_EQ(Texts()[1], u"ABC 2 edited");
    EXPECT_TRUE(main_.Modified);
    // Nothing the editor still holds writes the old text back.
    listing_.Commit(true);
    listing_.UpdateEditors(false, true);
    EXPECT_EQ(Texts()[1], u"ABC 2 edited");
    EXPECT_EQ(tools_.Messages, (std::vector<TMessage>{Replaced(u"String replaced 1 time ")}));
}

TEST_F(EventToolsTest, SilentSearchesFindHiddenEventsAndKeepTheCursor) {
    // The filter hides "xyz"; a silent search still finds it, says nothing and leaves the grid.
    listing_.Filter().SetDialogs(&tools_);
    tools_.OnModal = [this](QDialog& dialog) {
        Control<QCheckBox>(dialog, "Ch_MustMatchText")->setChecked(true);
        Control<QLineEdit>(dialog, "Ed_MatchText")->setText("abc");
    };
    listing_.findChild<QPushButton*>("Bt_SetFilters")->click();
    // "abc" matches the three other texts in any case, so only "xyz" is filtered out.
    ASSERT_EQ(listing_.Model().rowCount(), 3);
    SelectOnly(0);
    TFindAction action;
    action.FindText = "xyz";
    action.Silent = action.KeepCursor = true;
    TSubEvents* found = listing_.FindEngine().FindReplace(action);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<TTextEvent*>(found)->GetText(), u"xyz");
    // The found event has no grid row because the filter hides it.
    EXPECT_EQ(listing_.Model().Rows().RowOf(found), -1);
    EXPECT_EQ(listing_.CurrentRow(), 0);
    action.FindText = "nowhere";
    // Silent: not finding anything returns nullptr and shows no message.
    EXPECT_EQ(listing_.FindEngine().FindReplace(action), nullptr);
    EXPECT_TRUE(tools_.Messages.empty());

    // Replace all without replace searches from the script's first event, whatever the row, and
    // asks nothing.
    dialogs_.Answer = IEditorDialogs::kNo;
    SelectOnly(2);
    // Silent and KeepCursor are still set from the earlier search. The only exact match, "ABC
    // two", is the script's second event, which comes before the event on current row 2.
    action.FindText = "ABC";
    action.MatchCase = true;
    action.ReplaceAll = true;
    found = listing_.FindEngine().FindReplace(action);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<TTextEvent*>(found)->GetText(), u"ABC two");
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"abc one", u"ABC two", u"xyz", u"abc abc"}));
    EXPECT_FALSE(main_.Modified);
}

TEST_F(EventToolsTest, TheFilterDialogKeepsItsCriteriaAndTheGridFollows) {
    std::vector<std::u16string> shown;
    // Reads what the grid shows, unlike Texts(), which reads every event.
    const auto rows = [this] {
        std::vector<std::u16string> texts;
        for (int row = 0; row < listing_.Model().rowCount(); ++row) {
            texts.push_back(RowText(row));
        }
        return texts;
    };
    // A range entered backwards is stored forwards; the kind boxes behave as radio buttons.
    tools_.OnModal = [this](QDialog& dialog) {
        EXPECT_TRUE(Control<QCheckBox>(dialog, "Ch_IsAny")->isChecked());
        EXPECT_FALSE(Control<QLineEdit>(dialog, "Ed_MatchText")->isEnabled());
        Control<QCheckBox>(dialog, "Ch_UseTimeCode")->setChecked(true);
        // The start entered first, 3 s, is later than the last start, 2 s; they are stored as 2000
        // and 3000.
        Control<QLineEdit>(dialog, "Ed_FirstStart")->setText("0:00:03.00");
        Control<QLineEdit>(dialog, "Ed_LastStart")->setText("0:00:02.00");
        Control<QCheckBox>(dialog, "Ch_IsDialog")->click();
        EXPECT_FALSE(Control<QCheckBox>(dialog, "Ch_IsAny")->isChecked());
    };
    listing_.OpenFilter();
    EXPECT_EQ(listing_.Filter().Criteria().FirstStart, 2000);
    EXPECT_EQ(listing_.Filter().Criteria().LastStart, 3000);
    EXPECT_EQ(listing_.Filter().Criteria().Kind, TEventsFilterCriteria::kDialogue);
    EXPECT_TRUE(listing_.Action("Ac_UseFilters")->isChecked());
    // The range includes both ends: the events at 2000 and 3000 stay, those at 1000 and 4000 go.
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"ABC two", u"xyz"}));

    // Opened again it shows what it keeps; styles "don't use" Default hides every event; Reset
    // keeps the range box.
    tools_.OnModal = [this](QDialog& dialog) {
        EXPECT_TRUE(Control<QCheckBox>(dialog, "Ch_UseTimeCode")->isChecked());
        EXPECT_EQ(Control<QLineEdit>(dialog, "Ed_FirstStart")->text(), "0:00:02.00");
        EXPECT_TRUE(Control<QCheckBox>(dialog, "Ch_IsDialog")->isChecked());
        auto* styles = Control<QListWidget>(dialog, "Ch_StylesList");
        ASSERT_GE(styles->count(), 1);
        // Every event uses the Default style, so excluding all styles leaves no row.
        Control<QPushButton>(dialog, "Bt_CheckAll")->click();
        Control<QCheckBox>(dialog, "Ch_DontUseStyle")->click();
        // Use and Don't Use act as a pair: clicking one unchecks the other.
        EXPECT_FALSE(Control<QCheckBox>(dialog, "Ch_UseStyle")->isChecked());
    };
    listing_.OpenFilter();
    EXPECT_EQ(rows(), std::vector<std::u16string>{});

    tools_.OnModal = [this](QDialog& dialog) {
        Control<QPushButton>(dialog, "Bt_Reset")->click();
        EXPECT_TRUE(Control<QCheckBox>(dialog, "Ch_UseTimeCode")->isChecked());
        EXPECT_EQ(Control<QLineEdit>(dialog, "Ed_LastStart")->text(), "0:00:00.00");
        EXPECT_TRUE(Control<QCheckBox>(dialog, "Ch_UseStyle")->isChecked());
        // Typing a text checks the text box.
        Control<QCheckBox>(dialog, "Ch_MustMatchText")->setChecked(true);
        QTest::keyClicks(Control<QLineEdit>(dialog, "Ed_MatchText"), "ABC");
    };
    listing_.OpenFilter();
    // The grid drops only "xyz", so the filter text "ABC" also matched the lower-case "abc"
    // events.
    EXPECT_EQ(rows(), (std::vector<std::u16string>{u"abc one", u"ABC two", u"abc abc"}));
    // Unchecking "Use Filters" shows every event again.
    listing_.Action("Ac_UseFilters")->trigger();
    EXPECT_EQ(listing_.Model().rowCount(), 4);
}

TEST_F(EventToolsTest, TheMultiEventEditorChangesOnlyTouchedFields) {
    TEventMultiEdit& multi = listing_.MultiEdit();
    // With more than one row selected, EditSelection opens the multi-event editor instead of the
    // single-event editor.
    listing_.Grid()->selectAll();
    listing_.EditSelection();
    ASSERT_TRUE(multi.isVisible());
    EXPECT_FALSE(listing_.Editor().isVisible());

    // Nothing touched: nothing changes and the script is not marked modified.
    Control<QPushButton>(multi, "Bt_Ok")->click();
    EXPECT_FALSE(main_.Modified);

    auto* shift = Control<QLineEdit>(multi, "Ed_Shift");
    auto* margin = Control<QSpinBox>(multi, "Ud_LeftMargin");
    // A field counts as touched when its base colour is the green 0x008000.
    const auto touched = [](const QWidget* field) {
        return field->palette().color(QPalette::Base) == QColor(0x00, 0x80, 0x00);
    };
    EXPECT_FALSE(touched(margin));
    Control<QToolButton>(multi, "Bt_DecSec")->click(); // +0 - 0.5 = -0:00:00.50
    EXPECT_EQ(Control<QToolButton>(multi, "Bt_Sign")->text(), "-");
    EXPECT_EQ(shift->text(), "0:00:00.50");
    // The sign button holds the direction and the edit holds the size: three steps of 0.5 give
    // -1.50.
    Control<QToolButton>(multi, "Bt_DecSec")->click();
    Control<QToolButton>(multi, "Bt_DecSec")->click();
    EXPECT_EQ(shift->text(), "0:00:01.50");
    EXPECT_TRUE(touched(shift));
    EXPECT_FALSE(touched(margin));
    // With the end shift off, only starts move: 1000 - 1500 = -500 is stored as 0, 2000 - 1500 =
    // 500, and ends keep 2000 to 5000.
    Control<QCheckBox>(multi, "Ch_ShiftEnd")->setChecked(false);
    margin->setValue(25);
    EXPECT_TRUE(touched(margin));
    EXPECT_EQ(margin->palette().color(QPalette::Text), QColor(Qt::white));
    Control<QPushButton>(multi, "Bt_Ok")->click();
    EXPECT_TRUE(main_.Modified);

    std::vector<std::pair<int32_t, int32_t>> times;
    // Only the margin was touched, so each style stays Default and each text is unchanged.
    for (const TSubEvents* event = Script()->Events.Head; event != nullptr; event = event->Next) {
        times.emplace_back(event->GetRecord()->start, event->GetRecord()->end);
        const auto* record = static_cast<const TTextEvent*>(event)->GetTextRecord();
        EXPECT_EQ(record->marginL, 25);
        EXPECT_EQ(std::u16string(record->styleName), u"Default");
    }
    EXPECT_EQ(times,
              (std::vector<std::pair<int32_t, int32_t>>{{0, 2000}, {500, 3000}, {1500, 4000}, {2500, 5000}}));
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"abc one", u"ABC two", u"xyz", u"abc abc"}));
    // The update resets the form; the shift-end choice stays.
    EXPECT_EQ(shift->text(), "0:00:00.00");
    EXPECT_FALSE(touched(margin));
    EXPECT_FALSE(touched(shift));
    EXPECT_FALSE(Control<QCheckBox>(multi, "Ch_ShiftEnd")->isChecked());
}

TEST_F(EventToolsTest, TheMultiEventEditorsTextOptionsAndKind) {
    TEventMultiEdit& multi = listing_.MultiEdit();
    // Gives one event a non-default layer, to show the editor leaves fields it did not touch.
    Script()->Events.Head->Next->GetRecord()->layer = 3;
    // Contains an override tag for Ch_RemStyles to strip and a soft \n for Ch_SoftToForceLF to
    // turn into \N.
    static_cast<TTextEvent*>(Script()->Events.Head)->SetText(u"{\\b1}bold\\nline", false);
    listing_.Grid()->selectAll();
    listing_.EditSelection();
    Control<QCheckBox>(multi, "Ch_RemStyles")->setChecked(true);
    Control<QCheckBox>(multi, "Ch_SoftToForceLF")->setChecked(true);
    Control<QToolButton>(multi, "Bt_Comment")->click();
    // The kind buttons exclude each other: choosing Comment unchecks Dialogue.
    EXPECT_FALSE(Control<QToolButton>(multi, "Bt_Dialogue")->isChecked());
    Control<QPushButton>(multi, "Bt_Ok")->click();
    EXPECT_EQ(Texts()[0], u"bold\\Nline");
    for (const TSubEvents* event = Script()->Events.Head; event != nullptr; event = event->Next) {
        EXPECT_TRUE(event->IsComment());
    }
    // The layer was not touched.
    EXPECT_EQ(Script()->Events.Head->Next->GetRecord()->layer, 3);
}

TEST_F(EventToolsTest, TheMultiEventEditorWrapsLongLinesOnTheScreensWidth) {
    std::u16string line;
    // 60 copies of "word " plus "end" make one 303-character line, long enough to need wrapping.
    for (int word = 0; word < 60; ++word) {
        line += u"word ";
    }
    line += u"end";
    static_cast<TTextEvent*>(Script()->Events.Head)->SetText(line, false);
    listing_.Grid()->selectAll();
    listing_.EditSelection();
    Control<QCheckBox>(listing_.MultiEdit(), "Ch_AutoWordwrap")->setChecked(true);
    Control<QPushButton>(listing_.MultiEdit(), "Bt_Ok")->click();
    const std::u16string wrapped = Texts()[0];
    EXPECT_NE(wrapped.find(u"\\n"), std::u16string::npos);
    std::u16string unwrapped = wrapped;
    // Breaks are inserted after a space as " \n". Turning each back into a single space must give
    // the original line, so wrapping only adds breaks.
    for (std::size_t at = unwrapped.find(u" \\n"); at != std::u16string::npos; at = unwrapped.find(u" \\n")) {
        unwrapped.replace(at, 3, u" ");
    }
    EXPECT_EQ(unwrapped, line);
    // The short events are left as they were.
    EXPECT_EQ(Texts()[2], u"xyz");
}
