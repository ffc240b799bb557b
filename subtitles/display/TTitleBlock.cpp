/*
 * Builds a page's events, either as text events borrowing their records from an aligned copy of a
 * checked block or as owned copies of live events, and cuts the page's timeline into slots, each
 * listing the events shown from its start until the next slot starts. A cursor on the slot list
 * serves time lookups, slot moves and event searches. SetTime records which slot is on screen and,
 * outside a lazy layout, has the slot make its placements from the slot shown before. The
 * lazy-layout flags let the layouter lay out each event once, tracked by event index.
 */
#include "subtitles/display/TTitleBlock.h"

#include "subtitles/display/TPageLayouter.h"
#include "subtitles/model/TTextEvent.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t AlignedOffset(std::size_t offset) {
    constexpr std::size_t kAlignment = 8;
    // Rounds up to a multiple of 8: 13 gives 20 / 8 = 2, so 16; 16 stays 16 and 0 stays 0.
    return (offset + kAlignment - 1) / kAlignment * kAlignment;
}

// The part of an event's time that a page can show (times before 0 are not shown) and its position
// in the page.
struct TVisibleSpan {
    std::int32_t start;
    std::int32_t end;
    // Position in the page list, counting skipped events too; it keeps slots in page order.
    std::size_t order;
    TSubEvents* event;
};

std::vector<TVisibleSpan> VisibleSpans(const TPointer<TSubEvents>& events) {
    std::vector<TVisibleSpan> spans;
    std::size_t order = 0;
    for (TSubEvents* event = events.Head; event != nullptr; event = event->Next, ++order) {
        const TSubEventRecord* record = event->GetRecord();
        // Events without a record and comments never show, so they get no span.
        if (record == nullptr || event->IsComment()) {
            continue;
        }
        // Clipped at 0: an event from -500 to 200 gives the span 0 to 200, while one ending at or
        // before its clipped start is dropped.
        const std::int32_t start = std::max(record->start, 0);
        if (record->end > start) {
            spans.push_back({start, record->end, order, event});
        }
    }
    return spans;
}

} // namespace

TTitleBlock::~TTitleBlock() {
    shownSlot_ = nullptr;
    slots_.Clear();
    events_.Clear();
}

// Each record of the copy starts on an 8-byte boundary: the wire packs them back to back at even
// offsets, and the events read their 32-bit fields in place.
void TTitleBlock::Load(std::uint32_t key, std::span<const std::byte> block,
                       std::span<const std::size_t> recordOffsets) {
    key_ = key;
    const auto recordSize = [&](std::size_t offset) {
        std::uint32_t size;
        // Read with memcpy because the size field sits at an arbitrary offset in the wire bytes.
        std::memcpy(&size, block.data() + offset + offsetof(TSubEventRecord, size), sizeof(size));
        return static_cast<std::size_t>(size);
    };
    // A sizing pass first, so the copy is allocated once and records never move after events point
    // into them.
    std::size_t copySize = AlignedOffset(kPageBlockHeadBytes);
    for (const std::size_t offset : recordOffsets) {
        copySize += AlignedOffset(recordSize(offset));
    }
    data_ = std::make_unique<std::byte[]>(copySize);
    // The head keeps offset 0; the first record starts at the head size rounded up to 8.
    std::memcpy(data_.get(), block.data(), kPageBlockHeadBytes);
    std::size_t at = AlignedOffset(kPageBlockHeadBytes);
    for (const std::size_t offset : recordOffsets) {
        std::byte* record = data_.get() + at;
        std::memcpy(record, block.data() + offset, recordSize(offset));
        // Other kinds are copied too but get no event.
        if (reinterpret_cast<const TSubEventRecord*>(record)->kind == kSubItemText) {
            AddTextEvent(record);
        }
        at += AlignedOffset(recordSize(offset));
    }
    BuildSlots();
}

// The text is parsed into runs when the event is first laid out, so a long page arrives quickly.
void TTitleBlock::AddTextEvent(std::byte* record) {
    auto event = std::make_unique<TTextEvent>();
    event->AttachRecord(reinterpret_cast<TTextEventRecord*>(record));
    events_.Insert(nullptr, std::move(event));
}

