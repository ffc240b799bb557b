// The event editor: the rich view written back as override tags (a table of formatting cases), a
// plain event coming back unchanged, positions, alignment prefixes, line breaks, times shown and
// converted for a select, the duration field, removing overrides and filtering pasted rich text
// (tables), vertical text, the font and colour dialogs (answered by a script), the synchronisation
// page and the popup menu.
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/IFormatDialogs.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/tests/ScriptedFormatDialogs.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TimeScale.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/scripts/TStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Copies `name` into a fixed char16_t field and ends it with a 0, so `field` must have room for
// name.size() + 1 units; "Default", for one, takes 8.
void SetName(char16_t* field, std::u16string_view name) {
    std::copy(name.begin(), name.end(), field);
    field[name.size()] = 0;
}

// Each test gets two styles: "Default" (DejaVu Sans 20, white, alignment 2) and "Bold", plus an
// event from 1000 to 3000 ms that `Load` fills with text and a style name before handing it to the
// listing's editor.
class EventEditorTest : public ::testing::Test {
protected:
public:
    // `listing_` is built from `shared_`, which works only because `shared_` is declared before
    // `listing_` and so is constructed first.
    EventEditorTest() : listing_(shared_) {
        TStyles* style = styles_.Add();
        SetName(style->Record.name, u"Default");
        SetName(style->Record.fontName, u"DejaVu Sans");
        style->Record.fontSize = 20;
        style->Record.primaryColour = 0xFFFFFF;
        style->Record.alignment = 2;
        TStyles* bold = styles_.Add();
        // "Bold" starts as a copy of Default's whole record, so it differs only in its name and
        // its bold flag; the un-bold case depends on that.
        bold->Record = style->Record;
        SetName(bold->Record.name, u"Bold");
        bold->Record.bold = 1;
        event_.AttachRecord(nullptr);
        // The 1000 and 3000 ms times are what a time not given to `SetTimes` keeps: with -1 for
        // the end, the end stays 3000.
        event_.GetTextRecord()->head.start = 1000;
        event_.GetTextRecord()->head.end = 3000;
    }

    TEventEditor& Editor() { return listing_.Editor(); }
    // `advanced` decides how breaks and positions are written back: true keeps \N and a \pos tag,
    // false turns \N into \n and a position into \a5 with margins.
    void Load(const std::u16string& text, const char16_t* style = u"Default", bool advanced = false) {
        event_.SetText(text, false);
        SetName(event_.GetTextRecord()->styleName, style);
        ASSERT_TRUE(Editor().LoadEvent(&event_, &styles_, advanced));
    }
    // Applies a format to the characters [from, to) of the rich view's first line.
    void Format(int from, int to, const std::function<void(QTextCharFormat&)>& change) {
        // Positions count characters in the rich document, so in "one two three" the range [4, 7)
        // is "two".
        QTextCursor cursor(Editor().RichView()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        change(format);
        // `mergeCharFormat` changes only the properties the lambda set, so the rest of the text
        // keeps the formatting it was loaded with.
        cursor.mergeCharFormat(format);
    }

protected:
    TShared shared_;
    TEventsListing listing_;
    TPointer<TStyles> styles_;
    TTextEvent event_;
};

} // namespace

