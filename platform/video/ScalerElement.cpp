#include "platform/video/ScalerElement.h"

#include "platform/media/GstInit.h"
#include "platform/media/ThreadHandOff.h"
#include "platform/video/PlaneScaler.h"

#include <gst/video/gstvideofilter.h>

#include <memory>
#include <mutex>
#include <vector>

namespace plat::video {

namespace {

constexpr const char* kBaseFactory = "videoscale";
constexpr const char* kFactory = "platvideoscale";
constexpr int kBilinear = 1; // videoscale's "method" for two-tap bilinear scaling

using SetInfoFunction = decltype(GstVideoFilterClass::set_info);
using TransformFrameFunction = decltype(GstVideoFilterClass::transform_frame);
SetInfoFunction baseSetInfo = nullptr;
TransformFrameFunction baseTransformFrame = nullptr;

// Each plane's scaler, in plane order; set while the negotiated formats allow them.
struct Planes {
    std::vector<std::unique_ptr<PlaneScaler>> scalers;
};

GQuark PlanesQuark() {
    static const GQuark quark = g_quark_from_static_string("plat-video-scale-planes");
    return quark;
}

bool OnePlanePerComponent(GstVideoFormat format) {
    switch (format) {
    case GST_VIDEO_FORMAT_I420:
    case GST_VIDEO_FORMAT_YV12:
    case GST_VIDEO_FORMAT_Y41B:
    case GST_VIDEO_FORMAT_Y42B:
    case GST_VIDEO_FORMAT_Y444:
    case GST_VIDEO_FORMAT_GRAY8:
        return true;
    default:
        return false;
    }
}

// The resampler's options as videoscale hands them to its converter; null when its properties make
// it scale in another way than the planes' scalers do.
GstStructure* TwoTapOptions(GstVideoFilter* filter) {
    gint method = 0;
    gboolean borders = TRUE;
    gboolean gamma = TRUE;
    gdouble sharpness = 0;
    gdouble sharpen = 0;
    gdouble envelope = 0;
    g_object_get(filter, "method", &method, "add-borders", &borders, "gamma-decode", &gamma, "sharpness",
                 &sharpness, "sharpen", &sharpen, "envelope", &envelope, nullptr);
    if (method != kBilinear || borders || gamma) {
        return nullptr;
    }
    return gst_structure_new("options", GST_VIDEO_RESAMPLER_OPT_MAX_TAPS, G_TYPE_INT, 2,
                             GST_VIDEO_RESAMPLER_OPT_ENVELOPE, G_TYPE_DOUBLE, envelope,
                             GST_VIDEO_RESAMPLER_OPT_SHARPNESS, G_TYPE_DOUBLE, sharpness,
                             GST_VIDEO_RESAMPLER_OPT_SHARPEN, G_TYPE_DOUBLE, sharpen, nullptr);
}

struct PlaneSize {
    int width = 0;
    int height = 0;
};

// The size of the components held in `plane`.
PlaneSize SizeOf(const GstVideoInfo& info, guint plane) {
    for (guint component = 0; component < GST_VIDEO_INFO_N_COMPONENTS(&info); ++component) {
        if (GST_VIDEO_INFO_COMP_PLANE(&info, component) == plane) {
            return {GST_VIDEO_INFO_COMP_WIDTH(&info, component),
                    GST_VIDEO_INFO_COMP_HEIGHT(&info, component)};
        }
    }
    return {};
}

// The converter scales such a plane with its general two-pass path only when both sizes change and
// it is not halved both ways (for which it has a path of its own).
std::unique_ptr<PlaneScaler> PlaneScalerFor(const GstVideoInfo& in, const GstVideoInfo& out, guint plane,
                                            const GstStructure* options) {
    const PlaneSize from = SizeOf(in, plane);
    const PlaneSize to = SizeOf(out, plane);
    const bool halved = from.width == 2 * to.width && from.height == 2 * to.height;
    if (from.width == to.width || from.height == to.height || halved) {
        return nullptr;
    }
    return PlaneScaler::Create(from.width, from.height, to.width, to.height, options);
}

std::unique_ptr<Planes> PlanesFor(GstVideoFilter* filter, const GstVideoInfo& in, const GstVideoInfo& out) {
    const GstVideoFormat format = GST_VIDEO_INFO_FORMAT(&in);
    // Another colorimetry makes the converter convert the colours too.
    if (format != GST_VIDEO_INFO_FORMAT(&out) || !OnePlanePerComponent(format) ||
        GST_VIDEO_INFO_IS_INTERLACED(&in) || GST_VIDEO_INFO_IS_INTERLACED(&out) ||
        !gst_video_colorimetry_is_equal(&GST_VIDEO_INFO_COLORIMETRY(&in),
                                        &GST_VIDEO_INFO_COLORIMETRY(&out))) {
        return nullptr;
    }
    GstStructure* options = TwoTapOptions(filter);
    if (options == nullptr) {
        return nullptr;
    }
    auto planes = std::make_unique<Planes>();
    for (guint plane = 0; plane < GST_VIDEO_INFO_N_PLANES(&in); ++plane) {
        planes->scalers.push_back(PlaneScalerFor(in, out, plane, options));
        if (!planes->scalers.back()) {
            planes.reset();
            break;
        }
    }
    gst_structure_free(options);
    return planes;
}

// GLib may drop the scalers on another thread than the streaming one that made and used them (the
// element's last reference going with its pipeline), ordered by GStreamer's locks.
void DeletePlanes(gpointer planes) {
    plat::media::TakeOver(planes);
    delete static_cast<Planes*>(planes);
}

gboolean SetInfo(GstVideoFilter* filter, GstCaps* inCaps, GstVideoInfo* in, GstCaps* outCaps,
                 GstVideoInfo* out) {
    g_object_set_qdata(G_OBJECT(filter), PlanesQuark(), nullptr);
    if (!baseSetInfo(filter, inCaps, in, outCaps, out)) {
        return FALSE;
    }
    if (std::unique_ptr<Planes> planes = PlanesFor(filter, *in, *out)) {
        plat::media::HandOver(planes.get());
        g_object_set_qdata_full(G_OBJECT(filter), PlanesQuark(), planes.release(), &DeletePlanes);
    }
    return TRUE;
}

GstFlowReturn TransformFrame(GstVideoFilter* filter, GstVideoFrame* in, GstVideoFrame* out) {
    auto* planes = static_cast<Planes*>(g_object_get_qdata(G_OBJECT(filter), PlanesQuark()));
    if (planes == nullptr) {
        return baseTransformFrame(filter, in, out);
    }
    plat::media::TakeOver(planes);
    for (guint plane = 0; plane < planes->scalers.size(); ++plane) {
        planes->scalers[plane]->Scale(static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(in, plane)),
                                      GST_VIDEO_FRAME_PLANE_STRIDE(in, plane),
                                      static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(out, plane)),
                                      GST_VIDEO_FRAME_PLANE_STRIDE(out, plane));
    }
    plat::media::HandOver(planes);
    return GST_FLOW_OK;
}

