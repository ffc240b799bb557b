/*
 * Lays out and draws a page's shown time slot. Layout only starts a lazy layout; LayOutShown then
 * gives each event of the shown slot a place. It reuses a place an earlier slot in the event's
 * unbroken chain already holds, or else works out fresh places, together with those they depend on
 * in earlier slots, in slot order. Paint completes that layout, places entries that have none yet
 * (or all, when asked) by stacking overlapping events of one layer, and draws each event still
 * visible at the mapping's origin plus its place. Layout measures through a measurer the factory
 * makes for each call, while drawing measures with the target DC.
 */
#include "subtitles/display/TPageRenderer.h"

#include "platform/gdi/Geometry.h"
#include "platform/gdi/MemoryDc.h"
#include "platform/text/CaseFold.h"
#include "subtitles/display/TAlignedBlock.h"
#include "subtitles/display/TTitleBlock.h"
#include "subtitles/model/FixedText.h"
#include "subtitles/model/TFontPool.h"
#include "subtitles/model/TTextEvent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Not-a-number becomes 0; other values are truncated and clamped to the int32 range.
std::int32_t Truncate(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), double{INT32_MIN}, double{INT32_MAX}));
}

// Names are compared over their fixed width and without regard to case. An unknown name falls back
// to the first style, and an empty list gives null.
const TSubtitleStyleRecord* FindStyle(const TPointer<TSubtitleStyleNode>& styles, const char16_t* name) {
    const std::u16string_view wanted = FixedTextView(name, kStyleNameUnits);
    for (const TSubtitleStyleNode* node = styles.Head; node != nullptr; node = node->Next) {
        if (plat::text::EqualsNoCase(FixedTextView(node->record.name, kStyleNameUnits), wanted)) {
            return &node->record;
        }
    }
    return styles.Head != nullptr ? &styles.Head->record : nullptr;
}

// Where an event's block goes before stacking, relative to the mapping's origin.
struct TBlockPosition {
    std::int32_t x;
    std::int32_t y;
};

// An event placed by position uses its own coordinates scaled by both the mapping and the event.
// Any other event is aligned with its effective margins on a screen whose size depends on whether
// the event is positioned.
TBlockPosition AlignedPosition(const TTextEventRecord& record, const TSubEvents& event,
                               const TSubScreenControler& mapping, std::int32_t w, std::int32_t h) {
    const bool positioned = record.head.positioned != 0;
    const double width = mapping.GetScreenWidth(positioned);
    const double height = mapping.GetScreenHeight(positioned);
    const double sx = mapping.GetScaleX();
    const double sy = mapping.GetScaleY();
    if (record.head.placedByPosition != 0) {
        return {Truncate(sx * record.head.posX * event.GetScaleX()),
                Truncate(sy * record.head.posY * event.GetScaleY())};
    }
    const TAlignedBlock block = TAlignedBlock::Place(
        record.alignment, {record.effectiveMarginL, record.effectiveMarginR, record.effectiveMarginV}, sx, sy,
        width, height, w, h);
    return {block.x, block.y};
}

// Edges count as touching, so blocks that only share a border overlap. The sums are done in 64
// bits so that large coordinates cannot wrap.
bool Overlaps(const TEventPlacement& other, std::int32_t otherWidth, std::int32_t otherHeight, std::int64_t x,
              std::int64_t y, std::int32_t w, std::int32_t h) {
    return x <= std::int64_t{other.x} + otherWidth && other.x <= x + w &&
           y <= std::int64_t{other.y} + otherHeight && other.y <= y + h;
}

} // namespace

// By default, layout text is measured through a fresh memory DC.
TPageRenderer::TPageRenderer() : TPageRenderer([] { return std::make_unique<plat::gdi::MemoryDc>(); }) {}

TPageRenderer::TPageRenderer(MeasurerFactory makeMeasurer) : makeMeasurer_(std::move(makeMeasurer)) {}

void TPageRenderer::Layout(TTitleBlock& page, std::int32_t wrapOverride) {
    // Without styles there is nothing to resolve events against, so the page is left as it is.
    if (page.Styles() == nullptr) {
        return;
    }
    page.StartLazyLayout(wrapOverride);
    // Only the shown slot is laid out now; other slots wait until they are shown.
    LayOutShown(page);
}

void TPageRenderer::LayOutShown(TTitleBlock& page) {
    TChronoEvents* shown = page.ShownSlot();
    // Once the shown slot has placements this returns at once, so calling it before each paint
    // costs nothing further.
    if (shown == nullptr || shown->HasPlacements() || !page.LaysOutLazily() || page.Styles() == nullptr) {
        return;
    }
    const std::unique_ptr<plat::gdi::TextMeasurer> measurer = makeMeasurer_();
    TFontPool pool(measurer.get());
    // Every shown event is laid out even when its place is reused, since drawing needs its runs
    // and extent.
    for (TSubEvents* event : shown->Events()) {
        LayOutEvent(page, *event, pool);
    }
    const TFreshPlaces fresh = PlaceNeeded(page, *shown, pool);
    // MakePlacements without a previous slot gives zeroed entries, which are all overwritten
    // below.
    shown->MakePlacements(nullptr);
    for (std::size_t i = 0; i < shown->Events().size(); ++i) {
        shown->Placements()[i] = PlaceFrom(*shown, i, fresh);
    }
}

