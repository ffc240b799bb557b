/*
 * WaveInfo describes the picture, with BT.601 and limited range by default. WavePicture maps a
 * buffer of that size and writes each component's samples from WaveSample. Videoconverted pushes
 * one such buffer through a videoconvert pipeline and copies the single resulting BGRx plane into
 * a QImage for comparison.
 */
#pragma once
// 4:2:0 pictures for tests: waves across the picture in each component, slow enough (a period of 256
// pixels) that neighbouring pixels differ little, reaching the limited range's extremes; `shift` gives
// another picture. Also videoconvert's own conversion of one, to compare with.
#include "platform/media/GstRef.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/video/video.h>

#include <QImage>
#include <QSize>

#include <cmath>
#include <cstdint>

namespace plat::video {

// Only the matrix and range of the colorimetry set by gst_video_info_set_format are replaced. The
// 25 fps rate goes into any caps made from this info.
inline GstVideoInfo WaveInfo(GstVideoFormat format, QSize size,
                             GstVideoColorMatrix matrix = GST_VIDEO_COLOR_MATRIX_BT601,
                             GstVideoColorRange range = GST_VIDEO_COLOR_RANGE_16_235) {
    GstVideoInfo info;
    gst_video_info_set_format(&info, format, static_cast<guint>(size.width()),
                              static_cast<guint>(size.height()));
    GST_VIDEO_INFO_COLORIMETRY(&info).matrix = matrix;
    GST_VIDEO_INFO_COLORIMETRY(&info).range = range;
    GST_VIDEO_INFO_FPS_N(&info) = 25;
    return info;
}

inline std::uint8_t WaveSample(int component, int x, int y, int shift) {
    constexpr double kPeriod = 256.0;
    // Luma and chroma run along different directions, and the component index and shift are added
    // in radians. Each component and each shift therefore give a differently placed wave.
    const double phase = 2.0 * M_PI * (component == 0 ? (1.3 * x + 0.7 * y) : (0.9 * x - 1.1 * y)) / kPeriod +
                         component + shift;
    // Luma spans 126 ± 110, that is 16..236, and chroma 128 ± 100, that is 28..228. Both stay in
    // 0..255, so the cast never wraps.
    const double level = component == 0 ? 126.0 + 110.0 * std::sin(phase) : 128.0 + 100.0 * std::cos(phase);
    return static_cast<std::uint8_t>(std::lround(level));
}

inline media::GstRef<GstBuffer> WavePicture(const GstVideoInfo& info, int shift = 0) {
    // Sized from info, so it fits the strides and planes the map below expects. A failed map
    // answers a null buffer.
    auto buffer = media::GstRef<GstBuffer>::Adopt(gst_buffer_new_allocate(nullptr, info.size, nullptr));
    GstVideoFrame frame;
    if (!gst_video_frame_map(&frame, &info, buffer.get(), GST_MAP_WRITE)) {
        return {};
    }
    for (int component = 0; component < 3; ++component) {
        auto* data = static_cast<std::uint8_t*>(GST_VIDEO_FRAME_COMP_DATA(&frame, component));
        // Steps by the pixel stride, so components that are interleaved with others are written in
        // place, not packed.
        const int step = GST_VIDEO_FRAME_COMP_PSTRIDE(&frame, component);
        const int scale = component == 0 ? 1 : 2; // chroma samples stand for two pixels each way
        for (int y = 0; y < GST_VIDEO_FRAME_COMP_HEIGHT(&frame, component); ++y) {
            for (int x = 0; x < GST_VIDEO_FRAME_COMP_WIDTH(&frame, component); ++x) {
                data[y * GST_VIDEO_FRAME_COMP_STRIDE(&frame, component) + x * step] =
                    WaveSample(component, x * scale, y * scale, shift);
            }
        }
    }
    gst_video_frame_unmap(&frame);
    return buffer;
}

// The picture through videoconvert, in the surface's frame format; null when it did not come.
inline QImage Videoconverted(GstBuffer* buffer, const GstVideoInfo& info) {
    using media::ElementRef;
    using media::GstRef;
    ElementRef pipeline = ElementRef::Sink(gst_parse_launch(
        "appsrc name=in format=time ! videoconvert ! video/x-raw,format=BGRx ! appsink name=out", nullptr));
    ElementRef in = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(pipeline.get()), "in"));
    ElementRef out = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    GstRef<GstCaps> caps = GstRef<GstCaps>::Adopt(gst_video_info_to_caps(&info));
    gst_app_src_set_caps(GST_APP_SRC(in.get()), caps.get());
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    // Pushing takes over a reference, so an extra one keeps the caller's buffer alive.
    gst_app_src_push_buffer(GST_APP_SRC(in.get()), gst_buffer_ref(buffer));
    gst_app_src_end_of_stream(GST_APP_SRC(in.get()));
    GstRef<GstSample> sample =
        GstRef<GstSample>::Adopt(gst_app_sink_try_pull_sample(GST_APP_SINK(out.get()), 10 * GST_SECOND));
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    GstVideoInfo outInfo;
    GstVideoFrame frame;
    if (!sample || !gst_video_info_from_caps(&outInfo, gst_sample_get_caps(sample.get())) ||
        !gst_video_frame_map(&frame, &outInfo, gst_sample_get_buffer(sample.get()), GST_MAP_READ)) {
        return {};
    }
    // QImage only wraps the mapped memory, so copy() is needed before the unmap frees it. BGRx
    // bytes read as RGB32 on a little-endian machine.
    const QImage image = QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                                GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                                GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32)
                             .copy();
    gst_video_frame_unmap(&frame);
    return image;
}

} // namespace plat::video
