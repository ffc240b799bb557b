// The player minimises and comes back as one program under a window manager (openbox), on the real player
// on an X server of its own, with its play list, file manager, bookmarks, chapters, aspect ratio and
// settings windows open. Minimise requests of a task bar, a pager or another program (WM_CHANGE_STATE,
// _NET_WM_STATE) and the window manager's own key, on the video window, the skin's main window or the
// full-screen window, leave the window of the screen mode minimised (iconic, so the window list still
// offers the player) and every other window withdrawn; the task bar's or window list's activation
// (_NET_ACTIVE_WINDOW) and a second start bring every window back in its order, the play list above the
// others as before, the settings dialog with what was typed on it; a window the player closed meanwhile
// stays closed; in full screen the full-screen window comes back with the skin's controls over it.
// Nothing bounces back either way.
#include "tests/PlayerSession.h"
#include "tests/XClientWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

using State = XClientWindows::State;

namespace {

const char* StateName(State state) {
    switch (state) {
    case State::Normal:
        return "normal";
    case State::Iconic:
        return "iconic";
    case State::Withdrawn:
        break;
    }
    return "withdrawn";
}

class ApplicationMinimizeSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = PlayerSession::MissingWindowManager();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        session_ = std::make_unique<PlayerSession>("appminimize");
        ASSERT_TRUE(session_->StartServer()) << "Xvfb did not start";
        ASSERT_TRUE(session_->StartWindowManager()) << "openbox did not start";
        x_ = std::make_unique<XClientWindows>(session_->Display());
    }

    // The player starts with the arguments; its video window and the skin show.
    void Start(const std::vector<std::string>& arguments) {
        ASSERT_TRUE(session_->StartPlayer(arguments)) << "the probe did not answer";
        ASSERT_TRUE(session_->WaitFor([&] { return IsShown("Video") && IsShown("MainForm"); }))
            << "the video window and the skin show";
    }

    PlayerProbe& Probe() { return session_->Probe(); }

    bool IsShown(const QString& name) {
        const unsigned long window = Probe().WindowId(name);
        return window != 0 && x_->StateOf(window) == State::Normal;
    }

    // Opens the windows by their commands and keeps their X windows.
    void OpenWindows(const std::vector<std::pair<QString, QString>>& commandAndWindow) {
        for (const auto& [command, name] : commandAndWindow) {
            ASSERT_EQ(Probe().Script("cmd." + command).result, 1) << command.toStdString();
            ASSERT_TRUE(session_->WaitFor([&] { return IsShown(name); })) << name.toStdString() << " opens";
        }
    }

    // The windows under test by name, read while they show.
    void Remember(const std::vector<QString>& names) {
        for (const QString& name : names) {
            windows_[name] = Probe().WindowId(name);
            ASSERT_NE(windows_[name], 0u) << name.toStdString();
        }
    }

    // "name:state" of every window under test; the windows the window manager stacks, in that order.
    std::string States() {
        std::ostringstream text;
        for (const auto& [name, window] : windows_) {
            text << name.toStdString() << ":" << StateName(x_->StateOf(window)) << " ";
        }
        return text.str();
    }

    bool AllAre(State state, const QString& except = {}, State exceptState = State::Normal) {
        return std::all_of(windows_.begin(), windows_.end(), [&](const auto& entry) {
            return x_->StateOf(entry.second) == (entry.first == except ? exceptState : state);
        });
    }

    std::vector<QString> Order() {
        std::vector<QString> order;
        for (const unsigned long window : x_->Stacking()) {
            for (const auto& [name, id] : windows_) {
                if (id == window) {
                    order.push_back(name);
                }
            }
        }
        return order;
    }

    static std::string Text(const std::vector<QString>& names) {
        std::string text;
        for (const QString& name : names) {
            text += name.toStdString() + " ";
        }
        return text;
    }

    // The player has handled what the window manager told it so far, and the states still hold.
    bool Stays(const std::function<bool()>& states) { return !Probe().Windows().isEmpty() && states(); }

    // The player comes forward as it does from the task bar, and its order is kept.
    std::vector<QString> CanonicalOrder() {
        EXPECT_EQ(Probe().Script("cmd.BringToFront").result, 1);
        std::vector<QString> order;
        // Stable once two readings after the player handled all it was told agree.
        session_->WaitFor([&] {
            std::vector<QString> now = Order();
            const bool same = now == order && now.size() == windows_.size();
            order = std::move(now);
            return same && !Probe().Windows().isEmpty();
        });
        return order;
    }

    std::unique_ptr<PlayerSession> session_;
    std::unique_ptr<XClientWindows> x_;
    std::map<QString, unsigned long> windows_;
};

