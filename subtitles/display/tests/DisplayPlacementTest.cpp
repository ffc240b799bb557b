// Where the display places events on a 640 x 480 screen with margins 10: the nine SubStation v4
// alignments, explicit positions, and stacking of overlapping events of one layer. A four-letter event
// is 40 x 20.
#include "subtitles/display/tests/DisplayTestSupport.h"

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
};

TEST_F(DisplayPlacementTest, NineAlignmentsAndExplicitPositions) {
    struct Case {
        const char16_t* text;
        Point at;
    };
    const Case cases[] = {
        {u"{\\a1}aaaa", {10, 450}},  {u"{\\a2}aaaa", {300, 450}},  {u"{\\a3}aaaa", {590, 450}},
        {u"{\\a5}aaaa", {10, 10}},   {u"{\\a6}aaaa", {300, 10}},   {u"{\\a7}aaaa", {590, 10}},
        {u"{\\a9}aaaa", {10, 230}},  {u"{\\a10}aaaa", {300, 230}}, {u"{\\a11}aaaa", {590, 230}},
        {u"{\\pos(100,200)}aaaa", {100, 200}}, {u"{\\a7\\pos(0,0)}aaaa", {0, 0}},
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
        {"bottom events move above", {{1, 0, 9, 0, u"aaaa"}, {2, 0, 9, 0, u"bbbb"}, {3, 0, 9, 0, u"cccc"}},
         {{300, 450}, {300, 429}, {300, 408}}},
        {"top events move below", {{1, 0, 9, 0, u"{\\a6}aaaa"}, {2, 0, 9, 0, u"{\\a6}bbbb"}},
         {{300, 10}, {300, 31}}},
        {"other layers overlap", {{1, 0, 9, 1, u"aaaa"}, {2, 0, 9, 0, u"bbbb"}}, {{300, 450}, {300, 450}}},
        {"apart events stay", {{1, 0, 9, 0, u"{\\a1}aaaa"}, {2, 0, 9, 0, u"{\\a3}bbbb"}}, {{10, 450}, {590, 450}}},
        {"pushed past the top stays at 0", {{1, 0, 9, 0, u"{\\pos(300,10)}aaaa"}, {2, 0, 9, 0, u"{\\pos(300,15)}bbbb"}},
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
