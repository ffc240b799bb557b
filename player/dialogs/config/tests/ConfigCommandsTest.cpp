// The commands page of the settings dialog: the grid by category, shortcut editing, gestures and the
// learning of remote-control codes.
#include "player/dialogs/config/GestureDrawing.h"
#include "player/dialogs/config/TConfigCommandsPage.h"
#include "player/dialogs/config/tests/ConfigFixture.h"
#include "player/scripting/actions/ShortcutCode.h"
#include "shared_ui/config/TConfigPageTree.h"

#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>

namespace {

class CommandsTest : public ConfigFixture {
public:
    // Every test starts from the same settings file with the dialog shown; grid is the command
    // grid Str_Keys.
    void SetUp() override {
        ConfigFixture::SetUp();
        StartFrom(kStartSettings);
        ShowDialog();
        grid = Find<QTableWidget>("Str_Keys");
    }
    // The row of the command of that action.
    int RowOf(const char* action) const {
        // Category headings and empty rows have no command, so CommandOfRow answers null for them
        // and they are skipped; the answer is -1 when no command's action bears that object name.
        for (int row = 0; row < grid->rowCount(); ++row) {
            const TActionCommand* command = Page().CommandOfRow(row);
            if (command != nullptr && command->Action->objectName() == QLatin1String(action)) {
                return row;
            }
        }
        return -1;
    }
    TConfigCommandsPage& Page() const { return *dialog->findChild<TConfigCommandsPage*>(); }
    // Emits the signal that a click on the binding column would. What opens depends on the page
    // shown: the key editor, or a remote or gesture panel that waits for that command.
    void ClickBinding(const char* action) { Q_EMIT grid->cellClicked(RowOf(action), 1); }
    // The action must have a row, because RowOf answers -1 otherwise.
    TActionCommand& Command(const char* action) const { return *Page().CommandOfRow(RowOf(action)); }
    // Works like a code arriving from the remote: it is always shown, and it is assigned only
    // while a command waits for one.
    void ReceiveCode(const std::string& code) {
        Dialog().ShowRemoteCode(code);
        if (Dialog().IsWaitingForRemoteCode()) {
            Dialog().AssignRemoteCode(code);
        }
    }

