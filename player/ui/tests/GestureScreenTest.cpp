// The player as a user runs it, on an X server of its own split into two monitors: the primary one on
// the right and a second one left of it. Mouse gestures drawn with synthetic mouse events (xdotool)
// run the commands the key map gives them, on either monitor: one pauses the clip, one captures the
// picture. The capture is a JPEG file whose pixels are those shown on the screen (within JPEG and
// scaling error), or a picture on the clipboard that equals the one shown. The last screenshot is kept
// in the build folder to look at.
#include "platform/testing/ChildProcess.h"
#include "platform/testing/XvfbServer.h"
#include "player/ui/TVideoCaption.h"
#include "shared_ui/windows/TEdgeResize.h"
#include "tests/XMonitors.h"

#include <QImage>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 700;
constexpr int kMonitorWidth = 800;
// The clip's picture and the video window's size as the player first shows it.
constexpr QSize kClip(320, 240);
// How long the picture must stand unchanged to count as paused.
constexpr auto kStillFor = std::chrono::milliseconds(1500);
constexpr QSize kVideoWindow(640, 360);
constexpr int kPauseGesture = 4;
// Left, then down: drawn to the left edge of the left monitor and on along it.
constexpr int kEdgePauseGesture = 42;
constexpr int kCaptureGesture = 62;

bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The mean difference of the channels of two pictures of one size, 0 (equal) to 1.
double MeanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * 255.0 * x.width() * x.height());
}

double Brightness(const QImage& picture) {
    QImage black(picture.size(), QImage::Format_RGB32);
    black.fill(Qt::black);
    return MeanDifference(picture, black);
}

class GestureScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dist_ = std::getenv("TOVRIN_DIST_DIR") != nullptr ? std::getenv("TOVRIN_DIST_DIR") : "";
        if (dist_.empty() || !fs::exists(dist_ / "tovrin") || !fs::exists(dist_ / "Skins")) {
            GTEST_SKIP() << "the player program and its skins are not built";
        }
        if (!XvfbServer::Installed() || !OnPath("import") || !OnPath("xdotool")) {
            GTEST_SKIP()
                << "Xvfb, ImageMagick and xdotool are needed (scripts/install-deps.sh installs them)";
        }
        static int counter = 0;
        root_ = fs::temp_directory_path() /
                ("tovrin-gesture-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        const fs::path prog = root_ / "prog";
        fs::create_directories(prog);
        for (const char* folder : {"INI", "Media", "DVD"}) {
            fs::copy(dist_ / folder, prog / folder, fs::copy_options::recursive);
        }
        fs::create_directory_symlink(dist_ / "System", prog / "System");
        fs::create_directory_symlink(dist_ / "Skins", prog / "Skins");
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directories(Captures());
        StartServer();
    }

    void TearDown() override {
        if (player_) {
            ChildProcess quit({(dist_ / "tovrin").string(), "/cmd:quit"}, env_);
            EXPECT_EQ(quit.WaitExit(20s), 0);
            EXPECT_EQ(player_->WaitExit(20s), 0);
        }
        server_.reset();
        std::error_code error;
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::copy_file(root_ / "screen.png", fs::path(SCREENSHOT_FOLDER) / ("player_gesture_" + test + ".png"),
                      fs::copy_options::overwrite_existing, error);
        fs::remove_all(root_, error);
    }

    fs::path Captures() const { return root_ / "captures"; }

    void StartServer() {
        server_ = std::make_unique<XvfbServer>(std::to_string(kScreenWidth) + "x" +
                                               std::to_string(kScreenHeight) + "x24");
        ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
        display_ = server_->Display();
        ASSERT_TRUE(SplitIntoMonitors(display_, kMonitorWidth, kScreenHeight))
            << "the X server took no monitors of ours";
        env_ = {{"DISPLAY", display_},
                {"QT_QPA_PLATFORM", "xcb"},
                {"WAYLAND_DISPLAY", ""},
                {"TOVRIN_RUNTIME_DIR", (root_ / "run").string()},
                {"TOVRIN_PROGRAM_FOLDER", (root_ / "prog").string()},
                {"TOVRIN_AUDIO_SINK", "fake"},
                // The first start writes the user's file associations: the test's own folders take them.
                {"XDG_DATA_HOME", (root_ / "data").string()},
                {"XDG_CONFIG_HOME", (root_ / "config").string()}};
    }

    // The player with its video window at `videoAt`, playing the long clip; the key map gives Pause
    // and Screen Capture their gestures.
    void StartPlayer(QPoint videoAt, bool toClipboard) {
        videoAt_ = videoAt;
        const fs::path ini = root_ / "prog" / "INI";
        std::ofstream(ini / "Keys.cfg") << "<COMMAND>\r\n"
                                        << "<Pause><Shortcut>32</Shortcut><Gesture>" << pauseGesture_
                                        << "</Gesture><Remote></Remote></Pause>\r\n"
                                        << "<ScreenCapture><Shortcut>0</Shortcut><Gesture>" << kCaptureGesture
                                        << "</Gesture><Remote></Remote></ScreenCapture>\r\n</COMMAND>\r\n";
        std::ofstream(ini / "Tovrin.ini", std::ios::app)
            << "\r\n[Capture]\r\nPath=" << Captures().string() << "\r\nToClipboard=" << (toClipboard ? 1 : 0)
            << "\r\nSaveToJPG=1\r\nJPGQuality=90\r\nDoResize=0\r\n";
        std::ofstream(ini / "Form Pos.ini")
            << "[Video]\r\nX=" << videoAt.x() << "\r\nY=" << videoAt.y()
            << "\r\nWidth=" << kVideoWindow.width() << "\r\nHeight=" << kVideoWindow.height() << "\r\n";
        player_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{(dist_ / "tovrin").string(), std::string(MEDIA_FIXTURES) + "/long.mp4"},
            env_);
        ASSERT_TRUE(WaitFor([&] { return Brightness(Shoot().copy(Picture())) > 0.3; }))
            << "the clip's picture on the screen";
    }

    // Where the clip's picture shows: the video panel below the caption, inside the window's sizing border,
    // the picture fitted in it.
    QRect Picture() const {
        const int border = TEdgeResize::kBand;
        const QSize panel(kVideoWindow.width() - 2 * border,
                          kVideoWindow.height() - 2 * border - TVideoCaption::kHeight);
        const QSize shown = kClip.scaled(panel, Qt::KeepAspectRatio);
        return {videoAt_ + QPoint(border + (panel.width() - shown.width()) / 2,
                                  border + TVideoCaption::kHeight + (panel.height() - shown.height()) / 2),
                shown};
    }

    // The whole screen, taken into the test's own folder: the tests run side by side, each with a screen of
    // its own. The last one is kept for people to look at.
    QImage Shoot() {
        const fs::path shot = root_ / "screen.png";
        const std::string command =
            "DISPLAY=" + display_ + " import -window root '" + shot.string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0 ? QImage(QString::fromStdString(shot.string())) : QImage();
    }

    // Polls until `done` (at most 45 s, times the test slowdown: a loaded machine starts the server and the
    // player slowly).
    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 45s * TOVRIN_TEST_SLOWDOWN;
        while (std::chrono::steady_clock::now() < deadline && !player_->WaitExit(0ms)) {
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // Holds the right button from `from` and moves along the strokes, 20 pixels at a time, as a hand
    // does (the pause between moves keeps the window system from merging them), then lets go.
    void Draw(QPoint from, const std::vector<QPoint>& strokes) {
        std::ostringstream command;
        command << "DISPLAY=" << display_ << " xdotool mousemove " << from.x() << " " << from.y()
                << " mousedown 3";
        QPoint at = from;
        for (const QPoint& stroke : strokes) {
            const int steps = std::max(std::abs(stroke.x()), std::abs(stroke.y())) / 20;
            for (int i = 1; i <= steps; ++i) {
                const QPoint point = at + stroke * i / steps;
                command << " sleep 0.03 mousemove " << point.x() << " " << point.y();
            }
            at += stroke;
        }
        command << " mouseup 3";
        ASSERT_EQ(std::system(command.str().c_str()), 0);
    }

    // Pauses the clip with its gesture, drawn over the picture: the picture stands still after it.
    void PauseByGesture() {
        const QPoint centre = Picture().center();
        Draw(centre + QPoint(100, 0), {{-200, 0}});
        ExpectPaused();
    }

    // The clip's picture stands still: paused, not ended (the clip is a few seconds long, and at its
    // end the dark background stands still in its place). Still means unchanged for a while, longer
    // than a slow build (a sanitizer's) may take between two frames of a playing clip.
    void ExpectPaused() {
        QImage last;
        auto since = std::chrono::steady_clock::now();
        ASSERT_TRUE(WaitFor([&] {
            const QImage shown = Shoot().copy(Picture());
            const auto now = std::chrono::steady_clock::now();
            if (shown != last || Brightness(shown) <= 0.3) {
                last = shown;
                since = now;
                return false;
            }
            return now - since >= kStillFor;
        })) << "the pause gesture paused the clip";
    }

    void CaptureByGesture() {
        const QPoint centre = Picture().center();
        Draw(centre - QPoint(80, 80), {{120, 0}, {0, 120}});
    }

    // The picture on the screen at the clip's own size.
    QImage ShownPicture() {
        return Shoot().copy(Picture()).scaled(kClip, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    fs::path dist_;
    fs::path root_;
    std::string display_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ChildProcess> player_;
    QPoint videoAt_;
    int pauseGesture_ = kPauseGesture;
};

// On the monitor left of the primary one.
TEST_F(GestureScreenTest, GesturesOnTheLeftMonitorPauseAndCaptureTheShownPictureAsJpeg) {
    ASSERT_NO_FATAL_FAILURE(StartPlayer({60, 100}, false));
    ASSERT_LT(Picture().right(), kMonitorWidth) << "the picture stands on the left monitor";
    ASSERT_NO_FATAL_FAILURE(PauseByGesture());
    ASSERT_NO_FATAL_FAILURE(CaptureByGesture());
    const fs::path file = Captures() / "CAPT_00001.jpg";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(file); })) << "the capture gesture wrote no file";
    const QImage saved(QString::fromStdString(file.string()), "JPG");
    ASSERT_EQ(saved.size(), kClip);
    const QImage shown = ShownPicture();
    EXPECT_LT(MeanDifference(saved, shown), 0.03) << "the file holds the picture shown";
    EXPECT_GT(Brightness(saved), 0.3);
}

