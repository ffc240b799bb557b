// Layout, placement and drawing of pages with a fixed-advance context: each character of the
// 15-point style is 10 x 20 pixels; the mapping is a 640 x 480 frame and area, scales 1.0.
#include "subtitles/display/TPageRenderer.h"
#include "subtitles/display/TSubDisplay.h"
#include "core/tests/pages/PageBlockBuilder.h"
#include "platform/testing/FixedAdvanceDc.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/model/TTextEvent.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// These are compared directly with the colour of each recorded text call.
constexpr std::uint32_t kPrimary = 0xFFFFFF;
constexpr std::uint32_t kSecondary = 0x00FFFF;
constexpr std::uint32_t kTertiary = 0xFF00FF;

// The fixed-advance context measures every character of this 15-point style as 10 x 20. Margins
// are 10 pixels on all sides, and the alignment is passed through as given.
TSubtitleStyleRecord Style(const char16_t* name, std::int32_t alignment) {
    TSubtitleStyleRecord style{};
    SetFixedText(style.name, kStyleNameUnits, name);
    SetFixedText(style.fontName, kStyleFontNameUnits, u"DejaVu Sans");
    style.fontSize = 15;
    style.primaryColour = kPrimary;
    style.secondaryColour = kSecondary;
    style.tertiaryColour = kTertiary;
    style.alignment = alignment;
    style.marginL = 10;
    style.marginR = 10;
    style.marginV = 10;
    return style;
}

// One event's placement as PlacedAt reports it: the event's client reference, its top-left x and
// y, and how many times stacking moved it.
struct Placed {
    std::uint32_t id;
    std::int32_t x;
    std::int32_t y;
    std::int32_t moves;
    bool operator==(const Placed&) const = default;
};

// Lets gtest print Placed values when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    return out << "{" << placed.id << ": " << placed.x << ", " << placed.y << ", moves " << placed.moves
               << "}";
}

class TPageRendererTest : public testing::Test {
protected:
    // The renderer gets a factory for fixed-advance contexts, so layout measures text at 10 x 20
    // per character.
    TPageRendererTest() : mapping_(TScreenSize{640, 480}) {
        auto renderer =
            std::make_unique<TPageRenderer>([] { return std::make_unique<FixedAdvanceDc>(10, 20); });
        // A plain pointer is kept before ownership moves to the display, so tests can set draw
        // overrides later.
        renderer_ = renderer.get();
        display_.SetLayouter(std::move(renderer));
        display_.SetStyle(Style(u"Default", 2));
        display_.SetEnabled(true, true);
        mapping_.SetFrameRect(0, 0, 640, 480);
        mapping_.SetAreaRect(0, 0, 640, 480);
        mapping_.ComputeRects();
        display_.RenderAll(&mapping_, true);
    }

    // An ASSERT inside this helper leaves only the helper, so the calling test goes on after a
    // failure.
    void Load(const std::vector<TTestEvent>& events) {
        const std::vector<std::byte> order = PageBlockBuilder::Order(1, events);
        ASSERT_TRUE(
            display_.SetBlock(1, std::span(order).subspan(kPageOrderHeadBytes - kPageBlockHeadBytes)));
        ASSERT_TRUE(display_.SelectBlock(1));
    }

    // The shown slot's placements at `time`, by event id.
    std::vector<Placed> PlacedAt(std::int32_t time) {
        display_.SetTime(time);
        std::vector<Placed> placed;
        // The result is empty when no slot is shown or the shown slot has no placements.
        // Placements() runs parallel to Events(), index for index.
        const TChronoEvents* slot = display_.CurrentBlock()->ShownSlot();
        if (slot == nullptr || !slot->HasPlacements()) {
            return placed;
        }
        for (std::size_t i = 0; i < slot->Events().size(); ++i) {
            const TEventPlacement& entry = slot->Placements()[i];
            placed.push_back(
                {slot->Events()[i]->GetRecord()->clientReference, entry.x, entry.y, entry.moves});
        }
        return placed;
    }

    // What drawing at `time` puts on a recording context.
    std::vector<FixedAdvanceDc::TextCall> DrawnAt(std::int32_t time) {
        display_.SetTime(time);
        // A fresh recording context is used per call, so only this frame's text calls are
        // returned.
        FixedAdvanceDc dc(10, 20);
        display_.Paint(&dc, false, nullptr);
        return dc.TextCalls();
    }

