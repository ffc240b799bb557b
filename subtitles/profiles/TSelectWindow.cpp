/*
 * Gathers the in-window events of a select's script into one event spread when the window is
 * built, then answers statistics and a stretch factor from that spread. With works on a copy of
 * the window, so the original spread stays as it was.
 */
#include "subtitles/profiles/TSelectWindow.h"

#include "subtitles/profiles/TSelect.h"
#include "subtitles/scripts/TScriptControl.h"

namespace {

// Events with a start at or beyond this are not counted as valid statistics.
constexpr int32_t kStartLimit = 2000000000;

} // namespace

TSelectWindow::TSelectWindow(const TSelect& select, const TSubEvents* leftOut) : select_(&select) {
    const TPointer<TSubEvents>* events = select.Script != nullptr ? &select.Script->Events : nullptr;
    for (const TSubEvents* event = events != nullptr ? events->Head : nullptr; event != nullptr;
         event = event->Next) {
        // The left-out event is matched by address, not by content.
        if (event != leftOut && Holds(*event)) {
            spread_.Add(*event->GetRecord());
        }
    }
}

bool TSelectWindow::Holds(const TSubEvents& event) const {
    const TSubEventRecord* record = event.GetRecord();
    return record != nullptr && Holds(*record, event.IsComment());
}

bool TSelectWindow::Holds(const TSubEventRecord& record, bool comment) const {
    const int32_t start = record.start;
    return !comment && start >= select_->FirstSub && start <= select_->LastSub;
}

TSelectWindow TSelectWindow::With(const TSubEventRecord& record) const {
    TSelectWindow window = *this;
    // A bare record has no event to ask, so its own comment flag stands in for IsComment and the
    // same window test applies.
    if (Holds(record, record.comment != 0)) {
        window.spread_.Add(record);
    }
    return window;
}

bool TSelectWindow::Usable() const {
    // A spread counts only when it has an event, an end other than 0, and a smallest start below
    // kStartLimit.
    return spread_.Count > 0 && spread_.MaxEnd != 0 && spread_.MinStart < kStartLimit;
}

void TSelectWindow::Describe(TSelectStats& stats) const {
    // The statistics are reset first, so an unusable window leaves them cleared rather than
    // holding the figures of an earlier build.
    stats = TSelectStats{};
    if (!Usable()) {
        return;
    }
    spread_.Describe(stats);
    stats.Count = spread_.Count;
    stats.MinStartUnshifted = spread_.MinStart;
    stats.MaxStartUnshifted = spread_.MaxStart;
    stats.Valid = 1;
}

// Starts from 1000 to 5000 with a ramp of 400 give a span of 4000 and a factor of 4400 / 4000 =
// 1.1. SaturatedDifference keeps a span wider than 32 bits from wrapping around.
double TSelectWindow::ScaleFactor() const {
    return Usable()
               ? TimeScaleFactor(SaturatedDifference(spread_.MaxStart, spread_.MinStart), select_->TimeRamp)
               : 1.0;
}
