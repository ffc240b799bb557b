// The player minimises and comes back as one program under a window manager (openbox), on the real player
// on an X server of its own, with its play list, file manager, bookmarks, chapters, aspect ratio and
// settings windows open. Minimise requests of a task bar, a pager or another program (WM_CHANGE_STATE,
// _NET_WM_STATE) and the window manager's own key, on the video window, the skin's main window or the
// full-screen window, leave the window of the screen mode minimised (iconic, so the window list still
// offers the player) and every other window withdrawn; the task bar's or window list's activation
// (_NET_ACTIVE_WINDOW), a second start and the bring-to-front action bring every window back where it
// stood (those the window manager placed or moved too), the others in their order, then the skin's
// window and the bookmarks over the video window and the open dialogs over them, the play list above
// the others as before, the settings dialog with what was typed on it. The task bar and the window list
// give the keys back to the window that had them, which then stands over the windows that overlap it; a
// second start and the bring-to-front action give them to the video window. A double click on the picture
// brings the player to the front as the bring-to-front command does, in the same order. A window the player
// closed meanwhile stays closed; in full screen the full-screen window comes back with the skin's controls
// over it. Nothing bounces back either way. Quitting while minimised keeps the video window's saved state
// normal, and a player whose video window starts minimised starts minimised as one and comes back whole.
#include "tests/PlayerSession.h"
#include "platform/testing/XClientWindows.h"

#include "foundation/IniFile.h"
#include "platform/win/Message.h"
#include "platform/win/Peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

using State = XClientWindows::State;

namespace {

// Restores the application and brings the video window forward.
constexpr plat::win::UINT kMsgRestore = 1936;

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

    // Posts the message to the player's main window, as another program can.
    bool PostToPlayer(plat::win::UINT message) {
        setenv("TOVRIN_RUNTIME_DIR", (session_->Root() / "run").c_str(), 1);
        const plat::win::HWND player = plat::win::FindPeerWindow("TDVDMain", "TovrinPlayer");
        return player != 0 && plat::win::PostMessage(player, message, 0, 0);
    }

    std::filesystem::path FormPlaces() const { return session_->Program() / "INI" / "Form Pos.ini"; }

    // The video window and the skin show, the skin's window above the video window, and the video
    // window has the keys.
    bool ComesBackWhole() {
        const std::vector<unsigned long> stacking = x_->Stacking();
        const auto height = [&](const char* name) {
            return std::find(stacking.begin(), stacking.end(), Probe().WindowId(name));
        };
        return IsShown("Video") && IsShown("MainForm") && height("MainForm") > height("Video") &&
               Probe().Focus().startsWith("Video\t");
    }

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

    // "name:x,y" of every window under test, its top-left corner on the screen.
    std::string Places() {
        std::ostringstream text;
        for (const auto& [name, window] : windows_) {
            const auto place = x_->PositionOf(window);
            text << name.toStdString() << ":" << (place ? place->first : -1) << ","
                 << (place ? place->second : -1) << " ";
        }
        return text.str();
    }

    // The skin's window and the bookmarks stand above the video window, the open dialogs above them;
    // every other window keeps its place among the others as in `before`.
    bool InRestackedOrder(const std::vector<QString>& before) {
        const std::vector<QString> order = Order();
        const auto height = [&order](const char* name) {
            return std::find(order.begin(), order.end(), name);
        };
        const auto others = [](std::vector<QString> names) {
            std::erase_if(names, [](const QString& name) {
                return name == "Video" || name == "MainForm" || name == "BookMark" || name == "Zoom" ||
                       name == "Config";
            });
            return names;
        };
        const bool dialogsOver =
            std::min(height("Zoom"), height("Config")) > std::max(height("MainForm"), height("BookMark"));
        return order.size() == windows_.size() && height("MainForm") > height("Video") &&
               height("BookMark") > height("Video") && dialogsOver && others(order) == others(before);
    }

    // The player has handled what the window manager told it so far, and the states still hold.
    bool Stays(const std::function<bool()>& states) { return !Probe().Windows().isEmpty() && states(); }

    std::unique_ptr<PlayerSession> session_;
    std::unique_ptr<XClientWindows> x_;
    std::map<QString, unsigned long> windows_;
};