// The video window at the left edge of the left monitor: a gesture that runs to that edge (x = 0 of the
// X screen) and on down along it is read whole, and pauses the clip.
TEST_F(GestureScreenTest, AGestureAlongTheLeftEdgeOfTheLeftMonitorIsRead) {
    pauseGesture_ = kEdgePauseGesture;
    ASSERT_NO_FATAL_FAILURE(StartPlayer({0, 100}, false));
    const QPoint centre = Picture().center();
    ASSERT_NO_FATAL_FAILURE(Draw(centre, {{-centre.x(), 0}, {0, 120}}));
    ASSERT_NO_FATAL_FAILURE(ExpectPaused());
}

// On the primary monitor, to the clipboard.
TEST_F(GestureScreenTest, ACaptureGestureOnThePrimaryMonitorPutsTheShownPictureOnTheClipboard) {
    ASSERT_NO_FATAL_FAILURE(StartPlayer({880, 100}, true));
    ASSERT_GE(Picture().left(), kMonitorWidth) << "the picture stands on the primary monitor";
    ASSERT_NO_FATAL_FAILURE(PauseByGesture());
    ASSERT_NO_FATAL_FAILURE(CaptureByGesture());
    const fs::path pasted = root_ / "pasted.png";
    ASSERT_TRUE(WaitFor([&] {
        ChildProcess reader({CLIPBOARD_IMAGE, pasted.string()}, env_);
        return reader.WaitExit(20s) == 0;
    })) << "no picture on the clipboard";
    const QImage picture(QString::fromStdString(pasted.string()));
    ASSERT_EQ(picture.size(), kClip);
    EXPECT_LT(MeanDifference(picture, ShownPicture()), 0.03) << "the clipboard holds the picture shown";
    EXPECT_TRUE(fs::is_empty(Captures())) << "no file is written";
}

} // namespace