// One sweep over the change times: events join when they start and leave at their end, so a slot
// holds exactly the events with start <= slot start < end.
void TTitleBlock::BuildSlots() {
    // Reset first: the shown slot pointer would dangle once the old slots are freed.
    shownSlot_ = nullptr;
    shownCount_ = 0;
    slots_.Clear();
    std::vector<TVisibleSpan> byStart = VisibleSpans(events_);
    // Time 0 always starts a slot, so a page without events has exactly one empty slot, and a page
    // whose first event starts later opens with an empty one.
    std::vector<std::int32_t> times{0};
    for (const TVisibleSpan& span : byStart) {
        times.push_back(span.start);
        times.push_back(span.end);
    }
    std::sort(times.begin(), times.end());
    // Equal times merge: events 0 to 100 and 100 to 300 give the times 0, 100, 300 and three
    // slots, the last one empty.
    times.erase(std::unique(times.begin(), times.end()), times.end());
    // Stable, so events with equal starts join in page order.
    std::stable_sort(byStart.begin(), byStart.end(),
                     [](const TVisibleSpan& a, const TVisibleSpan& b) { return a.start < b.start; });

    std::vector<TVisibleSpan> open; // in page order
    auto next = byStart.begin();
    for (const std::int32_t time : times) {
        // Events leave before new ones join, so one ending at `time` is gone from the slot another
        // starts.
        std::erase_if(open, [time](const TVisibleSpan& span) { return span.end <= time; });
        for (; next != byStart.end() && next->start <= time; ++next) {
            // Inserted by page position, so each slot lists its events in page order, not by start
            // time.
            const auto at = std::lower_bound(
                open.begin(), open.end(), *next,
                [](const TVisibleSpan& a, const TVisibleSpan& b) { return a.order < b.order; });
            open.insert(at, *next);
        }
        std::vector<TSubEvents*> events;
        events.reserve(open.size());
        for (const TVisibleSpan& span : open) {
            events.push_back(span.event);
        }
        // The slot's end is the next slot's start; the last slot is open.
        slots_.Insert(nullptr, std::make_unique<TChronoEvents>(time, std::move(events)));
    }
    // The numbers given here are what FindSlot answers and GoToSlot searches for.
    slots_.Renumber();
    slots_.First();
}

std::int32_t TTitleBlock::FindSlot(std::int32_t time) {
    // The walk starts at the cursor, so nearby times cost few steps. Slots 0, 100, 300 and time
    // 250: forward from 0 to 300, then back to 100 because 300 > 250. Time -5 ends on the first
    // slot.
    TChronoEvents* slot = slots_.Current != nullptr ? slots_.Current : slots_.Head;
    if (slot == nullptr) {
        return -1;
    }
    while (slot->Next != nullptr && slot->StartTime() < time) {
        slot = slot->Next;
    }
    while (slot->Prev != nullptr && slot->StartTime() > time) {
        slot = slot->Prev;
    }
    slots_.Current = slot;
    return slot->Number();
}

bool TTitleBlock::SetTime(std::int32_t time) {
    currentTime_ = time;
    // Fails only when the page has no slots.
    if (FindSlot(time) < 0) {
        const bool wasShown = shownSlot_ != nullptr;
        shownSlot_ = nullptr;
        shownCount_ = 0;
        // A change only when something was on screen before.
        return wasShown;
    }
    TChronoEvents* slot = slots_.Current;
    // Same slot: the picture changes only when one of its events changes at this time.
    if (slot == shownSlot_) {
        return std::any_of(slot->Events().begin(), slot->Events().end(),
                           [time](const TSubEvents* event) { return event->ChangedAt(time); });
    }
    // In a lazy layout the layouter places the slot later (LayOutShown); otherwise the slot is
    // placed once, given the slot that was on screen before.
    if (!slot->HasPlacements() && !lazyLayout_) {
        slot->MakePlacements(shownSlot_);
    }
    shownSlot_ = slot;
    shownCount_ = static_cast<std::int32_t>(slot->Events().size());
    return true;
}

void TTitleBlock::Layout(TPageLayouter* layouter, const TPointer<TSubtitleStyleNode>* styles,
                         const TSubScreenControler* mapping, bool storeOnly, std::int32_t wrapOverride) {
    // A null argument keeps what was stored earlier.
    if (styles != nullptr) {
        styles_ = styles;
    }
    if (mapping != nullptr) {
        mapping_.Assign(*mapping);
    }
    // A store-only call still keeps the styles and mapping set above.
    if (styles_ == nullptr || storeOnly || layouter == nullptr) {
        return;
    }
    layouter->Layout(*this, wrapOverride);
}