TEST_F(EventEditorTest, RichFormattingIsWrittenAsOverrideTags) {
    struct Case {
        const char* name;
        const char16_t* style;
        std::function<void(EventEditorTest&)> edit;
        QString source;
    };
    // Each case names the style the text is loaded with, because a tag is written only where the
    // view differs from that style: making "two" normal weight gives \b0 on "Bold" and would give
    // nothing on "Default".
    const Case cases[] = {
        {"bold word", u"Default",
         [](EventEditorTest& t) { t.Format(4, 7, [](auto& f) { f.setFontWeight(QFont::Bold); }); },
         "one {\\b1}two{\\r} three"},
        {"red and bold", u"Default",
         [](EventEditorTest& t) {
             t.Format(4, 7, [](auto& f) {
                 f.setFontWeight(QFont::Bold);
                 f.setForeground(QColor(255, 0, 0));
             });
         },
         "one {\\c&HFF&\\b1}two{\\r} three"},
        {"un-bold on a bold style", u"Bold",
         [](EventEditorTest& t) { t.Format(4, 7, [](auto& f) { f.setFontWeight(QFont::Normal); }); },
         "one {\\b0}two{\\r} three"},
        {"right and top", u"Default", [](EventEditorTest& t) { t.Editor().SetAlignment(7); },
         "{\\a7}one two three"},
        {"back to the style's alignment", u"Default",
         [](EventEditorTest& t) {
             t.Editor().SetAlignment(7);
             t.Editor().SetAlignment(2);
         },
         "one two three"},
        {"underline alone", u"Default",
         [](EventEditorTest& t) { t.Format(4, 7, [](auto& f) { f.setFontUnderline(true); }); },
         "one {}two{\\r} three"},
    };
    // Each case reloads the same text so that no edit carries over into the next one; every edit
    // must also leave the editor pending.
    for (const Case& c : cases) {
        Load(u"one two three", c.style);
        c.edit(*this);
        EXPECT_EQ(Editor().SourceText(), c.source) << c.name;
        EXPECT_TRUE(Editor().IsPending()) << c.name;
    }
}

// With no edits, converting the rich view back must give the loaded source exactly, its \n and
// existing tags included.
TEST_F(EventEditorTest, APlainEventComesBackUnchanged) {
    Load(u"plain text\\nsecond line");
    Editor().RichToSource();
    EXPECT_EQ(Editor().SourceText(), "plain text\\nsecond line");
    Load(u"{\\b1}bold{\\r} end");
    Editor().RichToSource();
    EXPECT_EQ(Editor().SourceText(), "{\\b1}bold{\\r} end");
}

// A loaded text wider and taller than the rich view (a 48-point style) is shown from its start, its caret
// at its end.
TEST_F(EventEditorTest, ALoadedTextIsShownFromItsStart) {
    // `Head` is the first style added, "Default"; at 48 points the text no longer fits a 520 by
    // 200 view.
    styles_.Head->Record.fontSize = 48;
    Editor().resize(520, 200);
    // Loaded before the editor is first shown, as a double click on the grid does.
    Load(u"A subtitle line far wider than the event editor's view\\Nand a second line\\Nand a third");
    Editor().show();
    QTextEdit* view = Editor().RichView();
    // If the text fit, a scroll value of 0 would prove nothing, so the test stops here instead.
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0) << "the text fits: nothing to check";
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(view->textCursor().atEnd());
}

// Advanced load: the alignment tag comes first and \pos follows it, and \N stays as it is.
TEST_F(EventEditorTest, PositionsAndLineBreaks) {
    Load(u"a\\Nb", u"Default", true);
    Editor().SetAlignment(7);
    Editor().SetPosition(100, 50);
    EXPECT_EQ(Editor().SourceText(), "{\\a7}{\\pos(100,50)}a\\Nb");

    // Plain load of the same text: the position becomes alignment 5, a left margin of 100, a right
    // margin of 1 and a vertical margin of 50, and \N becomes \n.
    Load(u"a\\Nb", u"Default", false);
    Editor().SetPosition(100, 50);
    EXPECT_EQ(Editor().SourceText(), "{\\a5}a\\nb");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_LeftMargin")->text(), "100");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_RightMargin")->text(), "1");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_VertMargin")->text(), "50");
    EXPECT_EQ(Editor().Alignment(), 5);
}

TEST_F(EventEditorTest, ApplyWritesTheWorkingCopyBack) {
    Load(u"before");
    Editor().findChild<QTextEdit*>("RichEdit1")->setPlainText("after");
    // -1 leaves the end as loaded, so after applying, the start is 1500 and the end is still 3000.
    Editor().SetTimes(1500, -1);
    EXPECT_TRUE(Editor().ApplyEdit(false));
    EXPECT_EQ(event_.GetText(), u"after");
    EXPECT_EQ(event_.GetRecord()->start, 1500);
    EXPECT_EQ(event_.GetRecord()->end, 3000);
    // A second apply with nothing changed returns false.
    EXPECT_FALSE(Editor().ApplyEdit(false));

    Load(u"kept");
    Editor().findChild<QTextEdit*>("RichEdit1")->setPlainText("dropped");
    // ApplyEdit(true) drops the working copy: it returns false and the event keeps "kept".
    EXPECT_FALSE(Editor().ApplyEdit(true));
    EXPECT_EQ(event_.GetText(), u"kept");
}

