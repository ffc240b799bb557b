// Event creation, the clipboard and the bookmarks of the events grid on a loaded profile: where new
// events go and which times they take in select mode, copy and paste into a script of another
// language (and the same text from another program), and bookmarks 0 to 9.
#include "editor/TEventRows.h"
#include "editor/TPellitConf.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventEditor.h"
#include "editor/ui/TEventsEditing.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/tests/ListingOnProfile.h"
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// The reference dynamic_cast throws std::bad_cast on an event that is not a TTextEvent, so such an
// event fails the test instead of being misread.
TTextEventRecord& RecordOf(TSubEvents* event) {
    return *dynamic_cast<TTextEvent&>(*event).GetTextRecord();
}

std::u16string TextOf(const TSubEvents* event) {
    return std::u16string(dynamic_cast<const TTextEvent&>(*event).GetText());
}

class EventsEditingTest : public ListingOnProfile {
protected:
    // Four events start at 1000 to 4000. The double-click mode is set to 1 here and restored to 0
    // in the destructor, so the setting does not carry over to later tests.
    EventsEditingTest() : ListingOnProfile({{1000, "one"}, {2000, "two"}, {3000, "three"}, {4000, "four"}}) {
        PellitSettings().EventDoubleClickMode = 1;
    }
    ~EventsEditingTest() override { PellitSettings().EventDoubleClickMode = 0; }

    TScriptControl& Script() { return *listing_.Cursor().Script.Get(); }
    TSubEvents* Row(int row) { return listing_.Model().EventAt(row); }
    // SelectRow makes top the current row. The range over columns 0 to 4 is then added to the
    // selection without clearing it.
    void SelectRows(int top, int bottom) {
        listing_.SelectRow(top);
        listing_.Grid()->selectionModel()->select(
            QItemSelection(listing_.Model().index(top, 0), listing_.Model().index(bottom, 4)),
            QItemSelectionModel::Select);
    }
    void Trigger(const char* action) { listing_.Action(action)->trigger(); }
    // A new empty script of the French language, shown in the grid.
    TScriptControl* OpenNewFrenchScript() {
        // The new script gets PlayResY 480, which every event pasted into it takes as resY.
        TVolume* volume = profile_.Volumes.Tail;
        TLanguage* french = volume->Languages.Head;
        TScriptControl* script = french->AddScript(nullptr);
        script->PlayResX = 640;
        script->PlayResY = 480;
        TProfileCursor cursor;
        cursor.Profile = TItemRef<TDVDProfile>::Of(&profile_);
        cursor.Volume = TItemRef<TVolume>::Of(volume);
        cursor.Language = TItemRef<TLanguage>::Of(french);
        cursor.Script = TItemRef<TScriptControl>::Of(script);
        cursor.ItemKind = TProfileCursor::kTimedScript;
        // Opening the cursor makes this script the one Script() and the grid refer to.
        shared_.OpenItem(&cursor);
        return script;
    }
    // The bookmark numbers of the list, in order (-1 for other events).
    std::vector<int32_t> Marks() {
        std::vector<int32_t> marks;
        for (const TSubEvents* event = Script().Events.Head; event != nullptr; event = event->Next) {
            marks.push_back(TEventRows::BookmarkNumber(*event));
        }
        return marks;
    }
};

} // namespace

