#pragma once
// The pixel layouts of captured video frames as the media layer hands them over: the image format whose
// rows hold a frame of that depth byte for byte, and the palette of 8-bit frames.
#include <QImage>
#include <QList>
#include <QRgb>

#include <cstdint>
#include <optional>

namespace plat::gdi {

// 32 bits: blue, green, red, pad in memory; 24: blue, green, red; 16: RGB 5-5-5; 8: palette indices.
// None for any other depth.
std::optional<QImage::Format> FramePixelFormat(std::int32_t bitsPerPixel);

// The palette of 8-bit frames: a 6 x 6 x 6 colour cube, blue varying fastest.
const QList<QRgb>& FramePalette();

} // namespace plat::gdi