bool TTitleBlock::Paint(TPageLayouter* layouter, plat::gdi::Dc* dc, std::int32_t time, bool replace,
                        TSubEvents* single) {
    return layouter != nullptr && layouter->Paint(*this, dc, time, replace, single);
}

void TTitleBlock::StartLazyLayout(std::int32_t wrapOverride) {
    lazyLayout_ = true;
    layoutWrap_ = wrapOverride;
    // Renumbering gives each event the Index the flags are kept by; every flag starts false.
    events_.Renumber();
    laidOut_.assign(static_cast<std::size_t>(events_.Count), false);
    for (TChronoEvents* slot = slots_.Head; slot != nullptr; slot = slot->Next) {
        // Every slot is placed again when next shown.
        slot->DiscardPlacements();
    }
}

bool TTitleBlock::IsLaidOut(const TSubEvents& event) const {
    // Indexes count from 1; an index of 0, or one past the flags (an event added after the layout
    // started), reads as not laid out, and MarkLaidOut ignores it.
    const auto at = static_cast<std::size_t>(event.Index - 1);
    return event.Index >= 1 && at < laidOut_.size() && laidOut_[at];
}

void TTitleBlock::MarkLaidOut(const TSubEvents& event) {
    const auto at = static_cast<std::size_t>(event.Index - 1);
    if (event.Index >= 1 && at < laidOut_.size()) {
        laidOut_[at] = true;
    }
}

std::int32_t TTitleBlock::SetEvents(std::uint32_t key, const TPointer<TSubEvents>& events,
                                    const TDisplaySourceResolver& resolve) {
    key_ = key;
    // The old slots, events and block copy are freed first; the owned copies need no block.
    shownSlot_ = nullptr;
    shownCount_ = 0;
    slots_.Clear();
    events_.Clear();
    data_.reset();
    lazyLayout_ = false;
    for (const TSubEvents* event = events.Head; event != nullptr; event = event->Next) {
        const TDisplaySource source = resolve(*event);
        // Skipped: no source text, a source that is not a text event, or an event without a
        // record.
        if (source.text == nullptr || source.text->GetKind() != kSubItemText || event->GetRecord() == nullptr) {
            continue;
        }
        auto copy = std::make_unique<TTextEvent>();
        copy->Assign(*source.text);
        copy->SetKind(kSubItemText);
        // Runs are built now, unlike block-loaded events, which build them at first layout.
        copy->BuildRuns();
        TSubEventRecord& record = *copy->GetRecord();
        // A re-timed copy takes times and vertical resolution from the live event, the rest from
        // its source.
        if (source.retimed) {
            record.start = event->GetRecord()->start;
            record.end = event->GetRecord()->end;
            record.resY = event->GetRecord()->resY;
        }
        // Every copy carries the resolver's keys, which FindEventSlot and HitTest report back.
        record.clientReference = source.key1;
        record.clientValue = source.key2;
        events_.Insert(nullptr, std::move(copy));
    }
    BuildSlots();
    // Removes the empty slot at 0 before a late first event and any slot in a gap or after the
    // last end.
    DropEmptySlots();
    return events_.Count;
}

void TTitleBlock::DropEmptySlots() {
    TChronoEvents* slot = slots_.Head;
    while (slot != nullptr) {
        TChronoEvents* next = slot->Next;
        if (slot->Events().empty()) {
            if (shownSlot_ == slot) {
                shownSlot_ = nullptr;
                shownCount_ = 0;
            }
            // The shown pointer is cleared above before its slot is freed.
            slots_.Delete(slot);
        }
        slot = next;
    }
    slots_.Renumber();
    slots_.First();
}

