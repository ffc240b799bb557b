// Titles merge the events of their selections into one page: windows, shifts onto the title's time
// line, stretching by the time ramp, ordering and the statistics.
#include "subtitles/profiles/TTitle.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TMergedEvent.h"
#include "subtitles/profiles/TimeScale.h"
#include "subtitles/scripts/TScriptControl.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Times in milliseconds for one event; Comment writes a Comment line in place of Dialogue.
struct EventTimes {
    int32_t Start;
    int32_t End;
    bool Comment = false;
};

// Fields are truncated, not rounded, and hours are not padded: 121500 gives "0:02:01.50".
std::string TimeText(int32_t ms) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms / 10 % 100);
    return buffer;
}

// A v4 script whose events have the given times, texts "e0", "e1", ... in order.
std::unique_ptr<TScriptControl> MakeScript(const std::vector<EventTimes>& events) {
    // PlayResY 480 is the value the serialised record later reports as resY; every event line
    // follows the Format line's field order.
    std::string text = "[Script Info]\r\nPlayResX: 640\r\nPlayResY: 480\r\n\r\n[Events]\r\n"
                       "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A comment also takes an index, so script 0's comment is "e2" and never shows up in the
        // expected pages.
        text += std::string(events[i].Comment ? "Comment" : "Dialogue") + ": Marked=0," +
                TimeText(events[i].Start) + "," + TimeText(events[i].End) + ",Default,,0,0,0,,e" +
                std::to_string(i) + "\r\n";
    }
    auto script = std::make_unique<TScriptControl>();
    // EXPECT rather than ASSERT because the function returns a value; a failed parse still returns
    // the script after printing LoadError.
    EXPECT_TRUE(script->Parse(text, 0)) << script->LoadError;
    return script;
}

// FirstSub and LastSub bound the source start times taken, and DVDStart is where the window start
// lands: e0 at 60000 in a window from 60000 with DVDStart 10000 lands at 10000. ScriptIndex picks
// kScript0 or kScript1.
struct SelectionOfScript {
    int32_t FirstSub;
    int32_t LastSub;
    int32_t DVDStart;
    int32_t TimeRamp = 0;
    bool Enabled = true;
    int ScriptIndex = 0;
};

// A selection of `script` added to the title, its window, shift, ramp and state as given.
TSelect* AddSelect(TTitle& title, TScriptControl* script, const SelectionOfScript& wanted) {
    // TitleNumber and Owner are left as the title gives them; the parameterised test sets both
    // afterwards.
    TSelect* select = title.Selects.Add();
    select->FirstSub = wanted.FirstSub;
    select->LastSub = wanted.LastSub;
    select->DVDStart = wanted.DVDStart;
    select->TimeRamp = wanted.TimeRamp;
    select->Enabled = wanted.Enabled ? 1 : 0;
    select->Script = script;
    return select;
}

// The defaulted == compares start, end and text, so whole pages compare with one EXPECT_EQ.
struct TMergedTime {
    int32_t Start;
    int32_t End;
    std::u16string Text;
    bool operator==(const TMergedTime&) const = default;
};

// Used by gtest to print failures; each UTF-16 unit is narrowed to a char, which suits the ASCII
// "eN" texts.
void PrintTo(const TMergedTime& t, std::ostream* os) {
    *os << "{" << t.Start << ", " << t.End << ", " << std::string(t.Text.begin(), t.Text.end()) << "}";
}

// Name becomes the test name through the lambda at the end of the instantiation.
struct TBuildCase {
    const char* Name;
    std::vector<SelectionOfScript> Selects;
    std::vector<TMergedTime> Expected;
};

// Script 0: starts every 10 s from 60 s (the 80 s one a comment); script 1: a few events in between.
const std::vector<EventTimes> kScript0{{60000, 62000}, {70000, 71000},   {80000, 81000, true},
                                       {90000, 93000}, {120000, 121500}, {130000, 131000}};
const std::vector<EventTimes> kScript1{{1000, 2000}, {5000, 5500}, {11000, 12000}};

// Walks the title's page from head to tail; a copy without a source gets "?" and so fails any
// comparison.
std::vector<TMergedTime> Merged(const TTitle& title) {
    std::vector<TMergedTime> out;
    for (const TSubEvents* event = title.Events.Head; event; event = event->Next) {
        const TTextEvent* source = TMergedEvent::SourceOf(*event);
        out.push_back({event->GetRecord()->start, event->GetRecord()->end,
                       source ? std::u16string(source->GetText()) : u"?"});
    }
    return out;
}