// In a stretched select the editor shows video times; a time left as loaded keeps its script time
// when the edit is applied (there and back it would lose a millisecond to rounding), a changed one
// is converted to the earliest hundredth that shows as typed.
TEST_F(EventEditorTest, ASelectsTimesLeftAsLoadedKeepTheirScriptTimes) {
    // The select's window spans the script's events from 2 s to 20 s, stretched by a ramp of 0.5 s.
    TScriptControl script;
    // Two script events, at 2 s and at 20 s, become the select's first and last subtitles.
    for (const int32_t start : {2000, 20000}) {
        auto event = std::make_unique<TTextEvent>();
        event->CreateRecord();
        event->GetRecord()->start = start;
        event->GetRecord()->end = start + 1000;
        script.Events.Insert(nullptr, std::move(event));
    }
    TSelect select;
    select.FirstSub = 2000;
    select.LastSub = 20000;
    select.DVDStart = 2500;
    select.TimeRamp = 500;
    // The scale is built from the span between first and last subtitle (20000 - 2000 = 18000 ms)
    // and the 500 ms ramp.
    select.ScaleFactor = TimeScaleFactor(18000, 500);
    select.Script = &script;
    TProfileCursor cursor;
    cursor.ItemKind = TProfileCursor::kSelect;
    cursor.Select = TItemRef<TSelect>::Of(&select);
    // Opening the select makes the editor show times converted for it, as the end of 4000 shown as
    // 0:00:04.55 proves.
    shared_.OpenItem(&cursor);
    event_.GetTextRecord()->head.start = 2000;
    event_.GetTextRecord()->head.end = 4000;

    Load(u"before");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_End")->text(), "0:00:04.55");
    Editor().findChild<QTextEdit*>("RichEdit1")->setPlainText("after");
    ASSERT_TRUE(Editor().ApplyEdit(false));
    // Neither time was touched, so both keep their script values, 2000 and 4000, rather than
    // passing through the conversion and back.
    EXPECT_EQ(event_.GetRecord()->start, 2000);
    EXPECT_EQ(event_.GetRecord()->end, 4000);

    Load(u"after");
    // 6500 is a video time for the end; it is stored as the earliest script hundredth that shows
    // as 6.50.
    Editor().SetTimes(-1, 6500);
    ASSERT_TRUE(Editor().ApplyEdit(false));
    EXPECT_EQ(event_.GetRecord()->start, 2000);
    // 5.89 s shows 6.49, 5.90 s 6.50.
    EXPECT_EQ(event_.GetRecord()->end, 5900);
    Load(u"after");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_End")->text(), "0:00:06.50");
    // Closes the select before the local `select` and `script` are destroyed at the end of the
    // test.
    shared_.OpenItem(nullptr);
}

TEST_F(EventEditorTest, ANegativeDurationShowsZeroInRed) {
    Load(u"x");
    // A start after the end gives a negative duration, which the field shows as 0:00:00.00 in red.
    Editor().SetTimes(5000, 4000);
    auto* duration = Editor().findChild<QLineEdit*>("Ed_Duration");
    EXPECT_EQ(duration->text(), "0:00:00.00");
    EXPECT_NE(duration->styleSheet().indexOf("red"), -1);
}

