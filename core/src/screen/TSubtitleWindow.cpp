/*
 * Runs the subtitle window. It switches among four drawing modes and moves between the owner
 * window (windowed) and the video window (full screen). It hands out two back images that take
 * turns from BeginPicture to EndPicture. One mutex guards the mode, the flags, the back images and
 * the shown picture, which the drawing thread and the window's thread share. In Overlay mode a
 * finished picture becomes shown_ and reaches the presenter through Present, which each mode or
 * visibility change calls again; WM_PAINT recreates released surfaces and asks the player to
 * redraw.
 */
#include "core/src/screen/TSubtitleWindow.h"

#include "platform/gdi/Colour.h"
#include "platform/win/Cursor.h"
#include "platform/win/Debug.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"

#include <sys/mman.h>

#include <algorithm>
#include <string>
#include <utility>

namespace win = plat::win;

namespace {

constexpr win::DWORD kClipping = 0x06000000; // clipping siblings and children
constexpr win::DWORD kExStyle = 0x84;        // tool window, no parent notification
constexpr int kInitialWidth = 320;
constexpr int kInitialHeight = 240;

// Owned by the image's clean-up: it holds what munmap needs to give the pages back when the
// image's data is released.
struct TMapping {
    void* data;
    std::size_t bytes;
};

void Unmap(void* info) {
    const auto* mapping = static_cast<TMapping*>(info);
    munmap(mapping->data, mapping->bytes);
    delete mapping;
}

// A transparent back image in pages of its own that the system gives only as they are written: a
// picture with little or nothing drawn on it holds little or no memory. Null when there is none.
QImage TransparentImage(QSize size) {
    // Four bytes per ARGB32 pixel with no padding, e.g. 1920 x 1080 gives 7680 bytes a line and
    // 8,294,400 bytes in all.
    const auto bytesPerLine = static_cast<qsizetype>(size.width()) * 4;
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
    // Anonymous private pages read as zero, which in premultiplied ARGB is fully transparent, so
    // no clearing pass is needed.
    void* data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED) {
        return QImage();
    }
    auto* mapping = new TMapping{data, bytes};
    // The image borrows the mapping; Unmap runs once the last image sharing this data goes away.
    QImage image(static_cast<uchar*>(data), size.width(), size.height(), bytesPerLine,
                 QImage::Format_ARGB32_Premultiplied, &Unmap, mapping);
    if (image.isNull()) {
        Unmap(mapping); // a null image never calls its clean-up
    }
    return image;
}

// Low word x, high word y, each cut to 16 bits: (100, 200) gives 0x00C80064, and x = -1 gives
// 0xFFFF in the low word.
win::LPARAM PackPoint(int x, int y) {
    return static_cast<win::LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                    static_cast<std::uint32_t>(x & 0xFFFF));
}

} // namespace

TSubtitleWindow::TSubtitleWindow(TCoreObject* owner) : TCoreWindow(owner) {
    SetStyle(win::WS_POPUP | kClipping);
    SetExStyle(kExStyle);
}

TSubtitleWindow::~TSubtitleWindow() {
    // Set first, so WM_CLOSE and WM_DESTROY arriving from now on reach the base procedure instead
    // of being swallowed.
    closing_ = true;
}

int TSubtitleWindow::CreateScreen() {
    const int result = CreateDefault(kWindowClass, "", 0);
    // Calls the root's Resize directly, so this class's override, which refuses in full screen
    // without a video window, is not asked.
    TCoreWindowRoot::Resize(kInitialWidth, kInitialHeight);
    return result;
}

void TSubtitleWindow::SetMode(bool overlay, bool show, bool bitmap) {
    {
        std::lock_guard lock(mutex_);
        const bool wasOverlay = mode_ == TDrawingMode::Overlay;
        overlayFlag_ = overlay;
        showFlag_ = show;
        bitmapFlag_ = bitmap;
        // Overlay wins over Bitmap, which wins over ShownOnly: (false, true, true) gives Bitmap.
        mode_ = overlay  ? TDrawingMode::Overlay
                : bitmap ? TDrawingMode::Bitmap
                : show   ? TDrawingMode::ShownOnly
                         : TDrawingMode::None;
        // Entering or leaving Overlay changes what Present hands on: the shown picture or a null
        // one that takes it away.
        if (wasOverlay || overlay) {
            Present();
        }
    }
    // Shown only when the window was last shown on the video; showing posts a paint, so it runs
    // after the lock is released.
    if (show && visible_) {
        ShowAndPaint();
    } else {
        Hide();
    }
}

