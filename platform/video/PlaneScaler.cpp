/*
 * Scales one 8-bit plane with two-tap linear interpolation and is meant to give the same bytes as
 * GStreamer's linear scaler. Create asks GStreamer for scalers in both directions and goes on only
 * if each uses two taps. The vertical scaler is kept for its row blending, while the horizontal
 * pass runs from local tables, in SSSE3 blocks of eight outputs where they fit and one sample at a
 * time for the rest. Scale picks which direction runs first, and lines_ holds the intermediate
 * rows between the two passes.
 */
#include "platform/video/PlaneScaler.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define PLANE_SCALER_SSSE3 1
#endif

namespace plat::video {

namespace {

// One block writes eight outputs and reads sixteen source bytes with a single load, so every
// sample it needs must lie within those sixteen bytes.
constexpr std::size_t kBlockOutputs = 8;
constexpr int kBlockSources = 16;
constexpr std::uint8_t kZeroLane = 0x80; // a shuffle index that gives 0

// GStreamer's scaler for one direction, as the converter makes it; null unless it takes two taps.
GstVideoScaler* TwoTapScaler(int in, int out, const GstStructure* options) {
    GstVideoScaler* scaler = gst_video_scaler_new(
        GST_VIDEO_RESAMPLER_METHOD_LINEAR, GST_VIDEO_SCALER_FLAG_NONE, 0, static_cast<guint>(in),
        static_cast<guint>(out), const_cast<GstStructure*>(options));
    if (scaler != nullptr && gst_video_scaler_get_max_taps(scaler) != 2) {
        gst_video_scaler_free(scaler);
        return nullptr;
    }
    return scaler;
}

// Each output mixes its column and the next one by weight/256. For example, 100 and 200 with
// weight 64 give (100*192 + 200*64) >> 8 = 125.
void HorizontalSamples(const std::uint8_t* source, std::uint8_t* destination, const int* column,
                       const std::uint8_t* weight, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const unsigned right = weight[i];
        const std::uint8_t* pair = source + column[i];
        destination[i] = static_cast<std::uint8_t>((pair[0] * (256 - right) + pair[1] * right) >> 8);
    }
}

} // namespace

#ifdef PLANE_SCALER_SSSE3
namespace {

// Each block's sixteen source samples shuffled into its outputs' left and right samples, weighed and
// summed in 16 bits (at most 255 * 256), then shifted down by 8 as GStreamer does.
template <class Block>
__attribute__((target("ssse3"))) void HorizontalBlocks(const Block* blocks, std::size_t count,
                                                       const std::uint8_t* source,
                                                       std::uint8_t* destination) {
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t b = 0; b < count; ++b) {
        const Block& block = blocks[b];
        const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + block.first));
        // Each odd shuffle index is kZeroLane, so every sample becomes the low byte of a 16-bit
        // lane with a zero high byte. The table loads are aligned, so the Block tables must sit on
        // 16-byte boundaries.
        const __m128i left =
            _mm_shuffle_epi8(samples, _mm_load_si128(reinterpret_cast<const __m128i*>(block.left)));
        const __m128i right =
            _mm_shuffle_epi8(samples, _mm_load_si128(reinterpret_cast<const __m128i*>(block.right)));
        // The two weights add up to 256, so a sum reaches at most 255*256 = 65280, which fits in
        // the unsigned 16 bits that the logical shift reads.
        const __m128i sum = _mm_add_epi16(
            _mm_mullo_epi16(left, _mm_load_si128(reinterpret_cast<const __m128i*>(block.leftWeight))),
            _mm_mullo_epi16(right, _mm_load_si128(reinterpret_cast<const __m128i*>(block.rightWeight))));
        // After the shift each lane is at most 255, so the pack does not saturate, and the low
        // eight bytes are exactly this block's outputs.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(destination + b * kBlockOutputs),
                         _mm_packus_epi16(_mm_srli_epi16(sum, 8), zero));
    }
}

bool HasSsse3() {
    return __builtin_cpu_supports("ssse3");
}

} // namespace
#endif