// Each case loads a source, removes the overrides and expects only \a and \pos tags and line
// breaks to remain, with the editor left pending.
TEST_F(EventEditorTest, RemovingStyleOverridesKeepsOnlyAlignmentAndPosition) {
    struct Case {
        const char* name;
        const char16_t* source;
        bool advanced;
        QString expected;
    };
    const Case cases[] = {
        {"bold and colour", u"one {\\b1\\c&HFF&}two{\\r} three", false, "one two three"},
        {"face and size", u"{\\fnDejaVu Serif\\fs40}big", false, "big"},
        {"alignment stays", u"{\\a7}{\\i1}top", false, "{\\a7}top"},
        {"line breaks", u"{\\b1}a\\nb", false, "a\\nb"},
        {"position and breaks in an advanced script", u"{\\pos(10,20)}{\\i1}a\\Nb", true,
         "{\\pos(10,20)}a\\Nb"},
        {"plain text", u"plain", false, "plain"},
    };
    for (const Case& c : cases) {
        TSubEventRecord& head = event_.GetTextRecord()->head;
        // The record's position is set to 10,20 to match the \pos(10,20) tag, but is marked as
        // positioned only for the advanced case.
        head.positioned = c.advanced ? 1 : 0;
        head.posX = 10;
        head.posY = 20;
        Load(c.source, u"Default", c.advanced);
        Editor().RemoveStylesOverride();
        EXPECT_EQ(Editor().SourceText(), c.expected) << c.name;
        EXPECT_TRUE(Editor().IsPending()) << c.name;
    }
}

// Each case pastes HTML at offset 2 and expects only what a tag can carry: bold, colour, face and
// size stay, and background, spacing, raising and pictures are dropped.
TEST_F(EventEditorTest, PastedRichTextKeepsOnlyWhatTheSourceCarries) {
    struct Case {
        const char* name;
        QString html;
        QString expected;
    };
    const Case cases[] = {
        {"bold", "<b>X</b>", "ab{\\b1}X"},
        {"colour without its background", "<span style=\"color:#ff0000; background:yellow\">R</span>",
         "ab{\\c&HFF&}R"},
        {"face and size", "<span style=\"font-family:'DejaVu Serif'; font-size:30pt\">F</span>",
         "ab{\\fnDejaVu Serif\\fs30}F"},
        {"letter spacing and raising dropped",
         "<span style=\"letter-spacing:5px; vertical-align:super\">s</span>", "abs"},
        {"picture dropped", "x<img src=\"nothing.png\">y", "abxy"},
        {"paragraphs and breaks", "<p>one</p><p>two<br>three</p>", "abone\\ntwo\\nthree"},
        {"underline alone", "<u>u</u>", "ab{}u"},
        {"back to the style after the paste", "<b>X</b>", "ab{\\b1}X{\\r}c"},
    };
    for (const Case& c : cases) {
        // Cases whose result ends in "c" load "abc", so the paste lands before the "c" and the
        // {\r} that returns to the style shows.
        Load(c.expected.endsWith("c") ? u"abc" : u"ab");
        auto* data = new QMimeData;
        data->setHtml(c.html);
        // The clipboard takes ownership of the QMimeData, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        QTextCursor cursor(Editor().RichView()->document());
        cursor.setPosition(2);
        Editor().RichView()->setTextCursor(cursor);
        Editor().RichView()->paste();
        EXPECT_EQ(Editor().SourceText(), c.expected) << c.name;
    }
    Load(u"ab");
    // A plain-text paste of "c\nd" at the end turns its newline into \n, giving "abc\nd".
    QGuiApplication::clipboard()->setText("c\nd");
    Editor().RichView()->moveCursor(QTextCursor::End);
    Editor().RichView()->paste();
    EXPECT_EQ(Editor().SourceText(), "abc\\nd");
}

TEST_F(EventEditorTest, VerticalTextPutsEachCharacterOnALine) {
    // Tags stay in front of the character they formatted: {\r} still comes before "c".
    Load(u"{\\b1}ab{\\r}c");
    Editor().MakeTextVertical();
    EXPECT_EQ(Editor().SourceText(), "{\\b1}a\\nb\\n{\\r}c");
    // The emoji is a surrogate pair yet is kept as one character, and the existing \n after "x" is
    // not doubled.
    Load(u"x\\ny\U0001F600");
    Editor().MakeTextVertical();
    EXPECT_EQ(Editor().SourceText(), QString::fromStdU16String(u"x\\ny\\n\U0001F600"));
}

