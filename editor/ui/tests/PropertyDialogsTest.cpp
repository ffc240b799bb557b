// The property dialogs of profile items on a loaded profile: the select's title and chapter
// encoding, time ramp and times filled from its script; the timed script's resolution calculator,
// rescaling, code pages (a stored one kept, "USER DEFINED"), wrap style, the plug-in settings' owner
// and file name; the volume's disc identifiers; the language's name in any
// script. Each dialog is loaded and answered by its buttons, as Execute does around its modal loop.
#include "editor/TCodePageList.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TProp_Language.h"
#include "editor/ui/TProp_Select.h"
#include "editor/ui/TProp_TimedScript.h"
#include "editor/ui/TProp_Volume.h"
#include "editor/ui/TPropertyDialogs.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/scripts/TScriptDecoderHost.h"
#include "subtitles/translator/TTranslator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

// Members are built in declaration order, so shared_ exists before dialogs_(shared_) takes it, and
// folder_ exists before the constructor body writes into it.
class PropertyDialogsTest : public ::testing::Test {
protected:
    PropertyDialogsTest() : dialogs_(shared_) {
        // The fixture script has three events starting at 1000, 2000 and 4000 ms; the select tests
        // below rely on these times.
        EXPECT_TRUE(WriteEditorFixture(folder_ / "p.zds", {{1000, "one"}, {2000, "two"}, {4000, "four"}}));
        EXPECT_TRUE(profile_.Load(plat::text::AnsiToWide(folder_ / "p.zds"), true, true));
        shared_.SetDocument(&profile_);
        // The views must be refreshed before GetCurrentItem, or the cursor copied into item_ would
        // not point at the loaded volume, language, select and script.
        shared_.RefreshProfileViews(nullptr);
        item_ = shared_.GetCurrentItem();
        // Questions asked by the dialogs go to questions_, so a test sets questions_.Answer before
        // a click that asks.
        dialogs_.Bind(&questions_, nullptr);
    }
    // EXPECT rather than ASSERT: a missing widget is reported with its object name, the test goes
    // on, and the pointer is returned even when it is null.
    template <class T> T* Find(QWidget& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Replaces the edit's text as typed.
    void Type(QWidget& dialog, const char* name, const QString& text) {
        auto* edit = Find<QLineEdit>(dialog, name);
        // Selecting everything and pressing Delete empties the edit, so the keys typed next
        // replace its text instead of adding to it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // A single code unit at or above 0x80 sends the whole text through insert.
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            QTest::keyClicks(edit, text);
        } else {
            // Keys exist for ASCII only; other text arrives as an input method would put it in.
            edit->insert(text);
        }
    }
    // result() is read after the click; it stays 0 when the dialog refuses to save, as
    // ScriptCodePages checks.
    int Ok(TPropertyDialog& dialog) {
        dialog.OkButton()->click();
        return dialog.result();
    }
    TSelect& Select() { return *item_.Select.Get(); }
    TVolume& Volume() { return *item_.Volume.Get(); }
    TScriptControl& Script() { return *item_.Script.Get(); }
    TTextEventRecord& RecordOf(TSubEvents* event) {
        // The reference form of dynamic_cast throws std::bad_cast when the event is not a text
        // event.
        return *dynamic_cast<TTextEvent&>(*event).GetTextRecord();
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    ScriptedDialogs questions_;
    TPropertyDialogs dialogs_;
    TProfileCursor item_;
};

} // namespace

