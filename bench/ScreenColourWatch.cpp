#include "ScreenColourWatch.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <initializer_list>
#include <thread>

namespace {

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

bool Near(std::uint32_t pixel, std::uint32_t colour, int tolerance) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(Channel(pixel, shift) - Channel(colour, shift)) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

ScreenColourWatch::ScreenColourWatch() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr || !XShmQueryExtension(display_)) {
        return;
    }
    const int screen = DefaultScreen(display_);
    XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen),
                                    static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, nullptr,
                                    &segment_, static_cast<unsigned>(DisplayWidth(display_, screen)),
                                    static_cast<unsigned>(DisplayHeight(display_, screen)));
    if (image == nullptr) {
        return;
    }
    segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height,
                            IPC_CREAT | 0600);
    void* memory = segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    if (memory == reinterpret_cast<void*>(-1)) {
        XDestroyImage(image);
        return;
    }
    segment_.shmaddr = image->data = static_cast<char*>(memory);
    segment_.readOnly = False;
    XShmAttach(display_, &segment_);
    XSync(display_, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr); // gone once both sides let go of it
    image_ = image;
}

ScreenColourWatch::~ScreenColourWatch() {
    if (image_ != nullptr) {
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        image_->data = nullptr;
        XDestroyImage(image_);
    }
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

ScreenColourWatch::Look ScreenColourWatch::Take(std::uint32_t colour) const {
    Look look;
    std::this_thread::sleep_for(kPause);
    if (image_ == nullptr || !XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes)) {
        return look;
    }
    // A 24-bit screen keeps its pixels as 32-bit words, red in bits 16 to 23 (the X server's own order).
    if (image_->bits_per_pixel != 32) {
        return look;
    }
    for (int y = 0; y < image_->height; y += kStep) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image_->data + y * image_->bytes_per_line);
        for (int x = 0; x < image_->width; x += kStep) {
            const std::uint32_t pixel = row[x] & 0xFFFFFF;
            look.matching += Near(pixel, colour, kTolerance) ? 1 : 0;
            look.hash = (look.hash ^ pixel) * 1099511628211ULL;
        }
    }
    return look;
}
