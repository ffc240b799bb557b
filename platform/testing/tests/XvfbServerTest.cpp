// X servers of tests started side by side, as parallel tests and other sessions start them: each takes
// a display of its own, and clients reach each one on its display.
#include "platform/testing/XvfbServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

// After the test framework, whose names X11's macros (None, Bool) would replace.
#include <X11/Xlib.h>

namespace {

// The width of the display's first screen; 0 when no client can connect to it.
int ScreenWidth(const std::string& display) {
    ::Display* connection = XOpenDisplay(display.c_str());
    if (connection == nullptr) {
        return 0;
    }
    const int width = DisplayWidth(connection, DefaultScreen(connection));
    XCloseDisplay(connection);
    return width;
}

TEST(XvfbServer, ServersStartedAtOnceTakeDisplaysOfTheirOwnAndAllServe) {
    if (!XvfbServer::Installed()) {
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
    }
    // Each with a screen width of its own, so that a client that reached another server would see.
    const std::vector<int> widths{640, 656, 672, 688};
    std::vector<std::unique_ptr<XvfbServer>> servers(widths.size());
    std::vector<std::thread> starts;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        starts.emplace_back(
            [&, i] { servers[i] = std::make_unique<XvfbServer>(std::to_string(widths[i]) + "x480x24"); });
    }
    for (std::thread& start : starts) {
        start.join();
    }
    std::set<std::string> displays;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        SCOPED_TRACE("server " + std::to_string(i));
        ASSERT_TRUE(servers[i]->Started());
        displays.insert(servers[i]->Display());
        EXPECT_EQ(ScreenWidth(servers[i]->Display()), widths[i]) << servers[i]->Display();
    }
    EXPECT_EQ(displays.size(), widths.size()) << "two servers on one display";
}

} // namespace
