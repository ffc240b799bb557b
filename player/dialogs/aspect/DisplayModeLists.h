#pragma once
// The three cascaded lists of the display-mode page, built from the display's modes sorted by width,
// height, depth and rate: one resolution entry per run of modes with the same width and height, one
// depth entry per run of a resolution's modes with the same bits per pixel, one rate entry per run of
// a depth's modes with the same frequency. Each entry carries the index of the first mode it stands for.
#include "platform/display/DisplayModes.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace DisplayModeLists {

struct TEntry {
    QString text;
    int32_t first = 0;
    bool operator==(const TEntry&) const = default;
};

// "%d x %d" entries over the whole list.
std::vector<TEntry> Resolutions(const std::vector<plat::display::DisplayMode>& modes);
// "%d bits" entries over the modes [from, to).
std::vector<TEntry> Depths(const std::vector<plat::display::DisplayMode>& modes, int32_t from, int32_t to);
// "%d Hertz" entries over the modes [from, to).
std::vector<TEntry> Frequencies(const std::vector<plat::display::DisplayMode>& modes, int32_t from,
                                int32_t to);

// The entry to preselect for a mode: the first whose first mode is at least the mode in the list's own
// key (width and height, bits, or frequency), else the last; -1 for no entries.
enum class TKey { Resolution, Depth, Frequency };
int32_t Preselect(const std::vector<plat::display::DisplayMode>& modes, const std::vector<TEntry>& entries,
                  TKey key, const std::optional<plat::display::DisplayMode>& mode);

} // namespace DisplayModeLists
