// The styles manager, its flows and the style templates: the clipboard's style lines (golden) and
// pasting them back, Apply keeping the colours' alpha, the name checks, the question about unapplied
// changes, the font chooser's character set and its bold and italic across families, new styles kept only
// when accepted, deleting the last style, and templates imported and exported through real files.
#include "editor/StyleClipboard.h"
#include "editor/TPellitConf.h"
#include "editor/TProfileDocument.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsPreview.h"
#include "editor/ui/TStyleFlows.h"
#include "editor/ui/TStylesProp.h"
#include "editor/ui/TStylesTemplate.h"
#include "editor/ui/tests/ScriptedFormatDialogs.h"
#include "platform/text/CodePage.h"
#include "shared_ui/config/tests/FakeConfigChoosers.h"
#include "shared_ui/windows/CaptionWidth.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Starts from the global default record, so two styles made here differ only in their names until
// a test sets more fields.
TSubtitleStyleRecord MakeStyle(std::u16string_view name) {
    TSubtitleStyleRecord style = GlobalDefaultStyle();
    SetStyleName(style, name);
    return style;
}

// Appends a node to the language's list and overwrites its whole record. The node is returned so a
// test can point a cursor at it.
TStyles* AddStyle(TLanguage& language, const TSubtitleStyleRecord& record) {
    TStyles* style = language.Styles.Add();
    style->Record = record;
    return style;
}

// Walks Head→Next in list order. The tests compare whole vectors, so the order of the styles is
// part of each check.
std::vector<std::u16string> StyleNames(const TLanguage& language) {
    std::vector<std::u16string> names;
    for (const TStyles* style = language.Styles.Head; style != nullptr; style = style->Next) {
        names.emplace_back(GetStyleName(style->Record));
    }
    return names;
}

// Once a modal loop runs: `choose` works the screen's font chooser as a user would, which is then
// accepted. `shown` tells whether the chooser was there.
void AnswerFontChooser(QObject* context, bool& shown, std::function<void(QFontDialog&)> choose) {
    // A zero-delay timer runs at the next event-loop turn, which is the chooser's own modal loop
    // once the click has opened it. `shown` is captured by reference, so the caller's flag must
    // outlive the loop.
    QTimer::singleShot(0, context, [&shown, choose = std::move(choose)] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* chooser = window->findChild<QFontDialog*>();
            // Only the window named "FontDialog" is accepted, not the inner QFontDialog. A window
            // missing or hidden leaves `shown` false for the caller's ASSERT.
            if (window->objectName() == "FontDialog" && window->isVisible() && chooser != nullptr) {
                shown = true;
                choose(*chooser);
                static_cast<QDialog*>(window)->accept();
            }
        }
    });
}

// Clicks the family in the chooser's list of families.
void PickFamily(QFontDialog& chooser, const QString& family) {
    // The chooser has several list views (family, style, size). The first one holding an exact
    // display-text match for the family gets it as its current index. If none matches, a failure
    // is recorded and the test goes on.
    for (QListView* list : chooser.findChildren<QListView*>()) {
        const QModelIndexList found =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchExactly);
        if (!found.isEmpty()) {
            list->setCurrentIndex(found.front());
            return;
        }
    }
    ADD_FAILURE() << "no family " << family.toStdString();
}

// A profile of one language with the styles "Default" and "Title", and the styles manager over it.
class StylesFormTest : public ::testing::Test {
protected:
    // The format dialogs are set before anything can open the form. The views and the document
    // must be in place before NewProfile. The language's own styles are then replaced by exactly
    // "Default" then "Title", which later tests rely on: Head->Next and tree child(1) are "Title".
    void SetUp() override {
        form.SetFormatDialogs(&formats);
        shared.SetViews({&main, &listing, nullptr, nullptr});
        shared.SetDocument(&profile);
        ASSERT_TRUE(shared.NewProfile());
        language = shared.GetCurrentLanguage();
        ASSERT_NE(language, nullptr);
        language->Styles.Clear();
        AddStyle(*language, MakeStyle(u"Default"));
        AddStyle(*language, MakeStyle(u"Title"));
    }

    TProfileCursor CursorOf(TStyles* style) const {
        // Copies the current item so that the volume and language fields stay the current ones,
        // then retargets the cursor at the given style.
        TProfileCursor cursor = shared.GetCurrentItem();
        cursor.ItemKind = TProfileCursor::kStyle;
        cursor.Style = TItemRef<TStyles>::Of(style);
        return cursor;
    }