// Walks back through earlier slots while each one still holds the event, and stops at the first
// slot that has placements. Example: an event in slots 2, 3 and 4 asked for from slot 4, with
// placements only in slot 2, answers slot 2 and not fresh. With none, it answers slot 2, fresh.
TPageRenderer::TPlaceSource TPageRenderer::SourceOf(const TChronoEvents& slot, std::size_t index) {
    const TSubEvents* event = slot.Events()[index];
    TPlaceSource source{&slot, index, true};
    for (const TChronoEvents* before = slot.Prev; before != nullptr && source.fresh; before = before->Prev) {
        const auto found = std::find(before->Events().begin(), before->Events().end(), event);
        if (found == before->Events().end()) {
            break;
        }
        source = {before, static_cast<std::size_t>(found - before->Events().begin()),
                  !before->HasPlacements()};
    }
    return source;
}

TEventPlacement TPageRenderer::PlaceFrom(const TChronoEvents& slot, std::size_t index,
                                         const TFreshPlaces& fresh) {
    const TPlaceSource source = SourceOf(slot, index);
    // A fresh place is looked up by event, since the same event has one source whichever slot
    // asks.
    return source.fresh ? fresh.at(source.slot->Events()[source.index])
                        : source.slot->Placements()[source.index];
}

// A fresh place depends on the places of the events before it in its slot, each fresh there too or
// taken from an earlier slot: placed by slot and position, every place is worked out after those it
// depends on. No more than the slot's events are followed back, without recursion however long the
// chain.
TPageRenderer::TFreshPlaces TPageRenderer::PlaceNeeded(TTitleBlock& page, const TChronoEvents& slot,
                                                       TFontPool& pool) {
    std::vector<TPlaceSource> needed;
    std::unordered_set<const TSubEvents*> found;
    std::vector<std::pair<const TChronoEvents*, std::size_t>> asked;
    for (std::size_t i = 0; i < slot.Events().size(); ++i) {
        // The search starts from every event of the slot.
        asked.emplace_back(&slot, i);
    }
    while (!asked.empty()) {
        const auto [at, index] = asked.back();
        asked.pop_back();
        const TPlaceSource source = SourceOf(*at, index);
        // Places already stored need no work, and an event already collected is not followed
        // again, which bounds the search by the events involved.
        if (!source.fresh || !found.insert(source.slot->Events()[source.index]).second) {
            continue;
        }
        needed.push_back(source);
        // The events before it in its source slot are the ones its stacking compares against.
        for (std::size_t j = 0; j < source.index; ++j) {
            asked.emplace_back(source.slot, j);
        }
    }
    std::sort(needed.begin(), needed.end(), [](const TPlaceSource& a, const TPlaceSource& b) {
        // Slot numbers must follow time order here; the index orders events within a slot.
        return std::pair(a.slot->Number(), a.index) < std::pair(b.slot->Number(), b.index);
    });
    TFreshPlaces fresh;
    for (const TPlaceSource& source : needed) {
        const std::vector<TSubEvents*>& events = source.slot->Events();
        std::vector<TEventPlacement> placedBefore;
        placedBefore.reserve(source.index);
        // Earlier events' places come from `fresh` or from stored placements; the sort guarantees
        // that the fresh ones already exist.
        for (std::size_t j = 0; j < source.index; ++j) {
            placedBefore.push_back(PlaceFrom(*source.slot, j, fresh));
        }
        TSubEvents& event = *events[source.index];
        LayOutEvent(page, event, pool);
        fresh[&event] = PlaceAmong(page, event, std::span(events).first(source.index), placedBefore);
    }
    return fresh;
}

void TPageRenderer::LayOutEvent(TTitleBlock& page, TSubEvents& event, TFontPool& pool) {
    // Each event is laid out once per page layout, however many slots share it.
    if (page.IsLaidOut(event)) {
        return;
    }
    const char16_t* name = nullptr;
    // Without a style name the event gets no style; an unknown name gets the page's first style.
    const TSubtitleStyleRecord* style = event.GetStyleName(name) ? FindStyle(*page.Styles(), name) : nullptr;
    event.SetStyleAndScreen(style, &page.Mapping());
    const std::int32_t wrapOverride = page.LayoutWrapOverride();
    if (event.GetKind() == kSubItemText && !static_cast<TTextEvent&>(event).HasRuns()) {
        static_cast<TTextEvent&>(event).BuildRuns(); // the page parses its events as they are first shown
    }
    // Only a positive override, and only for text events, replaces the event's own wrap style; -1
    // and 0 leave the event's own layout.
    if (wrapOverride > 0 && event.GetKind() == kSubItemText) {
        static_cast<TTextEvent&>(event).LayoutWith(pool, wrapOverride);
    } else {
        event.Layout(pool.Measurer(), &pool);
    }
    page.MarkLaidOut(event);
}

