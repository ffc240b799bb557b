#pragma once
// An X server of a test's own (Xvfb), and what a user does there, done from outside with xdotool: keys
// and clicks go to the window given the input focus (without a window manager nothing moves it; a
// session may start one), windows are found by their titles, the mouse presses, drags and lets go at
// places of the screen, and pictures of the screen are read from the server.
#include "platform/testing/ChildProcess.h"
#include "platform/testing/XvfbServer.h"

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class XSession {
public:
    // Why a session cannot run here (a program missing); empty when it can.
    static std::string MissingTools();

    // Starts the server, on a display no other server holds, with one screen of that size; false when
    // no server starts.
    bool Start(int width, int height);
    // Why no session with a window manager can run here (the session's own tools first); empty when one
    // can.
    static std::string MissingWindowManager();
    // Starts a window manager (openbox, with the settings it ships with) on the server, its files below
    // `home`, and waits until it manages windows; false when it does not within the wait.
    bool StartWindowManager(const std::string& home);

    bool Started() const { return server_ != nullptr && server_->Started(); }
    const std::string& Display() const { return server_->Display(); }
    // Runs xdotool with the arguments; its output's first line.
    std::string XDo(const std::string& arguments) const;
    // Waits until a visible window whose title matches `title` from its start (an extended regular
    // expression, case ignored: "Video$" is that title only) shows, of that process when `pid` is not 0;
    // its id (empty when none shows within 30 s times the build's test slowdown).
    std::string WaitWindow(const std::string& title, pid_t pid = 0) const;
    // Whether such a window is visible now.
    bool HasWindow(const std::string& title, pid_t pid = 0) const;
    // Whether the window still exists on the server, shown or hidden: a program's window goes when the
    // program destroys it.
    bool Exists(const std::string& window) const;
    // Whether a popup shows (a menu, a list of completions; tooltips aside): it takes every key while it
    // shows, wherever the input focus is.
    bool ShowsPopup() const;
    // Gives the window the input focus (through the window manager when one runs: it makes the window
    // the active one) and waits until it has it.
    void Focus(const std::string& window) const;
    // A click of the left button at a place of the window.
    void Click(const std::string& window, int x, int y) const;
    // A click of the left button at a place of the screen.
    void Click(QPoint onScreen) const;
    // Presses the left button at `from` on the screen, moves to `to` in steps a hand makes, rests there
    // `rest`, lets go.
    void Drag(QPoint from, QPoint to, std::chrono::milliseconds rest) const;
    // The window's place on the screen and its size, read from the server (inside the frame a window
    // manager puts around it).
    QRect Geometry(const std::string& window) const;
    // The frame the window manager put around the window, as it tells it (none without a manager).
    QMargins FrameExtents(const std::string& window) const;
    // Moves the window there until it stays (a window still being set up may be put back); false when
    // it does not stay.
    bool Place(const std::string& window, QPoint to) const;
    // Asks the window manager, as a pager does, to move the window's frame to that point; false without
    // a server.
    bool MoveFrame(const std::string& window, QPoint to) const;
    // Types the text into the dialog whose title matches `title` (of that process when `pid` is not 0)
    // and presses Enter, again until the dialog takes it and goes: a dialog may still be filling its
    // fields when it shows. False when no such dialog shows or it stays.
    bool AnswerDialog(const std::string& title, pid_t pid, const std::string& text) const;
    // A picture of the screen, or of `area` of it, read from the server directly (quick enough for a
    // look at each frame of a playing clip); null when none could be taken.
    QImage Grab(const QRect& area = {}) const;
    // A picture of the screen into the folder PELLIT_SESSION_SCREENS names (none without it).
    void Screenshot(const std::string& name) const;

private:
    // The first such window, read from the server directly: windows that come and go during the search
    // do not end it; empty when there is none.
    std::string FindWindow(const std::string& title, pid_t pid) const;

    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ChildProcess> windowManager_;
};

// Polls `done` until it holds or the time is up (the bound times the build's test slowdown); whether
// it held.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);
