// The file manager form over a fake main window: the tree's roots and the walk to a folder, what the
// list shows and the commands it sends, the history, drops and its settings.
#include "player/dialogs/filemanager/IFileManHost.h"
#include "player/dialogs/filemanager/TFileListModel.h"
#include "player/dialogs/filemanager/TFileMan.h"

#include "foundation/IniFile.h"
#include "subtitles/menus/NetMenu.h"
#include "subtitles/menus/TNetMenuLook.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The fake host keeps each command the form sends in a string list. It serves volumes, history and
// folders from fields the tests set, so assertions read exactly what the form asked for.
class FakeFileManHost : public IFileManHost {
public:
    // The directory is held by reference. The fixture declares dir_ before host_, so the directory
    // outlives the host.
    explicit FakeFileManHost(const QTemporaryDir& dir) : dir_(dir) {}

    // Only names ending in ".avi" are media (kind 1), and every other name gets -1. That is why
    // notes.txt shows only after Ac_ShowAllFiles.
    int32_t FileKind(const QString& name) const override { return name.endsWith(".avi") ? 1 : -1; }
    QString MediaFolder() const override { return media; }
    // The disc-image folder is empty, yet TreeHasTheRoots still expects its root, "My DVD Iso".
    QString DiscImageFolder() const override { return {}; }
    std::vector<ShellVolume> Volumes() const override {
        // There are three volumes, one of each type. The first is the temporary directory itself,
        // which lets GoToFolder walk from "volume" down to a/b. The stick and disc paths are never
        // created.
        std::vector<ShellVolume> volumes = {{dir_.path(), "volume", ShellVolume::Type::Fixed},
                                            {dir_.filePath("stick"), "stick", ShellVolume::Type::Removable},
                                            {dir_.filePath("disc"), "disc", ShellVolume::Type::Optical}};
        // Volumes in extraVolumes follow the three fixed ones. A test can set them after the form
        // exists, and they take effect at the next RebuildTree.
        volumes.insert(volumes.end(), extraVolumes.begin(), extraVolumes.end());
        return volumes;
    }
    std::vector<FileManHistoryEntry> History() const override { return history; }
    void ClearHistory() override { history.clear(); }
    // Each question is logged, and the reply is whatever `answer` holds. This lets a test count
    // the questions and choose the outcome.
    bool Confirm(const QString& question) override {
        questions << question;
        return answer;
    }
    void OpenFile(const QString& path) override { played << path; }
    void EnqueueFile(const QString& path) override { queued << path; }
    void AddFolderToPlaylist(const QString& folder) override { queuedFolders << folder; }
    void ShowMediaInfo(const QString& path) override { informed << path; }
    void ShowPlaylist() override {}
    void RememberLastFilePath(const QString& path) override { remembered << path; }
    // The settings file lies in the temporary directory, so a restart test reads back what the
    // form wrote and nothing outlives the test.
    QString SettingsFile() const override { return dir_.filePath("Tovrin.ini"); }
    // No position is ever loaded or saved, so the form never has a place of its own and opens at
    // its default size.
    void LoadFormPosition(QWidget*) override {}
    void SaveFormPosition(const QWidget*) override {}
    // Shortcut changes are logged as "off" and "on" in call order.
    void DisableShortcuts() override { shortcuts << "off"; }
    void EnableShortcuts() override { shortcuts << "on"; }

    const QTemporaryDir& dir_;
    std::vector<ShellVolume> extraVolumes;
    QString media;
    std::vector<FileManHistoryEntry> history;
    bool answer = false;
    QStringList questions, played, queued, queuedFolders, informed, remembered, shortcuts;
};

