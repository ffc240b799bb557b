#pragma once
// Encodes a picture as a baseline JPEG file image with libjpeg.
#include <cstdint>
#include <string>

class QImage;

namespace plat::gdi {

class JpegEncoder {
public:
    // Quality 0 to 100 (clamped). Empty for a null picture or when the library fails.
    static std::string Encode(const QImage& picture, int32_t quality);
};

} // namespace plat::gdi
