// The events grid on a loaded profile: the rows of a select, their shading on a grab of the grid and
// its header, in-place time and text edits (times typed as video times in select mode), Esc or leaving
// the window dropping an edit, an event moved to the first row staying selected, the delete question,
// deleting every row leaving a valid empty grid, rows dropped on the first/last targets (the sync tool
// following), the popup menu's submenus, the current event located in the events preview and shown in
// the sync tool, a dropped editor edit, the first columns kept in view, and the product's name while no
// script is shown.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TDragTarget.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventsEditing.h"
#include "editor/ui/TEventsGridDelegate.h"
#include "editor/ui/TEventsGridHeader.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TSync.h"
#include "editor/ui/tests/ListingOnProfile.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

class EventsListingTest : public ListingOnProfile {
protected:
    EventsListingTest() : ListingOnProfile({{1000, "one"}, {2000, "two"}, {3000, "three"}}) {}
    TSelect* Select() { return shared_.CurrentSelect(); }
    QString Cell(int row, int column) { return listing_.Model().index(row, column).data().toString(); }
    // The cell current, its row alone selected, and Space: the cell's in-place editor.
    void StartInPlaceEdit(int row, int column) {
        listing_.Grid()->setCurrentIndex(listing_.Model().index(row, column));
        listing_.Grid()->selectRow(row);
        listing_.Grid()->setCurrentIndex(listing_.Model().index(row, column));
        QTest::keyClick(listing_.Grid(), Qt::Key_Space);
    }
    // The profile read from the file is shown, its first select in the grid.
    void Open(const std::string& path) {
        listing_.Editor().hide();
        ASSERT_TRUE(profile_.Load(plat::text::AnsiToWide(path), true, true));
        shared_.RefreshProfileViews(nullptr);
    }
    // The row of the event with the text; -1 when none.
    int RowOf(const QString& text) {
        for (int row = 0; row < listing_.Model().rowCount(); ++row) {
            if (Cell(row, TEventsGridModel::kText) == text) {
                return row;
            }
        }
        return -1;
    }
    static const char* TimeField(int column) {
        return column == TEventsGridModel::kStart ? "Ed_Start" : "Ed_End";
    }
    std::string EditorTime(int column) {
        return listing_.Editor().findChild<QLineEdit*>(TimeField(column))->text().toStdString();
    }
    // The row alone selected and edited in the event editor: the text typed into one of its fields (a
    // time without its separators) and the edit applied with Ctrl+Enter.
    void EditInEventEditor(int row, const char* fieldName, const QString& text) {
        listing_.Grid()->selectRow(row);
        listing_.EditSelection();
        ASSERT_TRUE(listing_.Editor().isVisible());
        ASSERT_NO_FATAL_FAILURE(TypeInEventEditor(fieldName, text));
    }
    // The text typed into a field of the event editor as it stands, and applied.
    void TypeInEventEditor(const char* fieldName, const QString& text) {
        auto* field = listing_.Editor().findChild<QLineEdit*>(fieldName);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString(text).remove(':').remove('.'));
        ASSERT_EQ(field->text(), text);
        QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyRelease(field, Qt::Key_Control);
        EXPECT_FALSE(listing_.Editor().IsPending());
    }
    void EditCell(int row, int column, const QString& text) {
        StartInPlaceEdit(row, column);
        auto* editor =
            listing_.findChild<QLineEdit*>(column == TEventsGridModel::kText ? "Ed_Text" : "Ed_Time");
        ASSERT_TRUE(editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Return goes to the in-place editor, never to the grid's Enter shortcut.
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_FALSE(listing_.Editor().isVisible());
    }
};

} // namespace

TEST_F(EventsListingTest, ASelectsEventsAreListedAndShaded) {
    ASSERT_EQ(listing_.Model().rowCount(), 3);
    EXPECT_EQ(Cell(0, TEventsGridModel::kText), "one");
    EXPECT_EQ(Cell(2, TEventsGridModel::kStart), "0:00:03.00");
    EXPECT_EQ(Cell(1, TEventsGridModel::kNumber), "2");
    EXPECT_EQ(main_.Caption.find(u"Pellit - Title 1 - ("), 0u);
    const int numberWidth = listing_.Grid()->columnWidth(0);
    EXPECT_EQ(numberWidth, listing_.Grid()->fontMetrics().horizontalAdvance("QQ") + 2);

    // The select's window covers the first two events only: the third row is out of range.
    Select()->FirstSub = 1000;
    Select()->LastSub = 2000;
    listing_.Grid()->clearSelection();
    listing_.RepaintGrid();
    const QImage grab = listing_.Grid()->viewport()->grab().toImage();
    const auto pixel = [&](int row) {
        const QRect cell = listing_.Grid()->visualRect(listing_.Model().index(row, TEventsGridModel::kStyle));
        return QColor(grab.pixel(cell.right() - 3, cell.center().y()));
    };
    EXPECT_EQ(pixel(0), TEventsGridDelegate::Background(true, 0));
    EXPECT_EQ(pixel(1), TEventsGridDelegate::Background(true, 1));
    EXPECT_EQ(pixel(2), TEventsGridDelegate::Background(false, 2));
}

