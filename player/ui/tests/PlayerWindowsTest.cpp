// The player's windows against the real core on two offscreen monitors: full screen on the monitor the
// video window is on and back, the core laying out for the window it draws into, the video window's
// title bar, sizing border, background picture and cursor hiding (on a manual clock), its place brought
// back onto a monitor, stay-on-top, and the message boxes silenced from the command line.
#include "core/include/VokradOrders.h"
#include "platform/testing/PointerMove.h"
#include "platform/video/VideoPanel.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "platform/win/tests/TestWindow.h"
#include "player/dialogs/TErrMessage.h"
#include "player/dialogs/TYesNo.h"
#include "player/dialogs/aspect/TZoom.h"
#include "player/model/binding/PlayerGlobals.h"
#include "player/model/controllers/IVideoControl.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/ui/TAspectDialog.h"
#include "player/ui/TBackgroundImage.h"
#include "player/ui/TChapters.h"
#include "player/ui/TDVDMain.h"
#include "player/ui/TFullscreen.h"
#include "player/ui/TInfoDialogs.h"
#include "player/ui/TMainActions.h"
#include "player/ui/TPlayerStartup.h"
#include "player/ui/TScreenMode.h"
#include "player/ui/TScriptBridge.h"
#include "player/ui/TVideo.h"
#include "player/ui/TWindowLayering.h"
#include "shared_ui/buttons/ManualDelayClock.h"
#include "shared_ui/windows/TEdgeResize.h"
#include "tests/PlayerTestFolder.h"
#include "tests/RecordingBinding.h"
#include "tests/TwoScreens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace fs = std::filesystem;
namespace win = plat::win;
using plat::testing::MovePointer;

namespace {

// Each test gets a player of its own. SetUp makes the private folder, the player globals with a
// recording binding, and the main, video, message, yes/no and full-screen forms wired to the main
// form. TearDown takes them down in reverse order. The forms are members, so one test's windows
// never reach the next.
class PlayerWindowsTest : public ::testing::Test {
protected:
    // A missing core skips the test; a wrong monitor count fails it. Either way nothing is built,
    // and TearDown's resets of empty pointers do nothing.
    void SetUp() override {
        const char* dist = std::getenv("TOVRIN_DIST_DIR");
        // Both an unset TOVRIN_DIST_DIR and a folder without System/vokrad.so lead to the skip.
        if (dist == nullptr || !fs::exists(fs::path(dist) / "System" / "vokrad.so")) {
            GTEST_SKIP() << "the core is not built (TOVRIN_DIST_DIR/System/vokrad.so)";
        }
        // The expected places below are checked against TwoScreens' two rectangles, so any other
        // monitor count would make them meaningless.
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test main makes two offscreen monitors";
        // The folder is made before the globals and the main form, so everything created after it
        // finds the private prog, run and home folders through the environment.
        folder_ = std::make_unique<PlayerTestFolder>(dist, "windows");
        root_ = folder_->Root();
        // The binding is given calls_, and the tests read what the player sends to the core from
        // there, as entries such as "order 205".
        CreatePlayerGlobals(std::make_unique<RecordingBinding>(calls_));
        main_ = std::make_unique<TDVDMain>();
        // Points the main form at the folder's mount table, which lists one ordinary disk.
        main_->SetMountTable(folder_->MountTable().string());
        main_->FormCreate();
        video_ = std::make_unique<TVideo>(*main_);
        // The video form is built on the main form and then registered with it; the full-screen
        // form below follows the same two steps.
        main_->SetVideoForm(video_.get());
        box_ = std::make_unique<TErrMessage>();
        yesNo_ = std::make_unique<TYesNo>();
        fullscreen_ = std::make_unique<TFullscreen>(*main_);
        main_->SetFullscreenForm(fullscreen_.get());
        // Runs once every form is registered, so whatever it sets up can reach all of them.
        main_->InitAfterForms(false);
        // The program folder has no skins: that was reported. The box goes, as the user would close it.
        box_->hide();
    }

    // Forms go before the globals they use. The folder goes last, so its destructor restores the
    // environment and deletes the files only after the player has stopped using them.
    void TearDown() override {
        fullscreen_.reset();
        yesNo_.reset();
        box_.reset();
        video_.reset();
        main_.reset();
        DestroyPlayerGlobals();
        folder_.reset();
    }

    // Counts only entries equal to the whole string: after calls_.clear(), two entries "order 205"
    // give 2, and "order 2050" does not count.
    size_t Count(const std::string& call) const { return std::count(calls_.begin(), calls_.end(), call); }

    // An editor window attached to the player ("/EDITMODE:ON") that counts the player's requests to come
    // forward.
    std::unique_ptr<win::testing::TestWindow> AttachEditor(int& forwards) {
        // The handler captures forwards by reference, so the counter must outlive the returned
        // window; the tests declare it first for that reason.
        auto editor = std::make_unique<win::testing::TestWindow>(
            [&forwards](win::HWND, win::UINT msg, win::WPARAM wParam, win::LPARAM) {
                // Adds one only for the editor-request message with wParam 1. Every message is
                // answered 1 whether counted or not.
                forwards += msg == TDVDMain::kMsgEditorRequest && wParam == 1 ? 1 : 0;
                return win::LRESULT{1};
            });
        // The editor's handle goes with the command, and that window then receives the player's
        // requests. Tests turn edit mode off while the window still exists.
        main_->ProcessCommandLine("/EDITMODE:ON", editor->hwnd());
        return editor;
    }

