#pragma once
// The resolution calculator of a script's properties: the aspect a resolution is taken for, one side
// computed from the other, and rescaling a script's events to a new resolution.
#include <cstdint>
#include <optional>

class TScriptControl;

namespace scriptresolution {

constexpr double kAspect4x3 = 1.3333333333333333;
constexpr double kAspect16x9 = 1.7777777777777777;
// No aspect: the two sides are free.
constexpr double kAspectFree = 0.0;

// 4/3 when x / y lies within 0.2 of it, else 16/9 when within 0.2 of that, else free (also for a
// height of 0 or less).
double AspectOf(int32_t x, int32_t y);
// The other side for an aspect, rounded up; nothing for a free aspect.
std::optional<int32_t> HeightFor(int32_t width, double aspect);
std::optional<int32_t> WidthFor(int32_t height, double aspect);
// Gives the script the new resolution: every text event's head takes it and, with `adaptEvents`,
// its position (when it has one) and margins are scaled by new / old (truncated; 1 when the old
// side is 0). The script is marked modified.
void Rescale(TScriptControl& script, int32_t width, int32_t height, bool adaptEvents);

} // namespace scriptresolution
