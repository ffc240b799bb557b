// Every form of the player as the program makes them, on the real core and a program folder copied from
// the one the build made, on two offscreen monitors: "Reset Windows Positions" brings every form that
// keeps a place back onto its monitor; the bookmark manager is raised with the video window and pops the
// video menu up; Stop puts the go-to-time dialog away and closes the bookmark manager; disc mode hides the
// file manager; quitting closes the bookmark manager and the file manager, so the file manager's folder is
// kept for the next start; the settings dialog shows its page names whole and its shortcut grid keeps its
// place after an edit; the menus hold every command they are to hold, and every menu of every form is
// drawn in the programs' menu look.
#include "foundation/IniFile.h"
#include "platform/win/Message.h"
#include "player/dialogs/bookmarks/TBookMark.h"
#include "player/dialogs/config/TConfig.h"
#include "player/dialogs/filemanager/TFileMan.h"
#include "player/dialogs/filters/TDummy.h"
#include "player/dialogs/info/TDVDAssign.h"
#include "player/dialogs/info/TGoToPos.h"
#include "player/dialogs/playlist/TPlaylist.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "player/ui/TBookmarkDialog.h"
#include "player/ui/TChapters.h"
#include "player/ui/TChaptersWindow.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TFileManHost.h"
#include "player/ui/TFiltersExplorer.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TPlaySourceMenu.h"
#include "player/ui/TPlayerSkin.h"
#include "player/ui/TPlayerStartup.h"
#include "player/ui/TPlaylistWindow.h"
#include "player/ui/skin/TSkinScript.h"
#include "shared_ui/config/TConfigPageTree.h"
#include "shared_ui/video/TVideoMenu2.h"
#include "shared_ui/video/TVideoPopupMenu.h"
#include "subtitles/menus/tests/MenuLookProbe.h"
#include "tests/PlayerTestFolder.h"
#include "tests/TwoScreens.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QKeySequenceEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class PlayerFormsTest : public testing::Test {
protected:
    void SetUp() override {
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        if (dist == nullptr || !fs::exists(fs::path(dist) / "System" / "vokrad.so")) {
            GTEST_SKIP() << "the program folder is not built (TOVRIN_DIST_DIR)";
        }
        folder_ = std::make_unique<PlayerTestFolder>(dist, "forms");
        for (const char* copied : {"INI", "DVD", "Media", "Skins"}) {
            fs::copy(fs::path(dist) / copied, folder_->Program() / copied, fs::copy_options::recursive);
        }
        forms_ = TPlayerStartup::CreateForms();
        Main().SetOnClosed([this] { closed_ = true; });
        Main().InitAfterForms(false);
    }

    void TearDown() override {
        forms_.Others.clear();
        forms_.Main.reset();
        DestroyPlayerGlobals();
        folder_.reset();
    }

    TDVDMain& Main() { return *forms_.Main; }
    // The form of that name; none when the program made none. The settings dialog, the filters explorer,
    // the file manager, the disc information, the chapters window and the playlist window are made when
    // first asked for.
    QWidget* Form(const char* name) {
        if (QLatin1String(name) == QLatin1String("Config")) {
            return Main().RequireConfigForm();
        }
        if (QLatin1String(name) == QLatin1String("Dummy")) {
            return Main().FiltersExplorer().RequireForm();
        }
        if (QLatin1String(name) == QLatin1String("FileMan")) {
            return Main().FileManager().RequireForm();
        }
        if (QLatin1String(name) == QLatin1String("DVDAssign")) {
            return Main().InfoDialogs().RequireDVDAssign();
        }
        if (QLatin1String(name) == QLatin1String("Chapters")) {
            return Main().ChaptersWindow().RequireForm();
        }
        if (QLatin1String(name) == QLatin1String("Playlist")) {
            return Main().PlaylistWindow().RequireForm();
        }
        for (const std::unique_ptr<QWidget>& form : forms_.Others) {
            if (form->objectName() == QLatin1String(name)) {
                return form.get();
            }
        }
        return nullptr;
    }
    TBookMark& BookMark() { return *Main().BookmarkDialog().BookMark(); }
    TFileMan& FileMan() { return *Main().FileManager().RequireForm(); }
    TGoToPos& GoToPos() { return *Main().InfoDialogs().GoToPos(); }

    std::unique_ptr<PlayerTestFolder> folder_;
    TPlayerStartup::TForms forms_;
    bool closed_ = false;
};