TEST_F(EventsListingTest, InPlaceEditsStoreSelectTimesAndTexts) {
    Select()->DVDStart = 10000; // the select's events play 10 s later than the script says
    EditCell(1, TEventsGridModel::kStart, "0:00:12.50");
    ASSERT_TRUE(main_.Modified);
    auto* event = static_cast<TTextEvent*>(listing_.Model().EventAt(1));
    EXPECT_EQ(event->GetRecord()->start, 2500);
    EXPECT_EQ(Select()->Script->Modified, 1);

    EditCell(0, TEventsGridModel::kText, "changed");
    EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(0))->GetText(), u"changed");

    main_.Modified = false;
    listing_.Grid()->selectRow(2);
    QTest::keyClick(listing_.Grid(), Qt::Key_Space);
    auto* text = listing_.findChild<QLineEdit*>("Ed_Text");
    QTest::keyClicks(text, "dropped");
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_FALSE(text->isVisible());
    EXPECT_FALSE(main_.Modified);
    EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(2))->GetText(), u"three");
}

// On a select re-timed with a ramp, a time typed in the Start cell shows as typed: the script time
// stored for it is a hundredth the select shows as that time. Stretched by 1.5, the select shows no
// hundredth as 3.01 or 4.99: of the two as near, the earlier is taken.
TEST_F(EventsListingTest, ATimeTypedOnARampedSelectShowsAsTyped) {
    Select()->FirstSub = 1000;
    Select()->DVDStart = 2000; // the first subtitle moved to 2.00 s
    Select()->TimeRamp = 1000; // and the last one a second later than the script says
    Select()->Owner->BuildEvents();
    listing_.RepaintGrid();
    ASSERT_EQ(Cell(2, TEventsGridModel::kStart), "0:00:05.00");
    const std::pair<const char*, const char*> typedAndShown[] = {
        {"0:00:03.33", "0:00:03.33"}, {"0:00:03.01", "0:00:03.00"}, {"0:00:04.99", "0:00:04.98"}};
    for (const auto& [typed, shown] : typedAndShown) {
        EditCell(1, TEventsGridModel::kStart, typed);
        EXPECT_EQ(Cell(1, TEventsGridModel::kStart).toStdString(), shown) << typed;
        EXPECT_EQ(listing_.Model().EventAt(1)->GetRecord()->start % 10, 0) << typed;
    }
}

