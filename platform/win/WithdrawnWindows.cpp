#include "platform/win/WithdrawnWindows.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

namespace plat::win {

namespace {

// ICCCM: the window's initial state in WM_HINTS.
constexpr std::uint32_t kStateHintFlag = 1u << 1;
constexpr std::size_t kInitialStateWord = 2;
constexpr std::uint32_t kNormalState = 1;
// ICCCM: WM_NORMAL_HINTS, its flags first; a position the user gave is one the window manager keeps.
constexpr std::size_t kSizeHintsWords = 18;
constexpr std::uint32_t kUserPositionFlag = 1u << 0;
constexpr std::uint32_t kMaxListLength = 4096;

// The program's own connection, so that the requests keep their order with the toolkit's; none off X11.
xcb_connection_t* Connection() {
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit words of a window's property of that type; empty when it has none.
std::vector<std::uint32_t> ReadWords(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                     xcb_atom_t type) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, kMaxListLength), nullptr);
    std::vector<std::uint32_t> words;
    if (reply != nullptr && reply->format == 32 && reply->type == type) {
        const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        words.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return words;
}

void WriteWords(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                const std::vector<std::uint32_t>& words) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 32,
                        static_cast<std::uint32_t>(words.size()), words.data());
}

// ICCCM 4.1.4: a window unmapped by its client is withdrawn once the window manager is told so; an
// iconic window, unmapped already, is withdrawn by this notice alone.
void Unmap(xcb_connection_t* connection, xcb_window_t window) {
    xcb_unmap_window(connection, window);
    xcb_unmap_notify_event_t notice{};
    notice.response_type = XCB_UNMAP_NOTIFY;
    notice.event = Root(connection);
    notice.window = window;
    char event[32] = {};
    std::memcpy(event, &notice, sizeof notice);
    xcb_send_event(connection, 0, Root(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, event);
}

// The window comes back shown, whatever state it had asked to start in when it was first shown.
void AskNormalStart(xcb_connection_t* connection, xcb_window_t window) {
    std::vector<std::uint32_t> hints = ReadWords(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS);
    if (hints.size() <= kInitialStateWord) {
        return;
    }
    hints[0] |= kStateHintFlag;
    hints[kInitialStateWord] = kNormalState;
    WriteWords(connection, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
}

// The window comes back where it stood: where the window manager left it on withdrawal (or the program
// moved it since), not where the window manager would place a window it has not seen before.
void AskSamePlace(xcb_connection_t* connection, xcb_window_t window) {
    std::vector<std::uint32_t> hints =
        ReadWords(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    hints.resize(std::max(hints.size(), kSizeHintsWords), 0);
    hints[0] |= kUserPositionFlag;
    WriteWords(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
}

} // namespace

std::vector<QWidget*> WithdrawnWindows::Withdraw(const std::vector<QWidget*>& windows) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return {};
    }
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    const xcb_atom_t hidden = Atom(connection, "_NET_WM_STATE_HIDDEN");
    const std::vector<std::uint32_t> stacking = ReadWords(
        connection, Root(connection), Atom(connection, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    // Lowest first, as the window manager stacks them; -1 for a window it does not list.
    const auto height = [&stacking](std::uint32_t native) -> std::ptrdiff_t {
        const auto place = std::find(stacking.begin(), stacking.end(), native);
        return place == stacking.end() ? -1 : place - stacking.begin();
    };
    std::vector<Entry> taken;
    std::vector<QWidget*> arriving;
    for (QWidget* window : windows) {
        if (window == nullptr || !window->isVisible() || window->internalWinId() == 0 || Holds(*window)) {
            continue;
        }
        const auto native = static_cast<std::uint32_t>(window->internalWinId());
        // A manager that lists its windows lists every window it has taken on, minimised ones too.
        if (!stacking.empty() && height(native) < 0) {
            arriving.push_back(window);
            continue;
        }
        Entry entry{window, native, ReadWords(connection, native, state, XCB_ATOM_ATOM)};
        std::erase(entry.states, hidden);
        taken.push_back(std::move(entry));
    }
    std::stable_sort(taken.begin(), taken.end(), [&height](const Entry& a, const Entry& b) {
        return height(a.native) < height(b.native);
    });
    for (const Entry& entry : taken) {
        Unmap(connection, entry.native);
    }
    xcb_flush(connection);
    entries_.insert(entries_.end(), std::make_move_iterator(taken.begin()),
                    std::make_move_iterator(taken.end()));
    return arriving;
}

void WithdrawnWindows::BringBack() {
    xcb_connection_t* connection = Connection();
    std::vector<Entry> entries = std::move(entries_);
    entries_.clear();
    if (connection == nullptr) {
        return;
    }
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    for (const Entry& entry : entries) {
        // One the toolkit hid meanwhile stays hidden; one it made anew has its own window now.
        if (entry.window == nullptr || !entry.window->isVisible() ||
            entry.window->internalWinId() != entry.native) {
            continue;
        }
        WriteWords(connection, entry.native, state, XCB_ATOM_ATOM, entry.states);
        AskNormalStart(connection, entry.native);
        AskSamePlace(connection, entry.native);
        xcb_map_window(connection, entry.native);
    }
    xcb_flush(connection);
}

bool WithdrawnWindows::Holds(const QWidget& window) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&window](const Entry& entry) { return entry.window == &window; });
}

} // namespace plat::win
