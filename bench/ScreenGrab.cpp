/*
 * The constructor opens the default display and builds a screen-sized image backed by a private
 * System V shared-memory segment that the X server also attaches. It does this only on a 24-bit
 * screen whose shared image has 32-bit pixels. Any failure leaves image_ null, so Open is false
 * and Take returns false without touching the server. Take has the server copy the root window
 * into that segment. The destructor detaches on both sides before freeing the image.
 */
#include "ScreenGrab.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

ScreenGrab::ScreenGrab() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr || !XShmQueryExtension(display_)) {
        return;
    }
    const int screen = DefaultScreen(display_);
    if (DefaultDepth(display_, screen) != 24) {
        return;
    }
    XImage* image = XShmCreateImage(display_, DefaultVisual(display_, screen), 24, ZPixmap, nullptr,
                                    &segment_, static_cast<unsigned>(DisplayWidth(display_, screen)),
                                    static_cast<unsigned>(DisplayHeight(display_, screen)));
    if (image == nullptr || image->bits_per_pixel != 32) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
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
    // XSync waits until the server has processed the attach before the segment is marked for
    // removal on the next line.
    XSync(display_, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr); // gone once both sides let go of it
    image_ = image;
}

ScreenGrab::~ScreenGrab() {
    if (image_ != nullptr) {
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        shmdt(segment_.shmaddr);
        // data is cleared because XDestroyImage frees a non-null data pointer, and this memory
        // came from shmat, not malloc.
        image_->data = nullptr;
        XDestroyImage(image_);
    }
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

bool ScreenGrab::Take() {
    return image_ != nullptr && XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
}
