// The video panel on a real X server (Xvfb started for the program): a planar frame of the size it is
// shown at, converted straight into the window's backing store, lands where the panel lies in the
// window, shows the picture its conversion drawn by a painter shows, and a repaint of a part changes
// that part only.
#include "platform/media/GstInit.h"
#include "platform/testing/PumpUntil.h"
#include "platform/testing/XvfbTestMain.h"
#include "platform/video/VideoPanel.h"
#include "platform/video/tests/WavePictures.h"

#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace plat::video {
namespace {

constexpr QRgb kBorder = 0xff305070;
constexpr QRgb kWindow = 0xff907050;
const QRect kPanel(30, 20, 320, 240); // in the window, so that the backing store's offset shows
const QSize kPicture(320, 180);       // the panel's width: shown at its own size, between bars

// A planar picture of the panel's width; `shift` gives another.
std::shared_ptr<const PlanarPicture> Picture(int shift) {
    const GstVideoInfo info = WaveInfo(GST_VIDEO_FORMAT_I420, kPicture);
    media::GstRef<GstBuffer> buffer = WavePicture(info, shift);
    return buffer ? PlanarPicture::Map(buffer.get(), info) : nullptr;
}

int Difference(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The panel as the surface paints it through a painter on a 24-bit image: the converted picture drawn.
QImage ConvertedPanel(const VideoSurface& surface) {
    QImage image(kPanel.size(), QImage::Format_RGB888);
    QPainter painter(&image);
    surface.Paint(painter, kPanel.size());
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

class VideoPanelScreenTest : public testing::Test {
protected:
    void SetUp() override {
        if (XvfbDisplay().empty()) {
            GTEST_SKIP() << "no X server: Xvfb is missing or did not start";
        }
        media::EnsureGstInitialized();
        surface_->SetBorderColor(kBorder);
        surface_->PresentFrame(Picture(0), {1, 1});
        window_ = std::make_unique<QWidget>();
        window_->setAutoFillBackground(true);
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, QColor::fromRgb(kWindow));
        window_->setPalette(palette);
        window_->resize(400, 300);
        panel_ = new VideoPanel(surface_, window_.get());
        panel_->setGeometry(kPanel);
        window_->show();
    }

    // What the X server shows of the panel.
    QImage Shown() const {
        return window_->screen()
            ->grabWindow(window_->winId(), kPanel.x(), kPanel.y(), kPanel.width(), kPanel.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // The largest difference within the picture (less its edge pixels), and whether everything outside
    // it is the same.
    static int LargestDifference(const QImage& a, const QImage& b, const QRect& picture, bool& sameOutside) {
        int largest = 0;
        sameOutside = true;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (picture.adjusted(1, 1, -1, -1).contains(x, y)) {
                    largest = std::max(largest, Difference(a.pixel(x, y), b.pixel(x, y)));
                } else if (!picture.contains(x, y)) {
                    sameOutside = sameOutside && a.pixel(x, y) == b.pixel(x, y);
                }
            }
        }
        return largest;
    }

    std::shared_ptr<VideoSurface> surface_ = std::make_shared<VideoSurface>();
    std::unique_ptr<QWidget> window_;
    VideoPanel* panel_ = nullptr; // the window's child
};

TEST_F(VideoPanelScreenTest, ShowsThePictureItsConversionShowsWhereThePanelLies) {
    const QImage expected = ConvertedPanel(*surface_);
    const QRect picture = surface_->PictureRect(QRect(QPoint(0, 0), kPanel.size()));
    ASSERT_EQ(picture.size(), kPicture) << "shown at its own size";
    QImage shown;
    bool sameOutside = false;
    ASSERT_TRUE(PumpUntil([&] {
        shown = Shown();
        return LargestDifference(shown, expected, picture, sameOutside) <= 4 && sameOutside;
    })) << "largest difference "
        << LargestDifference(shown, expected, picture, sameOutside)
        << (sameOutside ? "" : ", the border differs");
    const QImage window = window_->screen()->grabWindow(window_->winId(), 0, 0, 400, 300).toImage();
    EXPECT_EQ(window.pixel(kPanel.left() - 1, kPanel.top() + 100), kWindow) << "nothing left of the panel";
    EXPECT_EQ(window.pixel(kPanel.left() + 100, kPanel.top() - 1), kWindow) << "nothing above it";
}

TEST_F(VideoPanelScreenTest, ARepaintOfAPartChangesThatPartOnly) {
    const QImage first = ConvertedPanel(*surface_);
    const QRect picture = surface_->PictureRect(QRect(QPoint(0, 0), kPanel.size()));
    bool sameOutside = false;
    ASSERT_TRUE(PumpUntil([&] { return LargestDifference(Shown(), first, picture, sameOutside) <= 4; }));

    surface_->PresentFrame(Picture(1), {1, 1});
    const QImage second = ConvertedPanel(*surface_);
    const QRect part(100, 80, 60, 50);
    panel_->repaint(part); // painted and shown before the repaint the frame asked for runs
    const QImage shown = Shown();
    EXPECT_LE(
        LargestDifference(shown.copy(part), second.copy(part), QRect(QPoint(0, 0), part.size()), sameOutside),
        4)
        << "a part is drawn from the whole picture's conversion, with no seam";
    QImage outside = shown;
    QPainter(&outside).drawImage(part.topLeft(), first.copy(part));
    EXPECT_LE(LargestDifference(outside, first, picture, sameOutside), 4) << "the rest shows the first frame";
}

} // namespace
} // namespace plat::video
