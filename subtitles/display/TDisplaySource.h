#pragma once
// What the display model needs to know of its owner's events: for a block built from live events, the
// text event each one shows and the keys its display copy carries (keys 1 and 2 of the record: the
// owner's event and the selection it came through); and what a query answers about a slot or a hit.
#include <cstdint>
#include <functional>

class TSubEvents;
class TTextEvent;

struct TDisplaySource {
    const TTextEvent* text = nullptr; // the event whose text and record are copied; none: not shown
    bool retimed = false;             // the copy takes the live event's start, end and resolution
    std::uint32_t key1 = 0;
    std::uint32_t key2 = 0;
};

using TDisplaySourceResolver = std::function<TDisplaySource(const TSubEvents& event)>;

// The event itself when it is a text event, with the keys of its record.
TDisplaySource PlainDisplaySource(const TSubEvents& event);

struct TDisplaySlotInfo {
    std::int32_t shownCount = 0;
    std::int32_t start = 0;
    std::int32_t length = 0; // until the next slot starts; 0 for the last slot
};

struct TDisplayHit {
    std::uint32_t key1 = 0;
    std::uint32_t key2 = 0;
    TSubEvents* event = nullptr; // the display's own copy
    std::int32_t index = -1;     // in the shown slot
    std::int32_t x = 0;          // relative to the mapping's origin, in pixels
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