class TTitleBuild : public testing::TestWithParam<TBuildCase> {};

TEST_P(TTitleBuild, MergesTheSelectedEventsOntoTheTitlesTimeLine) {
    // The scripts outlive the title because each selection points into them.
    std::vector<std::unique_ptr<TScriptControl>> scripts;
    scripts.push_back(MakeScript(kScript0));
    scripts.push_back(MakeScript(kScript1));
    TTitle title;
    title.Number = 3;
    for (const SelectionOfScript& wanted : GetParam().Selects) {
        TSelect* select =
            AddSelect(title, scripts[static_cast<std::size_t>(wanted.ScriptIndex)].get(), wanted);
        select->TitleNumber = 3;
        select->Owner = &title;
    }
    // In ShiftOnly the shift is 10000 - 60000, so e4 at 120000-121500 lands at 70000-71500.
    title.BuildEvents();
    EXPECT_EQ(Merged(title), GetParam().Expected);
    // Building again gives the same page: nothing depends on the previous build.
    title.BuildEvents();
    EXPECT_EQ(Merged(title), GetParam().Expected);
}

// The ramp stretches ends from the window start too: 62000 becomes 60000 + 2000 * 1.01 = 62020.
// With DVDStart -5000, e0 at 60000-62000 lands at -5000 to -3000. In TwoScriptsMergeByStart,
// script 1's events keep their times and interleave by start with script 0's e4 and e5, shifted to
// 3000 and 13000. In ExtremeTimesSaturate the window has no span, so no stretch applies, and start
// and end both stop at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, TTitleBuild,
    testing::Values(
        TBuildCase{
            "ShiftOnly",
            {{60000, 120000, 10000}},
            // 1:30 in a window from 1:00 with DVD start 0:10 lands at 0:40; the comment stays out
            // and the event at exactly the last subtitle time is in.
            {{10000, 12000, u"e0"}, {20000, 21000, u"e1"}, {40000, 43000, u"e3"}, {70000, 71500, u"e4"}}},
        TBuildCase{"RampStretchesFromTheWindowStart",
                   {{60000, 70000, 60000, 100}},
                   // Starts span 10000 ms, a ramp of 100 gives 1.01: 10000 after the start becomes 10100.
                   {{60000, 62020, u"e0"}, {70100, 71110, u"e1"}}},
        TBuildCase{"DisabledSelectionsGiveNothing", {{60000, 130000, 0, 0, false}}, {}},
        TBuildCase{
            "WindowBoundsAreInclusive", {{70000, 90000, 0}}, {{0, 1000, u"e1"}, {20000, 23000, u"e3"}}},
        TBuildCase{"TwoScriptsMergeByStart",
                   {{120000, 130000, 3000}, {1000, 11000, 1000, 0, true, 1}},
                   {{1000, 2000, u"e0"},
                    {3000, 4500, u"e4"},
                    {5000, 5500, u"e1"},
                    {11000, 12000, u"e2"},
                    {13000, 14000, u"e5"}}},
        TBuildCase{"NegativeDVDStartKeepsTheSign",
                   {{60000, 70000, -5000}},
                   {{-5000, -3000, u"e0"}, {5000, 6000, u"e1"}}},
        TBuildCase{"EmptyWindow", {{61000, 69000, 0}}, {}},
        TBuildCase{"ExtremeTimesSaturate", {{60000, 60000, INT_MAX, INT_MAX}}, {{INT_MAX, INT_MAX, u"e0"}}}),
    [](const testing::TestParamInfo<TBuildCase>& info) { return std::string(info.param.Name); });

TEST(TTitle, RampCaseFromTheNumbers) {
    // The factor is 1 plus ramp over span, and a zero span or a zero ramp gives no stretch.
    EXPECT_DOUBLE_EQ(TimeScaleFactor(10000, 100), 1.01);
    EXPECT_DOUBLE_EQ(TimeScaleFactor(0, 100), 1.0);
    EXPECT_DOUBLE_EQ(TimeScaleFactor(10000, 0), 1.0);
    int32_t time = 65000;
    // 65000 is 5000 after the origin; 5000 * 1.01 = 5050, giving 65050.
    EXPECT_EQ(ScaleTimeFromOrigin(60000, time, 1.01), 65050);
    time = 59000; // before the origin: unchanged
    EXPECT_EQ(ScaleTimeFromOrigin(60000, time, 1.01), 59000);
    time = INT_MAX;
    // The product far exceeds the range and saturates at INT_MAX.
    EXPECT_EQ(ScaleTimeFromOrigin(INT_MIN, time, 1e9), INT_MAX);
}