TEST_F(PropertyDialogsTest, SelectTitleNumberWithAndWithoutChapters) {
    TProp_Select& dialog = dialogs_.Select();
    struct Case {
        bool chapters;
        int32_t stored;
        const char* title;
        const char* chapter;
    };
    // The cases fit title = stored / 256 and chapter = stored % 256 when chapters are used: 780 =
    // 3 × 256 + 12 and 256 = 1 × 256 + 0. Without chapters, the stored number is shown as it is
    // and the chapter edit is hidden.
    const Case cases[] = {{true, 780, "3", "12"}, {false, 780, "780", nullptr}, {true, 256, "1", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Volume().ChapterChange = c.chapters ? 1 : 0;
        Select().TitleNumber = c.stored;
        ASSERT_TRUE(dialog.Load(&item_, false));
        EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_TrackNb")->text(), c.title);
        EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_ChapterNb")->isVisibleTo(&dialog), c.chapters);
        if (c.chapter != nullptr) {
            EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_ChapterNb")->text(), c.chapter);
        }
        // Zeroing the stored number before "Ok" proves that the value written back is rebuilt from
        // the edits and not left over.
        Select().TitleNumber = 0;
        EXPECT_EQ(Ok(dialog), TPropertyDialog::kOk);
        EXPECT_EQ(Select().TitleNumber, c.stored);
    }
    // Typing title 3 and chapter 12 by hand encodes to 780 again.
    Volume().ChapterChange = 1;
    dialog.Load(&item_, false);
    Type(dialog, "Ed_TrackNb", "3");
    Type(dialog, "Ed_ChapterNb", "12");
    Ok(dialog);
    EXPECT_EQ(Select().TitleNumber, 780);
}

TEST_F(PropertyDialogsTest, SelectFieldsAreWrittenBack) {
    TProp_Select& dialog = dialogs_.Select();
    Select().TimeRamp = 250;
    ASSERT_TRUE(dialog.Load(&item_, false));
    // The spin box counts in tens: a stored 250 shows as 25, and -7 is written back as -70.
    EXPECT_EQ(Find<QSpinBox>(dialog, "Ud_TimeRamp")->value(), 25);
    Find<QSpinBox>(dialog, "Ud_TimeRamp")->setValue(-7);
    // "1:02:03.45" is (3600 + 120 + 3) × 1000 + 450 = 3723450 ms.
    Type(dialog, "Ed_DVDStart", "1:02:03.45");
    // Each é takes two UTF-8 bytes, so the 49 characters kept are 98 bytes, and no é is split.
    Type(dialog, "Ed_Sel_Name", QString(120, QChar(0x00E9)));
    Find<QCheckBox>(dialog, "Ch_Visible")->setChecked(false);
    EXPECT_EQ(Find<QComboBox>(dialog, "Cb_TimScr")->currentText(), "1-English.ssa");
    EXPECT_EQ(Ok(dialog), TPropertyDialog::kOk);
    EXPECT_EQ(Select().TimeRamp, -70);
    EXPECT_EQ(Select().DVDStart, 3723450);
    EXPECT_EQ(Select().Enabled, 0);
    EXPECT_EQ(Select().Script, &Script());
    // A name longer than the select holds is cut at a character boundary.
    EXPECT_EQ(Select().Name, QString(49, QChar(0x00E9)).toStdString());

    // Cancel changes nothing.
    dialog.Load(&item_, false);
    // The DVD start stays at its earlier value after Cancel, although a new time was typed.
    Type(dialog, "Ed_DVDStart", "0:00:09.00");
    Find<QPushButton>(dialog, "Bt_Cancel")->click();
    EXPECT_EQ(dialog.result(), TPropertyDialog::kCancel);
    EXPECT_EQ(Select().DVDStart, 3723450);
}

TEST_F(PropertyDialogsTest, SelectTimesFilledFromItsScript) {
    TProp_Select& dialog = dialogs_.Select();
    Select().FirstSub = 7000;
    Select().LastSub = 8000;
    Select().DVDStart = 9000;
    // When loaded with false, the dialog shows the stored FirstSub and DVDStart as they are.
    ASSERT_TRUE(dialog.Load(&item_, false));
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Start")->text(), "0:00:07.00");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_DVDStart")->text(), "0:00:09.00");
    // A new select (times filled) starts where its first event starts: its events keep their times.
    ASSERT_TRUE(dialog.Load(&item_, true));
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Start")->text(), "0:00:01.00");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Stop")->text(), "0:00:04.00");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_DVDStart")->text(), "0:00:01.00");

    // Comments do not count; events that all start at 0 leave the times as they are.
    RecordOf(Script().Events.Tail).head.comment = 1;
    dialog.Load(&item_, true);
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Stop")->text(), "0:00:02.00");
    // With every start at 0 there is nothing to fill from, so the stored 7000 and 8000 ms show
    // again.
    for (TSubEvents* event = Script().Events.Head; event != nullptr; event = event->Next) {
        RecordOf(event).head.start = 0;
    }
    dialog.Load(&item_, true);
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Start")->text(), "0:00:07.00");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Stop")->text(), "0:00:08.00");
}