    template <class T> T* Control(const char* name) {
        // Looks the control up by object name among the form's children. A missing name records a
        // failure naming it and returns null.
        T* control = form.findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Runs `steps` once the form's modal loop runs.
    void WhenShown(std::function<void()> steps) { QTimer::singleShot(0, &form, std::move(steps)); }

    TShared shared;
    RecordingMainView main;
    RecordingListingView listing;
    TDVDProfile profile;
    TLanguage* language = nullptr;
    ScriptedDialogs dialogs;
    FakeConfigChoosers choosers;
    ScriptedFormatDialogs formats;
    // Members are built in declaration order, so the form must stay below shared, dialogs and
    // choosers, and flows below the form it drives.
    TStylesProp form{shared, dialogs, choosers};
    TStyleFlows flows{shared, dialogs, form};
};

TEST_F(StylesFormTest, CopiedStyleLinesAreGoldenAndPasteBackIntoAnotherLanguage) {
    struct Case {
        const char* what;
        std::function<void(TSubtitleStyleRecord&)> set;
        const char16_t* line;
    };
    // The golden lines show how the record is written. The first case has bold 1 → -1 and
    // alignment 6 → 8. The second has italic 1 and strikeout 5 → -1, alignment 11 → 6, and
    // 0x80112233 written with its alpha as &H80112233.
    const Case cases[] = {
        {"bold, top centre (v4 6)",
         [](TSubtitleStyleRecord& s) {
             s.bold = 1;
             s.alignment = 6;
             s.primaryColour = 0x00FFFFFF;
         },
         u"Style: Copied, Arial, 20, &H00FFFFFF, &H0000FFFF, &H00000000, &H00000000,&H00000000 , -1, 0, 0, "
         u"0, 100, 100, 0, 0 ,1, 2, 2, 8, 10, 10, 10, 0"},
        {"alpha, italic, strike-out, middle right (v4 11), opaque box",
         [](TSubtitleStyleRecord& s) {
             s.italic = 1;
             s.strikeout = 5;
             s.alignment = 11;
             s.borderStyle = 3;
             s.primaryColour = 0x80112233;
             s.backColour = 0x40010203;
             s.encoding = 1;
         },
         u"Style: Copied, Arial, 20, &H80112233, &H0000FFFF, &H00000000, &H00000000,&H40010203 , 0, -1, 0, "
         u"-1, 100, 100, 0, 0 ,3, 2, 2, 6, 10, 10, 10, 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TSubtitleStyleRecord record = MakeStyle(u"Copied");
        // fontName is a fixed char16_t array. Zeroing it first leaves "Arial" terminated, which
        // the u16string_view read of the pasted name depends on.
        std::fill(std::begin(record.fontName), std::end(record.fontName), u'\0');
        std::u16string_view arial = u"Arial";
        std::copy(arial.begin(), arial.end(), record.fontName);
        record.fontSize = 20;
        record.primaryColour = 0x00FFFFFF;
        record.secondaryColour = 0x0000FFFF;
        // One baseline shared by both cases, so only the case's `set` changes the line after the
        // Format header.
        record.tertiaryColour = record.outlineColour = record.backColour = 0;
        record.bold = record.italic = record.underline = record.strikeout = 0;
        record.scaleX = record.scaleY = 100;
        record.spacing = record.reserved356 = 0;
        record.borderStyle = 1;
        record.outline = record.shadow = 2;
        record.marginL = record.marginR = record.marginV = 10;
        record.encoding = 0;
        c.set(record);
        TStyles* style = AddStyle(*language, record);
        form.Execute(CursorOf(style), false);
        // The returned length is checked against the size of the whole clipboard text, header
        // included.
        const int length = form.CopyStyle();
        const std::u16string expected =
            u"[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
            u"TertiaryColour, "
            u"OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
            u"BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n" +
            std::u16string(c.line);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdU16String(), expected);
        EXPECT_EQ(length, static_cast<int>(expected.size()));

        // Pasted into a second language: the same record, flags read back as set.
        profile.Volumes.Head->AddLanguage(u"French", {}, {});
        TLanguage* other = profile.Volumes.Head->Languages.Current;
        TStyles* anchor = AddStyle(*other, MakeStyle(u"Default"));
        form.Execute(CursorOf(anchor), false);
        TProfileCursor otherCursor = CursorOf(anchor);
        otherCursor.Language = TItemRef<TLanguage>::Of(other);
        // Clearing the tree before showing the other language's cursor makes the form rebuild its
        // tree for that language, where the paste lands.
        form.ClearTree();
        form.Execute(otherCursor, false);
        // Flags are compared only as set or not set, because the line carries -1 for any non-zero
        // flag. A strikeout of 5 comes back as set, not as 5.
        EXPECT_EQ(form.PasteStyles(), 1);
        const TSubtitleStyleRecord* pasted = other->FindStyle(u"Copied");
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->alignment, record.alignment);
        EXPECT_EQ(pasted->primaryColour, record.primaryColour);
        EXPECT_EQ(pasted->backColour, record.backColour);
        EXPECT_EQ(pasted->borderStyle, record.borderStyle);
        EXPECT_EQ(pasted->encoding, record.encoding);
        EXPECT_EQ(pasted->bold != 0, record.bold != 0);
        EXPECT_EQ(pasted->italic != 0, record.italic != 0);
        EXPECT_EQ(pasted->strikeout != 0, record.strikeout != 0);
        EXPECT_EQ(std::u16string_view(pasted->fontName), u"Arial");
        EXPECT_TRUE(main.Modified);
        // Clears the tree so the next case's Execute starts from a fresh tree.
        form.ClearTree();
    }
}

