// The on-screen script that ships with the player: a new program folder gets it in its System folder
// and its first settings name it, with the on-screen display off until the user turns it on; it reads
// as a script with a message for every command of the on-screen client and for the captures; and with
// the display on, a volume change shows its message over the picture (on the real core), once, at the
// top right.
#include "platform/text/CodePage.h"
#include "player/model/controllers/IAudioInfo.h"
#include "player/model/controllers/IOSDControl.h"
#include "tests/FirstRunMainForm.h"

#include <fstream>
#include <iterator>

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedOsdScript, ANewProgramFolderGetsItAndItsSettingsNameItWithTheDisplayOff) {
    const char* dist = std::getenv("TOVRIN_DIST_DIR");
    if (dist == nullptr) {
        GTEST_SKIP() << "the program folder is not built (TOVRIN_DIST_DIR)";
    }
    // The build copies it into the program folder it makes, as it copies the other first-run files
    // (and, like them, never over one that is there already).
    EXPECT_FALSE(ReadBytes(fs::path(FIRST_RUN_FOLDER) / "System" / "Default.OSD").empty());
    EXPECT_FALSE(ReadBytes(fs::path(dist) / "System" / "Default.OSD").empty());
    IniFile settings;
    ASSERT_TRUE(settings.Load((fs::path(FIRST_RUN_FOLDER) / "INI" / "Tovrin.ini").c_str()));
    EXPECT_EQ(settings.ReadString("OSD", "Script", ""), "Default.OSD") << "the script offered first";
    EXPECT_FALSE(settings.ReadBool("OSD", "IsOn", true)) << "off until the user turns it on";
}

class ShippedOsdScriptTest : public FirstRunMainForm {
protected:
    // Messages stay for longer than a test runs, so that a slow machine still sees each.
    ShippedOsdScriptTest() {
        osdOn_ = true;
        osdSeconds_ = 600;
    }
};

TEST_F(ShippedOsdScriptTest, EveryCommandOfTheOnScreenClientHasItsMessage) {
    IOSDControl* osd = main_->PlayControl()->Controllers().OSD.get();
    ASSERT_NE(osd, nullptr);
    for (const char* command :
         {"Osd_Play",         "Osd_Stop",      "Osd_Pause",     "Osd_FileQueue",   "Osd_PrevC",
          "Osd_NextC",        "Osd_FF",        "Osd_FB",        "Osd_FullScreen",  "Osd_Window",
          "Osd_ProSubOn",     "Osd_ProSubOff", "Osd_SubOn",     "Osd_SubOff",      "Osd_Audio",
          "Osd_Angle",        "Osd_Step",      "Osd_Volume",    "Osd_NextChapter", "Osd_PrevChapter",
          "Osd_Mute",         "Osd_Seek",      "Osd_DebugInfo", "Osd_SubOffset",   "Osd_CaptureToClipboard",
          "Osd_CaptureToFile"}) {
        EXPECT_TRUE(osd->ShowCommand(plat::text::AnsiToWide(command).c_str())) << command;
    }
}

TEST_F(ShippedOsdScriptTest, WithTheDisplayOnAVolumeChangeShowsItsMessageOverThePicture) {
    main_->OpenFile(Media("colours.mp4", "colours.mp4").string());
    ASSERT_TRUE(PlaysUntilRunning());
    const QRgb yellow = qRgb(255, 255, 0);
    QImage seen;
    ASSERT_TRUE(PanelShows([](const QImage& panel) { return Near(Centre(panel), qRgb(255, 0, 0)); }, seen));
    EXPECT_EQ(UpperPixels(seen, yellow), 0);
    main_->PlayControl()->Controllers().Audio->ChangeVolume(5);
    EXPECT_TRUE(PanelShows([&](const QImage& panel) { return UpperPixels(panel, yellow) > 20; }, seen))
        << "the volume's message, in the settings' yellow";
}

// The volume shows once, at the top right: the message in the middle keeps the words of the command
// that put it there (the volume changes no text it shows).
TEST_F(ShippedOsdScriptTest, AVolumeChangeShowsAtTheTopRightAndLeavesTheMiddleMessageAsItWas) {
    main_->OpenFile(Media("colours.mp4", "colours.mp4").string());
    ASSERT_TRUE(PlaysUntilRunning());
    const QRgb yellow = qRgb(255, 255, 0);
    QImage seen;
    ASSERT_TRUE(PanelShows([&](const QImage& panel) { return MiddlePixels(panel, yellow) > 20; }, seen))
        << "the play message in the middle";
    const int middle = MiddlePixels(seen, yellow);
    EXPECT_EQ(UpperRightPixels(seen, yellow), 0);
    main_->PlayControl()->Controllers().Audio->ChangeVolume(5);
    EXPECT_TRUE(PanelShows([&](const QImage& panel) { return UpperRightPixels(panel, yellow) > 20; }, seen))
        << "the volume's message at the top right";
    EXPECT_NEAR(MiddlePixels(seen, yellow), middle, middle / 10) << "the middle message as it was";
}

} // namespace
