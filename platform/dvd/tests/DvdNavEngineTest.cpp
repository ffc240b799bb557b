// libdvdnav in a process of its own: where it asserts or its navigation loops for ever, its process ends, the
// engine tells why and fails every call after; a disc whose navigation loops in a way no check foresees fails
// with the disc error, and the next disc plays in the same process.
#include "DamagedDisc.h"
#include "DvdPlayback.h"
#include "foundation/tests/TempDir.h"

#include "platform/dvd/DvdNavEngine.h"

#include <dvdread/ifo_types.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace plat::dvd::test {
namespace {

namespace fs = std::filesystem;
using media::S_OK;

constexpr std::uint64_t kRestartOwnPgc = 0x2001000000000009; // a link to the top of the PGC

// A copy of the disc whose first play PGC's first pre command is set.
fs::path WithFirstPlayCommand(const fs::path& folder, const std::string& name, std::uint64_t command) {
    const fs::path disc = DamagedDisc(Fixture("disc"), folder / name, {});
    const fs::path file = disc / "VIDEO_TS" / "VIDEO_TS.IFO";
    const std::uint64_t chain = ReadNumber(file, offsetof(vmgi_mat_t, first_play_pgc), 4);
    const std::uint64_t commands = chain + ReadNumber(file, chain + offsetof(pgc_t, command_tbl_offset), 2);
    SetInformation(disc, "VIDEO_TS", commands + PGC_COMMAND_TBL_SIZE, 8, command);
    return disc;
}

// Reads until libdvdnav fails; answers the engine's error then.
std::string ReadUntilFailure(DvdNavEngine& nav) {
    std::uint8_t block[DVD_VIDEO_LB_LEN];
    for (int read = 0; read < 1000; ++read) {
        int event = 0;
        int length = 0;
        if (nav.NextBlock(block, &event, &length) != DVDNAV_STATUS_OK) {
            return nav.Error();
        }
    }
    return "libdvdnav read on";
}

TEST(DvdNavEngineTest, LibdvdnavEndsItsOwnProcessAndTheEngineTellsWhy) {
    const TempDir folder;
    struct Case {
        const char* name;
        std::uint64_t command;
        std::string error;
    };
    const Case cases[] = {
        {"a link to a PGC the menus lack", 0x2004000000000005, "libdvdnav ended with signal 6 (Aborted)"},
        {"a PGC that restarts itself", kRestartOwnPgc,
         "libdvdnav ran for more than 2 s of processor time in one call (the disc's navigation loops)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const std::unique_ptr<DvdNavEngine> nav =
            DvdNavEngine::Open(WithFirstPlayCommand(folder.Folder(), c.name, c.command).string(), &why);
        ASSERT_NE(nav, nullptr) << why;
        EXPECT_EQ(ReadUntilFailure(*nav), c.error);
        EXPECT_TRUE(nav->Ended());
        std::int32_t title = 0;
        std::int32_t part = 0;
        EXPECT_EQ(nav->TitleInfo(&title, &part), DVDNAV_STATUS_ERR) << "calls fail once the process ended";
        EXPECT_EQ(nav->Error(), c.error);
    }
}

// The check cannot tell a navigation that loops from one that waits for a register: the disc passes it, and
// fails as the graph prerolls, with the disc error; the player's process goes on and plays the next disc.
TEST(DvdNavEngineTest, ANavigationThatLoopsForEverFailsTheDiscAndTheNextOnePlays) {
    const TempDir folder;
    {
        DvdPlayback playback;
        ASSERT_EQ(playback.Open(WithFirstPlayCommand(folder.Folder(), "loops", kRestartOwnPgc).string()),
                  S_OK);
        EXPECT_FALSE(playback.Play());
        GstBus* bus = gst_element_get_bus(playback.Pipeline());
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, std::chrono::duration_cast<std::chrono::nanoseconds>(kWait).count(), GST_MESSAGE_ERROR);
        gst_object_unref(bus);
        ASSERT_NE(message, nullptr);
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        EXPECT_EQ(media::ResultFromGError(error), DVD_E_READ_FAILED);
        g_error_free(error);
        gst_message_unref(message);
    }
    DvdPlayback playback;
    ASSERT_EQ(playback.Open(Fixture("disc")), S_OK);
    ASSERT_TRUE(playback.Play());
    EXPECT_TRUE(playback.WaitFor(EC_DVD_STILL_ON)) << "the menu was not reached";
}

} // namespace
} // namespace plat::dvd::test
