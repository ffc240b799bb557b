#pragma once
// A copy of the X server's screen (the root window of $DISPLAY), taken again on each Take through
// shared memory, so that looking at the screen does not hold up the programs drawing on it. Only
// 24-bit screens are read, whose pixels are 32-bit words with red in bits 16 to 23 (the X server's own
// order).
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>

class ScreenGrab {
public:
    ScreenGrab();
    ~ScreenGrab();
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    bool Open() const { return image_ != nullptr; }
    // Copies the screen; false when it cannot be read.
    bool Take();

    int Width() const { return image_->width; }
    int Height() const { return image_->height; }
    // The pixels of a row of the last copy (0xXXRRGGBB).
    const std::uint32_t* Row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(image_->data + y * image_->bytes_per_line);
    }

private:
    Display* display_ = nullptr;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr; // of the whole screen, its pixels in the shared segment
};
