// The rules under the grid's editing tools: the text search over an event list (direction, case,
// start event, hidden events), replacing in one or every event, the events filter's test of one
// event, the multi-event changes (touched settings only, shifts clamped at 0, the text operations
// and the shift stepper) and the soft word-wrap through the display's layout.
#include "editor/TEventSoftWrap.h"
#include "editor/TEventTextSearch.h"
#include "editor/TEventsFilterCriteria.h"
#include "editor/TMultiEventChanges.h"
#include "platform/testing/FixedAdvanceDc.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/TStyles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One event to build for a test: a dialogue by default, starting at 0 ms, in the style "Default".
// Make gives it a fixed length of 1000 ms.
struct TEventSpec {
    int32_t Start = 0;
    std::u16string Text;
    bool Comment = false;
    std::u16string Style = u"Default";
};

// Builds a free-standing text event from a spec by writing straight into its record. For a start
// of 400 the end becomes 1400, and the comment flag is stored as 1 or 0.
std::unique_ptr<TTextEvent> Make(const TEventSpec& spec) {
    auto event = std::make_unique<TTextEvent>();
    TTextEventRecord* record = event->AttachRecord(nullptr);
    record->head.start = spec.Start;
    record->head.end = spec.Start + 1000;
    record->head.comment = spec.Comment ? 1 : 0;
    // The whole name array is zeroed before the copy so that the name ends at a zero.
    // std::u16string(record->styleName) relies on that zero later to read the name back.
    std::fill(std::begin(record->styleName), std::end(record->styleName), u'\0');
    std::copy(spec.Style.begin(), spec.Style.end(), record->styleName);
    event->SetText(spec.Text, false);
    return event;
}

// Appends a built event at the list's tail and hands the list its ownership. It returns the event
// cast back to TTextEvent, the type Make always creates.
TTextEvent* Add(TPointer<TSubEvents>& list, const TEventSpec& spec) {
    return static_cast<TTextEvent*>(list.Insert(list.Tail, Make(spec)));
}

// Null becomes "(none)", so a search that finds nothing prints readably in a failure message
// instead of dereferencing null.
std::u16string TextOf(const TSubEvents* event) {
    return event != nullptr ? std::u16string(static_cast<const TTextEvent*>(event)->GetText()) : u"(none)";
}

} // namespace

// Of the four events, the first and last match "abc" in lower case, the second matches only as
// "ABC", and the third is a comment.
TEST(EventTextSearchTest, FindsFromTheStartEventInEitherDirection) {
    TPointer<TSubEvents> list;
    TTextEvent* first = Add(list, {1000, u"abc one"});
    TTextEvent* second = Add(list, {2000, u"ABC two"});
    TTextEvent* third = Add(list, {3000, u"##BOOKMARK##-3", true});
    TTextEvent* last = Add(list, {4000, u"abc abc"});
    // found is the event FindEvent must return, or null when the search must come back empty.
    struct Case {
        const char* name;
        TSubEvents* start;
        std::u16string text;
        bool up;
        bool matchCase;
        TSubEvents* found;
    } cases[] = {
        {"down from the first, any case", first, u"abc", false, false, first},
        {"down from the second, exact case", second, u"abc", false, true, last},
        {"no start event goes down from the first", nullptr, u"two", false, false, second},
        {"no start event goes up from the last", nullptr, u"abc", true, false, last},
        {"up from the bookmark", third, u"ABC", true, true, second},
        {"a hidden bookmark is found", nullptr, u"bookmark##-3", false, false, third},
        {"the walk ends", last, u"one", false, false, nullptr},
        {"an empty text finds nothing", first, u"", false, false, nullptr},
    };
    // The search includes its start event: the first case returns first itself. From second with
    // exact case it skips "ABC two" and the comment and stops at last. With no start event, a
    // downward search begins at the head and an upward one at the tail. Comment events are
    // searched like any other. From last going down, "one" is not found because the walk does not
    // wrap round to the head.
    for (const Case& c : cases) {
        EXPECT_EQ(eventsearch::FindEvent(list, c.start, c.text, c.up, c.matchCase), c.found) << c.name;
    }
}

