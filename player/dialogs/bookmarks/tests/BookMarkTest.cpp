// The bookmark manager over the real bookmark controller and storage files on disk: what it lists,
// how it renames, reorders, deletes, sets the start-up point and plays from a bookmark, and what it
// says when the file refuses a change.
#include "player/dialogs/bookmarks/IBookmarkHost.h"
#include "player/dialogs/bookmarks/TBookMark.h"
#include "player/dialogs/bookmarks/TBookmarkDelegate.h"
#include "player/dialogs/bookmarks/TBookmarkGrid.h"

#include "foundation/tests/TempDir.h"
#include "platform/storage/CompoundFile.h"
#include "player/model/storage/TBookmarkControl.h"
#include "player/model/storage/TBookmarkIndex.h"
#include "player/model/tests/controllers/ControllerTestSupport.h"
#include "player/model/tests/storage/StateFileWriter.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <iterator>

using plat::storage::CompoundFile;
using plat::text::AnsiToWide;

namespace {

// Gives the controller a constant tick count, so nothing it derives from time differs between
// runs.
class TFixedTicks : public ITickSource {
public:
    uint32_t GetTickCount() override { return 1000; }
};

// Implements the host with public fields that tests read and set. It counts shortcut switches,
// records every question, error and loaded form, and answers each confirmation with answer.
class FakeBookmarkHost : public IBookmarkHost {
public:
    QAction* AddBookmarkAction() override { return &add; }
    void DisableShortcuts() override { ++disabled; }
    void EnableShortcuts() override { ++enabled; }
    bool Confirm(const QString& question) override {
        questions << question;
        return answer;
    }
    void ShowError(const QString& text) override { errors << text; }
    void LoadFormPosition(QWidget* form) override { loaded << form->objectName(); }
    void SaveFormPosition(const QWidget*) override {}

    QAction add{"Add Bookmark Here"};
    bool answer = true;
    int disabled = 0;
    int enabled = 0;
    QStringList questions;
    QStringList errors;
    QStringList loaded;
};

// The "Info" stream of a storage file as the file holds it.
std::string InfoStream(const std::string& file) {
    CompoundFile storage;
    EXPECT_TRUE(storage.Open(file, CompoundFile::Access::Read, false));
    const std::string* info = storage.Stream(u"Info");
    // A file without an Info stream reads as an empty string.
    return info != nullptr ? *info : std::string();
}

class BookMarkTest : public TControllerTest {
protected:
    // The controller is built with the fixed ticks, and the form is bound to it before any test
    // opens a file.
    BookMarkTest() : control_(hub_, std::make_unique<TFixedTicks>()) {
        form_.Bind(&control_);
        // Adding asks the core, which saves the state and its slot in the file.
        QObject::connect(&host_.add, &QAction::triggered, [this] {
            control_.AddBookmark(u"Added");
        });
        // When the core is asked to save the playing state, the test writes that state into the
        // file itself. So every added bookmark is named Added and sits at position 99.
        core_->during = [this](uint32_t order, void*) {
            if (order == kOrderSaveDvdState) {
                StateFileWriter::AddIndexedState(file_, "Added", 1, 1, 99, "state");
            }
        };
        // An answer of 0 makes saving, deleting and restoring succeed; tests set -1 to make the
        // core refuse.
        core_->answers[kOrderSaveDvdState] = 0;
        core_->answers[kOrderDeleteDvdState] = 0;
        core_->answers[kOrderRestoreDvdState] = 0;
    }

    void Open(const std::vector<std::string>& names) {
        // Each name gets its own state at position i * 1000, so three names sit at 0, 1000 and
        // 2000.
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_TRUE(StateFileWriter::AddIndexedState(file_, names[i], 1, 1, static_cast<uint32_t>(i * 1000),
                                                         "state " + names[i]));
        }
        control_.SetStorageFile(AnsiToWide(file_).c_str());
        // Clears the orders recorded so far, so later checks see only the orders the test itself
        // caused.
        core_->TakeOrders();
    }

