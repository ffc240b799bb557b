/*
 * Builds the resolution, depth and rate list entries by walking a range of modes and starting a
 * new entry whenever a mode's key differs from that of the last entry's first mode. It picks the
 * entry to preselect by comparing key tuples.
 */
#include "player/dialogs/aspect/DisplayModeLists.h"

#include <tuple>

using plat::display::DisplayMode;

namespace DisplayModeLists {
namespace {

template <class SameRun, class Text>
std::vector<TEntry> Runs(const std::vector<DisplayMode>& modes, int32_t from, int32_t to, SameRun same,
                         Text text) {
    std::vector<TEntry> entries;
    // The range is clamped to the list, so an empty or reversed range gives no entries.
    const int32_t end = std::min(to, static_cast<int32_t>(modes.size()));
    for (int32_t i = std::max(from, 0); i < end; ++i) {
        const DisplayMode& mode = modes[static_cast<size_t>(i)];
        // For widths 640, 640, 800, entries start at modes 0 and 2.
        if (entries.empty() || !same(modes[static_cast<size_t>(entries.back().first)], mode)) {
            entries.push_back({text(mode), i});
        }
    }
    return entries;
}

std::tuple<int32_t, int32_t> KeyOf(const DisplayMode& mode, TKey key) {
    switch (key) {
    case TKey::Resolution:
        return {mode.width, mode.height};
    case TKey::Depth:
        // Depth and rate become pairs with a 0 second part, so one tuple comparison serves all
        // three keys.
        return {mode.bitsPerPixel, 0};
    case TKey::Frequency:
        break;
    }
    return {mode.frequency, 0};
}

} // namespace

std::vector<TEntry> Resolutions(const std::vector<DisplayMode>& modes) {
    return Runs(
        modes, 0, static_cast<int32_t>(modes.size()),
        [](const DisplayMode& a, const DisplayMode& b) { return a.width == b.width && a.height == b.height; },
        [](const DisplayMode& m) { return QStringLiteral("%1 x %2").arg(m.width).arg(m.height); });
}

std::vector<TEntry> Depths(const std::vector<DisplayMode>& modes, int32_t from, int32_t to) {
    return Runs(
        modes, from, to,
        [](const DisplayMode& a, const DisplayMode& b) { return a.bitsPerPixel == b.bitsPerPixel; },
        [](const DisplayMode& m) { return QStringLiteral("%1 bits").arg(m.bitsPerPixel); });
}

std::vector<TEntry> Frequencies(const std::vector<DisplayMode>& modes, int32_t from, int32_t to) {
    return Runs(
        modes, from, to,
        [](const DisplayMode& a, const DisplayMode& b) { return a.frequency == b.frequency; },
        [](const DisplayMode& m) { return QStringLiteral("%1 Hertz").arg(m.frequency); });
}

int32_t Preselect(const std::vector<DisplayMode>& modes, const std::vector<TEntry>& entries, TKey key,
                  const std::optional<DisplayMode>& mode) {
    if (entries.empty()) {
        return -1;
    }
    // With no mode, the key searched for is that of a default-constructed DisplayMode.
    const auto wanted = KeyOf(mode.value_or(DisplayMode{}), key);
    for (size_t i = 0; i < entries.size(); ++i) {
        // Tuples compare lexicographically: against a wanted 1024 x 768, 1024 x 600 is smaller,
        // while 1280 x 720 counts as at least it.
        if (KeyOf(modes[static_cast<size_t>(entries[i].first)], key) >= wanted) {
            return static_cast<int32_t>(i);
        }
    }
    return static_cast<int32_t>(entries.size()) - 1;
}

} // namespace DisplayModeLists
