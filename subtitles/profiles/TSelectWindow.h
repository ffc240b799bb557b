#pragma once
// The events of a select's script that lie in its window (not comments, a start from FirstSub to
// LastSub): the spread of their starts gives the select's statistics and, with its time ramp, the
// factor that stretches the select. A window can leave one event out and take a record in its place,
// to tell what the select becomes once that event is changed.
#include "subtitles/profiles/TEventSpread.h"

struct TSelect;

class TSelectWindow {
public:
    // The select's script events in the window, all of them but `leftOut` (none: all of them).
    explicit TSelectWindow(const TSelect& select, const TSubEvents* leftOut = nullptr);

    // The event is one the window holds.
    bool Holds(const TSubEvents& event) const;
    // This window with an event of the record added, where the record's start lies in the window
    // and it is not a comment.
    TSelectWindow With(const TSubEventRecord& record) const;

    // The statistics of the window's events in script time; cleared when they are none, or none
    // usable (no end after 0, or a start beyond what the statistics count).
    void Describe(TSelectStats& stats) const;
    // The factor of the select's ramp over the span of the window's starts; 1.0 without a ramp or
    // without usable events.
    double ScaleFactor() const;

    const TEventSpread& Spread() const { return spread_; }

private:
    bool Holds(const TSubEventRecord& record, bool comment) const;
    bool Usable() const;

    const TSelect* select_;
    TEventSpread spread_;
};