    // The names the list shows, and the names the file holds.
    QStringList Shown() const {
        QStringList names;
        for (int row = 0; row < Grid()->model()->rowCount(); ++row) {
            names << Grid()->model()->index(row, 0).data().toString();
        }
        return names;
    }
    QStringList Stored() const {
        TPointer<TBookmarksEntry> list;
        int32_t startup = -1;
        // The start-up index is decoded here but not used; only the names are compared.
        TBookmarkIndex::Decode(InfoStream(file_), list, startup);
        QStringList names;
        for (const TBookmarksEntry* entry = list.Head; entry != nullptr; entry = entry->Next) {
            names << QString::fromStdU16String(AnsiToWide(entry->Name));
        }
        return names;
    }

    TBookmarkGrid* Grid() const { return form_.Grid(); }
    void Select(int row) { Grid()->setCurrentIndex(Grid()->model()->index(row, 0)); }
    QRect RowRect(int row) const { return Grid()->visualRect(Grid()->model()->index(row, 0)); }

    void ShowForm() {
        form_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }

    // Opens the name editor of the current row as a slow second click does.
    QLineEdit* OpenEditor() {
        // RenameCurrent opens the editor directly instead of through a timed click. The editor is
        // then found as the index widget of the current row.
        form_.RenameCurrent();
        auto* editor = qobject_cast<QLineEdit*>(Grid()->indexWidget(Grid()->currentIndex()));
        EXPECT_TRUE(editor != nullptr && editor->objectName() == "Ed_Name");
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    TempDir dir_;
    // Members are built in declaration order. The temporary folder exists before file_ takes a
    // path inside it, and host_ exists before the form that is given it.
    std::string file_ = dir_.Path("clip.dsi");
    TBookmarkControl control_;
    FakeBookmarkHost host_;
    TBookMark form_{host_};
};

} // namespace

TEST_F(BookMarkTest, ComponentsCarryTheirNames) {
    // Checks the form's object names, its title, its popup menu and the position the host loads
    // for it.
    EXPECT_EQ(form_.objectName(), "BookMark");
    EXPECT_EQ(form_.windowTitle(), "Bookmarks");
    for (const char* name : {"Pn_Caption", "Lb_Caption", "Lb_AddBookMark", "Lb_Close", "Str_Book"}) {
        EXPECT_NE(form_.findChild<QWidget*>(name), nullptr) << name;
    }
    EXPECT_EQ(form_.CaptionLabel()->text(), "Bookmarks");
    EXPECT_EQ(form_.AddLabel()->toolTip(), "Add a Bookmark");
    EXPECT_EQ(form_.Popup()->objectName(), "BookPopup");
    // Separators are listed as "-", so the whole menu is compared as one list.
    QStringList items;
    for (QAction* action : form_.Popup()->actions()) {
        items << (action->isSeparator() ? "-" : action->text());
    }
    EXPECT_EQ(items, (QStringList{"&Delete bookmark", "-", "Re&name bookmark", "-", "&Set bookmark as startup point",
                                  "-", "&Close"}));
    EXPECT_EQ(host_.loaded, QStringList{"BookMark"});
    EXPECT_GE(form_.minimumWidth(), TBookMark::kMinimumWidth);
}

TEST_F(BookMarkTest, TheListFollowsTheControllerAndHidesWhileEmpty) {
    ShowForm();
    // The list stays hidden while the controller has no bookmarks, and appears once three are
    // opened.
    EXPECT_FALSE(Grid()->isVisible());
    Open({"One", "Two", "Three"});
    EXPECT_TRUE(Grid()->isVisible());
    EXPECT_EQ(Shown(), (QStringList{"One", "Two", "Three"}));

    // Insert in the list adds one at the playing position; so does the caption's link.
    QTest::keyClick(Grid(), Qt::Key_Insert);
    EXPECT_EQ(Shown(), (QStringList{"One", "Two", "Three", "Added"}));
    // The caption's link adds through the host's action. Both additions are named Added, so the
    // file holds five bookmarks.
    QTest::mouseClick(form_.AddLabel(), Qt::LeftButton);
    EXPECT_EQ(Stored(), (QStringList{"One", "Two", "Three", "Added", "Added"}));

    // Closing the file and clearing the controller empties the list, which hides again.
    control_.SetStorageFile(nullptr);
    control_.Clear(false);
    EXPECT_FALSE(Grid()->isVisible());
}