TEST_F(StylesFormTest, PastingTextWithoutAStylesSectionAddsNothing) {
    form.Execute(CursorOf(language->Styles.Head), false);
    // These are a bare Style line, a Style line under a section other than a styles one, and an
    // empty clipboard. None of them may add a style, and the profile must stay unmodified.
    for (const char* text :
         {"Style: Other, Arial, 20", "[Events]\r\nFormat: Name\r\nStyle: Other, Arial, 20", ""}) {
        QGuiApplication::clipboard()->setText(text);
        form.PasteStyles();
        EXPECT_EQ(StyleNames(*language), (std::vector<std::u16string>{u"Default", u"Title"})) << text;
    }
    EXPECT_FALSE(main.Modified);
}

TEST_F(StylesFormTest, ApplyKeepsTheAlphaOfEveryColour) {
    TStyles* style = language->Styles.Head;
    style->Record.primaryColour = 0x80112233;
    style->Record.secondaryColour = 0xFF445566;
    style->Record.tertiaryColour = 0x01000000;
    style->Record.backColour = 0x7F0A0B0C;
    form.Execute(CursorOf(style), false);
    // The form shows the colours without alpha.
    EXPECT_EQ(Control<QFrame>("Sh_PriCol")->palette().color(QPalette::Window), QColor(0x33, 0x22, 0x11));
    choosers.colour = QColor(0xAA, 0xBB, 0xCC);
    QTest::mouseClick(Control<QFrame>("Sh_PriCol"), Qt::LeftButton);
    EXPECT_EQ(choosers.askedColour, QColor(0x33, 0x22, 0x11));
    EXPECT_TRUE(Control<QPushButton>("Bt_Apply")->isVisibleTo(&form));
    Control<QPushButton>("Bt_Apply")->click();
    // The choice (AA, BB, CC) is written back as 0x80CCBBAA: red in the low byte, blue in bits
    // 16–23, and the earlier alpha 0x80 kept. The three untouched colours, alpha included, keep
    // every bit.
    EXPECT_EQ(style->Record.primaryColour, 0x80CCBBAAu);
    EXPECT_EQ(style->Record.secondaryColour, 0xFF445566u);
    EXPECT_EQ(style->Record.tertiaryColour, 0x01000000u);
    EXPECT_EQ(style->Record.backColour, 0x7F0A0B0Cu);
    EXPECT_FALSE(form.IsPending());
}

TEST_F(StylesFormTest, NamesOfOtherStylesCannotBeAppliedAndBorderStyleIsItsAbsoluteValue) {
    TStyles* style = language->Styles.Head;
    style->Record.borderStyle = -1;
    form.Execute(CursorOf(style), false);
    // A border style of -1 shows as combo index 1. After Apply the record holds 1.
    EXPECT_EQ(Control<QComboBox>("Co_BorderStyle")->currentIndex(), 1);
    struct Case {
        const char* name;
        bool okEnabled;
    };
    auto* name = Control<QLineEdit>("Ed_StyleName");
    // The shown style is "Default". Its own name in other case ("default") is allowed. Any case of
    // the other style's name and the empty name disable both OK and Apply.
    for (const Case& c : {Case{"default", true}, Case{"TITLE", false}, Case{"Title", false}, Case{"", false},
                          Case{"Renamed", true}}) {
        name->setText(c.name);
        EXPECT_EQ(Control<QPushButton>("Bt_Ok")->isEnabled(), c.okEnabled) << c.name;
        EXPECT_EQ(Control<QPushButton>("Bt_Apply")->isEnabled(), c.okEnabled) << c.name;
    }
    Control<QPushButton>("Bt_Apply")->click();
    EXPECT_EQ(GetStyleName(style->Record), u"Renamed");
    EXPECT_EQ(style->Record.borderStyle, 1);
    EXPECT_EQ(Control<QTreeWidget>("Tr_Styles")->currentItem()->text(0), "Renamed");
}

