// Where the display places events on a 640 x 480 screen with margins 10: the nine SubStation v4
// alignments, explicit positions, and stacking of overlapping events of one layer; events keep their
// places while they stay on screen, whichever slot is shown first, and showing a slot of a long page
// lays out only the events its places depend on. A four-letter event is 40 x 20.
#include "subtitles/display/tests/DisplayTestSupport.h"

#include "platform/testing/FixedAdvanceDc.h"
#include "subtitles/display/TPageRenderer.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

namespace {

using Point = std::pair<std::int32_t, std::int32_t>;

class DisplayPlacementTest : public DisplayTest {
protected:
    std::vector<Point> PlacedAt(std::int32_t time) {
        ShownAt(time);
        std::vector<Point> points;
        const TChronoEvents* slot = display_.CurrentBlock()->ShownSlot();
        for (std::size_t i = 0; slot != nullptr && slot->HasPlacements() && i < slot->Events().size(); ++i) {
            points.emplace_back(slot->Placements()[i].x, slot->Placements()[i].y);
        }
        return points;
    }

    // The places of the slot's events once the slot is shown.
    std::vector<TEventPlacement> PlacesOfSlot(std::int32_t number) {
        EXPECT_TRUE(display_.GoToSlot(number, nullptr)) << "slot " << number;
        const TChronoEvents* slot = display_.CurrentBlock()->ShownSlot();
        return slot != nullptr && slot->HasPlacements() ? slot->Placements() : std::vector<TEventPlacement>{};
    }

