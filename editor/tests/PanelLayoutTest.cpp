// The arithmetic of the collapsible panel columns: first start, proportional shrinking, title clicks
// on both owners, strip drags within the minimums, and hostile stored values.
#include "editor/TPanelLayout.h"
#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using TPlace = TPanelLayout::TPlace;
using TPlaces = std::vector<TPlace>;

// The main form's table and the profile bar's, as the forms build them.
TPanelLayout MainForm() {
    // The trailing true here and false for the profile bar go with what the title-click test
    // shows: clicking the main form's only open panel leaves it open, while the profile bar can
    // close every panel. The first entry's first value is the minimum of 100 that the shrink case
    // keeps for the first panel.
    return TPanelLayout({{100, 250, true}, {50, 300, false}, {50, 300, true}}, true);
}

TPanelLayout ProfileBar() {
    return TPanelLayout({{70, 300, true}, {50, 300, true}}, false);
}

// An empty settings text gives the layout of a first start.
TPanelLayout Loaded(TPanelLayout layout, const std::string& ini) {
    IniFile file;
    file.Parse(ini);
    layout.Load(file, "PellitMain");
    return layout;
}

// Checks that the places tile the column from 0 down, without gaps, overlaps or negative heights;
// it does not compare their sum with the client height.
void ExpectSaneGeometry(const TPlaces& places) {
    int32_t top = 0;
    for (const TPlace& place : places) {
        EXPECT_GE(place.Height, 0);
        EXPECT_EQ(place.Top, top);
        top += place.Height;
    }
}

} // namespace

TEST(PanelLayoutTest, FirstStartOpensEveryPanelAt250AndTheLastFillsTheColumn) {
    TPanelLayout layout = Loaded(MainForm(), "");
    // Of the 800 pixels the first two panels take 250 each, and the last open panel takes the
    // remaining 800 - 500 = 300.
    EXPECT_EQ(layout.Layout(800), (TPlaces{{0, 250}, {250, 250}, {500, 300}}));
}

TEST(PanelLayoutTest, ShrinkingScalesOpenPanelsNeverBelowTheirMinimums) {
    struct Case {
        int32_t client;
        bool fits;
        TPlaces places;
    };
    // The first-start heights total 750. At 900 the last panel takes the extra 150, at 300 each
    // panel gets 250 x 300 / 750 = 100, and at 150 the last gets 150 - 100 - 50 = 0.
    const Case cases[] = {
        {900, true, {{0, 250}, {250, 250}, {500, 400}}},
        {750, true, {{0, 250}, {250, 250}, {500, 250}}},
        {300, false, {{0, 100}, {100, 100}, {200, 100}}},
        // 250 / 750 x 150 = 50: the first panel keeps its minimum of 100.
        {150, false, {{0, 100}, {100, 50}, {150, 0}}},
    };
    for (const Case& c : cases) {
        TPanelLayout layout = Loaded(MainForm(), "");
        // Fit with true is expected to return true just when the panels must shrink; the call with
        // false comes before the Layout that is compared.
        EXPECT_EQ(layout.Fit(c.client, true), !c.fits) << c.client;
        layout.Fit(c.client, false);
        const TPlaces places = layout.Layout(c.client);
        EXPECT_EQ(places, c.places) << c.client;
        ExpectSaneGeometry(places);
    }
}

TEST(PanelLayoutTest, TitleClicksOnBothOwners) {
    // The main form reopens its only open panel.
    TPanelLayout main = Loaded(MainForm(), "[PellitMain]\nPn_0_Open=0\nPn_1_Open=0\n");
    // Panels 0 and 1 were stored closed and show as 15-pixel strips; clicking the last panel, the
    // only open one, leaves it open, and it fills 600 - 30 = 570.
    main.Toggle(2, 600);
    EXPECT_TRUE(main.Entries()[2].Open);
    EXPECT_EQ(main.Layout(600), (TPlaces{{0, 15}, {15, 15}, {30, 570}}));
    // A closed panel opens again at its height.
    main.Toggle(0, 600);
    // Panel 0 reopens at 250, panel 1's strip follows at 250, and the last panel fills 600 - 265 =
    // 335.
    EXPECT_EQ(main.Layout(600), (TPlaces{{0, 250}, {250, 15}, {265, 335}}));

    // The profile bar closes both, leaving two strips.
    TPanelLayout bar = ProfileBar();
    bar.Toggle(0, 500);
    bar.Toggle(1, 500);
    EXPECT_EQ(bar.LastOpen(), -1);
    EXPECT_EQ(bar.Layout(500), (TPlaces{{0, 15}, {15, 15}}));
}

