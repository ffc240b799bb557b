#include "player/model/controllers/TScreenResolution.h"

#include <algorithm>
#include <tuple>

using plat::display::DisplayMode;

TScreenResolution::TScreenResolution(plat::display::DisplayModes* displayModes)
    : displayModes_(displayModes) {}

void TScreenResolution::Refresh() {
    modes_.clear();
    startMode_.reset();
    if (displayModes_ == nullptr) {
        return;
    }
    startMode_ = displayModes_->StartMode();
    modes_ = displayModes_->Modes();
    // By width, then height, so that each size's modes stand together even where two sizes have the
    // same number of pixels. Stable, so that modes that compare equal keep the display's order.
    std::stable_sort(modes_.begin(), modes_.end(), [](const DisplayMode& a, const DisplayMode& b) {
        return std::tuple(a.width, a.height, a.bitsPerPixel, a.frequency) <
               std::tuple(b.width, b.height, b.bitsPerPixel, b.frequency);
    });
}

std::optional<DisplayMode> TScreenResolution::GetMode(int32_t index) const {
    if (index < 0 || index >= GetCount()) {
        return std::nullopt;
    }
    return modes_[static_cast<size_t>(index)];
}