    // Turns the native right/bottom edges into a size: {0, 0, 1280, 720} becomes QRect(0, 0, 1280,
    // 720).
    static QRect ClientRect(win::HWND window) {
        win::RECT client{};
        win::GetClientRect(window, &client);
        return QRect(client.left, client.top, client.right - client.left, client.bottom - client.top);
    }

    ManualDelayClock clock_; // before the video window, whose hide timer runs on it
    std::unique_ptr<PlayerTestFolder> folder_;
    fs::path root_;
    // The binding's log. Tests clear it just before the step they check, so earlier setup orders
    // are not counted.
    std::vector<std::string> calls_;
    std::unique_ptr<TDVDMain> main_;
    std::unique_ptr<TVideo> video_;
    std::unique_ptr<TErrMessage> box_;
    std::unique_ptr<TYesNo> yesNo_;
    std::unique_ptr<TFullscreen> fullscreen_;
};

// Each case places the video window, enters full screen and checks the covered monitor and the
// recorded order. It then leaves and checks that the window is back where it was.
TEST_F(PlayerWindowsTest, FullScreenCoversTheWholeMonitorTheVideoWindowIsOn) {
    struct Case {
        const char* name;
        QRect video;
        QRect covered;
    };
    const Case cases[] = {
        {"second monitor", QRect(1400, 200, 480, 270), TwoScreens::kSecond},
        {"first monitor", QRect(100, 100, 480, 270), TwoScreens::kFirst},
        {"mostly on the second", QRect(900, 100, 480, 270), TwoScreens::kSecond},
        {"on no monitor", QRect(5000, 3000, 480, 270), QGuiApplication::primaryScreen()->geometry()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        video_->setGeometry(c.video);
        // Cleared per case, so each case's order count comes only from its own switch.
        calls_.clear();
        main_->SetScreenMode(TScreenMode::kFullScreen);
        EXPECT_TRUE(fullscreen_->isVisible());
        EXPECT_FALSE(video_->isVisible());
        EXPECT_EQ(fullscreen_->geometry(), c.covered);
        EXPECT_EQ(main_->SkinAnchor(), fullscreen_.get());
        // This is the size of the native window the core draws into, not of the Qt widget, so it
        // shows the core laid out for the whole monitor.
        EXPECT_EQ(ClientRect(fullscreen_->Handle()), QRect(QPoint(0, 0), c.covered.size()))
            << "the core lays the picture out for the whole monitor";
        EXPECT_GE(Count("order 205"), 1u);

        main_->SetScreenMode(TScreenMode::kWindow);
        EXPECT_FALSE(fullscreen_->isVisible());
        EXPECT_TRUE(video_->isVisible());
        // The window-mode geometry survives a round trip through full screen unchanged.
        EXPECT_EQ(video_->geometry(), c.video) << "the window comes back as it was";
        EXPECT_EQ(main_->SkinAnchor(), video_.get());
    }
}

// Two toggles return to window mode. Entering full screen while already in it does not short-cut:
// it reapplies the monitor's bounds and tells the core again.
TEST_F(PlayerWindowsTest, ToggleTwiceReturnsAndFullScreenAgainAppliesTheBoundsAgain) {
    const QRect place(1300, 100, 400, 300);
    video_->setGeometry(place);
    main_->SetScreenMode(TScreenMode::kToggle);
    EXPECT_TRUE(fullscreen_->isVisible());
    main_->SetScreenMode(TScreenMode::kToggle);
    EXPECT_TRUE(video_->isVisible());
    EXPECT_FALSE(fullscreen_->isVisible());
    EXPECT_EQ(video_->geometry(), place);

    main_->SetScreenMode(TScreenMode::kFullScreen);
    // Disturbs the full-screen bounds by hand so the next call has to set them again.
    fullscreen_->setGeometry(10, 10, 100, 100);
    calls_.clear();
    main_->SetScreenMode(TScreenMode::kFullScreen);
    // The video window was left at x 1300, which lies on the second monitor, so the second monitor
    // is expected.
    EXPECT_EQ(fullscreen_->geometry(), TwoScreens::kSecond);
    EXPECT_GE(Count("order 205"), 1u) << "the core hears the mode again";

    calls_.clear();
    // Two values taken as outside the screen modes: neither records a call nor changes the shown
    // window.
    main_->SetScreenMode(0);
    main_->SetScreenMode(4);
    EXPECT_TRUE(calls_.empty()) << "no other mode exists";
    EXPECT_TRUE(fullscreen_->isVisible());
}

// With the display-mode switch in use, playback stops (its resume point saved) before the display
// changes, goes on after it, and the picture is refreshed whole before the core hears the new mode.
TEST_F(PlayerWindowsTest, TheDisplayModeSwitchComesBetweenSuspendAndResume) {
    // The player's video controller is where the aspect settings live, including the display-mode
    // switch.
    IVideoControl* video = main_->PlayControl()->Controllers().Video.get();
    ASSERT_NE(video, nullptr);
    TAspectSettings settings{};
    // Settings are read, three fields changed and written back, so the rest keep their current
    // values.
    ASSERT_TRUE(video->GetAspectSettings(&settings));
    settings.SwitchInUse = 1;
    settings.SwitchWidth = 640;
    settings.SwitchHeight = 480;
    video->SetAspectSettings(&settings);
    calls_.clear();
    main_->SetScreenMode(TScreenMode::kFullScreen);
    // Index of the first matching entry. If the entry is missing, the index is calls_.size(),
    // which makes any EXPECT_LT against it fail.
    const auto at = [this](const std::string& call) {
        return std::find(calls_.begin(), calls_.end(), call) - calls_.begin();
    };
    const auto stop = at("order " + std::to_string(kOrderStop));
    const auto colourKey = at("order " + std::to_string(kOrderColourKey));
    const auto mode = at("order " + std::to_string(kOrderDisplayMode));
    // Makes sure the display-mode order was sent at all before the order of the others is
    // compared.
    ASSERT_LT(mode, static_cast<std::ptrdiff_t>(calls_.size()));
    EXPECT_LT(stop, colourKey) << "suspended before the refresh after the switch";
    EXPECT_LT(colourKey, mode) << "the whole refresh comes before the core hears the mode";
    // With the switch in use, full screen covers the primary screen's geometry.
    EXPECT_EQ(fullscreen_->geometry(), QGuiApplication::primaryScreen()->geometry());
}

// The video panel has no meta-object of its own, so findChild would take any widget for it.
bool HoldsVideoPanel(const QWidget& window) {
    // findChildren searches all descendants, not only direct children. An empty list gives false.
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(), [](QWidget* child) {
        return dynamic_cast<plat::video::VideoPanel*>(child) != nullptr;
    });
}

// Both video windows hold a video panel. After a resize, the core's native window for the panel
// matches the panel's size.
TEST_F(PlayerWindowsTest, BothWindowsPaintTheSurfaceTheCoreHandsOver) {
    EXPECT_TRUE(HoldsVideoPanel(*fullscreen_));
    EXPECT_TRUE(HoldsVideoPanel(*video_));
    video_->resize(500, 318);
    // The panel is found by object name; the resize just before gives it a size to be matched.
    const QWidget* panel = video_->findChild<QWidget*>("Pn_Video");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ClientRect(video_->PanelHandle()), QRect(QPoint(0, 0), panel->size()))
        << "the core's window for the panel has the panel's size";
}