    TSubScreenControler mapping_;
    TSubDisplay display_;
    TPageRenderer* renderer_ = nullptr;
};

// A four-letter word is 40 x 20: centred at x = 320 - 20; at the bottom y = 480 - 10 - 20.
TEST_F(TPageRendererTest, SameLayerBottomEventsStackUpwardsAndCountTheirMoves) {
    Load({{1, 0, 1000, 0, u"aaaa"},
          {2, 0, 1000, 0, u"bbbb"},
          {3, 0, 1000, 0, u"cccc"},
          {4, 0, 1000, 1, u"dddd"}});
    // Event 1 sits at 450. Event 2 is moved once to 429, which is 21 higher: 20 of height plus 1.
    // Event 3 is moved twice to 408. Event 4 is on layer 1, does not stack with layer 0, and sits
    // at 450.
    EXPECT_EQ(PlacedAt(0),
              (std::vector<Placed>{{1, 300, 450, 0}, {2, 300, 429, 1}, {3, 300, 408, 2}, {4, 300, 450, 0}}));
}

// The colour follows the number of moves: unmoved is primary, one move is secondary, and two or
// more are tertiary. Event 4 is moved three times.
TEST_F(TPageRendererTest, MovedEventsAreDrawnInTheSecondaryAndTertiaryColours) {
    Load({{1, 0, 1000, 0, u"aaaa"},
          {2, 0, 1000, 0, u"bbbb"},
          {3, 0, 1000, 0, u"cccc"},
          {4, 0, 1000, 0, u"{\\2c&H0000FF&}dddd"}});
    std::map<std::u16string, std::uint32_t> colours;
    for (const auto& call : DrawnAt(0)) {
        colours[call.text] = call.colour;
    }
    EXPECT_EQ(colours[u"aaaa"], kPrimary);
    EXPECT_EQ(colours[u"bbbb"], kSecondary);
    EXPECT_EQ(colours[u"cccc"], kTertiary);
    EXPECT_EQ(colours[u"dddd"], kTertiary) << "\\2c names the secondary colour, not the tertiary";
}

TEST_F(TPageRendererTest, SecondaryColourTagRecoloursAnEventMovedOnce) {
    Load({{1, 0, 1000, 0, u"aaaa"}, {2, 0, 1000, 0, u"{\\2c&H0000FF&}bbbb"}});
    const auto calls = DrawnAt(0);
    ASSERT_EQ(calls.size(), 2u);
    // With one move the event uses its secondary colour, so the \2c override 0x0000FF is what gets
    // drawn.
    EXPECT_EQ(calls[1].colour, 0x0000FFu);
}

TEST_F(TPageRendererTest, TopEventsStackDownwardsAndStopAtTheBottom) {
    // 150 points is 200 pixels: the third no longer fits below the second and stays at 480 - 201.
    Load({{1, 0, 1000, 0, u"{\\an8\\fs150}a"},
          {2, 0, 1000, 0, u"{\\an8\\fs150}b"},
          {3, 0, 1000, 0, u"{\\an8\\fs150}c"}});
    const std::vector<Placed> placed = PlacedAt(0);
    ASSERT_EQ(placed.size(), 3u);
    // 10 is the top margin, and 211 = 10 + 200 + 1. The third would start at 412 and end past 480,
    // so it is held at 480 - 201 = 279 while still counting two moves.
    EXPECT_EQ(placed[0].y, 10);
    EXPECT_EQ(placed[1].y, 211);
    EXPECT_EQ(placed[2].y, 279);
    EXPECT_EQ(placed[2].moves, 2);
}

TEST_F(TPageRendererTest, BottomEventsPushedPastTheTopStayAtTheTop) {
    Load({{1, 0, 1000, 0, u"{\\fs150}a"}, {2, 0, 1000, 0, u"{\\fs150}b"}, {3, 0, 1000, 0, u"{\\fs150}c"}});
    const std::vector<Placed> placed = PlacedAt(0);
    // The first sits at 480 - 10 - 200 = 270 and the second 201 higher at 69. The third would
    // reach -132 and is held at 0.
    EXPECT_EQ(placed[0].y, 270);
    EXPECT_EQ(placed[1].y, 69);
    EXPECT_EQ(placed[2].y, 0);
}

