// The player as a user starts it: on an X server of its own (Xvfb with a white root window), the
// player shows its video window; a screenshot of the screen shows the black video panel in the middle
// of the white screen. The screenshot is kept in the build folder to look at.
#include "platform/testing/ChildProcess.h"
#include "platform/testing/XvfbServer.h"
#include "platform/win/Peer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool OnPath(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            text += buffer;
        }
        pclose(pipe);
    }
    return text;
}

// Mean and standard deviation (0..1) of a region of the picture.
std::pair<double, double> RegionStatistics(const fs::path& shot, const char* geometry) {
    std::istringstream values(
        Output("convert '" + shot.string() + "' -crop " + geometry +
               " -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:"));
    double mean = -1;
    double deviation = -1;
    values >> mean >> deviation;
    return {mean, deviation};
}

// What a region of the picture does not show, with its mean and deviation; empty when `shown` holds.
std::string Lacking(const fs::path& shot, const char* geometry, const char* what,
                    const std::function<bool(const std::pair<double, double>&)>& shown) {
    const auto region = RegionStatistics(shot, geometry);
    if (shown(region)) {
        return {};
    }
    std::ostringstream text;
    text << "not " << what << " at " << geometry << " (mean " << region.first << ", deviation " << region.second
         << "); ";
    return text.str();
}

bool Black(const std::pair<double, double>& region) {
    return region.first == 0 && region.second == 0;
}

// What a screenshot lacks of what a test expects it to show; empty when it shows all of it.
using Expectation = std::function<std::string(const fs::path&)>;

