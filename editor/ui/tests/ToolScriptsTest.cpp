// The tool scripts on the offscreen platform: rows, their colours and the invitation row, copy and
// paste through the clipboard (also text pasted from another program), naming of pasted copies, and
// drag reorder.
#include "editor/ui/TToolScripts.h"
#include "editor/ui/tests/ProfileToolsFixture.h"
#include "subtitles/profiles/TScriptItems.h"

#include <QClipboard>
#include <QImage>
#include <QTableWidget>
#include <QTest>

namespace {

// Every test starts with the English language holding three scripts, shown by the tool as three
// rows plus the invitation row, because the cursor handed over in SetUp is marked as a language
// item.
class ToolScriptsTest : public ProfileToolsFixture {
protected:
    void SetUp() override {
        ProfileToolsFixture::SetUp();
        // Two more scripts in the English language: three in all.
        for (const char16_t* name : {u"b.ssa", u"c.ssa"}) {
            // AddScript takes the unique_ptr, so the language owns each added script from here on.
            auto script = std::make_unique<TScriptControl>();
            script->Path = name;
            script->FileName = name;
            English()->AddScript(std::move(script));
        }
        TProfileCursor cursor = shared_.GetCurrentItem();
        cursor.ItemKind = TProfileCursor::kLanguage;
        Scripts().SetCursor(&cursor, true);
    }
    TToolScripts& Scripts() { return tools_->Scripts(); }
    // Walks the language's own list from its head, so the tests check the order the language
    // keeps, not what the grid draws.
    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (const TScriptItems* e = English()->Scripts.Head; e != nullptr; e = e->Next) {
            names.push_back(e->GetScript()->FileName);
        }
        return names;
    }
};

} // namespace

TEST_F(ToolScriptsTest, ThreeScriptsShowFourRowsTheLastInviting) {
    EXPECT_EQ(Scripts().RowCount(), 4);
    EXPECT_EQ(Scripts().ScriptAt(3), nullptr);
    // The invitation row has a fixed height of its own, unlike the script rows.
    EXPECT_EQ(Scripts().Grid()->rowHeight(3), TToolScripts::kInviteRowHeight);
    EXPECT_EQ(Scripts().Strings().GetText("AddNewScript"), u"Click to add a New Scripts...");
    EXPECT_TRUE(Scripts().Action("Ac_DelScript")->isEnabled());

    // Releasing the mouse over the invitation row creates a script.
    Scripts().show();
    Scripts().resize(200, 300);
    // Lets the shown and resized grid lay out, so visualRect below gives the invitation cell's
    // real place for the click.
    QApplication::processEvents();
    const QRect invite = Scripts().Grid()->visualRect(Scripts().Grid()->model()->index(3, 0));
    QTest::mouseClick(Scripts().Grid()->viewport(), Qt::LeftButton, {}, invite.center());
    ASSERT_EQ(English()->Scripts.Count, 4);
    EXPECT_EQ(Names().back(), u"NoName_01.ssa");
    EXPECT_EQ(English()->Scripts.Tail->GetScript()->Modified, 1);

    // Without a language only the invitation row is left.
    Scripts().SetCursor(nullptr, true);
    EXPECT_EQ(Scripts().RowCount(), 1);
    EXPECT_FALSE(Scripts().Action("Ac_NewScript")->isEnabled());
}

TEST_F(ToolScriptsTest, ACopiedScriptPastesAsANumberedCopy) {
    // The current row picks the script that CopyScript puts on the clipboard.
    Scripts().Grid()->setCurrentCell(0, 0);
    const std::u16string original = Names()[0];
    const int32_t events = English()->Scripts.Head->GetScript()->Events.Count;
    Scripts().CopyScript();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("[Script Info]")) << copied.left(20).toStdString();

    // Each paste appends a script, so the two copies land at indices 3 and 4, numbered 01 then 02
    // after the stem without its extension.
    ASSERT_TRUE(Scripts().PasteScript());
    ASSERT_TRUE(Scripts().PasteScript());
    std::u16string stem = original.substr(0, original.rfind(u'.'));
    const std::vector<std::u16string> names = Names();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[3], u"Copy of " + stem + u" - 01.ssa");
    EXPECT_EQ(names[4], u"Copy of " + stem + u" - 02.ssa");
    const TScriptControl* pasted = English()->Scripts.Tail->GetScript();
    EXPECT_EQ(pasted->Events.Count, events);
    EXPECT_EQ(pasted->Modified, 1);
    EXPECT_EQ(pasted->Type, "SSA4");
    EXPECT_TRUE(forms_.Main->IsModified());
}