TEST_F(TPageRendererTest, EventContinuingIntoTheNextSlotKeepsItsPlace) {
    Load({{1, 0, 1000, 0, u"aaaa"}, {2, 0, 2000, 0, u"bbbb"}, {3, 1000, 2000, 0, u"cccc"}});
    // At 500 the shown slot holds events 1 and 2.
    EXPECT_EQ(PlacedAt(500), (std::vector<Placed>{{1, 300, 450, 0}, {2, 300, 429, 1}}));
    // At 1000 the first has ended: the second stays above, the new one takes the free bottom place.
    EXPECT_EQ(PlacedAt(1000), (std::vector<Placed>{{2, 300, 429, 1}, {3, 300, 450, 0}}));
}

// A slot shown first, without the slots before it, places its events as showing every slot in time order
// would: the continuing event keeps the place the earlier slot gave it.
TEST_F(TPageRendererTest, ASlotShownFirstKeepsThePlacesOfTheSlotsBeforeIt) {
    Load({{1, 0, 1000, 0, u"aaaa"}, {2, 0, 3000, 0, u"bbbb"}, {3, 1000, 2000, 0, u"cccc"}});
    EXPECT_EQ(PlacedAt(2500), (std::vector<Placed>{{2, 300, 429, 1}}));
    // Going back to 1500 after 2500 gives the same place to event 2, with event 3 in the free
    // bottom place.
    EXPECT_EQ(PlacedAt(1500), (std::vector<Placed>{{2, 300, 429, 1}, {3, 300, 450, 0}}));
}

// Loading a page lays out none of its events; each is laid out when a slot that holds it is first shown,
// and a new layout (a new mapping) starts that over.
TEST_F(TPageRendererTest, EventsAreLaidOutWhenFirstShown) {
    Load({{1, 0, 1000, 0, u"aaaa"}, {2, 5000, 6000, 0, u"bbbbbb"}});
    // Walks the page's event list to the given index and reads that event's size. 0 x 0 means it
    // has not been laid out.
    const auto extent = [this](std::size_t index) {
        TSubEvents* event = display_.CurrentBlock()->Events().Head;
        for (std::size_t i = 0; i < index; ++i) {
            event = event->Next;
        }
        std::int32_t w = 0;
        std::int32_t h = 0;
        event->GetExtent(w, h);
        return std::make_pair(w, h);
    };
    EXPECT_EQ(extent(0), std::make_pair(0, 0));
    EXPECT_EQ(extent(1), std::make_pair(0, 0));
    DrawnAt(500);
    // Four characters at 10 x 20 give 40 x 20, and the six of the second event give 60 x 20.
    EXPECT_EQ(extent(0), std::make_pair(40, 20));
    EXPECT_EQ(extent(1), std::make_pair(0, 0)) << "not shown yet";
    const std::vector<FixedAdvanceDc::TextCall> drawn = DrawnAt(5500);
    EXPECT_EQ(extent(1), std::make_pair(60, 20));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, u"bbbbbb");
}

TEST_F(TPageRendererTest, AnEventIsNotDrawnAtItsEndTime) {
    Load({{1, 0, 1000, 0, u"aaaa"}, {2, 1000, 2000, 0, u"bbbb"}});
    const auto atStart = DrawnAt(999);
    ASSERT_EQ(atStart.size(), 1u);
    EXPECT_EQ(atStart[0].text, u"aaaa");
    const auto atEnd = DrawnAt(1000);
    ASSERT_EQ(atEnd.size(), 1u);
    EXPECT_EQ(atEnd[0].text, u"bbbb");
    // 470 is the text's bottom: its top of 450 plus its height of 20.
    EXPECT_EQ(atEnd[0].y, 470) << "alone again at the bottom, drawn from its cell bottom";
    EXPECT_TRUE(DrawnAt(2000).empty());
}

TEST_F(TPageRendererTest, AlignmentsMarginsAndPositions) {
    struct Case {
        const char* text;
        std::int32_t x;
        std::int32_t y;
    };
    // \a1 puts the left edge at the margin of 10. \a3 gives 640 - 10 - 40 = 590. \an5 gives 320 -
    // 20 = 300 and (480 - 20) / 2 = 230. \pos sets x and y directly, even together with \an2.
    const Case cases[] = {
        {"{\\a1}aaaa", 10, 450},         {"{\\a3}aaaa", 590, 450}, {"{\\a5}aaaa", 10, 10},
        {"{\\an5}aaaa", 300, 230},       {"{\\an9}aaaa", 590, 10}, {"{\\pos(100,200)}aaaa", 100, 200},
        {"{\\an2\\pos(7,8)}aaaa", 7, 8},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        std::u16string text;
        // Each ASCII character is widened to char16_t because events take UTF-16 text.
        for (const char* c = test.text; *c != 0; ++c) {
            text.push_back(static_cast<char16_t>(*c));
        }
        Load({{1, 0, 1000, 0, text}});
        const std::vector<Placed> placed = PlacedAt(0);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(std::make_pair(placed[0].x, placed[0].y), std::make_pair(test.x, test.y));
    }
}