void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class FileManTest : public ::testing::Test {
protected:
    // The menu look goes in before the form is made, which is the order
    // ThePopupMenuIsDrawnInTheMenuLook relies on.
    void SetUp() override {
        // The player's start-up installs the menu look before it makes the forms.
        TNetMenuLook::Install();
        // a/b holds two .avi files and one .txt file. media holds song.avi and is served as the
        // host's media folder.
        ASSERT_TRUE(QDir(dir_.path()).mkpath("a/b"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("media"));
        Touch(dir_.filePath("a/b/clip.avi"));
        Touch(dir_.filePath("a/b/notes.txt"));
        Touch(dir_.filePath("a/b/other.avi"));
        Touch(dir_.filePath("media/song.avi"));
        // The media folder is set before the form is constructed, so the form sees it from the
        // start.
        host_.media = dir_.filePath("media");
        form_ = std::make_unique<TFileMan>(host_);
        // Showing the form here means its first show has already happened when each test starts.
        // ThePlayersShortcutsStandBackWhileTheFormIsShown relies on that.
        form_->show();
    }
    // Names come from the model's items in the model's order, not from what a view draws.
    QStringList Listed() const {
        QStringList names;
        for (const ShellItem& item : form_->Model().Items()) {
            names << item.DisplayName;
        }
        return names;
    }
    // Widgets and actions are looked up by object name, so the form's children have to keep these
    // names.
    QTreeWidget* Tree() const { return form_->findChild<QTreeWidget*>("Tr_File"); }
    QAction* Action(const char* name) const { return form_->findChild<QAction*>(name); }
    // The list is a stack of views, and the view style picks the page. Tests therefore always act
    // on the page currently shown.
    QAbstractItemView* View() const {
        return qobject_cast<QAbstractItemView*>(
            form_->findChild<QStackedWidget*>("Lv_FileList")->currentWidget());
    }
    // The current index is set and its whole row selected, clearing any other selection, as a
    // plain click would.
    void Select(int row) const {
        View()->selectionModel()->setCurrentIndex(
            form_->Model().index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Members are built in this order and destroyed in reverse. form_ goes first, before the host
    // it refers to, and dir_ is removed last.
    QTemporaryDir dir_;
    FakeFileManHost host_{dir_};
    std::unique_ptr<TFileMan> form_;
};

// Desktop is the only top-level node, and its four roots come in this order. The first child of My
// Computer is the first volume.
TEST_F(FileManTest, TreeHasTheRoots) {
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), "Desktop");
    QStringList roots;
    for (int i = 0; i < root->childCount(); ++i) {
        roots << root->child(i)->text(0);
    }
    EXPECT_EQ(roots, QStringList({"My Media Files", "My DVD Iso", "History", "My Computer"}));
    EXPECT_EQ(root->child(3)->child(0)->text(0), "volume");
}

// The collection is checked for its name and its count of six texts. Three texts are then
// replaced, and RebuildTree must show them on the roots.
TEST_F(FileManTest, TheRootsTakeTheirNamesFromTheFormsStrings) {
    TStringCollection& strings = form_->Strings();
    EXPECT_EQ(strings.Name, "FileMan");
    EXPECT_EQ(strings.Count(), 6);
    EXPECT_EQ(strings.GetText("Str_ClearPlaylist"), u"Do you want clear the playlist ?");
    strings.SetText("Str_Desktop", u"Bureau");
    strings.SetText("Str_History", u"Verlauf");
    strings.SetText("Str_MyComputer", u"Poste de travail");
    form_->RebuildTree();
    QTreeWidgetItem* root = Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), "Bureau");
    EXPECT_EQ(root->child(2)->text(0), "Verlauf");
    EXPECT_EQ(root->child(3)->text(0), "Poste de travail");
}

