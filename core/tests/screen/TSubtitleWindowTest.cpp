// The subtitle screen window: its drawing modes and pictures, the key, its parents in windowed and
// full-screen mode, the close it refuses, the mouse it forwards and the cursor it hides.
#include "core/src/screen/TSubtitleWindow.h"

#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "platform/win/tests/TestWindow.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace win = plat::win;
using plat::win::testing::TestWindow;

namespace {

using Mode = TSubtitleWindow::TDrawingMode;

// One message as the window's notification or the owner's window procedure saw it; the defaulted
// == lets whole vectors of them be compared with EXPECT_EQ and searched with std::find.
struct Message {
    win::UINT msg;
    win::WPARAM wParam;
    win::LPARAM lParam;
    bool operator==(const Message&) const = default;
};

// x goes in the low 16 bits and y in the high 16 bits, e.g. Point(10, 20) = (20 << 16) | 10 =
// 0x0014000A; going through uint32_t keeps the shift unsigned.
win::LPARAM Point(int x, int y) {
    return static_cast<win::LPARAM>((static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint32_t>(x));
}

// Delivers the messages posted so far.
void Deliver() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Pages of the image's pixels that are in memory, read before any pixel is (a read maps a page).
int ResidentPages(const QImage& image) {
    // mincore needs a page-aligned address, so the start is rounded down: with 4096-byte pages,
    // bits at 0x1010 start the range at 0x1000.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(image.constBits()) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(image.constBits()) + image.sizeInBytes();
    // One status byte per page, rounded up: a 320x240 ARGB image is 307200 bytes, which from an
    // offset of 0x10 spans 307216 bytes and so 76 pages.
    std::vector<unsigned char> resident((end - start + page - 1) / page);
    // -1 when mincore fails, which no test expects, so a failure shows up as a failed check rather
    // than a page count.
    if (mincore(reinterpret_cast<void*>(start), end - start, resident.data()) != 0) {
        return -1;
    }
    // Only the low bit of each status byte says whether the page is resident.
    return static_cast<int>(
        std::count_if(resident.begin(), resident.end(), [](unsigned char p) { return p & 1; }));
}

// The window is made as a screen window with no parent; every message it notifies is recorded. The
// panel and the full-screen window get sizes that differ from each other and from the 320x240
// default, so Width() and Height() show which parent the window took its size from.
class TSubtitleWindowTest : public testing::Test {
protected:
    TSubtitleWindowTest() {
        window_.CreateScreen();
        window_.SetNotification([this](win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
            notified_.push_back({msg, wParam, lParam});
        });
        win::SetWindowPos(panel_.hwnd(), 0, 0, 0, 640, 360, win::SWP_NOZORDER);
        win::SetWindowPos(fullScreen_.hwnd(), 0, 0, 0, 1920, 1080, win::SWP_NOZORDER);
    }
    // The window refuses WM_CLOSE until SetClosing (see RefusesToCloseUntilAllowed), so teardown
    // allows the close before the members go.
    ~TSubtitleWindowTest() override { window_.SetClosing(); }

    // Hands back and empties the record, so each check sees only the messages since the last take.
    std::vector<Message> TakeNotified() { return std::exchange(notified_, {}); }

    // The panel's window procedure records the mouse messages in that range, so tests can see what
    // was forwarded; everything still goes on to DefWindowProc.
    TestWindow panel_{[this](win::HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam) {
        if (msg >= win::WM_MOUSEMOVE && msg <= win::WM_RBUTTONDOWN) {
            ownerGot_.push_back({msg, wParam, lParam});
        }
        return win::DefWindowProc(hwnd, msg, wParam, lParam);
    }};
    TestWindow fullScreen_;
    // Declared after both test windows, so it is built after them and destroyed before them.
    TSubtitleWindow window_{nullptr};
    std::vector<Message> notified_;
    std::vector<Message> ownerGot_;
};

TEST_F(TSubtitleWindowTest, ModesFollowTheFlags) {
    struct Row {
        bool overlay, show, bitmap;
        Mode mode;
    };
    // The rows show that overlay decides first and bitmap next, whether or not the window is
    // shown: {false, false, true} still gives Bitmap, and only with neither flag is the mode None.
    for (const Row& row : {Row{true, true, true, Mode::Overlay}, Row{false, true, true, Mode::Bitmap},
                           Row{false, true, false, Mode::ShownOnly}, Row{false, false, true, Mode::Bitmap},
                           Row{false, false, false, Mode::None}}) {
        window_.SetMode(row.overlay, row.show, row.bitmap);
        EXPECT_EQ(window_.Mode(), row.mode);
    }
    // With no owner or video window, the size stays at 320x240.
    EXPECT_EQ(window_.Width(), 320);
    EXPECT_EQ(window_.Height(), 240);
}

// In the bitmap mode the picture is the client area's size, starts transparent, and goes back to
// the caller; nothing reaches the window itself.
TEST_F(TSubtitleWindowTest, BitmapModeHandsThePictureBack) {
    window_.SetMode(false, true, true);
    win::RECT client{};
    QImage* picture = window_.BeginPicture(client);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);
    EXPECT_EQ(picture->size(), QSize(320, 240));
    // 0 is transparent black in ARGB, the cleared state.
    EXPECT_EQ(picture->pixel(10, 10), 0u);
    win::RECT again{};
    EXPECT_EQ(window_.BeginPicture(again), nullptr) << "one picture at a time";
    picture->setPixel(5, 5, 0xffff0000);

    const QImage finished = window_.EndPicture();
    EXPECT_EQ(finished.pixel(5, 5), 0xffff0000);
    // In bitmap mode the window shows nothing itself.
    EXPECT_TRUE(window_.ShownPicture().isNull());
    EXPECT_TRUE(window_.EndPicture().isNull()) << "none open";

    // The two back images take turns; each is cleared where it was painted.
    window_.BeginPicture(client)->fill(0xffffffff);
    EXPECT_EQ(window_.EndPicture().pixel(0, 0), 0xffffffffu) << "painted anywhere";
    // The pictures alternate between two back images: this is the other one, untouched so far. It
    // ends with only (7,7) recorded as painted. The next picture is the first image again, cleared
    // everywhere because all of it counted as painted. That one ends with an empty rectangle, and
    // the one after is the second image, whose recorded pixel (7,7) was cleared.
    QImage* first = window_.BeginPicture(client);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pixel(5, 5), 0u) << "the other back image, cleared";
    first->setPixel(7, 7, 0xff00ff00);
    window_.EndPicture(QRect(7, 7, 1, 1));
    QImage* second = window_.BeginPicture(client);
    EXPECT_EQ(second->pixel(100, 100), 0u);
    window_.EndPicture(QRect());
    EXPECT_EQ(window_.BeginPicture(client)->pixel(7, 7), 0u);
    window_.EndPicture();