TEST(TTitle, FindsTheCopyOfAnEventMadeThroughASelection) {
    auto script = MakeScript(kScript0);
    TTitle title;
    TSelect* first = AddSelect(title, script.get(), {60000, 70000, 0});
    // Both selections take the script's first event, so it is copied twice; the second copy starts
    // at 1000000.
    TSelect* second = AddSelect(title, script.get(), {60000, 60000, 1000000});
    title.BuildEvents();
    const TSubEvents& source = *script->Events.Head;
    const TMergedEvent* viaFirst = title.FindEventCopy(source, *first);
    const TMergedEvent* viaSecond = title.FindEventCopy(source, *second);
    ASSERT_NE(viaFirst, nullptr);
    ASSERT_NE(viaSecond, nullptr);
    EXPECT_NE(viaFirst, viaSecond);
    EXPECT_EQ(&viaSecond->GetSelect(), second);
    EXPECT_EQ(viaSecond->GetRecord()->start, 1000000);
    // The tail event starts at 130000, beyond the first window's end at 70000, so no copy was made
    // through that selection.
    EXPECT_EQ(title.FindEventCopy(*script->Events.Tail, *first), nullptr) << "outside the window";
}

TEST(TSelect, SpanScriptTakesTheSmallestAndLargestStartOfNonCommentsAndKeepsTheirTimes) {
    TSelect select;
    select.FirstSub = 5;
    select.LastSub = 6;
    select.DVDStart = 7;
    // Without a script, and below with comments only, the window and DVDStart keep their earlier
    // values.
    EXPECT_FALSE(select.SpanScript()) << "no script";
    auto onlyComments = MakeScript({{1000, 2000, true}});
    select.Script = onlyComments.get();
    EXPECT_FALSE(select.SpanScript());
    EXPECT_EQ(select.FirstSub, 5);
    EXPECT_EQ(select.LastSub, 6);
    EXPECT_EQ(select.DVDStart, 7);
    // The starts are out of order and the comments at 500 and 20000 lie outside the other starts,
    // so only non-comments can give 3000 and 12000.
    auto script =
        MakeScript({{9000, 9500}, {500, 8000, true}, {3000, 4000}, {12000, 12500}, {20000, 21000, true}});
    select.Script = script.get();
    EXPECT_TRUE(select.SpanScript());
    EXPECT_EQ(select.FirstSub, 3000);
    EXPECT_EQ(select.LastSub, 12000);
    // The window starts where its first event starts: the title shows each event at its own time.
    EXPECT_EQ(select.DVDStart, 3000);
}

TEST(TTitle, StatisticsOfTheSelectionAndTheTitle) {
    auto script = MakeScript(kScript0);
    TTitle title;
    // The window takes e0, e1 and e3; the shift of 1000 - 60000 moves their starts to 1000, 11000
    // and 31000 and their ends to 3000, 12000 and 34000.
    AddSelect(title, script.get(), {60000, 90000, 1000});
    const TSelectStats stats = title.BuildEvents();
    EXPECT_EQ(stats.Count, 3);
    EXPECT_EQ(stats.MinStartUnshifted, 60000);
    EXPECT_EQ(stats.MaxStartUnshifted, 90000);
    EXPECT_EQ(stats.MinStart, 1000); // refreshed from the copies
    EXPECT_EQ(stats.MaxStart, 31000);
    EXPECT_EQ(stats.MaxEnd, 34000);
    // MaxEnd - MinStart = 34000 - 1000.
    EXPECT_EQ(stats.Duration, 33000);
    // 31000 - 1000, which here equals the unshifted 90000 - 60000.
    EXPECT_EQ(stats.StartSpan, 30000);
    EXPECT_EQ(stats.Valid, 1);
    // With one selection the title's statistics equal that selection's.
    EXPECT_EQ(title.Stats.Count, 3);
    EXPECT_EQ(title.Stats.MinStart, 1000);
    EXPECT_EQ(title.Stats.Duration, 33000);
    EXPECT_EQ(title.Stats.Valid, 1);
}

