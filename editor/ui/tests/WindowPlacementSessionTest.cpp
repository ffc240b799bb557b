// The editor's windows as a window manager (openbox, with the settings it ships with) frames and places
// them, driven from outside: the main window of a first start stands whole on its screen, and a dialog
// shown, closed and shown again comes back where it was, every time.
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/tests/SessionFolders.h"
#include "editor/ui/tests/XSession.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using namespace std::chrono_literals;

std::string Text(const QRect& rect) {
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " +
           std::to_string(rect.x()) + "," + std::to_string(rect.y());
}

class WindowPlacementSessionTest : public ::testing::Test {
protected:
    static constexpr QSize kScreen{1600, 1000};

    void SetUp() override {
        if (const std::string missing = XSession::MissingWindowManager(); !missing.empty()) {
            GTEST_SKIP() << "a session with a window manager needs it: " << missing;
        }
        ASSERT_TRUE(x_.Start(kScreen.width(), kScreen.height())) << "Xvfb did not start";
        ASSERT_TRUE(x_.StartWindowManager(folders_ / "wm")) << "openbox did not start";
    }

    // The window with the frame the manager put around it.
    QRect Framed(const std::string& window) const {
        return x_.Geometry(window).marginsAdded(x_.FrameExtents(window));
    }

    // Where the window stands once the manager placed it and the program is done with it: the same place
    // and size read twice in a row.
    QRect Settled(const std::string& window) const {
        QRect last;
        WaitUntil(
            [&] {
                const QRect now = x_.Geometry(window);
                const bool same = now == last;
                last = now;
                return same;
            },
            10s);
        return last;
    }

    SessionFolders folders_{std::filesystem::path(PELLIT3_PROGRAM).parent_path()};
    XSession x_;
};

TEST_F(WindowPlacementSessionTest, TheMainWindowOfAFirstStartStandsWholeOnTheScreen) {
    ChildProcess editor({PELLIT3_PROGRAM}, folders_.Environment(x_.Display()));
    const std::string main = x_.WaitWindow("Pellit - EventList Editor");
    ASSERT_FALSE(main.empty());
    // Read once the manager has framed it and the start is over (the profile's window, shown last, is
    // up): before that, a window not yet placed stands at the screen's corner.
    ASSERT_TRUE(WaitUntil([&] { return !x_.FrameExtents(main).isNull(); }, 10s)) << "the manager frames it";
    ASSERT_FALSE(x_.WaitWindow("Profile$").empty());
    Settled(main);
    const QRect screen(QPoint(0, 0), kScreen);
    EXPECT_TRUE(screen.contains(Framed(main)))
        << "the framed main window, " << Text(Framed(main)) << ", on the screen of " << Text(screen);
    x_.Screenshot("placement-first-main-window");
    editor.Kill(SIGTERM);
    EXPECT_TRUE(editor.WaitExit(30s).has_value());
}

TEST_F(WindowPlacementSessionTest, ADialogShownAgainComesBackWhereItWas) {
    const std::string path = folders_ / "p.zds";
    ASSERT_TRUE(WriteEditorFixture(path, {{1000, "Hello world"}, {2000, "Nothing"}}));
    ChildProcess editor({PELLIT3_PROGRAM, "/O:\"" + path + "\""}, folders_.Environment(x_.Display()));
    const std::string main = x_.WaitWindow("Pellit - Title 1");
    ASSERT_FALSE(main.empty());
    // The events grid takes the keys with its first row current: a click on its empty foot (it fills
    // the bottom of the main window), then Ctrl+Home.
    const auto onGrid = [&](const std::string& keys) {
        x_.Focus(main);
        x_.Click(main, 480, x_.Geometry(main).height() - 40);
        x_.XDo("key ctrl+Home " + keys);
    };
    const struct {
        const char* name;
        std::function<void()> show;
        const char* title;
    } dialogs[] = {
        {"find", [&] { onGrid("ctrl+f"); }, "Find$"},
        {"event editor", [&] { onGrid("Return"); }, "Event editor"},
        // The file menu (its title at the menu bar's left end) and its "Configuration..." item.
        {"settings",
         [&] {
             x_.Focus(main);
             x_.Click(main, 18, 10);
             x_.XDo("key c");
         },
         "Configuration"},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        QRect first;
        for (int showing = 1; showing <= 3; ++showing) {
            dialog.show();
            const std::string shown = x_.WaitWindow(dialog.title);
            ASSERT_FALSE(shown.empty()) << "showing " << showing;
            const QRect place = Settled(shown);
            if (showing == 1) {
                first = place;
                x_.Screenshot(std::string("placement-") + dialog.name);
            } else {
                EXPECT_EQ(Text(place), Text(first)) << "showing " << showing;
            }
            x_.Focus(shown);
            x_.XDo("key Escape");
            ASSERT_TRUE(WaitUntil([&] { return !x_.HasWindow(dialog.title); }, 10s)) << "it closes";
        }
    }
    editor.Kill(SIGTERM);
    EXPECT_TRUE(editor.WaitExit(30s).has_value());
}

} // namespace