// The player on an X server of its own, with or without the default skin in its skins folder.
class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dist_ = std::getenv("TOVRIN_DIST_DIR") != nullptr ? std::getenv("TOVRIN_DIST_DIR") : "";
        if (dist_.empty() || !fs::exists(fs::path(dist_) / "tovrin")) {
            GTEST_SKIP() << "the player program is not built";
        }
        if (!XvfbServer::Installed() || !OnPath("import") || !OnPath("convert")) {
            GTEST_SKIP() << "Xvfb and ImageMagick are needed (scripts/install-deps.sh installs them)";
        }
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("tovrin-shot-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root_ / "prog");
        fs::create_directory_symlink(fs::path(dist_) / "System", root_ / "prog" / "System");
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        setenv("TOVRIN_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    }

    void TearDown() override {
        if (root_.empty()) {
            return;
        }
        if (player_) {
            ChildProcess quit({dist_ + "/tovrin", "/cmd:quit"}, env_);
            EXPECT_EQ(quit.WaitExit(20s), 0);
            EXPECT_EQ(player_->WaitExit(20s), 0);
        }
        server_.reset();
        unsetenv("TOVRIN_RUNTIME_DIR");
        std::error_code error;
        fs::remove_all(root_, error);
    }

    void StartPlayer(bool withSkin, const std::vector<std::string>& arguments = {}) {
        if (withSkin) {
            fs::create_directory_symlink(fs::path(dist_) / "Skins", root_ / "prog" / "Skins");
        }
        server_ = std::make_unique<XvfbServer>("800x600x24", std::vector<std::string>{"-wr"});
        ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
        display_ = server_->Display();
        env_ = {{"DISPLAY", display_},
                {"QT_QPA_PLATFORM", ""},
                {"WAYLAND_DISPLAY", ""},
                {"TOVRIN_RUNTIME_DIR", (root_ / "run").string()},
                {"TOVRIN_PROGRAM_FOLDER", (root_ / "prog").string()},
                {"TOVRIN_AUDIO_SINK", "fake"},
                // The first start writes the user's file associations: the test's own folders take them.
                {"XDG_DATA_HOME", (root_ / "data").string()},
                {"XDG_CONFIG_HOME", (root_ / "config").string()}};
        std::vector<std::string> command{dist_ + "/tovrin"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        player_ = std::make_unique<ChildProcess>(command, env_);
    }

    // The windows appear some time after the player starts and are painted one after another; nothing
    // tells when all of them are, so screenshots are taken until one shows all the test expects (at most
    // 45 s: a loaded machine starts the server and the player slowly). What the last one lacks, empty
    // when one showed it all.
    std::string ShootUntil(const char* name, const Expectation& expected) {
        const fs::path shot = fs::path(SCREENSHOT_FOLDER) / name;
        const auto deadline = std::chrono::steady_clock::now() + 45s * TOVRIN_TEST_SLOWDOWN;
        std::string lacking = "no screenshot taken";
        while (std::chrono::steady_clock::now() < deadline) {
            if (const auto status = player_->WaitExit(0ms)) {
                return "the player ended with status " + std::to_string(*status);
            }
            Output("DISPLAY=" + display_ + " import -window root '" + shot.string() + "' 2>/dev/null");
            lacking = expected(shot);
            if (lacking.empty()) {
                return lacking;
            }
        }
        return lacking + "see " + shot.string();
    }

    std::string dist_;
    fs::path root_;
    std::string display_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ChildProcess> player_;
};

TEST_F(ScreenshotTest, ThePlayerShowsItsVideoWindow) {
    StartPlayer(false);
    // Without skins the player says so in its message box, in the middle of the screen: the video
    // panel shows below it, the root window around the player.
    EXPECT_EQ(ShootUntil("player_ui_screenshot.png",
                         [](const fs::path& taken) {
                             return Lacking(taken, "200x40+300+430", "the black video panel", Black) +
                                    Lacking(taken, "50x50+0+0", "the white root window",
                                            [](const auto& corner) { return corner.first == 1; });
                         }),
              "");
}

// The default skin's control window stands below the video window, at its left edge: a dark panel with
// coloured buttons, neither the white root window nor the video window, which shows the skin's dark
// background picture with the player's name while no video plays.
TEST_F(ScreenshotTest, ThePlayerShowsItsSkinBelowTheVideoWindow) {
    StartPlayer(true);
    const char* skin = "300x60+100+485";
    EXPECT_EQ(ShootUntil("player_ui_skin_screenshot.png",
                         [&](const fs::path& taken) {
                             return Lacking(taken, "300x100+250+250", "the skin's video background",
                                            [](const auto& dark) {
                                                return dark.first > 0 && dark.first < 0.3 && dark.second > 0.01;
                                            }) +
                                    Lacking(taken, skin, "the skin's control window below the video",
                                            [](const auto& panel) {
                                                return panel.first > 0.05 && panel.first < 0.9;
                                            }) +
                                    Lacking(taken, skin, "buttons and a seek bar standing out of it",
                                            [](const auto& panel) { return panel.second > 0.02; });
                         }),
              "");
}

// Started in full screen, the player's full-screen window covers the whole screen: black where the white
// root window showed around the video window.
TEST_F(ScreenshotTest, FullScreenCoversTheWholeScreen) {
    StartPlayer(false, {"/SM:fullscreen"});
    EXPECT_EQ(ShootUntil("player_ui_fullscreen_screenshot.png",
                         [](const fs::path& taken) {
                             return Lacking(taken, "800x600+0+0", "the black video on the whole screen", Black);
                         }),
              "");
}

// A skin of the settings that does not exist is reported in the player's own message box, in front of
// the video window (which shows the default skin instead): red text on the box's light face.
TEST_F(ScreenshotTest, AnErrorShowsInThePlayersMessageBox) {
    fs::create_directories(root_ / "prog" / "INI");
    std::ofstream(root_ / "prog" / "INI" / "Tovrin.ini") << "[Skin]\r\nFilename=Missing.zip\r\n";
    StartPlayer(true);
    // The box (360 x 200) stands in the middle of the screen, over the video window.
    const char* box = "300x150+250+225";
    EXPECT_EQ(ShootUntil("player_ui_message_box_screenshot.png",
                         [&](const fs::path& taken) {
                             const double red = std::atof(
                                 Output("convert '" + taken.string() + "' -crop " + box +
                                        " -fx '(r>0.6&&g<0.3&&b<0.3)?1:0' -format '%[fx:mean]' info:")
                                     .c_str());
                             return std::string(red > 0 ? "" : "no error written in red; ") +
                                    Lacking(taken, box, "the box's light face over the dark video window",
                                            [](const auto& face) { return face.first > 0.5; });
                         }),
              "");
}

} // namespace
