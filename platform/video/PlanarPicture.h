#pragma once
// A picture in one of the decoders' 8-bit planar 4:2:0 formats (I420, YV12), progressive, kept as the
// renderer's scaler wrote it: the buffer stays referenced and mapped while the picture lives. The panel
// converts it straight into the window as it paints; a converted image is made only when asked for.
#include <gst/gst.h>
#include <gst/video/video.h>

#include <QImage>
#include <QSize>

#include <memory>
#include <mutex>

namespace plat::video {

class PlanarPicture {
public:
    // Whether pictures that `info` describes are kept as they are.
    static bool Accepts(const GstVideoInfo& info);
    // The picture of `buffer`, which `info` (accepted) describes, colours included; null when it cannot
    // be read.
    static std::shared_ptr<const PlanarPicture> Map(GstBuffer* buffer, const GstVideoInfo& info);

    ~PlanarPicture();
    PlanarPicture(const PlanarPicture&) = delete;
    PlanarPicture& operator=(const PlanarPicture&) = delete;

    QSize Size() const;
    const GstVideoFrame& Frame() const { return frame_; }
    // The whole picture in VideoSurface::kFrameFormat, converted on the first call and kept.
    QImage Image() const;

private:
    PlanarPicture() = default;

    GstVideoFrame frame_{};
    mutable std::once_flag converted_;
    mutable QImage image_;
};

} // namespace plat::video
