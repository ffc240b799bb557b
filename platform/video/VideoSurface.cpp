/*
 * Keeps the latest video frame under one mutex and the overlay layers, colour key and placement
 * under another, so storing frames and keying a large subtitle never wait on each other. Both
 * PresentFrame overloads go through Store, which numbers the frame and tells the frame listeners;
 * the layer and placement setters tell the repaint listeners instead, always after their lock is
 * released. Paint places the picture with PictureRect, fills the border around it and calls
 * Compose, which draws the frame (planar frames written straight into the target's pixels when
 * DrawPlanar can) and then DrawLayers over the same rectangle. DisplayedImage reuses Compose
 * off-screen at the native size.
 */
#include "platform/video/VideoSurface.h"

#include <QPaintEngine>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace plat::video {

namespace {

// The enumerators' order is the index into layers_, so DrawLayers draws Subtitle first and Message
// over it.
std::size_t Index(OverlayLayer layer) {
    return static_cast<std::size_t>(layer);
}

// The image in the layer format with the key taken out of `painted` (all of it when none is given).
// It is shared, not copied, while no key pixel is found there.
QImage KeyedOut(const QImage& image, QRgb key, const std::optional<QRect>& painted) {
    // An image already in kLayerFormat is shared, not copied; KeyOut writes through scanLine only
    // on rows holding the key, and that write detaches the data, so the caller's original stays
    // unchanged.
    QImage keyed = image.format() == VideoSurface::kLayerFormat
                       ? image
                       : image.convertToFormat(VideoSurface::kLayerFormat);
    VideoSurface::KeyOut(keyed, key, painted ? *painted : keyed.rect());
    return keyed;
}

// The image a painter writes its pixels to when they may be written straight: a raster painter on an
// image held by no one else (a window's backing store, a grab), placing an opaque picture with no more
// than an offset and a scale. Null for anything else (printing, rotation, translucency).
QImage* StraightTarget(QPainter& painter) {
    QPaintEngine* engine = painter.paintEngine();
    // Only the raster engine painting on a QImage gives a pixel buffer that can be written into.
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || engine->paintDevice() == nullptr ||
        engine->paintDevice()->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(engine->paintDevice());
    // TxScale or less means identity, translation or scale, so the destination maps to an
    // axis-aligned block of pixels; full opacity with SourceOver or Source means an opaque picture
    // simply replaces those pixels.
    const bool plain = painter.deviceTransform().type() <= QTransform::TxScale && painter.opacity() >= 1.0 &&
                       (painter.compositionMode() == QPainter::CompositionMode_SourceOver ||
                        painter.compositionMode() == QPainter::CompositionMode_Source);
    // An image whose data is shared with another QImage is left to drawImage.
    return plain && image->isDetached() ? image : nullptr;
}

// Where the painter may paint on its device, in the device's pixels: its own clip and the system's
// (the region a paint event repaints), within `bounds`.
QRegion DeviceArea(const QPainter& painter, const QRect& bounds) {
    QRegion area(bounds);
    const QRegion system = painter.paintEngine()->systemClip();
    // An empty system clip means there is none, as for a painter on an off-screen image.
    if (!system.isEmpty()) {
        area &= system;
    }
    if (painter.hasClipping()) {
        // The clip is in logical coordinates and must be mapped to device pixels before it is
        // compared with `bounds`.
        area &= painter.deviceTransform().map(painter.clipRegion());
    }
    return area;
}

// The rectangle's device pixels: those whose centres it covers.
QRect DevicePixels(const QTransform& transform, const QRectF& rect) {
    const QRectF mapped = transform.mapRect(rect);
    // Example: x from 10.4 to 20.6 gives pixels 10 to 20 (centres 10.5 to 20.5); logical 0 to 100
    // at a 1.5 scale gives pixels 0 to 149, a width of 150.
    return QRect(QPoint(qRound(mapped.left()), qRound(mapped.top())),
                 QPoint(qRound(mapped.right()) - 1, qRound(mapped.bottom()) - 1));
}

} // namespace

void VideoSurface::PresentFrame(QImage image, PixelAspect pixelAspect,
                                std::optional<std::chrono::nanoseconds> streamTime,
                                std::optional<NativePicture> native) {
    // Nothing is stored, counted or told.
    if (image.isNull()) {
        return;
    }
    if (image.format() != kFrameFormat) {
        // A frame arriving in kFrameFormat keeps its data shared with the caller's image.
        image.convertTo(kFrameFormat);
    }
    VideoFrame frame;
    frame.image = std::move(image);
    Store(std::move(frame), pixelAspect, streamTime, std::move(native));
}

