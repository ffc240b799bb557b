#pragma once
// A frame of the core's capture ring (order 400) as an image: the ring keeps a frame's rows
// bottom-up, as a device-independent bitmap does, packed or padded to 4 bytes; the image has them
// top-down. The frame's size, depth and byte count come from outside the process's control and are
// checked before a byte is read.
#include <QImage>

#include <array>
#include <cstdint>

// The 24 information bytes of order 400: frame number at +4, time (ms) at +8, height at +12, width
// at +16 and bits per pixel at +20.
using TFrameInfo = std::array<uint8_t, 24>;

struct TCapturedFrameFields {
    int32_t Time = 0;
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t BitsPerPixel = 0;
};

TCapturedFrameFields ReadFrameInfo(const TFrameInfo& info);
// The frame as an image; a null image when the fields do not describe the bytes (unknown depth,
// no pixels, a size or byte count that does not match whole rows).
QImage CapturedFrameImage(const void* pixels, uint32_t byteSize, const TCapturedFrameFields& fields);
