// The events grid and its editors agree whatever makes another row current or changes the selection:
// a left or right click, the arrow, Page Up/Down and Home/End keys, the next and previous event actions
// (also from the event editor), Ctrl+A. The event editor then shows the current row's event and
// Ctrl+Enter changes that event; a pending edit asks first, and a question closed without an answer
// keeps the edit with the grid on its row; so does the subtitle mover placing another event. No move
// starts an in-place edit, the popup's commands act on the selection the right-click leaves, and the
// multi-event editor keeps the style chosen in it while the selection grows.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventMultiEdit.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/tests/ListingOnProfile.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kEvents = 40;

std::vector<std::pair<int32_t, std::string>> NumberedEvents() {
    std::vector<std::pair<int32_t, std::string>> events;
    for (int number = 1; number <= kEvents; ++number) {
        events.emplace_back(number * 1000, "e" + std::to_string(number));
    }
    return events;
}

class GridEditorsAgreementTest : public ListingOnProfile {
public:
    GridEditorsAgreementTest() : ListingOnProfile(NumberedEvents()) {}
    ~GridEditorsAgreementTest() override {
        listing_.Editor().hide();
        listing_.MultiEdit().hide();
    }

    QTableView& Grid() { return *listing_.Grid(); }
    TEventEditor& Editor() { return listing_.Editor(); }
    QAction* Action(const char* name) { return listing_.Action(name); }
    int LastRow() { return listing_.Model().rowCount() - 1; }
    std::u16string Text(int row) {
        return std::u16string(static_cast<TTextEvent*>(listing_.Model().EventAt(row))->GetText());
    }
    QString Cell(int row, int column) { return listing_.Model().index(row, column).data().toString(); }
    QPoint CellCentre(int row) {
        return Grid().visualRect(listing_.Model().index(row, TEventsGridModel::kStyle)).center();
    }

    // The event editor open on the row's event, the grid focused.
    void OpenEditorOn(int row) {
        listing_.SelectRow(row);
        listing_.EditSelection();
        ASSERT_TRUE(Editor().isVisible());
        QApplication::setActiveWindow(&listing_);
        Grid().setFocus();
    }
    // Typed at the end of the rich view's text.
    void Type(const QString& text) { QTest::keyClicks(Editor().RichView(), text); }
    void CtrlEnter() {
        QTest::keyClick(Editor().RichView(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyRelease(Editor().RichView(), Qt::Key_Control);
    }
    // The event editor edits the current row's event and shows its start and text.
    void ExpectEditorOnCurrentRow() {
        const int row = listing_.CurrentRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(listing_.SelectedRows(), std::vector<int>{row});
        EXPECT_TRUE(Editor().isVisible());
        EXPECT_EQ(Editor().EditedEvent(), listing_.Model().EventAt(row));
        EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_Start")->text().toStdString(),
                  Cell(row, TEventsGridModel::kStart).toStdString());
        EXPECT_EQ(Editor().SourceText().toStdU16String(), Text(row));
    }
    // A right click on the row as the window system delivers it (the popup opens on the press), the
    // popup then shown.
    QMenu* RightClick(int row, Qt::KeyboardModifiers modifiers = {}) {
        QWindow* window = listing_.windowHandle();
        const QPoint at = Grid().viewport()->mapTo(&listing_, CellCentre(row));
        QTest::mousePress(window, Qt::RightButton, modifiers, at);
        QTest::mouseRelease(window, Qt::RightButton, modifiers, at);
        return listing_.PopupMenu();
    }
    // The popup opens, and is closed with Escape; an edit kept by closing its question ends the
    // gesture, and no popup opens.
    void RightClickAndEscape(int row) {
        QMenu* popup = RightClick(row);
        ASSERT_EQ(popup->isVisible(), !Editor().IsPending());
        if (popup->isVisible()) {
            QTest::keyClick(popup, Qt::Key_Escape);
        }
        ASSERT_FALSE(popup->isVisible());
    }
    // The popup's item clicked.
    void Choose(QMenu* popup, const char* action) {
        ASSERT_TRUE(popup->isVisible());
        const QRect item = popup->actionGeometry(listing_.Action(action));
        ASSERT_TRUE(item.isValid()) << action;
        QTest::mouseClick(popup, Qt::LeftButton, {}, item.center());
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&Grid(), static_cast<Qt::Key>(key), modifiers);
    }
};

