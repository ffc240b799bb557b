// The places the player keeps in "Form Pos.ini", on the real player under a window manager (openbox) on an
// X server of its own: every kept window, moved by the window manager as a user drags it, comes back where
// its frame stood, start after start, and the file keeps the frame's place; a kept place with the title
// bar above the screen comes back on it. A tool window iconified through the window manager comes back
// normal, where it stood and in front of the others when its command shows it, also after the player
// kept it iconified over a restart.
#include "tests/PlayerSession.h"
#include "platform/testing/XClientWindows.h"

#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using State = XClientWindows::State;

namespace {

constexpr int kRestarts = 5;

using Place = std::pair<int, int>;

std::string Text(const std::optional<Place>& place) {
    return place ? std::to_string(place->first) + "," + std::to_string(place->second) : "none";
}

class FormPlacesSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = PlayerSession::MissingWindowManager();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        session_ = std::make_unique<PlayerSession>("formplaces");
        ASSERT_TRUE(session_->StartServer()) << "Xvfb did not start";
        ASSERT_TRUE(session_->StartWindowManager()) << "openbox did not start";
        x_ = std::make_unique<XClientWindows>(session_->Display());
    }

    PlayerProbe& Probe() { return session_->Probe(); }

    // The player starts; its video window and the skin show.
    void Start(const std::vector<std::string>& arguments = {}) {
        ASSERT_TRUE(session_->StartPlayer(arguments)) << "the probe did not answer";
        ASSERT_TRUE(session_->WaitFor([&] { return IsShown("Video") && IsShown("MainForm"); }))
            << "the video window and the skin show";
    }

    void Quit() {
        ASSERT_TRUE(session_->QuitPlayer()) << "the player quit";
        Probe().Disconnect();
    }

    bool IsShown(const QString& name) {
        const unsigned long window = Probe().WindowId(name);
        return window != 0 && x_->StateOf(window) == State::Normal;
    }

    // Shows the window by its command, as a remote or a script does.
    void Show(const char* command, const QString& name) {
        ASSERT_EQ(Probe().Script(QString("cmd.") + command).result, 1) << command;
        ASSERT_TRUE(session_->WaitFor([&] { return IsShown(name); })) << name.toStdString() << " shows";
    }

    std::optional<Place> FrameOf(const QString& name) {
        const unsigned long window = Probe().WindowId(name);
        return window != 0 ? x_->FramePositionOf(window) : std::nullopt;
    }

    // The place the file keeps for the form.
    std::optional<Place> KeptPlace(const char* name) const {
        IniFile ini;
        if (!ini.Load((session_->Program() / "INI" / "Form Pos.ini").c_str()) || !ini.SectionExists(name)) {
            return std::nullopt;
        }
        return Place(ini.ReadInteger(name, "X", -1), ini.ReadInteger(name, "Y", -1));
    }

    std::string KeptState(const char* name) const {
        IniFile ini;
        ini.Load((session_->Program() / "INI" / "Form Pos.ini").c_str());
        return ini.ReadString(name, "State", "none");
    }

    // Whether no window without the window manager's "above the others" state stands over it.
    bool InFront(const QString& name) {
        const std::vector<unsigned long> stacking = x_->Stacking();
        const unsigned long window = Probe().WindowId(name);
        auto over = std::find(stacking.begin(), stacking.end(), window);
        if (window == 0 || over == stacking.end()) {
            return false;
        }
        return std::all_of(std::next(over), stacking.end(), [this](unsigned long other) {
            return x_->HasNetState(other, "_NET_WM_STATE_ABOVE");
        });
    }

    // The place nearest to `wanted` where the window's frame stands whole on the screen.
    Place OnScreen(const QString& name, Place wanted) {
        const auto [width, height] = x_->FrameSizeOf(Probe().WindowId(name)).value_or(std::make_pair(0, 0));
        return {std::clamp(wanted.first, 0, PlayerSession::kScreen.width() - width),
                std::clamp(wanted.second, 0, PlayerSession::kScreen.height() - height)};
    }

    std::unique_ptr<PlayerSession> session_;
    std::unique_ptr<XClientWindows> x_;
};

// A kept window, the command that shows it (none for the windows that show at start) and where the window
// manager moves its frame at the first start.
struct KeptWindow {
    const char* name;
    const char* command;
    Place movedTo;
};

const KeptWindow kKeptWindows[] = {
    {"Video", nullptr, {40, 30}},
    {"Playlist", "ShowPlayList", {930, 10}},
    {"FileMan", "ShowFileMan", {860, 400}},
    {"BookMark", "ManageBookmark", {420, 520}},
    {"Zoom", "EnterAspectRatio", {700, 40}},
    {"Config", "EnterConfig", {150, 130}},
    {"GoToPos", "GoToPos", {1000, 700}},
};