// Each Execute call returns cancel when the cursor lacks the item its dialog edits, and
// ExecuteLanguage does the same for a null cursor. ExecuteTimedScript returns a struct whose
// Result holds that code.
TEST_F(PropertyDialogsTest, NothingToEditIsNotOpened) {
    TProfileCursor noVolume = item_;
    noVolume.Volume = {};
    EXPECT_EQ(dialogs_.ExecuteSelect(&noVolume, false), IPropertyDialogs::kCancel);
    TProfileCursor noSelect = item_;
    noSelect.Select = {};
    EXPECT_EQ(dialogs_.ExecuteSelect(&noSelect, true), IPropertyDialogs::kCancel);
    TProfileCursor noScript = item_;
    noScript.Script = {};
    EXPECT_EQ(dialogs_.ExecuteTimedScript(&noScript).Result, IPropertyDialogs::kCancel);
    EXPECT_EQ(dialogs_.ExecuteVolume(&noVolume), IPropertyDialogs::kCancel);
    TProfileCursor noLanguage = item_;
    noLanguage.Language = {};
    EXPECT_EQ(dialogs_.ExecuteLanguage(&noLanguage), IPropertyDialogs::kCancel);
    EXPECT_EQ(dialogs_.ExecuteLanguage(nullptr), IPropertyDialogs::kCancel);
}

TEST_F(PropertyDialogsTest, ScriptResolutionCalculator) {
    TProp_TimedScript& dialog = dialogs_.TimedScript();
    struct Load {
        int32_t x, y;
        const char* radio;
    };
    // 720×576 is taken as 4:3 and 1280×720 as 16:9; a zero height or any other ratio selects Free.
    // The last load leaves 1000×400 in the edits for the steps below.
    for (const Load& load : {Load{720, 576, "Rb_4_3"}, Load{1280, 720, "Rb_16_9"}, Load{800, 0, "Rb_Free"},
                             Load{1000, 400, "Rb_Free"}}) {
        Script().PlayResX = load.x;
        Script().PlayResY = load.y;
        ASSERT_TRUE(dialog.Load(&item_));
        EXPECT_TRUE(Find<QRadioButton>(dialog, load.radio)->isChecked()) << load.x << "x" << load.y;
        EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_YRes")->text(), QString::number(load.y));
    }
    Find<QRadioButton>(dialog, "Rb_4_3")->setChecked(true);
    // Choosing 4:3 recomputes the height from the width at once: 1000 × 3 / 4 = 750, and later 640
    // gives 480.
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_YRes")->text(), "750"); // 1000 at 4/3
    Type(dialog, "Ed_XRes", "640");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_YRes")->text(), "480");
    Find<QRadioButton>(dialog, "Rb_16_9")->setChecked(true);
    // Under 16:9, typing the height drives the width instead: 720 × 16 / 9 = 1280.
    Type(dialog, "Ed_YRes", "720");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_XRes")->text(), "1280");
    Find<QRadioButton>(dialog, "Rb_Free")->setChecked(true);
    Type(dialog, "Ed_XRes", "333");
    // Under Free, neither edit follows the other.
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_YRes")->text(), "720");
    // Typing alone changes nothing in the script.
    EXPECT_EQ(Script().PlayResX, 1000);
}

