#pragma once
// The choice of a time on the grid of hundredths of a second, the times a saved script holds, for a
// time typed as it is shown: the earliest time on the grid whose shown time reads as typed, or, where
// none does, the earliest of those whose shown time reads nearest to it (the earlier of two as near).
// The shown time is a function of the time on the grid that only grows or only shrinks between given
// break points.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class THundredthChoice {
public:
    // Milliseconds shown for a time on the grid (milliseconds).
    using TShownAt = std::function<int32_t(int32_t)>;

    // `typed` in milliseconds, read to its hundredth as it is shown (negative reads as 0).
    THundredthChoice(int32_t typed, TShownAt shownAt);

    // The time chosen from 0 to the last hundredth of the 32-bit range. Between two of the `breaks`
    // the shown time moves one way; each break belongs to the run before it.
    int32_t Choose(const std::vector<int32_t>& breaks) const;

private:
    // A run of steps (hundredths) over which the shown time moves one way.
    struct TRun {
        int32_t First;
        int32_t Last;
        bool Rising;
    };
    struct TCandidate {
        int32_t Step;
        int64_t Distance; // hundredths between the shown and the typed time
    };

    std::vector<TRun> Runs(const std::vector<int32_t>& breaks) const;
    // The first step of the run that shows the hundredth or one beyond it (later when the run rises,
    // earlier when it falls); one past the run's last step when none does.
    int32_t FirstReaching(const TRun& run, int64_t hundredth) const;
    // The run's earliest step showing the typed hundredth; otherwise, in `near`, its earliest steps
    // showing the nearest hundredths on either side of it that the run shows.
    bool SearchRun(const TRun& run, int32_t& exact, std::vector<TCandidate>& near) const;
    TCandidate CandidateAt(int32_t step) const;
    int64_t HundredthShownAt(int32_t step) const;

    int64_t typedHundredth_;
    TShownAt shownAt_;
};
