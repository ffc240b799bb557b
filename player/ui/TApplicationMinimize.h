#pragma once
// The player minimises and comes back as one program. When the window manager minimises one of its main
// windows (the video window, the full-screen window, the skin's main window: by its key, from the task
// bar, or asked by another program), the main form's minimise runs; when one of them comes back from
// the task bar or the window list, its restore runs. Minimised, the player keeps one window minimised,
// the one the task bar and the window list offer it by, and takes every other window it shows off the
// desktop until it comes back (one shown just before, as soon as it reaches the screen). It remembers
// the window that had the keys. The states the player changes itself meanwhile start neither again.
#include "platform/win/WithdrawnWindows.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

class TApplicationMinimize : public QObject {
public:
    struct Handlers {
        // Whether the user minimising that window minimises the player.
        std::function<bool(const QWidget&)> isMainWindow;
        std::function<void()> minimize;
        std::function<void()> restore;
    };

    // Watches the windows of the whole program from now on.
    explicit TApplicationMinimize(Handlers handlers);

    bool Minimized() const { return minimized_; }
    // The player goes: `kept`, the window of the screen mode (the main window the user minimised when
    // that one is not shown), stays minimised; the player's other shown windows leave the desktop.
    void Minimize(QWidget& kept);
    // The player comes back: the windows that left come back, in their order and where they stood; the
    // kept window is the caller's to restore. Nothing while the player is not minimised.
    void BringBack();
    // The window that had the keys when the player was minimised last, while it is shown; none else.
    QWidget* FocusBefore() const;
    // Runs `then` once each window of the list that is shown stands on the screen (mapped, not
    // minimised): at once when they all do, else when the last of them gets there. A later call or a
    // minimise drops it.
    void WhenOnScreen(const std::vector<QWidget*>& windows, std::function<void()> then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnStateChange(QWidget& window, const QEvent& event);
    // Withdraws those of the windows that reached the screen while the player is minimised.
    void WithdrawArrived();
    void RunWhenOnScreen();

    Handlers handlers_;
    plat::win::WithdrawnWindows withdrawn_;
    // The main window whose minimising is being handled.
    QPointer<QWidget> minimizing_;
    bool minimized_ = false;
    QPointer<QWidget> focusBefore_;
    // Windows to withdraw that the window manager had not taken on yet.
    std::vector<QPointer<QWidget>> arriving_;
    std::vector<QPointer<QWidget>> awaited_;
    std::function<void()> whenOnScreen_;
};
