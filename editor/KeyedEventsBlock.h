#pragma once
// The page block the editor's subtitle displays show an event list from: the serialised events, with
// keys 1 and 2 of each record naming the model event and the select it came through (registry handles),
// so that a hit on a display finds them. The events preview and the on-video display take the same block,
// so that their slots carry the same numbers.
#include <cstddef>
#include <vector>

class TSubEvents;
template <class T> class TPointer;

std::vector<std::byte> KeyedEventsBlock(const TPointer<TSubEvents>& events);
