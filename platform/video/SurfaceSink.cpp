#include "platform/video/SurfaceSink.h"

#include "platform/media/ThreadHandOff.h"
#include "platform/video/NativeBufferPicture.h"
#include "platform/video/PictureHeap.h"
#include "platform/video/PlanarPicture.h"
#include "platform/video/RendererBin.h"
#include "platform/video/ScalerElement.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <chrono>
#include <optional>
#include <utility>

namespace plat::video {

namespace {

using plat::media::CapsRef;
using plat::media::ElementRef;

// The surface's frame format as GStreamer names its memory layout.
constexpr const char* kFrameCaps =
    G_BYTE_ORDER == G_LITTLE_ENDIAN ? "video/x-raw,format=BGRx" : "video/x-raw,format=xRGB";
// What the sink also takes: the decoders' 4:2:0 pictures, scaled in their own format, which the panel
// converts as it paints them (the capsfilter before the sink says which of the two comes).
constexpr const char* kPlanarCaps = "video/x-raw,format={ I420, YV12 }";
// As a video sink: frames more than this late are dropped, and upstream hears of it (QoS).
constexpr GstClockTimeDiff kMaxLateness = 20 * GST_MSECOND;
// Decoded pictures the leading queue holds at most: enough to ride out the decoder's slow frames. Its
// own limits (10 MB, a second) let four 1080p pictures or 25 small ones wait, each of them a picture
// more that the decoder's pool then keeps for good.
constexpr guint kQueuedFrames = 3;

// What the appsink's callbacks and the scaler's probe share; they run one at a time on the streaming
// thread.
struct SinkContext {
    std::shared_ptr<VideoSurface> surface;
    ElementRef scaler;            // scales to the size of the appsink's caps
    ElementRef sizeCaps;          // the capsfilter that gives the scaled size, none for the native one
    GstBuffer* shown = nullptr;   // the last buffer presented, referenced so that its address stays unique
    GstBuffer* decoded = nullptr; // the last buffer the scaler took: the native picture of the next one
    QSize scaledTo;               // the size asked of the scaler, empty for the native size
    // The decoder's format when its pictures stay in it, scaled but not converted; unknown when they are
    // converted to the surface's format.
    GstVideoFormat planar = GST_VIDEO_FORMAT_UNKNOWN;
    bool played = false; // a sample came while playing

    ~SinkContext() {
        gst_buffer_replace(&shown, nullptr);
        gst_buffer_replace(&decoded, nullptr);
    }
};

void UnmapFrame(void* mapped) {
    auto* frame = static_cast<GstVideoFrame*>(mapped);
    gst_video_frame_unmap(frame);
    delete frame;
}

// A view of the buffer's picture that keeps the buffer mapped for as long as the image lives.
QImage MapImage(GstBuffer* buffer, const GstVideoInfo& info) {
    auto* frame = new GstVideoFrame;
    if (!gst_video_frame_map(frame, &info, buffer, GST_MAP_READ)) {
        delete frame;
        return {};
    }
    QImage image(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(frame, 0)),
                 GST_VIDEO_FRAME_WIDTH(frame), GST_VIDEO_FRAME_HEIGHT(frame),
                 GST_VIDEO_FRAME_PLANE_STRIDE(frame, 0), VideoSurface::kFrameFormat, &UnmapFrame, frame);
    if (image.isNull()) {
        UnmapFrame(frame); // a null image never calls its clean-up
    }
    return image;
}

// Where the buffer starts in its stream, by the segment it came in.
std::optional<std::chrono::nanoseconds> StreamTimeOf(GstSample* sample, GstBuffer* buffer) {
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    const GstSegment* segment = gst_sample_get_segment(sample);
    if (!GST_CLOCK_TIME_IS_VALID(pts) || segment == nullptr || segment->format != GST_FORMAT_TIME) {
        return std::nullopt;
    }
    const GstClockTime time = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, pts);
    if (!GST_CLOCK_TIME_IS_VALID(time)) {
        return std::nullopt;
    }
    return std::chrono::nanoseconds(time);
}

