#pragma once
// Converts decoded pictures, or rectangles of them, into images of the surface's frame format with
// GStreamer's converter (its fast paths for the common formats). The converters made for the pictures
// and rectangles met last are kept: one is dear to make and a window repaints the same rectangles
// frame after frame. Not thread-safe.
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

namespace plat::video {

class FrameConverter {
public:
    FrameConverter() = default;
    ~FrameConverter();
    FrameConverter(const FrameConverter&) = delete;
    FrameConverter& operator=(const FrameConverter&) = delete;

    // Writes `area` of the picture (in its pixels) to `target` (32-bit RGB, 0xffRRGGBB) with the area's
    // top left corner at `at`. False, with nothing written, when the area does not lie within both. An
    // area less than the whole picture may differ from the whole one's conversion by a few levels (its
    // chroma half a sample off when it starts on an odd row or column).
    bool Convert(const GstVideoFrame& picture, const QRect& area, QImage& target, QPoint at);
    // The whole picture in a new image of VideoSurface::kFrameFormat; null when it cannot be made.
    static QImage Image(const GstVideoFrame& picture);

private:
    struct Kept {
        GstVideoInfo in;
        QRect area;
        GstVideoConverter* converter = nullptr;
    };
    static constexpr std::size_t kKept = 4;

    GstVideoConverter* ConverterFor(const GstVideoInfo& in, const QRect& area, const GstVideoInfo& out);

    std::vector<Kept> kept_; // the one used last first
};

} // namespace plat::video
