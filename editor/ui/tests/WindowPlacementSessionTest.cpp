// The editor's windows as a window manager (openbox, with the settings it ships with) frames and places
// them, driven from outside: the main window of a first start stands whole on its screen, a dialog
// shown, closed and shown again comes back where it was, every time, every window whose place the editor
// keeps in "Pellit.ini" comes back where its frame stood, start after start, and a kept place with the
// title bar above the screen comes back on it.
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/tests/SessionFolders.h"
#include "editor/ui/tests/XSession.h"
#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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

    // The editor on the profile, its main window shown with the profile's first title.
    void StartEditor(const std::string& profile) {
        editor_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{PELLIT3_PROGRAM, "/O:\"" + profile + "\""},
            folders_.Environment(x_.Display()));
        main_ = x_.WaitWindow("Pellit - Title 1", editor_->Pid());
        ASSERT_FALSE(main_.empty()) << "the main window shows";
    }

    // The events grid takes the keys with its first row current: a click on its empty foot (it fills the
    // bottom of the main window), then Ctrl+Home.
    void OnGrid(const std::string& keys) const {
        x_.Focus(main_);
        x_.Click(main_, 480, x_.Geometry(main_).height() - 40);
        x_.XDo("key ctrl+Home " + keys);
    }

    // Keys pressed on the main window.
    void OnMain(const std::string& keys) const {
        x_.Focus(main_);
        x_.XDo("key " + keys);
    }

    // The file menu (its title at the menu bar's left end) and "Close", its last item.
    void CloseEditor() {
        x_.Focus(main_);
        x_.Click(main_, 18, 10);
        x_.XDo("key Up Return");
        ASSERT_TRUE(editor_->WaitExit(30s).has_value()) << "the editor ends";
        editor_.reset();
    }

    // The place the settings file keeps for the form.
    std::optional<QPoint> KeptPlace(const std::string& form) const {
        IniFile ini;
        if (!ini.Load(SettingsFile().c_str()) || !ini.SectionExists(form)) {
            return std::nullopt;
        }
        return QPoint(ini.ReadInteger(form, "X", -1), ini.ReadInteger(form, "Y", -1));
    }

    std::string SettingsFile() const { return (folders_.Program() / "ini" / "Pellit.ini").string(); }

    SessionFolders folders_{std::filesystem::path(PELLIT3_PROGRAM).parent_path()};
    XSession x_;
    std::unique_ptr<ChildProcess> editor_;
    std::string main_;
};