TEST_F(FileManTest, DrivesShowTheirTypesPictureAndFoldersOpenWhenSelected) {
    QTreeWidgetItem* computer = Tree()->topLevelItem(0)->child(3);
    ASSERT_EQ(computer->childCount(), 3);
    // Icons are compared as 16-pixel images, since QIcon values cannot be compared directly.
    const auto key = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    const QImage fixed = key(computer->child(0)->icon(0));
    const QImage removable = key(computer->child(1)->icon(0));
    const QImage optical = key(computer->child(2)->icon(0));
    EXPECT_FALSE(fixed.isNull());
    EXPECT_NE(fixed, removable);
    EXPECT_NE(fixed, optical);
    EXPECT_NE(removable, optical);
    EXPECT_TRUE(computer->icon(0).isNull()) << "My Computer has no picture";
    EXPECT_FALSE(Tree()->topLevelItem(0)->child(2)->icon(0).isNull()) << "History has one";

    // A folder's icon must render differently in Selected mode than in Normal mode.
    form_->GoToFolder(dir_.filePath("a/b"));
    QTreeWidgetItem* folder = Tree()->currentItem();
    ASSERT_NE(folder, nullptr);
    ASSERT_EQ(folder->text(0), "b");
    EXPECT_NE(folder->icon(0).pixmap(16, QIcon::Normal).toImage(),
              folder->icon(0).pixmap(16, QIcon::Selected).toImage())
        << "a folder shows open while selected";
}

// Hiding the form sends exactly one "on". Showing it again sends "off" first.
TEST_F(FileManTest, ThePlayersShortcutsStandBackWhileTheFormIsShown) {
    EXPECT_TRUE(host_.shortcuts.contains("off")) << "showing the form";
    host_.shortcuts.clear();
    form_->hide();
    EXPECT_EQ(host_.shortcuts, QStringList{"on"});
    host_.shortcuts.clear();
    form_->show();
    EXPECT_EQ(host_.shortcuts.value(0), "off");
}

// The tree shows every name whole: the roots and the drives fit the pane when the tree is built, and a
// folder deep down with a long name is wider than the pane: scrolled to, its name from its start, never cut.
TEST_F(FileManTest, TheTreeShowsItsNamesWhole) {
    const QString deepFolder =
        QStringLiteral("a/b/c/d/e/f/g/h/i/j/k/l/a folder whose name is much longer than the pane is wide");
    ASSERT_TRUE(QDir(dir_.path()).mkpath(deepFolder));
    // The extra volume reuses the media folder's path but has a long label, so only its label
    // widens the tree.
    host_.extraVolumes = {{dir_.filePath("media"), "A memory stick with a label that is rather long",
                           ShellVolume::Type::Removable}};
    form_->resize(700, 400);
    form_->RebuildTree();
    QTreeWidget* tree = Tree();
    // A node needs room for its text plus the tree's icon width.
    const auto textWidth = [tree](const QTreeWidgetItem* node) {
        return tree->fontMetrics().horizontalAdvance(node->text(0)) + tree->iconSize().width();
    };
    for (QTreeWidgetItemIterator node(tree); *node != nullptr; ++node) {
        SCOPED_TRACE((*node)->text(0).toStdString());
        const QRect cell = tree->visualItemRect(*node);
        EXPECT_GE(cell.width(), textWidth(*node));
        EXPECT_LE(cell.left() + textWidth(*node), tree->viewport()->width()) << "seen without scrolling";
    }
    form_->GoToFolder(dir_.filePath(deepFolder));
    QTreeWidgetItem* deep = tree->currentItem();
    ASSERT_NE(deep, nullptr);
    ASSERT_EQ(deep->text(0), QFileInfo(deepFolder).fileName());
    const QRect name = tree->visualItemRect(deep);
    EXPECT_GE(name.width(), textWidth(deep));
    // The column is wider than the viewport, so the tree scrolls sideways. The next checks show it
    // was scrolled to the start of the name, not to its end.
    EXPECT_GT(tree->columnWidth(0), tree->viewport()->width()) << "the column is wider than the pane";
    EXPECT_GE(name.left(), 0) << "scrolled to its start";
    // The name starts in the left half of the pane, not past its edge.
    EXPECT_LT(name.left(), tree->viewport()->width() / 2)
        << name.left() << " of " << tree->viewport()->width();
}

