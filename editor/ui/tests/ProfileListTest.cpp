// The profile list, the profile tree and the profile bar on the offscreen platform, driven through
// their own rows, keys and drags on a loaded fixture profile; the bar's grip and title strip, and the
// owner-drawn popup menus of the list and the tool scripts.
#include "editor/ui/TPanelColumn.h"
#include "editor/ui/TProfileBar.h"
#include "editor/ui/TProfileList.h"
#include "editor/ui/TProfileTree.h"
#include "editor/ui/TToolScripts.h"
#include "editor/ui/tests/ProfileToolsFixture.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "foundation/IniFile.h"
#include "subtitles/menus/TNetMenuLook.h"

#include <filesystem>

namespace {

// Fixture over the loaded fixture profile; its helpers read the profile list row by row, so each
// check can compare a whole layout or a select's position as one value.
class ProfileListTest : public ProfileToolsFixture {
protected:
    // The editor's start-up installs the menu look before it makes the forms.
    void SetUp() override {
        // The base SetUp builds the tools and their popup menus, so the look has to be installed
        // first; the popup test checks for TNetMenuStyle on those menus.
        TNetMenuLook::Install();
        ProfileToolsFixture::SetUp();
    }
    TProfileList& List() { return tools_->List(); }
    // One letter per row, top to bottom: "VLTSSTSSV" reads as volume, language, title, two
    // selects, title, two selects and then the second volume, which stays collapsed.
    std::string Tags() {
        std::string tags;
        for (int row = 0; row < List().RowCount(); ++row) {
            tags += static_cast<char>(List().Tag(row));
        }
        return tags;
    }
    // Returns "none" rather than dereferencing a null select, so a failed expectation prints a
    // readable value.
    std::string CurrentSelectName() {
        const TSelect* select = List().GetCurrentSelect();
        return select != nullptr ? select->Name : std::string("none");
    }
    // FindTitle moves English()->Titles.Current to the asked title before its selects are walked,
    // so calling this changes the language's current title. Each entry is name and index, e.g.
    // "Second 1:1".
    std::vector<std::string> SelectNames(int32_t title) {
        std::vector<std::string> names;
        English()->FindTitle(title, false);
        for (const TSelect* s = English()->Titles.Current->Selects.Head; s != nullptr; s = s->Next) {
            names.push_back(s->Name + ":" + std::to_string(s->Index));
        }
        return names;
    }
    // Rows without a select, such as volume, language and title rows, are skipped; -1 means no
    // such select. Rows shift after every drop, so callers look a row up again each time.
    int RowOf(const std::string& selectName) {
        for (int row = 0; row < List().RowCount(); ++row) {
            if (const TSelect* s = List().Row(row).Select.Get(); s != nullptr && s->Name == selectName) {
                return row;
            }
        }
        return -1;
    }
};

} // namespace

// Row 3 is the first select of title 1, and select rows are drawn at their own height, unlike row
// 4.
TEST_F(ProfileListTest, RowsShowTheExpandedVolumeAndLanguageWithTheFirstSelectCurrent) {
    EXPECT_EQ(Tags(), "VLTSSTSSV");
    EXPECT_EQ(List().CurrentRow(), 3);
    EXPECT_EQ(CurrentSelectName(), "First 1");
    EXPECT_EQ(List().Grid()->rowHeight(3), TProfileList::kSelectRowHeight);
    EXPECT_EQ(List().Grid()->rowHeight(4), TProfileList::kRowHeight);
    EXPECT_TRUE(List().IsSelectMode());
    EXPECT_EQ(shared_.CurrentSelect(), List().GetCurrentSelect());

    // The second volume's row expands it and opens its first select.
    List().ClickRow(8);
    // Clicking row 8 collapses the first volume to one row and expands the second to one language,
    // one title and one select, so that select sits at row 4.
    EXPECT_EQ(Tags(), "VVLTS");
    EXPECT_EQ(List().CurrentRow(), 4);
    EXPECT_EQ(CurrentSelectName(), Profile().Volumes.Tail->Languages.Head->Titles.Head->Selects.Head->Name);
    EXPECT_EQ(shared_.GetCurrentItem().Language.Get(), Profile().Volumes.Tail->Languages.Head);
}

