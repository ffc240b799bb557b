/*
 * Searches and replaces text over a script's linked event list. FindEvent follows Prev or Next
 * links from a start event and tests each one with a text search that honours the case setting.
 * The replace functions rewrite one text event, or each text event in the list, and add up the
 * counts. Both the search and the replace skip events that are not TTextEvent.
 */
#include "editor/TEventTextSearch.h"

#include "foundation/TPointer.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/ScrUtils.h"

#include <limits>
#include <string>

namespace eventsearch {

namespace {

bool Contains(const TSubEvents& event, std::u16string_view text, bool matchCase) {
    const auto* textEvent = dynamic_cast<const TTextEvent*>(&event);
    // Only a result above 0 counts as found; the position itself is not used any further.
    return textEvent != nullptr && scrutils::FindTextPosW(textEvent->GetText(), text, matchCase) > 0;
}

} // namespace

TSubEvents* FindEvent(const TPointer<TSubEvents>& events, TSubEvents* start, std::u16string_view text,
                      bool up, bool matchCase) {
    if (text.empty()) {
        return nullptr;
    }
    // A non-null start is tested itself before the walk moves on, so searching again from a found
    // event returns that same event unless the caller steps past it.
    TSubEvents* event = start != nullptr ? start : up ? events.Tail : events.Head;
    while (event != nullptr && !Contains(*event, text, matchCase)) {
        event = up ? event->Prev : event->Next;
    }
    return event;
}

int ReplaceInEvent(TTextEvent& event, std::u16string_view text, std::u16string_view replacement,
                   bool matchCase) {
    // This check leaves the event's text untouched, not even reassigned, when there is nothing to
    // replace.
    if (text.empty() || scrutils::FindTextPosW(event.GetText(), text, matchCase) == 0) {
        return 0;
    }
    std::u16string replaced(event.GetText());
    // The size_t maximum sets no cap on the number of replacements; the copy is edited and then
    // set back whole.
    const int count = scrutils::ReplaceAllTextW(replaced, std::numeric_limits<std::size_t>::max(), text,
                                                replacement, matchCase);
    event.SetText(std::u16string_view(replaced), false);
    return count;
}

int ReplaceInEvents(const TPointer<TSubEvents>& events, std::u16string_view text,
                    std::u16string_view replacement, bool matchCase) {
    int count = 0;
    for (TSubEvents* event = events.Head; event != nullptr; event = event->Next) {
        if (auto* textEvent = dynamic_cast<TTextEvent*>(event)) {
            count += ReplaceInEvent(*textEvent, text, replacement, matchCase);
        }
    }
    return count;
}

} // namespace eventsearch
