// Form placements read from and written to the settings file, and fitted onto the screens: hostile
// values (off-screen, negative, huge, not numbers) end up inside a work area.
#include "editor/TFormPlacement.h"
#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using TState = TFormPlacement::TState;

// Builds a placement from a position and size, with the state defaulting to normal.
TFormPlacement Placement(int32_t x, int32_t y, int32_t width, int32_t height,
                         TState state = TState::kNormal) {
    TFormPlacement placement;
    placement.State = state;
    placement.X = x;
    placement.Y = y;
    placement.Width = width;
    placement.Height = height;
    return placement;
}

} // namespace

// The section name is found ignoring case, so "eventeditor" reads [EventEditor], and keys under
// [Other] are not taken.
TEST(FormPlacementTest, ReadsTheKeysOfTheFormsSection) {
    IniFile ini;
    ini.Parse("[EventEditor]\nX=10\nY=-20\nWidth=600\nHeight=300\nState=Maximized\n"
              "[Other]\nX=1\n");
    const TFormPlacement sizeable = TFormPlacement::Read(ini, "eventeditor", true, 5, 6);
    EXPECT_EQ(sizeable, Placement(10, -20, 600, 300, TState::kMaximized)) << "size read for a sizeable form";
    // For a form that is not sizeable, width and height come from the last two arguments and the
    // state stays normal, whatever the file holds.
    const TFormPlacement fixed = TFormPlacement::Read(ini, "EventEditor", false, 5, 6);
    EXPECT_EQ(fixed, Placement(10, -20, 5, 6)) << "a fixed-size form keeps its size and state";

    IniFile hostile;
    // Here X is not a number, Y overflows int32_t, Width is empty, Height is missing and State is
    // not a known name.
    hostile.Parse("[F]\nX=left\nY=99999999999\nWidth=\nState=MaximizedButLonger\n");
    const TFormPlacement fallback = TFormPlacement::Read(hostile, "F", true, 5, 6);
    // Each unreadable or missing value falls back to 250 rather than to the passed size of 5 by 6,
    // and the state falls back to normal.
    EXPECT_EQ(fallback, Placement(250, 250, 250, 250));
    EXPECT_EQ(fallback.State, TState::kNormal);
}

TEST(FormPlacementTest, WritesAndReadsBackEveryKey) {
    IniFile ini;
    TFormPlacement placement = Placement(-5, 7, 640, 480);
    placement.State = TState::kMinimized;
    ASSERT_TRUE(placement.Write(ini, "EventsListing"));
    // The state is written by its name, as "State=Minimized".
    EXPECT_NE(ini.Text().find("State=Minimized"), std::string::npos);
    EXPECT_EQ(TFormPlacement::Read(ini, "EventsListing", true, 0, 0), placement);
    // A section name containing "]" is refused, and Write returns false.
    EXPECT_FALSE(placement.Write(ini, "bad]name"));
}

TEST(FormPlacementTest, HostilePlacementsAreFittedOntoTheScreens) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // A primary screen and a second one to its left.
    const std::vector<QRect> areas{QRect(0, 0, 1600, 1000), QRect(-1280, 0, 1280, 1024)};
    struct Case {
        const char* name;
        TFormPlacement stored;
        TFormPlacement fitted;
    };
    const Case cases[] = {
        {"inside stays", Placement(100, 100, 640, 300), Placement(100, 100, 640, 300)},
        {"on the second screen stays", Placement(-1000, 50, 600, 300), Placement(-1000, 50, 600, 300)},
        {"off the right edge", Placement(5000, 100, 640, 300), Placement(960, 100, 640, 300)},
        {"off every screen below", Placement(100, 90000, 640, 300), Placement(100, 700, 640, 300)},
        {"negative size", Placement(100, 100, -50, -1), Placement(100, 100, 520, 126)},
        {"huge size", Placement(0, 0, kMax, kMax), Placement(0, 0, 1600, 1000)},
        {"extreme position", Placement(kMin, kMax, 640, 300), Placement(0, 700, 640, 300)},
        {"both extreme", Placement(kMax, kMax, kMax, kMax), Placement(0, 0, 1600, 1000)},
        {"partly over the edge", Placement(1500, 900, 640, 300), Placement(960, 700, 640, 300)},
    };
    // FitInto takes a minimum width of 520 and height of 126; the 1600 by 1000 primary screen
    // gives these results. An x of 5000 or 1500 moves to 1600 - 640 = 960, and a y of 90000 or 900
    // moves to 1000 - 300 = 700. A negative size grows to the minimum and a size of kMax shrinks
    // to the screen. An x of kMin lands at 0 on the primary screen, not on the second one.
    for (const Case& c : cases) {
        EXPECT_EQ(c.stored.FitInto(areas, 520, 126), c.fitted) << c.name;
    }
    // A minimum larger than the screen gives way to the screen.
    EXPECT_EQ(Placement(0, 0, 10, 10).FitInto({QRect(0, 0, 300, 200)}, 520, 126), Placement(0, 0, 300, 126));
    // With no work areas there is nothing to fit into, so the placement comes back unchanged, even
    // below the minimum.
    EXPECT_EQ(Placement(1, 2, 3, 4).FitInto({}, 520, 126), Placement(1, 2, 3, 4));
}
