#pragma once
// The player minimises and comes back as one program. When the window manager minimises one of its main
// windows (the video window, the full-screen window, the skin's main window: by its key, from the task
// bar, or asked by another program), the main form's minimise runs; when one of them comes back from
// the task bar or the window list, its restore runs. Minimised, the player keeps one window minimised,
// the one the task bar and the window list offer it by, and takes every other window it shows off the
// desktop until it comes back. The states the player changes itself meanwhile start neither again.
#include "platform/win/WithdrawnWindows.h"

#include <QObject>
#include <QPointer>

#include <functional>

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
    // The player comes back: the windows that left come back, in their order; the kept window is the
    // caller's to restore. Nothing while the player is not minimised.
    void BringBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handlers handlers_;
    plat::win::WithdrawnWindows withdrawn_;
    // The main window whose minimising is being handled.
    QPointer<QWidget> minimizing_;
    bool minimized_ = false;
};