// count is what ReplaceInEvent returns, the number of replacements made, and result is the event's
// text afterwards.
TEST(EventTextSearchTest, ReplacesEveryOccurrenceWithTheSameCaseRule) {
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string find;
        std::u16string replacement;
        bool matchCase;
        std::u16string result;
        int count;
    } cases[] = {
        {"any case", u"abc ABC aBc", u"abc", u"x", false, u"x x x", 3},
        {"exact case", u"abc ABC aBc", u"abc", u"x", true, u"x ABC aBc", 1},
        {"replacement holds the text", u"banana", u"a", u"aa", false, u"baanaanaa", 3},
        {"non-ASCII letters fold", u"Été été", u"été", u"summer", false, u"summer summer", 2},
        {"nothing there", u"xyz", u"a", u"b", false, u"xyz", 0},
        {"empty text", u"xyz", u"", u"b", false, u"xyz", 0},
    };
    // In "replacement holds the text", each "a" of "banana" becomes "aa" exactly once. The scan
    // resumes after the inserted text, so it never matches that text again and it ends, giving 3
    // replacements.
    for (const Case& c : cases) {
        auto event = Make({0, c.text});
        EXPECT_EQ(eventsearch::ReplaceInEvent(*event, c.find, c.replacement, c.matchCase), c.count) << c.name;
        EXPECT_EQ(TextOf(event.get()), c.result) << c.name;
    }
}

// The expected total of 5 is 1 for "a", 2 for "aa", 0 for "b" and 2 for "Aa", whose capital
// matches because the case is ignored.
TEST(EventTextSearchTest, ReplaceInEveryEventVisitsEachOnceAndEnds) {
    TPointer<TSubEvents> list;
    for (const char16_t* text : {u"a", u"aa", u"b", u"Aa"}) {
        Add(list, {0, text});
    }
    EXPECT_EQ(eventsearch::ReplaceInEvents(list, u"a", u"aa", false), 5);
    // A "|" follows each text, so the event boundaries, and any event lost or added, show in the
    // compared string.
    std::u16string joined;
    for (const TSubEvents* event = list.Head; event != nullptr; event = event->Next) {
        joined += TextOf(event) + u"|";
    }
    EXPECT_EQ(joined, u"aa|aaaa|b|aaaa|");
}

// Each case checks one criterion alone, or the comment kind together with a text, against one
// event.
TEST(EventsFilterCriteriaTest, AnEventPassesWhenEveryApplyingCriterionPasses) {
    // Builds criteria that use only the start-time range. Both bounds are inclusive, and equal
    // bounds switch the range off, so an event at 20000 still passes range(5000, 5000).
    const auto range = [](int32_t first, int32_t last) {
        TEventsFilterCriteria criteria;
        criteria.FirstStart = first;
        criteria.LastStart = last;
        return criteria;
    };
    // With dontUse false, only events whose style is in the set pass; with true, those in the set
    // are refused. Names compare ignoring case, and an event with an empty style name passes the
    // use-styles test.
    const auto styles = [](std::vector<std::u16string> names, bool dontUse) {
        TEventsFilterCriteria criteria;
        criteria.SetStyles(std::move(names));
        criteria.DontUseStyles = dontUse;
        return criteria;
    };
    // Kind selects dialogue, comment or any. A non-empty text also requires the event's text to
    // contain it ignoring case, including non-ASCII letters, as "ÉTÉ" against "été" shows.
    const auto kind = [](int32_t value, std::string text = {}) {
        TEventsFilterCriteria criteria;
        criteria.Kind = value;
        criteria.Text = std::move(text);
        return criteria;
    };
    struct Case {
        const char* name;
        TEventsFilterCriteria criteria;
        TEventSpec event;
        bool shown;
    } cases[] = {
        {"no criterion", {}, {0, u"x", true, u""}, true},
        {"range: first bound", range(5000, 10000), {5000, u"x"}, true},
        {"range: last bound", range(5000, 10000), {10000, u"x"}, true},
        {"range: before", range(5000, 10000), {4990, u"x"}, false},
        {"range: after", range(5000, 10000), {10010, u"x"}, false},
        {"range: equal bounds do not apply", range(5000, 5000), {20000, u"x"}, true},
        {"dialogue: a comment", kind(TEventsFilterCriteria::kDialogue), {0, u"x", true}, false},
        {"dialogue: a dialogue", kind(TEventsFilterCriteria::kDialogue), {0, u"x"}, true},
        {"comment: a dialogue", kind(TEventsFilterCriteria::kComment), {0, u"x"}, false},
        {"use styles: other case", styles({u"Top", u"Default"}, false), {0, u"x", false, u"dEfault"}, true},
        {"use styles: not in the set", styles({u"Top", u"Default"}, false), {0, u"x", false, u"Side"}, false},
        {"use styles: no style name", styles({u"Top"}, false), {0, u"x", false, u""}, true},
        {"don't use: in the set", styles({u"Default"}, true), {0, u"x", false, u"DEFAULT"}, false},
        {"don't use: not in the set", styles({u"Default"}, true), {0, u"x", false, u"Top"}, true},
        {"text: ignoring case", kind(TEventsFilterCriteria::kAnyKind, "ÉTÉ"), {0, u"un été chaud"}, true},
        {"text: missing", kind(TEventsFilterCriteria::kAnyKind, "hiver"), {0, u"un été chaud"}, false},
        {"comment with the text", kind(TEventsFilterCriteria::kComment, "note"), {0, u"a note", true}, true},
        {"comment without the text",
         kind(TEventsFilterCriteria::kComment, "note"),
         {0, u"other", true},
         false},
        {"dialogue with the text", kind(TEventsFilterCriteria::kComment, "note"), {0, u"a note"}, false},
    };
    // Make returns a temporary unique_ptr that lives until the end of the full expression, so
    // Accepts sees a valid event.
    for (const Case& c : cases) {
        EXPECT_EQ(c.criteria.Accepts(*Make(c.event)), c.shown) << c.name;
    }
}