TEST_F(EventEditorTest, FontAndColourDialogsFormatTheSelectionOrInsertTags) {
    // The scripted dialogs record what they were shown and answer with DejaVu Serif 30 and a
    // colour written as &HFF&, or cancel once `Agree` is false.
    ScriptedFormatDialogs dialogs;
    Editor().SetFormatDialogs(&dialogs);
    const auto select = [this](int from, int to) {
        QTextCursor cursor(Editor().RichView()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        Editor().RichView()->setTextCursor(cursor);
    };
    Load(u"one two three");
    select(4, 7);
    QTest::mouseClick(Editor().findChild<QLabel*>("Lb_FontFace"), Qt::LeftButton);
    // The dialog opens with the style's face and size, because the selected "two" has no
    // overrides.
    EXPECT_EQ(dialogs.Shown.Face, "DejaVu Sans");
    EXPECT_EQ(dialogs.Shown.Size, 20);
    EXPECT_EQ(Editor().SourceText(), "one {\\fnDejaVu Serif\\fs30\\fe128}two{\\r} three");
    EXPECT_EQ(Editor().findChild<QLabel*>("Lb_FontFace")->text(), "DejaVu Serif");

    Load(u"one two three");
    select(4, 7);
    QTest::mouseClick(Editor().findChild<QFrame*>("Sh_FnColor"), Qt::LeftButton);
    // The colour dialog opens with Default's primary colour, 0xFFFFFF.
    EXPECT_EQ(dialogs.ShownColour, 0xFFFFFFu);
    EXPECT_EQ(Editor().SourceText(), "one {\\c&HFF&}two{\\r} three");

    // When both dialogs are cancelled, nothing is written and nothing is pending.
    dialogs.Agree = false;
    Load(u"one two three");
    select(4, 7);
    Editor().ChooseFont();
    Editor().ChooseColour();
    EXPECT_EQ(Editor().SourceText(), "one two three");
    EXPECT_FALSE(Editor().IsPending());

    // In source mode the choices are written as tags at the caret.
    dialogs.Agree = true;
    Load(u"text");
    // In source mode the choices go in as tags at the caret, each in its own braces, in the order
    // they were made.
    Editor().findChild<QToolButton*>("Bt_Source")->click();
    auto* source = Editor().findChild<QPlainTextEdit*>("Memo1");
    source->moveCursor(QTextCursor::Start);
    Editor().ChooseFont();
    Editor().ChooseColour();
    EXPECT_EQ(Editor().SourceText(), "{\\fnDejaVu Serif\\fs30\\fe128}{\\c&HFF&}text");
    Editor().SetFormatDialogs(nullptr);
}

TEST_F(EventEditorTest, TheSynchronisationPageStepsAndMirrorsTheTimes) {
    struct Case {
        const char* label;
        int32_t start;
        int32_t end;
        QString startText;
        QString endText;
    };
    // Worked steps: -0.5 s on a start of 0.3 s stops at 0; +0.2 s gives 1.2; -0.2 s gives 0.8;
    // +0.5 s on the duration moves the end from 3.0 to 3.5; and -0.5 s on a 0.2 s duration stops
    // the end at the start, 1.0.
    const Case cases[] = {
        {"Lb_StartM05", 300, 3000, "0:00:00.00", "0:00:03.00"},
        {"Lb_StartP02", 1000, 3000, "0:00:01.20", "0:00:03.00"},
        {"Lb_StartM02", 1000, 3000, "0:00:00.80", "0:00:03.00"},
        {"Lb_DurP05", 1000, 3000, "0:00:01.00", "0:00:03.50"},
        {"Lb_DurM05", 1000, 1200, "0:00:01.00", "0:00:01.00"},
    };
    for (const Case& c : cases) {
        event_.GetTextRecord()->head.start = c.start;
        event_.GetTextRecord()->head.end = c.end;
        Load(u"synchronised");
        Editor().ShowSyncPage(true);
        Editor().findChild<QToolButton*>(c.label)->click();
        // Each step must show the same time on the synchronisation page and on the edit page.
        EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_SyncStart")->text(), c.startText) << c.label;
        EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_Start")->text(), c.startText) << c.label;
        EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_SyncEnd")->text(), c.endText) << c.label;
        EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_End")->text(), c.endText) << c.label;
        EXPECT_TRUE(Editor().IsPending()) << c.label;
    }
    // The page's label shows the event's text, taken from the last load.
    EXPECT_EQ(Editor().findChild<QLabel*>("Lb_SubText")->text(), "synchronised");

    // A synchronisation field typed into is handled as its edit-page twin.
    event_.GetTextRecord()->head.start = 1000;
    event_.GetTextRecord()->head.end = 3000;
    Load(u"x");
    auto* syncEnd = Editor().findChild<QLineEdit*>("Ed_SyncEnd");
    syncEnd->setFocus();
    syncEnd->selectAll();
    // Typing over the selected synchronisation end gives an end of 4.00, so the duration on both
    // pages becomes 4.00 - 1.00 = 3.00.
    QTest::keyClicks(syncEnd, "0000400");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_End")->text(), "0:00:04.00");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_SyncDuration")->text(), "0:00:03.00");
    EXPECT_EQ(Editor().findChild<QLineEdit*>("Ed_Duration")->text(), "0:00:03.00");
    ASSERT_TRUE(Editor().ApplyEdit(false));
    // The typed end is stored when the edit is applied: 4000 ms, as the select is closed by now.
    EXPECT_EQ(event_.GetRecord()->end, 4000);
}