    // ShownOnly gives no picture to draw on.
    window_.SetMode(false, true, false);
    EXPECT_EQ(window_.BeginPicture(client), nullptr) << "shown without drawing";
}

// A back image takes memory only where it is drawn on, and a picture with nothing drawn on it gives
// back what was drawn before: pictures with no subtitle cost nothing at the video's size.
TEST_F(TSubtitleWindowTest, BackImagesHoldMemoryOnlyWhereDrawn) {
    window_.SetMode(false, true, true);
    win::RECT client{};
    // Checked before any pixel is read, since a read would map a page.
    EXPECT_EQ(ResidentPages(*window_.BeginPicture(client)), 0) << "a new picture";
    EXPECT_EQ(ResidentPages(window_.EndPicture(QRect())), 0) << "nothing drawn";

    {
        // Row 200 lies 200 * 1280 = 256000 bytes in, so the write maps one page; the bound below 4
        // leaves room for a neighbouring page.
        window_.BeginPicture(client)->setPixel(0, 200, 0xffff0000);
        const QImage drawn = window_.EndPicture(QRect(0, 200, 1, 1));
        const int drawnPages = ResidentPages(drawn);
        EXPECT_GT(drawnPages, 0);
        EXPECT_LT(drawnPages, 4) << "only the page drawn on";
        EXPECT_EQ(drawn.pixel(0, 200), 0xffff0000);
    }
    // Ending with an empty rectangle draws on neither image, so the sequence comes back to the
    // image drawn on at (0, 200).
    window_.BeginPicture(client);
    window_.EndPicture(QRect()); // the other back image
    window_.BeginPicture(client);
    const QImage cleared = window_.EndPicture(QRect());
    // It reads as zero with no page resident, so clearing it did not write zeros into it.
    EXPECT_EQ(ResidentPages(cleared), 0) << "the one drawn on, given back";
    EXPECT_EQ(cleared.pixel(0, 200), 0u);
}