    std::int32_t SlotCount() {
        std::int32_t slots = 0;
        std::int32_t lastStart = 0;
        EXPECT_TRUE(display_.GetExtent(slots, lastStart));
        return slots;
    }
};

// Events that come and go while others stay: long ones, stacked ones of one layer, top ones, another
// layer, an explicit position.
const std::vector<TTestEvent> kComingAndGoing = {
    {1, 0, 10000, 0, u"aaaa"},       {2, 1000, 2000, 0, u"bb"},
    {3, 1500, 6000, 0, u"cccccc"},   {4, 2500, 9000, 0, u"{\\a6}dddd"},
    {5, 3000, 4000, 0, u"{\\a6}ee"}, {6, 3500, 12000, 1, u"ffff"},
    {7, 5000, 7000, 0, u"gggggggg"}, {8, 6500, 11000, 0, u"{\\pos(300,440)}hh"},
    {9, 8000, 8500, 0, u"iiii"},     {10, 9500, 13000, 0, u"jj"},
    {11, 9500, 13000, 0, u"kkkkkk"},
};

// Each slot shows its events where a layout of the whole page in time order puts them, also when it is
// shown before the slots leading to it, or after later ones.
TEST_F(DisplayPlacementTest, AnEventKeepsItsPlaceWhicheverSlotIsShownFirst) {
    Load(kComingAndGoing);
    const std::int32_t slots = SlotCount();
    ASSERT_GT(slots, 10);
    std::vector<std::vector<TEventPlacement>> inTimeOrder;
    for (std::int32_t number = 1; number <= slots; ++number) {
        inTimeOrder.push_back(PlacesOfSlot(number));
    }
    std::size_t most = 0;
    int moved = 0;
    for (const std::vector<TEventPlacement>& places : inTimeOrder) {
        most = std::max(most, places.size());
        moved += static_cast<int>(std::count_if(
            places.begin(), places.end(), [](const TEventPlacement& place) { return place.moves > 0; }));
    }
    ASSERT_GE(most, 5u) << "slots crowded enough";
    ASSERT_GT(moved, 3) << "events moved out of each other's way";
    for (std::int32_t number = 1; number <= slots; ++number) {
        SCOPED_TRACE("slot " + std::to_string(number) + " shown first");
        Load(kComingAndGoing);
        EXPECT_EQ(PlacesOfSlot(number), inTimeOrder[static_cast<std::size_t>(number - 1)]);
    }
    Load(kComingAndGoing);
    for (std::int32_t number = slots; number >= 1; --number) {
        SCOPED_TRACE("slot " + std::to_string(number) + " shown after the later ones");
        EXPECT_EQ(PlacesOfSlot(number), inTimeOrder[static_cast<std::size_t>(number - 1)]);
    }
}

// The number's decimal digits as text.
std::u16string Digits(std::uint32_t number) {
    const std::string digits = std::to_string(number);
    return {digits.begin(), digits.end()};
}

// Measures with fixed advances and notes every text it measured.
class NotingMeasurer : public FixedAdvanceDc {
public:
    explicit NotingMeasurer(std::set<std::u16string>& measured)
        : FixedAdvanceDc(10, 20), measured_(measured) {}
    plat::gdi::Size GetTextExtent(std::u16string_view text) override {
        measured_.emplace(text);
        return FixedAdvanceDc::GetTextExtent(text);
    }

private:
    std::set<std::u16string>& measured_;
};

// A subtitle on screen through a whole long page ties every slot's places to the slot where it came:
// showing the last slot lays out that subtitle, the events before it where it came and the last slot's
// events, not the thousands between.
TEST_F(DisplayPlacementTest, ALateSlotOfALongPageMeasuresOnlyWhatItsPlacesDependOn) {
    std::set<std::u16string> measured;
    display_.SetLayouter(
        std::make_unique<TPageRenderer>([&measured] { return std::make_unique<NotingMeasurer>(measured); }));
    constexpr std::uint32_t kShort = 3000;
    std::vector<TTestEvent> events{{1, 0, 400, 0, u"first"}, {2, 300, 5'000'000, 0, u"through"}};
    for (std::uint32_t i = 0; i < kShort; ++i) {
        const auto start = static_cast<std::int32_t>(1000 + i * 1000);
        events.push_back({10 + i, start, start + 800, 0, Digits(i)});
    }
    Load(events);
    const std::int32_t last = SlotCount() - 2; // the last line's: then the long subtitle alone, then none
    measured.clear();
    const std::vector<TEventPlacement> places = PlacesOfSlot(last);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_LE(measured.size(), 8u) << "texts measured to show one slot";
    EXPECT_EQ(places[0].y, 429) << "the long subtitle stays where it came, above the first";
    EXPECT_EQ(places[0].moves, 1);
    EXPECT_EQ(places[1].y, 450) << "the last line at the bottom, below it";
    EXPECT_EQ(places[1].moves, 0);
}

TEST_F(DisplayPlacementTest, NineAlignmentsAndExplicitPositions) {
    struct Case {
        const char16_t* text;
        Point at;
    };
    const Case cases[] = {
        {u"{\\a1}aaaa", {10, 450}},        {u"{\\a2}aaaa", {300, 450}},
        {u"{\\a3}aaaa", {590, 450}},       {u"{\\a5}aaaa", {10, 10}},
        {u"{\\a6}aaaa", {300, 10}},        {u"{\\a7}aaaa", {590, 10}},
        {u"{\\a9}aaaa", {10, 230}},        {u"{\\a10}aaaa", {300, 230}},
        {u"{\\a11}aaaa", {590, 230}},      {u"{\\pos(100,200)}aaaa", {100, 200}},
        {u"{\\a7\\pos(0,0)}aaaa", {0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.text, test.text + std::char_traits<char16_t>::length(test.text)));
        Load({{1, 0, 1000, 0, test.text}});
        EXPECT_EQ(PlacedAt(0), (std::vector<Point>{test.at}));
    }
}

TEST_F(DisplayPlacementTest, OverlappingEventsOfOneLayerAreStacked) {
    struct Case {
        const char* name;
        std::vector<TTestEvent> events;
        std::vector<Point> placed; // in drawing (layer) order
    };
    const Case cases[] = {
        {"bottom events move above",
         {{1, 0, 9, 0, u"aaaa"}, {2, 0, 9, 0, u"bbbb"}, {3, 0, 9, 0, u"cccc"}},
         {{300, 450}, {300, 429}, {300, 408}}},
        {"top events move below",
         {{1, 0, 9, 0, u"{\\a6}aaaa"}, {2, 0, 9, 0, u"{\\a6}bbbb"}},
         {{300, 10}, {300, 31}}},
        {"other layers overlap", {{1, 0, 9, 1, u"aaaa"}, {2, 0, 9, 0, u"bbbb"}}, {{300, 450}, {300, 450}}},
        {"apart events stay",
         {{1, 0, 9, 0, u"{\\a1}aaaa"}, {2, 0, 9, 0, u"{\\a3}bbbb"}},
         {{10, 450}, {590, 450}}},
        {"pushed past the top stays at 0",
         {{1, 0, 9, 0, u"{\\pos(300,10)}aaaa"}, {2, 0, 9, 0, u"{\\pos(300,15)}bbbb"}},
         {{300, 10}, {300, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Load(test.events);
        EXPECT_EQ(PlacedAt(0), test.placed);
    }
}

// A subtitle that stays on screen keeps the place it got when it appeared, also in a page built from
// live events.
TEST_F(DisplayPlacementTest, AnEventStayingOnScreenKeepsItsPlace) {
    TPointer<TSubEvents> events;
    events.Insert(nullptr, LiveEvent(0, 2000, u"aaaa"));
    events.Insert(nullptr, LiveEvent(0, 1000, u"bbbb"));
    ASSERT_EQ(display_.SetEvents(1, events, PlainDisplaySource), 2);
    ASSERT_TRUE(display_.SelectBlock(1));
    EXPECT_EQ(PlacedAt(0), (std::vector<Point>{{300, 450}, {300, 429}}));
    EXPECT_EQ(PlacedAt(1500), (std::vector<Point>{{300, 450}}));
}

} // namespace
