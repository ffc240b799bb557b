#include "editor/SelectTimeMapping.h"

#include "editor/THundredthChoice.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TSelectWindow.h"
#include "subtitles/profiles/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

int32_t VideoTime(const TSelect& select, double factor, int32_t time) {
    ScaleTimeFromOrigin(select.FirstSub, time, factor);
    return SaturatedSum(select.DVDStart, int64_t{time} - select.FirstSub);
}

int32_t FlooredTime(double time) {
    constexpr double kLow = std::numeric_limits<int32_t>::min();
    constexpr double kHigh = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::floor(time), kLow, kHigh));
}

// The times at which an event's shown time may turn from growing to shrinking, or jump, as its
// start (or end) moves: the window's edges, where the stretch starts (FirstSub), where the event
// takes over or gives back the first or last start of the window from the other events (whose span
// is `others`), and where the stretch of a first or last start turns. As the last start h the event
// shows at (h - F)(h - m + R) / (h - m) past the DVD start (F FirstSub, m the others' first start, R
// the ramp), lowest at h = m + sqrt((m - F) R); as the first start, (h - F)(M - h + R) / (M - h)
// (M the others' last start), highest at h = M - sqrt((F - M) R).
std::vector<int32_t> TurningTimes(const TSelect& select, const TEventSpread& others) {
    std::vector<int32_t> times{SaturatedSum(select.FirstSub, -1), select.FirstSub, select.LastSub};
    if (others.Count == 0) {
        return times;
    }
    for (const int32_t start : {others.MinStart, others.MaxStart}) {
        times.push_back(SaturatedSum(start, -1));
        times.push_back(start);
    }
    const double ramp = select.TimeRamp;
    const double lastTurn = (static_cast<double>(others.MinStart) - select.FirstSub) * ramp;
    if (lastTurn > 0) {
        times.push_back(FlooredTime(others.MinStart + std::sqrt(lastTurn)));
    }
    const double firstTurn = (static_cast<double>(select.FirstSub) - others.MaxStart) * ramp;
    if (firstTurn > 0) {
        times.push_back(FlooredTime(others.MaxStart - std::sqrt(firstTurn)));
    }
    return times;
}

} // namespace

int32_t SelectToVideoTime(const TSelect& select, int32_t time) {
    return VideoTime(select, select.ScaleFactor, time);
}

int32_t VideoToSelectTime(const TSelect& select, int32_t shown, const TSubEvents* edited,
                          const TSubEventRecord& record, TEventTime which) {
    const TSelectWindow others(select, edited);
    const auto shownAt = [&](int32_t time) {
        TSubEventRecord changed = record;
        (which == TEventTime::Start ? changed.start : changed.end) = time;
        // The title's rebuild skips a select that is not enabled: it keeps its factor.
        const double factor = select.Enabled != 0 ? others.With(changed).ScaleFactor() : select.ScaleFactor;
        return VideoTime(select, factor, time);
    };
    return THundredthChoice(shown, shownAt).Choose(TurningTimes(select, others.Spread()));
}