TEST_F(ApplicationMinimizeSessionTest, ThePlayerMinimisesAndComesBackAsOne) {
    // The play list shows at the screen's top-left corner.
    std::ofstream(session_->Program() / "INI" / "Form Pos.ini")
        << "[Playlist]\r\nX=0\r\nY=0\r\nWidth=300\r\nHeight=400\r\nState=Normal\r\n";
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
    ASSERT_EQ(x_->PositionOf(windows_["Playlist"]), std::make_pair(0, 0));
    // The window manager moves the file manager, and the chapters window to the top-left corner too (both
    // draw their own caption: the window manager frames neither).
    for (const auto& [name, x, y] : {std::tuple{"FileMan", 519, 349}, std::tuple{"Chapters", 0, 0}}) {
        ASSERT_TRUE(x_->AskMove(windows_[name], x, y));
        ASSERT_TRUE(session_->WaitFor([&] { return x_->PositionOf(windows_[name]) == std::make_pair(x, y); }))
            << name;
    }
    // A change on the settings dialog, not saved yet.
    const QString typedInto = "Ed_nt_SeekSpeed_2";
    ASSERT_TRUE(session_->Click(Probe().Rect(typedInto).center()) && session_->Keys("ctrl+a") &&
                session_->Type("3"));
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Text(typedInto) == "3"; }))
        << Probe().Text(typedInto).value_or("none").toStdString();

    struct Case {
        const char* name;
        // The window with the keys before the player is minimised, and after it came back.
        const char* focusBefore;
        std::function<bool()> minimize;
        std::function<bool()> restore;
        const char* focusAfter;
    };
    const auto minimize = [this](const char* name) { return session_->Minimize(windows_[name]); };
    const auto byKey = [this] { return session_->Keys("alt+F9"); };
    const auto activate = [this](const char* name) { return session_->Activate(windows_[name]); };
    const Case cases[] = {
        {"the task bar minimises the video window and brings it back", "Config",
         [&] { return minimize("Video"); }, [&] { return activate("Video"); }, "Config"},
        {"a pager asks for the video window hidden; the window list", "Video",
         [&] { return x_->AskNetState(windows_["Video"], "_NET_WM_STATE_HIDDEN"); },
         [&] { return activate("Video"); }, "Video"},
        {"another program minimises the skin's main window; a second start", "FileMan",
         [&] { return minimize("MainForm"); }, [&] { return session_->HandOver({}); }, "Video"},
        {"the window manager's key on the video window; the bring-to-front action", "Video", byKey,
         [&] { return Probe().Script("cmd.BringToFront").result == 1; }, "Video"},
        {"the window manager's key on the skin's main window; a second start asking for the video",
         "MainForm", byKey, [&] { return session_->HandOver({"/cmd:showvideowin"}); }, "Video"},
        {"the task bar minimises the skin's main window; the window list", "FileMan",
         [&] { return minimize("MainForm"); }, [&] { return activate("Video"); }, "FileMan"},
        {"the task bar minimises the video window; message 1936", "Playlist",
         [&] { return minimize("Video"); }, [&] { return PostToPlayer(kMsgRestore); }, "Video"},
    };
    bool shot = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(session_->Activate(windows_[c.focusBefore]) && session_->WaitFor([&] {
            return Probe().Focus().startsWith(QString(c.focusBefore) + "\t");
        })) << c.focusBefore
            << " has the keys: " << Probe().Focus().toStdString();
        const std::string places = Places();
        const std::vector<QString> before = Order();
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
        EXPECT_TRUE(session_->WaitFor([&] { return Places() == places; }))
            << "where it stood: " << Places() << "instead of " << places;
        EXPECT_TRUE(session_->WaitFor([&] { return InRestackedOrder(before); }))
            << "in its order: " << Text(Order()) << "from " << Text(before);
        EXPECT_TRUE(session_->WaitFor([&] {
            return Probe().Focus().startsWith(QString(c.focusAfter) + "\t");
        })) << c.focusAfter
            << " has the keys: " << Probe().Focus().toStdString();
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

// The settings dialog is open with a change typed into it, and the video window has the keys: after the
// task bar and the window list, the video window has them again, and a Space pauses the disc; the dialog
// keeps the change.
TEST_F(ApplicationMinimizeSessionTest, TheWindowThatHadTheKeysHasThemAgain) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Script("print(player.getstate)").text == "3"; }))
        << "the disc plays";
    OpenWindows({{"EnterConfig", "Config"}});
    Remember({"Video", "MainForm", "Config"});
    const QString typedInto = "Ed_nt_SeekSpeed_2";
    ASSERT_TRUE(session_->Click(Probe().Rect(typedInto).center()) && session_->Keys("ctrl+a") &&
                session_->Type("3"));
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Text(typedInto) == "3"; }));
    ASSERT_TRUE(session_->Activate(windows_["Video"]) && session_->WaitFor([&] {
        return Probe().Focus().startsWith("Video\t");
    })) << Probe().Focus().toStdString();

    ASSERT_TRUE(session_->Minimize(windows_["Video"]));
    ASSERT_TRUE(session_->WaitFor([&] { return AllAre(State::Withdrawn, "Video", State::Iconic); }))
        << States();
    ASSERT_TRUE(session_->Activate(windows_["Video"]));
    ASSERT_TRUE(session_->WaitFor([&] { return AllAre(State::Normal); })) << States();
    // The windows brought back may take the keys from the window manager on their way; the restore ends
    // with the keys on the video window, on the server as well as in the player.
    EXPECT_TRUE(session_->WaitFor([&] { return ComesBackWhole() && x_->InputFocus() == windows_["Video"]; }))
        << Probe().Focus().toStdString();

    ASSERT_TRUE(session_->Keys("space"));
    EXPECT_TRUE(session_->WaitFor([&] { return Probe().Script("print(player.getstate)").text == "2"; }))
        << "the Space paused the disc: " << Probe().Script("print(player.getstate)").text.toStdString();
    EXPECT_TRUE(IsShown("Config")) << "the settings dialog stays open";
    EXPECT_EQ(Probe().Text(typedInto), "3") << "with what was typed";
}

