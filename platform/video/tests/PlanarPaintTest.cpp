// A 4:2:0 frame of the size it is shown at, painted on a 32-bit image through an offset and a clip of
// several parts (as a window's backing store is painted), against videoconvert's picture of it: the
// same pixels inside the clip, none written outside it. Odd sizes and parts starting on odd pixels,
// each matrix and range, each format kept planar.
#include "platform/media/GstInit.h"
#include "platform/video/VideoSurface.h"
#include "platform/video/tests/WavePictures.h"

#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace plat::video {
namespace {

constexpr QRgb kUntouched = 0xff123456;
const QPoint kOffset(7, 5);
// Levels the two may differ by per channel. A picture painted in parts is drawn from its whole
// conversion, so its parts show no seam against each other or against a whole paint.
constexpr int kTolerance = 1;

struct PaintCase {
    const char* name;
    GstVideoFormat format;
    QSize picture;
    GstVideoColorMatrix matrix;
    GstVideoColorRange range;
    std::vector<QRect> clip; // in the picture's pixels
};

int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

class PlanarPaintTest : public testing::TestWithParam<PaintCase> {
protected:
    void SetUp() override { media::EnsureGstInitialized(); }
};

TEST_P(PlanarPaintTest, PaintsVideoconvertsPictureInsideTheClipOnly) {
    const PaintCase& c = GetParam();
    const GstVideoInfo info = WaveInfo(c.format, c.picture, c.matrix, c.range);
    media::GstRef<GstBuffer> buffer = WavePicture(info);
    ASSERT_TRUE(buffer);
    const QImage theirs = Videoconverted(buffer.get(), info);
    ASSERT_EQ(theirs.size(), c.picture);
    VideoSurface surface;
    surface.PresentFrame(PlanarPicture::Map(buffer.get(), info), {1, 1});
    ASSERT_TRUE(surface.Frame().planar);

    QImage target(c.picture + QSize(2 * kOffset.x(), 2 * kOffset.y()), QImage::Format_RGB32);
    target.fill(kUntouched);
    QRegion clip;
    for (const QRect& part : c.clip) {
        clip |= part;
    }
    QPainter painter(&target);
    painter.translate(kOffset);
    painter.setClipRegion(clip);
    surface.Compose(painter, QRectF(QPointF(0, 0), QSizeF(c.picture)));
    painter.end();

    int largest = 0;
    QPoint worst;
    int outside = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QPoint at = QPoint(x, y) - kOffset;
            if (clip.contains(at) && theirs.rect().contains(at)) {
                const int difference = Difference(target.pixel(x, y), theirs.pixel(at));
                if (difference > largest) {
                    largest = difference;
                    worst = at;
                }
            } else if (target.pixel(x, y) != kUntouched) {
                ++outside;
            }
        }
    }
    EXPECT_LE(largest, kTolerance) << "at " << worst.x() << ", " << worst.y() << ": 0x" << std::hex
                                   << target.pixel(worst + kOffset) << " against 0x" << theirs.pixel(worst);
    EXPECT_EQ(outside, 0) << "pixels painted outside the clip";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanarPaintTest,
    testing::Values(
        PaintCase{"Whole709",
                  GST_VIDEO_FORMAT_I420,
                  {320, 180},
                  GST_VIDEO_COLOR_MATRIX_BT709,
                  GST_VIDEO_COLOR_RANGE_16_235,
                  {{0, 0, 320, 180}}},
        PaintCase{"OddSizeInParts601",
                  GST_VIDEO_FORMAT_I420,
                  {317, 179},
                  GST_VIDEO_COLOR_MATRIX_BT601,
                  GST_VIDEO_COLOR_RANGE_16_235,
                  {{0, 0, 317, 41}, {0, 41, 99, 60}, {151, 41, 166, 60}, {3, 101, 200, 78}}},
        PaintCase{"FullRange709InParts",
                  GST_VIDEO_FORMAT_I420,
                  {255, 143},
                  GST_VIDEO_COLOR_MATRIX_BT709,
                  GST_VIDEO_COLOR_RANGE_0_255,
                  {{1, 1, 120, 77}, {121, 1, 133, 141}}},
        PaintCase{"FullRange601",
                  GST_VIDEO_FORMAT_YV12,
                  {161, 91},
                  GST_VIDEO_COLOR_MATRIX_BT601,
                  GST_VIDEO_COLOR_RANGE_0_255,
                  {{0, 0, 161, 91}}},
        PaintCase{"Yv12InParts",
                  GST_VIDEO_FORMAT_YV12,
                  {199, 101},
                  GST_VIDEO_COLOR_MATRIX_BT709,
                  GST_VIDEO_COLOR_RANGE_16_235,
                  {{0, 0, 199, 50}, {33, 50, 100, 51}}}),
    [](const testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace plat::video
