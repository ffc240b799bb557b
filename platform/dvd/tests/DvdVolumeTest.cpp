// The label of a disc from its own file system: an image has the identifier it was made with, a plain
// folder has none, and nothing that is not a disc gives one, nor a disc whose information is damaged.
#include "DamagedDisc.h"
#include "DvdPlayback.h"
#include "foundation/tests/TempDir.h"

#include "platform/dvd/DvdVolume.h"

#include <dvdread/ifo_types.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>

namespace plat::dvd::test {
namespace {

TEST(DvdVolume, AnImageHasTheIdentifierItWasMadeWith) {
    EXPECT_EQ(VolumeLabel(Fixture("disc.iso")), "TOVRIN_TEST");
    EXPECT_EQ(VolumeLabel(Fixture("cafe.iso")), "CAF\u00C9 NOIR") << "Latin-1 read as such";
}

TEST(DvdVolume, APlainFolderHasNoLabel) {
    EXPECT_EQ(VolumeLabel(Fixture("disc")), "");
    EXPECT_EQ(VolumeLabel(Fixture("disc/VIDEO_TS")), "");
}

TEST(DvdVolume, WhatIsNoDiscHasNoLabel) {
    TempDir dir;
    // libdvdread's size of the title table would wrap at 2^32 and corrupt its memory, were it parsed.
    const std::filesystem::path damaged = InformationOf(Fixture("disc"), dir.Folder() / "damaged");
    SetTableEnd(damaged, "VIDEO_TS", offsetof(vmgi_mat_t, tt_srpt), 0xFFFFFFF0);
    struct Case {
        const char* name;
        std::string location;
    };
    const Case cases[] = {
        {"nothing there", dir.Path("missing.iso")},
        {"no location", ""},
        // Sector 16 of a file of letters reads like the identifier of an ISO 9660 volume.
        {"a file that is no image", dir.Write("letters.iso", std::string(64 * 2048, 'X'))},
        {"an empty folder", dir.Folder().string()},
        {"a disc whose video manager's information is damaged", damaged.string()},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        EXPECT_EQ(VolumeLabel(one.location), "");
    }
}

TEST(DvdVolume, TheDiscOfAGraphFileName) {
    EXPECT_EQ(DiscLocation(""), "/media/cdrom");
    EXPECT_EQ(DiscLocation("D:\\Films\\\\VIDEO_TS"), "D:/Films/VIDEO_TS");
    EXPECT_EQ(DiscLocation("/home/me/disc.iso"), "/home/me/disc.iso");
}

TEST(DvdVolume, TheDiscALocationStandsFor) {
    EXPECT_EQ(DiscRoot("D:\\Films\\VIDEO_TS"), "D:/Films");
    EXPECT_EQ(DiscRoot("/home/me/film/video_ts/"), "/home/me/film");
    EXPECT_EQ(DiscRoot("/home/me/film//"), "/home/me/film");
    EXPECT_EQ(DiscRoot("/home/me/disc.iso"), "/home/me/disc.iso");
    EXPECT_EQ(DiscRoot("/dev/sr0"), "/dev/sr0");
    EXPECT_EQ(DiscRoot("/"), "/");
}

} // namespace
} // namespace plat::dvd::test
