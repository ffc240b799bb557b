/*
 * Reads window manager state from an X server over an XCB connection of its own: properties on the
 * root window and on client windows, the input focus, positions and geometry. Each query sends a
 * request and blocks on its reply, which is freed with free. Two methods send EWMH client messages
 * to the root window, as a pager would, and return once they are flushed, not once the window
 * manager has acted. When the connection fails the root stays 0, which most methods check before
 * answering.
 */
#include "platform/testing/XClientWindows.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// ICCCM WM_STATE values: 1 is NormalState, 3 is IconicState.
constexpr std::uint32_t kIconicState = 3;
constexpr std::uint32_t kNormalState = 1;

std::vector<std::uint32_t> Words(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type) {
    // Reads at most 4096 32-bit units of the property, only of the given type; a missing property
    // or one of another type yields no words.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr);
    std::vector<std::uint32_t> words;
    if (reply != nullptr && reply->format == 32) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so 16 bytes give 4 words.
        words.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return words;
}

// A request of a pager or a task bar, to the window manager.
bool SendToWindowManager(xcb_connection_t* connection, xcb_window_t root,
                         const xcb_client_message_event_t& message) {
    // EWMH requests go to the root with these masks, which a window manager listens on; they are
    // not propagated.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb_flush gives a value of 0 or below when the connection has failed.
    return xcb_flush(connection) > 0;
}

} // namespace

struct XClientWindows::Connection {
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
};

XClientWindows::XClientWindows(const std::string& display) : connection_(std::make_unique<Connection>()) {
    connection_->x = xcb_connect(display.c_str(), nullptr);
    // On a failed connection the root stays 0; the connection object is still kept for the
    // destructor.
    if (xcb_connection_has_error(connection_->x) == 0) {
        connection_->root = xcb_setup_roots_iterator(xcb_get_setup(connection_->x)).data->root;
    }
}

XClientWindows::~XClientWindows() {
    xcb_disconnect(connection_->x);
}