// However narrow the window was left, each bookmark's name is read whole: the window widens to the
// longest name and cannot be made narrower than it.
TEST_F(BookMarkTest, EveryNameIsShownWhole) {
    ShowForm();
    // The window starts at its minimum width before the names arrive.
    form_.resize(TBookMark::kMinimumWidth, 300);
    const std::string longest = "Title : 1 Chapter :12  Time :  1:02:03 and a note of my own";
    Open({"Time :  0:00:12", longest});
    for (int row = 0; row < 2; ++row) {
        const QString name = Grid()->model()->index(row, 0).data().toString();
        SCOPED_TRACE(name.toStdString());
        const int text = Grid()->fontMetrics().horizontalAdvance(name);
        // Each row must fit the indent plus the text width and still end inside the viewport, so
        // no name needs horizontal scrolling.
        EXPECT_GE(RowRect(row).width(), TBookmarkDelegate::kTextIndent + text);
        EXPECT_LE(RowRect(row).right(), Grid()->viewport()->width());
    }
    const int fitted = form_.width();
    // Asking for the minimum width again leaves the fitted width, because that width is now the
    // lower bound.
    form_.resize(TBookMark::kMinimumWidth, 300);
    EXPECT_EQ(form_.width(), fitted);
}

TEST_F(BookMarkTest, TheFirstBookmarkShowsTheList) {
    ShowForm();
    // A file with no bookmarks keeps the list hidden until AddBookmark adds the first one.
    control_.SetStorageFile(AnsiToWide(file_).c_str());
    EXPECT_FALSE(Grid()->isVisible());
    form_.AddBookmark();
    EXPECT_TRUE(Grid()->isVisible());
    EXPECT_EQ(Shown(), QStringList{"Added"});
}

TEST_F(BookMarkTest, RenamingStoresOnlyAChangedNameThatIsNotEmpty) {
    ShowForm();
    Open({"One", "Two"});
    struct Case {
        const char* typed;
        Qt::Key key; // Escape cancels; Enter stores
        QStringList stored;
    };
    // The cases run in order on the same row. Escape keeps both names, Return with an empty text
    // stores nothing, and Return with a name given as UTF-8 escapes replaces Two.
    const Case cases[] = {
        {"Kept", Qt::Key_Escape, {"One", "Two"}},
        {"", Qt::Key_Return, {"One", "Two"}},
        {"Zwei \xc3\xa9t\xc3\xa9", Qt::Key_Return, {"One", QString::fromUtf8("Zwei \xc3\xa9t\xc3\xa9")}},
    };
    for (const Case& c : cases) {
        Select(1);
        QLineEdit* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->maxLength(), TBookmarkDelegate::kMaxNameLength);
        editor->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(editor, c.key);
        // Lets the closed editor's commit reach the model before the file is read.
        QApplication::processEvents();
        EXPECT_EQ(Stored(), c.stored) << c.typed;
    }
    EXPECT_EQ(Shown(), (QStringList{"One", QString::fromUtf8("Zwei \xc3\xa9t\xc3\xa9")}));
    EXPECT_EQ(Grid()->currentIndex().row(), 1) << "the renamed bookmark stays current";

    // Insert while the editor has the focus adds nothing; leaving the editor stores its name.
    Select(0);
    // Insert goes to the editor, so the list's add shortcut does not fire. Moving the focus back
    // to the list closes the editor and commits First.
    QLineEdit* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText("First");
    QTest::keyClick(editor, Qt::Key_Insert);
    Grid()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Stored(), (QStringList{"First", QString::fromUtf8("Zwei \xc3\xa9t\xc3\xa9")}));
    // No rename in this test may produce an error.
    EXPECT_TRUE(host_.errors.isEmpty()) << host_.errors.join("\n").toStdString();
}

