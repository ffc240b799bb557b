// The libass peer's blending: each pixel of a coverage mask in its colour over the frame, as exact
// arithmetic gives it to within one level per channel, whether the mask covers eight pixels at a time
// fully, not at all or in part, and with a colour partly transparent; pixels outside the image stay.
#include "bench/LibassFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 40;
constexpr int kHeight = 6;

QImage Background() {
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            frame.setPixel(x, y, qRgb((x * 37) % 256, (y * 91) % 256, (x * y * 13) % 256));
        }
    }
    return frame;
}

// A mask of 21 columns (two blocks of eight and a tail) per row: none, full, then mixed coverage.
std::vector<unsigned char> Mask(int width, int height) {
    std::vector<unsigned char> mask(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            mask[static_cast<std::size_t>(y * width + x)] =
                x < 8    ? 0
                : x < 16 ? 255
                         : static_cast<unsigned char>((x * 53 + y * 29) % 256);
        }
    }
    return mask;
}

int Exact(int colour, int under, int coverage, int opacity) {
    const double alpha = coverage * opacity / 255.0;
    return static_cast<int>(std::lround((colour * alpha + under * (255.0 - alpha)) / 255.0));
}

TEST(LibassFrameTest, BlendsAsExactArithmeticDoes) {
    constexpr int kMaskWidth = 21;
    constexpr int kMaskHeight = 4;
    std::vector<unsigned char> mask = Mask(kMaskWidth, kMaskHeight);
    for (const std::uint32_t colour : {0xFFC02000u, 0x20A0E080u}) {
        ASS_Image image{};
        image.w = kMaskWidth;
        image.h = kMaskHeight;
        image.stride = kMaskWidth;
        image.bitmap = mask.data();
        image.color = colour;
        image.dst_x = 7;
        image.dst_y = 1;
        const QImage before = Background();
        QImage frame = before;
        LibassFrame::Blend(image, frame);
        const int opacity = 255 - static_cast<int>(colour & 0xFF);
        const int red = static_cast<int>(colour >> 24), green = static_cast<int>((colour >> 16) & 0xFF),
                  blue = static_cast<int>((colour >> 8) & 0xFF);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const QRgb under = before.pixel(x, y);
                const bool inside = x >= image.dst_x && x < image.dst_x + kMaskWidth && y >= image.dst_y &&
                                    y < image.dst_y + kMaskHeight;
                const int coverage =
                    inside ? mask[static_cast<std::size_t>((y - image.dst_y) * kMaskWidth + x - image.dst_x)]
                           : 0;
                const QRgb blended = frame.pixel(x, y);
                EXPECT_LE(std::abs(qRed(blended) - Exact(red, qRed(under), coverage, opacity)), 1)
                    << x << "," << y;
                EXPECT_LE(std::abs(qGreen(blended) - Exact(green, qGreen(under), coverage, opacity)), 1)
                    << x << "," << y;
                EXPECT_LE(std::abs(qBlue(blended) - Exact(blue, qBlue(under), coverage, opacity)), 1)
                    << x << "," << y;
                if (coverage == 0) {
                    EXPECT_EQ(blended, under) << x << "," << y;
                }
            }
        }
    }
}

} // namespace