TEST_F(PropertyDialogsTest, ChangeRescalesAtOnceAndCancelKeepsIt) {
    TProp_TimedScript& dialog = dialogs_.TimedScript();
    Script().PlayResX = 640;
    Script().PlayResY = 480;
    TTextEventRecord& first = RecordOf(Script().Events.Head);
    first.marginL = 15;
    first.marginV = 30;
    Script().Modified = 0;
    ASSERT_TRUE(dialog.Load(&item_));
    Find<QRadioButton>(dialog, "Rb_Free")->setChecked(true);
    Type(dialog, "Ed_XRes", "320");
    Type(dialog, "Ed_YRes", "240");
    // kNo refuses the question, so the first click changes neither the resolution nor the events.
    questions_.Answer = IEditorDialogs::kNo;
    Find<QPushButton>(dialog, "Bt_ChangeRes")->click();
    EXPECT_EQ(Script().PlayResX, 640);
    EXPECT_EQ(first.marginL, 15);
    questions_.Answer = IEditorDialogs::kYes;
    Find<QPushButton>(dialog, "Bt_ChangeRes")->click();
    EXPECT_EQ(Script().PlayResX, 320);
    EXPECT_EQ(Script().PlayResY, 240);
    // Halving 640×480 to 320×240 halves the margins: 15 becomes 7 and 30 becomes 15, and the
    // event's resY is set to the new height.
    EXPECT_EQ(first.marginL, 7);
    EXPECT_EQ(first.marginV, 15);
    EXPECT_EQ(first.head.resY, 240);
    // The rescale was already applied by Bt_ChangeRes, so Cancel afterwards keeps it and leaves
    // the script marked modified.
    Find<QPushButton>(dialog, "Bt_Cancel")->click();
    EXPECT_EQ(dialog.result(), TPropertyDialog::kCancel);
    EXPECT_EQ(Script().Modified, 1);
    EXPECT_EQ(Script().PlayResX, 320);

    // Unchecking the adaptation changes only the resolution.
    dialog.Load(&item_);
    // questions_.Answer is still kYes here, so the click goes ahead, but with adaptation off
    // marginL stays at 7 while the height becomes 480.
    Find<QCheckBox>(dialog, "Ch_AdaptEvents")->setChecked(false);
    Type(dialog, "Ed_XRes", "640");
    Type(dialog, "Ed_YRes", "480");
    Find<QPushButton>(dialog, "Bt_ChangeRes")->click();
    EXPECT_EQ(first.marginL, 7);
    EXPECT_EQ(Script().PlayResY, 480);
}

TEST_F(PropertyDialogsTest, ScriptCodePages) {
    TProp_TimedScript& dialog = dialogs_.TimedScript();
    Script().CodePage = 1251;
    ASSERT_TRUE(dialog.Load(&item_));
    auto* list = Find<QComboBox>(dialog, "Cb_EncodingList");
    EXPECT_EQ(list->currentText(), "Cyrillic (Windows)");
    struct Case {
        const char* typed;
        const char* entry;
    };
    // A typed number selects its list entry, and the edit keeps what was typed. A page the list
    // does not know shows "USER DEFINED", and a page with no converter shows an entry marked not
    // available.
    for (const Case& c :
         {Case{"1252", "Western European (Windows)"}, Case{"12345", "USER DEFINED"},
          Case{"37", "IBM EBCDIC (US-Canada)"}, Case{"10001", "Japanese (Mac) (not available)"}}) {
        Type(dialog, "Ed_Encoding", c.typed);
        EXPECT_EQ(list->currentText(), c.entry) << c.typed;
        EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Encoding")->text(), c.typed);
    }
    // A page without a converter is refused at save with a visible message; the dialog stays.
    dialog.show();
    // The save is refused with 10001 in the edit: result() stays 0 and the stored 1251 is kept.
    EXPECT_EQ(Ok(dialog), 0);
    EXPECT_TRUE(Find<QLabel>(dialog, "Lb_EncodingError")->isVisible());
    EXPECT_TRUE(Find<QLabel>(dialog, "Lb_EncodingError")->text().contains("10001"));
    EXPECT_EQ(Script().CodePage, 1251);
    // Choosing an entry writes its number.
    const int koi8 = list->findText("Cyrillic (KOI8-R)");
    list->setCurrentIndex(koi8);
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
    // test emits it to reach the dialog's handler.
    Q_EMIT list->activated(koi8);
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Encoding")->text(), "20866");
    EXPECT_FALSE(Find<QLabel>(dialog, "Lb_EncodingError")->isVisible());
    EXPECT_EQ(Ok(dialog), TPropertyDialog::kOk);
    EXPECT_EQ(Script().CodePage, 20866);
    dialog.hide();
    // Unavailable entries cannot be chosen from the list.
    const auto* model = list->model();
    // The not available entries are disabled in the combo box model, so they cannot be picked from
    // the list.
    EXPECT_FALSE(model->flags(model->index(list->findText("Japanese (Mac) (not available)"), 0)) &
                 Qt::ItemIsEnabled);
}