    QTableWidget* grid = nullptr;
};

TEST_F(CommandsTest, TheGridListsTheCommandsByCategoryFromTheCommandTable) {
    // 5 commands in 3 categories: commands + 3 x categories - 1 rows.
    ASSERT_EQ(grid->rowCount(), 5 + 3 * 3 - 1);
    const QStringList firstColumn = [this] {
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row) {
            texts << grid->item(row, 0)->text().trimmed();
        }
        return texts;
    }();
    EXPECT_EQ(firstColumn, (QStringList{"Standard playback key", "", "Play", "Pause", "Stop", "", "Display",
                                        "", "Full screen", "", "Interface", "", "Show Config"}));
    // Row 2 is Play, the first row that holds a command; headings and empty rows cannot be chosen.
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(grid->item(1, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(grid->columnWidth(1), TConfigCommandsPage::kBindingColumnWidth);
}

TEST_F(CommandsTest, TheKeyEditorGivesTheCommandItsKeyWhenItLosesTheFocus) {
    Dialog().ShowPage(TConfigPageTree::kShortcuts);
    ClickBinding("Ac_Pause");
    auto* editor = Find<QKeySequenceEdit>("Hk_HkEdit");
    ASSERT_TRUE(editor->isVisible());
    editor->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Hiding the panels ends the editing as a lost focus does, and that gives the command the
    // edited key.
    Page().HidePanels();
    EXPECT_FALSE(editor->isVisible());
    // The stored code is the Ctrl bit combined with the character code, and the grid shows it as
    // text.
    EXPECT_EQ(Command("Ac_Pause").ShortcutCode, ShortCutToShortcutCode(ShortCutBit::Ctrl | 'P'));
    EXPECT_EQ(grid->item(RowOf("Ac_Pause"), 1)->text(), QStringLiteral("Ctrl+P"));
    // A special key from the editor's menu, and a key two commands share.
    ClickBinding("Ac_Stop");
    Find<QMenu>("Mn_SpecialKey")->findChild<QAction*>("Pop_Space")->trigger();
    Page().HidePanels();
    ClickBinding("Ac_Play");
    Find<QMenu>("Mn_SpecialKey")->findChild<QAction*>("Pop_Space")->trigger();
    Page().HidePanels();
    // Unlike a remote code, a key may stay on two commands: giving Space to Play leaves it on
    // Stop.
    EXPECT_EQ(Command("Ac_Stop").ShortcutCode, Command("Ac_Play").ShortcutCode);
    EXPECT_EQ(ShortcutCodeToText(Command("Ac_Play").ShortcutCode), "Space");
}

TEST_F(CommandsTest, ALearntRemoteCodeMovesToTheChosenCommand) {
    Command("Ac_Play").RemoteCode = "KEY_5";
    Dialog().ShowPage(TConfigPageTree::kRemote);
    auto* label = Find<QLabel>("Lb_RemoteCode");
    // Nothing waits: the code is only shown, for two seconds.
    ReceiveCode("KEY_5");
    EXPECT_EQ(label->text(), QStringLiteral("KEY_5"));
    EXPECT_EQ(Command("Ac_Play").RemoteCode, "KEY_5");
    // The timer fires: the label empties.
    QMetaObject::invokeMethod(Find<QTimer>("Ti_Remote"), "timeout", Qt::DirectConnection);
    EXPECT_EQ(label->text(), QString());
    // The panel waits for "Stop": the code leaves "Play".
    ClickBinding("Ac_Stop");
    EXPECT_TRUE(Dialog().IsWaitingForRemoteCode());
    ReceiveCode("KEY_5");
    // A learnt code is held by one command only: Stop takes it, Play loses it, the panel closes
    // and the grid shows both.
    EXPECT_EQ(Command("Ac_Stop").RemoteCode, "KEY_5");
    EXPECT_EQ(Command("Ac_Play").RemoteCode, "");
    EXPECT_FALSE(Find<QWidget>("Pn_Remote")->isVisible());
    EXPECT_EQ(grid->item(RowOf("Ac_Stop"), 1)->text(), QStringLiteral("Assigned"));
    EXPECT_EQ(grid->item(RowOf("Ac_Play"), 1)->text(), QStringLiteral("--"));
    // Closed with " x ": nothing is learnt.
    ClickBinding("Ac_Pause");
    Page().HidePanels();
    // No command waits now, so this code is only shown.
    ReceiveCode("KEY_7");
    EXPECT_EQ(Command("Ac_Pause").RemoteCode, "");
    ASSERT_TRUE(Dialog().SaveSettings());
    // The learnt codes are saved into the key map in the settings folder.
    EXPECT_NE(FakeConfigHost::ReadFile(host.SettingsFolder() + "Keys.cfg").find("KEY_5"), std::string::npos);
}

TEST_F(CommandsTest, AGestureIsTakenOnlyWhileTheGesturePanelWaits) {
    Dialog().ShowPage(TConfigPageTree::kGesture);
    // Before a binding is clicked on the gesture page nothing waits, so a gesture is refused.
    EXPECT_FALSE(Dialog().ShowGesture(26));
    ClickBinding("Ac_FullScreen");
    EXPECT_TRUE(Dialog().ShowGesture(0));
    EXPECT_TRUE(Dialog().ShowGesture(2684));
    // The assign button takes the last gesture shown, 2684 here.
    Find<QAbstractButton>("Bt_AssignGesture")->click();
    EXPECT_EQ(Command("Ac_FullScreen").GestureCode, 2684);
    // After assigning, the panel no longer waits.
    EXPECT_FALSE(Dialog().ShowGesture(2));
    ClickBinding("Ac_FullScreen");
    Find<QAbstractButton>("Bt_ClearGesture")->click();
    EXPECT_EQ(Command("Ac_FullScreen").GestureCode, 0);
    // Another tree node closes the panel.
    ClickBinding("Ac_Play");
    Dialog().ShowPage(TConfigPageTree::kInterface);
    // Changing the page closes the panel that Play's click opened, so the gesture is refused
    // again.
    EXPECT_FALSE(Dialog().ShowGesture(8));
}

TEST(GestureDrawing, EachDigitIsASquareWithTheArrowOfItsDirection) {
    QImage image(100, 17, QImage::Format_RGB32);
    QPainter painter(&image);
    // Draws the gesture into a strip 17 pixels high, whose middle row is 8.
    DrawGesture(2684, painter, image.rect());
    painter.end();
    // Squares 13 pixels wide, 3 apart, from x = 2: centres at 8, 24, 40, 56 (row 8).
    const struct {
        int x;
        QColor colour;
    } arrows[] = {{8, QColor(0, 0x80, 0)},
                  {24, QColor(0, 0, 0x80)},
                  {40, QColor(0xFF, 0, 0)},
                  {56, QColor(0x80, 0, 0x80)}};
    for (const auto& arrow : arrows) {
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx) {
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                // Any pixel within one of the centre counts, so the check does not depend on the
                // arrow's exact pixels.
                found = image.pixelColor(arrow.x + dx, 8 + dy) == arrow.colour;
            }
        }
        EXPECT_TRUE(found) << arrow.x;
    }
    // Past the last square and at the corner, only the background colour shows.
    EXPECT_EQ(image.pixelColor(90, 8), QColor(0xFB, 0xFC, 0xF9));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0xFB, 0xFC, 0xF9));
}

} // namespace