// Each form that keeps a place, left wholly or partly off the monitors (a monitor that was unplugged),
// comes back whole onto the monitor nearest to it; its size stays.
TEST_F(PlayerFormsTest, ResettingThePlacesBringsEveryFormBackOntoItsMonitor) {
    std::vector<QWidget*> placed;
    for (const char* name : {"Video", "Config", "Playlist", "FileMan", "BookMark", "Chapters", "Dummy",
                             "DVDAssign", "ErrMessage", "GoToPos", "Zoom"}) {
        placed.push_back(Form(name));
        ASSERT_NE(placed.back(), nullptr) << name;
    }
    placed.push_back(Main().Skin()->Script().MainForm());
    ASSERT_NE(placed.back(), nullptr) << "the skin's main window";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i]->move(i % 2 == 0 ? QPoint(-5000, 100 + 10 * static_cast<int>(i)) : QPoint(4000, 3000));
    }
    Main().ResetWindowsPosition();
    for (QWidget* form : placed) {
        SCOPED_TRACE(form->objectName().toStdString());
        const QRect frame(form->pos(), form->frameGeometry().size());
        EXPECT_TRUE(TwoScreens::kFirst.contains(frame) || TwoScreens::kSecond.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

// The bookmark manager stands with the video window: restacking brings a minimised one back and raises
// it, and a right click on it pops the video menu up.
TEST_F(PlayerFormsTest, TheBookmarkManagerIsRestackedWithTheVideoAndOwnsTheVideoMenu) {
    const std::vector<QPointer<QWidget>>& owners = Main().VideoMenu().Owners();
    EXPECT_TRUE(std::any_of(owners.begin(), owners.end(),
                            [this](const QPointer<QWidget>& owner) { return owner == &BookMark(); }));
    BookMark().show();
    BookMark().setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(BookMark().isMinimized());
    Main().RestackWindows();
    EXPECT_FALSE(BookMark().isMinimized());
    EXPECT_TRUE(BookMark().isVisible());
}

// Stop puts the go-to-time dialog away and closes the bookmark manager; entering disc mode hides the file
// manager.
TEST_F(PlayerFormsTest, StopAndDiscModePutTheirDialogsAway) {
    GoToPos().show();
    BookMark().show();
    Main().RunCommandWord("STOP");
    EXPECT_FALSE(GoToPos().isVisible());
    EXPECT_FALSE(BookMark().isVisible());

    Main().RunCommandWord("ENTERFILEMODE");
    ASSERT_TRUE(Main().IsFileMode());
    FileMan().show();
    Main().RunCommandWord("ENTERDVDMODE");
    ASSERT_TRUE(Main().IsDVDMode());
    EXPECT_FALSE(FileMan().isVisible());
}

// The file manager open in a folder when the player quits: the folder is the one it shows at the next
// start.
TEST_F(PlayerFormsTest, QuittingClosesTheFileManagerSoItsFolderIsKept) {
    const fs::path shown = folder_->Root() / "films";
    fs::create_directories(shown);
    FileMan().show();
    FileMan().GoToFolder(QString::fromStdString(shown.string()));
    BookMark().show();
    Main().ProcessCommandLine("/CMD:QUIT", 0);
    plat::win::DispatchPending();
    ASSERT_TRUE(closed_);
    EXPECT_FALSE(FileMan().isVisible());
    EXPECT_FALSE(BookMark().isVisible());
    IniFile ini;
    ASSERT_TRUE(ini.Load((folder_->Program() / "INI" / "Tovrin.ini").c_str()));
    const std::string kept = ini.ReadString("FilePath", "LastFilePath", "");
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(kept, shown, error)) << kept;
}

// The settings dialog opens as large as its contents ask: every page name of its tree whole, and the same
// size when it opens again.
TEST_F(PlayerFormsTest, TheSettingsDialogShowsItsPageNamesWhole) {
    QWidget* config = Form("Config");
    ASSERT_NE(config, nullptr);
    Main().RunCommandWord("ENTERCONFIG");
    ASSERT_TRUE(config->isVisible());
    auto* tree = config->findChild<QTreeWidget*>("Tr_Config");
    ASSERT_NE(tree, nullptr);
    int names = 0;
    for (QTreeWidgetItemIterator node(tree); *node != nullptr; ++node, ++names) {
        SCOPED_TRACE((*node)->text(0).toStdString());
        const int text = QFontMetrics((*node)->font(0)).horizontalAdvance((*node)->text(0));
        EXPECT_GE(tree->visualItemRect(*node).width(), text + 6);
    }
    EXPECT_GT(names, 15);
    const QSize first = config->size();
    EXPECT_GE(first.width(), config->minimumSizeHint().width());
    config->hide();
    Main().RunCommandWord("ENTERCONFIG");
    EXPECT_EQ(config->size(), first);
}

// The settings dialog, the filters explorer, the file manager, the disc information and the playlist
// window are made when first asked for, after the start has translated the forms: they come in the
// language of the settings all the same.
TEST_F(PlayerFormsTest, FormsMadeWhenFirstAskedForComeInTheLanguage) {
    const fs::path language = folder_->Root() / "test.tovrin.lang";
    std::ofstream(language)
        << "<LANGUAGE Name=\"Test\">\n  <FORM>\n"
           "    <Config Caption=\"Reglages\"><Bt_Save Text=\"Valider\"/></Config>\n"
           "    <Dummy Caption=\"Explorateur\"/>\n    <FileMan Caption=\"Dateien\"/>\n"
           "    <DVDAssign Caption=\"Disque\"/>\n    <Playlist Caption=\"Liste\"/>\n"
           "  </FORM>\n  <STRINGCOLLECTION>\n    <FileMan>\n"
           "      <Str_History Text=\"Verlauf\"/>\n    </FileMan>\n  </STRINGCOLLECTION>\n"
           "</LANGUAGE>\n";
    const std::string before = VokradConfig().Language;
    VokradConfig().Language = language.string();
    ASSERT_EQ(Main().ConfigForm(), nullptr) << "made at start";
    ASSERT_EQ(Main().FiltersExplorer().Form(), nullptr) << "made at start";
    ASSERT_EQ(Main().FileManager().Form(), nullptr) << "made at start";
    ASSERT_EQ(Main().InfoDialogs().DVDAssign(), nullptr) << "made at start";
    ASSERT_EQ(Main().PlaylistWindow().Form(), nullptr) << "made at start";
    QWidget* config = Form("Config");
    QWidget* explorer = Form("Dummy");
    Main().MainActions().Find("Ac_ShowFileMan")->trigger();
    Main().MainActions().Find("Ac_ShowDVDInfo")->trigger();
    Main().MainActions().Find("Ac_ShowPlayList")->trigger();
    VokradConfig().Language = before;
    EXPECT_EQ(config->windowTitle(), "Reglages");
    EXPECT_EQ(config->findChild<QPushButton*>("Bt_Save")->text(), "Valider");
    EXPECT_EQ(explorer->windowTitle(), "Explorateur");
    EXPECT_EQ(FileMan().windowTitle(), "Dateien");
    ASSERT_NE(Main().InfoDialogs().DVDAssign(), nullptr);
    EXPECT_TRUE(Main().InfoDialogs().DVDAssign()->isVisible());
    EXPECT_EQ(Main().InfoDialogs().DVDAssign()->windowTitle(), "Disque");
    ASSERT_NE(Main().PlaylistWindow().Form(), nullptr);
    EXPECT_TRUE(Main().PlaylistWindow().Form()->isVisible());
    EXPECT_EQ(Main().PlaylistWindow().Form()->windowTitle(), "Liste");
    const QTreeWidgetItem* root = FileMan().findChild<QTreeWidget*>("Tr_File")->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->child(2)->text(0), "Verlauf");
}

