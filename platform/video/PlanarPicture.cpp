/*
 * Holds a decoded 4:2:0 planar picture as a mapped GStreamer frame, keeping the mapping for as
 * long as the object lives. Map rejects formats that Accepts refuses, and the destructor releases
 * the mapping. Image converts the picture once, on the first call, even when several callers ask
 * at the same time.
 */
#include "platform/video/PlanarPicture.h"

#include "platform/video/FrameConverter.h"

namespace plat::video {

bool PlanarPicture::Accepts(const GstVideoInfo& info) {
    switch (GST_VIDEO_INFO_FORMAT(&info)) {
    case GST_VIDEO_FORMAT_I420:
    case GST_VIDEO_FORMAT_YV12:
        return !GST_VIDEO_INFO_IS_INTERLACED(&info) && GST_VIDEO_INFO_WIDTH(&info) > 0 &&
               GST_VIDEO_INFO_HEIGHT(&info) > 0;
    default:
        return false;
    }
}

std::shared_ptr<const PlanarPicture> PlanarPicture::Map(GstBuffer* buffer, const GstVideoInfo& info) {
    GstVideoFrame frame;
    if (!Accepts(info) || !gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
        return nullptr;
    }
    // The constructor is private, so the object is created with new instead of make_shared.
    std::shared_ptr<PlanarPicture> picture(new PlanarPicture);
    picture->frame_ = frame;
    return picture;
}

PlanarPicture::~PlanarPicture() {
    gst_video_frame_unmap(&frame_);
}

QSize PlanarPicture::Size() const {
    return {GST_VIDEO_FRAME_WIDTH(&frame_), GST_VIDEO_FRAME_HEIGHT(&frame_)};
}

QImage PlanarPicture::Image() const {
    // call_once runs a single conversion; every later call returns the stored image, which is null
    // if that one conversion failed.
    std::call_once(converted_, [this] { image_ = FrameConverter::Image(frame_); });
    return image_;
}

} // namespace plat::video
