#pragma once
// An X server of a test's own (Xvfb) on a display the server picks itself: it takes the first display
// no other server on the machine holds, so that tests and other sessions running beside it never meet
// on one display. Ended when the object goes.
#include "platform/testing/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

class XvfbServer {
public:
    // Whether Xvfb is installed.
    static bool Installed();

    // Starts the server with one screen of `screen` ("1024x768x24") and the further options given, and
    // waits until it accepts clients.
    explicit XvfbServer(const std::string& screen, const std::vector<std::string>& options = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Started() const { return !display_.empty(); }
    // ":<number>"; empty when the server did not start.
    const std::string& Display() const { return display_; }

private:
    std::unique_ptr<ChildProcess> server_;
    std::string display_;
};