// Every event runs from 400 ms to 3000 ms, and each change applies only where its *Changed flag is
// set.
TEST(MultiEventChangesTest, OnlyTouchedSettingsChangeAndShiftsStopAtZero) {
    // Builds a shift of ms milliseconds, backwards when negative, applied to the start, the end or
    // both.
    const auto shift = [](bool negative, int32_t ms, bool start, bool end) {
        TMultiEventChanges changes;
        changes.ShiftChanged = true;
        changes.Negative = negative;
        changes.Shift = ms;
        changes.ShiftStart = start;
        changes.ShiftEnd = end;
        return changes;
    };
    TMultiEventChanges margin;
    margin.MarginLChanged = true;
    margin.MarginL = 40;
    margin.Style = u"Ignored"; // untouched: stays as it was
    // The shift is ignored as well, because ShiftChanged stays false, so the expected start
    // remains 400.
    margin.Shift = 5000;
    TMultiEventChanges kindAndLayer;
    kindAndLayer.KindChanged = kindAndLayer.LayerChanged = true;
    kindAndLayer.Comment = true;
    kindAndLayer.Layer = -7;
    // The name has 60 characters, more than the record's style name keeps, so the expected name is
    // cut to 49.
    TMultiEventChanges style;
    style.StyleChanged = true;
    style.Style = std::u16string(60, u'S');
    struct Case {
        const char* name;
        TMultiEventChanges changes;
        int32_t start, end; // of an event from 0:00:00.40 to 0:00:03.00 afterwards
        std::u16string style;
        int32_t marginL, layer;
        bool comment;
    } cases[] = {
        {"minus 1 s stops at 0", shift(true, 1000, true, true), 0, 2000, u"Default", 0, 0, false},
        {"plus 1.5 s", shift(false, 1500, true, true), 1900, 4500, u"Default", 0, 0, false},
        {"start only", shift(false, 1500, true, false), 1900, 3000, u"Default", 0, 0, false},
        {"end only", shift(true, 500, false, true), 400, 2500, u"Default", 0, 0, false},
        {"margin only", margin, 400, 3000, u"Default", 40, 0, false},
        {"kind and layer", kindAndLayer, 400, 3000, u"Default", 0, -7, true},
        {"long style name cut", style, 400, 3000, std::u16string(49, u'S'), 0, 0, false},
    };
    // Minus 1 s gives 400 - 1000, clamped to 0, and 3000 - 1000 = 2000. Plus 1.5 s gives 1900 and
    // 4500. A start-only shift moves the start to 1900 and leaves the end at 3000. An end-only
    // shift of minus 0.5 s leaves the start at 400 and moves the end to 2500.
    for (const Case& c : cases) {
        auto event = Make({400, u"text"});
        // Overrides the 1400 ms end that Make set, so every case starts from 400 to 3000.
        event->GetRecord()->end = 3000;
        // Apply returns true because each case touches a setting. The callback is left empty since
        // no case asks for word-wrap.
        EXPECT_TRUE(c.changes.Apply(*event, {})) << c.name;
        const TTextEventRecord* record = event->GetTextRecord();
        EXPECT_EQ(record->head.start, c.start) << c.name;
        EXPECT_EQ(record->head.end, c.end) << c.name;
        EXPECT_EQ(std::u16string(record->styleName), c.style) << c.name;
        EXPECT_EQ(record->marginL, c.marginL) << c.name;
        EXPECT_EQ(record->head.layer, c.layer) << c.name;
        EXPECT_EQ(event->IsComment(), c.comment) << c.name;
        // The text stays unchanged, since no case turns on a text operation.
        EXPECT_EQ(TextOf(event.get()), u"text") << c.name;
    }
}