// A time typed on a select re-timed with a ramp survives Save and reopen: typed in the grid, in the event
// editor or taken from the video for a new event, it shows as typed (or as near as the select shows a
// hundredth), and the profile stored by the profile writer and read back shows it again; the saved
// script holds the script time chosen. The select is the report's: its first subtitle (10 s) moved to
// 2 s, its last (60 s) a second later than the script says. The first and last events' starts set the
// span the ramp stretches.
TEST_F(EventsListingTest, ATimeTypedOnARampedSelectSurvivesSaveAndReopen) {
    enum Road { kGrid, kEventEditor, kNewEvent };
    struct Case {
        const char* name;
        Road road;
        const char* event; // its text; the new event's time is taken from the video
        int column;
        int32_t ramp;
        const char* typed;
        const char* shown;
        const char* saved;
    };
    constexpr int kStart = TEventsGridModel::kStart;
    constexpr int kEnd = TEventsGridModel::kEnd;
    const Case cases[] = {
        {"the report's 22.00", kGrid, "two", kStart, 1000, "0:00:22.00", "0:00:22.00", "0:00:29.61"},
        {"the report's 22.01", kGrid, "two", kStart, 1000, "0:00:22.01", "0:00:22.01", "0:00:29.62"},
        {"an end", kGrid, "two", kEnd, 1000, "0:00:23.50", "0:00:23.50", "0:00:31.08"},
        // The first start, moved later, shortens the span: 12.95 s, the first hundredth that shows 5.00
        // as the select stands, shows 5.01 once the event is there.
        {"the first start", kGrid, "one", kStart, 1000, "0:00:05.00", "0:00:05.00", "0:00:12.94"},
        {"the first start at 3.10", kGrid, "one", kStart, 1000, "0:00:03.10", "0:00:03.10", "0:00:11.08"},
        {"the last start", kGrid, "three", kStart, 1000, "0:00:50.50", "0:00:50.50", "0:00:57.50"},
        {"no hundredth shows 22.39", kGrid, "two", kStart, 1000, "0:00:22.39", "0:00:22.38", "0:00:29.99"},
        {"moved only", kGrid, "two", kStart, 0, "0:00:22.00", "0:00:22.00", "0:00:30.00"},
        {"editor start", kEventEditor, "two", kStart, 1000, "0:00:22.00", "0:00:22.00", "0:00:29.61"},
        {"editor end", kEventEditor, "two", kEnd, 1000, "0:00:23.50", "0:00:23.50", "0:00:31.08"},
        {"editor first start", kEventEditor, "one", kStart, 1000, "0:00:03.10", "0:00:03.10", "0:00:11.08"},
        {"editor last start", kEventEditor, "three", kStart, 1000, "0:00:50.50", "0:00:50.50", "0:00:57.50"},
        {"a new event at the video's 22 s", kNewEvent, "", kStart, 1000, nullptr, "0:00:22.00", "0:00:29.61"},
    };
    const std::string fixture = folder_ / "ramped.zds";
    const std::string saved = folder_ / "saved.zds";
    ASSERT_TRUE(WriteEditorFixture(fixture, {{10000, "one"}, {30000, "two"}, {60000, "three"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open(fixture));
        Select()->FirstSub = 10000;
        Select()->LastSub = 60000;
        Select()->DVDStart = 2000;
        Select()->TimeRamp = c.ramp;
        Select()->Owner->BuildEvents();
        listing_.RepaintGrid();
        switch (c.road) {
        case kGrid:
            EditCell(RowOf(c.event), c.column, c.typed);
            break;
        case kEventEditor:
            ASSERT_NO_FATAL_FAILURE(EditInEventEditor(RowOf(c.event), TimeField(c.column), c.typed));
            // The editor shows the time applied as the grid does, so that a later edit of the event
            // leaves it alone.
            EXPECT_EQ(EditorTime(c.column), c.shown);
            ASSERT_NO_FATAL_FAILURE(TypeInEventEditor("Ed_LeftMargin", "0012"));
            break;
        case kNewEvent:
            listing_.NewEvent(22000, TEventsEditing::kOpenEnd, -1);
            break;
        }
        EXPECT_EQ(Cell(RowOf(c.event), c.column).toStdString(), c.shown);
        ASSERT_TRUE(profile_.SaveAs(plat::text::AnsiToWide(saved)));
        const std::optional<std::string> script = MemberBytes(saved, "1-English.ssa");
        ASSERT_TRUE(script.has_value());
        EXPECT_NE(script->find(std::string(",") + c.saved + ","), std::string::npos) << *script;
        ASSERT_NO_FATAL_FAILURE(Open(saved));
        ASSERT_EQ(Select()->TimeRamp, c.ramp);
        EXPECT_EQ(Cell(RowOf(c.event), c.column).toStdString(), c.shown) << "reopened";
    }
}

// Ctrl+Enter in the event editor applies the edit; the editor stays on the event it applied, so that
// the next edit changes that event too.
// The time editor over a narrow Start or End column shows the whole time, its hour digit included,
// without scrolling, in the 10-point face desktops give programs.
TEST_F(EventsListingTest, TheInPlaceTimeEditorShowsTheWholeTime) {
    listing_.setFont(QFont("DejaVu Sans", 10));
    for (const int column : {TEventsGridModel::kStart, TEventsGridModel::kEnd}) {
        StartInPlaceEdit(1, column);
        auto* editor = listing_.findChild<QLineEdit*>("Ed_Time");
        ASSERT_TRUE(editor->isVisible());
        const QString shown = editor->displayText();
        ASSERT_EQ(shown.size(), 10) << shown.toStdString();
        const QRect inside = editor->contentsRect();
        // The first and the last character stand inside the editor's box.
        EXPECT_EQ(editor->cursorPositionAt(QPoint(inside.left() + 1, inside.center().y())), 0);
        EXPECT_EQ(editor->cursorPositionAt(QPoint(inside.right() - 1, inside.center().y())), shown.size());
        EXPECT_GE(editor->width(), listing_.Grid()->columnWidth(column));
        QTest::keyClick(editor, Qt::Key_Escape);
    }
}

// A start typed before every other moves the last event to the first row, which stays selected; the
// preview, which stood on the event's slot, stands on that slot again after its rebuild.
TEST_F(EventsListingTest, AnEventMovedToTheStartIsListedFirstAndStaysSelected) {
    TEventsPreview preview(shared_);
    shared_.SetViews({&main_, &listing_, nullptr, nullptr, nullptr, &preview});
    preview.resize(900, 200);
    preview.show();
    shared_.RefreshProfileViews(nullptr);
    listing_.SelectRow(2);
    listing_.Action("Ac_LocateEvent")->trigger();
    const int column = preview.Grid()->currentColumn();
    EditCell(2, TEventsGridModel::kStart, "0:00:00.50");
    EXPECT_EQ(Cell(0, TEventsGridModel::kText), "three");
    EXPECT_EQ(Cell(0, TEventsGridModel::kStart), "0:00:00.50");
    EXPECT_EQ(Cell(1, TEventsGridModel::kText), "one");
    EXPECT_EQ(listing_.CurrentRow(), 0);
    EXPECT_EQ(listing_.SelectedRows(), std::vector<int>{0});
    EXPECT_EQ(preview.Grid()->currentColumn(), column);
    shared_.SetViews({&main_, &listing_, nullptr, nullptr});
}

TEST_F(EventsListingTest, AfterApplyTheEventEditorStaysOnTheEventItApplied) {
    TEventEditor& editor = listing_.Editor();
    const auto typeText = [&](const QString& text) {
        auto* source = editor.findChild<QPlainTextEdit*>("Memo1");
        ASSERT_NE(source, nullptr);
        source->setPlainText(text);
        QTest::keyClick(source, Qt::Key_Return, Qt::ControlModifier);
        // Ctrl is let go, so that the grid's later selections are plain ones.
        QTest::keyRelease(source, Qt::Key_Control);
    };
    listing_.Grid()->selectRow(2);
    listing_.EditSelection();
    ASSERT_TRUE(editor.isVisible());
    ASSERT_NO_FATAL_FAILURE(typeText("three applied"));
    EXPECT_EQ(listing_.CurrentRow(), 2);
    EXPECT_EQ(editor.findChild<QLineEdit*>("Ed_Start")->text(), "0:00:03.00") << "the editor shows event 3";
    EXPECT_EQ(editor.findChild<QPlainTextEdit*>("Memo1")->toPlainText(), "three applied");

    ASSERT_NO_FATAL_FAILURE(typeText("three again"));
    EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(2))->GetText(), u"three again");
    EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(0))->GetText(), u"one");
}

