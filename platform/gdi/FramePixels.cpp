/*
 * Maps a captured frame's bit depth to the Qt image format whose rows match it byte for byte, and
 * builds the fixed 216-entry palette that 8-bit frames index into.
 */
#include "platform/gdi/FramePixels.h"

namespace plat::gdi {

std::optional<QImage::Format> FramePixelFormat(std::int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
    case 32:
        return QImage::Format_RGB32;
    case 24:
        return QImage::Format_BGR888;
    case 16:
        return QImage::Format_RGB555;
    case 8:
        return QImage::Format_Indexed8;
    default:
        return std::nullopt;
    }
}

const QList<QRgb>& FramePalette() {
    static const QList<QRgb> cube = [] {
        QList<QRgb> table;
        for (int red = 0; red < 6; ++red) {
            for (int green = 0; green < 6; ++green) {
                for (int blue = 0; blue < 6; ++blue) {
                    // Entry red * 36 + green * 6 + blue; red 1, green 0, blue 2 is entry 38, the
                    // colour (0x33, 0, 0x66).
                    table.push_back(qRgb(red * 0x33, green * 0x33, blue * 0x33));
                }
            }
        }
        return table;
    }();
    return cube;
}

} // namespace plat::gdi