// Values are set but no *Changed flag is, so Apply must leave the event as it was and return
// false.
TEST(MultiEventChangesTest, NothingTouchedChangesNothing) {
    auto event = Make({400, u"{\\b1}text\\n"});
    TMultiEventChanges changes;
    changes.Shift = 1000;
    changes.Comment = true;
    int calls = 0;
    // The counter shows that the callback is not called when nothing was touched.
    EXPECT_FALSE(changes.Apply(*event, [&](TTextEvent&) { ++calls; }));
    EXPECT_EQ(event->GetRecord()->start, 400);
    EXPECT_FALSE(event->IsComment());
    EXPECT_EQ(TextOf(event.get()), u"{\\b1}text\\n");
    EXPECT_EQ(calls, 0);
}

// RewriteText is checked on its own and then through Apply. Apply must give the same text and
// return true only when at least one of the two operations is on.
TEST(MultiEventChangesTest, TextOperations) {
    struct Case {
        const char* name;
        std::u16string text;
        bool remove, softToHard;
        std::u16string result;
    } cases[] = {
        {"override blocks go", u"{\\b1}Hello{\\r} world", true, false, u"Hello world"},
        {"an unclosed block takes the rest", u"Hi {\\b1 there", true, false, u"Hi "},
        {"soft breaks become hard", u"a\\nb\\Nc\\hd\\n", false, true, u"a\\Nb\\Nc\\hd\\N"},
        {"both", u"{\\i1}a\\nb", true, true, u"a\\Nb"},
        {"neither", u"{\\i1}a\\nb", false, false, u"{\\i1}a\\nb"},
    };
    // Override removal drops each {...} block, and an unclosed "{" removes everything after it.
    // Soft-to-hard turns each "\n" into "\N" and leaves "\h" alone.
    for (const Case& c : cases) {
        EXPECT_EQ(TMultiEventChanges::RewriteText(c.text, c.remove, c.softToHard), c.result) << c.name;
        auto event = Make({0, c.text});
        TMultiEventChanges changes;
        changes.RemoveChanged = c.remove;
        changes.SoftToHardChanged = c.softToHard;
        changes.RemoveOverrides = c.remove;
        changes.SoftToHard = c.softToHard;
        EXPECT_EQ(changes.Apply(*event, {}), c.remove || c.softToHard) << c.name;
        EXPECT_EQ(TextOf(event.get()), c.result) << c.name;
    }
}