TEST_F(BookMarkTest, DraggingMovesTheCurrentBookmarkToTheRowUnderThePointer) {
    ShowForm();
    Open({"A", "B", "C", "D"});
    struct Case {
        int from;
        int onto; // -1: below the last row
        QStringList stored;
    };
    // Traced on A B C D. C moved from 2 onto 0 gives C A B D. Row 0 (C) dropped below the rows
    // goes to the last row, 3, giving A B D C. Row 1 dropped onto itself asks for nothing. C moved
    // from 3 onto 2 gives A B C D again.
    const Case cases[] = {
        {2, 0, {"C", "A", "B", "D"}},
        {0, -1, {"A", "B", "D", "C"}},
        {1, 1, {"A", "B", "D", "C"}},
        {3, 2, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        Select(c.from);
        // For -1 the point lies 20 pixels under the last row, where indexAt finds no row.
        const QPoint point = c.onto >= 0 ? RowRect(c.onto).center() : RowRect(3).bottomLeft() + QPoint(5, 20);
        // Calls DropAt directly, without the drag events, so only the move itself is tested.
        Grid()->DropAt(point);
        EXPECT_EQ(Stored(), c.stored) << c.from << " onto " << c.onto;
        EXPECT_EQ(Shown(), c.stored);
    }
    // The last case left C, the row that was moved, at row 2.
    EXPECT_EQ(Grid()->currentIndex().row(), 2) << "the moved bookmark stays current";
}

TEST_F(BookMarkTest, DeletingAsksFirstAndRemovesTheStateFromTheFile) {
    ShowForm();
    Open({"A", "B", "C"});
    Select(1);
    // Declining asks the question once, changes nothing and sends the core no order.
    host_.answer = false;
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(host_.questions, QStringList{"Delete the bookmark \"B\"?"});
    EXPECT_EQ(Stored(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(core_->TakeOrders().empty());

    host_.answer = true;
    // Accepting deletes B from the file and sends exactly one delete order.
    QTest::keyClick(Grid(), Qt::Key_Delete);
    EXPECT_EQ(Stored(), (QStringList{"A", "C"}));
    EXPECT_EQ(Shown(), (QStringList{"A", "C"}));
    const std::vector<TRecordingCore::TOrder> orders = core_->TakeOrders();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].order, kOrderDeleteDvdState);

    // The core cannot delete the state: the bookmark stays and the user is told.
    core_->answers[kOrderDeleteDvdState] = -1;
    Select(0);
    // The popup's delete action is the path tried when the core refuses.
    form_.Popup()->findChild<QAction*>("Me_Deletebookmark")->trigger();
    EXPECT_EQ(Stored(), (QStringList{"A", "C"}));
    EXPECT_EQ(host_.errors, QStringList{"The bookmark \"A\" cannot be deleted"});
}

TEST_F(BookMarkTest, PlayingFromABookmarkAsksTheCoreToRestoreItsState) {
    ShowForm();
    Open({"A", "B"});
    Select(1);
    // As a window system delivers it: a press, then the double click and its release.
    QTest::mousePress(Grid()->viewport(), Qt::LeftButton, {}, RowRect(1).center());
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, RowRect(1).center());
    QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, {}, RowRect(1).center());
    std::vector<TRecordingCore::TOrder> orders = core_->TakeOrders();
    // One restore order comes from the double click, and Return on the current row adds a second.
    EXPECT_EQ(orders.size(), 1u) << "the double click";
    QTest::keyClick(Grid(), Qt::Key_Return);
    std::ranges::copy(core_->TakeOrders(), std::back_inserter(orders));
    ASSERT_EQ(orders.size(), 2u) << "and Enter";
    for (const TRecordingCore::TOrder& order : orders) {
        EXPECT_EQ(order.order, kOrderRestoreDvdState);
        TOrderDvdState record{};
        // Copies at most the record's size, so a shorter recording leaves the rest of record
        // zeroed.
        std::memcpy(&record, order.record.data(), std::min(order.record.size(), sizeof record));
        // Both orders name the stream of the second bookmark.
        EXPECT_EQ(std::u16string(record.streamName), u"B0002");
    }
    // The name editor either does not exist or stays hidden.
    EXPECT_FALSE(Grid()->findChild<QLineEdit*>("Ed_Name") && Grid()->findChild<QLineEdit*>("Ed_Name")->isVisible())
        << "a double click never opens the editor";

    // A refused restore is reported with the bookmark's name.
    core_->answers[kOrderRestoreDvdState] = -1;
    form_.GoToCurrent();
    EXPECT_EQ(host_.errors, QStringList{"The bookmark \"B\" cannot be played"});
}

