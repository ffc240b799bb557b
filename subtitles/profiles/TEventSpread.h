#pragma once
// The spread of a run of event records (script events or their copies): how many, the smallest and
// largest start and the largest end.
#include "subtitles/model/TSubEvents.h"
#include "subtitles/profiles/TSelectStats.h"
#include "subtitles/profiles/TimeScale.h"

#include <algorithm>
#include <cstdint>
#include <limits>

struct TEventSpread {
    int32_t Count = 0;
    int32_t MinStart = std::numeric_limits<int32_t>::max();
    int32_t MaxStart = std::numeric_limits<int32_t>::min();
    int32_t MaxEnd = std::numeric_limits<int32_t>::min();

    // The record's fields are read by value: records are packed.
    void Add(const TSubEventRecord& record) {
        const int32_t start = record.start;
        const int32_t end = record.end;
        ++Count;
        MinStart = std::min(MinStart, start);
        MaxStart = std::max(MaxStart, start);
        MaxEnd = std::max(MaxEnd, end);
    }
    // Duration, start span and the three times into the block.
    void Describe(TSelectStats& stats) const {
        stats.Duration = SaturatedDifference(MaxEnd, MinStart);
        stats.StartSpan = SaturatedDifference(MaxStart, MinStart);
        stats.MinStart = MinStart;
        stats.MaxStart = MaxStart;
        stats.MaxEnd = MaxEnd;
    }
};