// A window that comes into view is painted, which makes the overlay's surfaces.
void TSubtitleWindow::ShowAndPaint() {
    Show();
    win::PostMessage(Handle(), win::WM_PAINT, 0, 0);
}

TSubtitleWindow::TDrawingMode TSubtitleWindow::Mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

void TSubtitleWindow::SetColorKey(std::uint32_t colour) {
    bool repaint = false;
    {
        std::lock_guard lock(mutex_);
        colorKey_ = colour;
        // The key only serves the overlay; keyChanged_ stays set until the next Overlay picture
        // fills the image with the key.
        if (mode_ != TDrawingMode::Bitmap) {
            keyChanged_ = true;
            repaint = true;
        }
    }
    if (repaint && Handle() != 0) {
        win::PostMessage(Handle(), win::WM_PAINT, 0, 0);
    }
}

std::uint32_t TSubtitleWindow::ColorKey() const {
    std::lock_guard lock(mutex_);
    return colorKey_;
}

void TSubtitleWindow::SetVideoWindow(HWND window) {
    // Reparents only while the window lies in the old video window; otherwise the new one is just
    // kept for the next switch to full screen.
    if (Handle() != 0 && videoWindow_ != 0 && win::GetParent(Handle()) == videoWindow_) {
        win::SetParent(Handle(), window);
    }
    videoWindow_ = window;
}

void TSubtitleWindow::SetOwnerWindow(HWND window) {
    ownerWindow_ = window;
    if (Handle() == 0) {
        return;
    }
    // Unlike ComputedStyle, this takes the owner as parent whatever the screen mode, and keeps
    // WS_VISIBLE as last shown.
    const DWORD style =
        kClipping | (window != 0 ? win::WS_CHILD : win::WS_POPUP) | (visible_ ? win::WS_VISIBLE : 0);
    win::SetParent(Handle(), window);
    win::SetWindowLongPtr(Handle(), win::GWL_STYLE, style);
}

void TSubtitleWindow::ShowOnVideo(bool show) {
    bool shown = false;
    {
        std::lock_guard lock(mutex_);
        // visible_ records the combined answer, so a later SetMode shows the window only if this
        // call left it shown.
        shown = showFlag_ && show;
        visible_ = shown;
        if (mode_ == TDrawingMode::Overlay) {
            Present();
        }
    }
    if (shown) {
        ShowAndPaint();
    } else {
        Hide();
    }
}

// In full screen the window lies in the video window; in windowed mode in the owner window. Either
// way it is a child where it has a parent, else a pop-up.
win::DWORD TSubtitleWindow::ComputedStyle() const {
    const bool child =
        screenMode_ == kFullScreen ? videoWindow_ != 0 && ownerWindow_ != 0 : ownerWindow_ != 0;
    return kClipping | (child ? win::WS_CHILD : win::WS_POPUP) | (visible_ ? win::WS_VISIBLE : 0);
}

std::uint32_t TSubtitleWindow::SetScreenMode(std::uint32_t mode) {
    if (mode == kToggle) {
        // kToggle flips between windowed and full screen; kAskMode and other values fail the check
        // below and answer the current mode.
        mode = screenMode_ == kFullScreen ? kWindowed : kFullScreen;
    }
    if ((mode != kWindowed && mode != kFullScreen) || Handle() == 0) {
        return screenMode_;
    }
    screenMode_ = mode;
    if (mode == kFullScreen) {
        // Taken before reparenting, so it records where the window was in windowed mode.
        win::GetWindowRect(Handle(), &savedPlacement_);
    }
    // The style is set before the new parent, so the window is a child or pop-up as it enters it.
    win::SetWindowLongPtr(Handle(), win::GWL_STYLE, ComputedStyle());
    win::SetParent(Handle(), mode == kFullScreen ? videoWindow_ : ownerWindow_);
    RefreshPosition();
    if (visible_) {
        Show();
        if (mode == kFullScreen) {
            win::SetForegroundWindow(Handle());
        }
    }
    // A zero WM_SIZE reaches the notification through WindowProc, telling the player to lay out
    // again.
    win::PostMessage(Handle(), win::WM_SIZE, 0, 0);
    return screenMode_;
}

void TSubtitleWindow::RefreshPosition() {
    const HWND area = screenMode_ == kFullScreen ? videoWindow_ : ownerWindow_;
    RECT client{};
    if (Handle() == 0 || area == 0 || !win::GetClientRect(area, &client)) {
        return;
    }
    // The client rectangle starts at (0, 0), so right and bottom are the width and height to
    // cover.
    win::SetWindowPos(Handle(), 0, 0, 0, client.right, client.bottom,
                      win::SWP_NOZORDER | win::SWP_NOACTIVATE);
    // The base class's own record of the position is updated too, since SetWindowPos alone leaves
    // it as it was.
    TCoreVisual::Move(0, 0);
    TCoreVisual::Resize(client.right, client.bottom);
    Notify(win::WM_MOVE, 0, 0);
}