TEST_F(StylesFormTest, ApplyWritesTheFieldsAndTheAlignmentGroups) {
    TStyles* style = language->Styles.Head;
    // In the record's numbering, 6 is top centre. Right plus Mid gives 3 + 8 = 11.
    style->Record.alignment = 6; // top centre
    form.Execute(CursorOf(style), false);
    EXPECT_TRUE(Control<QToolButton>("Bt_Center")->isChecked());
    EXPECT_TRUE(Control<QToolButton>("Bt_Top")->isChecked());
    Control<QToolButton>("Bt_Right")->click();
    Control<QToolButton>("Bt_Mid")->click();
    Control<QToolButton>("Bt_Underline")->click();
    // 2500 and 12 are written back as 2000 and 9, the limits these fields end up with. Shadow 3 is
    // inside its range and comes back unchanged.
    Control<QSpinBox>("Ed_LeftMargin")->setValue(2500);
    Control<QSpinBox>("Ed_Outline")->setValue(12);
    Control<QSpinBox>("Ed_Shadow")->setValue(3);
    formats.Chosen.Face = "DejaVu Sans";
    formats.Chosen.Size = 31;
    formats.Chosen.Bold = true;
    formats.Chosen.Charset = 204;
    // Clicking the face label opens the scripted font dialog. Its charset 204 goes into the record
    // at once, before Apply, and the label shows it by name.
    QTest::mouseClick(Control<QLabel>("Lb_FontFace"), Qt::LeftButton);
    EXPECT_EQ(style->Record.encoding, 204) << "the character set is the style's at once";
    EXPECT_EQ(Control<QLabel>("Lb_FontCharset")->text(), "Cyrillic");
    Control<QPushButton>("Bt_Apply")->click();
    EXPECT_EQ(style->Record.alignment, 3 + 8);
    EXPECT_EQ(style->Record.underline, 1);
    EXPECT_EQ(style->Record.marginL, 2000);
    EXPECT_EQ(style->Record.outline, 9);
    EXPECT_EQ(style->Record.shadow, 3);
    EXPECT_EQ(style->Record.bold, 1);
    EXPECT_EQ(style->Record.fontSize, 31);
    EXPECT_EQ(std::u16string_view(style->Record.fontName), u"DejaVu Sans");
}

// The font chooser carries the character set: it starts from the style's Encoding, which shows beside
// the font, and a chosen set is the style's at once (cancelling the form keeps it); a cancelled chooser
// changes nothing.
TEST_F(StylesFormTest, TheFontChooserSetsTheStylesCharacterSet) {
    // Charset 161 is shown as "Greek". A cancelled chooser must show 161 and leave it unchanged.
    TStyles* style = language->Styles.Head;
    style->Record.encoding = 161;
    form.Execute(CursorOf(style), false);
    EXPECT_EQ(Control<QLabel>("Lb_FontCharset")->text(), "Greek");
    formats.Agree = false;
    QTest::mouseClick(Control<QLabel>("Lb_FontCharset"), Qt::LeftButton);
    EXPECT_EQ(formats.Shown.Charset, 161);
    EXPECT_EQ(style->Record.encoding, 161);
    formats.Agree = true;
    formats.Chosen.Charset = 162;
    // The size label opens the same chooser. Charset 162, shown as "Turkish", survives the later
    // Cancel of the form.
    QTest::mouseClick(Control<QLabel>("Lb_FontSize"), Qt::LeftButton);
    EXPECT_EQ(style->Record.encoding, 162);
    EXPECT_EQ(Control<QLabel>("Lb_FontCharset")->text(), "Turkish");
    Control<QPushButton>("Bt_Cancel")->click();
    EXPECT_EQ(style->Record.encoding, 162);
}

// The screen's font chooser starts on the style's own font: accepted as it opened, it changes nothing
// (a plain style stays neither bold nor italic, whatever style the family lists first).
// Also for a face the system lacks, which the chooser shows as the family standing in for it.
TEST_F(StylesFormTest, TheScreensFontChooserAcceptedAsItOpenedChangesNothing) {
    // With no scripted format dialogs, the click opens the screen's QFontDialog, which
    // AnswerFontChooser then works.
    form.SetFormatDialogs(nullptr);
    TStyles* style = language->Styles.Head;
    // A face that is not installed is checked too: the label must still show the style's own name,
    // not the family the chooser substitutes.
    for (const char16_t* face : {u"DejaVu Sans", u"A Face Not On This System"}) {
        SetFixedText(style->Record.fontName, kStyleFontNameUnits, face);
        style->Record.bold = 0;
        style->Record.italic = 0;
        style->Record.encoding = 204;
        form.Execute(CursorOf(style), false);
        // Shown, the form keeps the chooser from being the last window, whose closing would end the event
        // loops of later dialogs.
        form.show();
        bool shown = false;
        // An empty `choose` accepts the chooser exactly as it opened. Bold, italic and the charset
        // 204 must all come through unchanged.
        AnswerFontChooser(&form, shown, [](QFontDialog&) {});
        QTest::mouseClick(Control<QLabel>("Lb_FontFace"), Qt::LeftButton);
        form.hide();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(Control<QToolButton>("Bt_Bold")->isChecked());
        EXPECT_FALSE(Control<QToolButton>("Bt_Italic")->isChecked());
        EXPECT_EQ(Control<QLabel>("Lb_FontFace")->text().toStdU16String(), face);
        EXPECT_EQ(style->Record.encoding, 204);
    }
}