TEST_F(ApplicationMinimizeSessionTest, ThePlayerMinimisesAndComesBackAsOne) {
    // A disc plays, so that its chapters can show.
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Script("print(player.getstate)").text == "3"; }))
        << "the disc plays";
    OpenWindows({{"ShowPlayList", "Playlist"},
                 {"ShowFileMan", "FileMan"},
                 {"ManageBookmark", "BookMark"},
                 {"Chapters", "Chapters"},
                 {"EnterAspectRatio", "Zoom"},
                 {"EnterConfig", "Config"}});
    Remember({"Video", "MainForm", "Playlist", "FileMan", "BookMark", "Chapters", "Zoom", "Config"});
    ASSERT_TRUE(x_->HasNetState(windows_["Playlist"], "_NET_WM_STATE_ABOVE")) << "the play list stays on top";
    // A change on the settings dialog, not saved yet.
    const QString typedInto = "Ed_nt_SeekSpeed_2";
    ASSERT_TRUE(session_->Click(Probe().Rect(typedInto).center()) && session_->Keys("ctrl+a") &&
                session_->Type("3"));
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Text(typedInto) == "3"; }))
        << Probe().Text(typedInto).value_or("none").toStdString();
    const std::vector<QString> before = CanonicalOrder();
    ASSERT_EQ(before.size(), windows_.size()) << Text(before);

    struct Case {
        const char* name;
        std::function<bool()> minimize;
        std::function<bool()> restore;
    };
    const auto minimize = [this](const char* name) { return session_->Minimize(windows_[name]); };
    const auto byKey = [this](const char* name) {
        return session_->Activate(windows_[name]) &&
               session_->WaitFor([&] { return Probe().Focus().startsWith(name); }) &&
               session_->Keys("alt+F9");
    };
    const auto activate = [this](const char* name) { return session_->Activate(windows_[name]); };
    const Case cases[] = {
        {"the task bar minimises the video window and brings it back", [&] { return minimize("Video"); },
         [&] { return activate("Video"); }},
        {"a pager asks for the video window hidden; the window list",
         [&] { return x_->AskNetState(windows_["Video"], "_NET_WM_STATE_HIDDEN"); },
         [&] { return activate("Video"); }},
        {"another program minimises the skin's main window; a second start",
         [&] { return minimize("MainForm"); }, [&] { return session_->HandOver({}); }},
        {"the window manager's key on the video window; the window list", [&] { return byKey("Video"); },
         [&] { return activate("Video"); }},
        {"the window manager's key on the skin's main window; a second start asking for the video",
         [&] { return byKey("MainForm"); }, [&] { return session_->HandOver({"/cmd:showvideowin"}); }},
    };
    bool shot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.minimize()) << "the request went out";
        const auto minimised = [&] { return AllAre(State::Withdrawn, "Video", State::Iconic); };
        ASSERT_TRUE(session_->WaitFor(minimised)) << "only the video window stays, minimised: " << States();
        EXPECT_TRUE(Stays(minimised)) << "and stays so: " << States();
        if (!shot) {
            session_->Shoot("player_ui_session_minimised.png");
        }

        ASSERT_TRUE(c.restore()) << "the request went out";
        const auto back = [&] { return AllAre(State::Normal); };
        ASSERT_TRUE(session_->WaitFor(back)) << "every window comes back: " << States();
        EXPECT_TRUE(Stays(back)) << "and stays: " << States();
        EXPECT_TRUE(session_->WaitFor([&] { return Order() == before; }))
            << "in its order: " << Text(Order()) << "instead of " << Text(before);
        EXPECT_TRUE(x_->HasNetState(windows_["Playlist"], "_NET_WM_STATE_ABOVE"))
            << "the play list stays on top";
        EXPECT_EQ(Probe().Text(typedInto), "3") << "the settings dialog keeps what was typed";
        if (!shot) {
            session_->Shoot("player_ui_session_restored.png");
            shot = true;
        }
    }
}