std::string Text(const std::optional<QPoint>& place) {
    return place ? std::to_string(place->x()) + "," + std::to_string(place->y()) : "none";
}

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
    ASSERT_NO_FATAL_FAILURE(StartEditor(path));
    const struct {
        const char* name;
        std::function<void()> show;
        const char* title;
    } dialogs[] = {
        {"find", [&] { OnGrid("ctrl+f"); }, "Find$"},
        {"event editor", [&] { OnGrid("Return"); }, "Event editor"},
        // The file menu (its title at the menu bar's left end) and its "Configuration..." item.
        {"settings",
         [&] {
             x_.Focus(main_);
             x_.Click(main_, 18, 10);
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
    editor_->Kill(SIGTERM);
    EXPECT_TRUE(editor_->WaitExit(30s).has_value());
}

// A window whose place the editor keeps: its section in the settings file, its title, how the user shows it
// (nothing for the windows shown at start) and where the window manager moves it at the first start.
struct KeptWindow {
    const char* form;
    const char* title;
    std::function<void()> show;
    QPoint movedTo;
};

TEST_F(WindowPlacementSessionTest, EveryKeptWindowComesBackWhereItStoodStartAfterStart) {
    constexpr int kRestarts = 5;
    const std::string profile = folders_ / "p.zds";
    ASSERT_TRUE(WriteEditorFixture(profile, {{1000, "Hello world"}, {2000, "Nothing"}}));
    const KeptWindow windows[] = {
        {"EventEditor", "Event editor", [&] { OnGrid("Return"); }, {700, 60}},
        {"ProfileTree", "Profile Explorer", [&] { OnMain("F6"); }, {1250, 300}},
        {"ProfileBar", "Profile$", nullptr, {1360, 250}},
        {"Video", "Video$", [&] { OnMain("F2"); }, {60, 560}},
        // The main window's "Synchronize Subtitles" button, on its left.
        {"Sync", "Synchronize Subtitle Track", [&] { x_.Click(main_, 110, 267); }, {40, 40}},
    };
    // form -> where its frame stood at the start before.
    std::map<std::string, std::optional<QPoint>> stood;
    for (int start = 0; start <= kRestarts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_NO_FATAL_FAILURE(StartEditor(profile));
        std::map<std::string, std::string> shown;
        for (const KeptWindow& kept : windows) {
            if (kept.show && !x_.HasWindow(kept.title, editor_->Pid())) {
                kept.show();
            }
            shown[kept.form] = x_.WaitWindow(kept.title, editor_->Pid());
            ASSERT_FALSE(shown[kept.form].empty()) << kept.form << " shows";
        }
        for (const KeptWindow& kept : windows) {
            const std::string& window = shown[kept.form];
            if (start == 0) {
                // Moved as a user drags it.
                ASSERT_TRUE(x_.MoveFrame(window, kept.movedTo));
                ASSERT_TRUE(WaitUntil([&] { return Framed(window).topLeft() == kept.movedTo; }, 10s))
                    << kept.form << " moved to " << Text(kept.movedTo) << " stands at "
                    << Text(Framed(window).topLeft());
                stood[kept.form] = kept.movedTo;
            } else {
                EXPECT_TRUE(WaitUntil([&] { return Framed(window).topLeft() == stood[kept.form]; }, 10s))
                    << kept.form << " stands at " << Text(Framed(window).topLeft()) << ", not at "
                    << Text(stood[kept.form]) << " where it stood";
            }
        }
        std::map<std::string, std::optional<QPoint>> now;
        for (const KeptWindow& kept : windows) {
            now[kept.form] = Framed(shown[kept.form]).topLeft();
        }
        if (start == kRestarts) {
            x_.Screenshot("placement-kept-windows");
        }
        ASSERT_NO_FATAL_FAILURE(CloseEditor());
        for (const KeptWindow& kept : windows) {
            EXPECT_EQ(Text(KeptPlace(kept.form)), Text(now[kept.form]))
                << kept.form << "'s kept place is its frame's";
        }
        stood = now;
    }
}

// The settings file keeps places with the title bar above the screen (the event editor's after it climbed)
// or left of it: each window comes back with its frame whole on the screen.
TEST_F(WindowPlacementSessionTest, AKeptPlaceWithTheTitleBarOffTheScreenComesBackOnIt) {
    const std::string profile = folders_ / "p.zds";
    ASSERT_TRUE(WriteEditorFixture(profile, {{1000, "Hello world"}, {2000, "Nothing"}}));
    std::ofstream(SettingsFile(), std::ios::app)
        << "\r\n[EventEditor]\r\nX=300\r\nY=-15\r\nWidth=640\r\nHeight=300\r\nState=Normal\r\n"
        << "[ProfileTree]\r\nX=-30\r\nY=-40\r\nWidth=200\r\nHeight=400\r\nState=Normal\r\n";
    ASSERT_NO_FATAL_FAILURE(StartEditor(profile));
    const struct {
        const char* title;
        std::function<void()> show;
    } windows[] = {
        {"Event editor", [&] { OnGrid("Return"); }},
        {"Profile Explorer", [&] { OnMain("F6"); }},
    };
    for (const auto& kept : windows) {
        SCOPED_TRACE(kept.title);
        if (!x_.HasWindow(kept.title, editor_->Pid())) {
            kept.show();
        }
        const std::string window = x_.WaitWindow(kept.title, editor_->Pid());
        ASSERT_FALSE(window.empty());
        const QRect screen(QPoint(0, 0), kScreen);
        EXPECT_TRUE(WaitUntil(
            [&] { return !x_.FrameExtents(window).isNull() && screen.contains(Framed(window)); }, 10s))
            << "the framed window, " << Text(Framed(window)) << ", on the screen of " << Text(screen);
    }
    x_.Screenshot("placement-title-bars-on-screen");
    ASSERT_NO_FATAL_FAILURE(CloseEditor());
}

} // namespace
