/*
 * Converts a mapped GStreamer picture, or one rectangle of it, straight into a QImage's memory.
 * Convert checks the area and target, describes the destination rectangle as a GStreamer frame
 * that shares the image's rows, and wraps that memory in a buffer that does not own it.
 * ConverterFor then provides a converter cropped to the area, reusing one of the last few it made;
 * the converters live until the FrameConverter is destroyed. Image builds a fresh converter for a
 * single whole-picture conversion.
 */
#include "platform/video/FrameConverter.h"

#include "platform/video/VideoSurface.h"

#include <algorithm>

namespace plat::video {

namespace {

// Qt's 32-bit formats store each pixel as a native 0xAARRGGBB word, which is B, G, R, A in memory
// on little-endian machines and A, R, G, B on big-endian ones; the unused byte is the alpha
// position.
constexpr GstVideoFormat kFrameVideoFormat =
    G_BYTE_ORDER == G_LITTLE_ENDIAN ? GST_VIDEO_FORMAT_BGRx : GST_VIDEO_FORMAT_xRGB;
constexpr int kFrameBytesPerPixel = 4;

// `size` pixels of the frame format in rows `stride` bytes apart. The converter changes the format
// alone: rate, pixel shape and interlacing stay the picture's.
bool TargetInfo(const GstVideoInfo& in, QSize size, int stride, GstVideoInfo& out) {
    if (!gst_video_info_set_format(&out, kFrameVideoFormat, static_cast<guint>(size.width()),
                                   static_cast<guint>(size.height()))) {
        return false;
    }
    GST_VIDEO_INFO_FPS_N(&out) = GST_VIDEO_INFO_FPS_N(&in);
    GST_VIDEO_INFO_FPS_D(&out) = GST_VIDEO_INFO_FPS_D(&in);
    GST_VIDEO_INFO_PAR_N(&out) = GST_VIDEO_INFO_PAR_N(&in);
    GST_VIDEO_INFO_PAR_D(&out) = GST_VIDEO_INFO_PAR_D(&in);
    GST_VIDEO_INFO_INTERLACE_MODE(&out) = GST_VIDEO_INFO_INTERLACE_MODE(&in);
    GST_VIDEO_INFO_PLANE_STRIDE(&out, 0) = stride;
    // The last row counts only its pixels, not a full stride, so a rectangle ending at the image's
    // bottom right stays inside the image. For example, a 100x50 image with stride 400 and a 10x5
    // area at (90,45) starts at byte 18360; 4*400+40 = 1640 bytes end exactly at byte 20000, where
    // a full fifth row would run 360 bytes past it.
    GST_VIDEO_INFO_SIZE(&out) =
        static_cast<gsize>(size.height() - 1) * static_cast<gsize>(stride) +
        static_cast<gsize>(size.width()) * kFrameBytesPerPixel;
    return true;
}

// Only these three formats have the four-byte pixel that kFrameBytesPerPixel and the frame format
// assume.
bool Holds32BitPixels(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

QRect PictureRect(const GstVideoFrame& picture) {
    return {0, 0, GST_VIDEO_FRAME_WIDTH(&picture), GST_VIDEO_FRAME_HEIGHT(&picture)};
}

} // namespace

FrameConverter::~FrameConverter() {
    for (const Kept& kept : kept_) {
        gst_video_converter_free(kept.converter);
    }
}

bool FrameConverter::Convert(const GstVideoFrame& picture, const QRect& area, QImage& target, QPoint at) {
    const QRect written(at, area.size());
    GstVideoInfo out;
    // Every check runs before anything is written, so a false result leaves the target unchanged.
    if (area.isEmpty() || !PictureRect(picture).contains(area) || !Holds32BitPixels(target) ||
        !target.rect().contains(written) ||
        !TargetInfo(picture.info, area.size(), static_cast<int>(target.bytesPerLine()), out)) {
        return false;
    }
    // Calling non-const bits() makes the QImage's data unshared first, so copies of the image that
    // share it are not written to.
    uchar* first = target.bits() + static_cast<qsizetype>(at.y()) * target.bytesPerLine() +
                   static_cast<qsizetype>(at.x()) * kFrameBytesPerPixel;
    GstBuffer* buffer = gst_buffer_new_wrapped_full(static_cast<GstMemoryFlags>(0), first, out.size, 0,
                                                    out.size, nullptr, nullptr);
    GstVideoFrame frame;
    bool converted = false;
    if (gst_video_frame_map(&frame, &out, buffer, GST_MAP_WRITE)) {
        if (GstVideoConverter* converter = ConverterFor(picture.info, area, out)) {
            gst_video_converter_frame(converter, &picture, &frame);
            converted = true;
        }
        gst_video_frame_unmap(&frame);
    }
    gst_buffer_unref(buffer);
    return converted;
}

// Convert refuses a target format that is not one of the three 32-bit ones, and in that case the
// result is null as well.
QImage FrameConverter::Image(const GstVideoFrame& picture) {
    QImage image(PictureRect(picture).size(), VideoSurface::kFrameFormat);
    if (image.isNull()) {
        return {};
    }
    // A local converter means the converter made here is freed on return; nothing is cached
    // between calls.
    FrameConverter converter;
    return converter.Convert(picture, PictureRect(picture), image, {0, 0}) ? image : QImage();
}

// A converter reads its rectangle's rows and columns only; it takes the target's stride from the frame
// it writes to, so one serves every target of that size.
GstVideoConverter* FrameConverter::ConverterFor(const GstVideoInfo& in, const QRect& area,
                                                const GstVideoInfo& out) {
    // A converter is chosen by the input description and the area only; `out` is derived from the
    // area's size and the picture's rate and shape, except for the stride.
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) {
        return kept.area == area && gst_video_info_is_equal(&kept.in, &in);
    });
    if (found != kept_.end()) {
        // Moves the hit to the front and keeps the others in order, so the back is always the
        // converter used least recently.
        std::rotate(kept_.begin(), found, found + 1);
        return kept_.front().converter;
    }
    GstStructure* options = gst_structure_new(
        "options", GST_VIDEO_CONVERTER_OPT_SRC_X, G_TYPE_INT, area.x(), GST_VIDEO_CONVERTER_OPT_SRC_Y,
        G_TYPE_INT, area.y(), GST_VIDEO_CONVERTER_OPT_SRC_WIDTH, G_TYPE_INT, area.width(),
        GST_VIDEO_CONVERTER_OPT_SRC_HEIGHT, G_TYPE_INT, area.height(), nullptr);
    GstVideoConverter* converter = gst_video_converter_new(&in, &out, options);
    if (converter == nullptr) {
        return nullptr;
    }
    // With kKept at four, a fifth distinct picture-and-area pair frees the converter used least
    // recently.
    if (kept_.size() == kKept) {
        gst_video_converter_free(kept_.back().converter);
        kept_.pop_back();
    }
    kept_.insert(kept_.begin(), Kept{in, area, converter});
    return converter;
}

} // namespace plat::video