// Until it keeps a place of its own, the form opens with the tree's roots whole beside every column of the
// detailed list, and it has a sizing border.
TEST_F(FileManTest, OpensWideEnoughForTheTreeAndTheListsColumns) {
    // A fresh form is made so the details style is set before its first show.
    form_.reset();
    form_ = std::make_unique<TFileMan>(host_);
    form_->SetViewStyle(TFileMan::kDetails);
    form_->show();
    // Waiting until the window is exposed lets the layout settle before the widths are measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    auto* details = qobject_cast<QTreeView*>(View());
    ASSERT_NE(details, nullptr);
    // The header's length is the total width of all columns.
    EXPECT_LE(details->header()->length(), details->viewport()->width()) << "every column in sight";
    QTreeWidget* tree = Tree();
    for (QTreeWidgetItemIterator node(tree); *node != nullptr; ++node) {
        SCOPED_TRACE((*node)->text(0).toStdString());
        const QRect cell = tree->visualItemRect(*node);
        EXPECT_LE(cell.left() + tree->fontMetrics().horizontalAdvance((*node)->text(0)),
                  tree->viewport()->width());
    }
    // The four sizing grips must be visible.
    for (const char* grip : {"Sz_Top", "Sz_Bottom", "Sz_Left", "Sz_Right"}) {
        EXPECT_TRUE(form_->findChild<QWidget*>(grip)->isVisible()) << grip;
    }
}

// A folder opened in the tree widens the tree's pane for the names of its subfolders, as far as the list
// beside it allows.
TEST_F(FileManTest, AnOpenedFolderWidensTheTreeForTheNamesInIt) {
    const QString longName = QStringLiteral("a subfolder whose name is longer than the pane");
    ASSERT_TRUE(QDir(dir_.path()).mkpath("media/" + longName));
    // The form is made wide enough that the tree's pane has room to grow.
    form_->resize(800, 400);
    form_->RebuildTree();
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* media = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(media->text(0), "My Media Files");
    const int paneBefore = tree->viewport()->width();
    tree->expandItem(media);
    // Pending events run before the pane's width is read again.
    QApplication::processEvents();
    ASSERT_EQ(media->childCount(), 1);
    QTreeWidgetItem* sub = media->child(0);
    ASSERT_EQ(sub->text(0), longName);
    const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    EXPECT_GT(tree->viewport()->width(), paneBefore);
    EXPECT_LE(tree->visualItemRect(sub).left() + icon + tree->fontMetrics().horizontalAdvance(longName),
              tree->viewport()->width())
        << "the name in sight";
    auto* splitter = form_->findChild<QSplitter*>("Splitter2");
    // Splitter2's second pane holds the list, and it must not shrink below kMinimumPaneWidth.
    EXPECT_GE(splitter->sizes().value(1), TFileMan::kMinimumPaneWidth) << "the list keeps its room";
}

// The folder opened last lies deep below many others: it opens in sight with its name, and the scroll bars
// the wide tree brings do not cover it.
TEST_F(FileManTest, AFolderOpenedBelowManyOthersIsInSightAboveTheScrollBars) {
    // The 40 sibling folders, f00 to f39 with their numbers padded to two digits, make the tree
    // tall under a/b.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("a/b/f%1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    const QString target = QStringLiteral("a/b/zz/y/x/w/v/u/t/s/media folder");
    ASSERT_TRUE(QDir(dir_.path()).mkpath(target));
    form_->hide();
    form_->resize(480, 480); // narrow enough that the tree stays wider than its pane
    // ShowAt shows the hidden form and opens the tree at the deep target.
    form_->ShowAt(dir_.filePath(target));
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* opened = tree->currentItem();
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->text(0), QStringLiteral("media folder"));
    // The horizontal scroll bar may show up only after later events, so the wait lasts up to 5000
    // ms.
    ASSERT_TRUE(QTest::qWaitFor([tree] { return tree->horizontalScrollBar()->isVisible(); }, 5000))
        << "the tree is wider than its pane";
    const QRect place = tree->visualItemRect(opened);
    EXPECT_GE(place.top(), 0);
    // The viewport excludes the scroll bar, so a bottom edge within its height is not covered.
    EXPECT_LE(place.bottom(), tree->viewport()->height()) << "the scroll bar covers it";
    EXPECT_GE(place.left(), 0) << "its name starts in sight";
    const int icon = tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
    EXPECT_LE(place.left() + icon + tree->fontMetrics().horizontalAdvance(opened->text(0)),
              tree->viewport()->width())
        << "its name ends in sight";
}

