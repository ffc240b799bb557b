#pragma once
// Takes shown top-level windows off the desktop and brings them back, as Windows does with the windows
// an owner owns while the owner is minimised: the toolkit still counts them shown, so they get no hide
// or show events (a dialog keeps what the user typed, one waiting for an answer goes on waiting), while
// the window system forgets them (withdrawn: on no screen, in no task bar or window list). They come
// back in the order they stood in, with the states the window manager kept for them (above the others
// and the like), where they stood. On X11; on other window systems the windows stay where they are.
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace plat::win {

class WithdrawnWindows {
public:
    // Withdraws each window of the list that is shown and not withdrawn yet. Returns those the window
    // manager has not taken on yet (shown just now, their map still on its way to it): withdrawn now,
    // they would come up all the same; the caller withdraws them again once they are on the screen.
    std::vector<QWidget*> Withdraw(const std::vector<QWidget*>& windows);
    // Brings back the windows withdrawn, the lowest first, except those the toolkit has hidden or
    // destroyed meanwhile; then none is withdrawn.
    void BringBack();

private:
    struct Entry {
        QPointer<QWidget> window;
        std::uint32_t native = 0;
        // The window manager's states of the window (its _NET_WM_STATE), which it forgets on withdrawal.
        std::vector<std::uint32_t> states;
    };

    bool Holds(const QWidget& window) const;

    std::vector<Entry> entries_;
};

} // namespace plat::win
