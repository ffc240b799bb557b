#pragma once
// The window manager's view of an X server's windows, read on a connection of the test's own: the
// managed windows in their stacking, the keyboard focus, a window's ICCCM state, its _NET_WM_STATE
// flags and its frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class XClientWindows {
public:
    enum class State { Withdrawn, Normal, Iconic };

    // Connects to the display; every call answers nothing on a connection that failed.
    explicit XClientWindows(const std::string& display);
    ~XClientWindows();
    XClientWindows(const XClientWindows&) = delete;
    XClientWindows& operator=(const XClientWindows&) = delete;

    // The windows the window manager manages, from the bottom of its stacking up.
    std::vector<unsigned long> Stacking();
    // The window the server sends key presses to (0: none).
    unsigned long InputFocus();
    // Withdrawn when the window manager keeps no state for it (the window is not its client).
    State StateOf(unsigned long window);
    // Whether the window's _NET_WM_STATE holds the atom of that name.
    bool HasNetState(unsigned long window, const std::string& name);
    // Asks the window manager, as a pager does, to add the _NET_WM_STATE of that name to the window.
    bool AskNetState(unsigned long window, const std::string& name);
    // Where the window's top-left corner stands on the screen; nothing for a window that is gone.
    std::optional<std::pair<int, int>> PositionOf(unsigned long window);
    // Where the top-left corner of the frame the window manager put around the window stands (the
    // window's own corner when it has no frame); nothing for a window that is gone.
    std::optional<std::pair<int, int>> FramePositionOf(unsigned long window);
    // The width and height of the window with that frame; nothing for a window that is gone.
    std::optional<std::pair<int, int>> FrameSizeOf(unsigned long window);
    // Asks the window manager, as a pager does, to move the window's frame to that point.
    bool AskMove(unsigned long window, int x, int y);

private:
    unsigned int Atom(const std::string& name);
    // _NET_FRAME_EXTENTS: left, right, top and bottom; none without a frame.
    std::vector<std::uint32_t> FrameExtents(unsigned long window);

    struct Connection;
    std::unique_ptr<Connection> connection_;
};
