#pragma once
// Watches the whole application for windows shown for the first time and fits each onto the screen
// (FitOnScreen) before the window manager maps it, so that no edge of a new window starts off the
// screen, whatever size its form was designed with. Menus, tool tips and other popups are left alone.
#include <QObject>

class TNewWindowFit : public QObject {
public:
    // Installs itself on the application; it lives as the application's child.
    static TNewWindowFit* Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