// The popup menu and its sub-menu are drawn in the programs' menu look.
TEST_F(FileManTest, ThePopupMenuIsDrawnInTheMenuLook) {
    auto* popup = form_->findChild<QMenu*>("FileListPopup");
    ASSERT_NE(popup, nullptr);
    // The popup's sub-menus are its QMenu children, and each one must have the menu style too.
    QList<QMenu*> menus = popup->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    menus.prepend(popup);
    for (QMenu* menu : menus) {
        menu->ensurePolished();
        EXPECT_NE(dynamic_cast<TNetMenuStyle*>(menu->style()), nullptr);
    }
    // Items have the measured height of the look.
    NetMenuItem item;
    item.Caption = "Open File";
    int width = 0;
    int height = 0;
    // MeasureNetMenuItem fills in the width and height of an item with this caption. The popup's
    // first action must have that height.
    MeasureNetMenuItem(item, width, height);
    EXPECT_EQ(popup->actionGeometry(popup->actions().front()).height(), height);
}

TEST_F(FileManTest, TheSplitterShowsADottedLineAlongItsMiddle) {
    auto* splitter = form_->findChild<QSplitter*>("Splitter2");
    ASSERT_NE(splitter, nullptr);
    QSplitterHandle* handle = splitter->handle(1);
    ASSERT_NE(handle, nullptr);
    // The handle is given a fixed 6 by 60 size so the grab is the same on every platform, and its
    // middle column is read.
    handle->resize(6, 60);
    const QImage picture = handle->grab().toImage();
    const int middle = picture.width() / 2;
    int dots = 0;
    int gaps = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // A pixel counts as a dot only if it has exactly the line's colour.
        const bool dot = picture.pixel(middle, y) == qRgb(0x82, 0x84, 0x81);
        dots += dot ? 1 : 0;
        gaps += dot ? 0 : 1;
    }
    EXPECT_GT(dots, 10);
    EXPECT_GT(gaps, 10) << "dotted, not solid";
    // The leftmost pixel column must not have the line's colour.
    EXPECT_NE(picture.pixel(0, 10), qRgb(0x82, 0x84, 0x81)) << "only the middle";
}

TEST_F(FileManTest, GoesToAFolderAndListsItsMedia) {
    // The trailing slash is accepted, and the current path and the path field show the folder
    // without it.
    form_->GoToFolder(dir_.filePath("a/b/"));
    ASSERT_NE(Tree()->currentItem(), nullptr);
    EXPECT_EQ(Tree()->currentItem()->text(0), "b");
    EXPECT_EQ(Tree()->currentItem()->parent()->text(0), "a");
    EXPECT_EQ(form_->CurrentPath(), dir_.filePath("a/b"));
    EXPECT_EQ(form_->findChild<QLineEdit*>("Ed_Path")->text(), dir_.filePath("a/b"));
    EXPECT_EQ(Listed(), QStringList({"clip.avi", "other.avi"}));

    Action("Ac_ShowAllFiles")->trigger();
    EXPECT_EQ(Listed(), QStringList({"clip.avi", "notes.txt", "other.avi"}));

    // A path with a missing part, or relative, leaves the selection where it was.
    QTreeWidgetItem* before = Tree()->currentItem();
    // The three calls cover a missing part, a relative path and an absolute path on no volume.
    form_->GoToFolder(dir_.filePath("a/missing"));
    form_->GoToFolder("a/b");
    form_->GoToFolder("/nowhere/at/all");
    EXPECT_EQ(Tree()->currentItem(), before);

    // The media folder maps to its root node, not to a folder found under a volume.
    form_->GoToFolder(dir_.filePath("media"));
    EXPECT_EQ(Tree()->currentItem()->text(0), "My Media Files");
    EXPECT_EQ(Listed(), QStringList({"song.avi"}));
}