// A selection whose events cannot give valid statistics (every end 0) is copied unstretched, not
// with the factor a previous build computed.
TEST(TTitle, InvalidStatisticsDropTheFactorOfAnEarlierBuild) {
    // With a ramp of 10000 over a start span of 10000 the factor is 2, so e1 at 70000 becomes
    // 60000 + 10000 * 2 = 80000.
    auto script = MakeScript({{60000, 61000}, {70000, 71000}});
    TTitle title;
    TSelect* select = AddSelect(title, script.get(), {60000, 70000, 60000, 10000}); // ramp: factor 2
    title.BuildEvents();
    EXPECT_DOUBLE_EQ(select->ScaleFactor, 2.0);
    EXPECT_EQ(title.Events.Tail->GetRecord()->start, 80000);
    // The source records are changed in place, so the next build reads ends of 0.
    for (TSubEvents* event = script->Events.Head; event; event = event->Next) {
        event->GetRecord()->end = 0;
    }
    const TSelectStats stats = title.BuildEvents();
    EXPECT_EQ(stats.Valid, 0);
    EXPECT_DOUBLE_EQ(select->ScaleFactor, 1.0);
    // Unstretched, with a DVDStart equal to FirstSub, e1 keeps its own start of 70000.
    EXPECT_EQ(title.Events.Tail->GetRecord()->start, 70000);
}

TEST(TTitle, OneSelectionIntoAnotherList) {
    auto script = MakeScript(kScript0);
    TTitle title;
    AddSelect(title, script.get(), {60000, 70000, 0});
    TSelect* second = AddSelect(title, script.get(), {120000, 130000, 0, 0, false});
    TPointer<TSubEvents> target;
    // Although `second` is disabled, its two events at 120000 and 130000 go into `target`, and the
    // title's own page stays empty.
    const TSelectStats stats = title.BuildEvents(&target, second);
    EXPECT_EQ(stats.Count, 2);
    EXPECT_EQ(target.Count, 2);
    EXPECT_EQ(title.Events.Count, 0);
}

TEST(TTitle, SortsSelectionsByInfoKeepingEqualKeysInOrder) {
    TTitle title;
    for (const auto& [info, name] :
         std::vector<std::pair<int32_t, std::string>>{{3, "c"}, {1, "a1"}, {2, "b"}, {1, "a2"}, {0, "z"}}) {
        TSelect* select = title.Selects.Add();
        select->Info = info;
        select->Name = name;
    }
    title.SortSelections();
    std::vector<std::string> names;
    for (const TSelect* select = title.Selects.Head; select; select = select->Next) {
        names.push_back(select->Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a1", "a2", "b", "c"}));
    // Tail and the head's Prev are checked because the sort relinks the list rather than just
    // reordering values.
    EXPECT_EQ(title.Selects.Tail->Name, "c");
    EXPECT_EQ(title.Selects.Head->Prev, nullptr);
}

// The serialised copy is the source's record and text with the copy's times.
TEST(TMergedEvent, WritesTheSourceRecordWithItsOwnTimes) {
    auto script = MakeScript(kScript0);
    TTitle title;
    // A window of exactly 60000 with DVDStart 500 moves e0 from 60000-62000 to 500-2500.
    TSelect* select = AddSelect(title, script.get(), {60000, 60000, 500});
    select->TitleNumber = 7;
    title.BuildEvents();
    ASSERT_EQ(title.Events.Count, 1);
    // The reference form of dynamic_cast throws std::bad_cast when the head is not a TMergedEvent.
    const auto& copy = dynamic_cast<const TMergedEvent&>(*title.Events.Head);
    EXPECT_EQ(copy.GetTitleNumber(), 7);
    EXPECT_EQ(&copy.GetSelect(), select);
    const TSubEvents& source = *script->Events.Head;
    ASSERT_EQ(copy.GetRecordSize(), source.GetRecordSize());
    std::vector<char> fromCopy(copy.GetRecordSize()), fromSource(source.GetRecordSize());
    ASSERT_EQ(copy.WriteRecord(fromCopy.data(), fromCopy.size()), fromCopy.size());
    source.WriteRecord(fromSource.data(), fromSource.size());
    TSubEventRecord head{};
    // The head is copied out rather than cast in place, since a char buffer need not be aligned
    // for the record.
    std::memcpy(&head, fromCopy.data(), sizeof head);
    EXPECT_EQ(head.start, 500);
    EXPECT_EQ(head.end, 2500);
    EXPECT_EQ(head.resY, 480);
    // Everything after the head (style, margins, text) is the source's.
    EXPECT_EQ(std::vector<char>(fromCopy.begin() + sizeof head, fromCopy.end()),
              std::vector<char>(fromSource.begin() + sizeof head, fromSource.end()));
    // Given a size of only 10 bytes, WriteRecord returns 0.
    EXPECT_EQ(copy.WriteRecord(fromCopy.data(), 10), 0u);
}

} // namespace
