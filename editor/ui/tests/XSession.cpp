/*
 * Drives a test's own Xvfb server from outside it. Programs are found on PATH, the server and
 * optionally openbox are started as child processes, and input goes through xdotool run by the
 * shell under a time bound. Each query opens a short-lived Xlib connection through OnServer, which
 * reads windows, the pointer, frames or pixels. Window ids pass between methods and xdotool as
 * decimal strings. server_ is shared by every method through Display(), so Start must have made it
 * before any other call.
 */
#include "editor/ui/tests/XSession.h"

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <regex.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The command's first line of output, without its line end.
std::string FirstLine(const std::string& command) {
    std::string output;
    // The command runs through the shell, so the string may carry variable settings and
    // redirections, as XDo's does; a failed popen or no output gives an empty answer.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        // At most 511 bytes of the first line are read; a longer line comes back cut there.
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            output = line;
        }
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

// The program's path from PATH; empty when it is not installed.
std::string ProgramPath(const std::string& name) {
    // When the name is unknown, command -v prints nothing and its error goes to /dev/null, so the
    // answer is empty.
    return FirstLine("command -v " + name + " 2>/dev/null");
}

// The screen's pixels as a picture: Xvfb's 24-bit screens keep a pixel in 32 bits, red, green and blue
// in the masks Qt's RGB32 uses; another layout gives a null picture.
QImage PictureOf(const XImage& image) {
    // Any other layout or byte order would need a conversion per pixel, so it yields a null
    // picture instead of wrong colours.
    if (image.bits_per_pixel != 32 || image.red_mask != 0xff0000 || image.green_mask != 0xff00 ||
        image.blue_mask != 0xff || image.byte_order != LSBFirst) {
        return {};
    }
    QImage picture(image.width, image.height, QImage::Format_RGB32);
    for (int y = 0; y < image.height; ++y) {
        // Rows are copied one at a time because the server's row stride (bytes_per_line) may be
        // more than width × 4; the ptrdiff_t cast keeps y × stride out of int arithmetic.
        std::memcpy(picture.scanLine(y), image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line,
                    static_cast<std::size_t>(image.width) * 4);
    }
    return picture;
}

// A window can go between the server's listing and the look at it; the errors that brings make it no
// match instead of ending the test.
int NoMatchOnError(::Display* /*display*/, XErrorEvent* /*error*/) {
    // Xlib ignores the return value; what counts is that this handler replaces the default one,
    // which ends the process, so the failing request just reports failure.
    return 0;
}

// The window's property as bytes; empty when it has none (or has gone).
std::string Property(::Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // At most 1024 32-bit units are asked for, so a longer property comes back cut.
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            value.assign(reinterpret_cast<const char*>(data), count);
        } else if (format == 32 && count == 1) {
            value = std::to_string(*reinterpret_cast<const unsigned long*>(data));
        }
    }
    // Xlib owns the buffer until it is freed, whether or not the format was one that is used.
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

// What a search looks for: a title, the process when `pid` is not 0, and the atoms that name them.
struct WindowQuery {
    // A reference: the compiled pattern must outlive the query, and FindWindow frees it only after
    // the search returns.
    const regex_t& title;
    pid_t pid;
    Atom processId;
    Atom name;
    Atom utf8;
};

// Whether the window is shown with a title that matches, of that process when one is asked for.
bool Matches(::Display* display, Window window, const WindowQuery& query) {
    XWindowAttributes attributes{};
    // A window whose attributes cannot be read, because it has gone, counts as not shown.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return false;
    }
    // A window without _NET_WM_PID never matches when a pid is asked for.
    if (query.pid != 0 &&
        Property(display, window, query.processId, XA_CARDINAL) != std::to_string(query.pid)) {
        return false;
    }
    // The UTF-8 _NET_WM_NAME is preferred; the legacy WM_NAME of any type is read only when that
    // one is empty.
    std::string name = Property(display, window, query.name, query.utf8);
    if (name.empty()) {
        name = Property(display, window, XA_WM_NAME, AnyPropertyType);
    }
    // REG_NOSUB was set at compile time, so no match offsets are asked for.
    return !name.empty() && regexec(&query.title, name.c_str(), 0, nullptr, 0) == 0;
}