TEST_F(EventsEditingTest, NewEventsGoAfterTheCurrentRowWithSelectTimes) {
    TSelect* select = shared_.CurrentSelect();
    ASSERT_NE(select, nullptr);
    // New video times are stored relative to the select's DVD start. For example, 15000 - 10000 =
    // 5000.
    select->DVDStart = 10000;
    Script().PlayResY = 576;
    struct Case {
        const char* name;
        int32_t start, end;
        int32_t storedStart, storedEnd;
    };
    const Case cases[] = {
        {"copies the current event's times", -1, -1, 2000, 3000},
        {"video times become select times", 15000, 17500, 5000, 7500},
        {"an open end from the player", 12000, TEventsEditing::kOpenEnd, 2000,
         TEventsEditing::kOpenEnd - 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listing_.SelectRow(1);
        main_.Modified = false;
        listing_.Editing().NewEvent(c.start, c.end, -1);
        ASSERT_EQ(listing_.Model().rowCount(), 5);
        TSubEvents* added = Row(listing_.CurrentRow());
        EXPECT_EQ(RecordOf(added).head.start, c.storedStart);
        EXPECT_EQ(RecordOf(added).head.end, c.storedEnd);
        // resY comes from the script's PlayResY; resX stays 0.
        EXPECT_EQ(RecordOf(added).head.resY, 576);
        EXPECT_EQ(RecordOf(added).head.resX, 0);
        EXPECT_EQ(std::u16string(RecordOf(added).styleName), u"Default");
        EXPECT_TRUE(main_.Modified);
        EXPECT_EQ(Script().Modified, 1);
        // Removes the added event, so each case starts from the same four rows with row 1 current.
        listing_.DeleteSelectedEvents(false);
    }
    // An equal start keeps the new event after the current row's.
    listing_.SelectRow(1);
    listing_.Editing().NewEvent(-1, -1, -1);
    // The copied start 2000 equals row 1's, and the new event goes after it.
    EXPECT_EQ(listing_.CurrentRow(), 2);
    EXPECT_EQ(TextOf(Row(1)), u"two");
}

TEST_F(EventsEditingTest, TheActionOpensTheEventEditorInItsMode) {
    // With mode 0 the action also opens the event editor on the new event, which copies row 0's
    // start.
    PellitSettings().EventDoubleClickMode = 0;
    listing_.SelectRow(0);
    Trigger("Ac_NewEvent");
    EXPECT_EQ(listing_.Model().rowCount(), 5);
    EXPECT_EQ(listing_.CurrentRow(), 1);
    EXPECT_TRUE(listing_.Editor().isVisible());
    EXPECT_EQ(RecordOf(Row(1)).head.start, 1000);
}

TEST_F(EventsEditingTest, ThreeEventsPastedIntoAScriptOfAnotherLanguageKeepTheirFields) {
    TTextEventRecord& second = RecordOf(Row(1));
    second.marginL = 12;
    second.marginV = 40;
    second.effect = 3;
    second.marked = 1;
    second.head.start = 2345; // hundredths on the clipboard: 2340
    second.head.layer = 2;    // no layer on the clipboard
    TTextEventRecord& third = RecordOf(Row(2));
    third.head.comment = 1;
    // Empties the whole style name before writing a one-character name, so nothing left over
    // follows it.
    std::fill(std::begin(third.styleName), std::end(third.styleName), u'\0');
    third.styleName[0] = u'0';
    SelectRows(1, 3);
    EXPECT_EQ(listing_.Editing().Copy(), 3);
    // The copied text is kept for the later paste that comes as if from another program.
    const QString copied = QApplication::clipboard()->text();
    // Snapshots are taken now, because Row() refers to the new script's grid once it is opened.
    std::vector<TTextEventRecord> sources;
    std::vector<std::u16string> texts;
    for (int row = 1; row <= 3; ++row) {
        sources.push_back(RecordOf(Row(row)));
        texts.push_back(TextOf(Row(row)));
    }

    const auto expectPasted = [&](TScriptControl& script) {
        ASSERT_EQ(script.Events.Count, 3);
        int index = 0;
        for (TSubEvents* event = script.Events.Head; event != nullptr; event = event->Next, ++index) {
            SCOPED_TRACE(index);
            const TTextEventRecord& got = RecordOf(event);
            const TTextEventRecord& want = sources[index];
            EXPECT_EQ(got.head.comment, want.head.comment);
            EXPECT_EQ(got.marked, want.marked);
            // The clipboard holds hundredths, so times drop their last digit: 2345 / 10 * 10 =
            // 2340.
            EXPECT_EQ(got.head.start, want.head.start / 10 * 10);
            EXPECT_EQ(got.head.end, want.head.end / 10 * 10);
            EXPECT_EQ(std::u16string(got.styleName), std::u16string(want.styleName));
            EXPECT_EQ(got.marginL, want.marginL);
            EXPECT_EQ(got.marginR, want.marginR);
            EXPECT_EQ(got.marginV, want.marginV);
            EXPECT_EQ(got.effect, want.effect);
            EXPECT_EQ(got.head.layer, 0);
            EXPECT_EQ(got.head.resY, 480);
            EXPECT_EQ(TextOf(event), texts[index]);
        }
    };

    TScriptControl* pasted = OpenNewFrenchScript();
    ASSERT_EQ(&Script(), pasted);
    main_.Modified = false;
    Trigger("Ac_PasteEvents");
    EXPECT_TRUE(main_.Modified);
    EXPECT_EQ(listing_.Model().rowCount(), 3);
    expectPasted(*pasted);

    // The same text set by another program, with a byte-order mark, as UTF-8.
    TScriptControl* outside = OpenNewFrenchScript();
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setData("text/plain", (QString(QChar(0xFEFF)) + copied).toUtf8());
    QApplication::clipboard()->setMimeData(mime);
    EXPECT_EQ(listing_.Editing().Paste(), 3);
    expectPasted(*outside);

    // 8-bit text of another code page: detected.
    std::string latin1;
    // Encodes an events block in code page 1252; the paste must decode its accented letters.
    ASSERT_TRUE(plat::text::WideToMultiByte(1252,
                                            u"[Events]\r\nFormat: Marked, Start, End, Style, Name, MarginL, "
                                            u"MarginR, MarginV, Effect, Text\r\n"
                                            u"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,,,,,"
                                            u"Très élevé, déjà ça\r\n",
                                            latin1));
    auto* bytes = new QMimeData;
    bytes->setData("text/plain", QByteArray::fromStdString(latin1));
    QApplication::clipboard()->setMimeData(bytes);
    TScriptControl* eightBit = OpenNewFrenchScript();
    EXPECT_EQ(listing_.Editing().Paste(), 1);
    ASSERT_EQ(eightBit->Events.Count, 1);
    EXPECT_EQ(TextOf(eightBit->Events.Head), u"Très élevé, déjà ça");
}

TEST_F(EventsEditingTest, PastingInTimeOrderAfterTheCurrentRow) {
    SelectRows(0, 0);
    listing_.Editing().Copy();
    QString text = QApplication::clipboard()->text();
    // Moves the copied event from 1.00 s to 3.50 s.
    text.replace("0:00:01.00,0:00:02.00", "0:00:03.50,0:00:03.60");
    QApplication::clipboard()->setText(text);
    listing_.SelectRow(0);
    // The event goes in by start time, between 3000 and 4000 at row 3, rather than after the
    // current row 0.
    EXPECT_EQ(listing_.Editing().Paste(), 1);
    ASSERT_EQ(listing_.Model().rowCount(), 5);
    EXPECT_EQ(RecordOf(Row(3)).head.start, 3500);
    EXPECT_EQ(TextOf(Row(3)), u"one");
}

TEST_F(EventsEditingTest, PastingNothingChangesNothing) {
    // An empty clipboard, text without events, and a header with no lines each paste nothing and
    // leave the script unmodified.
    for (const QString& text : {QString(), QString("no events here"), QString("[Events]\r\n")}) {
        SCOPED_TRACE(text.toStdString());
        QApplication::clipboard()->setText(text);
        main_.Modified = false;
        EXPECT_EQ(listing_.Editing().Paste(), 0);
        EXPECT_FALSE(main_.Modified);
        EXPECT_EQ(Script().Events.Count, 4);
    }
}

TEST_F(EventsEditingTest, CutCopiesAndDeletesWithoutAQuestion) {
    // The No answer would block a question, but the rows are still deleted, so cutting asks
    // nothing.
    dialogs_.Answer = IEditorDialogs::kNo;
    SelectRows(2, 3);
    Trigger("Ac_CutEvents");
    EXPECT_EQ(listing_.Model().rowCount(), 2);
    EXPECT_TRUE(QApplication::clipboard()->text().contains("three"));
    // The selection stays at the new last row.
    EXPECT_EQ(listing_.CurrentRow(), 1);
    EXPECT_EQ(listing_.SelectedRows(), std::vector<int>{1});
}

TEST_F(EventsEditingTest, BookmarksZeroToNine) {
    for (int32_t n = 0; n <= 9; ++n) {
        SCOPED_TRACE(n);
        // Rows cycle 0 to 3, so numbers 4 to 9 land on rows that already carry a bookmark.
        const int row = n % 4;
        listing_.SelectRow(row);
        TSubEvents* event = Row(row);
        Trigger(("Ac_SetBook" + std::to_string(n)).c_str());
        EXPECT_EQ(listing_.Model().rowCount(), 4);
        EXPECT_EQ(listing_.Model().Rows().BookmarkBefore(row), n);
        EXPECT_EQ(Row(listing_.CurrentRow()), event);
        // The bookmark is kept as the event just before the row's event, yet the row count stays
        // 4, so it has no grid row of its own.
        EXPECT_EQ(event->Prev != nullptr ? TEventRows::BookmarkNumber(*event->Prev) : -1, n);
        // Set once only: the older bookmark n is gone.
        const std::vector<int32_t> marks = Marks();
        EXPECT_EQ(std::count(marks.begin(), marks.end(), n), 1);
    }
    // Rows 0 to 3 now carry 8, 9, 6 and 7: each later number replaced the one on its row. Going to
    // a bookmark makes the row after it current; a replaced one is not there.
    const std::pair<int32_t, int> goes[] = {{6, 2}, {9, 1}, {7, 3}, {2, 3}, {8, 0}, {5, 0}};
    for (const auto& [n, row] : goes) {
        SCOPED_TRACE(n);
        Trigger(("Ac_GoBook" + std::to_string(n)).c_str());
        EXPECT_EQ(listing_.CurrentRow(), row);
    }
}

TEST_F(EventsEditingTest, TogglingTwiceRestoresAndAnotherNumberReplaces) {
    const std::vector<int32_t> before = Marks();
    listing_.SelectRow(2);
    listing_.Editing().ToggleBookmark(0);
    EXPECT_EQ(listing_.Model().Rows().BookmarkBefore(2), 0);
    // A second number on the same row replaces the first instead of adding another.
    listing_.Editing().ToggleBookmark(3);
    EXPECT_EQ(listing_.Model().Rows().BookmarkBefore(2), 3);
    const std::vector<int32_t> marks = Marks();
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 0), 0);
    // Toggling the row's own number removes it, leaving the list as it was before.
    listing_.Editing().ToggleBookmark(3);
    EXPECT_EQ(Marks(), before);
    EXPECT_EQ(listing_.Model().Rows().BookmarkBefore(2), -1);

    // Going to a bookmark that is not there does nothing.
    listing_.SelectRow(1);
    listing_.Editing().GoToBookmark(7);
    EXPECT_EQ(listing_.CurrentRow(), 1);
}