void VideoSurface::PresentFrame(std::shared_ptr<const PlanarPicture> picture, PixelAspect pixelAspect,
                                std::optional<std::chrono::nanoseconds> streamTime,
                                std::optional<NativePicture> native) {
    if (!picture) {
        return;
    }
    VideoFrame frame;
    frame.planar = std::move(picture);
    Store(std::move(frame), pixelAspect, streamTime, std::move(native));
}

void VideoSurface::Store(VideoFrame frame, PixelAspect pixelAspect,
                         std::optional<std::chrono::nanoseconds> streamTime,
                         std::optional<NativePicture> native) {
    frame.pixelAspect = pixelAspect;
    frame.streamTime = streamTime;
    frame.native = std::move(native);
    VideoFrame presented;
    {
        std::lock_guard lock(frameMutex_);
        // Counted from the stored frame, so after ShowNoVideo, which keeps the number, the count
        // goes on.
        frame.number = frame_.number + 1;
        frame_ = std::move(frame);
        // The copy is taken under the lock, and listeners run after it is released: a listener
        // calling Frame() would otherwise deadlock on the non-recursive mutex.
        presented = frame_;
    }
    frameListeners_.Tell(presented);
}

VideoFrame VideoSurface::Frame() const {
    std::lock_guard lock(frameMutex_);
    // A copy whose QImage and planar pointer share their pixels with the stored frame.
    return frame_;
}

std::uint64_t VideoSurface::FrameCount() const {
    std::lock_guard lock(frameMutex_);
    return frame_.number;
}

void VideoSurface::ShowNoVideo() {
    {
        std::lock_guard lock(frameMutex_);
        const std::uint64_t number = frame_.number;
        frame_ = VideoFrame();
        // Kept so FrameCount never goes back and the next frame gets number + 1.
        frame_.number = number;
    }
    // A null video rectangle is the whole client area; this also asks the panels to repaint.
    SetVideoRect(QRect());
}

VideoSurface::ListenerId VideoSurface::AddFrameListener(FrameListener listener) {
    return frameListeners_.Add(std::move(listener));
}

void VideoSurface::RemoveFrameListener(ListenerId id) {
    frameListeners_.Remove(id);
}

void VideoSurface::SetLayer(OverlayLayer which, QImage image, QRect source, std::optional<QRect> painted) {
    Layer layer;
    // Null source: the whole image. A null image gives an empty source, which DrawLayers skips.
    layer.source = source.isNull() ? image.rect() : source.intersected(image.rect());
    layer.painted = painted;
    layer.original = std::move(image);
    {
        std::lock_guard lock(layerMutex_);
        ApplyKey(layer, which);
        layers_[Index(which)] = std::move(layer);
    }
    // Told outside the lock, so a listener that reads the surface cannot block on layerMutex_.
    RequestRepaint();
}

void VideoSurface::ClearLayer(OverlayLayer layer) {
    SetLayer(layer, QImage());
}

QImage VideoSurface::LayerImage(OverlayLayer layer) const {
    std::lock_guard lock(layerMutex_);
    return layers_[Index(layer)].shown;
}

void VideoSurface::SetColorKey(QRgb key) {
    {
        std::lock_guard lock(layerMutex_);
        // The key's alpha is forced opaque. Only the subtitle layer is keyed again, from its kept
        // original, so pixels hidden by an earlier key come back.
        colorKey_ = qRgb(qRed(key), qGreen(key), qBlue(key));
        ApplyKey(layers_[Index(OverlayLayer::Subtitle)], OverlayLayer::Subtitle);
    }
    RequestRepaint();
}

QRgb VideoSurface::ColorKey() const {
    std::lock_guard lock(layerMutex_);
    return colorKey_;
}

void VideoSurface::KeyOut(QImage& picture, QRgb key, const QRect& area) {
    // In premultiplied ARGB an opaque pixel of the key colour is exactly key | 0xff000000;
    // translucent pixels never match.
    const QRgb opaqueKey = key | 0xff000000u;
    const QRect part = area.intersected(picture.rect());
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y)) + part.left();
        // Searching first keeps rows without the key read-only; scanLine() would detach a shared
        // image.
        if (std::find(line, line + part.width(), opaqueKey) == line + part.width()) {
            continue;
        }
        auto* writable = reinterpret_cast<QRgb*>(picture.scanLine(y)) + part.left();
        // 0 is fully transparent in the premultiplied format.
        std::replace(writable, writable + part.width(), opaqueKey, QRgb{0});
    }
}