unsigned int XClientWindows::Atom(const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection_->x,
        xcb_intern_atom(connection_->x, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    // A failed intern gives XCB_ATOM_NONE.
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<unsigned long> XClientWindows::Stacking() {
    if (connection_->root == 0) {
        return {};
    }
    const std::vector<std::uint32_t> windows =
        Words(connection_->x, connection_->root, Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    // Widens each 32-bit window id to unsigned long.
    return {windows.begin(), windows.end()};
}

unsigned long XClientWindows::InputFocus() {
    if (connection_->root == 0) {
        return 0;
    }
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(connection_->x, xcb_get_input_focus(connection_->x), nullptr);
    const unsigned long focus = reply != nullptr ? reply->focus : 0;
    std::free(reply);
    return focus;
}

XClientWindows::State XClientWindows::StateOf(unsigned long window) {
    const xcb_atom_t wmState = Atom("WM_STATE");
    const std::vector<std::uint32_t> state =
        Words(connection_->x, static_cast<xcb_window_t>(window), wmState, wmState);
    const std::vector<unsigned long> managed = Stacking();
    // A window that still carries WM_STATE but is no longer in the client list counts as withdrawn
    // too.
    if (state.empty() || std::find(managed.begin(), managed.end(), window) == managed.end()) {
        return State::Withdrawn;
    }
    if (state[0] == kIconicState) {
        return State::Iconic;
    }
    // Any other WM_STATE value, WithdrawnState 0 among them, reads as withdrawn.
    return state[0] == kNormalState ? State::Normal : State::Withdrawn;
}

bool XClientWindows::HasNetState(unsigned long window, const std::string& name) {
    const std::vector<std::uint32_t> states =
        Words(connection_->x, static_cast<xcb_window_t>(window), Atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), Atom(name)) != states.end();
}

std::optional<std::pair<int, int>> XClientWindows::PositionOf(unsigned long window) {
    if (connection_->root == 0) {
        return std::nullopt;
    }
    // Translating the window's (0, 0) to the root gives its place on the screen; no reply comes
    // for a window that is gone.
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection_->x,
        xcb_translate_coordinates(connection_->x, static_cast<xcb_window_t>(window), connection_->root, 0, 0),
        nullptr);
    std::optional<std::pair<int, int>> position;
    if (reply != nullptr) {
        position = std::make_pair(int{reply->dst_x}, int{reply->dst_y});
    }
    std::free(reply);
    return position;
}

std::vector<std::uint32_t> XClientWindows::FrameExtents(unsigned long window) {
    std::vector<std::uint32_t> extents = Words(connection_->x, static_cast<xcb_window_t>(window),
                                               Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // A missing or malformed property becomes four zeros, so callers can index 0 to 3, and an
    // unframed window keeps its own position and size.
    if (extents.size() != 4) {
        extents.assign(4, 0);
    }
    return extents;
}

std::optional<std::pair<int, int>> XClientWindows::FramePositionOf(unsigned long window) {
    std::optional<std::pair<int, int>> position = PositionOf(window);
    const std::vector<std::uint32_t> extents = FrameExtents(window);
    if (position) {
        // Window at (110, 130) with extents left 10, right 10, top 30, bottom 5 gives the frame's
        // corner at (100, 100).
        position->first -= static_cast<int>(extents[0]);
        position->second -= static_cast<int>(extents[2]);
    }
    return position;
}

std::optional<std::pair<int, int>> XClientWindows::FrameSizeOf(unsigned long window) {
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(
        connection_->x, xcb_get_geometry(connection_->x, static_cast<xcb_window_t>(window)), nullptr);
    std::optional<std::pair<int, int>> size;
    if (reply != nullptr) {
        const std::vector<std::uint32_t> extents = FrameExtents(window);
        // A 640x480 window with extents 10, 10, 30 and 5 gives a frame of 660x515.
        size = std::make_pair(int{reply->width} + static_cast<int>(extents[0] + extents[1]),
                              int{reply->height} + static_cast<int>(extents[2] + extents[3]));
    }
    std::free(reply);
    return size;
}

bool XClientWindows::AskNetState(unsigned long window, const std::string& name) {
    if (connection_->root == 0) {
        return false;
    }
    constexpr std::uint32_t kAdd = 1;
    constexpr std::uint32_t kFromPager = 2;
    // _NET_WM_STATE data: [0] the action (1 adds), [1] the first state atom, [2] a second one
    // (left 0, none), [3] the source (2 is a pager).
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = Atom("_NET_WM_STATE");
    message.data.data32[0] = kAdd;
    message.data.data32[1] = Atom(name);
    message.data.data32[3] = kFromPager;
    return SendToWindowManager(connection_->x, connection_->root, message);
}

bool XClientWindows::AskMove(unsigned long window, int x, int y) {
    if (connection_->root == 0) {
        return false;
    }
    // _NET_MOVERESIZE_WINDOW: the frame's north-west corner, x and y given, from a pager.
    constexpr std::uint32_t kNorthWest = 1;
    // Flags: bits 0-7 the gravity (1 is north-west), bits 8-11 which of x, y, width and height are
    // given, bits 12-13 the source; here 1 | 0x300 | 0x2000 = 0x2301.
    constexpr std::uint32_t kXAndY = (1u << 8) | (1u << 9);
    constexpr std::uint32_t kFromPager = 2u << 12;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window);
    message.type = Atom("_NET_MOVERESIZE_WINDOW");
    message.data.data32[0] = kNorthWest | kXAndY | kFromPager;
    // Negative coordinates keep their bits through the cast.
    message.data.data32[1] = static_cast<std::uint32_t>(x);
    message.data.data32[2] = static_cast<std::uint32_t>(y);
    return SendToWindowManager(connection_->x, connection_->root, message);
}