TEST_F(PlayerWindowsTest, ADoubleClickOnTheTitleBarSwitchesFullScreen) {
    auto* caption = video_->findChild<QWidget*>("Pn_Caption");
    ASSERT_NE(caption, nullptr);
    // Local (5, 5) on the caption, with its global point mapped from it, so the event lands inside
    // the title bar.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), caption->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Delivered synchronously, so full screen is already entered when the next line checks.
    QApplication::sendEvent(caption, &click);
    EXPECT_TRUE(fullscreen_->isVisible());
}

// Both actions are bound to counters, and both functions are set to 0. A wheel notch and a double
// click in full screen must then each run their action once, and Escape goes back to the window.
TEST_F(PlayerWindowsTest, InFullScreenTheWheelAndTheDoubleClickRunTheirFunctionsAndEscapeLeaves) {
    int louder = 0;
    int fronts = 0;
    main_->MainActions().Bind("Ac_VolumeMore", [&louder] { ++louder; });
    main_->MainActions().Bind("Ac_BringToFront", [&fronts] { ++fronts; });
    PlayerConfig().MouseWheelFunction = 0;
    PlayerConfig().DoubleClickFunction = 0;
    main_->SetScreenMode(TScreenMode::kFullScreen);
    ASSERT_TRUE(fullscreen_->isVisible());
    const QPointF centre = QRectF(fullscreen_->rect()).center();
    // One notch up: angleDelta (0, 120), no pixel delta, no buttons.
    QWheelEvent wheel(centre, fullscreen_->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(fullscreen_.get(), &wheel);
    EXPECT_EQ(louder, 1) << "the wheel runs the main form's wheel function";
    QTest::mouseDClick(fullscreen_.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTest::mouseRelease(fullscreen_.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // Exactly 1: the function runs once for the double click, not once per press.
    EXPECT_EQ(fronts, 1) << "the double click runs the double-click function";

    // Escape leaves full screen, and the skin follows the video window again.
    QTest::keyClick(fullscreen_.get(), Qt::Key_Escape);
    EXPECT_FALSE(fullscreen_->isVisible());
    EXPECT_TRUE(video_->isVisible());
    EXPECT_EQ(main_->SkinAnchor(), video_.get());
}

// Bring to front restores a minimised video window and sends the editor a forward request. A later
// hand-over from the command line activates the full-screen window.
TEST_F(PlayerWindowsTest, BringingThePlayerForwardRestoresItTellsTheEditorAndRaisesTheFullScreen) {
    int editorForwards = 0;
    const auto editor = AttachEditor(editorForwards);
    video_->showMinimized();
    ASSERT_TRUE(video_->isMinimized());
    main_->MainActions().Find("Ac_BringToFront")->trigger();
    EXPECT_FALSE(video_->isMinimized());
    EXPECT_GE(editorForwards, 1) << "the editor was told to come forward";

    // A hand-over while in full screen brings the full-screen window forward.
    main_->SetScreenMode(TScreenMode::kFullScreen);
    // Another window is activated first, so the full-screen window only becomes active if the
    // hand-over raised it.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Handle 0: the command comes with no sender window.
    main_->ProcessCommandLine("/CMD:SHOWVIDEOWIN", 0);
    EXPECT_TRUE(QTest::qWaitForWindowActive(fullscreen_.get()));
    main_->ProcessCommandLine("/EDITMODE:OFF", 0);
}

// Hide and show scripts touch the real windows in both modes without changing the mode. Position
// and size scripts act on the outer frame and, repeated, give the same result.
TEST_F(PlayerWindowsTest, VideoScriptsHideShowPlaceAndSizeTheRealWindowsWithoutAModeSwitch) {
    // value and output are shared by every run; RunScript is expected to return 1 each time.
    TGrVariant value(250);
    TGrVariant output(250);
    const auto run = [&](std::u16string_view text) {
        return main_->Bridge().RunScript(text, nullptr, value, output);
    };
    struct Case {
        int32_t mode;
        QWidget* shown;
    };
    const Case cases[] = {{TScreenMode::kWindow, video_.get()},
                          {TScreenMode::kFullScreen, fullscreen_.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        main_->SetScreenMode(c.mode);
        EXPECT_EQ(run(u"video.hide"), 1);
        EXPECT_FALSE(video_->isVisible());
        EXPECT_FALSE(fullscreen_->isVisible());
        EXPECT_EQ(run(u"video.show"), 1);
        EXPECT_TRUE(c.shown->isVisible());
        // In full screen, show brings back only the full-screen window; the video window stays
        // hidden.
        EXPECT_EQ(video_->isVisible(), c.shown == video_.get()) << "showing switches no mode";
        EXPECT_EQ(main_->SkinAnchor(), c.shown);
    }
    main_->SetScreenMode(TScreenMode::kWindow);
    EXPECT_EQ(run(u"video.showborder(1)"), 1);
    // The native frame's extra size. It is empty where the platform draws no decoration, and then
    // frame and client geometry coincide.
    const QSize frame = video_->frameGeometry().size() - video_->size();
    if (frame.isEmpty()) {
        std::cout << "[ NOTE ] this platform gives the window no frame: the frame sizes below are equal\n";
    }
    // Taken once, so any growth from a repeated position call would fail the check.
    const QSize size = video_->frameGeometry().size();
    // Repeated three times: a call that added the frame offset again on each run would move the
    // window further every time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run(u"video.position(300, 200)"), 1);
        EXPECT_EQ(video_->frameGeometry(), QRect(QPoint(300, 200), size)) << "the frame keeps its size";
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run(u"video.size(500, 400)"), 1);
        // The script size is the frame's outer size, so the client area is smaller by the frame.
        EXPECT_EQ(video_->frameGeometry(), QRect(300, 200, 500, 400)) << "the frame is the size asked for";
    }
}

// The video window has a sizing border from the start: a drag from its right edge or bottom-right corner
// resizes it by those edges. "showborder 0" takes the border away (the title bar and the picture reach the
// window's edges, a drag there resizes nothing) and "showborder 1" gives the same border back; the window
// keeps its outer size.
TEST_F(PlayerWindowsTest, TheVideoWindowsSizingBorderResizesItAndScriptsTakeItAwayAndBack) {
    // For the start state, showborder(0) and showborder(1), the test checks the outer size, the
    // insets of the title bar and panel, and drags on the right and corner grips.
    TGrVariant value(250);
    TGrVariant output(250);
    const auto run = [&](std::u16string_view text) {
        return main_->Bridge().RunScript(text, nullptr, value, output);
    };
    const QRect start(100, 100, 400, 300);
    video_->setGeometry(start);
    video_->show();
    // Drags from that point of the window by (20, 10); false when no grip of that name is shown.
    const auto drag = [this](const char* grip, QPoint at) {
        QWidget* target = video_->findChild<QWidget*>(grip);
        // A grip that is missing or hidden counts as no border, and no events are sent.
        if (target == nullptr || !target->isVisible()) {
            return false;
        }
        const QPoint from = video_->mapToGlobal(at);
        const QPoint to = from + QPoint(20, 10);
        const auto send = [target](QEvent::Type type, QPoint global, Qt::MouseButton button,
                                   Qt::MouseButtons held) {
            QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        return true;
    };
    const QWidget* caption = video_->findChild<QWidget*>("Pn_Caption");
    const QWidget* panel = video_->findChild<QWidget*>("Pn_Video");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(panel, nullptr);
    // The first step has an empty script, so the check runs on the window's starting state.
    const struct {
        std::u16string_view script; // none: as the window starts
        bool border;
    } steps[] = {{u"", true}, {u"video.showborder(0)", false}, {u"video.showborder(1)", true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.border);
        if (!step.script.empty()) {
            EXPECT_EQ(run(step.script), 1);
        }
        // The inset of title bar and panel: kBand with a border, 0 without.
        const int band = step.border ? TEdgeResize::kBand : 0;
        EXPECT_EQ(video_->size(), start.size()) << "the outer size stays";
        EXPECT_EQ(caption->geometry().topLeft(), QPoint(band, band));
        // bottomRight is one less than the edge: a 400-by-300 window gives (399 - band, 299 -
        // band).
        EXPECT_EQ(panel->geometry().bottomRight(), QPoint(399 - band, 299 - band));
        // The right grip at x 399 follows only the 20 horizontal pixels of the drag, so the height
        // stays.
        EXPECT_EQ(drag("Sz_Right", {399, 150}), step.border);
        EXPECT_EQ(video_->geometry(), step.border ? start.adjusted(0, 0, 20, 0) : start) << "the right edge";
        // Back to the start place after each drag, so the next check measures from the same
        // rectangle.
        video_->setGeometry(start);
        // At (396, 298) the corner grip takes both parts of the drag: 400 by 300 becomes 420 by
        // 310.
        EXPECT_EQ(drag("Sz_Bottom", {396, 298}), step.border);
        EXPECT_EQ(video_->geometry(), step.border ? start.adjusted(0, 0, 20, 10) : start) << "the corner";
        video_->setGeometry(start);
    }
}

TEST_F(PlayerWindowsTest, TheUserClosesNeitherVideoWindow) {
    // close() returns false when the close is refused, and the window must stay shown.
    for (QWidget* window : {static_cast<QWidget*>(video_.get()), static_cast<QWidget*>(fullscreen_.get())}) {
        window->show();
        EXPECT_FALSE(window->close()) << window->objectName().toStdString();
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(PlayerWindowsTest, TheTitleBarShowsTwoNumbersOfAMessage) {
    // The high word 200 and the low word 100 show as "100 - 200", low word first.
    const win::LRESULT answer =
        win::SendMessage(video_->PanelHandle(), TVideo::kMsgCaptionNumbers, 0, (200 << 16) | 100);
    EXPECT_EQ(video_->CaptionText(), "100 - 200");
    EXPECT_EQ(answer, 0x00010001);
    // All bits set gives 65535 for both words, so each is read unsigned.
    win::SendMessage(video_->PanelHandle(), TVideo::kMsgCaptionNumbers, 0,
                     static_cast<win::LPARAM>(0xFFFFFFFFu));
    EXPECT_EQ(video_->CaptionText(), "65535 - 65535");
}

// The background shows only when switched on and a picture is set. It follows the panel's
// geometry, stays off through resizes once off, and fills the full-screen window there.
TEST_F(PlayerWindowsTest, TheBackgroundCoversThePanelOnlyWhileOnWithAPicture) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    TBackgroundImage& back = video_->Background();
    video_->show();
    // With no picture, switching on still leaves the background hidden.
    video_->SetBackgroundBitmap(nullptr);
    video_->UpdateBackground(1);
    EXPECT_FALSE(back.isVisible()) << "no picture";
    video_->SetBackgroundBitmap(&picture);
    // With a picture, -1 also shows the background, as 1 does.
    video_->UpdateBackground(-1);
    EXPECT_TRUE(back.isVisible());
    video_->resize(600, 400);
    EXPECT_EQ(back.geometry(), video_->findChild<QWidget*>("Pn_Video")->geometry()) << "it follows the panel";
    // grab() renders the widget, so the pixel shows the picture really painted: the 8-by-8 blue
    // fill.
    EXPECT_EQ(back.grab().toImage().pixelColor(3, 3), QColor(Qt::blue));
    video_->UpdateBackground(0);
    video_->resize(500, 300);
    EXPECT_FALSE(back.isVisible()) << "off stays off after a resize";

    fullscreen_->SetBackgroundBitmap(&picture);
    main_->SetScreenMode(TScreenMode::kFullScreen);
    // Here the full-screen window's background covers its whole client rectangle, not a panel.
    fullscreen_->UpdateBackground(1);
    EXPECT_TRUE(fullscreen_->Background().isVisible());
    EXPECT_EQ(fullscreen_->Background().geometry(), fullscreen_->rect());
}

// Hiding is timed on clock_, so the test steps time exactly. The delay is reached at 3000 ms, not
// before.
TEST_F(PlayerWindowsTest, TheCursorHidesAfterTheMouseRestsOverTheVideo) {
    video_->setGeometry(200, 200, 400, 300);
    video_->show();
    // Starts a 3000 ms wait that runs on the manual clock, not on wall time.
    video_->SetMouseHide(true, 3000);
    const QPoint overVideo = video_->geometry().center();
    MovePointer(overVideo);
    EXPECT_TRUE(video_->MouseHidePending());
    calls_.clear();
    // At 2999 ms the cursor is still shown. One more millisecond reaches 3000, and it hides.
    clock_.Advance(2999);
    EXPECT_TRUE(main_->MouseCursorShown());
    clock_.Advance(1);
    EXPECT_FALSE(main_->MouseCursorShown());
    EXPECT_EQ(video_->windowHandle()->cursor().shape(), Qt::BlankCursor);
    // The blank cursor is set on the window, leaving the application's override stack untouched.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the override stack is the wait cursor's";
    // Calls were cleared before the wait, so exactly one hide order reaches the core.
    EXPECT_EQ(Count("order 112"), 1u) << "the core hides its cursor too";

    // Any move shows the cursor again.
    MovePointer(overVideo + QPoint(5, 5));
    EXPECT_TRUE(main_->MouseCursorShown());
    EXPECT_NE(video_->windowHandle()->cursor().shape(), Qt::BlankCursor);

    // A press on the video stops the wait.
    auto* panel = video_->findChild<QWidget*>("Pn_Video");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), panel->mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Delivered synchronously, so the pending wait is already cancelled when checked.
    QApplication::sendEvent(panel, &press);
    EXPECT_FALSE(video_->MouseHidePending());

    // Resting elsewhere (the second monitor's empty desktop) keeps the cursor.
    MovePointer(TwoScreens::kSecond.center());
    video_->SetMouseHide(true, 3000);
    clock_.Advance(3000);
    EXPECT_TRUE(main_->MouseCursorShown());

    // With hiding off, moves do not start the wait.
    video_->SetMouseHide(false, 3000);
    MovePointer(overVideo);
    EXPECT_FALSE(video_->MouseHidePending());
}

// The core's cursor order and the player's own hiding move one count: what one hides the other shows
// back, the video panel and the full-screen window blank and come back together, and the player's
// state is the count's.
TEST_F(PlayerWindowsTest, TheCoreAndThePlayerHideThePointerThroughOneCount) {
    // Hides and shows from the core and from the player are mixed. The three cursor shapes and
    // MouseCursorShown are checked after each one.
    IVideoControl* core = main_->PlayControl()->Controllers().Video.get();
    ASSERT_NE(core, nullptr);
    video_->setGeometry(200, 200, 400, 300);
    video_->show();
    const QPoint overVideo = video_->geometry().center();
    MovePointer(overVideo);
    // Looked up each time, because ShowSurface below can put a different panel in place.
    const auto panel = [this] { return video_->findChild<QWidget*>("Pn_Video"); };
    // The cursor of the video panel, of the full-screen window, and the one the video window shows
    // under the pointer.
    const auto pointers = [&] {
        return std::vector<Qt::CursorShape>{panel()->cursor().shape(), fullscreen_->cursor().shape(),
                                            video_->windowHandle()->cursor().shape()};
    };
    const std::vector<Qt::CursorShape> blank(3, Qt::BlankCursor);
    const std::vector<Qt::CursorShape> arrow(3, Qt::ArrowCursor);
    ASSERT_EQ(pointers(), arrow);

    // A hide from the core blanks all three, and the player's state follows.
    EXPECT_EQ(core->ShowCursor(false), -1) << "the engine has no video window of its own to hide it over";
    EXPECT_EQ(pointers(), blank) << "hidden by the core";
    EXPECT_FALSE(main_->MouseCursorShown());
    MovePointer(overVideo + QPoint(5, 5));
    // A player move shows what the core hid.
    EXPECT_EQ(pointers(), arrow) << "shown by the player's own move";

    main_->ShowMouseCursor(false);
    EXPECT_EQ(pointers(), blank) << "hidden by the player";
    // A show from the core brings back what the player hid.
    EXPECT_EQ(core->ShowCursor(true), -1);
    EXPECT_EQ(pointers(), arrow) << "shown by the core";
    EXPECT_TRUE(main_->MouseCursorShown());

    // A panel made for a new surface while the pointer is hidden starts blank.
    main_->ShowMouseCursor(false);
    // The new panel takes the hidden state at creation, so it starts blank.
    video_->ShowSurface(std::make_shared<plat::video::VideoSurface>());
    EXPECT_EQ(pointers(), blank);
    main_->ShowMouseCursor(true);
    EXPECT_EQ(pointers(), arrow);

    // In full screen the pointer over it goes with the core's order and comes back on a move.
    main_->SetScreenMode(TScreenMode::kFullScreen);
    const QPoint overFullScreen = fullscreen_->geometry().center();
    MovePointer(overFullScreen);
    // In full screen, the core's order blanks the cursor of the window under the pointer, and a
    // move brings it back.
    core->ShowCursor(false);
    EXPECT_EQ(fullscreen_->windowHandle()->cursor().shape(), Qt::BlankCursor);
    MovePointer(overFullScreen + QPoint(5, 5));
    EXPECT_EQ(fullscreen_->windowHandle()->cursor().shape(), Qt::ArrowCursor);
}

// Resetting pulls windows that stick out of their monitor back to its edges: off the right and
// bottom, off the left, and off the top.
TEST_F(PlayerWindowsTest, ResettingPlacesBringsTheWindowsBackOntoTheirMonitor) {
    TChapters chapters;
    // A local chapters form is registered here and unregistered before it goes out of scope.
    main_->SetChaptersForm(&chapters);
    video_->setGeometry(2200, 650, 400, 300);
    box_->move(-300, 100);
    chapters.move(100, -200);
    main_->ResetWindowsPosition();
    // The window spans 2200 to 2600 by 650 to 950. It is moved so it ends at 2304 and 720, the
    // second monitor's corner going by this expectation: x 1904, y 420.
    EXPECT_EQ(video_->geometry(), QRect(2304 - 400, 720 - 300, 400, 300));
    // Only the offending coordinate is clamped: x -300 becomes 0, y stays 100.
    EXPECT_EQ(box_->pos(), QPoint(0, 100));
    EXPECT_EQ(chapters.pos(), QPoint(100, 0));
    main_->SetChaptersForm(nullptr);
}

// The restore message un-minimises the window of the current mode and places it wholly on its
// monitor. In full screen it shows the full-screen window, not the video window.
TEST_F(PlayerWindowsTest, RestoringShowsTheWindowOfTheScreenModeWhollyOnItsMonitor) {
    video_->setGeometry(2200, 600, 400, 300);
    video_->showMinimized();
    // Sent synchronously, so the result is in place when the checks run.
    win::SendMessage(main_->Handle(), TDVDMain::kMsgRestore, 0, 0);
    EXPECT_FALSE(video_->isMinimized());
    EXPECT_TRUE(video_->isVisible());
    // From (2200, 600), the same clamp gives (1904, 420).
    EXPECT_EQ(video_->geometry(), QRect(2304 - 400, 720 - 300, 400, 300));

    main_->SetScreenMode(TScreenMode::kFullScreen);
    // Hidden by hand, so only the restore message can show it again.
    fullscreen_->hide();
    win::SendMessage(main_->Handle(), TDVDMain::kMsgRestore, 0, 0);
    EXPECT_TRUE(fullscreen_->isVisible());
    EXPECT_FALSE(video_->isVisible()) << "full screen stays full screen";
}

// Minimising a main window minimises the player once, whatever the player changes itself meanwhile;
// bringing one back restores it once (the editor is told once). A hidden window's state is no user's
// minimising. In full screen the full-screen window stays minimised: a start without arguments brings
// the player back, a hand-over of a command does not.
TEST_F(PlayerWindowsTest, ThePlayerMinimisesAndComesBackOnceAsOne) {
    int editorForwards = 0;
    const auto editor = AttachEditor(editorForwards);
    video_->show();
    video_->showMinimized();
    ASSERT_TRUE(main_->ApplicationMinimized());
    // A second minimise and then a restore: the editor count must end at 1, not 2.
    video_->showMinimized();
    video_->showNormal();
    EXPECT_FALSE(main_->ApplicationMinimized());
    EXPECT_FALSE(video_->isMinimized());
    EXPECT_EQ(editorForwards, 1) << "restored once";

    // Setting the state of a hidden window is not a user minimising, so the player stays restored.
    fullscreen_->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(main_->ApplicationMinimized()) << "the hidden full-screen window";
    fullscreen_->setWindowState(Qt::WindowNoState);

    main_->SetScreenMode(TScreenMode::kFullScreen);
    fullscreen_->showMinimized();
    ASSERT_TRUE(main_->ApplicationMinimized());
    EXPECT_TRUE(fullscreen_->isMinimized());
    TPlayerStartup::SendCommandLineToWindow(main_->Handle(), "/CMD:GETTIME");
    EXPECT_TRUE(main_->ApplicationMinimized()) << "a command leaves the player minimised";
    // An empty command line brings the player back in full-screen mode and tells the editor a
    // second time.
    TPlayerStartup::SendCommandLineToWindow(main_->Handle(), "");
    EXPECT_FALSE(main_->ApplicationMinimized());
    EXPECT_TRUE(fullscreen_->isVisible());
    EXPECT_FALSE(fullscreen_->isMinimized());
    EXPECT_FALSE(video_->isVisible()) << "full screen stays full screen";
    EXPECT_EQ(editorForwards, 2);
    main_->ProcessCommandLine("/EDITMODE:OFF", 0);
}

// Each case sets a place and the stay-on-top flag. The hint is expected only when asked and when
// the window does not end at a monitor's bottom-right corner. Changing Qt window flags can hide a
// widget, so visibility and place are checked too.
TEST_F(PlayerWindowsTest, TheVideoStaysOnTopUnlessItFillsItsMonitorToTheCorner) {
    struct Case {
        const char* name;
        QRect place;
        bool flag;
        bool onTop;
    };
    const Case cases[] = {
        {"asked", QRect(1100, 100, 400, 300), true, true},
        {"not asked", QRect(1100, 100, 400, 300), false, false},
        {"fills the second monitor", TwoScreens::kSecond, true, false},
        {"ends at the second's corner", QRect(1904, 420, 400, 300), true, false},
        {"ends at the first's corner", QRect(624, 468, 400, 300), true, false},
    };
    video_->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        video_->setGeometry(c.place);
        main_->SetVideoStayOnTop(c.flag);
        EXPECT_EQ(video_->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop);
        EXPECT_TRUE(video_->isVisible());
        EXPECT_EQ(video_->geometry(), c.place) << "place and size stay";
    }
}

// An error of the core while opening reaches the message box; the player goes on.
TEST_F(PlayerWindowsTest, AFileThatCannotPlayIsReportedInTheMessageBox) {
    // The file does not exist in the private folder, so opening it has to fail.
    main_->OpenFile((root_ / "missing.avi").string());
    // qWaitFor processes events for up to 20000 ms, since the error reaches the box
    // asynchronously.
    ASSERT_TRUE(QTest::qWaitFor([this] { return box_->isVisible(); }, 20000)) << "no message";
    // The message must say something beyond whitespace.
    EXPECT_FALSE(box_->Text().trimmed().isEmpty());
    EXPECT_TRUE(video_->isVisible());
    main_->SetScreenMode(TScreenMode::kFullScreen);
    EXPECT_TRUE(fullscreen_->isVisible()) << "still usable";
}

// /SILENT silences both boxes: errors are not shown and the question is answered yes at once.
// /SILENTOFF shows errors again, and the text keeps its non-ASCII characters.
TEST_F(PlayerWindowsTest, SilentAndSilentOffSwitchBothBoxes) {
    main_->ProcessCommandLine("/SILENT", 0);
    EXPECT_TRUE(box_->Silent());
    EXPECT_TRUE(yesNo_->Silent());
    main_->ShowError(u"not shown");
    EXPECT_FALSE(box_->isVisible());
    EXPECT_EQ(yesNo_->Ask("Clear", "", "", true), TYesNo::kYes);
    main_->ProcessCommandLine("/SILENTOFF", 0);
    EXPECT_FALSE(box_->Silent());
    EXPECT_FALSE(yesNo_->Silent());
    main_->ShowError(u"Fichier \u00e9trange");
    EXPECT_TRUE(box_->isVisible());
    // The shown text is the message with a newline in front.
    EXPECT_EQ(box_->Text(), QString::fromUtf16(u"\nFichier \u00e9trange"));
}

// With the video on the second monitor the aspect dialog first shows there, and "Centered" centres the
// rectangle in the frame the core lays it out in, the primary screen's size, which the core fits to
// the video window: the picture is then centred on the second monitor too.
TEST_F(PlayerWindowsTest, TheAspectDialogWorksOnTheVideosMonitor) {
    // Places the video window 100 pixels inside the second monitor's top-left corner.
    video_->move(TwoScreens::kSecond.topLeft() + QPoint(100, 100));
    // The dialog form is built locally, registered for the test, and unregistered before it goes.
    TZoom zoom(main_->AspectDialog(), main_->InfoDialogs().Choosers(), main_->ScreenModes());
    main_->AspectDialog().SetForm(&zoom);
    main_->AspectDialog().InitAfterForms();
    main_->MainActions().Find("Ac_EnterAspectRatio")->trigger();
    EXPECT_TRUE(zoom.isVisible());
    // The dialog's centre on the second monitor shows it opened next to the video.
    EXPECT_TRUE(TwoScreens::kSecond.contains(zoom.geometry().center()));

    // Each click toggles its box once from the dialog's current state.
    zoom.findChild<QCheckBox*>("Ch_UseDefaultSize")->click();
    zoom.findChild<QSpinBox*>("Ud_Width")->setValue(640);
    zoom.findChild<QSpinBox*>("Ud_Height")->setValue(360);
    zoom.findChild<QCheckBox*>("Ch_Centered")->click();
    TAspectSettings applied{};
    main_->PlayControl()->Controllers().Video->GetAspectSettings(&applied);
    // Integer centring in the primary frame: for a 1024-wide frame, (1024 - 640) / 2 = 192.
    EXPECT_EQ(applied.Left, (TwoScreens::kFirst.width() - 640) / 2);
    EXPECT_EQ(applied.Top, (TwoScreens::kFirst.height() - 360) / 2);
    // Moving the video window down leaves a centred rectangle's top unchanged.
    main_->MainActions().Find("Ac_VideoWindowDown")->trigger();
    main_->PlayControl()->Controllers().Video->GetAspectSettings(&applied);
    EXPECT_EQ(applied.Top, (TwoScreens::kFirst.height() - 360) / 2) << "centred stays centred";
    main_->AspectDialog().SetForm(nullptr);
    // With the form unregistered, the aspect-ratio action is disabled.
    EXPECT_EQ(main_->MainActions().Find("Ac_EnterAspectRatio")->isEnabled(), false)
        << "no dialog: no command";
}

} // namespace