TEST_F(PropertyDialogsTest, ScriptCodePagesKeptOrUserDefined) {
    TProp_TimedScript& dialog = dialogs_.TimedScript();
    auto* list = Find<QComboBox>(dialog, "Cb_EncodingList");
    // A stored page without a converter stays as it is when another field changes.
    Script().CodePage = 10001;
    ASSERT_TRUE(dialog.Load(&item_));
    Type(dialog, "Ed_Scr_Title", "Kept page");
    dialog.OkButton()->click();
    EXPECT_EQ(Script().Title, u"Kept page");
    EXPECT_EQ(Script().CodePage, 10001);
    EXPECT_FALSE(Find<QLabel>(dialog, "Lb_EncodingError")->isVisibleTo(&dialog));
    // "USER DEFINED" chosen from the list: the page is detected when the script is read.
    ASSERT_TRUE(dialog.Load(&item_));
    // Entry 0 is "USER DEFINED"; choosing it puts -1 in the edit, and saving writes
    // TCodePageList::kUserDefined.
    ASSERT_TRUE(list->model()->flags(list->model()->index(0, 0)) & Qt::ItemIsEnabled);
    list->setCurrentIndex(0);
    Q_EMIT list->activated(0);
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Encoding")->text(), "-1");
    dialog.OkButton()->click();
    EXPECT_EQ(Script().CodePage, TCodePageList::kUserDefined);
    EXPECT_FALSE(Find<QLabel>(dialog, "Lb_EncodingError")->isVisibleTo(&dialog));
}

TEST_F(PropertyDialogsTest, AWrapStyleWithoutARadioLeavesNoneChecked) {
    TProp_TimedScript& dialog = dialogs_.TimedScript();
    Script().V4Plus = 1;
    // Wrap styles 0 to 4 have radios, and style 2 here needs V4Plus set.
    Script().WrapStyle = 2;
    ASSERT_TRUE(dialog.Load(&item_));
    EXPECT_TRUE(Find<QRadioButton>(dialog, "Rb_Wrap2")->isChecked());
    // Style 9 has no radio, so every radio stays unchecked. Saving after another change keeps 9,
    // because no radio replaced it.
    Script().WrapStyle = 9;
    ASSERT_TRUE(dialog.Load(&item_));
    for (const char* name : {"Rb_Wrap0", "Rb_Wrap1", "Rb_Wrap2", "Rb_Wrap3", "Rb_Wrap4"}) {
        EXPECT_FALSE(Find<QRadioButton>(dialog, name)->isChecked()) << name;
    }
    Type(dialog, "Ed_Scr_Title", "Other");
    dialog.OkButton()->click();
    EXPECT_EQ(Script().WrapStyle, 9) << "no wrap style was chosen";
}

namespace {

// A decoder host whose settings dialog only notes the window it is shown over.
class OwnerRecordingHost : public TScriptDecoderHost {
public:
    // The host keeps a reference to the caller's variable, which must outlive it. Decode always
    // fails, and ShowAdvanced only stores the parent it is given.
    explicit OwnerRecordingHost(plat::win::HWND& owner) : owner_(owner) {}
    bool Decode(std::string_view, std::u16string_view, std::string_view, std::string&,
                std::string&) override {
        return false;
    }
    int32_t ShowAdvanced(plat::win::HWND parent, std::u16string_view, char**, int32_t*) override {
        owner_ = parent;
        return 0;
    }

private:
    plat::win::HWND& owner_;
};

} // namespace