TEST_F(FileManTest, OpensAndQueuesTheSelection) {
    form_->GoToFolder(dir_.filePath("a/b"));
    Select(0);
    // Only the current row, clip.avi, is played.
    Action("Ac_OpenFile")->trigger();
    EXPECT_EQ(host_.played, QStringList({dir_.filePath("a/b/clip.avi")}));
    View()->selectAll();
    // With every row selected, both files are queued in list order.
    Action("Ac_AddFileToPlayList")->trigger();
    EXPECT_EQ(host_.queued, QStringList({dir_.filePath("a/b/clip.avi"), dir_.filePath("a/b/other.avi")}));
    // The whole current folder is queued once, whatever the selection.
    Action("Ac_AddDirectoryToPlayList")->trigger();
    EXPECT_EQ(host_.queuedFolders, QStringList({dir_.filePath("a/b")}));
    Select(1);
    // Media information goes to the current row, other.avi.
    Action("Ac_ShowProp")->trigger();
    EXPECT_EQ(host_.informed, QStringList({dir_.filePath("a/b/other.avi")}));

    // A folder in the list is entered, not played.
    form_->GoToFolder(dir_.filePath("a"));
    // With folders shown, a's only entry is b.
    Action("Ac_ShowDirectories")->trigger();
    ASSERT_EQ(Listed(), QStringList({"b"}));
    Select(0);
    Action("Ac_OpenFile")->trigger();
    EXPECT_EQ(Tree()->currentItem()->text(0), "b");
    // Entering b played nothing more.
    EXPECT_EQ(host_.played.size(), 1);
}

// The file list's menu acts on the item it was asked for over: it becomes the only selection, or joins the
// selection with Shift or Ctrl held.
TEST_F(FileManTest, ARightClickSelectsTheItemTheMenuActsOn) {
    form_->GoToFolder(dir_.filePath("a/b"));
    Action("Ac_ShowAllFiles")->trigger();
    ASSERT_EQ(Listed(), QStringList({"clip.avi", "notes.txt", "other.avi"}));
    // Row 0 is selected first each time, then the menu is asked for over row 2. Without a modifier
    // only row 2 stays selected; with Ctrl or Shift both rows are.
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        QStringList queued;
    } cases[] = {
        {"alone", Qt::NoModifier, {"other.avi"}},
        {"with Ctrl", Qt::ControlModifier, {"clip.avi", "other.avi"}},
        {"with Shift", Qt::ShiftModifier, {"clip.avi", "other.avi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(0);
        host_.queued.clear();
        const QPoint at = View()->visualRect(form_->Model().index(2, 0)).center();
        // The event carries the viewport position and its global equivalent, as a mouse right
        // click would.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, View()->viewport()->mapToGlobal(at),
                                  c.modifiers);
        QApplication::sendEvent(View()->viewport(), &request);
        auto* popup = form_->findChild<QMenu*>("FileListPopup");
        EXPECT_TRUE(popup->isVisible());
        // The menu closes without a choice. The action is then triggered directly, so it acts on
        // the selection the right click left.
        popup->close();
        Action("Ac_AddFileToPlayList")->trigger();
        QStringList queued;
        for (const QString& path : host_.queued) {
            queued << QFileInfo(path).fileName();
        }
        EXPECT_EQ(queued, c.queued);
    }
}

