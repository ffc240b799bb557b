/*
 * Builds a title's merged page. For each enabled selection, a TSelectWindow sets the selection's
 * statistics and stretch factor, AddEventCopy appends one TMergedEvent per held script event,
 * moved onto the title's time line, and the list is then stably sorted by start. Only when the
 * title's own list is built for all selections are the title's statistics renewed, from the spread
 * of the merged copies.
 */
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/ProfileItemRelease.h"
#include "subtitles/profiles/StableSortList.h"
#include "subtitles/profiles/TEventSpread.h"
#include "subtitles/profiles/TMergedEvent.h"
#include "subtitles/profiles/TSelectWindow.h"
#include "subtitles/profiles/TimeScale.h"
#include "subtitles/scripts/TScriptControl.h"

#include <memory>

namespace {

// This is the sort key; an event without a record sorts as if it started at 0.
int32_t StartOf(const TSubEvents& event) {
    const TSubEventRecord* record = event.GetRecord();
    return record ? record->start : 0;
}

} // namespace

TTitle::TTitle() = default;

// The merged copies hold references to the selections, so the page is emptied before the
// selections are cleared.
TTitle::~TTitle() {
    ReleaseProfileItem(this);
    ClearEvents();
    Selects.Clear();
}

void TTitle::ClearEvents() {
    ReleaseProfileEvents(Events);
    Events.Clear();
}

TSelectStats TTitle::BuildEvents(TPointer<TSubEvents>* target, TSelect* only) {
    const bool wholeTitle = only == nullptr;
    TPointer<TSubEvents>& into = target ? *target : Events;
    // The title's statistics are touched only for a whole build into its own list; a build into a
    // target or of one selection leaves them alone.
    if (!target && wholeTitle) {
        Stats = TSelectStats{};
    }
    ReleaseProfileEvents(into);
    into.Clear();
    TSelectStats last;
    // With `only`, the loop runs once and ignores Enabled. Into the title's own list, this leaves
    // the page holding that one selection's copies.
    for (TSelect* select = wholeTitle ? Selects.Head : only; select;
         select = wholeTitle ? select->Next : nullptr) {
        if (wholeTitle && !select->Enabled) {
            continue;
        }
        last = BuildSelection(*select, into);
    }
    SortEvents(into);
    // The title's statistics describe the copies in title time. With no copies they stay cleared
    // and Valid stays 0.
    if (!target && wholeTitle && into.Count > 0) {
        TEventSpread spread;
        for (const TSubEvents* event = into.Head; event; event = event->Next) {
            spread.Add(*event->GetRecord());
        }
        spread.Describe(Stats);
        Stats.Count = spread.Count;
        Stats.Valid = 1;
    }
    return last;
}

// The statistics of a selection that covers no usable event are cleared and its events are copied
// unstretched, so that a build never depends on the factor an earlier build left behind.
TSelectStats TTitle::BuildSelection(TSelect& select, TPointer<TSubEvents>& target) {
    // The factor must be set before any copy is made, because AddEventCopy reads
    // select.ScaleFactor.
    const TSelectWindow window(select);
    window.Describe(select.Stats);
    select.ScaleFactor = window.ScaleFactor();
    TEventSpread copies;
    const TPointer<TSubEvents>* events = select.Script ? &select.Script->Events : nullptr;
    for (const TSubEvents* event = events ? events->Head : nullptr; event; event = event->Next) {
        if (window.Holds(*event)) {
            copies.Add(*AddEventCopy(*event, select, target)->GetRecord());
        }
    }
    // The fields that copies.Describe fills now describe the copies on the title's time line. When
    // no event is held, the window's figures stay.
    if (copies.Count > 0) {
        copies.Describe(select.Stats);
    }
    return select.Stats;
}

TMergedEvent* TTitle::AddEventCopy(const TSubEvents& source, TSelect& select, TPointer<TSubEvents>& target) {
    auto* copy =
        static_cast<TMergedEvent*>(target.Insert(nullptr, std::make_unique<TMergedEvent>(source, select)));
    TSubEventRecord& record = *copy->GetRecord();
    // The shift is computed in 64 bits because DVDStart - FirstSub can exceed the 32-bit range.
    // For example, FirstSub 60000, DVDStart 1000, factor 1.1 and start 70000 scale to 60000 +
    // 10000 x 1.1 = 71000, then shift by -59000 to 12000.
    const int64_t shift = int64_t{select.DVDStart} - select.FirstSub;
    int32_t start = record.start;
    int32_t end = record.end;
    record.start = SaturatedSum(ScaleTimeFromOrigin(select.FirstSub, start, select.ScaleFactor), shift);
    record.end = SaturatedSum(ScaleTimeFromOrigin(select.FirstSub, end, select.ScaleFactor), shift);
    return copy;
}

void TTitle::SortSelections() {
    StableSortList(Selects, [](const TSelect& select) { return select.Info; });
}

void TTitle::SortEvents(TPointer<TSubEvents>& events) {
    StableSortList(events, StartOf);
}

// This is a linear scan of the title's own page only, matching source and selection by address.
// dynamic_cast skips entries that are not merged copies.
TMergedEvent* TTitle::FindEventCopy(const TSubEvents& source, const TSelect& select) const {
    for (TSubEvents* event = Events.Head; event != nullptr; event = event->Next) {
        auto* copy = dynamic_cast<TMergedEvent*>(event);
        if (copy != nullptr && &copy->GetSource() == &source && &copy->GetSelect() == &select) {
            return copy;
        }
    }
    return nullptr;
}
