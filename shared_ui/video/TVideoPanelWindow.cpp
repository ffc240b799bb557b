/*
 * Creates a child window of the window layer, registering its class with the given procedure the
 * first time the class name is unknown, and keeps the owner pointer in the window's user data so
 * the procedure can find its form through OwnerOf. Follow puts an event filter on one widget: each
 * resize copies the widget's size to the window, and each mapped mouse event on the widget is
 * turned into the matching window message and posted to the window's child under the pointer.
 * MakePanelWidget and SetBackdrop build and configure the widget that shows the area.
 */
#include "shared_ui/video/TVideoPanelWindow.h"

#include "platform/video/VideoPanel.h"
#include "platform/win/Message.h"
#include "platform/win/MouseInput.h"
#include "platform/win/Window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <utility>

namespace win = plat::win;

// The class is registered only when GetClassInfo does not find it, so a second panel of the same
// class reuses the registration, and its procedure, made by the first.
TVideoPanelWindow::TVideoPanelWindow(const char* className, Procedure procedure, void* owner) {
    if (!win::GetClassInfo(className, nullptr)) {
        win::RegisterClass({0, procedure, nullptr, className});
    }
    // The window starts with a zero size; Follow later gives it the followed widget's size through
    // TakeSize.
    handle_ = win::CreateWindowEx(0, className, "", win::WS_CHILD, 0, 0, 0, 0, 0, nullptr);
    // Owner<T> casts this pointer back, so the caller must pass a pointer of the type later asked
    // for.
    win::SetWindowLongPtr(handle_, win::GWLP_USERDATA, reinterpret_cast<std::intptr_t>(owner));
}

// A zero handle means no window was made, so there is nothing to destroy.
TVideoPanelWindow::~TVideoPanelWindow() {
    if (handle_ != 0) {
        win::DestroyWindow(handle_);
    }
}

void* TVideoPanelWindow::OwnerOf(win::HWND hwnd) {
    return reinterpret_cast<void*>(win::GetWindowLongPtr(hwnd, win::GWLP_USERDATA));
}

// Removing the filter from the previous widget first leaves one widget driving the window;
// followed_ is a QPointer, so a destroyed widget reads as null here. Mouse tracking makes moves
// arrive with no button held, which relaying pointer moves needs. A null widget just stops
// following.
void TVideoPanelWindow::Follow(QWidget* widget) {
    if (followed_ != nullptr) {
        followed_->removeEventFilter(this);
    }
    followed_ = widget;
    if (widget != nullptr) {
        widget->installEventFilter(this);
        widget->setMouseTracking(true);
        TakeSize(*widget);
    }
}

// Only the size changes: the flags keep the position, the stacking order and the activation as
// they are.
void TVideoPanelWindow::TakeSize(const QWidget& widget) {
    win::SetWindowPos(handle_, 0, 0, 0, widget.width(), widget.height(),
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
}

// The resize is applied before the event is relayed, and the base class's result (false) is
// returned, so the widget still handles every event itself.
bool TVideoPanelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == followed_ && event->type() == QEvent::Resize) {
        TakeSize(*followed_);
    }
    if (watched == followed_) {
        RelayMouse(*event);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// Moves map regardless of button; presses, releases and double clicks map only for the left and
// right buttons, so any other button gives 0 and is not relayed.
win::UINT MouseMessage(const QMouseEvent& mouse) {
    const bool left = mouse.button() == Qt::LeftButton;
    const bool right = mouse.button() == Qt::RightButton;
    switch (mouse.type()) {
    case QEvent::MouseMove:
        return win::WM_MOUSEMOVE;
    case QEvent::MouseButtonPress:
        return left ? win::WM_LBUTTONDOWN : right ? win::WM_RBUTTONDOWN : 0;
    case QEvent::MouseButtonRelease:
        return left ? win::WM_LBUTTONUP : right ? win::WM_RBUTTONUP : 0;
    case QEvent::MouseButtonDblClick:
        return left ? win::WM_LBUTTONDBLCLK : right ? win::WM_RBUTTONDBLCLK : 0;
    default:
        return 0;
    }
}

// buttons() holds the buttons down after the event, not the one that changed; a left press with
// Shift held gives MK_LBUTTON | MK_SHIFT.
win::WPARAM KeyState(const QMouseEvent& mouse) {
    const Qt::MouseButtons buttons = mouse.buttons();
    const Qt::KeyboardModifiers modifiers = mouse.modifiers();
    return (buttons.testFlag(Qt::LeftButton) ? win::MK_LBUTTON : 0) |
           (buttons.testFlag(Qt::RightButton) ? win::MK_RBUTTON : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? win::MK_MBUTTON : 0) |
           (modifiers.testFlag(Qt::ShiftModifier) ? win::MK_SHIFT : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? win::MK_CONTROL : 0);
}

// x goes in the low 16 bits and y in the high 16; a negative coordinate keeps its 16-bit two's
// complement, so x = -3, y = 10 packs to 0x000AFFFD.
win::LPARAM PackPoint(int x, int y) {
    return static_cast<win::LPARAM>((static_cast<uint32_t>(y & 0xFFFF) << 16) |
                                    static_cast<uint32_t>(x & 0xFFFF));
}

} // namespace

// Non-mouse events and unmapped buttons return false before any window call.
bool TVideoPanelWindow::RelayMouse(const QEvent& event) const {
    const auto* mouse = dynamic_cast<const QMouseEvent*>(&event);
    const win::UINT message = mouse != nullptr ? MouseMessage(*mouse) : 0;
    if (message == 0) {
        return false;
    }
    const QPoint local = mouse->position().toPoint();
    const win::HWND target = win::ChildWindowFromPoint(handle_, {local.x(), local.y()});
    // The point in the target's client area: both origins on the screen of our window layer.
    win::POINT panelOrigin{0, 0};
    win::POINT targetOrigin{0, 0};
    // Both origins are converted to screen coordinates so the point can move between client areas:
    // panel origin (100, 50), target origin (110, 60) and local (30, 20) give (20, 10). A failed
    // conversion or no target gives false.
    if (target == 0 || !win::ClientToScreen(handle_, &panelOrigin) ||
        !win::ClientToScreen(target, &targetOrigin)) {
        return false;
    }
    // The message is posted, not sent, so the target handles it later from its queue rather than
    // inside the Qt event.
    return win::PostMessage(
        target, message, KeyState(*mouse),
        PackPoint(local.x() + panelOrigin.x - targetOrigin.x, local.y() + panelOrigin.y - targetOrigin.y));
}

// Only a VideoPanel takes the backdrop; the black placeholder widget ignores it.
void TVideoPanelWindow::SetBackdrop(QWidget* panelWidget, QImage backdrop) {
    if (auto* panel = dynamic_cast<plat::video::VideoPanel*>(panelWidget)) {
        panel->SetBackdrop(std::move(backdrop));
    }
}

// Both widgets are created with `parent`, which owns them through Qt parenting.
QWidget* TVideoPanelWindow::MakePanelWidget(std::shared_ptr<plat::video::VideoSurface> surface,
                                            QWidget* parent) {
    if (surface != nullptr) {
        return new plat::video::VideoPanel(std::move(surface), parent);
    }
    // With auto-fill on and a black Window colour, the widget paints itself black with no paint
    // handler.
    auto* black = new QWidget(parent);
    black->setAutoFillBackground(true);
    QPalette palette = black->palette();
    palette.setColor(QPalette::Window, Qt::black);
    black->setPalette(palette);
    return black;
}