// The overlay mode draws only once its surfaces exist (at the first repaint); a changed key fills
// the next picture, which the window then shows.
TEST_F(TSubtitleWindowTest, OverlayModeFillsWithTheKeyAndShowsThePicture) {
    int repaints = 0;
    window_.SetRepaintRequest([&] { ++repaints; });
    window_.SetMode(true, true, false);
    window_.ShowOnVideo(true);
    win::RECT client{};
    EXPECT_EQ(window_.BeginPicture(client), nullptr) << "no surfaces before the first repaint";

    // The key is taken with red in its low byte: 0x00102030 gives red 0x30, green 0x20, blue 0x10,
    // i.e. ARGB 0xff302010 with full alpha.
    window_.SetColorKey(0x00102030);
    Deliver(); // the repaint the key change asks for
    EXPECT_TRUE(window_.SurfacesReady());
    EXPECT_GE(repaints, 1);
    QImage* picture = window_.BeginPicture(client);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixel(0, 0), 0xff302010u) << "the key, red in its low byte";
    EXPECT_EQ(window_.EndPicture().pixel(319, 239), 0xff302010u);
    EXPECT_EQ(window_.ShownPicture().pixel(100, 100), 0xff302010u);

    // A display change drops the surfaces, and BeginPicture then refuses until a paint makes them
    // again.
    win::SendMessage(window_.Handle(), win::WM_DISPLAYCHANGE, 32, 0);
    EXPECT_FALSE(window_.SurfacesReady());
    EXPECT_EQ(window_.BeginPicture(client), nullptr);
    win::SendMessage(window_.Handle(), win::WM_PAINT, 0, 0);
    EXPECT_TRUE(window_.SurfacesReady()) << "made again at the next repaint";
}