TEST_F(BookMarkTest, TheStartupPointTogglesAndIsDrawnLightOnGrey) {
    ShowForm();
    Open({"A", "B"});
    Select(1);
    QAction* toggle = form_.Popup()->findChild<QAction*>("Me_Setbookmarkasstartuppoint");
    // The toggle stores the start-up index in the controller and in the file's index.
    toggle->trigger();
    EXPECT_EQ(control_.StartupBookmark(), 1);
    TPointer<TBookmarksEntry> list;
    int32_t startup = -1;
    ASSERT_TRUE(TBookmarkIndex::Decode(InfoStream(file_), list, startup));
    EXPECT_EQ(startup, 1);

    Select(0);
    // When the viewport is grabbed, row 0 is current and row 1 is the start-up row.
    const QImage image = Grid()->viewport()->grab().toImage();
    // Row 1 is filled with the grid-line colour. Row 0's top edge carries the green frame, and
    // four pixels in, before the text indent, is the plain background.
    EXPECT_EQ(QColor(image.pixel(RowRect(1).topLeft() + QPoint(2, 1))), TBookmarkDelegate::kGridLine);
    EXPECT_EQ(QColor(image.pixel(RowRect(0).topLeft() + QPoint(2, 0))), TBookmarkDelegate::kCurrentFrame);
    EXPECT_EQ(QColor(image.pixel(RowRect(0).topLeft() + QPoint(4, 4))), TBookmarkDelegate::kBackground);

    Select(1);
    // Triggering again on the start-up row clears it to -1.
    toggle->trigger();
    EXPECT_EQ(control_.StartupBookmark(), -1);
}

TEST_F(BookMarkTest, AFileThatBreaksUnderTheManagerIsLeftAsItIs) {
    ShowForm();
    Open({"A", "B", "C"});
    // Another program cuts the index short: no change is written over it, and the user is told.
    ASSERT_TRUE(StateFileWriter::SaveNamedState(file_, u"Info", std::string(7000, 'x')));
    Select(2);
    // Moving C to row 0 fails on the broken index. The error names C, and the 7000 bytes stay
    // exactly as written.
    Grid()->DropAt(RowRect(0).center());
    EXPECT_EQ(host_.errors, QStringList{"The bookmark \"C\" cannot be moved"});
    EXPECT_EQ(InfoStream(file_), std::string(7000, 'x'));
    EXPECT_FALSE(Grid()->isVisible()) << "the list shows what the file holds: nothing readable";

    // A name that fills its slot without an end, and bytes of no use as text, are shown cut and safe.
    TPointer<TBookmarksEntry> list;
    TBookmarksEntry* entry = list.Add();
    std::strcpy(entry->Identifier, "B0001");
    // The name fills its whole slot with a byte that is not text, and has no terminator.
    std::memset(entry->Name, '\xff', sizeof entry->Name);
    const std::string index = TBookmarkIndex::Encode(list, 5);
    ASSERT_TRUE(StateFileWriter::SaveNamedState(file_, u"Info", index));
    // Reloading reads the index built by hand, which holds one bookmark.
    control_.Load();
    ASSERT_EQ(Shown().size(), 1);
    // The shown name is one character shorter than the slot.
    EXPECT_EQ(Shown()[0].size(), static_cast<int>(sizeof(TBookmarksEntry::Name)) - 1);
    QTest::keyClick(Grid(), Qt::Key_Insert); // the file still takes new bookmarks
    // Insert still adds to this file, which then holds two bookmarks.
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(BookMarkTest, TheWindowLendsTheShortcutsAndClosesByEscapeOrItsLabel) {
    ShowForm();
    // Activating the window switches the player's shortcuts off at least once.
    form_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
    EXPECT_GE(host_.disabled, 1);
    // Escape hides the form and gives the shortcuts back; after the form is shown again, the close
    // label hides it too.
    QTest::keyClick(&form_, Qt::Key_Escape);
    EXPECT_FALSE(form_.isVisible());
    EXPECT_GE(host_.enabled, 1);
    ShowForm();
    QTest::mouseClick(form_.CloseLabel(), Qt::LeftButton);
    EXPECT_FALSE(form_.isVisible());
}
