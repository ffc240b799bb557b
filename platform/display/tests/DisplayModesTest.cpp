// Display modes on a real X server (Xvfb started for the test) through XRandR, and the current-mode-only
// stand-in used where the system offers no switching.
#include "platform/display/CurrentModeOnly.h"
#include "platform/display/XrandrDisplayModes.h"
#include "platform/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// After the test framework, whose names X11's macros (None, Bool) would replace.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

using plat::display::CurrentModeOnly;
using plat::display::DisplayMode;
using plat::display::XrandrDisplayModes;

TEST(XrandrDisplayModes, ListsTheScreensModesAndKeepsTheStartMode) {
    XvfbServer server("1024x768x24");
    if (server.Display().empty()) {
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    }
    const auto modes = XrandrDisplayModes::Open(server.Display());
    ASSERT_NE(modes, nullptr);
    const std::optional<DisplayMode> current = modes->CurrentMode();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->width, 1024);
    EXPECT_EQ(current->height, 768);
    EXPECT_EQ(current->bitsPerPixel, 32) << "24-bit colour is stored in 32 bits per pixel";
    EXPECT_EQ(modes->StartMode(), current);

    const std::vector<DisplayMode> listed = modes->Modes();
    EXPECT_NE(std::find(listed.begin(), listed.end(), *current), listed.end())
        << "the current mode is one of the list";
    EXPECT_TRUE(modes->CanSwitch());

    EXPECT_TRUE(modes->Test(*current));
    DisplayMode otherDepth = *current;
    otherDepth.bitsPerPixel = 16;
    EXPECT_FALSE(modes->Test(otherDepth)) << "X cannot change the depth";
    EXPECT_FALSE(modes->Apply(otherDepth));
    EXPECT_TRUE(modes->Apply(*current));
    EXPECT_EQ(modes->CurrentMode(), current);
}

// A client of the test's own on the server: adds modes to the screen's output as a user adds a mode
// line, and reads the server's size-and-rate configuration, which is what a switch sets.
class XClient {
public:
    explicit XClient(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}
    ~XClient() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    ::Display* Get() const { return display_; }
    ::Window Root() const { return DefaultRootWindow(display_); }

    // A mode of that size refreshing `hertz` times a second (and a tenth, so that the rate is rounded).
    void AddMode(int width, int height, double hertz) {
        const std::string name =
            std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(hertz);
        XRRModeInfo info{};
        info.width = static_cast<unsigned>(width);
        info.height = static_cast<unsigned>(height);
        info.hTotal = info.width + 160;
        info.vTotal = info.height + 30;
        info.dotClock = static_cast<unsigned long>(info.hTotal * info.vTotal * hertz);
        info.name = const_cast<char*>(name.c_str());
        info.nameLength = static_cast<unsigned>(name.size());
        const RRMode mode = XRRCreateMode(display_, Root(), &info);
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display_, Root());
        ASSERT_NE(resources, nullptr);
        ASSERT_GT(resources->noutput, 0);
        XRRAddOutputMode(display_, resources->outputs[0], mode);
        XRRFreeScreenResources(resources);
        XSync(display_, False);
    }

    // Each size of the configuration with each of its rates, in the configuration's order, and the
    // configuration's current size and rate.
    std::pair<std::vector<DisplayMode>, DisplayMode> Configuration(std::int32_t bits) {
        XRRScreenConfiguration* config = XRRGetScreenInfo(display_, Root());
        std::vector<DisplayMode> modes;
        int sizeCount = 0;
        const XRRScreenSize* sizes = XRRConfigSizes(config, &sizeCount);
        for (int s = 0; s < sizeCount; ++s) {
            int rateCount = 0;
            const short* rates = XRRConfigRates(config, s, &rateCount);
            for (int r = 0; r < rateCount; ++r) {
                modes.push_back({sizes[s].width, sizes[s].height, bits, rates[r]});
            }
        }
        Rotation rotation = 0;
        const SizeID current = XRRConfigCurrentConfiguration(config, &rotation);
        const DisplayMode shown{sizes[current].width, sizes[current].height, bits,
                                XRRConfigCurrentRate(config)};
        XRRFreeScreenConfigInfo(config);
        return {modes, shown};
    }

private:
    ::Display* display_;
};

// Modes of several sizes and rates, added in an order that interleaves the sizes: the list groups
// them by size as the configuration does, and a switch to one of them and back works.
TEST(XrandrDisplayModes, TheListIsTheConfigurationsSizesAndRatesAndEachCanBeSet) {
    XvfbServer server("1024x768x24");
    if (server.Display().empty()) {
        GTEST_SKIP() << "Xvfb could not be started (is the xvfb package installed?)";
    }
    XClient client(server.Display());
    ASSERT_NE(client.Get(), nullptr);
    client.AddMode(800, 600, 60.2);
    client.AddMode(640, 480, 75.1);
    client.AddMode(800, 600, 85.3);
    client.AddMode(800, 600, 60.4); // rounds to a rate the size has already

    const auto modes = XrandrDisplayModes::Open(server.Display());
    ASSERT_NE(modes, nullptr);
    const std::vector<DisplayMode> listed = modes->Modes();
    const auto [configured, shown] = client.Configuration(32);
    EXPECT_EQ(listed, configured);
    EXPECT_EQ(modes->CurrentMode(), shown);
    const DisplayMode fast{800, 600, 32, 85};
    ASSERT_NE(std::find(listed.begin(), listed.end(), fast), listed.end());
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                            [](const DisplayMode& m) { return m.width == 800 && m.height == 600; }),
              2)
        << "one entry per rate of a size";

    const DisplayMode start = *modes->StartMode();
    EXPECT_TRUE(modes->Test(fast));
    ASSERT_TRUE(modes->Apply(fast));
    EXPECT_EQ(modes->CurrentMode(), fast);
    EXPECT_EQ(client.Configuration(32).second, fast);
    EXPECT_FALSE(modes->Test({800, 600, 32, 70})) << "a rate the size does not have";
    EXPECT_FALSE(modes->Apply({800, 600, 32, 70}));
    ASSERT_TRUE(modes->Apply(start));
    EXPECT_EQ(modes->CurrentMode(), start);
}

TEST(XrandrDisplayModes, ADisplayThatDoesNotOpenGivesNone) {
    EXPECT_EQ(XrandrDisplayModes::Open(":99999"), nullptr);
}

TEST(CurrentModeOnly, OnlyTheCurrentModeIsListedAndPassesTheTest) {
    const DisplayMode mode{1280, 1024, 32, 60};
    CurrentModeOnly modes(mode);
    EXPECT_EQ(modes.StartMode(), mode);
    EXPECT_EQ(modes.CurrentMode(), mode);
    EXPECT_EQ(modes.Modes(), std::vector<DisplayMode>{mode});
    EXPECT_FALSE(modes.CanSwitch()) << "the page offers no test where nothing can switch";
    EXPECT_TRUE(modes.Test(mode));
    EXPECT_TRUE(modes.Apply(mode));
    EXPECT_FALSE(modes.Test({800, 600, 32, 60}));
    EXPECT_FALSE(modes.Apply({800, 600, 32, 60}));

    CurrentModeOnly none(std::nullopt);
    EXPECT_TRUE(none.Modes().empty());
    EXPECT_FALSE(none.Test(mode));
}

TEST(CurrentModeOnly, WithoutAGuiApplicationThereIsNoScreen) {
    EXPECT_FALSE(CurrentModeOnly::PrimaryScreenMode().has_value())
        << "the test program runs no QGuiApplication";
}

} // namespace
