/*
 * Decides and applies the video window's stay-on-top flag and restores the stacking of the
 * player's windows. The video window goes first, the skin's forms and the bookmarks come over it,
 * and dialogs with their transient windows go on top, with the active modal one last.
 */
#include "player/ui/TWindowLayering.h"

#include "player/ui/skin/TSkinScript.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// The window, then every shown window that stands over it, each after the one it stands over; a window
// is raised once.
void RaiseWithWindowsOverIt(QWidget& window, std::vector<const QWindow*>& raised) {
    // The recursion raises each transient child after its parent, so children end up above it; the
    // shared raised list keeps any window from being raised twice.
    window.raise();
    const QWindow* own = window.windowHandle();
    if (own == nullptr) {
        return;
    }
    raised.push_back(own);
    for (QWidget* other : QApplication::topLevelWidgets()) {
        const QWindow* handle = other->windowHandle();
        if (other->isVisible() && handle != nullptr && handle->transientParent() == own &&
            std::find(raised.begin(), raised.end(), handle) == raised.end()) {
            RaiseWithWindowsOverIt(*other, raised);
        }
    }
}

} // namespace

bool TWindowLayering::WantsTopMost(bool flag, const QRect& frame, const QRect& monitor) {
    // On a 1920x1080 monitor at 0,0, a 640x360 frame at 1280,720 ends at 1920,1080, so it is never
    // kept on top, whatever the flag.
    const bool endsAtCorner = frame.left() + frame.width() == monitor.left() + monitor.width() &&
                              frame.top() + frame.height() == monitor.top() + monitor.height();
    return flag && !endsAtCorner;
}

void TWindowLayering::ApplyStayOnTop(QWidget& video, bool flag) {
    const QRect monitor = video.screen() != nullptr ? video.screen()->geometry() : QRect();
    const bool topMost = WantsTopMost(flag, video.frameGeometry(), monitor);
    // Returning early here avoids the hide and re-show that a flag change causes when nothing
    // would change.
    if (video.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topMost) {
        return;
    }
    // Changing a window's flags hides it; it comes back where it was, without taking the focus.
    const bool shown = video.isVisible();
    const QRect place = video.geometry();
    video.setWindowFlag(Qt::WindowStaysOnTopHint, topMost);
    video.setGeometry(place);
    if (shown) {
        video.setAttribute(Qt::WA_ShowWithoutActivating);
        video.show();
        // The attribute is cleared again so that later shows activate the window as usual.
        video.setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

void TWindowLayering::Restack(QWidget& video, TSkinScript* skin, QWidget* bookmarks) {
    video.raise();
    if (skin != nullptr) {
        skin->RestoreForms();
    }
    if (bookmarks != nullptr && bookmarks->isVisible()) {
        bookmarks->showNormal();
        bookmarks->raise();
    }
    if (skin != nullptr) {
        skin->ArrangeForms(TSkinScript::Arrange::Show);
    }
}

void TWindowLayering::RaiseDialogs(const std::vector<QWidget*>& dialogs) {
    std::vector<const QWindow*> raised;
    for (QWidget* dialog : dialogs) {
        if (dialog != nullptr && dialog->isVisible()) {
            RaiseWithWindowsOverIt(*dialog, raised);
        }
    }
    // The active modal widget is raised last so it stays above every dialog raised before it.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
    }
}