std::unique_ptr<PlaneScaler> PlaneScaler::Create(int inWidth, int inHeight, int outWidth, int outHeight,
                                                 const GstStructure* options) {
    // Two taps read a sample and its neighbour, so each input side needs at least two samples.
    if (inWidth < 2 || inHeight < 2 || outWidth < 1 || outHeight < 1) {
        return nullptr;
    }
    GstVideoScaler* horizontal = TwoTapScaler(inWidth, outWidth, options);
    if (horizontal == nullptr) {
        return nullptr;
    }
    // The horizontal scaler is made only to check its tap count; its positions are worked out
    // again in MakeHorizontalTables.
    gst_video_scaler_free(horizontal);
    GstVideoScaler* vertical = TwoTapScaler(inHeight, outHeight, options);
    if (vertical == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<PlaneScaler>(new PlaneScaler(inWidth, outWidth, outHeight, vertical));
}

PlaneScaler::PlaneScaler(int inWidth, int outWidth, int outHeight, GstVideoScaler* vertical)
    : inWidth_(inWidth), outWidth_(outWidth), outHeight_(outHeight), vertical_(vertical),
      sourceLine_(static_cast<std::size_t>(outHeight)) {
    for (int line = 0; line < outHeight; ++line) {
        guint first = 0;
        // The scaler's first tap for each output line, cached so that Scale and the passes can
        // look it up without asking GStreamer again.
        gst_video_scaler_get_coeff(vertical_, static_cast<guint>(line), &first, nullptr);
        sourceLine_[static_cast<std::size_t>(line)] = static_cast<int>(first);
    }
    MakeHorizontalTables();
    // VerticalFirst needs one row of the full input width, while HorizontalFirst needs two rows of
    // the output width.
    lines_.resize(static_cast<std::size_t>(std::max(inWidth, 2 * outWidth)));
}

PlaneScaler::~PlaneScaler() {
    gst_video_scaler_free(vertical_);
}

// GStreamer's two-tap horizontal pass steps through the source in 16.16 fixed point by
// ((in - 1) << 16) / (out - 1) - 1 per output sample: the left sample is the integer part, the right
// sample's weight the next 8 bits.
void PlaneScaler::MakeHorizontalTables() {
    const auto outputs = static_cast<std::size_t>(outWidth_);
    // The final - 1 keeps the last output's left column below in - 1, so its right neighbour still
    // exists. For example, 4 in and 3 out give step 98303: output 2 lands at 196606, which is
    // column 2 with weight 255, whereas 196608 would be column 3, with a neighbour past the end.
    const std::uint32_t step = outWidth_ == 1 ? 0
                                              : ((static_cast<std::uint32_t>(inWidth_) - 1) << 16) /
                                                        (static_cast<std::uint32_t>(outWidth_) - 1) -
                                                    1;
    sourceColumn_.resize(outputs);
    weight_.resize(outputs);
    for (std::size_t i = 0; i < outputs; ++i) {
        const std::uint32_t position = static_cast<std::uint32_t>(i) * step;
        sourceColumn_[i] = static_cast<int>(position >> 16);
        // The cast keeps bits 8 to 15 of the position, which is the fraction's top byte. For
        // output 1 above, 98303 >> 8 = 383 becomes weight 127.
        weight_[i] = static_cast<std::uint8_t>(position >> 8);
    }
#ifdef PLANE_SCALER_SSSE3
    vectors_ = HasSsse3();
#endif
    for (std::size_t start = 0; vectors_ && start + kBlockOutputs <= outputs; start += kBlockOutputs) {
        Block block{};
        block.first = sourceColumn_[start];
        const int last = sourceColumn_[start + kBlockOutputs - 1] + 1;
        // Stops at the first block whose eight outputs need a right sample more than fifteen bytes
        // past its first column, or whose load would run past the row; every output from there on
        // goes through the scalar loop. Shrinking by more than about 2.1 times therefore leaves no
        // blocks.
        if (last - block.first >= kBlockSources || block.first + kBlockSources > inWidth_) {
            break;
        }
        for (std::size_t k = 0; k < kBlockOutputs; ++k) {
            const auto offset = static_cast<std::uint8_t>(sourceColumn_[start + k] - block.first);
            block.left[2 * k] = offset;
            block.right[2 * k] = static_cast<std::uint8_t>(offset + 1);
            block.left[2 * k + 1] = kZeroLane;
            block.right[2 * k + 1] = kZeroLane;
            block.rightWeight[k] = weight_[start + k];
            block.leftWeight[k] = static_cast<std::uint16_t>(256 - weight_[start + k]);
        }
        blocks_.push_back(block);
    }
    blockOutputs_ = static_cast<int>(blocks_.size() * kBlockOutputs);
}

void PlaneScaler::Horizontal(const std::uint8_t* source, std::uint8_t* destination) const {
#ifdef PLANE_SCALER_SSSE3
    if (!blocks_.empty()) {
        HorizontalBlocks(blocks_.data(), blocks_.size(), source, destination);
    }
#endif
    // The scalar loop starts where the blocks end, so every output is written by exactly one of
    // the two paths.
    HorizontalSamples(source, destination, sourceColumn_.data(), weight_.data(),
                      static_cast<std::size_t>(blockOutputs_), static_cast<std::size_t>(outWidth_));
}

void PlaneScaler::Vertical(const std::uint8_t* first, const std::uint8_t* second, std::uint8_t* destination,
                           int line, int width) const {
    gpointer lines[2] = {const_cast<std::uint8_t*>(first), const_cast<std::uint8_t*>(second)};
    // GRAY8 makes GStreamer blend the two lines as one byte per sample, and `line` selects that
    // output line's coefficients.
    gst_video_scaler_vertical(vertical_, GST_VIDEO_FORMAT_GRAY8, lines, destination, static_cast<guint>(line),
                              static_cast<guint>(width));
}

// GStreamer scales first in the direction that handles fewer samples, by the same measure; the order
// changes the rounding, so it is kept.
void PlaneScaler::Scale(const std::uint8_t* source, int sourceStride, std::uint8_t* destination,
                        int destinationStride) {
    const auto lastSourceLine = static_cast<std::int64_t>(sourceLine_.back());
    // The two sides share outWidth_, so this amounts to lastSourceLine <= outHeight_. For example,
    // 480 lines scaled to 720 have a last first line of at most 478, so the horizontal pass runs
    // first.
    if (lastSourceLine * outWidth_ <= static_cast<std::int64_t>(outWidth_) * outHeight_) {
        HorizontalFirst(source, sourceStride, destination, destinationStride);
    } else {
        VerticalFirst(source, sourceStride, destination, destinationStride);
    }
}

void PlaneScaler::VerticalFirst(const std::uint8_t* source, int sourceStride, std::uint8_t* destination,
                                int destinationStride) {
    for (int line = 0; line < outHeight_; ++line) {
        const std::uint8_t* first =
            source + static_cast<std::ptrdiff_t>(sourceLine_[static_cast<std::size_t>(line)]) * sourceStride;
        // Blends the two source lines across the full input width into lines_, then scales that
        // one row across into the output.
        Vertical(first, first + sourceStride, lines_.data(), line, inWidth_);
        Horizontal(lines_.data(), destination + static_cast<std::ptrdiff_t>(line) * destinationStride);
    }
}

// The two source lines an output line needs are scaled across once each, into two lines used in turn.
void PlaneScaler::HorizontalFirst(const std::uint8_t* source, int sourceStride, std::uint8_t* destination,
                                  int destinationStride) {
    const auto scaledLine = [&](int sourceLine) {
        // A source line goes into the slot given by its parity, so the lines first and first + 1
        // never overwrite each other.
        return lines_.data() + static_cast<std::ptrdiff_t>(sourceLine % 2) * outWidth_;
    };
    int scaled = 0; // the next source line to scale across
    for (int line = 0; line < outHeight_; ++line) {
        const int first = sourceLine_[static_cast<std::size_t>(line)];
        // `scaled` never goes back, so a line already scaled for the previous output line is
        // reused. With first lines that never decrease, each source line is scaled across only
        // once.
        for (scaled = std::max(scaled, first); scaled < first + 2; ++scaled) {
            Horizontal(source + static_cast<std::ptrdiff_t>(scaled) * sourceStride, scaledLine(scaled));
        }
        Vertical(scaledLine(first), scaledLine(first + 1),
                 destination + static_cast<std::ptrdiff_t>(line) * destinationStride, line, outWidth_);
    }
}

} // namespace plat::video
