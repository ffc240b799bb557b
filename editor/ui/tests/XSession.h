#pragma once
// An X server of a test's own (Xvfb) that the test drives as a user does, with synthetic keys and mouse
// events (xdotool), and looks at through screen grabs (ImageMagick's import).
#include "tests/ChildProcess.h"

#include <QImage>
#include <QRect>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class XSession {
public:
    // Why the session cannot run here (a program missing), empty when it can.
    static std::string MissingTools();

    // Starts the server with one screen of that size on a display of its own; grabs pass through
    // `scratch`, and named ones are kept in `keep`.
    XSession(const std::string& screen, std::filesystem::path scratch, std::filesystem::path keep);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Started() const { return server_ != nullptr; }
    const std::string& Display() const { return display_; }

    // Runs xdotool with the arguments on this display; the first line of its output.
    std::string XDo(const std::string& arguments) const;
    // The id of a visible window whose title matches the pattern (of that process when pid is not 0),
    // waited for up to 30 s; empty when none shows.
    std::string WaitWindow(const std::string& pattern, pid_t pid = 0) const;
    // Whether such a window is visible now.
    bool HasWindow(const std::string& pattern, pid_t pid) const;
    QRect Geometry(const std::string& window) const;
    void Click(QPoint at) const;
    // Presses the left button at `from`, moves to `to` in steps a hand makes, rests there `rest`, lets go.
    void Drag(QPoint from, QPoint to, std::chrono::milliseconds rest) const;

    // The whole screen; kept as "<name>.png" in the keeping folder (to look at) when named.
    QImage Grab(const std::string& name = {}) const;

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
    std::filesystem::path scratch_;
    std::filesystem::path keep_;
};

// Polls `done` until it holds or the time is up.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);
