// The desktop's state the windows share: the foreground window.
#include "platform/win/Window.h"

#include <atomic>

namespace plat::win {

namespace {

std::atomic<HWND> foregroundWindow{0};

} // namespace

bool SetForegroundWindow(HWND hwnd) {
    if (!IsWindow(hwnd)) {
        return false;
    }
    foregroundWindow.store(hwnd);
    return true;
}

HWND GetForegroundWindow() {
    const HWND hwnd = foregroundWindow.load();
    return IsWindow(hwnd) ? hwnd : 0;
}

} // namespace plat::win