// The overlay's picture is shown through the presenter while the window is shown in that mode;
// hiding the window, losing the surfaces or leaving the mode takes it away. A bitmap picture drawn
// after overlay pictures starts wholly transparent: nothing of the key fill is left in it.
TEST_F(TSubtitleWindowTest, TheOverlayPictureGoesToThePresenterWhileShown) {
    std::vector<QImage> presented;
    window_.SetPresenter([&](const QImage& picture) { presented.push_back(picture); });
    window_.SetColorKey(0x00102030);
    window_.SetMode(true, true, false);
    window_.ShowOnVideo(true);
    Deliver();
    ASSERT_TRUE(window_.SurfacesReady());
    // Drops whatever was presented while the surfaces were being made, so the count below starts
    // at the two pictures.
    presented.clear();
    win::RECT client{};
    for (int picture = 0; picture < 2; ++picture) {
        window_.BeginPicture(client)->setPixel(5, 5, 0xffffff00);
        window_.EndPicture(QRect(5, 5, 1, 1));
    }
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(presented.back().pixel(5, 5), 0xffffff00u);
    EXPECT_EQ(presented.back().pixel(100, 100), 0xff302010u) << "the key around it";

    // Hiding presents a null image at once, and showing again presents the last picture again;
    // losing the surfaces or leaving overlay mode also presents a null image.
    window_.ShowOnVideo(false);
    ASSERT_EQ(presented.size(), 3u);
    EXPECT_TRUE(presented.back().isNull()) << "a hidden window shows nothing";
    window_.ShowOnVideo(true);
    EXPECT_EQ(presented.back().pixel(5, 5), 0xffffff00u) << "shown again";
    win::SendMessage(window_.Handle(), win::WM_DISPLAYCHANGE, 32, 0);
    EXPECT_TRUE(presented.back().isNull()) << "the surfaces went";

    window_.SetMode(false, true, true);
    EXPECT_TRUE(presented.back().isNull());
    const std::size_t count = presented.size();
    // Runs twice so that both back images are checked for leftovers of the key fill.
    for (int picture = 0; picture < 2; ++picture) {
        QImage* bitmap = window_.BeginPicture(client);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->pixel(100, 100), 0u) << "cleared where the key filled it";
        EXPECT_EQ(bitmap->pixel(5, 5), 0u);
        window_.EndPicture(QRect());
    }
    EXPECT_EQ(presented.size(), count) << "bitmap pictures go to the renderer, not the presenter";
}

TEST_F(TSubtitleWindowTest, ScreenModesMoveBetweenTheParents) {
    // The video window is the full-screen parent and the owner the windowed one; in windowed mode
    // the window is a child of the owner.
    window_.SetVideoWindow(fullScreen_.hwnd());
    window_.SetOwnerWindow(panel_.hwnd());
    EXPECT_EQ(win::GetParent(window_.Handle()), panel_.hwnd());
    EXPECT_NE(win::GetWindowLongPtr(window_.Handle(), win::GWL_STYLE) & win::WS_CHILD, 0);
    window_.RefreshPosition();
    EXPECT_EQ(window_.Width(), 640);
    EXPECT_EQ(window_.Height(), 360);
    // The last notification is WM_MOVE to (0, 0), the panel's origin.
    EXPECT_EQ(TakeNotified().back(), (Message{win::WM_MOVE, 0, 0}));

    // kToggle flips the mode and returns the new one; going full screen saves the windowed
    // placement first, here the panel's 640 width.
    EXPECT_EQ(window_.SetScreenMode(TSubtitleWindow::kToggle), TSubtitleWindow::kFullScreen);
    const win::RECT saved = window_.SavedPlacement();
    EXPECT_EQ(saved.right - saved.left, 640);
    EXPECT_EQ(win::GetParent(window_.Handle()), fullScreen_.hwnd());
    EXPECT_EQ(window_.Width(), 1920);
    EXPECT_FALSE(window_.Move(5, 5)) << "no moving in full screen";

    EXPECT_EQ(window_.SetScreenMode(TSubtitleWindow::kToggle), TSubtitleWindow::kWindowed);
    // kAskMode only reports the mode.
    EXPECT_EQ(window_.SetScreenMode(TSubtitleWindow::kAskMode), TSubtitleWindow::kWindowed);
    EXPECT_EQ(win::GetParent(window_.Handle()), panel_.hwnd());
    EXPECT_EQ(window_.Height(), 360);
    EXPECT_EQ(window_.SavedPlacement().right - window_.SavedPlacement().left, 640) << "stays saved";
    // The messages sent during the switches are dropped first, so that what Deliver brings is only
    // what the switches posted.
    TakeNotified();
    Deliver();
    const std::vector<Message> notified = TakeNotified();
    EXPECT_NE(std::find(notified.begin(), notified.end(), Message{win::WM_SIZE, 0, 0}), notified.end())
        << "each switch posts a size message";

    // The full-screen window goes: a window inside it follows into the new one.
    window_.SetScreenMode(TSubtitleWindow::kFullScreen);
    TestWindow other;
    // A new video window while full screen reparents at once; with owner 0 in windowed mode the
    // window becomes a top-level popup.
    window_.SetVideoWindow(other.hwnd());
    EXPECT_EQ(win::GetParent(window_.Handle()), other.hwnd());
    window_.SetScreenMode(TSubtitleWindow::kWindowed);
    window_.SetOwnerWindow(0);
    EXPECT_EQ(win::GetParent(window_.Handle()), 0u);
    EXPECT_NE(win::GetWindowLongPtr(window_.Handle(), win::GWL_STYLE) & win::WS_POPUP, 0);
}

