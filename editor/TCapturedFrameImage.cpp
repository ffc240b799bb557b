/*
 * Turns a captured frame's raw bytes and info fields into a QImage. ReadFrameInfo takes four
 * 32-bit fields out of the 24 info bytes. CapturedFrameImage then checks the pixels, depth and
 * size, and works out the row stride from the byte count. It copies the rows in reverse so the
 * bottom-up source becomes a top-down image. Any mismatch gives a null image rather than a partial
 * one.
 */
#include "editor/TCapturedFrameImage.h"

#include "platform/gdi/FramePixels.h"

#include <cstring>
#include <optional>

namespace {

// Largest width or height accepted; a larger frame is turned away before the image is allocated.
constexpr int32_t kMaxSide = 16384;

int32_t Word(const TFrameInfo& info, std::size_t offset) {
    int32_t value = 0;
    // memcpy reads the field without any alignment demand on the array; the value takes the host's
    // byte order.
    std::memcpy(&value, info.data() + offset, sizeof value);
    return value;
}

// The distance between two rows in the frame's bytes: packed, or padded to 4 bytes; 0 when the byte
// count is neither.
std::size_t RowStride(uint32_t byteSize, std::size_t rowBytes, std::size_t rows) {
    // Example: width 3 at 24 bits gives rowBytes 9, so a byte count of 9*rows means packed rows
    // and 12*rows means rows padded to 12. When rowBytes is already a multiple of 4, both
    // candidates are equal and the first wins.
    for (const std::size_t stride : {rowBytes, (rowBytes + 3) / 4 * 4}) {
        if (stride * rows == byteSize) {
            return stride;
        }
    }
    return 0;
}

} // namespace

TCapturedFrameFields ReadFrameInfo(const TFrameInfo& info) {
    // Offsets 8, 12, 16 and 20 match the fields' order of time, height, width and bits per pixel;
    // the frame number at +4 is not read.
    return {Word(info, 8), Word(info, 12), Word(info, 16), Word(info, 20)};
}

QImage CapturedFrameImage(const void* pixels, uint32_t byteSize, const TCapturedFrameFields& fields) {
    const std::optional<QImage::Format> format = plat::gdi::FramePixelFormat(fields.BitsPerPixel);
    if (pixels == nullptr || !format || fields.Width <= 0 || fields.Height <= 0 || fields.Width > kMaxSide ||
        fields.Height > kMaxSide) {
        return {};
    }
    const std::size_t rowBytes = std::size_t(fields.Width) * std::size_t(fields.BitsPerPixel) / 8;
    const std::size_t stride = RowStride(byteSize, rowBytes, std::size_t(fields.Height));
    if (stride == 0) {
        return {};
    }
    QImage image(fields.Width, fields.Height, *format);
    if (image.isNull()) {
        return {};
    }
    if (*format == QImage::Format_Indexed8) {
        // Without the palette, the indices of an indexed frame would have no colours.
        image.setColorTable(plat::gdi::FramePalette());
    }
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    for (int32_t row = 0; row < fields.Height; ++row) {
        // Image row r comes from source row Height-1-r, so row 0 is the last row stored. Only
        // rowBytes are copied, which drops any padding; the RowStride check keeps the last read
        // within byteSize.
        std::memcpy(image.scanLine(row), bytes + std::size_t(fields.Height - 1 - row) * stride, rowBytes);
    }
    return image;
}