// What makes another row current or changes the selection, from the row the event editor was opened
// on.
struct Road {
    const char* Name;
    int StartRow; // -1: the last row
    std::function<void(GridEditorsAgreementTest&)> Go;
    bool SelectsAll = false;
};

class GridEditorsRoadsTest : public GridEditorsAgreementTest {
public:
    static std::vector<Road> Roads() {
        using T = GridEditorsAgreementTest;
        return {
            {"left click", 0,
             [](T& t) { QTest::mouseClick(t.Grid().viewport(), Qt::LeftButton, {}, t.CellCentre(2)); }},
            {"right click, Escape", 0, [](T& t) { t.RightClickAndEscape(2); }},
            {"Down", 0, [](T& t) { t.Key(Qt::Key_Down); }},
            {"Up", 3, [](T& t) { t.Key(Qt::Key_Up); }},
            {"Page Down", 0, [](T& t) { t.Key(Qt::Key_PageDown); }},
            {"Page Up", -1, [](T& t) { t.Key(Qt::Key_PageUp); }},
            {"Home", 5, [](T& t) { t.Key(Qt::Key_Home); }},
            {"End", 0, [](T& t) { t.Key(Qt::Key_End); }},
            {"next event", 0, [](T& t) { t.Action("Ac_NextEvent")->trigger(); }},
            {"previous event", 3, [](T& t) { t.Action("Ac_PrevEvent")->trigger(); }},
            {"the editor's Nxt", 0,
             [](T& t) { QTest::mouseClick(t.Editor().findChild<QToolButton*>("Lb_Next"), Qt::LeftButton); }},
            {"the editor's Prv", 3,
             [](T& t) { QTest::mouseClick(t.Editor().findChild<QToolButton*>("Lb_Prev"), Qt::LeftButton); }},
            {"Ctrl+A", 0, [](T& t) { t.Key(Qt::Key_A, Qt::ControlModifier); }, true},
        };
    }
    int Start(const Road& road) { return road.StartRow >= 0 ? road.StartRow : LastRow(); }