// The style box stores one of the language's style names, as the language writes it, however it was
// typed; any other text is refused and said so.
TEST_F(EventsListingTest, TheStyleBoxStoresOneOfTheLanguagesStylesOrRefuses) {
    struct Case {
        const char* typed;
        const char16_t* stored;
        bool refused;
    };
    const ReportedErrors errors;
    for (const Case c :
         {Case{" Sign", u"Sign", false}, Case{"default", u"Default", false}, Case{"Sign  ", u"Sign", false},
          Case{"DefaultSixth line in the grid", u"Sign", true}, Case{"Shout", u"Sign", true}}) {
        main_.Modified = false;
        StartInPlaceEdit(1, TEventsGridModel::kStyle);
        auto* box = listing_.findChild<QComboBox*>("Cb_Styles");
        ASSERT_TRUE(box->isVisible()) << c.typed;
        const std::size_t reported = errors.Texts.size();
        QTest::keyClicks(box->lineEdit(), c.typed);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(box->isVisible()) << c.typed;
        const char16_t* name = nullptr;
        ASSERT_TRUE(listing_.Model().EventAt(1)->GetStyleName(name));
        EXPECT_EQ(std::u16string(name), c.stored) << c.typed;
        EXPECT_EQ(main_.Modified, !c.refused) << c.typed;
        EXPECT_EQ(errors.Texts.size(), reported + (c.refused ? 1 : 0)) << c.typed;
    }
}

