/*
 * Tests of VideoSurface, which keeps the latest presented frame, overlay layers keyed by a colour,
 * placement settings and listeners for frames and repaints. Each test presents synthetic images,
 * mostly the four-colour Quadrants picture or solid fills. It then reads pixels back from Compose,
 * Paint or DisplayedImage at points chosen to land inside one known quadrant, layer block or
 * border. Listeners are checked right after the call that should reach them, so they must be
 * called before that call returns. The last test presents frames on one thread while another reads
 * and composes.
 */
#include "platform/video/VideoSurface.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace plat::video {
namespace {

// Opaque ARGB values compared exactly with pixels read back. Each one fills whole areas, so
// scaling leaves it unchanged. kKey is the colour key and appears in no picture, so a key pixel
// that shows can be told apart from everything else.
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kGreen = 0xff00ff00;
constexpr QRgb kBlue = 0xff0000ff;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kKey = 0xff101010;
constexpr QRgb kYellow = 0xffffff00;
constexpr QRgb kBorder = 0xff808080;

// A 40 x 30 picture in four solid quadrants: red, green / blue, white.
QImage Quadrants(QImage::Format format = VideoSurface::kFrameFormat) {
    // The four fills cover all 40 x 30 pixels, so nothing of the uninitialised image is left.
    // Tests sample well inside a quadrant; for example, (30, 5) lies in the green one.
    QImage image(40, 30, format);
    QPainter painter(&image);
    painter.fillRect(0, 0, 20, 15, QColor::fromRgb(kRed));
    painter.fillRect(20, 0, 20, 15, QColor::fromRgb(kGreen));
    painter.fillRect(0, 15, 20, 15, QColor::fromRgb(kBlue));
    painter.fillRect(20, 15, 20, 15, QColor::fromRgb(kWhite));
    return image;
}

// With the default RGB32 the fill is opaque. With ARGB32 and colour 0 it is fully transparent,
// which the layer tests rely on.
QImage Filled(QSize size, QRgb colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// The surface composed into `destination` on a canvas of the border colour.
QImage Composed(const VideoSurface& surface, QRect destination, QSize canvas = {300, 200}) {
    // Pixels the surface does not touch keep kBorder, which is how the tests tell drawn from
    // undrawn.
    QImage image = Filled(canvas, kBorder);
    QPainter painter(&image);
    surface.Compose(painter, destination);
    return image;
}

TEST(VideoSurfaceTest, KeepsTheLatestFrameInTheFrameFormat) {
    VideoSurface surface;
    EXPECT_TRUE(surface.Frame().image.isNull());
    EXPECT_EQ(surface.FrameCount(), 0u);

    // The frame is given in ARGB32 and comes back in kFrameFormat. The null image that follows
    // changes neither the frame nor its number, so the number is still 1.
    surface.PresentFrame(Quadrants(QImage::Format_ARGB32), {8, 9}, std::chrono::milliseconds(1500));
    surface.PresentFrame(QImage(), {1, 1}); // ignored
    const VideoFrame frame = surface.Frame();
    EXPECT_EQ(frame.number, 1u);
    EXPECT_EQ(frame.streamTime, std::chrono::milliseconds(1500));
    EXPECT_EQ(frame.image.format(), VideoSurface::kFrameFormat);
    EXPECT_EQ(frame.NativeSize(), QSize(40, 30));
    EXPECT_EQ(frame.pixelAspect, (PixelAspect{8, 9}));
    EXPECT_EQ(frame.image.pixel(30, 5), kGreen);

    // An empty aspect {} reads back as 1:1, and leaving the stream time out leaves it unset.
    surface.PresentFrame(Filled({64, 48}, kBlue), {});
    EXPECT_EQ(surface.FrameCount(), 2u);
    EXPECT_EQ(surface.Frame().NativeSize(), QSize(64, 48));
    EXPECT_EQ(surface.Frame().pixelAspect, (PixelAspect{1, 1}));
    EXPECT_FALSE(surface.Frame().streamTime); // a frame without a time has none
}

TEST(VideoSurfaceTest, TellsEachListenerOfEveryFrameUntilRemoved) {
    VideoSurface surface;
    std::vector<std::uint64_t> first;
    std::vector<QSize> second;
    // The first listener is removed after frame 1, so it records only that number. The second
    // hears both frames and records their sizes.
    const auto firstId =
        surface.AddFrameListener([&](const VideoFrame& frame) { first.push_back(frame.number); });
    surface.AddFrameListener([&](const VideoFrame& frame) { second.push_back(frame.NativeSize()); });

    surface.PresentFrame(Quadrants(), {});
    surface.RemoveFrameListener(firstId);
    surface.PresentFrame(Filled({8, 8}, kRed), {});

    EXPECT_EQ(first, (std::vector<std::uint64_t>{1}));
    EXPECT_EQ(second, (std::vector<QSize>{{40, 30}, {8, 8}}));
}

TEST(VideoSurfaceTest, ComposesTheFrameIntoTheDestinationRectangle) {
    VideoSurface surface;
    const QRect destination(50, 20, 200, 120);
    // (150, 80) is the centre of the destination, which is black until a frame arrives.
    EXPECT_EQ(Composed(surface, destination).pixel(150, 80), 0xff000000u) << "black before the first frame";

    surface.PresentFrame(Quadrants(), {});
    const QImage picture = Composed(surface, destination);
    // Each quadrant of the frame fills the matching quarter of the rectangle; outside it nothing changes.
    EXPECT_EQ(picture.pixel(75, 40), kRed);
    // Each quarter of the 200 x 120 destination is 100 x 60. For example, (75, 40) falls in x
    // 50..149, y 20..79, the red one.
    EXPECT_EQ(picture.pixel(225, 40), kGreen);
    EXPECT_EQ(picture.pixel(75, 120), kBlue);
    EXPECT_EQ(picture.pixel(225, 120), kWhite);
    // Inside are x 50..249 and y 20..139, so each point lies one pixel beyond an edge.
    for (const QPoint outside : {QPoint(49, 80), QPoint(250, 80), QPoint(150, 19), QPoint(150, 140)}) {
        EXPECT_EQ(picture.pixel(outside), kBorder) << outside.x() << "," << outside.y();
    }
}

TEST(VideoSurfaceTest, SubtitleKeyShowsTheVideoAndMessagesLieOnTop) {
    VideoSurface surface;
    surface.PresentFrame(Quadrants(), {});
    surface.SetColorKey(kKey);
    // A layer of half the picture's resolution: key everywhere, one yellow block over the red quadrant.
    QImage subtitles = Filled({20, 15}, kKey);
    QPainter(&subtitles).fillRect(2, 2, 4, 4, QColor::fromRgb(kYellow));
    surface.SetLayer(OverlayLayer::Subtitle, subtitles);
    // A message layer, transparent but for a white block over the blue quadrant.
    QImage message = Filled({20, 15}, 0, QImage::Format_ARGB32);
    QPainter(&message).fillRect(2, 10, 4, 4, QColor::fromRgb(kWhite));
    surface.SetLayer(OverlayLayer::Message, message);

    const QRect destination(0, 0, 200, 150); // ten screen pixels per layer pixel
    QImage picture = Composed(surface, destination);
    // The 20 x 15 layers are stretched over 200 x 150, so layer pixels 2..5 cover screen 20..59.
    // The yellow block therefore covers (35, 35). The white message block, at layer rows 10..13,
    // covers screen rows 100..139, which lie in the blue quadrant.
    EXPECT_EQ(picture.pixel(35, 35), kYellow);
    EXPECT_EQ(picture.pixel(35, 115), kWhite);
    EXPECT_EQ(picture.pixel(75, 35), kRed) << "key pixels show the video";
    EXPECT_EQ(picture.pixel(150, 35), kGreen);
    // The stored layer has its key pixels turned into 0, fully transparent, which is how they let
    // the video through.
    EXPECT_EQ(surface.LayerImage(OverlayLayer::Subtitle).pixel(0, 0), 0u);

    // A new key applies to the layer already set: the old key colour becomes visible.
    surface.SetColorKey(kYellow);
    picture = Composed(surface, destination);
    // The yellow block is now keyed away, showing red, while the former key pixels draw opaque. So
    // the keying is redone from the layer as it was given, not from its keyed copy.
    EXPECT_EQ(picture.pixel(35, 35), kRed);
    EXPECT_EQ(picture.pixel(75, 35), kKey);

    surface.ClearLayer(OverlayLayer::Subtitle);
    surface.ClearLayer(OverlayLayer::Message);
    picture = Composed(surface, destination);
    EXPECT_EQ(picture.pixel(75, 35), kRed);
    EXPECT_EQ(picture.pixel(35, 115), kBlue);
    // A cleared layer reads back as a null image, and the video under both blocks shows again.
    EXPECT_TRUE(surface.LayerImage(OverlayLayer::Subtitle).isNull());
}

TEST(VideoSurfaceTest, LayerSourceRectangleIsStretchedOverThePicture) {
    VideoSurface surface;
    surface.PresentFrame(Quadrants(), {});
    QImage layer = Filled({40, 40}, kKey);
    QPainter(&layer).fillRect(20, 20, 20, 20, QColor::fromRgb(kYellow));
    const QRect destination(0, 0, 100, 100);

    // No colour key is set in this test, so kKey pixels are opaque. The source rectangle takes
    // only the yellow quarter, and its 20 x 20 pixels fill the whole 100 x 100 destination.
    surface.SetLayer(OverlayLayer::Message, layer, QRect(20, 20, 20, 20));
    EXPECT_EQ(Composed(surface, destination).pixel(10, 10), kYellow) << "the source alone fills the picture";

    // A source wholly outside the image draws nothing.
    surface.SetLayer(OverlayLayer::Message, layer, QRect(100, 100, 10, 10));
    // Unkeyed kKey pixels would be opaque, so the red at (10, 10) shows that nothing of the layer
    // was drawn.
    EXPECT_EQ(Composed(surface, destination).pixel(10, 10), kRed);
}

// The window: border colour around the video rectangle, the picture placed in it by the aspect mode.
TEST(VideoSurfaceTest, PaintsTheWindowWithBorderAndPlacedPicture) {
    VideoSurface surface;
    surface.PresentFrame(Quadrants(), {}); // 4:3
    surface.SetBorderColor(kYellow);
    surface.SetVideoRect(QRect(10, 20, 200, 100)); // wider than 4:3
    struct Row {
        AspectMode mode;
        QRect picture;
    };
    // For the 4:3 picture in 200 x 100: LetterBox keeps height 100, giving width 133 at x = 10 +
    // (200 - 133) / 2 = 43. Crop keeps width 200, giving height 150 at y = 20 + (100 - 150) / 2 =
    // -5.
    for (const Row& row : {Row{AspectMode::LetterBox, QRect(43, 20, 133, 100)},
                           Row{AspectMode::Stretch, QRect(10, 20, 200, 100)},
                           Row{AspectMode::Crop, QRect(10, -5, 200, 150)}}) {
        surface.SetAspectMode(row.mode);
        EXPECT_EQ(surface.PictureRect(surface.VideoRect()), row.picture);
        QImage window = Filled({300, 200}, kBlue);
        QPainter painter(&window);
        surface.Paint(painter, window.size());
        painter.end();
        // The video rectangle spans x 10..209 and y 20..119, so (5, 5) and (250, 150) are outside
        // it.
        EXPECT_EQ(window.pixel(5, 5), kYellow) << "outside the video rectangle";
        EXPECT_EQ(window.pixel(250, 150), kYellow);
        // Only the part of the picture inside the video rectangle is painted. Its corners, inset
        // by 2, fall in the red and white quadrants for every mode.
        const QRect shown = row.picture.intersected(QRect(10, 20, 200, 100));
        EXPECT_EQ(window.pixel(shown.topLeft() + QPoint(2, 2)), kRed);
        EXPECT_EQ(window.pixel(shown.bottomRight() - QPoint(2, 2)), kWhite);
        if (row.mode == AspectMode::LetterBox) {
            // x = 20 lies between the rectangle's left edge at 10 and the letterboxed picture's at
            // 43.
            EXPECT_EQ(window.pixel(20, 70), kYellow) << "the bars inside the video rectangle too";
        }
    }
    // Pixels that are not square widen the picture: 40 x 30 at 2:1 shows as 80 x 30.
    surface.PresentFrame(Quadrants(), {2, 1});
    surface.SetAspectMode(AspectMode::LetterBox);
    // 80 x 30 fitted into 160 x 120 keeps width 160, so height is 60, centred at y = (120 - 60) /
    // 2 = 30.
    EXPECT_EQ(surface.PictureRect(QRect(0, 0, 160, 120)), QRect(0, 30, 160, 60));
}

// Media without video: the last frame goes (its count stays) and the layers lie over the whole window,
// on the panel's backdrop where one is given, on black otherwise; a new frame shows again.
TEST(VideoSurfaceTest, WithoutVideoTheBackdropShowsUnderTheLayers) {
    VideoSurface surface;
    surface.SetBorderColor(kYellow);
    surface.SetVideoRect(QRect(10, 20, 200, 100));
    surface.PresentFrame(Quadrants(), {});
    surface.SetColorKey(kKey);
    QImage text = Filled({30, 20}, kKey);
    text.setPixel(15, 10, kWhite);
    surface.SetLayer(OverlayLayer::Subtitle, text);
    const QImage backdrop = Filled({30, 20}, kGreen);
    // The window starts blue, so any pixel Paint leaves alone would show blue.
    const auto paint = [&](const QImage& backdropGiven) {
        QImage window = Filled({300, 200}, kBlue);
        QPainter painter(&window);
        surface.Paint(painter, window.size(), backdropGiven);
        return window;
    };
    // The picture is letterboxed to x 43..175 in the video rectangle, which puts (60, 25) in the
    // red quadrant.
    EXPECT_EQ(paint(backdrop).pixel(60, 25), kRed) << "a frame shows whatever the backdrop";

    surface.ShowNoVideo();
    EXPECT_TRUE(surface.Frame().image.isNull());
    EXPECT_EQ(surface.FrameCount(), 1u);
    EXPECT_TRUE(surface.VideoRect().isNull()) << "the whole window";
    EXPECT_TRUE(surface.DisplayedImage().isNull()) << "nothing to capture";
    const QImage shown = paint(backdrop);
    EXPECT_EQ(shown.pixel(2, 2), kGreen) << "the backdrop covers the window";
    EXPECT_EQ(shown.pixel(299, 199), kGreen);
    // The 30 x 20 layer is stretched over 300 x 200. Its white pixel (15, 10) therefore covers
    // 150..159 by 100..109.
    EXPECT_EQ(shown.pixel(155, 105), kWhite) << "the layer over it, stretched over the window";
    EXPECT_EQ(paint(QImage()).pixel(2, 2), 0xff000000u) << "black without a backdrop";

    surface.PresentFrame(Quadrants(), {});
    const QImage again = paint(backdrop);
    EXPECT_EQ(again.pixel(2, 2), kYellow) << "the border beside the picture again";
    EXPECT_EQ(again.pixel(60, 25), kRed);
}

TEST(VideoSurfaceTest, DisplayedImageMixesTheLayersAtTheFrameSize) {
    VideoSurface surface;
    EXPECT_TRUE(surface.DisplayedImage().isNull());
    surface.PresentFrame(Quadrants(), {});
    surface.SetColorKey(kKey);
    // The 80 x 60 layer is halved to the 40 x 30 frame, so its yellow block at 60..69 by 40..49
    // lands on 30..34 by 20..24.
    QImage subtitles = Filled({80, 60}, kKey);
    QPainter(&subtitles).fillRect(60, 40, 10, 10, QColor::fromRgb(kYellow));
    surface.SetLayer(OverlayLayer::Subtitle, subtitles);
    const QImage shown = surface.DisplayedImage();
    ASSERT_EQ(shown.size(), QSize(40, 30));
    EXPECT_EQ(shown.pixel(32, 22), kYellow);
    EXPECT_EQ(shown.pixel(2, 2), kRed);
    EXPECT_EQ(surface.Frame().image.pixel(32, 22), kWhite) << "the frame itself is untouched";
}

// A frame scaled to the shown size is placed and grabbed by its native picture: 80 x 60 pixels of 2:1
// show as 160 x 60 whatever size the scaled image has, and grabs come at 80 x 60.
TEST(VideoSurfaceTest, AScaledFrameIsPlacedAndGrabbedByItsNativePicture) {
    VideoSurface surface;
    const QImage native = Quadrants().scaled(80, 60);
    // The image given is 40 x 30, but NativePicture declares 80 x 60. Placement and grabs follow
    // the declared size: 80 at 2:1 is 160 wide, fitted into 160 x 120 at y = 30.
    surface.PresentFrame(Quadrants(), {2, 1}, std::nullopt,
                         NativePicture{{80, 60}, [native] { return native; }});
    EXPECT_EQ(surface.Frame().NativeSize(), QSize(80, 60));
    EXPECT_EQ(surface.PictureRect(QRect(0, 0, 160, 120)), QRect(0, 30, 160, 60));
    const QImage shown = surface.DisplayedImage();
    ASSERT_EQ(shown.size(), QSize(80, 60));
    // (70, 50) is in the white quadrant of the 80 x 60 native picture, so the grab comes from the
    // NativePicture callback rather than the 40 x 30 image.
    EXPECT_EQ(shown.pixel(70, 50), kWhite);

    surface.SetShownSize({60, 20});
    EXPECT_EQ(surface.ShownSize(), QSize(60, 20));
    surface.SetShownSize({0, 20});
    EXPECT_TRUE(surface.ShownSize().isEmpty()) << "an empty size asks for the native one";
}

// Only the painted part is searched for the key, and a picture without the key there is not copied.
TEST(VideoSurfaceTest, KeysOnlyThePaintedPart) {
    VideoSurface surface;
    surface.SetColorKey(kKey);
    QImage layer = Filled({40, 30}, 0, VideoSurface::kLayerFormat);
    layer.setPixel(5, 5, kKey);
    layer.setPixel(30, 20, kKey);
    // The last rectangle, 0,0 10x10, is the painted part; only key pixels inside it are made
    // transparent.
    surface.SetLayer(OverlayLayer::Subtitle, layer, {}, QRect(0, 0, 10, 10));
    QImage shown = surface.LayerImage(OverlayLayer::Subtitle);
    EXPECT_EQ(shown.pixel(5, 5), 0u) << "keyed inside the painted part";
    EXPECT_EQ(shown.pixel(30, 20), kKey) << "left alone outside it";
    EXPECT_EQ(layer.pixel(5, 5), kKey) << "the caller's picture is not changed";

    QImage clean = Filled({40, 30}, 0, VideoSurface::kLayerFormat);
    clean.setPixel(2, 2, kYellow);
    // This picture has no key pixel in the painted part, so the surface keeps it as given, as the
    // matching data pointer shows.
    surface.SetLayer(OverlayLayer::Subtitle, clean, {}, QRect(0, 0, 10, 10));
    EXPECT_EQ(surface.LayerImage(OverlayLayer::Subtitle).constBits(), clean.constBits())
        << "shared, not copied";
}

// Every panel that paints the surface (the window's and the full-screen one) is asked, until it leaves.
TEST(VideoSurfaceTest, AsksEachPanelForARepaintWhenLayersOrPlacementChange) {
    VideoSurface surface;
    int asked = 0;
    int fullScreenAsked = 0;
    surface.AddRepaintListener([&] { ++asked; });
    const VideoSurface::ListenerId fullScreen = surface.AddRepaintListener([&] { ++fullScreenAsked; });
    surface.SetLayer(OverlayLayer::Subtitle, Filled({4, 4}, kKey));
    surface.SetColorKey(kKey);
    surface.SetVideoRect(QRect(0, 0, 4, 4));
    surface.SetBorderColor(kRed);
    surface.SetAspectMode(AspectMode::Crop);
    surface.RequestRepaint();
    // Six calls each ask once: SetLayer, SetColorKey, SetVideoRect, SetBorderColor, SetAspectMode
    // and RequestRepaint.
    EXPECT_EQ(asked, 6);
    EXPECT_EQ(fullScreenAsked, 6);
    surface.RemoveRepaintListener(fullScreen);
    surface.ShowNoVideo();
    // After its removal, the full-screen listener no longer hears ShowNoVideo, while the other one
    // does.
    EXPECT_EQ(asked, 7);
    EXPECT_EQ(fullScreenAsked, 6);
}

TEST(VideoSurfaceTest, FramesWrittenOnOneThreadAreReadAndComposedOnAnother) {
    constexpr std::uint64_t kFrames = 300;
    VideoSurface surface;
    std::atomic<std::uint64_t> heard = 0;
    std::atomic<bool> ordered = true;
    // Frames come only from the writer, so each call should see a number one more than the last.
    // Any gap or repeat clears ordered for good.
    surface.AddFrameListener([&](const VideoFrame& frame) {
        ordered = ordered && frame.number == heard + 1;
        heard = frame.number;
    });
    std::atomic<bool> done = false;

    std::thread writer([&] {
        for (std::uint64_t i = 0; i < kFrames; ++i) {
            // Widths cycle through 32..39, so consecutive frames differ in size. Even i gives blue
            // and odd i gives red, so frame 1 is blue.
            surface.PresentFrame(Filled({32 + static_cast<int>(i % 8), 24}, i % 2 ? kRed : kBlue), {1, 1});
        }
        done = true;
    });
    std::thread reader([&] {
        QImage canvas = Filled({64, 48}, kBorder);
        std::uint64_t last = 0;
        int round = 0;
        while (!done) {
            const VideoFrame frame = surface.Frame();
            EXPECT_GE(frame.number, last);
            last = frame.number;
            if (!frame.image.isNull()) {
                const QRgb pixel = frame.image.pixel(0, 0);
                // A frame read while others are being written must still be one whole picture, so
                // its corner holds one of the two fill colours.
                EXPECT_TRUE(pixel == kRed || pixel == kBlue);
            }
            // The reader also changes the key and the layer while frames arrive, so keying and
            // composing race with presenting.
            surface.SetColorKey(++round % 2 ? kKey : kYellow);
            surface.SetLayer(OverlayLayer::Subtitle, Filled({16, 12}, kKey));
            QPainter painter(&canvas);
            surface.Compose(painter, QRectF(0, 0, 64, 48));
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ(surface.FrameCount(), kFrames);
    // Every frame was heard once: the last number heard equals the count, and ordered rules out
    // gaps.
    EXPECT_EQ(heard, kFrames);
    EXPECT_TRUE(ordered);
}

} // namespace
} // namespace plat::video