// The caps the scaler receives: the stream's own picture.
bool NativeInfo(const SinkContext& context, GstVideoInfo& info) {
    GstPad* pad = gst_element_get_static_pad(context.scaler.get(), "sink");
    GstCaps* caps = gst_pad_get_current_caps(pad);
    const bool known = caps != nullptr && gst_video_info_from_caps(&info, caps);
    if (caps != nullptr) {
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
    return known;
}

// Frames come at the size the surface shows them at, in the decoder's 4:2:0 format or else in the
// surface's own; the converter passes a 4:2:0 picture through untouched.
void AskForOutput(const SinkContext& context) {
    GstCaps* caps = context.planar == GST_VIDEO_FORMAT_UNKNOWN
                        ? gst_caps_from_string(kFrameCaps)
                        : gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING,
                                              gst_video_format_to_string(context.planar), nullptr);
    if (!context.scaledTo.isEmpty()) {
        gst_caps_set_simple(caps, "width", G_TYPE_INT, context.scaledTo.width(), "height", G_TYPE_INT,
                            context.scaledTo.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    }
    g_object_set(context.sizeCaps.get(), "caps", caps, nullptr);
    gst_caps_unref(caps);
}

// The scaler takes the new caps with the buffer it receives next.
void FollowShownSize(SinkContext& context) {
    const QSize wanted = context.surface->ShownSize();
    if (wanted == context.scaledTo) {
        return;
    }
    context.scaledTo = wanted;
    AskForOutput(context);
}

// The buffer's picture, described by `info`, handed to the surface as a planar picture or an image;
// false when it cannot be read.
bool PresentPicture(GstBuffer* buffer, const GstVideoInfo& info, PixelAspect pixelAspect,
                    std::optional<std::chrono::nanoseconds> streamTime, std::optional<NativePicture> native,
                    VideoSurface& surface) {
    if (PlanarPicture::Accepts(info)) {
        std::shared_ptr<const PlanarPicture> picture = PlanarPicture::Map(buffer, info);
        if (!picture) {
            return false;
        }
        surface.PresentFrame(std::move(picture), pixelAspect, streamTime, std::move(native));
        return true;
    }
    QImage image = MapImage(buffer, info);
    if (image.isNull()) {
        return false;
    }
    surface.PresentFrame(std::move(image), pixelAspect, streamTime, std::move(native));
    return true;
}

GstFlowReturn Present(GstAppSink* sink, GstSample* sample, SinkContext& context) {
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    // Going to PLAYING renders the buffer that was shown at preroll again: it is no new frame.
    if (buffer == nullptr || buffer == context.shown) {
        return GST_FLOW_OK;
    }
    GstVideoInfo info;
    GstVideoInfo native;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) || !NativeInfo(context, native)) {
        GST_ELEMENT_ERROR(sink, STREAM, FAILED, ("The video frame could not be read."), (nullptr));
        return GST_FLOW_ERROR;
    }
    FitHeapToPictures(GST_VIDEO_INFO_SIZE(&native));
    std::optional<NativePicture> picture;
    if (GST_VIDEO_INFO_WIDTH(&native) != GST_VIDEO_INFO_WIDTH(&info) ||
        GST_VIDEO_INFO_HEIGHT(&native) != GST_VIDEO_INFO_HEIGHT(&info)) {
        if (context.decoded == nullptr) {
            GST_ELEMENT_ERROR(sink, STREAM, FAILED, ("The video frame could not be read."), (nullptr));
            return GST_FLOW_ERROR;
        }
        picture = KeepNativeBufferPicture(context.decoded, native);
    }
    gst_buffer_replace(&context.shown, buffer);
    if (!PresentPicture(buffer, info, {GST_VIDEO_INFO_PAR_N(&native), GST_VIDEO_INFO_PAR_D(&native)},
                        StreamTimeOf(sample, buffer), std::move(picture), *context.surface)) {
        GST_ELEMENT_ERROR(sink, STREAM, FAILED, ("The video frame could not be read."), (nullptr));
        return GST_FLOW_ERROR;
    }
    return GST_FLOW_OK;
}

// Each decoded buffer is kept until the next one: the frame made of it may need its native picture.
// Once a frame was shown, each buffer is scaled to the size the surface shows frames at as it enters
// the scaler, whether or not the ones before it were shown: frames late because they came at a large
// size are dropped before they are shown, and waiting for a shown one would keep them large and late.
GstPadProbeReturn KeepDecoded(GstPad*, GstPadProbeInfo* info, gpointer data) {
    media::TakeOver(data);
    auto& context = *static_cast<SinkContext*>(data);
    gst_buffer_replace(&context.decoded, GST_PAD_PROBE_INFO_BUFFER(info));
    if (context.shown != nullptr) {
        FollowShownSize(context);
    }
    return GST_PAD_PROBE_OK;
}

// A new shown size changes what the scaler gives out, never what it takes in: the upstream request to
// negotiate again that the size's caps send stops at the scaler, so the decoder keeps its buffers.
GstPadProbeReturn KeepDecoderCaps(GstPad*, GstPadProbeInfo* info, gpointer) {
    return GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_RECONFIGURE ? GST_PAD_PROBE_DROP
                                                                                   : GST_PAD_PROBE_OK;
}