TEST_F(PropertyDialogsTest, ThePlugInsSettingsDialogBelongsToTheScriptDialog) {
    plat::win::HWND owner = 0;
    // Installs the recording host for the script control unit; it is removed again before the
    // checks, so no later test uses a host that refers to this local.
    InitScriptControlUnit(std::make_unique<OwnerRecordingHost>(owner));
    TProp_TimedScript& dialog = dialogs_.TimedScript();
    // The .srt name makes the script a decoded one, which gives Bt_Advanced a plug-in with
    // settings to show.
    Script().FileName = u"movie.srt"; // a decoded script: its plug-in has settings
    ASSERT_TRUE(dialog.Load(&item_));
    Find<QPushButton>(dialog, "Bt_Advanced")->click();
    InitScriptControlUnit(nullptr);
    EXPECT_NE(owner, 0u);
    // The window passed to the plug-in must be the dialog's own native window.
    EXPECT_EQ(owner, static_cast<plat::win::HWND>(dialog.winId()));
}

TEST_F(PropertyDialogsTest, ScriptFileNameAndWriteBack) {
    TLanguage& language = *item_.Language.Get();
    TScriptControl* other = language.AddScript(nullptr);
    ASSERT_NE(other, nullptr);
    // The second script's name is upper-cased and given a different extension, to show that the
    // name clash test ignores case and extension.
    const QString otherName = QString::fromStdU16String(other->FileName).toUpper().replace(".SSA", ".ass");
    TProp_TimedScript& dialog = dialogs_.TimedScript();
    ASSERT_TRUE(dialog.Load(&item_));
    EXPECT_FALSE(dialog.IsChanged());
    Type(dialog, "Ed_FileName", otherName);
    // A clash with another script disables "Ok" and shows Lb_FileExists1. The script's own name,
    // or a free one, enables "Ok" again.
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    EXPECT_TRUE(Find<QLabel>(dialog, "Lb_FileExists1")->isVisibleTo(&dialog));
    Type(dialog, "Ed_FileName", "1-english.ass"); // its own name, case and extension aside
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    Type(dialog, "Ed_FileName", "movie.ass");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    EXPECT_FALSE(Find<QLabel>(dialog, "Lb_FileExists1")->isVisibleTo(&dialog));

    Find<QCheckBox>(dialog, "Ch_IsASSA")->setChecked(true);
    Find<QRadioButton>(dialog, "Rb_Wrap2")->setChecked(true);
    // With advanced SSA unchecked, the wrap radios are disabled, yet the style checked earlier is
    // still written back as 2, to the script and to its first event.
    Find<QCheckBox>(dialog, "Ch_IsASSA")->setChecked(false);
    EXPECT_FALSE(Find<QRadioButton>(dialog, "Rb_Wrap2")->isEnabled());
    Type(dialog, "Ed_Scr_Title", "A title");
    Type(dialog, "Ed_Scr_Original", "");
    Find<QRadioButton>(dialog, "Rb_Unicode")->setChecked(true);
    // Saving replaces "SRT" with "SSA4" to match the non-advanced format, and the file name takes
    // the .ssa extension. Path follows FileName.
    Script().Type = "SRT";
    EXPECT_EQ(Ok(dialog), TPropertyDialog::kOk);
    EXPECT_EQ(Script().FileName, u"movie.ssa");
    EXPECT_EQ(Script().Path, u"movie.ssa");
    EXPECT_EQ(Script().Title, u"A title");
    EXPECT_EQ(Script().OriginalScript, u"");
    EXPECT_EQ(Script().Unicode, 1);
    EXPECT_EQ(Script().V4Plus, 0);
    EXPECT_EQ(Script().Type, "SSA4");
    EXPECT_EQ(Script().WrapStyle, 2);
    EXPECT_EQ(RecordOf(Script().Events.Head).wrapStyle, 2);
    EXPECT_EQ(Script().Modified, 1);

    // Without any change, "&Ok" writes nothing.
    Script().Modified = 0;
    // The script is loaded fresh and nothing is edited, so "Ok" must leave Modified at 0.
    dialog.Load(&item_);
    Ok(dialog);
    EXPECT_EQ(Script().Modified, 0);
}