void ClassInit(gpointer klass, gpointer) {
    auto* filterClass = static_cast<GstVideoFilterClass*>(klass);
    baseSetInfo = filterClass->set_info;
    baseTransformFrame = filterClass->transform_frame;
    filterClass->set_info = &SetInfo;
    filterClass->transform_frame = &TransformFrame;
}

// A subclass of the type videoscale makes, with the same class and instance structures.
bool Register() {
    media::EnsureGstInitialized();
    GstElementFactory* factory = gst_element_factory_find(kBaseFactory);
    if (factory == nullptr) {
        return false;
    }
    auto* loaded = GST_ELEMENT_FACTORY(gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory)));
    gst_object_unref(factory);
    if (loaded == nullptr) {
        return false;
    }
    const GType base = gst_element_factory_get_element_type(loaded);
    gst_object_unref(loaded);
    GTypeQuery query{};
    g_type_query(base, &query);
    if (query.type == 0 || !g_type_is_a(base, GST_TYPE_VIDEO_FILTER)) {
        return false;
    }
    GTypeInfo info{};
    info.class_size = static_cast<guint16>(query.class_size);
    info.class_init = &ClassInit;
    info.instance_size = static_cast<guint16>(query.instance_size);
    const GType type = g_type_register_static(base, "PlatVideoScale", &info, static_cast<GTypeFlags>(0));
    return type != 0 && gst_element_register(nullptr, kFactory, GST_RANK_NONE, type);
}

} // namespace

const char* ScalerElement::FactoryName() {
    static const bool registered = Register();
    return registered ? kFactory : kBaseFactory;
}

} // namespace plat::video
