/*
 * Clears just the minimised bit, keeping any maximised state, then shows and raises.
 */
#include "shared_ui/windows/ShowInFront.h"

#include <QWidget>

void ShowInFront(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.show();
    window.raise();
}