    // The road taken with no edit pending: the event editor follows to the row, and Ctrl+Enter changes
    // that row's event; every row selected, the multi-event editor's update (Enter) changes them all.
    void Follow(const Road& road) {
        const int start = Start(road);
        ASSERT_NO_FATAL_FAILURE(OpenEditorOn(start));
        const std::u16string before = Text(start);
        road.Go(*this);
        EXPECT_TRUE(dialogs_.Asked.empty()) << "no edit was pending";
        if (road.SelectsAll) {
            ASSERT_NO_FATAL_FAILURE(ExpectMultiEditorOnEveryRow());
            return;
        }
        ASSERT_NE(listing_.CurrentRow(), start) << "the road leads to another row";
        ASSERT_NO_FATAL_FAILURE(ExpectEditorOnCurrentRow());
        const int row = listing_.CurrentRow();
        const std::u16string text = Text(row);
        Type("!");
        CtrlEnter();
        EXPECT_EQ(Text(row), text + u"!") << "Ctrl+Enter changes the current row's event";
        EXPECT_EQ(Text(start), before) << "the event the editor was opened on stays as it was";
        EXPECT_EQ(listing_.CurrentRow(), row);
    }
    void ExpectMultiEditorOnEveryRow() {
        ASSERT_EQ(static_cast<int>(listing_.SelectedRows().size()), kEvents);
        EXPECT_FALSE(Editor().isVisible()) << "several rows: the event editor gives way";
        Key(Qt::Key_Return);
        TEventMultiEdit& multi = listing_.MultiEdit();
        ASSERT_TRUE(multi.isVisible());
        multi.findChild<QSpinBox*>("Ud_LeftMargin")->setValue(7);
        multi.findChild<QPushButton*>("Bt_Ok")->click();
        for (const int row : {0, kEvents / 2, kEvents - 1}) {
            EXPECT_EQ(static_cast<TTextEvent*>(listing_.Model().EventAt(row))->GetTextRecord()->marginL, 7)
                << row;
        }
        multi.hide();
    }
    // The road taken with an edit pending, the question answered (0: closed without an answer).
    void Answer(const Road& road, int answer) {
        const int start = Start(road);
        ASSERT_NO_FATAL_FAILURE(OpenEditorOn(start));
        const std::u16string before = Text(start);
        Type("?");
        ASSERT_TRUE(Editor().IsPending());
        dialogs_.Asked.clear();
        dialogs_.Answer = answer;
        road.Go(*this);
        ASSERT_EQ(dialogs_.Asked.size(), 1u) << "asked once";
        EXPECT_EQ(dialogs_.Asked.front(),
                  (ScriptedDialogs::TQuestion{u"The event has been changed",
                                              u"do you want to apply the modifications ?", u""}));
        if (answer == 0) {
            EXPECT_EQ(listing_.CurrentRow(), start) << "the grid went back to the edited row";
            EXPECT_EQ(listing_.SelectedRows(), std::vector<int>{start});
            EXPECT_TRUE(Editor().IsPending());
            EXPECT_EQ(Editor().EditedEvent(), listing_.Model().EventAt(start));
            EXPECT_EQ(Text(start), before);
            CtrlEnter();
            EXPECT_EQ(Text(start), before + u"?") << "the kept edit is applied to its event";
            return;
        }
        EXPECT_EQ(Text(start), answer == IEditorDialogs::kYes ? before + u"?" : before);
        EXPECT_FALSE(Editor().IsPending());
        dialogs_.Asked.clear();
        if (road.SelectsAll) {
            ASSERT_NO_FATAL_FAILURE(ExpectMultiEditorOnEveryRow());
            return;
        }
        ASSERT_NE(listing_.CurrentRow(), start);
        ASSERT_NO_FATAL_FAILURE(ExpectEditorOnCurrentRow());
        const int row = listing_.CurrentRow();
        const std::u16string text = Text(row);
        Type("!");
        CtrlEnter();
        EXPECT_EQ(Text(row), text + u"!");
        EXPECT_TRUE(dialogs_.Asked.empty());
    }
};

} // namespace

TEST_F(GridEditorsRoadsTest, TheEditorsFollowEveryRoadToAnotherRowOrSelection) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.Name);
        Follow(road);
    }
}

// The rows the keys lead to are those of a grid that selects whole rows: Home and End go to the first
// and the last row, in the column the grid is in.
TEST_F(GridEditorsRoadsTest, KeysMoveTheCurrentRowAsAWholeRowGridDoes) {
    struct Case {
        Qt::Key Key;
        int From;
        int To;
    };
    for (const Case c : {Case{Qt::Key_Home, 5, 0}, Case{Qt::Key_End, 0, kEvents - 1},
                         Case{Qt::Key_Down, 0, 1}, Case{Qt::Key_Up, 3, 2}}) {
        listing_.SelectRow(c.From);
        const int column = Grid().currentIndex().column();
        Key(c.Key);
        EXPECT_EQ(listing_.CurrentRow(), c.To) << c.Key;
        EXPECT_EQ(Grid().currentIndex().column(), column) << c.Key;
        EXPECT_EQ(listing_.SelectedRows(), std::vector<int>{c.To}) << c.Key;
    }
}

