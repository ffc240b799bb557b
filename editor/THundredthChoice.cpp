#include "editor/THundredthChoice.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kStepMs = 10;
constexpr int32_t kLastStep = std::numeric_limits<int32_t>::max() / kStepMs;

// The hundredth a time reads as, counted down for times before 0.
int64_t HundredthOf(int64_t ms) {
    return ms >= 0 ? ms / kStepMs : -((-ms + kStepMs - 1) / kStepMs);
}

} // namespace

THundredthChoice::THundredthChoice(int32_t typed, TShownAt shownAt)
    : typedHundredth_(HundredthOf(std::max(typed, 0))), shownAt_(std::move(shownAt)) {}

int32_t THundredthChoice::Choose(const std::vector<int32_t>& breaks) const {
    std::vector<TCandidate> near;
    // The runs come in order: the first that shows the typed hundredth holds the earliest such step.
    for (const TRun& run : Runs(breaks)) {
        int32_t exact = 0;
        if (SearchRun(run, exact, near)) {
            return exact * kStepMs;
        }
    }
    const auto nearest =
        std::min_element(near.begin(), near.end(), [](const TCandidate& a, const TCandidate& b) {
            return a.Distance != b.Distance ? a.Distance < b.Distance : a.Step < b.Step;
        });
    return nearest->Step * kStepMs;
}

std::vector<THundredthChoice::TRun> THundredthChoice::Runs(const std::vector<int32_t>& breaks) const {
    std::vector<int32_t> lasts;
    for (const int32_t at : breaks) {
        if (at >= 0 && at / kStepMs < kLastStep) {
            lasts.push_back(at / kStepMs);
        }
    }
    std::sort(lasts.begin(), lasts.end());
    lasts.erase(std::unique(lasts.begin(), lasts.end()), lasts.end());
    lasts.push_back(kLastStep);
    std::vector<TRun> runs;
    int32_t first = 0;
    for (const int32_t last : lasts) {
        runs.push_back({first, last, HundredthShownAt(first) <= HundredthShownAt(last)});
        first = last + 1;
    }
    return runs;
}

int32_t THundredthChoice::FirstReaching(const TRun& run, int64_t hundredth) const {
    int32_t below = run.First;
    int32_t above = run.Last + 1;
    while (below < above) {
        const int32_t middle = below + (above - below) / 2;
        const int64_t shown = HundredthShownAt(middle);
        if (run.Rising ? shown >= hundredth : shown <= hundredth) {
            above = middle;
        } else {
            below = middle + 1;
        }
    }
    return below;
}

bool THundredthChoice::SearchRun(const TRun& run, int32_t& exact, std::vector<TCandidate>& near) const {
    const int32_t reaching = FirstReaching(run, typedHundredth_);
    if (reaching <= run.Last && HundredthShownAt(reaching) == typedHundredth_) {
        exact = reaching;
        return true;
    }
    // The step that reaches the typed hundredth shows the nearest one beyond it, and is the first to
    // show that one; the step before it the nearest one short of it, which earlier steps may show too.
    if (reaching <= run.Last) {
        near.push_back(CandidateAt(reaching));
    }
    if (reaching > run.First) {
        near.push_back(CandidateAt(FirstReaching(run, HundredthShownAt(reaching - 1))));
    }
    return false;
}

THundredthChoice::TCandidate THundredthChoice::CandidateAt(int32_t step) const {
    const int64_t difference = HundredthShownAt(step) - typedHundredth_;
    return {step, difference < 0 ? -difference : difference};
}

int64_t THundredthChoice::HundredthShownAt(int32_t step) const {
    return HundredthOf(shownAt_(step * kStepMs));
}
