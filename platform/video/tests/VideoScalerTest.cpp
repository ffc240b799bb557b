// The renderer's scaler against GStreamer's videoscale on the same pictures: the same bytes for every
// plane, the sizes and formats it scales itself and those it leaves to videoscale alike.
#include "platform/media/GstInit.h"
#include "platform/media/GstRef.h"
#include "platform/video/PlaneScaler.h"
#include "platform/video/ScalerElement.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/video/video.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace plat::video {
namespace {

using plat::media::ElementRef;
using plat::media::GstRef;

struct ScaleCase {
    const char* format;
    int inWidth, inHeight, outWidth, outHeight;
};

// A picture of noise, so that every sample weighs in.
GstRef<GstSample> NoisePicture(const ScaleCase& c) {
    const std::string description =
        "videotestsrc pattern=snow num-buffers=1 ! video/x-raw,format=" + std::string(c.format) +
        ",width=" + std::to_string(c.inWidth) + ",height=" + std::to_string(c.inHeight) +
        " ! appsink name=out";
    ElementRef pipeline = ElementRef::Sink(gst_parse_launch(description.c_str(), nullptr));
    ElementRef out = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    GstRef<GstSample> sample =
        GstRef<GstSample>::Adopt(gst_app_sink_try_pull_sample(GST_APP_SINK(out.get()), 10 * GST_SECOND));
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return sample;
}

// The picture through the scaler `factory` to the case's output size, in the same format.
GstRef<GstSample> Scaled(const char* factory, GstSample* picture, const ScaleCase& c) {
    const std::string description = std::string("appsrc name=in format=time ! ") + factory +
                                    " add-borders=false ! video/x-raw,width=" + std::to_string(c.outWidth) +
                                    ",height=" + std::to_string(c.outHeight) + " ! appsink name=out";
    ElementRef pipeline = ElementRef::Sink(gst_parse_launch(description.c_str(), nullptr));
    ElementRef in = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(pipeline.get()), "in"));
    ElementRef out = ElementRef::Adopt(gst_bin_get_by_name(GST_BIN(pipeline.get()), "out"));
    gst_app_src_set_caps(GST_APP_SRC(in.get()), gst_sample_get_caps(picture));
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);
    gst_app_src_push_buffer(GST_APP_SRC(in.get()), gst_buffer_ref(gst_sample_get_buffer(picture)));
    gst_app_src_end_of_stream(GST_APP_SRC(in.get()));
    GstRef<GstSample> sample =
        GstRef<GstSample>::Adopt(gst_app_sink_try_pull_sample(GST_APP_SINK(out.get()), 10 * GST_SECOND));
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return sample;
}

// The samples of one plane, line after line without the stride's padding.
std::vector<std::uint8_t> PlaneSamples(GstSample* sample, guint plane) {
    GstVideoInfo info;
    GstVideoFrame frame;
    std::vector<std::uint8_t> samples;
    if (!gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) ||
        !gst_video_frame_map(&frame, &info, gst_sample_get_buffer(sample), GST_MAP_READ)) {
        return samples;
    }
    const int width = GST_VIDEO_FRAME_COMP_WIDTH(&frame, plane);
    for (int line = 0; line < GST_VIDEO_FRAME_COMP_HEIGHT(&frame, plane); ++line) {
        const auto* start = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, plane)) +
                            line * GST_VIDEO_FRAME_PLANE_STRIDE(&frame, plane);
        samples.insert(samples.end(), start, start + width);
    }
    gst_video_frame_unmap(&frame);
    return samples;
}

class VideoScalerTest : public testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override { media::EnsureGstInitialized(); }
};

TEST_P(VideoScalerTest, GivesVideoscalesPictureToTheBit) {
    const ScaleCase& c = GetParam();
    GstRef<GstSample> picture = NoisePicture(c);
    ASSERT_TRUE(picture);
    GstRef<GstSample> ours = Scaled(ScalerElement::FactoryName(), picture.get(), c);
    GstRef<GstSample> theirs = Scaled("videoscale", picture.get(), c);
    ASSERT_TRUE(ours);
    ASSERT_TRUE(theirs);
    const GstVideoFormatInfo* format = gst_video_format_get_info(gst_video_format_from_string(c.format));
    for (guint plane = 0; plane < GST_VIDEO_FORMAT_INFO_N_PLANES(format); ++plane) {
        const std::vector<std::uint8_t> expected = PlaneSamples(theirs.get(), plane);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(PlaneSamples(ours.get(), plane), expected) << "plane " << plane;
    }
}

// Pictures made smaller by a little (as a window's margins make them), by nearly half and in between,
// of odd sizes, larger, and those videoscale scales by its other paths (one direction, halving, packed,
// a high-definition picture made a standard one, whose colours it converts too).
INSTANTIATE_TEST_SUITE_P(
    Sizes, VideoScalerTest,
    testing::Values(ScaleCase{"I420", 1920, 1080, 1888, 1062}, ScaleCase{"I420", 720, 576, 700, 500},
                    ScaleCase{"I420", 1920, 1080, 1100, 721}, ScaleCase{"I420", 641, 361, 333, 187},
                    ScaleCase{"I420", 1280, 720, 641, 361}, ScaleCase{"I420", 1024, 720, 610, 570},
                    ScaleCase{"YV12", 853, 479, 617, 345}, ScaleCase{"Y42B", 720, 480, 703, 401},
                    ScaleCase{"Y444", 320, 240, 301, 229}, ScaleCase{"GRAY8", 400, 300, 397, 299},
                    ScaleCase{"I420", 320, 240, 400, 300}, ScaleCase{"I420", 640, 360, 640, 300},
                    ScaleCase{"I420", 640, 360, 320, 180}, ScaleCase{"BGRx", 640, 360, 600, 340}));

// The scaler scales the planes itself at the sizes a window shows a picture at, not only where
// videoscale would give the same picture anyway.
TEST(VideoScalerPlaneTest, TakesTheTwoTapSizes) {
    media::EnsureGstInitialized();
    GstStructure* options =
        gst_structure_new("options", GST_VIDEO_RESAMPLER_OPT_MAX_TAPS, G_TYPE_INT, 2, nullptr);
    EXPECT_NE(PlaneScaler::Create(1920, 1080, 1888, 1062, options), nullptr);
    EXPECT_NE(PlaneScaler::Create(960, 540, 944, 531, options), nullptr);
    gst_structure_free(options);
}

} // namespace
} // namespace plat::video