// Another family picked in the screen's font chooser keeps the style's weight and slant, though the
// family lists its oblique style first and has no style of the name shown before (the family standing in
// for a face the system lacks has a "Normal" style).
TEST_F(StylesFormTest, AnotherFamilyPickedInTheScreensFontChooserKeepsBoldAndItalic) {
    form.SetFormatDialogs(nullptr);
    TStyles* style = language->Styles.Head;
    // All four bold and italic combinations are tried. The record marks a set flag as -1.
    for (const auto& [bold, italic] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(testing::Message() << "bold " << bold << ", italic " << italic);
        SetFixedText(style->Record.fontName, kStyleFontNameUnits, u"A Face Not On This System");
        style->Record.bold = bold ? -1 : 0;
        style->Record.italic = italic ? -1 : 0;
        form.Execute(CursorOf(style), false);
        form.show();
        bool shown = false;
        AnswerFontChooser(&form, shown, [](QFontDialog& chooser) { PickFamily(chooser, "DejaVu Sans"); });
        QTest::mouseClick(Control<QLabel>("Lb_FontFace"), Qt::LeftButton);
        form.hide();
        ASSERT_TRUE(shown);
        EXPECT_EQ(Control<QLabel>("Lb_FontFace")->text(), "DejaVu Sans");
        EXPECT_EQ(Control<QToolButton>("Bt_Bold")->isChecked(), bold);
        EXPECT_EQ(Control<QToolButton>("Bt_Italic")->isChecked(), italic);
    }
}

TEST_F(StylesFormTest, UnappliedChangesAreAppliedOrDroppedBeforeAnotherStyleIsShown) {
    // Each answer restarts from the same state: "Default" with shadow 0 and a cleared tree.
    // Changing to shadow 4 makes the form pending before another style is selected.
    for (int answer : {IEditorDialogs::kYes, IEditorDialogs::kNo}) {
        SCOPED_TRACE(answer);
        TStyles* first = language->Styles.Head;
        SetStyleName(first->Record, u"Default");
        first->Record.shadow = 0;
        form.ClearTree();
        form.Execute(CursorOf(first), false);
        Control<QSpinBox>("Ed_Shadow")->setValue(4);
        ASSERT_TRUE(form.IsPending());
        dialogs.Answer = answer;
        auto* tree = Control<QTreeWidget>("Tr_Styles");
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        // Yes writes shadow 4 into the record and No keeps 0. Either way the pending state ends
        // and "Title" is shown.
        EXPECT_EQ(first->Record.shadow, answer == IEditorDialogs::kYes ? 4 : 0);
        EXPECT_FALSE(form.IsPending());
        EXPECT_EQ(Control<QLineEdit>("Ed_StyleName")->text(), "Title");
        // The root is not a style: it cannot be chosen.
        tree->setCurrentItem(tree->topLevelItem(0));
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(1));
    }
}

// What the form wrote into a style (Apply, the font's character set, Yes to applying before another
// style is shown) stays when the form is then cancelled: the profile is marked modified and the Styles
// menu rebuilt, so that a save keeps it and closing asks first. A change never applied leaves nothing.
TEST_F(StylesFormTest, WhatWasWrittenBeforeCancelIsMarkedModified) {
    struct Case {
        const char* what;
        std::function<void()> steps;
        bool written;
    };
    // Only the Apply and Yes cases write the shadow. The charset case writes the encoding instead,
    // so the check below accepts either field being non-zero.
    const auto changeShadow = [this] { Control<QSpinBox>("Ed_Shadow")->setValue(4); };
    const Case cases[] = {
        {"Apply",
         [&] {
             changeShadow();
             Control<QPushButton>("Bt_Apply")->click();
         },
         true},
        {"the font chooser's character set",
         [this] {
             formats.Chosen.Charset = 162;
             QTest::mouseClick(Control<QLabel>("Lb_FontFace"), Qt::LeftButton);
         },
         true},
        {"Yes before another style is shown",
         [&] {
             changeShadow();
             dialogs.Answer = IEditorDialogs::kYes;
             auto* tree = Control<QTreeWidget>("Tr_Styles");
             tree->setCurrentItem(tree->topLevelItem(0)->child(1));
         },
         true},
        {"a change not applied", changeShadow, false},
    };
    TStyles* first = language->Styles.Head;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->Record.shadow = 0;
        first->Record.encoding = 0;
        main.Modified = false;
        main.StylesMenuHasStyles = false;
        // The steps and the Cancel run inside the form's modal loop. EditStyle returns only once
        // Cancel has closed it.
        WhenShown([this, &c] {
            c.steps();
            Control<QPushButton>("Bt_Cancel")->click();
        });
        flows.EditStyle(CursorOf(first));
        // Shadow and encoding are reset for each case, so "written" means this case's steps
        // reached the record.
        EXPECT_EQ(first->Record.shadow != 0 || first->Record.encoding != 0, c.written);
        EXPECT_EQ(main.Modified, c.written);
        EXPECT_EQ(main.StylesMenuHasStyles, c.written);
    }
}

