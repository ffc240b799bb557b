// Slots of pages built from blocks and from live events, and the queries the editor's previews and
// mover ask: going to a slot, finding an event's slot, slot information, extent and hit tests.
#include "subtitles/display/tests/DisplayTestSupport.h"

#include "subtitles/display/TPageRenderer.h"

namespace {

using Ids = std::vector<std::uint32_t>;
using Starts = std::vector<std::int32_t>;

// Walks the current block's slot list from Head through Next. A current block must exist, since
// CurrentBlock is dereferenced.
Starts SlotStarts(const TSubDisplay& display) {
    Starts starts;
    for (const TChronoEvents* slot = display.CurrentBlock()->Slots().Head; slot; slot = slot->Next) {
        starts.push_back(slot->StartTime());
    }
    return starts;
}

// Live events whose keys are their positions (1, 2, ...) and select 7.
struct LiveList {
    TPointer<TSubEvents> events;

    // The key is the event count after the insert: 1 for the first event, 2 for the second. Every
    // event gets select 7.
    void Add(std::int32_t start, std::int32_t end, std::int32_t layer = 0, bool comment = false) {
        TSubEvents* event = events.Insert(nullptr, LiveEvent(start, end, u"aaaa", layer));
        event->GetRecord()->comment = comment ? 1 : 0;
        event->GetRecord()->clientReference = static_cast<std::uint32_t>(events.Count);
        event->GetRecord()->clientValue = 7;
    }
};

class DisplayQueriesTest : public DisplayTest {
protected:
    // A negative count from SetEvents counts as failure; the page is then stored under key 1 and
    // selected.
    void LoadLive(LiveList& list) {
        ASSERT_GE(display_.SetEvents(1, list.events, PlainDisplaySource), 0);
        ASSERT_TRUE(display_.SelectBlock(1));
    }
};

TEST_F(DisplayQueriesTest, SlotsFromABlockKeepEmptySlotsAndSlotsFromLiveEventsDoNot) {
    struct Case {
        const char* name;
        std::vector<TTestEvent> events; // ids are also the live events' positions
        Starts blockStarts;
        Starts liveStarts;
        std::int32_t probe;
        Ids shown;
    };
    // In the second case the block keeps an empty slot at 0 and one at 25 where event 2 ends,
    // while live events give only 10 and 20. At 20 event 1 has ended, so only 2 is shown. In the
    // first case layer 0 is drawn first, giving {2, 1}.
    const Case cases[] = {
        {"same start and end, drawn by layer", {{1, 10, 20, 1}, {2, 10, 20, 0}}, {0, 10, 20}, {10}, 10, {2, 1}},
        {"one ends as the next starts", {{1, 10, 20}, {2, 20, 25}}, {0, 10, 20, 25}, {10, 20}, 20, {2}},
        {"comments are left out", {{1, 10, 20, 0, u"Hi", true}, {2, 30, 40}}, {0, 30, 40}, {30}, 15, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Load(test.events);
        EXPECT_EQ(SlotStarts(display_), test.blockStarts);
        EXPECT_EQ(ShownAt(test.probe), test.shown);

        // Events are added in id order, so each live key equals its id.
        LiveList list;
        for (const TTestEvent& event : test.events) {
            list.Add(event.start, event.end, event.layer, event.comment);
        }
        LoadLive(list);
        EXPECT_EQ(SlotStarts(display_), test.liveStarts);
        std::int32_t slots = 0;
        std::int32_t last = 0;
        // The extent's slot count and last start match the live slots, e.g. 2 and 20 for the
        // second case.
        ASSERT_TRUE(display_.GetExtent(slots, last));
        EXPECT_EQ(slots, static_cast<std::int32_t>(test.liveStarts.size()));
        EXPECT_EQ(last, test.liveStarts.back());
    }
}

// A re-timed copy (an event seen through a selection) shows its source's text at its own times and
// carries the keys the resolver gives; events the resolver names no text for are left out.
TEST_F(DisplayQueriesTest, LiveEventsAreCopiedWithTheResolversTextTimesAndKeys) {
    const std::unique_ptr<TTextEvent> source = LiveEvent(100, 200, u"source");
    TPointer<TSubEvents> events;
    events.Insert(nullptr, LiveEvent(5000, 6000, u"copy"));
    events.Insert(nullptr, LiveEvent(7000, 8000, u"skipped"));
    // Only the event starting at 5000 gets a source, with keys 41 and 42. The default source for
    // the other event leaves it out, so SetEvents counts 1.
    const auto resolve = [&](const TSubEvents& event) {
        TDisplaySource result;
        if (event.GetRecord()->start == 5000) {
            result = {source.get(), true, 41, 42};
        }
        return result;
    };
    ASSERT_EQ(display_.SetEvents(3, events, resolve), 1);
    ASSERT_TRUE(display_.SelectBlock(3));
    EXPECT_EQ(SlotStarts(display_), (Starts{5000}));
    display_.SetTime(5500);
    const TChronoEvents* slot = display_.CurrentBlock()->ShownSlot();
    ASSERT_EQ(slot->Events().size(), 1u);
    const auto* shown = static_cast<const TTextEvent*>(slot->Events()[0]);
    EXPECT_EQ(shown->GetText(), u"source");
    EXPECT_EQ(shown->GetRecord()->end, 6000);
    EXPECT_EQ(shown->GetRecord()->clientReference, 41u);
    EXPECT_EQ(shown->GetRecord()->clientValue, 42u);
    EXPECT_NE(shown, source.get()) << "the display owns its copy";
}

TEST_F(DisplayQueriesTest, GoingToASlotShowsItOrTellsWhereTheSearchStopped) {
    Load({{1, 1000, 2000}, {2, 3000, 4000}}); // slots 1:0 2:1000 3:2000 4:3000 5:4000
    std::int32_t stopped = 0;
    ASSERT_TRUE(display_.GoToSlot(4, &stopped));
    EXPECT_EQ(display_.CurrentBlock()->CurrentTime(), 3000);
    EXPECT_EQ(ShownAt(3000), (Ids{2}));
    EXPECT_TRUE(display_.CurrentBlock()->ShownSlot()->HasPlacements()) << "placed for a hit test";

    // Slot 9 lies past the five slots, so the search stops at 5 and fails. A negative number fails
    // too, reporting 4, the slot the cursor is on.
    EXPECT_FALSE(display_.GoToSlot(9, &stopped));
    EXPECT_EQ(stopped, 5);
    EXPECT_EQ(display_.SlotAtTime(3000), 4) << "the cursor stayed";
    EXPECT_FALSE(display_.GoToSlot(-1, &stopped));
    EXPECT_EQ(stopped, 4);

    // Slot 4 holds one event. Its length is the next slot's start minus its own: 4000 - 3000 =
    // 1000.
    TDisplaySlotInfo info;
    ASSERT_TRUE(display_.GetSlotInfo(info));
    EXPECT_EQ(info.shownCount, 1);
    EXPECT_EQ(info.start, 3000);
    EXPECT_EQ(info.length, 1000);
    ASSERT_TRUE(display_.GoToSlot(5, nullptr));
    ASSERT_TRUE(display_.GetSlotInfo(info));
    EXPECT_EQ(info.length, 0) << "the last slot";
}

TEST_F(DisplayQueriesTest, AnEventsSlotIsFoundFromTheCurrentSlotFirst) {
    LiveList list;
    // Live slots start at 1000, 2000 and 3000. Key 2 shows in slot 2 at index 1, drawn after key
    // 1.
    list.Add(1000, 5000); // key 1: slots at 1000 and 2000
    list.Add(2000, 3000); // key 2
    LoadLive(list);
    std::int32_t index = -1;
    EXPECT_EQ(display_.FindEventSlot(2, 7, &index), 2);
    EXPECT_EQ(index, 1);
    // With the cursor before slot 2 the search finds key 1's first slot. Once slot 2 is current,
    // the current slot is tried first and answers 2, index 0.
    EXPECT_EQ(display_.FindEventSlot(1, 7, &index), 1) << "the first slot holding it";
    ASSERT_TRUE(display_.GoToSlot(2, nullptr));
    EXPECT_EQ(display_.FindEventSlot(1, 7, &index), 2) << "the current slot holds it too";
    EXPECT_EQ(index, 0);
    EXPECT_EQ(display_.FindEventSlot(1, 8, &index), -1) << "another select";
    EXPECT_EQ(display_.SlotAtTime(2000), 2) << "the cursor is where it was";
}

// Two four-letter events at the bottom centre: the first at (300, 450), the second stacked above it
// at (300, 429), both 40 x 20.
TEST_F(DisplayQueriesTest, HitTestsFindThePlacedEventUnderAPoint) {
    // Going to slot 1 places the events, which the hit tests need.
    Load({{1, 0, 1000, 0, u"aaaa"}, {2, 0, 1000, 0, u"bbbb"}});
    ASSERT_TRUE(display_.GoToSlot(1, nullptr));
    struct Case {
        std::int32_t x;
        std::int32_t y;
        std::int32_t index;
        bool hit;
        std::uint32_t key;
    };
    // The first event covers x 300-340 and y 450-470, edges included, so (340, 470) hits and (341,
    // 470) misses. An index picks the event at that drawing position whatever the point: index 1
    // answers key 2, and index 2 misses with only two events.
    const Case cases[] = {
        {310, 460, -1, true, 1}, {300, 450, -1, true, 1},  {340, 470, -1, true, 1}, {341, 470, -1, false, 0},
        {320, 435, -1, true, 2}, {-1, -1, -1, true, 1},    {0, 0, 1, true, 2},      {0, 0, 2, false, 0},
        {10, 10, -1, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.x << ", " << test.y << " index " << test.index);
        TDisplayHit hit;
        ASSERT_EQ(display_.HitTest(test.x, test.y, test.index, hit), test.hit);
        if (test.hit) {
            EXPECT_EQ(hit.key1, test.key);
            EXPECT_EQ(hit.event->GetRecord()->clientReference, test.key);
            EXPECT_EQ(std::make_pair(hit.width, hit.height), std::make_pair(40, 20));
        }
    }
    TDisplayHit hit;
    // The hit reports the placed top-left corner of the stacked second event.
    ASSERT_TRUE(display_.HitTest(320, 435, -1, hit));
    EXPECT_EQ(std::make_pair(hit.x, hit.y), std::make_pair(300, 429));
}

TEST_F(DisplayQueriesTest, WithoutACurrentPageEveryQueryAnswersNothing) {
    // The fixture never loads a block, so no page is current here.
    TDisplayHit hit;
    TDisplaySlotInfo info;
    std::int32_t slots = 0;
    std::int32_t last = 0;
    std::int32_t stopped = 5;
    EXPECT_FALSE(display_.GoToSlot(1, &stopped));
    EXPECT_EQ(display_.SlotAtTime(0), -1);
    EXPECT_EQ(display_.FindEventSlot(1, 0, nullptr), -1);
    EXPECT_FALSE(display_.GetSlotInfo(info));
    EXPECT_FALSE(display_.GetExtent(slots, last));
    EXPECT_FALSE(display_.HitTest(-1, -1, -1, hit));
    // An empty page is current after this, yet a hit test still finds nothing.
    Load({});
    EXPECT_FALSE(display_.HitTest(-1, -1, -1, hit)) << "a page without events";
}

// Drawing for another surface maps the pages there; restoring gives them the saved mapping back.
TEST_F(DisplayQueriesTest, TheSavedMappingIsRestoredWithoutANewLayout) {
    Load({{1, 0, 1000, 0, u"aaaa"}});
    // The mapping is saved before rendering onto a half-size surface changes the pages' mapping to
    // 320 x 240.
    display_.SaveMapper();
    TSubScreenControler small{TScreenSize{640, 480}};
    small.SetFrameRect(0, 0, 320, 240);
    small.SetAreaRect(0, 0, 320, 240);
    small.ComputeRects();
    display_.RenderAll(&small, true);
    EXPECT_EQ(display_.CurrentBlock()->Mapping().GetScreenWidth(false), small.GetScreenWidth(false));
    // After restoring, both the display and its current page have the fixture's 640 x 480 mapping
    // again.
    display_.RestoreMapper();
    EXPECT_EQ(display_.Mapping().GetScreenWidth(false), mapping_.GetScreenWidth(false));
    EXPECT_EQ(display_.CurrentBlock()->Mapping().GetScreenWidth(false), mapping_.GetScreenWidth(false));
}

} // namespace
