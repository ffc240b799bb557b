#pragma once
// Watches the whole application's windows as they are shown and hidden. A window shown for the first
// time is fitted onto the screen (FitOnScreen) before the window manager maps it, so that no edge of a
// new window starts off the screen, whatever size its form was designed with; a window the program
// hid comes back where it was when shown again. Menus, tool tips and other popups are left alone.
#include <QObject>

class QWidget;

class TWindowPlacing : public QObject {
public:
    // Installs itself on the application; it lives as the application's child.
    static TWindowPlacing* Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    static void Showing(QWidget& window);
    static void Hidden(QWidget& window);
};
