/*
 * Checks the platform's Win32-style window state on windows made in the test process. SetWindowPos
 * is checked for the topmost flag, for the changes a WM_WINDOWPOSCHANGING handler makes to a
 * request, and, alongside ShowWindow, for visibility and the WM_SHOWWINDOW messages it sends.
 * Positions add up through parents, and titles are cut only between UTF-8 characters and pass
 * through the window procedure. Window longs, FindWindow, capture and mouse tracking, the
 * foreground window and ChildWindowFromPoint are read back, including what remains once a window
 * is destroyed.
 */
#include "platform/win/Message.h"
#include "platform/win/MouseInput.h"
#include "platform/win/Window.h"
#include "platform/win/tests/MessageLog.h"
#include "platform/win/tests/ScopedClass.h"
#include "platform/win/tests/TestWindow.h"
#include "platform/win/tests/WindowThread.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace plat::win {
namespace {

using testing::Handler;
using testing::MessageLog;
using testing::ScopedClass;
using testing::TestWindow;
using testing::WindowThread;

bool IsTopmost(HWND hwnd) {
    return (GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// HWND_TOP and a window handle leave the topmost flag as it was, HWND_BOTTOM and HWND_NOTOPMOST
// clear it, HWND_TOPMOST sets it, and with SWP_NOZORDER insertAfter is ignored. Each case first
// resets the extended style, and the WS_EX_TOOLWINDOW that stays set shows that only the topmost
// bit moves.
TEST(WindowState, SetWindowPosZOrderRequests) {
    struct Case {
        HWND insertAfter;
        UINT flags;
        bool topmostBefore;
        bool topmostAfter;
    };
    TestWindow other;
    const Case cases[] = {
        {HWND_TOP, 0, false, false},      {HWND_TOP, 0, true, true},
        {HWND_BOTTOM, 0, true, false},    {HWND_TOPMOST, 0, false, true},
        {HWND_NOTOPMOST, 0, true, false}, {HWND_TOPMOST, SWP_NOZORDER, false, false},
        {other.hwnd(), 0, true, true},    {HWND_NOTOPMOST, SWP_NOZORDER, true, true},
    };
    TestWindow window;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.insertAfter << " flags " << c.flags);
        SetWindowLongPtr(window.hwnd(), GWL_EXSTYLE,
                         c.topmostBefore ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW : WS_EX_TOOLWINDOW);
        EXPECT_TRUE(
            SetWindowPos(window.hwnd(), c.insertAfter, 0, 0, 0, 0, c.flags | SWP_NOMOVE | SWP_NOSIZE));
        EXPECT_EQ(IsTopmost(window.hwnd()), c.topmostAfter);
        EXPECT_TRUE(GetWindowLongPtr(window.hwnd(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    }
    EXPECT_FALSE(SetWindowPos(window.hwnd(), 0x7FFFFFF0, 0, 0, 0, 0, 0)); // no such window to go after
}

// The first call places the window at 10,20 with a size of 300x200. The second asks for -5,7 at
// 1x1; the hook moves x to 0 and adds SWP_NOSIZE, so both the 1x1 and cy = 50 are dropped, and the
// window stays 300x200 at 0,7, now topmost. The third call, with SWP_NOMOVE, keeps 0,7 and takes
// 640x480, giving the rect 0,7 to 640,487. Its HWND_TOP leaves the topmost flag set.
TEST(WindowState, SetWindowPosHonoursTheChangingHook) {
    std::vector<WINDOWPOS> changed;
    TestWindow window([&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        // Cast for every message but read only for the two position messages, whose lParam is a
        // WINDOWPOS.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
        if (msg == WM_WINDOWPOSCHANGING && pos->x < 0) {
            pos->x = 0;   // keep the window on the screen
            pos->cy = 50; // dropped: the hook asks for no size change
            pos->flags |= SWP_NOSIZE;
            pos->hwndInsertAfter = HWND_TOPMOST;
        } else if (msg == WM_WINDOWPOSCHANGED) {
            changed.push_back(*pos);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    });
    const HWND hwnd = window.hwnd();
    ASSERT_TRUE(SetWindowPos(hwnd, HWND_TOP, 10, 20, 300, 200, 0));
    ASSERT_TRUE(SetWindowPos(hwnd, HWND_TOP, -5, 7, 1, 1, 0));
    ASSERT_TRUE(SetWindowPos(hwnd, HWND_TOP, 99, 99, 640, 480, SWP_NOMOVE));

    RECT rect{};
    ASSERT_TRUE(GetWindowRect(hwnd, &rect));
    EXPECT_EQ(std::tie(rect.left, rect.top, rect.right, rect.bottom), std::make_tuple(0, 7, 640, 487));
    EXPECT_TRUE(IsTopmost(hwnd));
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(std::tie(changed[1].x, changed[1].y, changed[1].cx, changed[1].cy),
              std::make_tuple(0, 7, 300, 200));
    EXPECT_EQ(std::tie(changed[2].x, changed[2].y, changed[2].cx, changed[2].cy),
              std::make_tuple(0, 7, 640, 480));
}

// A child made with WS_VISIBLE still counts as hidden while its parent is hidden. ShowWindow
// returns whether the window was visible before: false, then true. The repeated show sends no
// WM_SHOWWINDOW, so the log holds just one with wParam 1 and one with 0.
TEST(WindowState, VisibilityFromShowWindowAndSetWindowPos) {
    MessageLog log;
    TestWindow parent(log.Recorder());
    TestWindow child(log.Recorder(), parent.hwnd(), WS_CHILD | WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(child.hwnd())); // its parent is hidden

    EXPECT_FALSE(ShowWindow(parent.hwnd(), SW_SHOW));
    EXPECT_TRUE(ShowWindow(parent.hwnd(), SW_SHOW)); // no change, no message
    EXPECT_TRUE(IsWindowVisible(child.hwnd()));
    EXPECT_TRUE(GetWindowLongPtr(parent.hwnd(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(ShowWindow(parent.hwnd(), SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(parent.hwnd()));
    const std::vector<MessageLog::Entry> shows = {{parent.hwnd(), WM_SHOWWINDOW, 1},
                                                  {parent.hwnd(), WM_SHOWWINDOW, 0}};
    auto entries = log.Entries();
    std::erase_if(entries, [](const MessageLog::Entry& e) { return e.msg != WM_SHOWWINDOW; });
    EXPECT_EQ(entries, shows);

    SetWindowPos(parent.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(IsWindowVisible(parent.hwnd()));
    SetWindowPos(parent.hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    EXPECT_FALSE(IsWindowVisible(parent.hwnd()));
}

// Top at 100,200, middle at 10,20 inside it and inner at 1,2 inside middle put inner's origin at
// 111,222. Its client point 5,5 is therefore 116,227, and its 30x40 rect ends at 141,262; its
// client rect starts at 0,0.
TEST(WindowState, PositionsAddUpAlongParents) {
    TestWindow top;
    TestWindow middle(Handler{}, top.hwnd(), WS_CHILD);
    TestWindow inner(Handler{}, middle.hwnd(), WS_CHILD);
    SetWindowPos(top.hwnd(), HWND_TOP, 100, 200, 800, 600, SWP_NOZORDER);
    SetWindowPos(middle.hwnd(), HWND_TOP, 10, 20, 400, 300, SWP_NOZORDER);
    SetWindowPos(inner.hwnd(), HWND_TOP, 1, 2, 30, 40, SWP_NOZORDER);

    POINT point{5, 5};
    ASSERT_TRUE(ClientToScreen(inner.hwnd(), &point));
    EXPECT_EQ(std::tie(point.x, point.y), std::make_tuple(116, 227));
    RECT rect{};
    ASSERT_TRUE(GetWindowRect(inner.hwnd(), &rect));
    EXPECT_EQ(std::tie(rect.left, rect.top, rect.right, rect.bottom), std::make_tuple(111, 222, 141, 262));
    ASSERT_TRUE(GetClientRect(inner.hwnd(), &rect));
    EXPECT_EQ(std::tie(rect.left, rect.top, rect.right, rect.bottom), std::make_tuple(0, 0, 30, 40));
    EXPECT_FALSE(ClientToScreen(inner.hwnd(), nullptr));

    EXPECT_EQ(SetParent(top.hwnd(), inner.hwnd()), 0u); // would be a cycle
    // SetParent returns the old parent, or 0 when refused. Once inner hangs from top, its origin
    // is top's 100,200 plus its own 1,2, so 101,202.
    EXPECT_EQ(SetParent(inner.hwnd(), top.hwnd()), middle.hwnd());
    point = {0, 0};
    ClientToScreen(inner.hwnd(), &point);
    EXPECT_EQ(std::tie(point.x, point.y), std::make_tuple(101, 202));
}

// The size counts the terminator, so at most size - 1 bytes are copied, and a character is never
// split. With 3, two bytes fit, but "aé" needs three, giving "a"; 4 fits "aé"; 6 leaves five
// bytes, short of the six "aé€" needs; 7 takes all. The return is the number of bytes copied, and
// WM_GETTEXT answers the same.
TEST(WindowState, TitleIsCutAtCharacterBoundaries) {
    TestWindow window;
    ASSERT_TRUE(SetWindowText(window.hwnd(), "a\xC3\xA9\xE2\x82\xAC")); // "aé€": 1 + 2 + 3 bytes
    struct Case {
        int size;
        const char* text;
    };
    const Case cases[] = {{1, ""},          {2, "a"},         {3, "a"},
                          {4, "a\xC3\xA9"}, {6, "a\xC3\xA9"}, {7, "a\xC3\xA9\xE2\x82\xAC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[16];
        // Filled with 'x' so that a missing terminator would fail the STREQ.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(GetWindowText(window.hwnd(), buffer, c.size), static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(SendMessage(window.hwnd(), WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer)),
                  static_cast<LRESULT>(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
    }
    char untouched[2] = {'x', 'x'};
    EXPECT_EQ(GetWindowText(window.hwnd(), untouched, 0), 0);
    EXPECT_EQ(untouched[0], 'x');
}

// SetWindowText goes through WM_SETTEXT. A procedure that answers 0 refuses it, so the old title
// stays and the call returns false, while a WM_SETTEXT passed on to DefWindowProc sets the title.
// The check after Run relies on the function having run by the time Run returns.
TEST(WindowState, TitleGoesThroughTheProcedure) {
    TestWindow window([](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
        const bool refused =
            msg == WM_SETTEXT && std::strcmp(reinterpret_cast<const char*>(lParam), "no") == 0;
        return refused ? 0 : DefWindowProc(hwnd, msg, wParam, lParam);
    });
    EXPECT_TRUE(SetWindowText(window.hwnd(), "yes"));
    EXPECT_FALSE(SetWindowText(window.hwnd(), "no"));
    EXPECT_EQ(GetWindowTextString(window.hwnd()), "yes");
    EXPECT_TRUE(SendMessage(window.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("direct")));
    EXPECT_EQ(GetWindowTextString(window.hwnd()), "direct");

    WindowThread thread;
    std::string fromThere;
    thread.Run([&] {
        SetWindowText(window.hwnd(), "from another thread");
        fromThere = GetWindowTextString(window.hwnd());
    });
    EXPECT_EQ(fromThere, "from another thread");
}

// SetWindowLongPtr returns the value held before, and a window made with style 0 starts at 0 for
// each index. Each case sets a value, reads it back, then sets 0, which returns what was kept.
// GWLP_USERDATA keeps a negative value wider than 32 bits, and index -4 keeps nothing.
TEST(WindowState, WindowLongs) {
    struct Case {
        int index;
        std::intptr_t value;
        std::intptr_t readBack;
    };
    const Case cases[] = {
        {GWL_STYLE, WS_POPUP | WS_VISIBLE, WS_POPUP | WS_VISIBLE},
        {GWL_EXSTYLE, WS_EX_TOPMOST, WS_EX_TOPMOST},
        {GWLP_USERDATA, -12345678912345, -12345678912345},
        {-4, 77, 0}, // not kept
    };
    ScopedClass windowClass("WindowLongClass", &DefWindowProc);
    const HWND hwnd = CreateWindowEx(0, "WindowLongClass", "", 0, 0, 0, 0, 0, 0, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SetWindowLongPtr(hwnd, c.index, c.value), 0);
        EXPECT_EQ(GetWindowLongPtr(hwnd, c.index), c.readBack);
        EXPECT_EQ(SetWindowLongPtr(hwnd, c.index, 0), c.readBack);
    }
    EXPECT_TRUE(DestroyWindow(hwnd));
}

// An empty class or title matches any, case is ignored, and only top-level windows count, so the
// child's title finds nothing. Of two matches the first one made is found; once all are destroyed,
// none is.
TEST(WindowState, FindWindowMatchesTopLevelWindowsWithoutRegardToCase) {
    ScopedClass windowClass("FindClass", &DefWindowProc);
    const auto create = [](const char* title, HWND parent) {
        return CreateWindowEx(0, "FindClass", title, 0, 0, 0, 0, 0, parent, nullptr);
    };
    const HWND first = create("Player Main", 0);
    const HWND second = create("Other", 0);
    const HWND child = create("Child Only", first);
    struct Case {
        const char* className;
        const char* title;
        HWND found;
    };
    const Case cases[] = {
        {"findclass", "", first},       {"", "PLAYER main", first}, {"FindClass", "other", second},
        {"FindClass", "Child Only", 0}, {"OtherClass", "Other", 0}, {"", "nothing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.className << "/" << c.title);
        EXPECT_EQ(FindWindow(c.className, c.title), c.found);
    }
    DestroyWindow(child);
    DestroyWindow(second);
    DestroyWindow(first);
    EXPECT_EQ(FindWindow("FindClass", ""), 0u);
}

// SetCapture returns the window that held capture before, or 0 if none. Tracking flags add up per
// window: TME_LEAVE, then TME_HOVER with 400 ms, gives both. TME_CANCEL removes only the flags
// named with it, and cancelling hover also clears its time. Destroying the window drops both its
// capture and its tracking.
TEST(WindowState, CaptureAndMouseTracking) {
    auto first = std::make_unique<TestWindow>();
    TestWindow second;
    EXPECT_EQ(SetCapture(first->hwnd()), 0u);
    EXPECT_EQ(GetCapture(), first->hwnd());
    EXPECT_EQ(SetCapture(second.hwnd()), first->hwnd());
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), 0u);
    SetCapture(first->hwnd());
    const HWND gone = first->hwnd();

    struct Case {
        DWORD flags;
        DWORD hoverTime;
        DWORD trackedAfter;
        DWORD hoverAfter;
    };
    const Case cases[] = {
        {TME_LEAVE, 0, TME_LEAVE, 0},
        {TME_HOVER, 400, TME_LEAVE | TME_HOVER, 400},
        {TME_CANCEL | TME_LEAVE, 0, TME_HOVER, 400},
        {TME_CANCEL | TME_HOVER, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_TRUE(TrackMouseEvent({c.flags, gone, c.hoverTime}));
        const TRACKMOUSEEVENT tracked = GetMouseTracking(gone);
        EXPECT_EQ(tracked.dwFlags, c.trackedAfter);
        EXPECT_EQ(tracked.dwHoverTime, c.hoverAfter);
    }
    EXPECT_EQ(GetMouseTracking(second.hwnd()).dwFlags, 0u);

    first.reset();
    EXPECT_EQ(GetCapture(), 0u); // the captured window went
    EXPECT_EQ(GetMouseTracking(gone).dwFlags, 0u);
}

// A null window is refused, and a destroyed foreground window leaves no foreground at all.
TEST(WindowState, ForegroundWindow) {
    auto window = std::make_unique<TestWindow>();
    EXPECT_FALSE(SetForegroundWindow(0));
    EXPECT_TRUE(SetForegroundWindow(window->hwnd()));
    EXPECT_EQ(GetForegroundWindow(), window->hwnd());
    window.reset();
    EXPECT_EQ(GetForegroundWindow(), 0u);
}

// Points are in the parent's client area. Where upper overlaps lower, upper is found; its top-left
// corner at 100,50 counts as inside, while 200,150, just past its 100x100 extent, falls to lower.
// The hidden child covering everything is never found. A point that no visible child holds gives
// the parent, even 450,10, which lies beyond the parent's 400 width.
TEST(WindowState, ChildWindowFromPointFindsTheVisibleChildUnderThePoint) {
    TestWindow parent;
    SetWindowPos(parent.hwnd(), 0, 0, 0, 400, 300, SWP_NOZORDER);
    TestWindow lower({}, parent.hwnd(), WS_CHILD | WS_VISIBLE);
    SetWindowPos(lower.hwnd(), 0, 0, 0, 400, 300, SWP_NOZORDER);
    TestWindow upper({}, parent.hwnd(), WS_CHILD | WS_VISIBLE);
    SetWindowPos(upper.hwnd(), 0, 100, 50, 100, 100, SWP_NOZORDER);
    TestWindow hidden({}, parent.hwnd(), WS_CHILD);
    SetWindowPos(hidden.hwnd(), 0, 0, 0, 400, 300, SWP_NOZORDER);
    struct Case {
        POINT point;
        HWND expected;
    };
    const Case cases[] = {
        {{150, 100}, upper.hwnd()}, {{100, 50}, upper.hwnd()},  {{200, 150}, lower.hwnd()},
        {{10, 10}, lower.hwnd()},   {{450, 10}, parent.hwnd()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChildWindowFromPoint(parent.hwnd(), c.point), c.expected) << c.point.x << "," << c.point.y;
    }
    ShowWindow(lower.hwnd(), SW_HIDE);
    EXPECT_EQ(ChildWindowFromPoint(parent.hwnd(), {10, 10}), parent.hwnd()) << "hidden children take nothing";
    EXPECT_EQ(ChildWindowFromPoint(0x7FFFFFF0, {10, 10}), 0u);
}

} // namespace
} // namespace plat::win