void TSubtitleWindow::ShowCursor(bool show) {
    win::SetCursorShown(show);
}

QImage* TSubtitleWindow::BeginPicture(RECT& client) {
    std::lock_guard lock(mutex_);
    // painting_ refuses a second open picture; Overlay also waits until the surfaces exist.
    if (painting_ || Handle() == 0 || !win::GetClientRect(Handle(), &client) || client.right <= 0 ||
        client.bottom <= 0 || (mode_ != TDrawingMode::Overlay && mode_ != TDrawingMode::Bitmap) ||
        (mode_ == TDrawingMode::Overlay && !surfaces_)) {
        return nullptr;
    }
    TBackImage& back = backs_[current_];
    const QSize size(client.right, client.bottom);
    // A size change gives a fresh, all-transparent image, so nothing is dirty and no page is
    // written yet.
    if (back.image.size() != size) {
        back.image = TransparentImage(size);
        back.dirty = QRect();
        back.written = false;
        if (back.image.isNull()) {
            return nullptr; // no memory for the picture
        }
    }
    if (mode_ == TDrawingMode::Overlay) {
        win::OutputDebugString("Start Overlay\n");
        keyChanged_ = false; // our surfaces hold the key as it is: nothing to convert
        back.image.fill(QColor::fromRgb(plat::gdi::ToArgb(colorKey_)));
    } else {
        // QRect's bottom is inclusive; an empty QRect() has top 0 and bottom -1, so nothing is
        // cleared.
        for (int y = back.dirty.top(); y <= back.dirty.bottom(); ++y) {
            std::fill_n(reinterpret_cast<QRgb*>(back.image.scanLine(y)) + back.dirty.left(),
                        back.dirty.width(), QRgb{0});
        }
    }
    painting_ = true;
    return &back.image;
}

QImage TSubtitleWindow::EndPicture(std::optional<QRect> painted) {
    std::lock_guard lock(mutex_);
    if (!painting_) {
        lastResult_ = false;
        return QImage();
    }
    painting_ = false;
    TBackImage& back = backs_[current_];
    // The overlay's key fills the whole image: a later bitmap picture clears all of it.
    const bool onlyPainted = painted && mode_ == TDrawingMode::Bitmap;
    back.dirty = onlyPainted ? painted->intersected(back.image.rect()) : back.image.rect();
    if (back.dirty.isEmpty() && back.written) {
        // Nothing drawn: a new transparent image gives back the memory of what was drawn before.
        QImage blank = TransparentImage(back.image.size());
        if (!blank.isNull()) {
            back.image = std::move(blank);
            back.written = false;
        }
    }
    // A picture drawn on marks its pages taken; a replaced blank image stays unwritten.
    back.written = back.written || !back.dirty.isEmpty();
    // The image just finished is left alone while the other one takes the next picture.
    current_ = 1 - current_;
    lastResult_ = mode_ != TDrawingMode::Overlay || surfaces_;
    if (mode_ == TDrawingMode::Overlay && surfaces_) {
        // shown_ shares the image's data, which stays unchanged until this buffer's turn comes
        // again two pictures later.
        shown_ = back.image;
        Present();
    }
    return back.image;
}

void TSubtitleWindow::SetPresenter(TPresenter presenter) {
    std::lock_guard lock(mutex_);
    presenter_ = std::move(presenter);
}

void TSubtitleWindow::Present() const {
    if (presenter_) {
        const bool showing = mode_ == TDrawingMode::Overlay && showFlag_ && visible_;
        presenter_(showing ? shown_ : QImage());
    }
}

QImage TSubtitleWindow::ShownPicture() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

bool TSubtitleWindow::SurfacesReady() const {
    std::lock_guard lock(mutex_);
    return surfaces_;
}

void TSubtitleWindow::TraceEnter(std::string_view name) {
    win::OutputDebugString("::: Subtitler - Enter Critical :::" + std::string(name) + "\n");
}

void TSubtitleWindow::CreateSurfaces() {
    std::lock_guard lock(mutex_);
    surfaces_ = true;
}