TEST_F(FileManTest, ClearingTheHistoryAsksFirst) {
    host_.history = {{"clip.avi", dir_.filePath("a/b/clip.avi")},
                     {"song.avi", dir_.filePath("media/song.avi")}};
    // Selecting the History node sets the current path to kHistoryPath and lists the entries'
    // names.
    Tree()->setCurrentItem(Tree()->topLevelItem(0)->child(2));
    EXPECT_EQ(form_->CurrentPath(), TFileMan::kHistoryPath);
    EXPECT_EQ(Listed(), QStringList({"clip.avi", "song.avi"}));

    host_.answer = false;
    // The answer is no, so the question is asked once and both entries remain.
    Action("Ac_ClearHistory")->trigger();
    EXPECT_EQ(host_.questions.size(), 1);
    EXPECT_EQ(host_.history.size(), 2u);

    host_.answer = true;
    Action("Ac_ClearHistory")->trigger();
    // The answer is yes, so the host clears the history. RefreshHistory then lists it again, now
    // empty.
    form_->RefreshHistory();
    EXPECT_EQ(host_.questions.size(), 2);
    EXPECT_TRUE(Listed().isEmpty());

    // Closing while the history is shown remembers no folder.
    form_->close();
    EXPECT_TRUE(host_.remembered.isEmpty());
}

// The wildcard URL names no existing file, so only song.avi is queued.
TEST_F(FileManTest, DropsFromOtherProgramsQueueFiles) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir_.filePath("a/b/*.avi")),
                  QUrl::fromLocalFile(dir_.filePath("media/song.avi"))});
    form_->QueueDroppedFiles(data);
    EXPECT_EQ(host_.queued, QStringList({dir_.filePath("media/song.avi")}));
}

TEST_F(FileManTest, SortColumnAndViewSurviveARestart) {
    form_->SetViewStyle(TFileMan::kDetails);
    form_->GoToFolder(dir_.filePath("a/b"));
    auto* details = qobject_cast<QTreeView*>(View());
    ASSERT_NE(details, nullptr);
    // Emitting the header's signal directly acts like a click. Section 0 is column 1, already
    // ascending, so it becomes -1, and the list runs other.avi then clip.avi.
    details->header()->sectionClicked(0);
    EXPECT_EQ(form_->SortColumn(), -1);
    EXPECT_EQ(Listed(), QStringList({"other.avi", "clip.avi"}));
    // The first click on section 1 sorts by column 2 ascending, and the second makes it -2.
    details->header()->sectionClicked(1);
    details->header()->sectionClicked(1);
    EXPECT_EQ(form_->SortColumn(), -2);

    // After the form is destroyed, the ini file's PlayList section holds the sort column and the
    // view style 4 (kDetails).
    form_.reset();
    IniFile ini;
    ASSERT_TRUE(ini.Load(host_.SettingsFile().toStdString().c_str()));
    EXPECT_EQ(ini.ReadInteger("PlayList", "SortColumn", 0), -2);
    EXPECT_EQ(ini.ReadInteger("PlayList", "ViewStyle", 0), 4);
    // A new form reads both settings back.
    form_ = std::make_unique<TFileMan>(host_);
    EXPECT_EQ(form_->SortColumn(), -2);
    EXPECT_EQ(form_->CurrentViewStyle(), TFileMan::kDetails);
}

TEST_F(FileManTest, ListDragsCarryFilesAndTheirSource) {
    form_->GoToFolder(dir_.filePath("a/b"));
    // Two cells of row 1 yield a single URL, not one per column.
    std::unique_ptr<QMimeData> data(
        form_->Model().mimeData({form_->Model().index(1, 0), form_->Model().index(1, 2)}));
    EXPECT_EQ(data->urls(), QList<QUrl>({QUrl::fromLocalFile(dir_.filePath("a/b/other.avi"))}));
    // The source format's data is "list", and the model gives row 0 a blue foreground brush.
    EXPECT_EQ(data->data(TFileListModel::kSourceMimeType), "list");
    EXPECT_EQ(form_->Model().data(form_->Model().index(0, 0), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::blue));
}

} // namespace
