// Forms placed where they were when the editor last closed, from "Pellit.ini", and placements a hand
// or a stale file made hostile put back onto the screen; new windows and windows made fully visible
// fitted onto it.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TWindowPlacing.h"
#include "foundation/IniFile.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class FormPlacementFormsTest : public ::testing::Test {
protected:
    FormPlacementFormsTest() {
        shared_.SetFolders(TEditorFolders::Below(folder_.Path().string()));
        std::filesystem::create_directories(shared_.Folders().Ini);
    }
    std::string Settings() const { return shared_.Folders().SettingsFile(); }

    TestFolder folder_;
    TShared shared_;
};

} // namespace

TEST_F(FormPlacementFormsTest, TheEventEditorComesBackWhereItWas) {
    auto listing = std::make_unique<TEventsListing>(shared_);
    listing->Editor().show();
    listing->Editor().move(120, 130);
    listing->Editor().resize(600, 280);
    listing.reset();

    IniFile ini;
    ASSERT_TRUE(ini.Load(Settings().c_str()));
    EXPECT_EQ(ini.ReadInteger("EventEditor", "X", 0), 120);
    EXPECT_EQ(ini.ReadInteger("EventEditor", "Width", 0), 600);
    EXPECT_EQ(ini.ReadString("EventEditor", "State", ""), "Normal");
    EXPECT_TRUE(ini.SectionExists("EventsListing"));

    listing = std::make_unique<TEventsListing>(shared_);
    listing->Editor().show();
    EXPECT_EQ(listing->Editor().pos(), QPoint(120, 130));
    EXPECT_EQ(listing->Editor().size(), QSize(600, 280));
}

TEST_F(FormPlacementFormsTest, AFormNeverPlacedKeepsItsOwnSize) {
    std::ofstream(Settings(), std::ios::binary) << "[EventsListing]\nX=5\n";
    TEventsListing listing(shared_);
    const QSize designed = listing.Editor().size();
    listing.Editor().show();
    EXPECT_EQ(listing.Editor().size(), designed);
}

TEST_F(FormPlacementFormsTest, HostilePlacementsArePutBackOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const char* files[] = {
        "[EventEditor]\nX=-99999\nY=99999\nWidth=999999\nHeight=-5\n",
        "[EventEditor]\nX=2147483647\nY=-2147483648\nWidth=2147483647\nHeight=2147483647\n",
        "[EventEditor]\nX=not a number\nY=\nWidth=0\nHeight=0\nState=Normal\n",
    };
    for (const char* text : files) {
        std::ofstream(Settings(), std::ios::binary | std::ios::trunc) << text;
        TEventsListing listing(shared_);
        TEventEditor& editor = listing.Editor();
        editor.show();
        const QRect placed(editor.pos(), editor.size());
        EXPECT_TRUE(screen.contains(placed)) << text;
        EXPECT_GE(editor.width(), editor.minimumWidth()) << text;
        EXPECT_GE(editor.height(), editor.minimumHeight()) << text;
        editor.hide();
    }
}

// A window shown for the first time is fitted onto the screen, its frame reckoned in: shrunk when larger
// than the work area, moved inside it when the program placed it beyond an edge, and left where the
// window manager puts it when the program never placed it. Popups are not touched, and a window is
// fitted once only.
TEST_F(FormPlacementFormsTest, NewWindowsAreFittedOntoTheScreen) {
    TWindowPlacing* fit = TWindowPlacing::Install();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget tall;
    tall.resize(screen.width() / 2, screen.height() + 300);
    tall.show();
    EXPECT_LT(tall.height(), screen.height()) << "the frame must fit too";
    EXPECT_EQ(tall.width(), screen.width() / 2);

    QWidget placed;
    placed.resize(200, 150);
    placed.move(screen.right() - 50, screen.bottom() - 40);
    placed.show();
    EXPECT_TRUE(screen.contains(QRect(placed.pos(), placed.size()))) << "placed beyond the edges";

    QWidget unplaced;
    unplaced.resize(200, 150);
    unplaced.show();
    EXPECT_FALSE(unplaced.testAttribute(Qt::WA_Moved)) << "the window manager places it";

    QWidget popup(nullptr, Qt::Popup);
    popup.resize(screen.width() + 100, 20);
    popup.show();
    EXPECT_EQ(popup.width(), screen.width() + 100);

    tall.hide();
    tall.resize(screen.width() / 2, screen.height() + 300);
    tall.show();
    EXPECT_EQ(tall.height(), screen.height() + 300) << "fitted at the first showing only";
    delete fit;
}

// "Make Windows Fully Visible" moves a shown window that reaches beyond an edge back onto the screen.
TEST_F(FormPlacementFormsTest, AWindowIsMadeFullyVisible) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(300, 200);
    window.show();
    window.move(screen.left() - 120, screen.bottom() - 50);
    FitOnScreen(window);
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    EXPECT_EQ(window.size(), QSize(300, 200));
}
