#pragma once
// Finding and replacing text in the text events of a script's event list.
#include <string_view>

class TSubEvents;
class TTextEvent;
template <class T> class TPointer;

namespace eventsearch {

// From `start` (inclusive), or without one from the first (down) or last (up) event of the list,
// walks the list forward (down) or backward (up) and answers the first text event whose text
// contains `text` (compared case-sensitively with `matchCase`); nullptr when the walk ends or the
// text is empty.
TSubEvents* FindEvent(const TPointer<TSubEvents>& events, TSubEvents* start, std::u16string_view text,
                      bool up, bool matchCase);

// Replaces every occurrence of `text` in the event's text (same case rule as the search); answers
// how many there were. The event's text is set only when there was one.
int ReplaceInEvent(TTextEvent& event, std::u16string_view text, std::u16string_view replacement,
                   bool matchCase);

// Replace in every text event of the list, each examined once; answers the sum of the counts.
int ReplaceInEvents(const TPointer<TSubEvents>& events, std::u16string_view text,
                    std::u16string_view replacement, bool matchCase);

} // namespace eventsearch
