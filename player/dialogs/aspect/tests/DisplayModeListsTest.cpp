// The display-mode lists over recorded mode lists: one resolution entry per size (also where two
// sizes have the same number of pixels), each with every depth and rate of its modes, and the
// preselection of the current mode.
#include "player/dialogs/aspect/DisplayModeLists.h"
#include "platform/testing/FakeDisplayModes.h"
#include "player/dialogs/aspect/tests/RecordedDisplayModes.h"
#include "player/model/controllers/TScreenResolution.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

namespace lists = DisplayModeLists;
using plat::display::DisplayMode;

// Runs the reported modes through TScreenResolution so the lists see that class's order. Each
// entry's index refers into this sorted vector, not into the recording.
std::vector<DisplayMode> Sorted(const std::vector<DisplayMode>& reported) {
    plat::display::FakeDisplayModes display;
    display.modes = reported;
    TScreenResolution resolution(&display);
    resolution.Refresh();
    std::vector<DisplayMode> modes;
    for (int32_t i = 0; i < resolution.GetCount(); ++i) {
        modes.push_back(*resolution.GetMode(i));
    }
    return modes;
}

using ModeKey = std::tuple<int32_t, int32_t, int32_t, int32_t>;
// A multiset of these tuples counts duplicates, so a mode listed twice would not compare equal to
// one listed once.
ModeKey Key(const DisplayMode& m) {
    return {m.width, m.height, m.bitsPerPixel, m.frequency};
}

TEST(DisplayModeListsTest, EachSizeIsOneEntryWithAllItsDepthsAndRates) {
    const std::pair<const char*, std::vector<DisplayMode>> recordings[] = {
        {"laptop panel", recorded::LaptopPanel()},
        {"pivot monitor", recorded::PivotMonitor()},
        {"three sizes", recorded::ThreeSizes()}};
    for (const auto& [name, reported] : recordings) {
        SCOPED_TRACE(name);
        const std::vector<DisplayMode> modes = Sorted(reported);
        const std::vector<lists::TEntry> sizes = lists::Resolutions(modes);
        // Sizes counted from the raw recording, so that a landscape and a portrait size of equal
        // pixel count must stay two entries and no size may be split.
        std::set<std::pair<int32_t, int32_t>> distinct;
        for (const DisplayMode& m : reported) {
            distinct.insert({m.width, m.height});
        }
        ASSERT_EQ(sizes.size(), distinct.size()) << "no size listed twice";
        for (size_t r = 0; r < sizes.size(); ++r) {
            // A size's modes run from its entry's index up to the next entry's index, or to the
            // end for the last one. This relies on each size's modes being contiguous in the
            // sorted vector.
            const int32_t end =
                r + 1 < sizes.size() ? sizes[r + 1].first : static_cast<int32_t>(modes.size());
            const DisplayMode& size = modes[static_cast<size_t>(sizes[r].first)];
            EXPECT_EQ(sizes[r].text, QStringLiteral("%1 x %2").arg(size.width).arg(size.height));
            std::multiset<ModeKey> listed;
            // Depths and Frequencies take half-open index ranges, and each depth's rates end where
            // the next depth begins.
            const std::vector<lists::TEntry> depths = lists::Depths(modes, sizes[r].first, end);
            for (size_t d = 0; d < depths.size(); ++d) {
                const int32_t depthEnd = d + 1 < depths.size() ? depths[d + 1].first : end;
                for (const lists::TEntry& rate : lists::Frequencies(modes, depths[d].first, depthEnd)) {
                    listed.insert(Key(modes[static_cast<size_t>(rate.first)]));
                }
            }
            std::multiset<ModeKey> expected;
            for (const DisplayMode& m : reported) {
                if (m.width == size.width && m.height == size.height) {
                    expected.insert(Key(m));
                }
            }
            // Every reported mode of the size must appear exactly once through the three lists.
            EXPECT_EQ(listed, expected) << sizes[r].text.toStdString();
        }
    }
}

TEST(DisplayModeListsTest, EntriesReadAsTheirSizeDepthAndRate) {
    const std::vector<DisplayMode> modes = Sorted(recorded::ThreeSizes());
    const std::vector<lists::TEntry> sizes = lists::Resolutions(modes);
    // ThreeSizes has four modes per size (two depths times two rates), so the sizes start at 0, 4
    // and 8. Within 1024 x 768 (8..11), 16 bits starts at 8 and 32 bits at 10.
    EXPECT_EQ(sizes, (std::vector<lists::TEntry>{{"640 x 480", 0}, {"800 x 600", 4}, {"1024 x 768", 8}}));
    EXPECT_EQ(lists::Depths(modes, 8, 12), (std::vector<lists::TEntry>{{"16 bits", 8}, {"32 bits", 10}}));
    EXPECT_EQ(lists::Frequencies(modes, 10, 12),
              (std::vector<lists::TEntry>{{"60 Hertz", 10}, {"75 Hertz", 11}}));
    // An empty range gives no entries. The range past the end is cut at the 12 modes, leaving the
    // single 32-bit depth at 10..11.
    EXPECT_TRUE(lists::Frequencies(modes, 12, 12).empty());
    EXPECT_TRUE(lists::Depths(modes, 10, 400).size() == 1) << "a range past the end stops at the end";
}

TEST(DisplayModeListsTest, PreselectionTakesTheCurrentModeOrTheNextLargerOrTheLast) {
    const std::vector<DisplayMode> modes = Sorted(recorded::PivotMonitor());
    const std::vector<lists::TEntry> sizes = lists::Resolutions(modes);
    // Maps Preselect's index to the entry's text, or to an empty string on -1.
    const auto selected = [&](std::optional<DisplayMode> mode) {
        const int32_t index = lists::Preselect(modes, sizes, lists::TKey::Resolution, mode);
        return index < 0 ? QString() : sizes[static_cast<size_t>(index)].text;
    };
    EXPECT_EQ(selected(DisplayMode{1024, 1280, 32, 60}), "1024 x 1280");
    EXPECT_EQ(selected(DisplayMode{1280, 1024, 32, 60}), "1280 x 1024");
    // A size matches even when the current mode's depth differs from the listed modes' depths.
    EXPECT_EQ(selected(DisplayMode{1440, 1000, 16, 60}), "1440 x 1000");
    // The list's order decides, not the pixel count: 1024 x 768 has more pixels than 1100 x 700
    // yet is not chosen.
    EXPECT_EQ(selected(DisplayMode{1100, 700, 32, 60}), "1200 x 1920") << "the next size up";
    EXPECT_EQ(selected(DisplayMode{4096, 2160, 32, 60}), "1920 x 1200") << "larger than all: the last";
    EXPECT_EQ(selected(std::nullopt), "768 x 1024") << "no current mode: the first";
    // With no entries, Preselect gives -1 whatever the key.
    EXPECT_EQ(lists::Preselect(modes, {}, lists::TKey::Depth, DisplayMode{}), -1);
}

} // namespace