// The first matching window below `parent`: its children first, then theirs, in the server's order.
Window FirstMatch(::Display* display, Window parent, const WindowQuery& query) {
    Window root = None;
    Window above = None;
    Window* children = nullptr;
    unsigned int count = 0;
    // A parent that went during the walk yields None for its whole subtree.
    if (XQueryTree(display, parent, &root, &above, &children, &count) == 0) {
        return None;
    }
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        found = Matches(display, children[i], query) ? children[i] : None;
    }
    // Every child of this level is tested before any is descended into, so a top-level window
    // beats its own sub-windows, though the first child's subtree still comes before the second
    // child's children.
    for (unsigned int i = 0; i < count && found == None; ++i) {
        found = FirstMatch(display, children[i], query);
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

// Whether the window is a popup on the screen: shown, placed by its program itself (override-redirect,
// as a menu or a list of completions is) and no tooltip. A popup takes every key while it shows.
bool IsPopup(::Display* display, Window window, Atom windowType, Atom tooltip) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable ||
        !attributes.override_redirect) {
        return false;
    }
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool tip = false;
    // Up to 32 window-type atoms are read; a window with no type property counts as a popup.
    if (XGetWindowProperty(display, window, windowType, 0, 32, False, XA_ATOM, &actualType, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        const auto* types = reinterpret_cast<const Atom*>(data);
        // It is a tooltip only when the property holds 32-bit atoms and the tooltip atom is among
        // them.
        tip = format == 32 && std::find(types, types + count, tooltip) != types + count;
    }
    if (data != nullptr) {
        XFree(data);
    }
    return !tip;
}

// `look`'s answer on a connection of its own to the server, where a window that goes meanwhile makes
// no match instead of an error; `unreachable` when there is no server.
template <typename Answer>
Answer OnServer(const std::string& name, Answer unreachable, const std::function<Answer(::Display*)>& look) {
    ::Display* display = XOpenDisplay(name.c_str());
    // The error handler is not touched when no connection opens.
    if (display == nullptr) {
        return unreachable;
    }
    // Xlib's error handler is process-wide, so the previous one is put back afterwards.
    const XErrorHandler previous = XSetErrorHandler(NoMatchOnError);
    const Answer answer = look(display);
    // The sync makes the server answer every request still queued, so its errors reach
    // NoMatchOnError before the previous handler returns.
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return answer;
}

// Whether a window manager runs: it names a window of its own on the root window.
bool ManagerRuns(::Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    // A manager sets this root property to a window of its own; any non-empty value counts.
    return !Property(display, DefaultRootWindow(display), check, XA_WINDOW).empty();
}

} // namespace

std::string XSession::MissingTools() {
    // Xvfb is checked first, so its message is the one given when both are missing.
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (ProgramPath(program).empty()) {
            return std::string(program) + " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    return {};
}

bool XSession::Start(int width, int height) {
    // The screen spec is width x height x depth, e.g. 1280, 720 gives "1280x720x24"; PictureOf
    // relies on that 24-bit depth. A second Start destroys the earlier server.
    server_ = std::make_unique<XvfbServer>(std::to_string(width) + "x" + std::to_string(height) + "x24");
    return server_->Started();
}

std::string XSession::MissingWindowManager() {
    std::string missing = MissingTools();
    // openbox is looked for only when the session's own tools are there.
    if (missing.empty() && ProgramPath("openbox").empty()) {
        missing = "openbox is not installed (scripts/install-deps.sh installs it)";
    }
    return missing;
}

bool XSession::StartWindowManager(const std::string& home) {
    const std::filesystem::path folder(home);
    // openbox's settings, cache and data folders all lie below `home`, e.g. "/tmp/h" gives
    // XDG_CONFIG_HOME "/tmp/h/.config".
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{ProgramPath("openbox"), "--sm-disable"},
        std::map<std::string, std::string>{{"DISPLAY", Display()},
                                           {"HOME", home},
                                           {"XDG_CONFIG_HOME", folder / ".config"},
                                           {"XDG_CACHE_HOME", folder / ".cache"},
                                           {"XDG_DATA_HOME", folder / ".local" / "share"}});
    // Each poll opens a fresh connection, and it holds once the manager has set
    // _NET_SUPPORTING_WM_CHECK.
    return windowManager_->Started() &&
           WaitUntil([&] { return OnServer<bool>(Display(), false, ManagerRuns); }, 30s);
}

std::string XSession::XDo(const std::string& arguments) const {
    // xdotool's own waits (--sync) have no bound: a window that never comes would stop the test.
    const std::string bound = std::to_string(30 * TOVRIN_TEST_SLOWDOWN);
    // The arguments reach the shell unquoted, so callers quote what needs it, as AnswerDialog
    // does; xdotool's errors are dropped and only its first output line is kept.
    return FirstLine("DISPLAY=" + Display() + " timeout " + bound + " xdotool " + arguments + " 2>/dev/null");
}

