// GoogleTest entry point for tests that look at real windows: the program starts an X server of its
// own (Xvfb) and runs its QApplication on it. Without Xvfb (or while tests are only listed) it runs on
// the offscreen platform, and the tests skip themselves (XvfbDisplay() is then empty).
#include "platform/testing/XvfbTestMain.h"

#include "platform/testing/XvfbServer.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string display;

bool Listing(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

const std::string& XvfbDisplay() {
    return display;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<XvfbServer> server;
    if (!Listing(argc, argv)) {
        server = std::make_unique<XvfbServer>("1024x768x24");
        display = server->Display();
    }
    if (!display.empty()) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    } else {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}