// A second start opening a file while the player is minimised brings it back; the bookmarks of the disc,
// which close as another medium opens, stay closed.
TEST_F(ApplicationMinimizeSessionTest, AWindowClosedWhileMinimisedStaysClosed) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Script("print(player.getstate)").text == "3"; }))
        << "the disc plays";
    OpenWindows({{"ShowPlayList", "Playlist"}, {"ManageBookmark", "BookMark"}});
    Remember({"Video", "MainForm", "Playlist", "BookMark"});
    ASSERT_TRUE(session_->Minimize(windows_["Video"]));
    ASSERT_TRUE(session_->WaitFor([&] { return AllAre(State::Withdrawn, "Video", State::Iconic); }))
        << States();

    const std::string clip = (session_->Root() / "clip.mp4").string();
    std::filesystem::copy_file(std::string(MEDIA_FIXTURES) + "/clip.mp4", clip);
    ASSERT_TRUE(session_->HandOver({clip}));
    ASSERT_TRUE(session_->WaitFor([&] {
        return Probe().Script("print(player.getactfile)").text.endsWith("clip.mp4");
    })) << "the clip opened";
    const unsigned long bookmarks = windows_["BookMark"];
    windows_.erase("BookMark");
    EXPECT_TRUE(session_->WaitFor([&] { return AllAre(State::Normal); })) << States();
    EXPECT_EQ(Probe().WindowId("BookMark"), 0u) << "the bookmarks closed";
    EXPECT_EQ(x_->StateOf(bookmarks), State::Withdrawn) << "and stay off the desktop";
}

TEST_F(ApplicationMinimizeSessionTest, InFullScreenTheFullScreenWindowStaysMinimisedAndComesBack) {
    Start({});
    OpenWindows({{"ShowPlayList", "Playlist"}});
    ASSERT_EQ(Probe().Script("cmd.SwitchFullScreen").result, 1);
    ASSERT_TRUE(session_->WaitFor([&] { return IsShown("Fullscreen") && IsShown("FullControls"); }))
        << "full screen with the skin's controls";
    Remember({"Fullscreen", "FullControls", "Playlist"});
    EXPECT_EQ(Probe().WindowId("Video"), 0u) << "the video window is hidden in full screen";

    ASSERT_TRUE(session_->Minimize(windows_["Fullscreen"]));
    const auto minimised = [&] { return AllAre(State::Withdrawn, "Fullscreen", State::Iconic); };
    ASSERT_TRUE(session_->WaitFor(minimised)) << "the full-screen window stays, minimised: " << States();
    EXPECT_TRUE(Stays(minimised)) << States();
    session_->Shoot("player_ui_session_fullscreen_minimised.png");

    ASSERT_TRUE(session_->Activate(windows_["Fullscreen"]));
    const auto back = [&] { return AllAre(State::Normal); };
    ASSERT_TRUE(session_->WaitFor(back)) << "back in full screen: " << States();
    EXPECT_TRUE(Stays(back)) << States();
    EXPECT_TRUE(session_->WaitFor([&] {
        const std::vector<QString> order = Order();
        const auto place = [&order](const char* name) { return std::find(order.begin(), order.end(), name); };
        return place("FullControls") > place("Fullscreen");
    })) << "the skin's controls over the full-screen window: "
        << Text(Order());
    EXPECT_EQ(Probe().WindowId("Video"), 0u) << "the video window stays hidden";
    session_->Shoot("player_ui_session_fullscreen_restored.png");
}

} // namespace