std::string XSession::FindWindow(const std::string& title, pid_t pid) const {
    regex_t pattern;
    // The leading "^" anchors the title at its start; a pattern that does not compile gives the
    // same empty answer as no window.
    if (regcomp(&pattern, ("^" + title).c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB) != 0) {
        return {};
    }
    const Window found = OnServer<Window>(Display(), None, [&](::Display* display) {
        const WindowQuery query{pattern, pid, XInternAtom(display, "_NET_WM_PID", False),
                                XInternAtom(display, "_NET_WM_NAME", False),
                                XInternAtom(display, "UTF8_STRING", False)};
        return FirstMatch(display, DefaultRootWindow(display), query);
    });
    // Freed only after OnServer returns, since the query held a reference to the pattern.
    regfree(&pattern);
    return found != None ? std::to_string(found) : std::string();
}

std::string XSession::WaitWindow(const std::string& title, pid_t pid) const {
    std::string window;
    WaitUntil(
        [&] {
            // Each poll compiles the pattern again and opens a new connection.
            window = FindWindow(title, pid);
            return !window.empty();
        },
        30s);
    return window;
}

bool XSession::HasWindow(const std::string& title, pid_t pid) const {
    return !FindWindow(title, pid).empty();
}

bool XSession::Exists(const std::string& window) const {
    return OnServer<bool>(Display(), false, [&](::Display* display) {
        XWindowAttributes attributes{};
        // An empty id, as WaitWindow gives when none shows, makes std::stoul throw
        // std::invalid_argument.
        return XGetWindowAttributes(display, std::stoul(window), &attributes) != 0;
    });
}

bool XSession::ShowsPopup() const {
    return OnServer<bool>(Display(), false, [](::Display* display) {
        const Atom windowType = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
        const Atom tooltip = XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        bool shows = false;
        // Only the root's direct children are looked at, in XQueryTree's stacking order, stopping
        // at the first popup.
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
            for (unsigned int i = 0; i < count && !shows; ++i) {
                shows = IsPopup(display, children[i], windowType, tooltip);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return shows;
    });
}

void XSession::Focus(const std::string& window) const {
    // A window manager hands the focus to the window it makes active; without one the focus is set.
    XDo((windowManager_ ? "windowactivate --sync " : "windowfocus --sync ") + window);
}

void XSession::Click(const std::string& window, int x, int y) const {
    // The window's top-left plus the offset, e.g. a window at (100, 50) and (10, 20) gives (110,
    // 70); a window that cannot be read gives a null rectangle, so the offset is taken from the
    // screen's corner.
    Click(Geometry(window).topLeft() + QPoint(x, y));
}

// xdotool's move waits (--sync) until the pointer has moved, which it never does when it stands there.
void XSession::Click(QPoint onScreen) const {
    // Also false when the server cannot be reached, so the pointer is then moved anyway.
    const bool there = OnServer<bool>(Display(), false, [&](::Display* display) {
        Window root = None;
        Window child = None;
        int x = 0;
        int y = 0;
        int inWindowX = 0;
        int inWindowY = 0;
        unsigned int buttons = 0;
        return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &inWindowX,
                             &inWindowY, &buttons) != 0 &&
               QPoint(x, y) == onScreen;
    });
    // E.g. (200, 300) away from the pointer gives "mousemove --sync 200 300 click 1".
    const std::string move =
        there ? ""
              : "mousemove --sync " + std::to_string(onScreen.x()) + " " + std::to_string(onScreen.y()) + " ";
    XDo(move + "click 1");
}

void XSession::Drag(QPoint from, QPoint to, std::chrono::milliseconds rest) const {
    std::ostringstream command;
    command << "mousemove --sync " << from.x() << " " << from.y() << " mousedown 1";
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        // QPoint divided by an int rounds, so from (0, 0) to (100, 0) the first step is 12.5,
        // rounded to 13; step 8 lands exactly on `to`.
        const QPoint point = from + (to - from) * i / kSteps;
        command << " sleep 0.05 mousemove " << point.x() << " " << point.y();
    }
    // The rest is written in seconds: 500 ms gives "sleep 0.5".
    command << " sleep " << rest.count() / 1000.0 << " mouseup 1";
    XDo(command.str());
}

QRect XSession::Geometry(const std::string& window) const {
    return OnServer<QRect>(Display(), {}, [&](::Display* display) {
        const Window id = std::stoul(window);
        XWindowAttributes attributes{};
        int x = 0;
        int y = 0;
        Window child = None;
        if (XGetWindowAttributes(display, id, &attributes) == 0 ||
            XTranslateCoordinates(display, id, attributes.root, 0, 0, &x, &y, &child) == 0) {
            return QRect();
        }
        return QRect(x, y, attributes.width, attributes.height);
    });
}