// A picture being drawn keeps its image; it is dropped when it closes.
void TSubtitleWindow::ReleaseSurfaces() {
    std::lock_guard lock(mutex_);
    // Dropping shown_ and presenting a null picture takes the overlay off the video area until the
    // surfaces return.
    if (surfaces_) {
        win::OutputDebugString("Bye Bye SURBACK\n");
    }
    surfaces_ = false;
    shown_ = QImage();
    if (mode_ == TDrawingMode::Overlay) {
        Present();
    }
}

bool TSubtitleWindow::Resize(int cx, int cy) {
    // In full screen the size follows the video window; without one there is nothing to fit, so
    // the request is refused.
    if (screenMode_ == kFullScreen && videoWindow_ == 0) {
        return false;
    }
    return TCoreWindow::Resize(cx, cy);
}

bool TSubtitleWindow::Move(int x, int y) {
    // In full screen the window stays at (0, 0) of the video window.
    return screenMode_ != kFullScreen && TCoreWindow::Move(x, y);
}

void TSubtitleWindow::Notify(UINT msg, WPARAM wParam, LPARAM lParam) const {
    if (notification_) {
        notification_(msg, wParam, lParam);
    }
}

// The surfaces come back at the first repaint after they went; then the player redraws the picture.
void TSubtitleWindow::OnPaint() {
    win::OutputDebugString("::: PAINTOOOO \n");
    TraceEnter("WM_PAINT");
    // Surfaces dropped by a display change are made again here, but only while the window is shown
    // on the video.
    if (Mode() == TDrawingMode::Overlay && !SurfacesReady() && visible_) {
        win::OutputDebugString("Recreate Surface\n");
        ReleaseSurfaces();
        if (visible_) {
            CreateSurfaces();
        } else {
            win::OutputDebugString("====> Window Not visible\n");
        }
    }
    bool open = false;
    {
        std::lock_guard lock(mutex_);
        // Read under the lock and released before repaint_ runs, since a redraw may open a
        // picture, which takes the same lock.
        open = painting_;
    }
    if (!open && SurfacesReady() && repaint_) {
        repaint_();
        std::lock_guard lock(mutex_);
        lastResult_ = false;
    }
    win::OutputDebugString("Painto\n");
}

// Moves and sizes are told as the messages that report them.
void TSubtitleWindow::OnPositionChanged(const plat::win::WINDOWPOS& pos) {
    // Each part is told only when the flags say it changed: a pure move gives WM_MOVE alone.
    if ((pos.flags & win::SWP_NOMOVE) == 0) {
        Notify(win::WM_MOVE, 0, PackPoint(pos.x, pos.y));
    }
    if ((pos.flags & win::SWP_NOSIZE) == 0) {
        Notify(win::WM_SIZE, 0, PackPoint(pos.cx, pos.cy));
    }
}

// Mouse input goes on to the program's window, whose answer is the window's.
win::LRESULT TSubtitleWindow::Forward(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Notify(msg, wParam, lParam);
    if (ownerWindow_ != 0) {
        // With an owner the message is posted, not handled here, and the answer is 1 only if
        // posting worked.
        return win::PostMessage(ownerWindow_, msg, wParam, lParam) ? 1 : 0;
    }
    return TCoreWindow::WindowProc(hwnd, msg, wParam, lParam);
}

win::LRESULT TSubtitleWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case win::WM_ERASEBKGND:
        // Answering 1 skips erasing the background in every drawing mode, so the picture is not
        // wiped between paints.
        if (Mode() != TDrawingMode::None) {
            return 1;
        }
        break;
    case win::WM_CLOSE:
    case win::WM_DESTROY:
        // Until SetClosing or the destructor, close and destroy requests are answered 0 and go no
        // further.
        if (!closing_) {
            return 0;
        }
        break;
    case win::WM_MOVE:
    case win::WM_SIZE:
        Notify(msg, wParam, lParam);
        break;
    case win::WM_WINDOWPOSCHANGED:
        if (lParam != 0) {
            OnPositionChanged(*reinterpret_cast<const win::WINDOWPOS*>(lParam));
        }
        break;
    case win::WM_PAINT:
        // Bitmap and ShownOnly paints go to the base procedure; None and Overlay are handled here.
        if (Mode() == TDrawingMode::None || Mode() == TDrawingMode::Overlay) {
            OnPaint();
            return 0;
        }
        break;
    case win::WM_DISPLAYCHANGE:
        if (Mode() == TDrawingMode::Overlay) {
            // After a display change the surfaces are dropped, so the next paint rebuilds them.
            ReleaseSurfaces();
        }
        break;
    case win::WM_TIMER:
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
        return Forward(hwnd, msg, wParam, lParam);
    default:
        break;
    }
    return TCoreWindow::WindowProc(hwnd, msg, wParam, lParam);
}
