#pragma once
// One decoded video picture as the surface keeps it.
#include "platform/video/PlanarPicture.h"

#include <QImage>
#include <QSize>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace plat::video {

// The shape of one pixel, width : height (1 : 1 for square pixels).
struct PixelAspect {
    int numerator = 1;
    int denominator = 1;
    bool operator==(const PixelAspect&) const = default;
};

// The stream's own picture behind a frame that the renderer scaled to the size the host shows it at.
struct NativePicture {
    QSize size;
    std::function<QImage()> image; // the picture at `size` in VideoSurface::kFrameFormat, made on demand
};

struct VideoFrame {
    // In VideoSurface::kFrameFormat: at the stream's native size, or, when `native` is set, scaled to the
    // size the host shows it at (square pixels, the display aspect); null for a planar frame and before
    // the first frame.
    QImage image;
    // The picture as the scaler gave it, in its 4:2:0 format, sized as `image` would be; null when
    // `image` holds the picture.
    std::shared_ptr<const PlanarPicture> planar;
    PixelAspect pixelAspect;  // of the native picture, as the stream declares it
    std::uint64_t number = 0; // 1 for the first frame the surface received, 0 before it
    // Where the frame starts in its stream: the position it shows. Unknown for a frame without a time.
    std::optional<std::chrono::nanoseconds> streamTime;
    std::optional<NativePicture> native; // none: the picture is the native one

    // False before the first frame (and after the media showed none).
    bool HasPicture() const { return planar || !image.isNull(); }
    QSize Size() const { return planar ? planar->Size() : image.size(); }
    QSize NativeSize() const { return native ? native->size : Size(); }
    // The picture in VideoSurface::kFrameFormat: `image`, or the planar one converted (once).
    QImage Picture() const { return planar ? planar->Image() : image; }
    // The picture at its native size (a conversion when the frame was scaled or is planar).
    QImage NativeImage() const { return native && native->image ? native->image() : Picture(); }
};

} // namespace plat::video