TEST_F(PropertyDialogsTest, VolumeDiscIdentifiers) {
    TProp_Volume& dialog = dialogs_.Volume();
    ASSERT_TRUE(dialog.Load(&item_));
    auto* list = Find<QListWidget>(dialog, "Li_DiskId");
    auto* add = Find<QPushButton>(dialog, "Bt_AddID");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(Find<QPushButton>(dialog, "Bt_DelID")->isEnabled());
    struct Case {
        const char* high;
        const char* low;
        int count;
    };
    // Each case is typed and added, and count is the list size expected afterwards. The rows with
    // an empty high, with "0" "5", and with "00000001" "2" leave the count at 1. Values are hex:
    // "abc" and "DEF" show as "00000ABC - 00000DEF". The list holds at most ten pairs.
    const Case cases[] = {{"1", "2", 1},        {"", "2", 1},  {"0", "5", 1}, {"00000001", "2", 1},
                          {"abc", "DEF", 2},    {"3", "3", 3}, {"4", "4", 4}, {"5", "5", 5},
                          {"6", "6", 6},        {"7", "7", 7}, {"8", "8", 8}, {"9", "9", 9},
                          {"ffffffff", "A", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.high) + " " + c.low);
        Type(dialog, "Ed_High", c.high);
        Type(dialog, "Ed_Low", c.low);
        add->click();
        EXPECT_EQ(list->count(), c.count);
        EXPECT_TRUE(Find<QLineEdit>(dialog, "Ed_High")->text().isEmpty());
    }
    EXPECT_EQ(list->item(1)->text(), "00000ABC - 00000DEF");
    EXPECT_FALSE(add->isEnabled()); // an eleventh cannot be added
    list->setCurrentRow(1);
    // Clicking a row copies its pair into the edits, zero padded and upper case.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_High")->text(), "00000ABC");
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Low")->text(), "00000DEF");
    Find<QPushButton>(dialog, "Bt_DelID")->click();
    EXPECT_EQ(list->count(), 9);
    EXPECT_TRUE(add->isEnabled());
    // With no current row, Delete still removes an entry, the first one, since item 0 then reads 3
    // - 3.
    list->setCurrentRow(-1);
    Find<QPushButton>(dialog, "Bt_DelID")->click();
    EXPECT_EQ(list->item(0)->text(), "00000003 - 00000003");

    // A pair still typed is kept by "&Ok".
    Type(dialog, "Ed_High", "b1cdf0d9");
    Type(dialog, "Ed_Low", "c5c9c2d0");
    EXPECT_EQ(Ok(dialog), TPropertyDialog::kOk);
    EXPECT_TRUE(Volume().MatchesDiscId(static_cast<int32_t>(0xB1CDF0D9u), static_cast<int32_t>(0xC5C9C2D0u)));
    EXPECT_EQ(static_cast<uint32_t>(Volume().IDHigh[0]), 3u);
    EXPECT_EQ(static_cast<uint32_t>(Volume().IDHigh[8]), 0xB1CDF0D9u);
    EXPECT_EQ(Volume().IDHigh[9], 0);
    dialog.Load(&item_);
    EXPECT_EQ(list->item(8)->text(), "B1CDF0D9 - C5C9C2D0");
    EXPECT_EQ(list->count(), 9);
}

