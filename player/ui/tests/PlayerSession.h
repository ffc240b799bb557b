#pragma once
// A real player on an X server of its own, as a user meets it: its own program folder (copied from the
// one the build made), runtime, home and temporary folders, the probe plug-in in its plug-ins folder
// so that the test can read what its windows show, and xdotool for the mouse and the keys.
#include "platform/testing/ChildProcess.h"
#include "platform/testing/XvfbServer.h"
#include "tests/PlayerProbe.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PlayerSession {
public:
    // The size of the server's one screen.
    static constexpr QSize kScreen{1280, 800};

    // Why the session cannot run in this build or on this machine; empty when it can.
    static std::string MissingTools();

    explicit PlayerSession(const std::string& name);
    ~PlayerSession();
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Program() const { return root_ / "prog"; }
    std::filesystem::path Settings() const { return Program() / "INI" / "Tovrin.ini"; }
    std::filesystem::path DistFolder() const { return dist_; }

    // Starts the X server; false when it did not start.
    bool StartServer();
    // Why no session with a window manager can run (the session's own tools first); empty when one can.
    static std::string MissingWindowManager();
    // Starts a window manager (openbox) on the server and waits until it manages windows; false when it
    // did not start. Alt+F9 is its key that minimises the active window.
    bool StartWindowManager();
    // Starts the player with the arguments, in the folder given (its start-up script is read there),
    // and connects the probe; false when the probe did not answer in time.
    bool StartPlayer(const std::vector<std::string>& arguments = {},
                     const std::filesystem::path& folder = {});
    // Quits the player through a second start handing over "/cmd:quit"; true when both ended with 0.
    bool QuitPlayer();
    // Hands a command line over to the running player through a second start.
    bool HandOver(const std::vector<std::string>& arguments);
    ChildProcess* Player() { return player_.get(); }
    PlayerProbe& Probe() { return probe_; }

    // Polls until `done`, at most 45 s times the build's test slowdown (a loaded machine starts the
    // server and the player slowly), or until the player ends.
    bool WaitFor(const std::function<bool()>& done);

    // The server's display (":<number>").
    const std::string& Display() const { return display_; }

    // xdotool: mouse clicks at a point of the screen, a drag held by the left button, keys and text.
    bool Click(QPoint at, int button = 1, int count = 1);
    bool Drag(QPoint from, QPoint to);
    // The same drag with the pointer moving `step` pixels along the longer axis a move (0: one jump).
    bool DragBy(QPoint from, QPoint to, int step);
    bool Keys(const std::string& keys);
    // Gives the keyboard to the window holding the shown widget of that name.
    bool Focus(const QString& name);
    // Asks the window manager as a task bar does: to minimise the window (the ICCCM's WM_CHANGE_STATE),
    // or to make it the active window (_NET_ACTIVE_WINDOW from a pager), which brings a minimised one back.
    bool Minimize(unsigned long window);
    bool Activate(unsigned long window);
    bool Type(const std::string& text);
    // A screenshot of the whole screen, kept in the build folder under the name to look at.
    QImage Shoot(const std::string& name);

private:
    bool XdoTool(const std::string& arguments);
    // A drag held by the left button, the pointer reaching `to` in that many even moves.
    bool DragIn(QPoint from, QPoint to, int moves);

    std::filesystem::path dist_;
    std::filesystem::path root_;
    std::string display_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::unique_ptr<ChildProcess> player_;
    PlayerProbe probe_;
};
