#pragma once
// A display on a 640 x 480 mapping (scales 1.0) whose layout measures with the fixed-advance context:
// a character of the 15-point "Default" style is 10 x 20 pixels, so a four-letter event is 40 x 20.
#include "core/tests/pages/PageBlockBuilder.h"
#include "subtitles/display/TSubDisplay.h"
#include "subtitles/model/TTextEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TSubtitleStyleRecord DisplayTestStyle(const char16_t* name, std::int32_t alignment);

// A live text event as the editor's model holds one.
std::unique_ptr<TTextEvent> LiveEvent(std::int32_t start, std::int32_t end, const char16_t* text,
                                      std::int32_t layer = 0);

class DisplayTest : public testing::Test {
protected:
    DisplayTest();

    // Loads the events as the block of key 1 and makes it current.
    void Load(const std::vector<TTestEvent>& events);
    // The client references of the shown slot's events after SetTime, in drawing order.
    std::vector<std::uint32_t> ShownAt(std::int32_t time);

    TSubScreenControler mapping_{TScreenSize{640, 480}};
    TSubDisplay display_;
};
