// A menu button's command comes from the disc's navigation packets, which no check of the information files
// sees: one libdvdnav would end on is refused as the button is activated, however it is, and the menu stays;
// its other button plays its title. Each case runs in a process of its own (a copy of this test), so that
// one that ends its process fails instead of ending the others.
#include "DamagedDisc.h"
#include "DvdPlayback.h"
#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace plat::dvd::test {
namespace {

namespace fs = std::filesystem;
using media::S_OK;

constexpr std::uint64_t kLinkToPgc9 = 0x2004000000000009;          // the menus have one PGC
constexpr std::uint64_t kJumpToTitleSetTitle = 0x3003000000010000; // not allowed from the manager's menus
constexpr std::uint64_t kUndefinedLink = 0x2001000000000004;       // libdvdnav's machine loops on it

struct Case {
    const char* name;
    unsigned damaged; // the button whose command is damaged
    std::uint64_t command;
    bool autoAction; // the damaged button acts as soon as it is selected
    std::function<HResult(DvdNavigator&)> activate;
};

// The first error on the pipeline's bus so far; none when there is none.
bool PipelineFailed(GstElement* pipeline) {
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (message != nullptr) {
        gst_message_unref(message);
    }
    return message != nullptr;
}

void PlayTheOtherButtonAfterTheDamagedOne(const Case& c, const fs::path& disc) {
    DvdPlayback playback;
    ASSERT_EQ(playback.Open(disc.string()), S_OK);
    ASSERT_TRUE(playback.Play());
    ASSERT_TRUE(playback.WaitFor(EC_DVD_STILL_ON)) << "the menu was not reached";
    DvdNavigator& nav = playback.Navigator();
    EXPECT_EQ(c.activate(nav), media::E_FAIL);
    DvdDomain domain = DvdDomain::Stop;
    EXPECT_EQ(nav.GetCurrentDomain(&domain), S_OK);
    EXPECT_EQ(domain, DvdDomain::VideoManagerMenu);
    const unsigned other = c.damaged == 1 ? 2 : 1;
    ASSERT_EQ(nav.SelectAndActivateButton(other), S_OK);
    EXPECT_TRUE(playback.WaitFor(EC_DVD_TITLE_CHANGE, other));
    EXPECT_FALSE(PipelineFailed(playback.Pipeline())) << "the disc failed";
}

TEST(DvdButtonCommandTest, ADamagedButtonCommandIsRefusedAndTheMenuStays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TempDir folder;
    const Case cases[] = {
        {"the selected button activated", 1, kLinkToPgc9, false,
         [](DvdNavigator& nav) { return nav.ActivateButton(); }},
        {"a button chosen by number", 1, kJumpToTitleSetTitle, false,
         [](DvdNavigator& nav) { return nav.SelectAndActivateButton(1); }},
        {"the button at a point", 1, kUndefinedLink, false,
         [](DvdNavigator& nav) { return nav.ActivateAtPosition(200, 230); }},
        {"a button acting as it is selected", 2, kLinkToPgc9, true,
         [](DvdNavigator& nav) { return nav.SelectRelativeButton(DvdRelativeButton::Right); }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path disc = DamagedDisc(Fixture("disc"), folder.Folder() / std::to_string(++number), {});
        const fs::path menu = disc / "VIDEO_TS" / "VIDEO_TS.VOB";
        SetButtonCommand(menu, c.damaged, c.command);
        if (c.autoAction) {
            SetButtonAutoAction(menu, c.damaged);
        }
        EXPECT_EXIT(
            {
                PlayTheOtherButtonAfterTheDamagedOne(c, disc);
                std::exit(testing::Test::HasFailure() ? 1 : 0);
            },
            testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace plat::dvd::test
