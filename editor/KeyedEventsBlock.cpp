/*
 * Serialises the events, then walks the list and the block's records side by side, writing into
 * each record's clientReference and clientValue the registry handles of the model event and of the
 * select it came through. Each next record is found through the current record's own size field,
 * not by a fixed stride.
 */
#include "editor/KeyedEventsBlock.h"

#include "core/include/SubtitleRecords.h"
#include "editor/TItemRegistry.h"
#include "player/model/profiles/ProfileSubtitleOrders.h"
#include "subtitles/profiles/TMergedEvent.h"

#include <cstring>
#include <utility>

namespace {

// Byte copies, so that an offset into the block need not be aligned for T.
template <class T> void PutAt(std::vector<std::byte>& block, std::size_t offset, T value) {
    std::memcpy(block.data() + offset, &value, sizeof value);
}

template <class T> T GetAt(const std::vector<std::byte>& block, std::size_t offset) {
    T value{};
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

// The model event a copy in a page stands for, and the select it came through.
std::pair<const TSubEvents*, const TSelect*> ModelEventOf(const TSubEvents& event) {
    // A merged event stands for its source through its select; any other event stands for itself,
    // with no select.
    if (const auto* merged = dynamic_cast<const TMergedEvent*>(&event)) {
        return {&merged->GetSource(), &merged->GetSelect()};
    }
    return {&event, nullptr};
}

} // namespace

std::vector<std::byte> KeyedEventsBlock(const TPointer<TSubEvents>& events) {
    std::vector<std::byte> block = SerializeEvents(events, false);
    std::size_t offset = kPageBlockHeadBytes;
    // The walk ends with the list or when fewer than one record's bytes remain; an event with a
    // record size of 0 is passed over without moving the offset, so the next event's handles go
    // into that same slot.
    for (const TSubEvents* event = events.Head;
         event != nullptr && offset + kSubEventRecordBytes <= block.size(); event = event->Next) {
        if (event->GetRecordSize() == 0) {
            continue;
        }
        const auto [model, select] = ModelEventOf(*event);
        PutAt(block, offset + offsetof(TSubEventRecord, clientReference),
              TItemRef<TSubEvents>::Of(model).Handle);
        PutAt(block, offset + offsetof(TSubEventRecord, clientValue), TItemRef<TSelect>::Of(select).Handle);
        offset += GetAt<uint32_t>(block, offset + offsetof(TSubEventRecord, size));
    }
    return block;
}