bool TPageRenderer::Paint(TTitleBlock& page, plat::gdi::Dc* dc, std::int32_t time, bool replace,
                          TSubEvents* single) {
    // Painting first completes any pending layout of the shown slot, then draws nothing without a
    // slot, a DC or placements.
    LayOutShown(page);
    TChronoEvents* slot = page.ShownSlot();
    if (slot == nullptr || dc == nullptr || !slot->HasPlacements()) {
        return false;
    }
    // -1 stands for the page's current time.
    if (time == -1) {
        time = page.CurrentTime();
    }
    dc->SetBkMode(plat::gdi::BkMode::Transparent);
    dc->SetTextAlign(plat::gdi::TextAlign::Bottom);
    TFontPool pool(dc);
    pool.SetOverrides(overrides_);
    const TSubScreenControler& mapping = page.Mapping();
    for (std::size_t i = 0; i < slot->Events().size(); ++i) {
        TSubEvents* event = slot->Events()[i];
        // Events that ended before `time` are skipped, and with `single` given every other event
        // is skipped too.
        if (!event->EndsAtOrAfter(time) || (single != nullptr && event != single)) {
            continue;
        }
        TEventPlacement& entry = slot->Placements()[i];
        // Stacking reads only the entries of the events before this one, which earlier iterations
        // have already filled.
        if (!entry.placed || replace) {
            entry = PlaceAmong(page, *event, std::span(slot->Events()).first(i),
                               std::span(slot->Placements()).first(i));
        }
        const bool positioned = event->IsPositioned();
        // The origin depends on whether the event is positioned, and the add saturates instead of
        // overflowing. The move count is passed as the event's colour index.
        event->Draw(dc, plat::gdi::SaturatedAdd(mapping.GetLeft(positioned), entry.x),
                    plat::gdi::SaturatedAdd(mapping.GetTop(positioned), entry.y), entry.moves, &pool,
                    mapping.GetScaleY(), mapping.GetScaleX());
    }
    return true;
}

// Stacking: each earlier event of the same layer that overlaps moves this one out of its way, above
// it (below for top-aligned events), and the comparison starts again while the event stays on screen;
// at an edge it stays at the edge and the remaining events are compared.
TEventPlacement TPageRenderer::PlaceAmong(TTitleBlock& page, TSubEvents& event,
                                          std::span<TSubEvents* const> before,
                                          std::span<const TEventPlacement> placedBefore) {
    TEventPlacement entry;
    entry.placed = true;
    // Only text events are stacked; any other event is placed at the origin with no moves.
    if (event.GetKind() != kSubItemText) {
        return entry;
    }
    const TTextEventRecord& record = *static_cast<TTextEvent&>(event).GetTextRecord();
    const TSubScreenControler& mapping = page.Mapping();
    std::int32_t w = 0;
    std::int32_t h = 0;
    event.GetExtent(w, h);
    const TBlockPosition position = AlignedPosition(record, event, mapping, w, h);
    const std::int32_t layer = record.head.layer;
    const bool top = (record.alignment & TAlignedBlock::kTop) != 0;
    // The lowest top a block of height h may have while staying on screen, with one pixel to
    // spare.
    const double bottomLimit =
        mapping.GetScaleY() * mapping.GetScreenHeight(record.head.positioned != 0) - (std::int64_t{h} + 1);
    std::int64_t y = position.y;
    std::int32_t moves = 0;
    for (std::size_t j = 0; j < before.size();) {
        const TSubEvents* other = before[j];
        const TEventPlacement& placed = placedBefore[j];
        std::int32_t ow = 0;
        std::int32_t oh = 0;
        other->GetExtent(ow, oh);
        // Only the vertical position moves, so x stays fixed for every comparison, and events of
        // other layers never push this one.
        if (other->GetRecord()->layer != layer || !Overlaps(placed, ow, oh, position.x, y, w, h)) {
            ++j;
            continue;
        }
        ++moves;
        if (top) {
            // A top-aligned event goes below the other: other at y 10 with height 30 sends it to
            // 41, and the scan starts over from the first event.
            y = std::int64_t{placed.y} + oh + 1;
            if (static_cast<double>(y) < bottomLimit) {
                j = 0;
            } else {
                y = Truncate(bottomLimit);
                ++j;
            }
        } else {
            // A bottom-aligned event goes above the other: other at y 500 with h 40 sends it to
            // 459. Above the top edge it stays at 0, and the scan goes on with the next event
            // instead of starting over.
            y = std::int64_t{placed.y} - h - 1;
            if (y >= 0) {
                j = 0;
            } else {
                y = 0;
                ++j;
            }
        }
    }
    entry.x = position.x;
    // The 64-bit position is clamped back into int32 before it is stored.
    entry.y = static_cast<std::int32_t>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX));
    entry.width = w;
    entry.height = h;
    entry.moves = moves;
    return entry;
}
