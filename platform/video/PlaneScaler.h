#pragma once
// One plane of 8-bit samples scaled as GStreamer's two-tap bilinear scaler does it (videoscale's
// default method), to the bit: the vertical pass is GStreamer's own, the horizontal one repeats its
// arithmetic with eight samples at a time where the processor allows, where GStreamer's goes one by one.
#include <gst/video/video.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace plat::video {

class PlaneScaler {
public:
    // Null when GStreamer would not scale these sizes with two taps in each direction. `options` are
    // the resampler's options as the converter gets them.
    static std::unique_ptr<PlaneScaler> Create(int inWidth, int inHeight, int outWidth, int outHeight,
                                               const GstStructure* options);
    ~PlaneScaler();
    PlaneScaler(const PlaneScaler&) = delete;
    PlaneScaler& operator=(const PlaneScaler&) = delete;

    void Scale(const std::uint8_t* source, int sourceStride, std::uint8_t* destination,
               int destinationStride);

private:
    // Eight output samples made from sixteen source ones that start at `first`.
    struct Block {
        int first;
        alignas(16) std::uint8_t left[16];  // where each output's left sample lies, as 16-bit lanes
        alignas(16) std::uint8_t right[16]; // and its right one
        alignas(16) std::uint16_t leftWeight[8];
        alignas(16) std::uint16_t rightWeight[8];
    };

    PlaneScaler(int inWidth, int outWidth, int outHeight, GstVideoScaler* vertical);
    void MakeHorizontalTables();
    void Horizontal(const std::uint8_t* source, std::uint8_t* destination) const;
    void Vertical(const std::uint8_t* first, const std::uint8_t* second, std::uint8_t* destination, int line,
                  int width) const;
    void VerticalFirst(const std::uint8_t* source, int sourceStride, std::uint8_t* destination,
                       int destinationStride);
    void HorizontalFirst(const std::uint8_t* source, int sourceStride, std::uint8_t* destination,
                         int destinationStride);

    int inWidth_;
    int outWidth_;
    int outHeight_;
    GstVideoScaler* vertical_;
    std::vector<int> sourceLine_;      // the first of the two source lines of each output line
    std::vector<int> sourceColumn_;    // the left source sample of each output sample
    std::vector<std::uint8_t> weight_; // the right sample's weight of 256
    std::vector<Block> blocks_;        // the leading outputs, by eights, while their sources fit
    int blockOutputs_ = 0;             // outputs the blocks make
    bool vectors_ = false;             // the processor runs the blocks
    std::vector<std::uint8_t> lines_;  // the intermediate lines
};

} // namespace plat::video