TEST_F(EventEditorTest, ThePopupMenuOffersEffectsAndBackgroundColours) {
    QMenu* popup = Editor().PopupMenu();
    auto* effects = popup->findChild<QMenu*>("Mi_EventsEffects");
    ASSERT_NE(effects, nullptr);
    QStringList effectNames;
    for (QAction* action : effects->actions()) {
        effectNames << action->text();
    }
    EXPECT_EQ(effectNames, QStringList({"Make Text Vertical", "Remove Styles Override"}));
    auto* back = popup->findChild<QMenu*>("Mi_Backcolor");
    ASSERT_NE(back, nullptr);
    // The five back colours in the menu, in the order of its actions; the size check below makes
    // sure there are no others.
    const std::pair<const char*, QColor> colours[] = {{"Mi_Back_White", QColor(0xFFFFFF)},
                                                      {"Mi_Back_Silver", QColor(0xC0C0C0)},
                                                      {"Mi_Back_Yellow", QColor(0xFFFF00)},
                                                      {"Mi_Back_NavyBlue", QColor(0x000080)},
                                                      {"Mi_Back_Black", QColor(Qt::black)}};
    EXPECT_EQ(back->actions().size(), 5);
    for (const auto& [name, colour] : colours) {
        // Triggering each action sets the rich view's back colour to that action's colour.
        back->findChild<QAction*>(name)->trigger();
        EXPECT_EQ(Editor().BackColour(), colour) << name;
    }
    EXPECT_NE(popup->findChild<QAction*>("Mi_DeleteEvent"), nullptr);

    Load(u"ab");
    // The menu's vertical action works like `MakeTextVertical`: "ab" becomes "a\nb".
    effects->findChild<QAction*>("Mi_MakeVertical")->trigger();
    EXPECT_EQ(Editor().SourceText(), "a\\nb");
}

// Alt+S is a shortcut: it moves the focus to the style combo and back, and never types an "s" in the
// rich view.
TEST_F(EventEditorTest, AltSGoesToTheStyleComboAndBack) {
    Load(u"text");
    Editor().show();
    // The editor must be the active window for Alt+S to work as a shortcut rather than reach the
    // view as a key.
    QApplication::setActiveWindow(&Editor());
    QTextEdit* rich = Editor().RichView();
    rich->setFocus();
    ASSERT_TRUE(rich->hasFocus());
    // The first Alt+S moves the focus to the style combo without typing anything; the second, sent
    // to the combo, brings the focus back to the rich view.
    QTest::keyClick(rich, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(rich->toPlainText(), "text") << "nothing typed";
    QWidget* combo = Editor().findChild<QWidget*>("Cb_StylesList");
    EXPECT_TRUE(combo->hasFocus());
    QTest::keyClick(combo, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(rich->hasFocus()) << "back to the view in front";
    Editor().hide();
}