TEST_F(StylesFormTest, ANewStyleIsKeptOnlyWhenItsFormIsAcceptedOrApplied) {
    // Cancelling the form a new style was opened for leaves the list and the modified flag
    // untouched.
    WhenShown([this] { Control<QPushButton>("Bt_Cancel")->click(); });
    flows.NewStyle(nullptr);
    EXPECT_EQ(StyleNames(*language), (std::vector<std::u16string>{u"Default", u"Title"}));
    EXPECT_FALSE(main.Modified);

    WhenShown([this] { Control<QPushButton>("Bt_Ok")->click(); });
    // OK keeps the first new style, NewStyle_01.
    flows.NewStyle(nullptr);
    WhenShown([this] {
        // Inside the open form, a new style shows at once and stays; the one the form was opened for
        // goes with the cancel.
        Control<QToolButton>("Bt_New")->click();
        // The form opened for NewStyle_02, so the in-form New gives NewStyle_03. The Cancel then
        // drops NewStyle_02 and keeps NewStyle_03.
        EXPECT_EQ(Control<QLineEdit>("Ed_StyleName")->text(), "NewStyle_03");
        Control<QPushButton>("Bt_Cancel")->click();
    });
    flows.NewStyle(nullptr);
    WhenShown([this] {
        Control<QPushButton>("Bt_Apply")->click();
        Control<QPushButton>("Bt_Cancel")->click();
    });
    // Apply then Cancel keeps the style. Its name is NewStyle_02, free again after the earlier
    // drop, which gives the list order 01, 03, 02.
    flows.NewStyle(nullptr);
    EXPECT_EQ(StyleNames(*language), (std::vector<std::u16string>{u"Default", u"Title", u"NewStyle_01",
                                                                  u"NewStyle_03", u"NewStyle_02"}));
    EXPECT_TRUE(main.Modified);
    EXPECT_TRUE(main.StylesMenuHasStyles);
}

TEST_F(StylesFormTest, DeletingStylesInTheOpenFormShowsThePredecessorAndClosesAfterTheLast) {
    // The Yes answer confirms both deletions.
    dialogs.Answer = IEditorDialogs::kYes;
    const TProfileCursor title = CursorOf(language->Styles.Head->Next);
    WhenShown([this] {
        // Deleting "Title" shows its predecessor "Default". The Delete key then removes the last
        // style, which closes the form as not accepted.
        Control<QToolButton>("Bt_Delete")->click();
        EXPECT_EQ(Control<QLineEdit>("Ed_StyleName")->text(), "Default");
        EXPECT_EQ(Control<QTreeWidget>("Tr_Styles")->topLevelItem(0)->childCount(), 1);
        QTest::keyClick(Control<QTreeWidget>("Tr_Styles"), Qt::Key_Delete);
    });
    EXPECT_EQ(form.Execute(title, true), TStylesProp::kNotAccepted);
    EXPECT_EQ(language->Styles.Head, nullptr);
    // The cursor kept past the deletion names nothing.
    EXPECT_EQ(title.Style.Get(), nullptr);
    EXPECT_TRUE(main.Modified);
}

class StylesTemplateTest : public StylesFormTest {
protected:
    TestFolder folder;
    TStylesTemplate templates{shared, choosers};
    std::vector<std::u16string> errors;

    void SetUp() override {
        StylesFormTest::SetUp();
        // Errors go to the vector instead of a window, so the tests can count them.
        templates.SetErrorReporter([this](const std::u16string& text) { errors.push_back(text); });
    }

    // Checks the rows of `checked` and then clicks the action.
    void WhenListed(std::vector<int> checked) {
        // Select All followed by Select None clears every check, whatever the list started with.
        // The rows are then toggled in the order given, which need not be the list order.
        QTimer::singleShot(0, &templates, [this, checked] {
            auto* list = templates.findChild<QListWidget*>("Ch_StylesList");
            templates.findChild<QPushButton*>("Bt_SelectAll")->click();
            templates.findChild<QPushButton*>("Bt_SelectNone")->click();
            for (int row : checked) {
                // A press anywhere on the row toggles it.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row)).center());
            }
            templates.findChild<QPushButton*>("Bt_Action")->click();
        });
    }
};

// The form is at least as wide as its long caption needs in the title bar, which would cut it otherwise.
TEST_F(StylesTemplateTest, TheFormLeavesRoomForItsCaption) {
    int width = 0;
    // The width is read inside the modal loop, where the form has its shown size. reject then lets
    // ExportFrom return.
    QTimer::singleShot(0, &templates, [this, &width] {
        width = templates.width();
        templates.reject();
    });
    templates.ExportFrom(language);
    EXPECT_GE(width, CaptionFittingWidth(templates.windowTitle()));
}