TEST_F(EventsListingTest, TheDeleteQuestionNamesOneOrSeveralEventsOnItsSecondLine) {
    dialogs_.Answer = IEditorDialogs::kNo;
    struct Case {
        int top, bottom;
        std::u16string line2;
    };
    const Case cases[] = {{1, 1, u"Delete the selected event ?"},
                          {0, 2, u"Delete all the selected events ?"}};
    for (const Case& c : cases) {
        listing_.SelectRow(c.top);
        listing_.Grid()->selectionModel()->select(
            QItemSelection(listing_.Model().index(c.top, 0), listing_.Model().index(c.bottom, 4)),
            QItemSelectionModel::Select);
        listing_.Action("Ac_DelEvents")->trigger();
        ASSERT_FALSE(dialogs_.Asked.empty());
        EXPECT_EQ(dialogs_.Asked.back(), (ScriptedDialogs::TQuestion{u"", c.line2, u""}));
        EXPECT_EQ(listing_.Model().rowCount(), 3) << "answered no";
    }
}

TEST_F(EventsListingTest, DeletingEveryRowLeavesAValidEmptyGrid) {
    dialogs_.Answer = IEditorDialogs::kNo;
    listing_.Grid()->selectAll();
    listing_.DeleteSelectedEvents(true);
    EXPECT_EQ(listing_.Model().rowCount(), 3);

    dialogs_.Answer = IEditorDialogs::kYes;
    listing_.Grid()->selectAll();
    listing_.DeleteSelectedEvents(true);
    EXPECT_EQ(listing_.Model().rowCount(), 0);
    EXPECT_EQ(listing_.CurrentRow(), -1);
    EXPECT_TRUE(main_.Modified);
    EXPECT_FALSE(listing_.UpdateEditors(false, true));
    listing_.EditSelection();
    QTest::keyClick(listing_.Grid(), Qt::Key_Space);
    listing_.Grid()->viewport()->grab();
    EXPECT_EQ(Select()->Script->Events.Count, 0);
}

TEST_F(EventsListingTest, RowsDraggedOntoTheTargetsSetTheSelectsFirstAndLast) {
    auto* first = listing_.findChild<TDragTarget*>("Sh_DragFirst");
    auto* last = listing_.findChild<TDragTarget*>("Sh_DragLast");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(last->isVisible());

    std::unique_ptr<QMimeData> grid(listing_.Model().mimeData({listing_.Model().index(1, 1)}));
    QMimeData other;
    other.setData(TEventsGridModel::kDragSourceFormat, "Dg_SubPreview");
    QMimeData text;
    text.setText("NewEventList");
    const auto drop = [](QWidget* target, const QMimeData* data) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(2, 2), Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return enter.isAccepted();
    };
    listing_.Grid()->selectRow(1);
    const int32_t before = Select()->FirstSub;
    EXPECT_FALSE(drop(first, &other));
    EXPECT_FALSE(drop(first, &text));
    EXPECT_EQ(Select()->FirstSub, before);
    EXPECT_TRUE(drop(first, grid.get()));
    EXPECT_EQ(Select()->FirstSub, 2000);
    listing_.Grid()->selectRow(0);
    EXPECT_TRUE(drop(last, grid.get()));
    EXPECT_EQ(Select()->LastSub, 1000);

    // The grid takes no drop, not even its own rows.
    EXPECT_FALSE(drop(listing_.Grid()->viewport(), grid.get()));
    EXPECT_EQ(listing_.Model().rowCount(), 3);

    // A timed script has no select: no targets.
    TProfileCursor script = listing_.Cursor();
    script.ItemKind = TProfileCursor::kTimedScript;
    script.Select = {};
    listing_.SetCursor(&script);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(last->isVisible());
}