// Callers hold the lock.
void VideoSurface::ApplyKey(Layer& layer, OverlayLayer which) const {
    if (layer.original.isNull()) {
        layer.shown = QImage();
    } else if (which == OverlayLayer::Subtitle) {
        layer.shown = KeyedOut(layer.original, colorKey_, layer.painted);
    } else {
        // The message layer is only converted; convertToFormat shares the data when the format
        // already matches.
        layer.shown = layer.original.convertToFormat(kLayerFormat);
    }
}

void VideoSurface::Compose(QPainter& painter, const QRectF& destination) const {
    // One copy of the frame, so it cannot change between the check and the drawing.
    Compose(painter, Frame(), destination);
}

void VideoSurface::Compose(QPainter& painter, const VideoFrame& frame, const QRectF& destination) const {
    painter.save();
    if (frame.HasPicture()) {
        DrawPicture(painter, frame, destination);
    } else {
        painter.fillRect(destination, Qt::black);
    }
    // Restored before the layers, so the smoothing hint from DrawPicture does not reach them.
    painter.restore();
    DrawLayers(painter, destination);
}

void VideoSurface::DrawPicture(QPainter& painter, const VideoFrame& frame, const QRectF& destination) const {
    // False means the planar picture could not be written straight; its conversion is drawn
    // instead.
    if (frame.planar && DrawPlanar(painter, *frame.planar, destination)) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(destination, frame.Picture());
}

// Only a picture painted whole is converted straight: a part converted on its own samples and rounds
// the chroma at its edges apart from the pixels beside it, which would show as a seam until the next
// frame (for good while paused). A part (a repaint of some of it, a cropped or clipped picture) is
// drawn from the whole picture's conversion instead.
bool VideoSurface::DrawPlanar(QPainter& painter, const PlanarPicture& picture,
                              const QRectF& destination) const {
    QImage* target = StraightTarget(painter);
    if (target == nullptr) {
        return false;
    }
    const QRect shown = DevicePixels(painter.deviceTransform(), destination);
    // Straight only when no scaling is needed, the block lies inside the image and nothing of it
    // is clipped. Example: 1280x720 shown at 1280x720 on a 1920x1080 backing store passes; a
    // cropped picture, clipped by Paint, does not.
    if (shown.size() != picture.Size() || !target->rect().contains(shown) ||
        DeviceArea(painter, shown) != QRegion(shown)) {
        return false;
    }
    // One converter serves every thread that paints, so calls are serialized.
    std::lock_guard lock(converterMutex_);
    return converter_.Convert(picture.Frame(), QRect(QPoint(0, 0), shown.size()), *target, shown.topLeft());
}

// Layers are stretched without filtering, so keyed-out pixels never blend into their neighbours.
void VideoSurface::DrawLayers(QPainter& painter, const QRectF& destination) const {
    std::array<Layer, kLayerCount> layers;
    {
        std::lock_guard lock(layerMutex_);
        // Copied under the lock so drawing never holds it; the QImage copies share their pixels.
        layers = layers_;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const Layer& layer : layers) {
        // A layer known to hold nothing but transparency changes no pixel.
        const bool blank = layer.painted && layer.painted->isEmpty();
        if (!layer.shown.isNull() && !layer.source.isEmpty() && !blank) {
            // `source` is stretched over the whole destination.
            painter.drawImage(destination, layer.shown, layer.source);
        }
    }
    painter.restore();
}

void VideoSurface::SetVideoRect(QRect rect) {
    {
        std::lock_guard lock(layerMutex_);
        videoRect_ = rect;
    }
    RequestRepaint();
}

QRect VideoSurface::VideoRect() const {
    std::lock_guard lock(layerMutex_);
    return videoRect_;
}

void VideoSurface::SetBorderColor(QRgb colour) {
    {
        std::lock_guard lock(layerMutex_);
        // The alpha is forced opaque, so the border fill always covers what was there.
        borderColor_ = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
    }
    RequestRepaint();
}

QRgb VideoSurface::BorderColor() const {
    std::lock_guard lock(layerMutex_);
    return borderColor_;
}

void VideoSurface::SetAspectMode(AspectMode mode) {
    {
        std::lock_guard lock(layerMutex_);
        aspectMode_ = mode;
    }
    RequestRepaint();
}

AspectMode VideoSurface::GetAspectMode() const {
    std::lock_guard lock(layerMutex_);
    return aspectMode_;
}

