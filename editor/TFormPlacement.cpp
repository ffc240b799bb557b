/*
 * Reads and writes a form's placement in an ini section and fits it onto screen work areas. Read
 * takes the position always, but the size and the state only for a sizeable form. FitInto first
 * picks the area the placement overlaps most. It then fits the size before the position, since the
 * position's bounds depend on the fitted size.
 */
#include "editor/TFormPlacement.h"

#include "foundation/IniFile.h"

#include <algorithm>
#include <string>

namespace {

// Unknown enum values are written as "Normal", the same text Read falls back to.
const char* StateText(TFormPlacement::TState state) {
    switch (state) {
    case TFormPlacement::TState::kMinimized:
        return "Minimized";
    case TFormPlacement::TState::kMaximized:
        return "Maximized";
    default:
        return "Normal";
    }
}

// The overlap of the placement with an area, in 64 bits: stored values may be anything a 32-bit
// number holds, and their sums must not wrap.
int64_t Overlap(const TFormPlacement& placement, const QRect& area) {
    const int64_t left = std::max<int64_t>(placement.X, area.x());
    const int64_t top = std::max<int64_t>(placement.Y, area.y());
    const int64_t right =
        std::min<int64_t>(int64_t{placement.X} + placement.Width, int64_t{area.x()} + area.width());
    const int64_t bottom =
        std::min<int64_t>(int64_t{placement.Y} + placement.Height, int64_t{area.y()} + area.height());
    // Example: X 100 and width 200 against an area at 0 of width 150 give left 100 and right 150,
    // so a strip 50 wide; no overlap on either axis gives 0.
    return right > left && bottom > top ? (right - left) * (bottom - top) : 0;
}

int32_t FitSpan(int32_t span, int32_t minimum, int32_t available) {
    // The area counts as at least 1 wide, and the minimum as at least 1 but never above the area.
    // So a minimum of 3000 in a 1920 area yields 1920, and a span of 50 with minimum 200 yields
    // 200.
    available = std::max(available, 1);
    return std::clamp(span, std::min(std::max(minimum, 1), available), available);
}

int32_t FitStart(int32_t start, int32_t span, int32_t areaStart, int32_t available) {
    // Example: start 1800 and span 400 in an area from 0 of width 1920 give an upper bound of
    // 1520, so the form moves left to 1520; a negative start moves to the area's start.
    return static_cast<int32_t>(std::clamp<int64_t>(start, areaStart, int64_t{areaStart} + available - span));
}

} // namespace

TFormPlacement TFormPlacement::Read(const IniFile& ini, std::string_view section, bool sizeable,
                                    int32_t fixedWidth, int32_t fixedHeight) {
    TFormPlacement placement;
    placement.X = ini.ReadInteger(section, "X", kDefault);
    placement.Y = ini.ReadInteger(section, "Y", kDefault);
    placement.Width = fixedWidth;
    placement.Height = fixedHeight;
    if (!sizeable) {
        return placement;
    }
    // Only the first 29 characters are compared, case-sensitively; any text other than the two
    // names reads as the normal state.
    const std::string state = ini.ReadString(section, "State", "Normal").substr(0, kMaxStateText);
    placement.Height = ini.ReadInteger(section, "Height", kDefault);
    placement.Width = ini.ReadInteger(section, "Width", kDefault);
    placement.State = state == "Minimized"   ? TState::kMinimized
                      : state == "Maximized" ? TState::kMaximized
                                             : TState::kNormal;
    return placement;
}

bool TFormPlacement::Write(IniFile& ini, std::string_view section) const {
    // The && chain stops at the first failed write, leaving the later keys unwritten.
    return ini.WriteInteger(section, "X", X) && ini.WriteInteger(section, "Y", Y) &&
           ini.WriteInteger(section, "Height", Height) && ini.WriteInteger(section, "Width", Width) &&
           ini.WriteString(section, "State", StateText(State));
}

TFormPlacement TFormPlacement::FitInto(const std::vector<QRect>& areas, int32_t minWidth,
                                       int32_t minHeight) const {
    if (areas.empty()) {
        return *this;
    }
    const QRect* area = &areas.front();
    // Only a strictly larger overlap replaces the best, so with no overlap the first area is kept,
    // and on a tie the earlier area is kept.
    int64_t best = 0;
    for (const QRect& candidate : areas) {
        const int64_t overlap = Overlap(*this, candidate);
        if (overlap > best) {
            best = overlap;
            area = &candidate;
        }
    }
    TFormPlacement fitted = *this;
    fitted.Width = FitSpan(Width, minWidth, area->width());
    fitted.Height = FitSpan(Height, minHeight, area->height());
    fitted.X = FitStart(X, fitted.Width, area->x(), area->width());
    fitted.Y = FitStart(Y, fitted.Height, area->y(), area->height());
    return fitted;
}