// A pending edit asks once before the editors follow: yes applies it, no drops it, and a question
// closed without an answer keeps it, the grid going back to its row; in each case the grid and the
// editors agree, and Ctrl+Enter changes the event the editor shows.
TEST_F(GridEditorsRoadsTest, APendingEditAsksOnceOnEveryRoad) {
    for (const auto& [name, answer] : {std::pair{"yes", IEditorDialogs::kYes},
                                       std::pair{"no", IEditorDialogs::kNo}, std::pair{"closed", 0}}) {
        for (const Road& road : Roads()) {
            SCOPED_TRACE(std::string(road.Name) + ", answered " + name);
            Answer(road, answer);
        }
    }
}

// A move never starts an in-place edit: not the one a second click on the current cell has armed, and
// not by coming back to the row clicked, where only a further click on it arms one.
TEST_F(GridEditorsAgreementTest, NoMoveStartsAnInPlaceEdit) {
    auto* timer = listing_.findChild<QTimer*>("Ti_InPlaceEdit");
    ASSERT_NE(timer, nullptr);
    const auto click = [this](int row) {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(row));
    };
    click(2);
    click(2);
    ASSERT_TRUE(timer->isActive()) << "a second click on the current cell arms the in-place edit";
    Key(Qt::Key_Down);
    EXPECT_FALSE(timer->isActive()) << "the key moved on before it started";

    click(2);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    click(2);
    EXPECT_FALSE(timer->isActive()) << "back on the row by the keys, the click is a first one";
    click(2);
    EXPECT_TRUE(timer->isActive());

    timer->stop();
    RightClickAndEscape(4);
    listing_.Action("Ac_PrevEvent")->trigger();
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(listing_.findChild<QLineEdit*>("Ed_Text")->isVisible());
    EXPECT_FALSE(listing_.findChild<QLineEdit*>("Ed_Time")->isVisible());
    EXPECT_FALSE(listing_.findChild<QComboBox*>("Cb_Styles")->isVisible());
}

// The popup's commands act on the selection the right-click leaves: the row clicked, after the pending
// edit's question...
TEST_F(GridEditorsAgreementTest, ThePopupActsOnTheRowRightClicked) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn(0));
    Type("?");
    dialogs_.Answer = IEditorDialogs::kYes;
    QMenu* popup = RightClick(2);
    EXPECT_EQ(dialogs_.Asked.size(), 1u);
    EXPECT_EQ(Text(0), u"e1?");
    EXPECT_EQ(listing_.SelectedRows(), std::vector<int>{2});
    ASSERT_NO_FATAL_FAILURE(ExpectEditorOnCurrentRow());
    ASSERT_NO_FATAL_FAILURE(Choose(popup, "Ac_CopyEvents"));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(",e3")) << copied.toStdString();
    EXPECT_EQ(copied.count("Dialogue:"), 1) << copied.toStdString();

    popup = RightClick(5);
    ASSERT_NO_FATAL_FAILURE(Choose(popup, "Ac_EditEvent"));
    ASSERT_NO_FATAL_FAILURE(ExpectEditorOnCurrentRow());
    EXPECT_EQ(listing_.CurrentRow(), 5);
}

// ... or the several rows it fell in, which stay selected: the event editor has given way to the
// multi-event editor, whose update changes those rows' events only.
TEST_F(GridEditorsAgreementTest, ThePopupActsOnTheSelectionTheRightClickFellIn) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn(0));
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, CellCentre(1));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(listing_.SelectedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Editor().isVisible()) << "three rows: the event editor gives way";

    QMenu* popup = RightClick(2);
    EXPECT_EQ(listing_.SelectedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(listing_.CurrentRow(), 2);
    ASSERT_NO_FATAL_FAILURE(Choose(popup, "Ac_CopyEvents"));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.count("Dialogue:"), 3) << copied.toStdString();
    for (const char* text : {",e2", ",e3", ",e4"}) {
        EXPECT_TRUE(copied.contains(text)) << text;
    }

    popup = RightClick(3);
    ASSERT_NO_FATAL_FAILURE(Choose(popup, "Ac_EditEvent"));
    TEventMultiEdit& multi = listing_.MultiEdit();
    ASSERT_TRUE(multi.isVisible());
    EXPECT_FALSE(Editor().isVisible());
    multi.findChild<QSpinBox*>("Ud_LeftMargin")->setValue(9);
    multi.findChild<QPushButton*>("Bt_Ok")->click();
    for (int row = 0; row <= 4; ++row) {
        const int margin = static_cast<TTextEvent*>(listing_.Model().EventAt(row))->GetTextRecord()->marginL;
        EXPECT_EQ(margin, row >= 1 && row <= 3 ? 9 : 0) << row;
    }
}