// Each step sets the current cell directly and then sends a real key through the grid, so the
// list's own key handling decides the new row.
TEST_F(ProfileListTest, KeysChangeTheLevelAndDeleteSkipsTitles) {
    // A fill lands on a select whenever the language has selects: one level up from the second
    // select of title 2 is title 2, whose first select then becomes current.
    struct Step {
        int key;
        int fromRow;
        int row;
    };
    // Left from row 7 (second select of title 2) goes to title 2, then on to its first select at
    // row 6; Right from a select stays on it; Left from row 4 goes through title 1 to row 3.
    const Step steps[] = {{Qt::Key_Left, 7, 6}, {Qt::Key_Right, 6, 6}, {Qt::Key_Left, 4, 3}};
    for (const Step& step : steps) {
        List().Grid()->setCurrentCell(step.fromRow, 0);
        QTest::keyClick(List().Grid(), static_cast<Qt::Key>(step.key));
        EXPECT_EQ(List().CurrentRow(), step.row) << step.fromRow;
        EXPECT_EQ(List().Tag(List().CurrentRow()), u'S');
    }
    // Row 2 is a title row, and Delete there removes nothing: the title count and the row layout
    // stay as they were.
    List().Grid()->setCurrentCell(2, 0);
    QTest::keyClick(List().Grid(), Qt::Key_Delete);
    EXPECT_EQ(English()->Titles.Count, 2);
    EXPECT_EQ(Tags(), "VLTSSTSSV");
}

TEST_F(ProfileListTest, TitleLabelsWithAndWithoutChapters) {
    // The same number gives a split title and chapter label when chapters are asked for and is
    // shown raw when they are not.
    EXPECT_EQ(List().FormatTitleLabel(770, true), u"Title : 3 / Chapter : 2");
    EXPECT_EQ(List().FormatTitleLabel(770, false), u"Title : 770");
}

TEST_F(ProfileListTest, DraggingSelectsReordersAndMovesThemBetweenTitles) {
    // A third select in title 1 for the within-title cases.
    TTitle* title = English()->Titles.Head;
    // The new select is wired by hand: owner, title number and a script borrowed from the first
    // select; Renumber then sets the indices to 1..3, and the refresh adds its row to the list.
    TSelect* third = title->Selects.Add();
    third->Owner = title;
    third->TitleNumber = 1;
    third->Script = title->Selects.Head->Script;
    third->Name = "Third 1";
    title->Selects.Renumber();
    shared_.RefreshProfileViews(nullptr);

    struct Case {
        const char* dragged;
        const char* onto;
        std::vector<std::string> title1;
        std::vector<std::string> title2;
    };
    // The cases run in order on one profile, each starting from the previous result. Within a
    // title the dragged select takes the target's place: First 1 at 1 onto Third 1 at 3 ends at 3,
    // with the others moving up. Across titles it is added at the end of the other title, keeping
    // its name.
    const Case cases[] = {
        {"First 1", "Third 1", {"Second 1:1", "Third 1:2", "First 1:3"}, {"First 2:1", "Second 2:2"}},
        {"First 1", "Second 1", {"First 1:1", "Second 1:2", "Third 1:3"}, {"First 2:1", "Second 2:2"}},
        {"Third 1", "First 1", {"Third 1:1", "First 1:2", "Second 1:3"}, {"First 2:1", "Second 2:2"}},
        {"Third 1", "Second 2", {"First 1:1", "Second 1:2"}, {"First 2:1", "Second 2:2", "Third 1:3"}},
    };
    for (const Case& c : cases) {
        // Made current first, because only the current select's row starts a drag.
        List().SetCurrentSelect(List().Row(RowOf(c.dragged)).Select.Get(), true);
        ASSERT_TRUE(List().StartDrag(RowOf(c.dragged))) << c.dragged;
        EXPECT_FALSE(List().AcceptsDrop(RowOf(c.dragged)));
        EXPECT_FALSE(List().AcceptsDrop(2)) << "a title row takes no drop";
        List().DropOn(RowOf(c.onto));
        EXPECT_EQ(SelectNames(1), c.title1) << c.dragged << " onto " << c.onto;
        EXPECT_EQ(SelectNames(2), c.title2) << c.dragged << " onto " << c.onto;
    }
    // After the cross-title move, both the select's title number and its owner follow the new
    // title, and the document is marked modified.
    const TSelect* moved = List().Row(RowOf("Third 1")).Select.Get();
    EXPECT_EQ(moved->TitleNumber, 2);
    EXPECT_EQ(moved->Owner->Number, 2);
    EXPECT_TRUE(forms_.Main->IsModified());
    // Only the current select's row starts a drag.
    EXPECT_FALSE(List().StartDrag(RowOf("First 1")));
}