// The decoder's caps decide whether its pictures stay in their format; the capsfilter says so before
// the scaler and the converter negotiate with them.
GstPadProbeReturn FollowDecoderCaps(GstPad*, GstPadProbeInfo* info, gpointer data) {
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) {
        return GST_PAD_PROBE_OK;
    }
    media::TakeOver(data);
    auto& context = *static_cast<SinkContext*>(data);
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    GstVideoInfo decoded;
    const bool planar = gst_video_info_from_caps(&decoded, caps) && PlanarPicture::Accepts(decoded);
    const GstVideoFormat format = planar ? GST_VIDEO_INFO_FORMAT(&decoded) : GST_VIDEO_FORMAT_UNKNOWN;
    if (format != context.planar) {
        context.planar = format;
        AskForOutput(context);
    }
    return GST_PAD_PROBE_OK;
}

GstFlowReturn OnPreroll(GstAppSink* sink, gpointer context) {
    media::TakeOver(context);
    GstSample* sample = gst_app_sink_pull_preroll(sink);
    if (sample == nullptr) {
        return GST_FLOW_FLUSHING;
    }
    const GstFlowReturn result = Present(sink, sample, *static_cast<SinkContext*>(context));
    gst_sample_unref(sample);
    return result;
}

// The first sample while playing ends the start of playback: what the start freed goes back to the
// system then (once in the process).
GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
    media::TakeOver(data);
    auto& context = *static_cast<SinkContext*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (sample == nullptr) {
        return GST_FLOW_FLUSHING;
    }
    const GstFlowReturn result = Present(sink, sample, context);
    gst_sample_unref(sample);
    if (!context.played) {
        context.played = true;
        ReturnFreeHeap();
    }
    return result;
}

void DeleteContext(gpointer context) {
    media::TakeOver(context);
    delete static_cast<SinkContext*>(context);
}

} // namespace

ElementRef SurfaceSink::Create(std::shared_ptr<VideoSurface> surface) {
    if (!surface) {
        return {};
    }
    // The leading queue decouples the renderer from a demuxer that feeds several branches. The scaler
    // scales in the decoder's own format to the size the capsfilter names (the native size at first),
    // then the converter makes the surface's format of it at that size: two passes that each take
    // GStreamer's fast path cost less than one that scales and converts together (about a third less
    // for I420 1080p shown a little smaller), and the smaller picture is the one converted. The scaler
    // is videoscale's picture made quicker for the decoders' planar formats. A 4:2:0 picture passes the
    // converter untouched: the panel converts it as it paints, straight into the window.
    ElementRef bin = MakeRendererBin({{"queue", "frames"},
                                      {ScalerElement::FactoryName(), "scaler"},
                                      {"videoconvert"},
                                      {"capsfilter", "size"},
                                      {"appsink", "surface"}});
    if (!bin) {
        return {};
    }
    ElementRef queue = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(bin.get()), "frames"));
    g_object_set(queue.get(), "max-size-buffers", kQueuedFrames, "max-size-bytes", 0u, "max-size-time",
                 guint64{0}, nullptr);
    ElementRef appsink = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(bin.get()), "surface"));
    CapsRef caps = CapsRef::Adopt(gst_caps_from_string(kFrameCaps));
    gst_caps_append(caps.get(), gst_caps_from_string(kPlanarCaps));
    g_object_set(appsink.get(), "caps", caps.get(), "sync", TRUE, "qos", TRUE, "max-lateness", kMaxLateness,
                 "enable-last-sample", FALSE, nullptr);
    auto* context = new SinkContext{std::move(surface),
                                    ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(bin.get()), "scaler")),
                                    ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(bin.get()), "size")),
                                    nullptr,
                                    nullptr,
                                    QSize()};
    AskForOutput(*context);
    // The surface places the picture by its aspect mode: a shown size of another shape (a stretched
    // picture) is filled, where the scaler's own bars would stay in the picture.
    g_object_set(context->scaler.get(), "add-borders", FALSE, nullptr);
    GstPad* scalerSink = gst_element_get_static_pad(context->scaler.get(), "sink");
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = &OnPreroll;
    callbacks.new_sample = &OnSample;
    media::HandOver(context); // to the streaming thread that presents the frames
    gst_pad_add_probe(scalerSink, GST_PAD_PROBE_TYPE_BUFFER, &KeepDecoded, context, nullptr);
    gst_pad_add_probe(scalerSink, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &FollowDecoderCaps, context, nullptr);
    gst_pad_add_probe(scalerSink, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, &KeepDecoderCaps, nullptr, nullptr);
    gst_object_unref(scalerSink);
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink.get()), &callbacks, context, &DeleteContext);
    return bin;
}

} // namespace plat::video