TEST_F(EventsListingTest, ThePopupMenuHoldsItsSubmenus) {
    const auto names = [](const QMenu* menu) {
        QStringList list;
        for (const QAction* action : menu->actions()) {
            list << (action->isSeparator() ? "-" : action->objectName());
        }
        return list;
    };
    QMenu* popup = listing_.PopupMenu();
    const std::pair<const char*, QStringList> submenus[] = {
        {"Mi_GoToEvent", {"Ac_GoToEvent", "Ac_GoToNextEvent", "Ac_GoToPrevEvent"}},
        {"Mi_ToggleBookmarks",
         {"Ac_SetBook1", "Ac_SetBook2", "Ac_SetBook3", "Ac_SetBook4", "Ac_SetBook5", "Ac_SetBook6",
          "Ac_SetBook7", "Ac_SetBook8", "Ac_SetBook9", "Ac_SetBook0"}},
        {"Mi_GoToBookmarks",
         {"Ac_GoBook1", "Ac_GoBook2", "Ac_GoBook3", "Ac_GoBook4", "Ac_GoBook5", "Ac_GoBook6", "Ac_GoBook7",
          "Ac_GoBook8", "Ac_GoBook9", "Ac_GoBook0"}},
        {"Mi_EventsSelection", {"Ac_SetAsFirst", "Ac_SetAsLast", "Ac_SetRange", "Ac_SetAll"}},
    };
    for (const auto& [name, items] : submenus) {
        auto* menu = popup->findChild<QMenu*>(name);
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(names(menu), items) << name;
    }
    const QStringList top = names(popup);
    EXPECT_EQ(top.front(), "Ac_EditEvent");
    for (const char* item :
         {"Ac_NewEvent", "Ac_LocateEvent", "Ac_CopyEvents", "Ac_CutEvents", "Ac_PasteEvents", "Ac_DelEvents",
          "Ac_SelectAll", "Ac_Find", "Ac_Replace", "Ac_MergeEvents"}) {
        EXPECT_TRUE(top.contains(item)) << item;
    }
    EXPECT_FALSE(listing_.Action("Ac_MergeEvents")->isEnabled());
    EXPECT_EQ(listing_.Action("Ac_SetBook3")->shortcut(), QKeySequence("Shift+Ctrl+3"));
    EXPECT_EQ(listing_.Action("Ac_GoBook0")->shortcut(), QKeySequence("Ctrl+0"));

    // The selection submenu acts on the grid.
    listing_.Grid()->selectRow(1);
    popup->findChild<QMenu*>("Mi_EventsSelection")->actions()[0]->trigger();
    EXPECT_EQ(Select()->FirstSub, 2000);
}

TEST_F(EventsListingTest, TheCurrentEventIsLocatedInThePreviewAndShownInTheSyncTool) {
    TEventsPreview preview(shared_);
    TSync sync(shared_);
    shared_.SetViews({&main_, &listing_, nullptr, nullptr, nullptr, &preview, &sync});
    preview.resize(900, 200);
    preview.show();
    shared_.RefreshProfileViews(nullptr);
    const QLabel* syncText = sync.findChild<QLabel*>("Lb_EventText");
    QTableView& grid = *listing_.Grid();
    // Slots of 1 s events at 1, 2 and 3 s: column 1 before them, then one column each.
    const QRect third = grid.visualRect(listing_.Model().index(2, TEventsGridModel::kText));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(preview.Grid()->currentColumn(), 4) << "a click locates the event";
    EXPECT_EQ(syncText->text(), "three");

    QAction* locate = listing_.Action("Ac_LocateEvent");
    EXPECT_TRUE(locate->isEnabled());
    EXPECT_EQ(locate->shortcut(), QKeySequence("Ctrl+L"));
    listing_.SelectRow(0);
    locate->trigger();
    EXPECT_EQ(preview.Grid()->currentColumn(), 2);

    grid.selectAll();
    locate->trigger();
    EXPECT_EQ(preview.Grid()->currentColumn(), 2) << "several rows: nothing to locate";
    listing_.UpdateEditors(false, false);
    EXPECT_TRUE(syncText->text().isEmpty()) << "several rows: no sync text";
    shared_.SetViews({&main_, &listing_, nullptr, nullptr});
}

// The event a cursor names is the selected row whatever keys are held, as when a pause with Ctrl+Space
// selects the event shown at the paused time (Ctrl must not make the selection toggle the row off).
TEST_F(EventsListingTest, TheCursorsEventIsSelectedWhileCtrlIsHeld) {
    QWindow* window = listing_.window()->windowHandle();
    ASSERT_NE(window, nullptr);
    for (const bool ctrl : {false, true}) {
        if (ctrl) {
            QTest::keyPress(window, Qt::Key_Control, Qt::ControlModifier);
        }
        TProfileCursor cursor = shared_.GetCurrentItem();
        const TScriptControl* script = cursor.Script.Get();
        ASSERT_NE(script, nullptr);
        cursor.Event = TItemRef<TSubEvents>::Of(ctrl ? script->Events.Tail : script->Events.Head->Next);
        listing_.SetCursor(&cursor);
        const int row = ctrl ? 2 : 1;
        EXPECT_EQ(listing_.Grid()->currentIndex().row(), row) << "Ctrl held: " << ctrl;
        const QModelIndexList selected = listing_.Grid()->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1) << "Ctrl held: " << ctrl;
        EXPECT_EQ(selected.front().row(), row);
    }
    QTest::keyRelease(window, Qt::Key_Control, Qt::NoModifier);
}