// The callback puts a soft break into the text, and the expected "\N" shows that the soft-to-hard
// step ran after it. The {\b1} tag stays because override removal is not touched.
TEST(MultiEventChangesTest, TheWordwrapRunsBeforeTheTextOperations) {
    auto event = Make({0, u"{\\b1}long line"});
    TMultiEventChanges changes;
    changes.WordwrapChanged = changes.AutoWordwrap = true;
    changes.SoftToHardChanged = changes.SoftToHard = true;
    EXPECT_TRUE(
        changes.Apply(*event, [](TTextEvent& wrapped) { wrapped.SetText(u"{\\b1}long\\nline", false); }));
    EXPECT_EQ(TextOf(event.get()), u"{\\b1}long\\Nline");
}

// One step moves the signed shift by 500 ms. +200 down gives -300 and -200 up gives +300. 0 up or
// down gives +500 or -500, +500 down gives 0 with the sign cleared, and kMaxShift up stays at
// kMaxShift.
TEST(MultiEventChangesTest, ShiftSteps) {
    struct Case {
        bool negative;
        int32_t magnitude;
        bool increment;
        bool negativeAfter;
        int32_t magnitudeAfter;
    } cases[] = {
        {false, 200, false, true, 300},
        {true, 200, true, false, 300},
        {false, 0, true, false, 500},
        {false, 0, false, true, 500},
        {true, 1000, false, true, 1500},
        {false, 500, false, false, 0},
        {false, TMultiEventChanges::kMaxShift, true, false, TMultiEventChanges::kMaxShift},
        {false, -20, true, false, 500}, // a hostile magnitude is taken as 0
    };
    for (const Case& c : cases) {
        bool negative = c.negative;
        int32_t magnitude = c.magnitude;
        TMultiEventChanges::StepShift(negative, magnitude, c.increment);
        // The cases carry no name, so the starting magnitude labels a failure.
        EXPECT_EQ(negative, c.negativeAfter) << c.magnitude;
        EXPECT_EQ(magnitude, c.magnitudeAfter) << c.magnitude;
    }
}

// The wrapper measures with a device that gives every character a fixed advance, so line widths
// are plain character counts.
TEST(EventSoftWrapTest, LongLinesGetSoftBreaksWhereTheDisplayWrapsThem) {
    TPointer<TStyles> styles;
    TSubtitleStyleRecord& style = styles.Add()->Record;
    SetFixedText(style.name, kStyleNameUnits, u"Default");
    SetFixedText(style.fontName, kStyleFontNameUnits, u"DejaVu Sans");
    style.fontSize = 20;
    style.alignment = 2;
    // Margins of 10 on each side leave 300 of the 320 pixels for the text, the 30 characters the
    // comment below counts on.
    style.marginL = style.marginR = style.marginV = 10;
    // Every character is 10 pixels wide: 30 fit between the margins of a 320-pixel frame.
    const TEventSoftWrap wrap(&styles, {320, 240}, [] { return std::make_unique<FixedAdvanceDc>(10, 20); });
    struct Case {
        const char* name;
        std::u16string text;
        std::u16string wrapped;
    } cases[] = {
        {"a short line stays", u"short line", u"short line"},
        {"a long line is cut in two", u"aaaa bbbb cccc dddd eeee ffff gggg hhhh",
         u"aaaa bbbb cccc dddd \\neeee ffff gggg hhhh"},
        {"old soft breaks become blanks, hard breaks and tags stay",
         u"{\\b1}aaaa bbbb cccc dddd\\neeee ffff gggg hhhh\\Nend",
         u"{\\b1}aaaa bbbb cccc dddd \\neeee ffff gggg hhhh\\Nend"},
    };
    for (const Case& c : cases) {
        // The event names its style "default" while the style is "Default", so the wrapper must
        // find the style ignoring case.
        auto event = Make({0, c.text, false, u"default"});
        // Sets the event's resolution to the same 320 by 240 frame the wrapper was made with.
        event->GetRecord()->resX = 320;
        event->GetRecord()->resY = 240;
        wrap.Rewrap(*event);
        // The long line is 39 characters, over the 30 that fit. The expected break after "dddd "
        // leaves lines of 20 and 19, so the text splits into near-equal lines rather than filling
        // to 30. In the last case the old "\n" first becomes a blank, the {\b1} tag takes no
        // width, the same split follows, and "\N" keeps "end" on its own line.
        EXPECT_EQ(TextOf(event.get()), c.wrapped) << c.name;
    }
}