TEST_F(TPageRendererTest, DrawingOffsetsByTheMappingsEdgeAndUsesBottomAlignedText) {
    mapping_.SetAreaRect(10, 20, 640, 480);
    mapping_.ComputeRects();
    display_.RenderAll(&mapping_, false);
    Load({{1, 0, 1000, 0, u"aaaa"}});
    display_.SetTime(0);
    FixedAdvanceDc dc(10, 20);
    EXPECT_TRUE(display_.Paint(&dc, false, nullptr));
    ASSERT_EQ(dc.TextCalls().size(), 1u);
    EXPECT_EQ(dc.TextCalls()[0].x, 320);
    // This y is the placement's top of 450 plus the height of 20, because text is drawn from its
    // bottom, with 10 added from the changed area.
    EXPECT_EQ(dc.TextCalls()[0].y, 10 + 450 + 20);
    EXPECT_EQ(dc.Align(), plat::gdi::TextAlign::Bottom);
    EXPECT_EQ(dc.BkMode(), plat::gdi::BkMode::Transparent);
}

TEST_F(TPageRendererTest, StylesAreFoundWithoutRegardToCaseElseTheFirstIsUsed) {
    TSubtitleStyleRecord top = Style(u"Top", 8);
    display_.SetStyle(top);
    TTestEvent upper{1, 0, 1000, 0, u"aaaa"};
    Load({upper});
    // The builder names "Default"; rename in place through the page's record, then lay out again.
    TTextEvent* event = static_cast<TTextEvent*>(display_.CurrentBlock()->Events().Head);
    // The record's style is renamed and its own alignment cleared, so the found style's alignment
    // decides. RenderAll with a null mapping then lays the page out again.
    SetFixedText(event->GetTextRecord()->styleName, kStyleNameUnits, u"tOP");
    event->GetTextRecord()->alignment = 0;
    display_.RenderAll(nullptr, false);
    // 230 is the middle row, so "tOP" found the style "Top" despite the case difference.
    EXPECT_EQ(PlacedAt(0)[0].y, 230) << "middle-aligned: the style Top";
    SetFixedText(event->GetTextRecord()->styleName, kStyleNameUnits, u"Missing");
    event->GetTextRecord()->alignment = 0;
    display_.RenderAll(nullptr, false);
    EXPECT_EQ(PlacedAt(0)[0].y, 450) << "the first style, Default";
}

TEST_F(TPageRendererTest, DrawOverridesReachTheDrawing) {
    TSubtitleStyleRecord outlined = Style(u"Default", 2);
    outlined.borderStyle = 1;
    outlined.outline = 1;
    display_.SetStyle(outlined);
    Load({{1, 0, 1000, 0, u"a"}});
    // One character with outline 1 gives 8 offset copies around it plus the text itself.
    EXPECT_EQ(DrawnAt(0).size(), 8u + 1u) << "disc pattern of width 1";
    // The overrides replace the style's outline. A stroked path of width 3 makes two calls, the
    // first with pen width 7.
    renderer_->SetDrawOverrides({kOutlineStrokedPath, 3, 0});
    const auto calls = DrawnAt(0);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].penWidth, 7);
}

TEST_F(TPageRendererTest, NothingIsDrawnWhileTheDisplayIsOffOrWithoutAPage) {
    FixedAdvanceDc dc(10, 20);
    // Paint answers false before any page is loaded.
    EXPECT_FALSE(display_.Paint(&dc, false, nullptr));
    Load({{1, 0, 1000, 0, u"aaaa"}});
    display_.SetEnabled(false, true);
    display_.SetTime(0);
    // With the display switched off, a loaded page is not drawn either.
    EXPECT_FALSE(display_.Paint(&dc, false, nullptr));
    EXPECT_TRUE(dc.TextCalls().empty());
}

} // namespace