// The text column is wider than the grid: clicking into it, moving into it with the keys or making a
// row current there leaves the number, times and style in view.
TEST_F(EventsListingTest, TheGridKeepsItsFirstColumnsInView) {
    listing_.resize(400, 300);
    QTableView& grid = *listing_.Grid();
    const QScrollBar* sideways = grid.horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the text column reaches beyond the grid";
    const QRect text = grid.visualRect(listing_.Model().index(1, TEventsGridModel::kText));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      QPoint(grid.viewport()->width() - 20, text.center().y()));
    EXPECT_EQ(grid.currentIndex().column(), TEventsGridModel::kText);
    EXPECT_EQ(sideways->value(), 0) << "a click into the text column";
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(sideways->value(), 0) << "a key down in the text column";
    listing_.SelectRow(0);
    EXPECT_EQ(sideways->value(), 0) << "a row made current";
    EXPECT_EQ(grid.columnAt(0), TEventsGridModel::kNumber);
}

// The header row is drawn as the grid's cells are (grey cells, light titles), and with no script shown
// the grid gives way to the product's name and "The Subtitles Editor ".
TEST_F(EventsListingTest, TheHeaderAndTheEmptyListingAreDrawnAsTheGridDrawsThem) {
    QHeaderView* header = listing_.Grid()->horizontalHeader();
    const QImage grab = header->grab().toImage();
    const int left = header->sectionViewportPosition(TEventsGridModel::kStyle);
    const int width = header->sectionSize(TEventsGridModel::kStyle);
    EXPECT_EQ(QColor(grab.pixel(left + width - 3, grab.height() - 3)), TEventsGridHeader::kFill);
    int titlePixels = 0;
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = left; x < left + width; ++x) {
            titlePixels += QColor(grab.pixel(x, y)) == TEventsGridHeader::kText ? 1 : 0;
        }
    }
    EXPECT_GT(titlePixels, 0) << "the title in #FBFCF9";

    const auto* product = listing_.findChild<QLabel*>("Lb_Product");
    const auto* subtitle = listing_.findChild<QLabel*>("Lb_Subtitle");
    ASSERT_NE(product, nullptr);
    ASSERT_NE(subtitle, nullptr);
    EXPECT_FALSE(product->isVisible()) << "a script is shown";
    listing_.SetCursor(nullptr);
    EXPECT_TRUE(product->isVisible());
    EXPECT_TRUE(subtitle->isVisible());
    EXPECT_FALSE(listing_.Grid()->isVisible());
    EXPECT_EQ(product->text(), "Pellit");
    EXPECT_TRUE(product->font().bold() && product->font().italic());
    EXPECT_EQ(subtitle->text(), "The Subtitles Editor ");
}

// "Set as First" goes through the services as a select edit: the sync tool synchronising the select
// takes its new window.
TEST_F(EventsListingTest, SettingTheFirstEventReloadsTheSyncTool) {
    TSync sync(shared_);
    shared_.SetViews({&main_, &listing_, nullptr, nullptr, nullptr, nullptr, &sync});
    TProfileCursor cursor = listing_.Cursor();
    sync.SetCursor(&cursor);
    sync.show();
    ASSERT_EQ(sync.SyncedSelect(), Select());
    // The window's start lands where it did: the last event comes as much earlier on the page as the
    // start moved.
    const int32_t before = sync.Anchors().Last();
    const int32_t start = Select()->FirstSub;
    listing_.SelectRow(1);
    listing_.Action("Ac_SetAsFirst")->trigger();
    ASSERT_EQ(Select()->FirstSub, 2000);
    ASSERT_NE(start, 2000);
    EXPECT_EQ(sync.Anchors().Last(), before - (2000 - start)) << "the tool shows the select's new window";
    EXPECT_TRUE(main_.Modified);
    shared_.SetViews({&main_, &listing_, nullptr, nullptr});
}