QMargins XSession::FrameExtents(const std::string& window) const {
    return OnServer<QMargins>(Display(), {}, [&](::Display* display) {
        const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QMargins frame;
        // Only exactly four 32-bit values are used; otherwise the margins stay zero.
        if (XGetWindowProperty(display, std::stoul(window), extents, 0, 4, False, XA_CARDINAL, &actualType,
                               &format, &count, &after, &data) == Success &&
            data != nullptr && format == 32 && count == 4) {
            // Left, right, top, bottom.
            const auto* sides = reinterpret_cast<const unsigned long*>(data);
            // QMargins takes left, top, right, bottom, so the top (sides[2]) comes second: [1, 1,
            // 24, 1] gives left 1, top 24, right 1, bottom 1.
            frame = QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                             static_cast<int>(sides[1]), static_cast<int>(sides[3]));
        }
        if (data != nullptr) {
            XFree(data);
        }
        return frame;
    });
}

bool XSession::Place(const std::string& window, QPoint to) const {
    return WaitUntil(
        [&] {
            // The move is sent again on each poll, because a window still being set up may be put
            // back.
            XDo("windowmove " + window + " " + std::to_string(to.x()) + " " + std::to_string(to.y()));
            return Geometry(window).topLeft() == to;
        },
        10s);
}

bool XSession::MoveFrame(const std::string& window, QPoint to) const {
    return OnServer<bool>(Display(), false, [&](::Display* display) {
        // _NET_MOVERESIZE_WINDOW: the frame's north-west corner, x and y given, from a pager.
        constexpr long kNorthWest = 1;
        // EWMH packs the gravity into bits 0–7, which of x, y, width, height are given into bits
        // 8–11 and the source into bits 12–13, so l[0] is 1 | 0x300 | 0x2000 = 0x2301.
        constexpr long kXAndY = (1L << 8) | (1L << 9);
        constexpr long kFromPager = 2L << 12;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = std::stoul(window);
        event.xclient.message_type = XInternAtom(display, "_NET_MOVERESIZE_WINDOW", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = kNorthWest | kXAndY | kFromPager;
        event.xclient.data.l[1] = to.x();
        event.xclient.data.l[2] = to.y();
        // EWMH has such requests sent to the root with these masks; true means only that the event
        // was sent, not that the frame moved.
        return XSendEvent(display, DefaultRootWindow(display), False,
                          SubstructureRedirectMask | SubstructureNotifyMask, &event) != 0;
    });
}

bool XSession::AnswerDialog(const std::string& title, pid_t pid, const std::string& text) const {
    if (WaitWindow(title, pid).empty()) {
        return false;
    }
    return WaitUntil(
        [&] {
            // The dialog having gone means an earlier attempt was taken.
            const std::string dialog = FindWindow(title, pid);
            if (dialog.empty()) {
                return true;
            }
            Focus(dialog);
            // Selecting all first makes the typed text replace whatever the field already holds.
            XDo("key ctrl+a");
            XDo("type --delay 5 '" + text + "'");
            XDo("key Return");
            // When the dialog stays for 2 s, the outer wait tries again until its 20 s are up.
            return WaitUntil([&] { return !HasWindow(title, pid); }, 2s);
        },
        20s);
}

QImage XSession::Grab(const QRect& area) const {
    ::Display* display = XOpenDisplay(Display().c_str());
    if (display == nullptr) {
        return {};
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    QImage picture;
    if (XGetWindowAttributes(display, root, &attributes) != 0) {
        // A null area means the whole screen; any other is cut to the screen, e.g. (1200, 0, 200,
        // 100) on a 1280-wide screen gives (1200, 0, 80, 100).
        const QRect grabbed = area.isNull()
                                  ? QRect(0, 0, attributes.width, attributes.height)
                                  : area.intersected(QRect(0, 0, attributes.width, attributes.height));
        if (XImage* image = XGetImage(display, root, grabbed.x(), grabbed.y(), grabbed.width(),
                                      grabbed.height(), AllPlanes, ZPixmap)) {
            picture = PictureOf(*image);
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return picture;
}

void XSession::Screenshot(const std::string& name) const {
    // Without the variable no picture is taken.
    if (const char* folder = std::getenv("PELLIT_SESSION_SCREENS")) {
        Grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
    }
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    // The bound is multiplied by the slowdown, e.g. 30 s with a slowdown of 3 waits up to 90 s.
    const auto deadline = std::chrono::steady_clock::now() + bound * TOVRIN_TEST_SLOWDOWN;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last check after the deadline counts a condition met during the final sleep; with a zero
    // bound `done` runs just once.
    return done();
}
