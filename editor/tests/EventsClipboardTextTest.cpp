// The clipboard lines of events: empty fields for zero margins and effect, the marked byte, comments,
// a style named "0" kept, and the text read back into a script (with or without a byte-order mark).
#include "editor/EventsClipboardText.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds one event's fields together with the exact clipboard line EventLine must produce for them.
struct LineCase {
    const char* name;
    bool comment;
    uint8_t marked;
    int32_t start;
    int32_t end;
    std::u16string style;
    int32_t marginL, marginR, marginV, effect;
    std::u16string text;
    std::u16string line;
};

// CreateRecord gives the event a record before any field is written. The style array is zeroed
// before the copy so that the name ends at a zero.
void Fill(TTextEvent& event, const LineCase& c) {
    event.CreateRecord();
    TTextEventRecord& record = *event.GetTextRecord();
    record.head.comment = c.comment ? 1 : 0;
    record.marked = c.marked;
    record.head.start = c.start;
    record.head.end = c.end;
    std::fill(std::begin(record.styleName), std::end(record.styleName), u'\0');
    std::copy(c.style.begin(), c.style.end(), record.styleName);
    record.marginL = c.marginL;
    record.marginR = c.marginR;
    record.marginV = c.marginV;
    record.effect = c.effect;
    event.SetText(c.text, false);
}

// 1000 ms prints as 0:00:01.00, so times are in hundredths of a second. 3723456 ms is 1 h 2 min
// 3.456 s and prints as 1:02:03.45, with the last millisecond dropped. Margins and effect of 0
// print as empty fields and any other value as its number. A style named "0" and a text ",0,"
// print as they are, and the field after the style is empty in each line.
const LineCase kLines[] = {
    {"zeros empty", false, 0, 1000, 2500, u"Default", 0, 0, 0, 0, u"Hello",
     u"Dialogue: Marked=0,0:00:01.00,0:00:02.50,Default,,,,,,Hello"},
    {"comment", true, 0, 0, 60000, u"Default", 0, 0, 0, 0, u"note",
     u"Comment: Marked=0,0:00:00.00,0:01:00.00,Default,,,,,,note"},
    {"numbers kept", false, 1, 3723456, 3724000, u"Sign", 10, 20, 30, 5, u"a,b {\\i1}c",
     u"Dialogue: Marked=1,1:02:03.45,1:02:04.00,Sign,,10,20,30,5,a,b {\\i1}c"},
    {"style named 0", false, 0, 0, 100, u"0", 0, 0, 0, 0, u"x",
     u"Dialogue: Marked=0,0:00:00.00,0:00:00.10,0,,,,,,x"},
    {"fields of 0 in the middle", false, 0, 10, 20, u"0", 0, 7, 0, 0, u",0,",
     u"Dialogue: Marked=0,0:00:00.01,0:00:00.02,0,,,7,,,,0,"},
};

} // namespace

TEST(EventsClipboardText, LinesOfEvents) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.name);
        TTextEvent event;
        Fill(event, c);
        EXPECT_EQ(eventsclipboard::EventLine(event), c.line);
    }
}

// Every case is written into one text and parsed back twice, once as is and once behind a U+FEFF
// byte-order mark.
TEST(EventsClipboardText, TextReadsBackIntoEveryFieldItCarries) {
    std::vector<std::unique_ptr<TTextEvent>> owned;
    std::vector<const TTextEvent*> events;
    for (const LineCase& c : kLines) {
        owned.push_back(std::make_unique<TTextEvent>());
        Fill(*owned.back(), c);
        events.push_back(owned.back().get());
    }
    const std::u16string text = eventsclipboard::EventsText(events);
    // The text starts with the section header and a CR LF line end.
    EXPECT_EQ(text.substr(0, 10), u"[Events]\r\n");
    for (const std::u16string& prefix : {std::u16string(), std::u16string(1, u'\xFEFF')}) {
        TScriptControl script;
        ASSERT_TRUE(eventsclipboard::ParseEventsText(prefix + text, script));
        ASSERT_EQ(script.Events.Count, static_cast<int32_t>(std::size(kLines)));
        const TSubEvents* item = script.Events.Head;
        for (const LineCase& c : kLines) {
            SCOPED_TRACE(c.name);
            // The parsed events come back in the order they were written. The cast throws
            // std::bad_cast if one of them is not a text event.
            const auto& event = dynamic_cast<const TTextEvent&>(*item);
            const TTextEventRecord& record = *event.GetTextRecord();
            EXPECT_EQ(record.head.comment, c.comment ? 1 : 0);
            EXPECT_EQ(record.marked, c.marked);
            // Times come back cut to whole hundredths, so 3723456 reads back as 3723450.
            EXPECT_EQ(record.head.start, c.start / 10 * 10);
            EXPECT_EQ(record.head.end, c.end / 10 * 10);
            EXPECT_EQ(std::u16string(record.styleName), c.style);
            EXPECT_EQ(record.marginL, c.marginL);
            EXPECT_EQ(record.marginR, c.marginR);
            EXPECT_EQ(record.marginV, c.marginV);
            EXPECT_EQ(record.effect, c.effect);
            EXPECT_EQ(event.GetText(), c.text);
            item = item->Next;
        }
    }
}

// Text with no section header is refused, and so is empty text; the script gains no event either
// time.
TEST(EventsClipboardText, TextWithoutSectionsIsRefused) {
    TScriptControl script;
    EXPECT_FALSE(eventsclipboard::ParseEventsText(u"just words", script));
    EXPECT_FALSE(eventsclipboard::ParseEventsText(u"", script));
    EXPECT_EQ(script.Events.Count, 0);
}