TEST_F(EventsEditingTest, ADialogueLineThatLooksLikeABookmarkSurvives) {
    dynamic_cast<TTextEvent&>(*Row(0)).SetText(u"##BOOKMARK##-3 is what the sign says", false);
    listing_.SelectRow(2);
    listing_.Editing().ToggleBookmark(3);
    listing_.Editing().ToggleBookmark(3);
    listing_.SelectRow(3);
    listing_.Editing().ToggleBookmark(3);
    EXPECT_EQ(listing_.Model().rowCount(), 4);
    EXPECT_EQ(TextOf(Row(0)), u"##BOOKMARK##-3 is what the sign says");
    listing_.SelectRow(0);
    // From row 0 the jump lands on row 3, where bookmark 3 was last set; the text on row 0 is not
    // taken for it.
    listing_.Editing().GoToBookmark(3);
    EXPECT_EQ(listing_.CurrentRow(), 3);
}

TEST_F(EventsEditingTest, AnEmptyGridTakesNewAndPastedEvents) {
    SelectRows(0, 3);
    Trigger("Ac_CutEvents");
    ASSERT_EQ(listing_.Model().rowCount(), 0);
    EXPECT_EQ(listing_.CurrentRow(), -1);
    // The event count stays 0, so no bookmark event was added.
    Trigger("Ac_SetBook4"); // no row: nothing to mark
    EXPECT_EQ(Script().Events.Count, 0);
    Trigger("Ac_NewEvent");
    ASSERT_EQ(listing_.Model().rowCount(), 1);
    // With no current row, the new event starts at 0.
    EXPECT_EQ(RecordOf(Row(0)).head.start, 0);
    Trigger("Ac_PasteEvents");
    // The four cut events are still on the clipboard. Pasted by start time, they follow the new
    // event at 0, so "four" ends on row 4.
    EXPECT_EQ(listing_.Model().rowCount(), 5);
    EXPECT_EQ(TextOf(Row(4)), u"four");
}