QRect VideoSurface::PictureRect(const QRect& videoRect) const {
    const VideoFrame frame = Frame();
    const AspectMode mode = GetAspectMode();
    if (!frame.HasPicture() || mode == AspectMode::Stretch || videoRect.isEmpty()) {
        return videoRect;
    }
    const QSize native = frame.NativeSize();
    // Display size is the native size times the pixel aspect: 720x576 at 16:15 gives 11520x8640, a
    // 4:3 picture.
    const double displayWidth = static_cast<double>(native.width()) * frame.pixelAspect.numerator;
    const double displayHeight = static_cast<double>(native.height()) * frame.pixelAspect.denominator;
    if (displayWidth <= 0.0 || displayHeight <= 0.0) {
        // A zero or negative aspect falls back to the whole rectangle.
        return videoRect;
    }
    const double widthScale = videoRect.width() / displayWidth;
    const double heightScale = videoRect.height() / displayHeight;
    const double scale =
        mode == AspectMode::Crop ? std::max(widthScale, heightScale) : std::min(widthScale, heightScale);
    const QSize size(static_cast<int>(displayWidth * scale + 0.5),
                     static_cast<int>(displayHeight * scale + 0.5));
    // Example: 11520x8640 in 1920x1080 letter-boxes to 1440x1080 at x 240; cropped it is 1920x1440
    // at y -180.
    return {QPoint(videoRect.left() + (videoRect.width() - size.width()) / 2,
                   videoRect.top() + (videoRect.height() - size.height()) / 2),
            size};
}

QRect VideoSurface::VideoRectIn(const QSize& client) const {
    const QRect video = VideoRect();
    // Only a null rectangle means the whole client; an otherwise empty one is kept.
    return video.isNull() ? QRect(QPoint(0, 0), client) : video;
}

void VideoSurface::Paint(QPainter& painter, const QSize& client, const QImage& backdrop) const {
    const QRect clientRect(QPoint(0, 0), client);
    const QRect video = VideoRectIn(client);
    // Media without video: the backdrop replaces both the border and the black picture.
    if (!backdrop.isNull() && !Frame().HasPicture()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(clientRect, backdrop);
        painter.restore();
        DrawLayers(painter, video);
        return;
    }
    const QRect picture = PictureRect(video);
    const QRect shown = picture.intersected(video);
    painter.save();
    QRegion border(clientRect);
    // The border is the client area less the visible picture, letter-box bars included, so it is
    // filled without painting over the picture.
    border -= QRegion(shown);
    for (const QRect& part : border) {
        painter.fillRect(part, QColor::fromRgb(BorderColor()));
    }
    // Keeps a cropped picture, larger than the video rectangle, from spilling over the border.
    painter.setClipRect(shown);
    Compose(painter, picture);
    painter.restore();
}

QImage VideoSurface::DisplayedImage() const {
    VideoFrame frame = Frame();
    if (!frame.HasPicture()) {
        return QImage();
    }
    frame.image = frame.NativeImage();
    // With the planar picture dropped, Compose draws the native image through drawImage, and the
    // layers are stretched to the native size.
    frame.planar.reset();
    if (frame.image.isNull()) {
        return QImage();
    }
    QImage image(frame.image.size(), kFrameFormat);
    QPainter painter(&image);
    Compose(painter, frame, QRectF(image.rect()));
    painter.end();
    return image;
}

void VideoSurface::SetShownSize(QSize size) {
    std::lock_guard lock(layerMutex_);
    // Any empty size is stored as a null QSize, so ShownSize reports "none" in one form.
    shownSize_ = size.isEmpty() ? QSize() : size;
}

QSize VideoSurface::ShownSize() const {
    std::lock_guard lock(layerMutex_);
    return shownSize_;
}

VideoSurface::ListenerId VideoSurface::AddRepaintListener(RepaintListener listener) {
    return repaintListeners_.Add(std::move(listener));
}

void VideoSurface::RemoveRepaintListener(ListenerId id) {
    repaintListeners_.Remove(id);
}

void VideoSurface::RequestRepaint() const {
    // Each repaint listener is called on the thread that made the change.
    repaintListeners_.Tell();
}

VideoSurface::ListenerId VideoSurface::AddDuePaintListener(RepaintListener listener) {
    return duePaintListeners_.Add(std::move(listener));
}

void VideoSurface::RemoveDuePaintListener(ListenerId id) {
    duePaintListeners_.Remove(id);
}

void VideoSurface::PaintDue() const {
    // Each panel paints only when called on its own thread with a repaint still queued.
    duePaintListeners_.Tell();
}

} // namespace plat::video