TEST_F(ProfileListTest, TheTreeShowsTheWholeProfileAndSelectsInTheList) {
    TProfileTree& tree = tools_->Tree();
    QTreeWidget* view = tree.Tree();
    ASSERT_EQ(view->topLevelItemCount(), 1);
    QTreeWidgetItem* root = view->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Profile");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "Disc 1");
    EXPECT_EQ(root->child(1)->text(0), "Disc 2");
    QTreeWidgetItem* english = root->child(0)->child(0);
    EXPECT_EQ(english->text(0), "English");
    ASSERT_EQ(english->childCount(), 2);
    EXPECT_EQ(english->child(1)->text(0), "Title : 2");
    // An expanded language stays open: collapsing it from code is undone by the tree.
    EXPECT_TRUE(english->isExpanded());
    english->setExpanded(false);
    EXPECT_TRUE(english->isExpanded());

    view->setCurrentItem(root->child(1)->child(0));
    EXPECT_EQ(List().GetCurrentItem().Language.Get(), Profile().Volumes.Tail->Languages.Head);
    // Choosing a title in the tree makes that title current in the list together with its first
    // select.
    view->setCurrentItem(english->child(1));
    EXPECT_EQ(List().GetCurrentItem().Title.Get(), English()->Titles.Tail);
    EXPECT_EQ(CurrentSelectName(), "First 2");

    // Filling with no profile empties the tree.
    tree.Fill(nullptr);
    EXPECT_EQ(view->topLevelItemCount(), 0);
}

TEST_F(ProfileListTest, TheBarHoldsBothFormsAndComesBackAfterItsClose) {
    TProfileBar& bar = tools_->Bar();
    EXPECT_EQ(bar.Panels().Inner(0)->objectName(), "Pn_1_In");
    EXPECT_EQ(List().parentWidget(), bar.Panels().Inner(0));
    EXPECT_EQ(bar.Panels().TitleLabel(1)->text(), "Laguage Scripts");
    EXPECT_NE(bar.findChild<QWidget*>("Sh_Title"), nullptr);
    bar.resize(220, 400);
    // Both panels start open; toggling each once closes both down to 15 pixels.
    bar.Panels().TogglePanel(0);
    bar.Panels().TogglePanel(1);
    EXPECT_EQ(bar.Panels().Panel(0)->height(), 15);
    EXPECT_EQ(bar.Panels().Panel(1)->height(), 15);

    ASSERT_TRUE(bar.isVisible());
    bar.move(300, 200);
    QLabel* close = bar.findChild<QLabel*>("Lb_Close");
    ASSERT_NE(close, nullptr);
    // The close label hides the bar and clears the tools' shown flag; Ac_ShowAllTools then toggles
    // it, bringing it back at the position it had before the close and hiding it on the next
    // trigger.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_FALSE(tools_->BarShown());
    forms_.Main->Action("Ac_ShowAllTools")->trigger();
    EXPECT_TRUE(bar.isVisible());
    EXPECT_EQ(bar.pos(), QPoint(300, 200));
    forms_.Main->Action("Ac_ShowAllTools")->trigger();
    EXPECT_FALSE(bar.isVisible());
}