TEST_F(FormPlacesSessionTest, EveryKeptWindowComesBackWhereItStoodStartAfterStart) {
    // name -> where its frame stood at the start before.
    std::map<std::string, std::optional<Place>> stood;
    for (int start = 0; start <= kRestarts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        ASSERT_NO_FATAL_FAILURE(Start());
        for (const KeptWindow& kept : kKeptWindows) {
            if (kept.command != nullptr) {
                ASSERT_NO_FATAL_FAILURE(Show(kept.command, kept.name));
            }
        }
        if (start == 0) {
            // The user moves each window, whole on the screen, near the place the table gives it; the
            // skin's window follows the video window.
            for (const KeptWindow& kept : kKeptWindows) {
                const Place to = OnScreen(kept.name, kept.movedTo);
                ASSERT_TRUE(x_->AskMove(Probe().WindowId(kept.name), to.first, to.second));
                ASSERT_TRUE(session_->WaitFor([&] { return FrameOf(kept.name) == to; }))
                    << kept.name << " moved to " << Text(to) << ", stands at " << Text(FrameOf(kept.name));
                stood[kept.name] = to;
            }
            const QRect video = Probe().Rect("Video");
            ASSERT_TRUE(session_->WaitFor([&] {
                return FrameOf("MainForm") == Place(video.left(), video.bottom() + 1);
            })) << "the skin's window below the video window: "
                << Text(FrameOf("MainForm"));
            stood["MainForm"] = FrameOf("MainForm");
        } else {
            for (const auto& [name, place] : stood) {
                EXPECT_TRUE(session_->WaitFor([&] { return FrameOf(QString::fromStdString(name)) == place; }))
                    << name << " stands at " << Text(FrameOf(QString::fromStdString(name))) << ", not at "
                    << Text(place) << " where it stood";
            }
        }
        std::map<std::string, std::optional<Place>> now;
        for (const auto& [name, place] : stood) {
            now[name] = FrameOf(QString::fromStdString(name));
        }
        ASSERT_NO_FATAL_FAILURE(Quit());
        for (const auto& [name, place] : now) {
            EXPECT_EQ(Text(KeptPlace(name.c_str())), Text(place)) << name << "'s kept place is its frame's";
        }
        stood = now;
    }
}

// The file keeps places whose title bars (the window manager's or the window's own caption strip) stand
// above the screen or left of it; each window comes back whole on the screen.
TEST_F(FormPlacesSessionTest, AKeptPlaceWithTheTitleBarOffTheScreenComesBackOnIt) {
    std::ofstream(session_->Program() / "INI" / "Form Pos.ini")
        << "[Config]\r\nX=200\r\nY=-15\r\nState=Normal\r\n"
        << "[Playlist]\r\nX=-40\r\nY=-30\r\nWidth=300\r\nHeight=400\r\nState=Normal\r\n"
        << "[Zoom]\r\nX=500\r\nY=-300\r\nState=Normal\r\n";
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& [command, name] : {std::pair{"EnterConfig", "Config"},
                                        std::pair{"ShowPlayList", "Playlist"},
                                        {"EnterAspectRatio", "Zoom"}}) {
        ASSERT_NO_FATAL_FAILURE(Show(command, name));
        EXPECT_TRUE(session_->WaitFor([&] {
            const std::optional<Place> frame = FrameOf(name);
            return frame && frame->first >= 0 && frame->second >= 0;
        })) << name
            << "'s frame stands at " << Text(FrameOf(name));
    }
    session_->Shoot("player_ui_session_title_bars_on_screen.png");
}

// A tool window the window manager iconified (its key, as its window menu does) comes back when its
// command shows it: at once, and after a restart where the player kept it iconified.
TEST_F(FormPlacesSessionTest, AnIconifiedToolWindowComesBackWhenItsCommandShowsIt) {
    struct Case {
        const char* name;
        // The command, as a second start hands it over; the player's windows are shown by it.
        const char* command;
    };
    const Case cases[] = {
        {"Playlist", "/CMD:SHOWPLAYLIST"},   {"FileMan", "/CMD:SHOWFILEMAN"},
        {"BookMark", "/CMD:MANAGEBOOKMARK"}, {"Zoom", "/CMD:ENTERASPECTRATIO"},
        {"Config", "/CMD:ENTERCONFIG"},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    std::map<std::string, std::optional<Place>> stood;
    const auto iconify = [&](const Case& c) {
        const unsigned long window = Probe().WindowId(c.name);
        ASSERT_TRUE(session_->Activate(window) && session_->WaitFor([&] {
            return x_->InputFocus() == window;
        })) << c.name
            << " is the active window";
        stood[c.name] = FrameOf(c.name);
        ASSERT_TRUE(session_->Keys("alt+F9"));
        ASSERT_TRUE(session_->WaitFor([&] { return x_->StateOf(window) == State::Iconic; }))
            << c.name << " iconified";
    };
    const auto showsAgain = [&](const Case& c) {
        ASSERT_TRUE(session_->HandOver({c.command})) << c.command;
        EXPECT_TRUE(session_->WaitFor([&] { return IsShown(c.name) && InFront(c.name); }))
            << c.name << " comes back in front: " << (IsShown(c.name) ? "normal" : "not normal");
        EXPECT_TRUE(session_->WaitFor([&] { return FrameOf(c.name) == stood[c.name]; }))
            << c.name << " stands at " << Text(FrameOf(c.name)) << ", not at " << Text(stood[c.name])
            << " where it stood";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session_->HandOver({c.command})) << c.command;
        ASSERT_TRUE(session_->WaitFor([&] { return IsShown(c.name); })) << c.name << " shows";
        ASSERT_NO_FATAL_FAILURE(iconify(c));
        showsAgain(c);
        ASSERT_NO_FATAL_FAILURE(iconify(c));
    }
    session_->Shoot("player_ui_session_tool_windows_iconified.png");
    ASSERT_NO_FATAL_FAILURE(Quit());
    for (const Case& c : cases) {
        EXPECT_EQ(KeptState(c.name), "Minimized") << c.name;
    }

    ASSERT_NO_FATAL_FAILURE(Start());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("after a restart: ") + c.name);
        showsAgain(c);
    }
    session_->Shoot("player_ui_session_tool_windows_shown_again.png");
}

} // namespace
