#include "bench/LibassFrame.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

LibassFrame::LibassFrame(std::string script, int width, int height) : script_(std::move(script)) {
    library_ = ass_library_init();
    ass_set_fonts_dir(library_, "/usr/share/fonts/truetype/dejavu");
    renderer_ = ass_renderer_init(library_);
    ass_set_frame_size(renderer_, width, height);
    ass_set_storage_size(renderer_, width, height);
    ass_set_fonts(renderer_, kFontFile, "DejaVu Sans", ASS_FONTPROVIDER_NONE, nullptr, 0);
    Load();
}

LibassFrame::~LibassFrame() {
    ass_free_track(track_);
    ass_renderer_done(renderer_);
    ass_library_done(library_);
}

void LibassFrame::Load() {
    if (track_ != nullptr) {
        ass_free_track(track_);
    }
    track_ = ass_read_memory(library_, script_.data(), script_.size(), nullptr);
}

namespace {

// m * o / 255 rounded, for m and o from 0 to 255, without a division.
inline std::uint32_t Multiply255(std::uint32_t m, std::uint32_t o) {
    const std::uint32_t product = m * o + 128;
    return (product + (product >> 8)) >> 8;
}

// (x * a + y * b) / 255 for each channel of two packed pixels, with a + b = 255: two channels of each
// at once in the halves of one 32-bit word, as optimised compositing routines do.
inline std::uint32_t Interpolate255(std::uint32_t x, std::uint32_t a, std::uint32_t y, std::uint32_t b) {
    std::uint32_t blueRed = (x & 0xFF00FF) * a + (y & 0xFF00FF) * b;
    blueRed = ((blueRed + ((blueRed >> 8) & 0xFF00FF) + 0x800080) >> 8) & 0xFF00FF;
    std::uint32_t alphaGreen = ((x >> 8) & 0xFF00FF) * a + ((y >> 8) & 0xFF00FF) * b;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xFF00FF) + 0x800080) & 0xFF00FF00;
    return alphaGreen | blueRed;
}

// Blends a row of coverage mask onto a row of the frame: eight pixels at a time skipped where the mask
// covers none of them and filled where it covers all of an opaque colour, the rest pixel by pixel.
void BlendRow(QRgb* row, const unsigned char* mask, int width, QRgb solid, std::uint32_t opacity) {
    const auto blend = [&](int from, int to) {
        for (int x = from; x < to; ++x) {
            const std::uint32_t alpha = opacity == 255 ? mask[x] : Multiply255(mask[x], opacity);
            if (alpha == 255) {
                row[x] = solid;
            } else if (alpha != 0) {
                row[x] = Interpolate255(solid, alpha, row[x], 255 - alpha);
            }
        }
    };
    constexpr int kBlock = 8;
    int x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        std::uint64_t block = 0;
        std::memcpy(&block, mask + x, kBlock);
        if (block == 0) {
            continue;
        }
        if (block == ~std::uint64_t{0} && opacity == 255) {
            std::fill(row + x, row + x + kBlock, solid);
            continue;
        }
        blend(x, x + kBlock);
    }
    blend(x, width);
}

} // namespace

void LibassFrame::Blend(const ASS_Image& image, QImage& frame) {
    const std::uint32_t colour = image.color; // RRGGBBTT, TT the transparency
    const QRgb solid = qRgb(static_cast<int>(colour >> 24), static_cast<int>((colour >> 16) & 0xFF),
                            static_cast<int>((colour >> 8) & 0xFF));
    const std::uint32_t opacity = 255 - (colour & 0xFF);
    for (int y = 0; y < image.h; ++y) {
        BlendRow(reinterpret_cast<QRgb*>(frame.scanLine(image.dst_y + y)) + image.dst_x,
                 image.bitmap + static_cast<std::ptrdiff_t>(y) * image.stride, image.w, solid, opacity);
    }
}

void LibassFrame::DrawOnto(QImage& frame, long long time) {
    int changed = 0;
    for (ASS_Image* image = ass_render_frame(renderer_, track_, time, &changed); image != nullptr;
         image = image->next) {
        Blend(*image, frame);
    }
}