TEST_F(ToolScriptsTest, PastedTextFromOutsideIsCheckedAfterItsMark) {
    struct Case {
        QString text;
        bool added;
        std::u16string name;
    };
    // The mark is found after a leading byte order mark and in any letter case; a Filename line
    // names the script, and a name already used becomes a numbered copy, as b.ssa turns into "Copy
    // of b - 01.ssa". Text not starting with the mark, even after one space, adds nothing.
    const Case cases[] = {
        {QString::fromUtf16(
             u"\uFEFF[Script Info]\r\nTitle: x\r\n\r\n[Events]\r\nFormat: Marked, Start, End, Style, "
             u"Name, MarginL, MarginR, MarginV, Effect, Text\r\nDialogue: Marked=0,0:00:01.00,0:00:"
             u"02.00,Default,,0000,0000,0000,,Hello\r\n"),
         true, u"NoName_01.ssa"},
        {"[SCRIPT INFO]\nFilename: fresh.ssa\n", true, u"fresh.ssa"},
        {"[Script Info]\nFilename: b.ssa\n", true, u"Copy of b - 01.ssa"},
        {"Hello, not a script", false, {}},
        {" [Script Info]", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        // Counted again each round, because the accepted cases make the list longer as the loop
        // goes.
        const std::size_t before = Names().size();
        QApplication::clipboard()->setText(c.text);
        EXPECT_EQ(Scripts().PasteScript(), c.added) << c.text.left(20).toStdString();
        EXPECT_EQ(Names().size(), before + (c.added ? 1 : 0));
        if (c.added) {
            EXPECT_EQ(Names().back(), c.name);
        }
    }
}

TEST_F(ToolScriptsTest, DraggingReordersTheLanguagesScripts) {
    const std::u16string a = Names()[0];
    struct Case {
        int from;
        int onto;
        std::vector<std::u16string> order;
    };
    // The cases run one after another on the same list: each starts from the order the one before
    // left, so 0 onto 2 puts a last, 2 onto 0 brings it back, and 1 onto 2 swaps b and c.
    const Case cases[] = {
        {0, 2, {u"b.ssa", u"c.ssa", a}},
        {2, 0, {a, u"b.ssa", u"c.ssa"}},
        {1, 2, {a, u"c.ssa", u"b.ssa"}},
    };
    for (const Case& c : cases) {
        Scripts().Grid()->setCurrentCell(c.from, 0);
        ASSERT_TRUE(Scripts().StartDrag(c.from));
        EXPECT_FALSE(Scripts().AcceptsDrop(c.from));
        EXPECT_FALSE(Scripts().AcceptsDrop(3)) << "the invitation row takes no drop";
        Scripts().DropOn(c.onto);
        EXPECT_EQ(Names(), c.order) << c.from << " onto " << c.onto;
    }
    // The invitation row holds no script, so no drag can start there.
    EXPECT_FALSE(Scripts().StartDrag(3));
}

TEST_F(ToolScriptsTest, OddRowsAreWhiteAndEvenRowsBanded) {
    Scripts().show();
    Scripts().resize(200, 300);
    QApplication::processEvents();
    QTableWidget* grid = Scripts().Grid();
    const QImage image = grid->viewport()->grab().toImage();
    const QColor band(242, 244, 241);
    // The loop covers the invitation row too: with four rows, rows 1 and 3 must be white and rows
    // 0 and 2 banded.
    for (int row = 0; row < Scripts().RowCount(); ++row) {
        // Just inside the outline, above the focus fill and left of the marker and text.
        const QPoint inside = grid->visualRect(grid->model()->index(row, 0)).topLeft() + QPoint(1, 1);
        EXPECT_EQ(image.pixelColor(inside), row % 2 == 1 ? QColor(Qt::white) : band) << "row " << row;
    }
}