// The style chosen in the multi-event editor stays chosen while the selection grows under it (by a
// shift-click or by the keys), and the update writes it into every selected event.
TEST_F(GridEditorsAgreementTest, TheMultiEventEditorKeepsItsChosenStyleAsTheSelectionGrows) {
    const std::vector<Road> roads = {
        {"shift-click", 0,
         [](GridEditorsAgreementTest& t) {
             QTest::mouseClick(t.Grid().viewport(), Qt::LeftButton, Qt::ShiftModifier, t.CellCentre(4));
         }},
        {"Shift+Down", 0, [](GridEditorsAgreementTest& t) { t.Key(Qt::Key_Down, Qt::ShiftModifier); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        listing_.SelectRow(1);
        Key(Qt::Key_Down, Qt::ShiftModifier);
        Key(Qt::Key_Down, Qt::ShiftModifier);
        listing_.EditSelection();
        TEventMultiEdit& multi = listing_.MultiEdit();
        ASSERT_TRUE(multi.isVisible());
        multi.Reset();
        auto* styles = multi.findChild<QComboBox*>("Cb_StylesList");
        styles->setCurrentIndex(styles->findText("Sign"));
        ASSERT_EQ(styles->currentText(), "Sign");
        road.Go(*this);
        ASSERT_EQ(listing_.SelectedRows(), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(styles->currentText(), "Sign");
        multi.findChild<QPushButton*>("Bt_Ok")->click();
        for (int row = 1; row <= 4; ++row) {
            const char16_t* name = nullptr;
            ASSERT_TRUE(listing_.Model().EventAt(row)->GetStyleName(name));
            EXPECT_EQ(std::u16string(name), u"Sign") << row;
        }
        multi.hide();
    }
}

// The subtitle mover places another event than the one edited: the pending edit asks first. Kept, the
// edit stays and the placed event is left alone; applied, the event is placed after it.
TEST_F(GridEditorsAgreementTest, TheMoverPlacesAnotherEventOnlyOnceThePendingEditIsSettled) {
    const auto placed = [this](int row) {
        const TTextEventRecord* record =
            static_cast<TTextEvent*>(listing_.Model().EventAt(row))->GetTextRecord();
        return record->head.positioned != 0 || record->marginL != 0;
    };
    for (const int answer : {0, IEditorDialogs::kYes}) {
        SCOPED_TRACE(answer);
        ASSERT_NO_FATAL_FAILURE(OpenEditorOn(0));
        const std::u16string before = Text(0);
        Type("?");
        dialogs_.Asked.clear();
        dialogs_.Answer = answer;
        listing_.SetEventPosition(listing_.Model().EventAt(2), 100, 50);
        EXPECT_EQ(dialogs_.Asked.size(), 1u);
        if (answer == 0) {
            EXPECT_EQ(listing_.CurrentRow(), 0);
            EXPECT_TRUE(Editor().IsPending());
            EXPECT_EQ(Editor().EditedEvent(), listing_.Model().EventAt(0));
            EXPECT_FALSE(placed(2));
            CtrlEnter();
            EXPECT_EQ(Text(0), before + u"?");
        } else {
            EXPECT_EQ(Text(0), before + u"?");
            EXPECT_EQ(listing_.CurrentRow(), 2);
            EXPECT_TRUE(placed(2));
            EXPECT_FALSE(Editor().IsPending());
        }
    }
}
