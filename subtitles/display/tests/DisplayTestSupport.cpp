/*
 * Sets up the display fixture. A TSubDisplay is laid out by a TPageRenderer whose measuring
 * contexts give every character 10 x 20 pixels, and it is mapped onto a 640 x 480 frame and area.
 * Load cuts a built page order down to its block, stores it under key 1 and selects it. ShownAt
 * moves the time and reads the client references of the shown slot's events, so each test checks
 * pages through those two calls.
 */
#include "subtitles/display/tests/DisplayTestSupport.h"

#include "platform/testing/FixedAdvanceDc.h"
#include "subtitles/display/TPageRenderer.h"
#include "subtitles/model/FixedText.h"

TSubtitleStyleRecord DisplayTestStyle(const char16_t* name, std::int32_t alignment) {
    TSubtitleStyleRecord style{};
    SetFixedText(style.name, kStyleNameUnits, name);
    SetFixedText(style.fontName, kStyleFontNameUnits, u"DejaVu Sans");
    style.fontSize = 15;
    style.primaryColour = 0xFFFFFF;
    style.alignment = alignment;
    style.marginL = 10;
    style.marginR = 10;
    style.marginV = 10;
    return style;
}

// The record is attached before anything is written through GetRecord, because the times and layer
// below are stored in that record.
std::unique_ptr<TTextEvent> LiveEvent(std::int32_t start, std::int32_t end, const char16_t* text,
                                      std::int32_t layer) {
    auto event = std::make_unique<TTextEvent>();
    event->AttachRecord(nullptr);
    event->SetText(text, false);
    event->GetRecord()->start = start;
    event->GetRecord()->end = end;
    event->GetRecord()->layer = layer;
    return event;
}

DisplayTest::DisplayTest() {
    // The factory makes a new fixed-advance context on each call, so each layout measures with
    // fresh 10 x 20 advances.
    display_.SetLayouter(
        std::make_unique<TPageRenderer>([] { return std::make_unique<FixedAdvanceDc>(10, 20); }));
    display_.SetStyle(DisplayTestStyle(u"Default", 2));
    display_.SetEnabled(true, true);
    mapping_.SetFrameRect(0, 0, 640, 480);
    mapping_.SetAreaRect(0, 0, 640, 480);
    mapping_.ComputeRects();
    // Rendering once with the 640 x 480 mapping gives every later page that mapping, which the
    // placement and mapping tests compare against mapping_.
    display_.RenderAll(&mapping_, true);
}

void DisplayTest::Load(const std::vector<TTestEvent>& events) {
    const std::vector<std::byte> order = PageBlockBuilder::Order(1, events);
    // The order begins with more head bytes than a block has, so skipping the difference starts
    // the span at the block head, as SetBlock expects.
    ASSERT_TRUE(display_.SetBlock(1, std::span(order).subspan(kPageOrderHeadBytes - kPageBlockHeadBytes)));
    ASSERT_TRUE(display_.SelectBlock(1));
}

std::vector<std::uint32_t> DisplayTest::ShownAt(std::int32_t time) {
    display_.SetTime(time);
    std::vector<std::uint32_t> ids;
    const TChronoEvents* slot = display_.CurrentBlock()->ShownSlot();
    // Without a shown slot the loop runs over an empty list, so the answer is empty rather than a
    // null dereference.
    for (const TSubEvents* event : slot != nullptr ? slot->Events() : std::vector<TSubEvents*>{}) {
        ids.push_back(event->GetRecord()->clientReference);
    }
    return ids;
}