// The sync tool's go-to offset serves its own jump only: the listing's go-to actions it went through
// (Ctrl+G, the popup's items, the video window's button) play each event's start again afterwards, also
// after a jump that found no single row to go to.
TEST_F(EventsListingTest, TheSyncToolsGoToOffsetServesOneJumpOnly) {
    TSync sync(shared_);
    sync.SetListing(&listing_);
    uint32_t played = 0;
    shared_.Video().SetPlayAtHandler([&played](int32_t, int32_t, uint32_t time) { played = time; });
    sync.findChild<QSpinBox*>("Ud_GoPosDiff")->setValue(5);
    const struct {
        const char* Button;
        const char* Action;
        int StartRow;
        int32_t Start;
    } jumps[] = {{"Bt_GoToTimeCode", "Ac_GoToEvent", 0, 1000},
                 {"Bt_NextEvent", "Ac_GoToNextEvent", 0, 2000},
                 {"Bt_PrevEvent", "Ac_GoToPrevEvent", 2, 2000}};
    for (const auto& jump : jumps) {
        listing_.SelectRow(jump.StartRow);
        sync.findChild<QPushButton*>(jump.Button)->click();
        EXPECT_EQ(played, scrutils::MsToPackedHms(jump.Start + 5000)) << jump.Button;
        listing_.SelectRow(jump.StartRow);
        listing_.Action(jump.Action)->trigger();
        EXPECT_EQ(played, scrutils::MsToPackedHms(jump.Start)) << jump.Action << " after " << jump.Button;
    }
    // A jump without a single selected row plays nothing and keeps no offset either.
    listing_.Grid()->selectAll();
    played = 0;
    sync.findChild<QPushButton*>("Bt_GoToTimeCode")->click();
    EXPECT_EQ(played, 0u);
    listing_.SelectRow(1);
    listing_.Action("Ac_GoToEvent")->trigger();
    EXPECT_EQ(played, scrutils::MsToPackedHms(2000));
}

// Cancelling the event editor drops its change and shows the event as it stands again.
TEST_F(EventsListingTest, ADroppedEditBringsTheEditorBackToTheEvent) {
    listing_.SelectRow(1);
    listing_.EditSelection();
    TEventEditor& editor = listing_.Editor();
    ASSERT_TRUE(editor.isVisible());
    editor.findChild<QTextEdit*>("RichEdit1")->setPlainText("typed");
    ASSERT_TRUE(editor.IsPending());
    editor.findChild<QPushButton*>("Bt_Cancel")->click();
    EXPECT_FALSE(editor.IsPending());
    EXPECT_EQ(editor.SourceText(), "two");
    EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(1))->GetText(), u"two");
    EXPECT_FALSE(main_.Modified);
    editor.hide();
}

// An in-place edit left for another window is dropped, as Esc drops it.
TEST_F(EventsListingTest, AnInPlaceEditIsDroppedWhenTheWindowIsLeft) {
    QApplication::setActiveWindow(&listing_);
    listing_.Grid()->selectRow(0);
    listing_.Grid()->setCurrentIndex(listing_.Model().index(0, TEventsGridModel::kText));
    QTest::keyClick(listing_.Grid(), Qt::Key_Space);
    auto* text = listing_.findChild<QLineEdit*>("Ed_Text");
    ASSERT_TRUE(text->isVisible());
    QTest::keyClicks(text, "left behind");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(0))->GetText(), u"one");
    EXPECT_FALSE(main_.Modified);
}

// With the event editor open, a text edited in place (the cell clicked, Space, typed, then Enter to
// keep it or Esc to drop it) leaves the grid and the editor on the same event, so that typing on in the
// editor changes that event.
TEST_F(EventsListingTest, AnInPlaceEditKeepsTheEventEditorOnTheRowsEvent) {
    struct Case {
        Qt::Key key;
        const char16_t* text;
    };
    TEventEditor& editor = listing_.Editor();
    for (const Case c : {Case{Qt::Key_Return, u"two edited"}, Case{Qt::Key_Escape, u"two edited"},
                         Case{Qt::Key_Return, u"two again"}}) {
        SCOPED_TRACE(c.key == Qt::Key_Return ? "Enter" : "Esc");
        listing_.SelectRow(1);
        listing_.EditSelection();
        ASSERT_TRUE(editor.isVisible());
        QApplication::setActiveWindow(&listing_);
        const QRect cell = listing_.Grid()->visualRect(listing_.Model().index(1, TEventsGridModel::kText));
        QTest::mouseClick(listing_.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(listing_.Grid(), Qt::Key_Space);
        auto* text = listing_.findChild<QLineEdit*>("Ed_Text");
        ASSERT_TRUE(text->isVisible());
        text->selectAll();
        QTest::keyClicks(text, c.key == Qt::Key_Return ? QString::fromStdU16String(c.text) : "dropped");
        QTest::keyClick(text, c.key);
        ASSERT_EQ(listing_.CurrentRow(), 1);
        EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(1))->GetText(), c.text);
        EXPECT_EQ(editor.findChild<QLineEdit*>("Ed_Start")->text(), "0:00:02.00")
            << "the editor shows event 2";
        EXPECT_EQ(editor.SourceText().toStdU16String(), c.text);
    }
    editor.hide();
}