// The bar has no system frame: the grip in its corner sizes it, and its title strip moves it.
TEST_F(ProfileListTest, TheBarIsSizedByItsGripAndMovedByItsTitle) {
    TProfileBar& bar = tools_->Bar();
    ASSERT_TRUE(bar.isVisible());
    bar.move(100, 100);
    bar.resize(220, 400);
    QSizeGrip* grip = bar.findChild<QSizeGrip*>("Sg_Size");
    ASSERT_NE(grip, nullptr);
    ASSERT_TRUE(grip->isVisible());
    const QPoint start = grip->rect().center();
    // The move event is built by hand so that it carries the held left button; QSizeGrip and the
    // title strip only treat a move with that button down as a drag.
    const auto drag = [](QWidget* widget, QPoint from, QPoint to) {
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &move);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    };
    // A (30, 50) drag of the grip grows 220x400 to 250x450; the (40, 20) drag of the title strip
    // moves the bar by exactly that offset.
    drag(grip, start, start + QPoint(30, 50));
    EXPECT_EQ(bar.size(), QSize(250, 450));
    QWidget* title = bar.findChild<QWidget*>("Sh_Title");
    const QPoint before = bar.pos();
    drag(title, QPoint(20, 5), QPoint(60, 25));
    EXPECT_EQ(bar.pos(), before + QPoint(40, 20));
}

// The popup menus of the profile list and of the tool scripts hold their actions and are drawn as the
// editor's other menus; a right click opens them.
TEST_F(ProfileListTest, ThePopupMenusOfTheProfileViewsAreOwnerDrawn) {
    for (QTableWidget* grid : {List().Grid(), tools_->Scripts().Grid()}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        auto* popup = grid->findChild<QMenu*>("PopupMenu1");
        ASSERT_NE(popup, nullptr);
        // Polishing applies the style now, before the check, instead of waiting for the menu's
        // first show.
        popup->ensurePolished();
        EXPECT_NE(dynamic_cast<TNetMenuStyle*>(popup->style()), nullptr);
        EXPECT_EQ(popup->actions(), grid->actions());
        EXPECT_FALSE(popup->actions().isEmpty());
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                               grid->viewport()->mapToGlobal(QPoint(5, 5)));
        // The context event goes to the viewport, where the table receives right clicks; the popup
        // is hidden again so the next grid starts with it closed.
        QCoreApplication::sendEvent(grid->viewport(), &menu);
        EXPECT_TRUE(popup->isVisible());
        popup->hide();
    }
}

TEST_F(ProfileListTest, TheBarsPanelsAndTheTreesPlaceAreKeptInTheSettingsFile) {
    // Detach writes the settings file into this folder, so it has to exist first.
    std::filesystem::create_directories(shared_.Folders().Ini);
    tools_->Bar().resize(220, 400);
    tools_->Bar().Panels().TogglePanel(1);
    tools_->Tree().move(321, 123);
    // Detaching saves the panel states and the tree's position: panel 0 is still open, panel 1 was
    // toggled shut, and the tree's X is 321.
    tools_->Detach();
    IniFile ini;
    ASSERT_TRUE(ini.Load(shared_.Folders().SettingsFile().c_str()));
    EXPECT_EQ(ini.ReadString("ProfileBar", "Pn_0_Open", ""), "1");
    EXPECT_EQ(ini.ReadString("ProfileBar", "Pn_1_Open", ""), "0");
    EXPECT_EQ(ini.ReadInteger("ProfileTree", "X", 0), 321);

    // A new bar comes back with them.
    TProfileTools again(shared_);
    again.Attach(*forms_.Main, forms_.Main->Document(), dialogs_, &files_);
    EXPECT_FALSE(again.Bar().Panels().Layout().Entries()[1].Open);
    EXPECT_EQ(again.Tree().pos(), QPoint(321, 123));
    again.Detach();
    tools_->Attach(*forms_.Main, forms_.Main->Document(), dialogs_, &files_);
}