TEST_F(TSubtitleWindowTest, RefusesToCloseUntilAllowed) {
    const win::HWND hwnd = window_.Handle();
    win::SendMessage(hwnd, win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(win::IsWindow(hwnd));
    window_.SetClosing();
    win::SendMessage(hwnd, win::WM_CLOSE, 0, 0);
    EXPECT_FALSE(win::IsWindow(hwnd));
}

TEST_F(TSubtitleWindowTest, ForwardsMouseInputToTheOwner) {
    // With no owner the window takes the mouse message itself and answers 0; with an owner it
    // answers 1.
    EXPECT_EQ(win::SendMessage(window_.Handle(), win::WM_LBUTTONDOWN, 1, Point(10, 20)), 0) << "no owner yet";
    window_.SetOwnerWindow(panel_.hwnd());
    TakeNotified();
    for (const win::UINT msg :
         {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONDBLCLK, win::WM_RBUTTONDOWN}) {
        EXPECT_EQ(win::SendMessage(window_.Handle(), msg, 1, Point(10, 20)), 1);
    }
    win::SendMessage(window_.Handle(), win::WM_LBUTTONUP, 0, Point(10, 20));
    // Checked after Deliver, so that any forward that went through the owner's queue has arrived.
    Deliver();
    const std::vector<Message> expected{{win::WM_MOUSEMOVE, 1, Point(10, 20)},
                                        {win::WM_LBUTTONDOWN, 1, Point(10, 20)},
                                        {win::WM_LBUTTONDBLCLK, 1, Point(10, 20)},
                                        {win::WM_RBUTTONDOWN, 1, Point(10, 20)}};
    EXPECT_EQ(ownerGot_, expected) << "the same messages with the same values; button-up stays";
    EXPECT_EQ(TakeNotified(), expected);
}

TEST_F(TSubtitleWindowTest, MovesAndSizesAreTold) {
    // The qualified calls reach TCoreWindow's Move and Resize rather than TSubtitleWindow's Move,
    // which refuses in full screen and returns a result; each change is notified with its values
    // packed as by Point.
    window_.TCoreWindow::Move(30, 40);
    window_.TCoreWindow::Resize(200, 100);
    EXPECT_EQ(TakeNotified(),
              (std::vector<Message>{{win::WM_MOVE, 0, Point(30, 40)}, {win::WM_SIZE, 0, Point(200, 100)}}));
}

TEST_F(TSubtitleWindowTest, HidesAndShowsTheCursor) {
    // Hiding twice and showing once shows the cursor again, so repeated hides do not stack up in
    // the display count.
    window_.ShowCursor(false);
    EXPECT_FALSE(win::IsCursorShown());
    window_.ShowCursor(false);
    EXPECT_FALSE(win::IsCursorShown());
    window_.ShowCursor(true);
    EXPECT_TRUE(win::IsCursorShown());
    // These two calls probe the count without changing it for later tests: hiding returns -1 and
    // showing brings it back to 0.
    EXPECT_EQ(win::ShowCursor(false), -1) << "shown again at a count of exactly 0";
    EXPECT_EQ(win::ShowCursor(true), 0);
}

} // namespace
