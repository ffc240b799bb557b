#pragma once
// Where a form stands, as kept in "Pellit.ini" (one section per form, named after it): "X", "Y",
// "Width", "Height" and "State" ("Normal", "Minimized" or "Maximized"). Values read back are fitted
// onto the screens before use, so that a hand-edited or stale file never puts a form off-screen or
// makes it larger than the screen.
#include <QRect>

#include <cstdint>
#include <string_view>
#include <vector>

class IniFile;

struct TFormPlacement {
    enum class TState { kNormal, kMinimized, kMaximized };
    static constexpr int32_t kDefault = 250;
    static constexpr std::size_t kMaxStateText = 29;

    int32_t X = kDefault;
    int32_t Y = kDefault;
    int32_t Width = kDefault;
    int32_t Height = kDefault;
    TState State = TState::kNormal;

    bool operator==(const TFormPlacement&) const = default;

    // The position always; the size and the state only for a sizeable form (a fixed-size form keeps
    // `fixedWidth` x `fixedHeight` and the normal state).
    static TFormPlacement Read(const IniFile& ini, std::string_view section, bool sizeable,
                               int32_t fixedWidth, int32_t fixedHeight);
    // Writes all five keys; false when the section name cannot stand in the file.
    bool Write(IniFile& ini, std::string_view section) const;
    // The placement moved and sized to lie wholly in the work area it overlaps most (the first area
    // when it overlaps none): the size between the minimum (as far as the area allows) and the area's,
    // then the position inside the area. Unchanged without any area.
    TFormPlacement FitInto(const std::vector<QRect>& areas, int32_t minWidth, int32_t minHeight) const;
};