bool TTitleBlock::GoToSlot(std::int32_t number, std::int32_t* stoppedAt) {
    TChronoEvents* slot = slots_.Current != nullptr ? slots_.Current : slots_.Head;
    if (slot == nullptr) {
        if (stoppedAt != nullptr) {
            *stoppedAt = -1;
        }
        return false;
    }
    if (number >= 0) {
        while (slot->Number() < number && slot->Next != nullptr) {
            slot = slot->Next;
        }
        while (slot->Number() > number && slot->Prev != nullptr) {
            slot = slot->Prev;
        }
        // A number past the ends stops on the nearest end slot, which is then reported.
        if (slot->Number() == number) {
            slots_.Current = slot;
            // FindSlot from this slot's own start lands on it again, since slot starts are
            // distinct.
            SetTime(slot->StartTime());
            return true;
        }
    } else {
        // A negative number only reports the current slot.
        slot = slots_.Current != nullptr ? slots_.Current : slots_.Head;
    }
    if (stoppedAt != nullptr) {
        *stoppedAt = slot->Number();
    }
    return false;
}

std::int32_t TTitleBlock::FindEventSlot(std::uint32_t key1, std::uint32_t key2, std::int32_t* index) const {
    const auto lastMatch = [&](const TChronoEvents& slot) {
        std::int32_t found = -1;
        for (std::size_t i = 0; i < slot.Events().size(); ++i) {
            const TSubEventRecord* record = slot.Events()[i]->GetRecord();
            if (record->clientReference == key1 && record->clientValue == key2) {
                found = static_cast<std::int32_t>(i);
            }
        }
        return found;
    };
    const TChronoEvents* current = slots_.Current;
    // The current slot first, then from the head until a slot matches; the current slot may be
    // searched twice.
    std::int32_t at = current != nullptr ? lastMatch(*current) : -1;
    const TChronoEvents* slot = current;
    for (const TChronoEvents* other = slots_.Head; at < 0 && other != nullptr; other = other->Next) {
        slot = other;
        at = lastMatch(*other);
    }
    if (at < 0) {
        return -1;
    }
    if (index != nullptr) {
        *index = at;
    }
    return slot->Number();
}

bool TTitleBlock::GetSlotInfo(TDisplaySlotInfo& info) const {
    const TChronoEvents* slot = slots_.Current;
    if (slot == nullptr) {
        return false;
    }
    info.shownCount = shownCount_;
    info.start = slot->StartTime();
    // The last slot has no end, so its length is 0.
    info.length = slot->Next != nullptr ? slot->Next->StartTime() - slot->StartTime() : 0;
    return true;
}

bool TTitleBlock::GetExtent(std::int32_t& slots, std::int32_t& lastStart) const {
    if (slots_.Tail == nullptr) {
        return false;
    }
    slots = slots_.Count;
    lastStart = slots_.Tail->StartTime();
    return true;
}

bool TTitleBlock::HitTest(std::int32_t x, std::int32_t y, std::int32_t index, TDisplayHit& hit) const {
    // The shown slot, not the cursor, so hits match what was last drawn.
    const TChronoEvents* slot = shownSlot_;
    if (slot == nullptr || slot->Events().empty() || !slot->HasPlacements()) {
        return false;
    }
    const auto count = static_cast<std::int32_t>(slot->Events().size());
    // An index at or past the count finds nothing; a negative one searches by position.
    std::int32_t found = index < count ? index : -1;
    if (index < 0) {
        const auto contains = [x, y](const TEventPlacement& p) {
            // Widened to 64 bits so the far edge cannot overflow; every edge counts as inside.
            return p.placed && x >= p.x && std::int64_t{x} <= std::int64_t{p.x} + p.width && y >= p.y &&
                   std::int64_t{y} <= std::int64_t{p.y} + p.height;
        };
        for (std::int32_t i = 0; i < count && found < 0; ++i) {
            // Both coordinates negative pick the first event, placed or not.
            if ((x < 0 && y < 0) || contains(slot->Placements()[static_cast<std::size_t>(i)])) {
                found = i;
            }
        }
    }
    if (found < 0) {
        return false;
    }
    // An explicit index also picks its event whether or not it was placed.
    TSubEvents* event = slot->Events()[static_cast<std::size_t>(found)];
    const TEventPlacement& place = slot->Placements()[static_cast<std::size_t>(found)];
    hit.key1 = event->GetRecord()->clientReference;
    hit.key2 = event->GetRecord()->clientValue;
    hit.event = event;
    hit.index = found;
    hit.x = place.x;
    hit.y = place.y;
    hit.width = place.width;
    hit.height = place.height;
    return true;
}