TEST_F(StylesTemplateTest, ExportWritesTheCheckedStylesInListOrderAndNoEvents) {
    AddStyle(*language, MakeStyle(u"Sign"));
    choosers.saveFile = QString::fromStdString(folder / "out.st");
    // Rows 2 ("Sign") and 0 ("Default") are clicked in that order. The file holds them in list
    // order, Default then Sign, and "Title" is left out.
    WhenListed({2, 0});
    templates.ExportFrom(language);
    EXPECT_EQ(templates.result(), TStylesTemplate::kDone);
    EXPECT_EQ(choosers.askedFilter,
              "All Compatible Styles Template|*.ST;*.SSA;*.ASS|Styles Template|*.ST|Sub Station "
              "Alpha Scripts|*.SSA|Advanced Sub Station Alpha Scripts|*.ASS|All Files|*.*");
    TScriptControl written;
    // The written file is read back by a separate TScriptControl. It must hold the two styles and
    // no events.
    ASSERT_TRUE(written.LoadFile(choosers.saveFile.toStdU16String(), 1));
    std::vector<std::u16string> names;
    for (const TStyles* style = written.Styles.Head; style != nullptr; style = style->Next) {
        names.emplace_back(GetStyleName(style->Record));
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Default", u"Sign"}));
    EXPECT_EQ(written.Events.Head, nullptr);
}

TEST_F(StylesTemplateTest, ImportAddsTheCheckedStylesAndReplacesOnesOfTheSameName) {
    TSubtitleStyleRecord replaced = MakeStyle(u"Default");
    replaced.fontSize = 77;
    TScriptControl source;
    // "Default" with font size 77, then "Skipped" and "Karaoke" are saved as a styles template
    // with no events.
    source.Styles.Add()->Record = replaced;
    source.Styles.Add()->Record = MakeStyle(u"Skipped");
    source.Styles.Add()->Record = MakeStyle(u"Karaoke");
    const std::string path = folder / "in.ST";
    const TPointer<TSubEvents> none;
    ASSERT_TRUE(TScriptControl::SaveToFile(source, QString::fromStdString(path).toStdU16String(),
                                           source.Styles, &none));
    choosers.openFile = QString::fromStdString(path);
    // Rows 0 and 2 are checked. "Default" replaces the existing one in its place (size 77),
    // "Karaoke" is appended, and "Skipped" is not imported.
    WhenListed({0, 2});
    templates.ImportInto(language);
    EXPECT_EQ(templates.result(), TStylesTemplate::kDone);
    EXPECT_EQ(choosers.asked.back(), "Select the Styles Template File");
    EXPECT_EQ(StyleNames(*language), (std::vector<std::u16string>{u"Default", u"Title", u"Karaoke"}));
    EXPECT_EQ(language->FindStyle(u"Default")->fontSize, 77);
}

TEST_F(StylesTemplateTest, AFileThatCannotBeLoadedOrACancelLeavesTheLanguageAsItWas) {
    const std::string broken = folder / "broken.st";
    std::ofstream(broken) << "no script here";
    // The three choices are an empty answer, a file with no script in it, and a path that does not
    // exist. Each ends cancelled with no dialog left open and the styles unchanged.
    for (const QString& chosen :
         {QString(), QString::fromStdString(broken), QString::fromStdString(folder / "gone.st")}) {
        choosers.openFile = chosen;
        templates.ImportInto(language);
        EXPECT_EQ(templates.result(), TStylesTemplate::kCancelled);
        EXPECT_FALSE(templates.isVisible());
        EXPECT_EQ(StyleNames(*language), (std::vector<std::u16string>{u"Default", u"Title"}));
    }
    // The test expects two errors for the three choices, so the empty answer counts as a plain
    // cancel that reports nothing.
    EXPECT_EQ(errors.size(), 2u);
}

// The styles manager opened on the shown script's language and accepted: the events preview goes on
// showing the script's subtitles, drawn again with the styles as they are now.
TEST(StylesManagerPreviewTest, AcceptingTheManagerKeepsThePreviewOnItsScript) {
    ReportedErrors errors;
    TestFolder folder;
    const std::string path = folder / "p.zds";
    ASSERT_TRUE(WriteEditorFixture(path, {{2000, "one"}, {4000, "two"}}));
    TShared shared;
    RecordingMainView main;
    RecordingListingView listing;
    TEventsPreview preview(shared);
    // The preview is the sixth view, so the manager's refresh reaches it.
    shared.SetViews({&main, &listing, nullptr, nullptr, nullptr, &preview});
    shared.SetFolders(TEditorFolders::Below(folder.Path().string()));
    TDVDProfile profile;
    shared.SetDocument(&profile);
    ScriptedDialogs dialogs;
    TProfileDocument document(shared, dialogs);
    preview.resize(900, 200);
    preview.show();
    ASSERT_TRUE(document.LoadProfileFile(path));
    shared.RefreshProfileViews(nullptr);
    ASSERT_TRUE(preview.Grid()->isVisible()) << "the preview shows the opened script";
    // The column count is remembered so the grid can be checked after the manager closes to
    // confirm it was redrawn for the same script.
    const int columns = preview.Grid()->columnCount();

    FakeConfigChoosers choosers;
    TStylesProp form(shared, dialogs, choosers);
    TStyleFlows flows(shared, dialogs, form);
    QTimer::singleShot(0, &form, [&form] { form.findChild<QPushButton*>("Bt_Ok")->click(); });
    flows.ShowStylesManager();
    EXPECT_TRUE(preview.Grid()->isVisible()) << "the preview went back to the product's name";
    EXPECT_EQ(preview.Grid()->columnCount(), columns);
    // `shared` was declared before the views and outlives them. Clearing its views first keeps it
    // from holding pointers to destroyed views.
    shared.SetViews({});
}

// The whole way of a style: imported from a template, its colour edited in the manager, the profile
// saved, and a second document reading the profile back with the alpha of every colour.
TEST(StyleRoundTripTest, ATemplateStyleEditedInTheManagerIsReadBackFromTheSavedProfile) {
    ReportedErrors errors;
    TestFolder folder;
    const std::string path = folder / "p.zds";
    ASSERT_TRUE(WriteEditorFixture(path, {{1000, "First"}}));
    const std::string templatePath = folder / "alpha.st";
    // The template's Format line has no TertiaryColour, so its 23 fields line up with the style
    // values. Alignment 8 there is top centre.
    std::ofstream(templatePath, std::ios::binary)
        << "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, "
           "PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, "
           "ScaleX, "
           "ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
           "Encoding\r\nStyle: Karaoke,DejaVu "
           "Sans,28,&H80112233,&H0000FFFF,&H00000000,&H40010203,-1,0,0,0,100,"
           "100,0,0,1,2,1,8,20,20,30,0\r\n";

    TShared shared;
    RecordingMainView main;
    shared.SetViews({&main, nullptr, nullptr, nullptr});
    shared.SetFolders(TEditorFolders::Below(folder.Path().string()));
    TDVDProfile profile;
    shared.SetDocument(&profile);
    ScriptedDialogs dialogs;
    TProfileDocument document(shared, dialogs);
    ASSERT_TRUE(document.LoadProfileFile(path));
    TLanguage* language = shared.GetCurrentLanguage();
    ASSERT_NE(language, nullptr);

    FakeConfigChoosers choosers;
    choosers.openFile = QString::fromStdString(templatePath);
    TStylesTemplate templates(shared, choosers);
    QTimer::singleShot(0, &templates, [&templates] {
        auto* list = templates.findChild<QListWidget*>("Ch_StylesList");
        // Row 0 is checked directly through its check state, with no mouse click.
        list->item(0)->setCheckState(Qt::Checked);
        templates.findChild<QPushButton*>("Bt_Action")->click();
    });
    templates.ImportInto(language);
    ASSERT_EQ(templates.result(), TStylesTemplate::kDone);

    TStylesProp form(shared, dialogs, choosers);
    TStyleFlows flows(shared, dialogs, form);
    choosers.colour = QColor(0xAA, 0xBB, 0xCC);
    // Inside the modal loop, the primary colour swatch is clicked (the choosers answer AA, BB, CC)
    // and OK is pressed.
    QTimer::singleShot(0, &form, [&form] {
        QTest::mouseClick(form.findChild<QFrame*>("Sh_PriCol"), Qt::LeftButton);
        form.findChild<QPushButton*>("Bt_Ok")->click();
    });
    TStyles* karaoke = language->Styles.Head;
    // The import may have put "Karaoke" anywhere in the list, so it is found by name.
    while (karaoke != nullptr && GetStyleName(karaoke->Record) != u"Karaoke") {
        karaoke = karaoke->Next;
    }
    ASSERT_NE(karaoke, nullptr);
    TProfileCursor cursor = shared.GetCurrentItem();
    cursor.ItemKind = TProfileCursor::kStyle;
    cursor.Style = TItemRef<TStyles>::Of(karaoke);
    flows.EditStyle(cursor);
    EXPECT_TRUE(main.Modified);
    ASSERT_TRUE(document.SaveProfileToFile(profile, plat::text::AnsiToWide(path), false));

    // A separate shared state, profile and document read the saved file, so nothing comes from the
    // first document's memory.
    TShared reader;
    TDVDProfile reread;
    reader.SetDocument(&reread);
    reader.SetFolders(TEditorFolders::Below(folder.Path().string()));
    TProfileDocument readerDocument(reader, dialogs);
    ASSERT_TRUE(readerDocument.LoadProfileFile(path));
    const TSubtitleStyleRecord* style = reader.GetCurrentLanguage()->FindStyle(u"Karaoke");
    ASSERT_NE(style, nullptr);
    // The read-back colour is the edited one with the template's alpha 0x80 kept. The back colour
    // keeps its 0x40 alpha, and alignment 8 reads back as 6, top centre.
    EXPECT_EQ(style->primaryColour, 0x80CCBBAAu);
    EXPECT_EQ(style->backColour, 0x40010203u);
    EXPECT_EQ(style->alignment, 6);
    EXPECT_EQ(style->fontSize, 28);
}

} // namespace
