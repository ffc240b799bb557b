/*
 * A frameless top-level form that shows the video in full screen. A native video window follows
 * it, and a panel widget shows the current surface over the background image. Its mouse, wheel and
 * Escape input goes to the host, which also decides whether it may close.
 */
#include "player/ui/TFullscreen.h"

#include "platform/win/CursorArea.h"
#include "platform/win/Window.h"
#include "player/ui/TBackgroundImage.h"
#include "player/ui/TScreenMode.h"
#include "shared_ui/video/TVideoPanelWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace {

constexpr const char* kWindowClass = "TFullscreen";

} // namespace

// The constructor ends with ShowSurface(nullptr), so panel_ holds a panel from then on.
// resizeEvent and SetBackgroundBitmap use panel_ without checking for null.
TFullscreen::TFullscreen(IFullscreenHost& host)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), host_(host),
      background_(new TBackgroundImage(this, this)),
      window_(std::make_unique<TVideoPanelWindow>(kWindowClass, &plat::win::DefWindowProc, this)) {
    setObjectName("Fullscreen");
    setWindowTitle("Fullscreen");
    resize(354, 276);
    window_->Follow(this);
    // The form, as its Qt parent, owns the cursor area.
    new plat::win::CursorArea(this);
    ShowSurface(nullptr);
}

TFullscreen::~TFullscreen() = default;

plat::win::HWND TFullscreen::Handle() const {
    return window_->Handle();
}

void TFullscreen::ShowSurface(std::shared_ptr<plat::video::VideoSurface> surface) {
    // The new panel is made and sized before the old one is deleted. On the first call panel_ is
    // null, and deleting it does nothing.
    QWidget* panel = TVideoPanelWindow::MakePanelWidget(std::move(surface), this);
    // The panel takes the clicks of the form: it lets them through to it.
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->setGeometry(rect());
    panel->show();
    delete panel_;
    panel_ = panel;
    // The background is raised over the new panel, and the panel gets the background's picture as
    // its backdrop.
    background_->raise();
    TVideoPanelWindow::SetBackdrop(panel_, background_->Picture());
}

void TFullscreen::SetBackgroundBitmap(const QImage* bitmap) {
    background_->SetBitmap(bitmap);
    TVideoPanelWindow::SetBackdrop(panel_, background_->Picture());
}

void TFullscreen::UpdateBackground(int state) {
    background_->Update(state);
}

void TFullscreen::closeEvent(QCloseEvent* event) {
    // Any close request is ignored unless the host is closing.
    if (host_.IsClosing()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TFullscreen::mousePressEvent(QMouseEvent* event) {
    raise();
    host_.VideoPanelMouseDown();
    QWidget::mousePressEvent(event);
}

void TFullscreen::mouseDoubleClickEvent(QMouseEvent*) {
    host_.RunDoubleClickFunction();
}

void TFullscreen::wheelEvent(QWheelEvent* event) {
    // Only vertical wheel movement counts. A purely horizontal turn is accepted and does nothing.
    const int delta = event->angleDelta().y();
    if (delta > 0) {
        host_.FormMouseWheelUp();
    } else if (delta < 0) {
        host_.FormMouseWheelDown();
    }
    event->accept();
}

void TFullscreen::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape leaves full screen. Other keys, and Escape with modifiers, go to the base
    // class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        host_.SetScreenMode(TScreenMode::kWindow);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFullscreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel follows the form's new size before the background is updated.
    panel_->setGeometry(rect());
    UpdateBackground(-1);
}

void TFullscreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateBackground(-1);
}