// Quitting while minimised, by a second start or by a remote's command, keeps the video window's saved
// place in its normal state, and the next start shows the player whole.
TEST_F(ApplicationMinimizeSessionTest, QuittingWhileMinimisedKeepsTheVideoWindowsNormalState) {
    struct Case {
        const char* name;
        std::function<void()> quit;
    };
    const Case cases[] = {
        {"a second start", [&] { EXPECT_TRUE(session_->HandOver({"/cmd:quit"})); }},
        // The probe's own command: its answer may not come as the player goes.
        {"a remote's command", [&] { Probe().Script("cmd.Quit"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({});
        EXPECT_TRUE(session_->WaitFor([&] { return ComesBackWhole(); })) << "the player shows whole";
        Remember({"Video", "MainForm"});
        const auto place = x_->PositionOf(windows_["Video"]);
        ASSERT_TRUE(session_->Minimize(windows_["Video"]));
        ASSERT_TRUE(session_->WaitFor([&] { return AllAre(State::Withdrawn, "Video", State::Iconic); }))
            << States();

        c.quit();
        ASSERT_EQ(session_->Player()->WaitExit(std::chrono::seconds(20)), 0) << "the player quit";
        Probe().Disconnect();
        IniFile ini;
        ASSERT_TRUE(ini.Load(FormPlaces().c_str()));
        EXPECT_EQ(ini.ReadString("Video", "State", ""), "Normal");
        EXPECT_EQ(std::make_pair(ini.ReadInteger("Video", "X", -1), ini.ReadInteger("Video", "Y", -1)), place)
            << "where it stood";
    }
    Start({});
    EXPECT_TRUE(session_->WaitFor([&] { return ComesBackWhole(); }))
        << "the next start shows the player whole";
}

// A player whose video window starts minimised (a saved place that says so) starts minimised as one, and
// the task bar or a second start brings it back whole, the video window with the keys.
TEST_F(ApplicationMinimizeSessionTest, APlayerThatStartsMinimisedComesBackWhole) {
    struct Case {
        const char* name;
        std::function<bool()> restore;
    };
    const Case cases[] = {
        {"the task bar", [&] { return session_->Activate(Probe().WindowId("Video")); }},
        {"a second start", [&] { return session_->HandOver({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(FormPlaces(), std::ios::trunc)
            << "[Video]\r\nX=300\r\nY=200\r\nWidth=400\r\nHeight=300\r\nState=Minimized\r\n";
        ASSERT_TRUE(session_->StartPlayer({})) << "the probe did not answer";
        Remember({"Video", "MainForm"});
        ASSERT_TRUE(session_->WaitFor([&] { return AllAre(State::Withdrawn, "Video", State::Iconic); }))
            << "only the video window, minimised: " << States();
        EXPECT_TRUE(Stays([&] { return AllAre(State::Withdrawn, "Video", State::Iconic); })) << States();

        ASSERT_TRUE(c.restore()) << "the request went out";
        EXPECT_TRUE(session_->WaitFor([&] { return AllAre(State::Normal) && ComesBackWhole(); }))
            << States() << Probe().Focus().toStdString();
        EXPECT_EQ(x_->PositionOf(windows_["Video"]), std::make_pair(300, 200));
        ASSERT_TRUE(session_->QuitPlayer());
    }
}

// With the settings dialog open, a window that holds the keys and stands over it (the file manager, the
// chapters window) gets the keys back when the task bar minimises the player and the window list brings it
// back, and stands over every window that overlaps it, so that what the user types goes where it shows.
TEST_F(ApplicationMinimizeSessionTest, TheWindowGivenTheKeysStandsOverTheWindowsThatOverlapIt) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Script("print(player.getstate)").text == "3"; }))
        << "the disc plays";
    OpenWindows({{"EnterConfig", "Config"}, {"ShowFileMan", "FileMan"}, {"Chapters", "Chapters"}});
    Remember({"Video", "MainForm", "Config", "FileMan", "Chapters"});
    // Both stand over the middle of the settings dialog, and so over the video window too.
    const QPoint middle = Probe().Rect("Config").center();
    for (const char* name : {"FileMan", "Chapters"}) {
        ASSERT_TRUE(x_->AskMove(windows_[name], middle.x() - 100, middle.y() - 100));
        ASSERT_TRUE(session_->WaitFor([&] { return Probe().Rect(name).contains(middle); })) << name;
    }
    // Whether no window of the player that overlaps it stands over it.
    const auto standsOverOverlapping = [&](const QString& name) {
        const std::vector<QString> order = Order();
        const auto place = std::find(order.begin(), order.end(), name);
        const QRect rect = Probe().Rect(name);
        return place != order.end() && std::none_of(std::next(place), order.end(), [&](const QString& over) {
                   return Probe().Rect(over).intersects(rect);
               });
    };
    for (const char* name : {"FileMan", "Chapters"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(session_->Activate(windows_[name]) && session_->WaitFor([&] {
            return Probe().Focus().startsWith(QString(name) + "\t");
        })) << Probe().Focus().toStdString();
        ASSERT_TRUE(session_->Minimize(windows_["Video"]));
        ASSERT_TRUE(session_->WaitFor([&] { return AllAre(State::Withdrawn, "Video", State::Iconic); }))
            << States();
        ASSERT_TRUE(session_->Activate(windows_["Video"]));
        ASSERT_TRUE(session_->WaitFor([&] { return AllAre(State::Normal); })) << States();
        const auto inSight = [&] {
            return Probe().Focus().startsWith(QString(name) + "\t") && x_->InputFocus() == windows_[name] &&
                   standsOverOverlapping(name);
        };
        EXPECT_TRUE(session_->WaitFor(inSight))
            << "with the keys, over " << Text(Order()) << "; " << Probe().Focus().toStdString();
        EXPECT_TRUE(Stays(inSight)) << Text(Order());
        session_->Shoot(std::string("player_ui_session_keys_in_sight_") + name + ".png");
    }
}

// A double click on the picture runs "Bring Player to Front", as the remote's command does: both end with
// the skin's window and the bookmarks over the video window and the settings dialog over them.
TEST_F(ApplicationMinimizeSessionTest, ADoubleClickOnThePictureStacksTheWindowsAsBringToFrontDoes) {
    Start({std::string(DVD_FIXTURES) + "/disc"});
    ASSERT_TRUE(session_->WaitFor([&] { return Probe().Script("print(player.getstate)").text == "3"; }))
        << "the disc plays";
    OpenWindows({{"ManageBookmark", "BookMark"}, {"EnterConfig", "Config"}});
    Remember({"Video", "MainForm", "BookMark", "Config"});
    // The dialogs go aside, so that the picture's middle is in sight.
    const QRect picture = Probe().Rect("Pn_Video");
    ASSERT_FALSE(picture.isEmpty());
    ASSERT_TRUE(x_->AskMove(windows_["BookMark"], picture.right() + 20, 0));
    ASSERT_TRUE(x_->AskMove(windows_["Config"], picture.right() + 20, PlayerSession::kScreen.height() / 2));
    ASSERT_TRUE(session_->WaitFor([&] {
        return !Probe().Rect("BookMark").intersects(picture) && !Probe().Rect("Config").intersects(picture);
    })) << "the dialogs stand beside the picture";

    // The video window goes over the others as the window manager raises it, then a road brings the player
    // to the front.
    const auto fromVideoOnTop = [&](const std::function<bool()>& road) {
        return session_->Activate(windows_["Video"]) &&
               session_->WaitFor([&] { return !Order().empty() && Order().back() == "Video"; }) && road();
    };
    ASSERT_TRUE(fromVideoOnTop([&] { return session_->HandOver({"/CMD:BRINGTOFRONT"}); }));
    const std::vector<QString> before = Order();
    ASSERT_TRUE(session_->WaitFor([&] { return InRestackedOrder(before); })) << Text(Order());
    const std::vector<QString> byCommand = Order();

    ASSERT_TRUE(fromVideoOnTop([&] { return session_->Click(picture.center(), 1, 2); }));
    const auto asByCommand = [&] { return Order() == byCommand; };
    EXPECT_TRUE(session_->WaitFor(asByCommand)) << Text(Order()) << "instead of " << Text(byCommand);
    EXPECT_TRUE(Stays(asByCommand)) << Text(Order()) << "instead of " << Text(byCommand);
    session_->Shoot("player_ui_session_double_click_to_front.png");
}

} // namespace