TEST_F(PropertyDialogsTest, VolumeTextsRegionAndName) {
    TProp_Volume& dialog = dialogs_.Volume();
    ASSERT_TRUE(dialog.Load(&item_));
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Vol_Name")->text(), "Disc 1");
    EXPECT_FALSE(Find<QPushButton>(dialog, "Bt_GetDiskId")->isHidden());
    Type(dialog, "Ed_Vol_Name", "");
    // An empty volume name disables "Ok".
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    Type(dialog, "Ed_Vol_Name", "Disc Ω");
    EXPECT_TRUE(dialog.OkButton()->isEnabled());
    // Ж is two UTF-8 bytes, so the 49 characters kept are 98 bytes.
    Type(dialog, "Ed_Vol_CreatedBy", QString(60, QChar(0x0416)));
    Type(dialog, "Ed_Vol_Studio", "Studio");
    // A region of 9 set in the spin box is stored as 8.
    Find<QSpinBox>(dialog, "Ud_Vol_Region")->setValue(9);
    Find<QCheckBox>(dialog, "Ch_Vol_UseChapterChange")->setChecked(true);
    Ok(dialog);
    EXPECT_EQ(Volume().Name, "Disc Ω");
    EXPECT_EQ(Volume().CreatedBy, QString(49, QChar(0x0416)).toStdString());
    EXPECT_EQ(Volume().Studio, "Studio");
    EXPECT_EQ(Volume().Region, 8);
    EXPECT_EQ(Volume().ChapterChange, 1);
}

TEST_F(PropertyDialogsTest, LanguageNameInAnyScript) {
    TProp_Language& dialog = dialogs_.Language();
    TLanguage& language = *item_.Language.Get();
    ASSERT_TRUE(dialog.Load(&item_));
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Lang_Name")->text(), "English");
    Type(dialog, "Ed_Lang_Name", "");
    EXPECT_FALSE(dialog.OkButton()->isEnabled());
    // Mixed scripts and an emoji outside the BMP (a surrogate pair in UTF-16) come back from the
    // stored u16string unchanged. CreatedBy keeps 99 of the 150 characters typed.
    const QString name = QString::fromUtf8("日本語 Ελληνικά \xF0\x9F\x98\x80");
    Type(dialog, "Ed_Lang_Name", name);
    Type(dialog, "Ed_Lang_Version", "1.2");
    Type(dialog, "Ed_Lang_CreatedBy", QString(150, 'x'));
    EXPECT_EQ(Ok(dialog), TPropertyDialog::kOk);
    EXPECT_EQ(language.Name, name.toStdU16String());
    EXPECT_EQ(language.Version, "1.2");
    EXPECT_EQ(language.CreatedBy, std::string(99, 'x'));
    dialog.Load(&item_);
    EXPECT_EQ(Find<QLineEdit>(dialog, "Ed_Lang_Name")->text(), name);
}

TEST_F(PropertyDialogsTest, TheTranslatorFindsTheDialogsAndTheirTexts) {
    const std::string path = folder_ / "test.pellit.lang";
    // Entries under form are matched to dialogs and widgets by object name and set their caption
    // or text. StringCollection entries are read back through Strings().GetText.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<LANGUAGE Name="Test">
  <form>
    <Prop_Volume Caption="Propriétés du volume"><Bt_AddID Text="Ajouter" /></Prop_Volume>
    <Prop_Select><Ch_Visible Text="Visible ?" /></Prop_Select>
    <Prop_Language><Bt_Ok Text="D'accord" /></Prop_Language>
    <Prop_TimedScript><Ch_IsASSA Text="SSA avancé" /></Prop_TimedScript>
  </form>
  <StringCollection>
    <Prop_TimedScript><Conf_ChangeRes_1 Text="Changer la résolution ?" /></Prop_TimedScript>
  </StringCollection>
</LANGUAGE>
)";
    TTranslator translator;
    ASSERT_TRUE(translator.LoadFile(path.c_str()));
    // A single Translate call reaches all four dialogs.
    dialogs_.Translate(translator);
    EXPECT_EQ(dialogs_.Volume().windowTitle(), "Propriétés du volume");
    EXPECT_EQ(Find<QPushButton>(dialogs_.Volume(), "Bt_AddID")->text(), "Ajouter");
    EXPECT_EQ(Find<QCheckBox>(dialogs_.Select(), "Ch_Visible")->text(), "Visible ?");
    EXPECT_EQ(dialogs_.Language().OkButton()->text(), "D'accord");
    EXPECT_EQ(Find<QCheckBox>(dialogs_.TimedScript(), "Ch_IsASSA")->text(), "SSA avancé");
    EXPECT_EQ(dialogs_.TimedScript().Strings().GetText("Conf_ChangeRes_1"), u"Changer la résolution ?");
}