TEST(PanelLayoutTest, StripDragsMoveBordersWithinTheMinimums) {
    struct Case {
        const char* what;
        int32_t index;
        int32_t y;
        bool moved;
        TPlaces places;
    };
    // Strip 1 lies on the border of panels 0 and 1. Dragging it to y resizes panel 0, panel 1
    // keeps 250, and the last panel takes the difference: 200 gives 800 - 450 = 350. Below the
    // minimum of 100 the call returns true, but nothing moves.
    const Case cases[] = {
        {"up by 50 shrinks the first panel", 1, 200, true, {{0, 200}, {200, 250}, {450, 350}}},
        {"up beyond the first panel's slack moves nothing", 1, 50, true, {{0, 250}, {250, 250}, {500, 300}}},
        {"up to the first panel's minimum", 1, 100, true, {{0, 100}, {100, 250}, {350, 450}}},
        {"down by 50 takes from the panel below", 1, 300, true, {{0, 300}, {300, 250}, {550, 250}}},
        {"the first strip does not move", 0, 100, false, {{0, 250}, {250, 250}, {500, 300}}},
        {"a point above the column is ignored", 2, -1, false, {{0, 250}, {250, 250}, {500, 300}}},
    };
    for (const Case& c : cases) {
        TPanelLayout layout = Loaded(MainForm(), "");
        layout.Layout(800);
        EXPECT_EQ(layout.DragStrip(c.index, c.y, 0), c.moved) << c.what;
        EXPECT_EQ(layout.Layout(800), c.places) << c.what;
    }
}

TEST(PanelLayoutTest, StoredLayoutRoundTripsThroughTheSettingsFile) {
    TPanelLayout layout = Loaded(MainForm(), "");
    layout.Layout(800);
    layout.DragStrip(1, 200, 0);
    // After the drag, closing panel 1 gives the state whose saved height of panel 0 (200) and
    // closed flag are checked below.
    layout.Toggle(1, 800);
    IniFile file;
    layout.Save(file, "PellitMain");
    EXPECT_EQ(file.ReadString("PellitMain", "Pn_0_Height", ""), "200");
    EXPECT_EQ(file.ReadString("PellitMain", "Pn_1_Open", ""), "0");
    TPanelLayout again = MainForm();
    again.Load(file, "PellitMain");
    EXPECT_EQ(again.Layout(800), layout.Layout(800));
}

TEST(PanelLayoutTest, HostileStoredValuesNeverMakeNegativeGeometry) {
    const std::string files[] = {
        "[PellitMain]\nPn_0_Height=-5\nPn_1_Height=0\nPn_2_Height=-2147483648\n",
        "[PellitMain]\nPn_0_Height=2147483647\nPn_1_Height=99999999999\nPn_2_Height=abc\n",
        "[PellitMain]\nPn_0_Open=0\nPn_1_Open=0\nPn_2_Open=0\nPn_0_Height=0\n",
        "[PellitMain]\nPn_0_Open=-1\nPn_1_Open=x\nPn_2_Height=-0\n",
    };
    // The clients include zero, a negative height, 14 (less than one 15-pixel strip), 45 (three
    // strips) and half the int range; every file is tried with every client.
    const int32_t clients[] = {0, -50, 14, 45, 600, std::numeric_limits<int32_t>::max() / 2};
    for (const std::string& ini : files) {
        for (const int32_t client : clients) {
            TPanelLayout layout = Loaded(MainForm(), ini);
            layout.Fit(client, false);
            ExpectSaneGeometry(layout.Layout(client));
            layout.DragStrip(1, client / 2, 3);
            ExpectSaneGeometry(layout.Layout(client));
            layout.DragStrip(2, 1, 0);
            ExpectSaneGeometry(layout.Layout(client));
        }
    }
    // Panels without minimum or height: nothing to scale, and no division by a zero sum.
    TPanelLayout empty({{0, 0, true}, {0, 0, true}}, false);
    EXPECT_FALSE(empty.Fit(0, false));
    ExpectSaneGeometry(empty.Layout(-10));
    EXPECT_TRUE(TPanelLayout({}, true).Layout(100).empty());
}