// A shortcut given to the last command of the list, taken when the key editor finishes, leaves the list
// where the user scrolled it.
TEST_F(PlayerFormsTest, TheShortcutGridKeepsItsPlaceAfterAnEdit) {
    QWidget* config = Form("Config");
    Main().RunCommandWord("ENTERCONFIG");
    config->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(config));
    auto* tree = config->findChild<QTreeWidget*>("Tr_Config");
    for (QTreeWidgetItemIterator node(tree); *node != nullptr; ++node) {
        if ((*node)->data(0, Qt::UserRole).toInt() == TConfigPageTree::kShortcuts) {
            tree->setCurrentItem(*node);
        }
    }
    auto* grid = config->findChild<QTableWidget*>("Str_Keys");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    grid->scrollToBottom();
    const int scrolled = grid->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the list is longer than the page";
    const int row = grid->rowCount() - 1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 1)).center());
    auto* editor = config->findChild<QKeySequenceEdit*>("Hk_HkEdit");
    ASSERT_TRUE(editor->isVisible());
    ASSERT_TRUE(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    QMetaObject::invokeMethod(editor, "editingFinished");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(grid->item(row, 1)->text(), QStringLiteral("Ctrl+K"));
    EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(grid->currentRow(), row);
}

// Every command the menus are to hold is in them: the video menu finds each of its commands among the
// main form's actions (a missing one would leave its item out without a word), and the play-source menu
// and the tool windows' menus hold their items.
TEST_F(PlayerFormsTest, EveryMenuHoldsItsCommands) {
    const TVideoMenu2::Table table = TVideoMenu2::TableOf(Main().DVDControl());
    for (std::size_t command = 0; command < TVideoMenu2::kActionNames.size(); ++command) {
        EXPECT_NE(table.Actions[command], nullptr) << TVideoMenu2::kActionNames[command];
    }
    const auto itemsOf = [](QMenu* menu) {
        QStringList names;
        QMetaObject::invokeMethod(menu, "aboutToShow"); // the bookmark menu takes the main form's action then
        for (QAction* item : menu->actions()) {
            names << item->objectName();
            if (item->menu() != nullptr) {
                names << item->menu()->objectName();
                for (QAction* inner : item->menu()->actions()) {
                    names << inner->objectName();
                }
            }
        }
        return names;
    };
    const struct {
        QMenu* menu;
        QStringList items;
    } menus[] = {
        {Main().PlayMenu(),
         {"Menu_PlaybackFromDisk", "Menu_PlayAuto", "Menu_PlaybackFromFolder", "Menu_FolderName",
          "Menu_RemoveForcedSubtitle"}},
        {Form("FileMan")->findChild<QMenu*>("FileListPopup"),
         {"Ac_OpenFile", "Ac_AddFileToPlayList", "Ac_ClearHistory", "Ac_ShowDirectories", "Ac_ShowAllFiles",
          "Ac_ShowProp"}},
        {Form("Playlist")->findChild<QMenu*>("PlayListPopup"),
         {"Ac_SavePlayList", "Ac_ClearPlayList", "Ac_RemoveProfile", "Ac_ShowProp"}},
        {Form("BookMark")->findChild<QMenu*>("BookPopup"),
         {"Ac_AddBookmark", "Me_Deletebookmark", "Me_Renamebookmark", "Me_Setbookmarkasstartuppoint",
          "Me_Close"}},
    };
    for (const auto& menu : menus) {
        ASSERT_NE(menu.menu, nullptr);
        SCOPED_TRACE(menu.menu->objectName().toStdString());
        const QStringList items = itemsOf(menu.menu);
        for (const QString& item : menu.items) {
            EXPECT_TRUE(items.contains(item)) << item.toStdString();
        }
    }
}

// Every menu of every form, those made when first asked for and the video menu among them, is drawn in
// the programs' menu look once polished for its first showing; the video menu's top panel has the wider
// items of its own style, its sub-menus the plain look.
TEST_F(PlayerFormsTest, EveryMenuOfEveryFormIsDrawnInTheMenuLook) {
    for (const char* name : {"Config", "Dummy", "FileMan", "DVDAssign", "Chapters", "Playlist"}) {
        ASSERT_NE(Form(name), nullptr) << name;
    }
    Main().VideoMenu().Rebuild();
    const QMenu* video = Main().VideoMenu().Menu();
    ASSERT_NE(video, nullptr);
    QStringList names;
    for (const QWidget* menu : PolishedMenus()) {
        SCOPED_TRACE(MenuPath(*menu));
        names << menu->objectName();
        EXPECT_EQ(ExtraItemWidth(*menu), menu == video ? TVideoPopupMenu::kExtraWidth : 0);
    }
    for (const char* name : {"Pop_Play", "VideoMenu", "Me_Bookmarks", "FileListPopup", "PlayListPopup",
                             "BookPopup", "Mn_SpecialKey"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
}

} // namespace
