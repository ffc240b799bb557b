#include "platform/video/NativeBufferPicture.h"

#include "platform/video/FrameConverter.h"

#include <memory>

namespace plat::video {

namespace {

// The picture of `buffer` converted into a new image; null when it cannot be read.
QImage Convert(GstBuffer* buffer, const GstVideoInfo& info) {
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
        return {};
    }
    QImage image = FrameConverter::Image(frame);
    gst_video_frame_unmap(&frame);
    return image;
}

} // namespace

NativePicture KeepNativeBufferPicture(GstBuffer* buffer, const GstVideoInfo& info) {
    std::shared_ptr<GstBuffer> kept(gst_buffer_ref(buffer), [](GstBuffer* held) { gst_buffer_unref(held); });
    return {QSize(GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info)),
            [kept, info] { return Convert(kept.get(), info); }};
}

} // namespace plat::video
