/*
 * Places and decorates video drawn on a video surface within the engine's window. It sets the
 * video rectangle, reports native and aspect-corrected sizes, and applies the colour key, border
 * colour and aspect mode. It also mixes overlay bitmaps and text and maps window points onto the
 * picture. Many steps act only when a surface exists and the located graph is windowless, and
 * otherwise fail or do nothing. The colour key and border colour are kept here as well as set on
 * the surface. MixOverlayText draws on a picture filled with the stored key and hands it to
 * MixOverlayBitmap.
 */
#include "core/src/engine/TEnginePlacement.h"

#include "core/src/framework/TCoreLogFile.h"
#include "core/src/layout/CutTowardZero.h"
#include "platform/dvd/DvdNavigator.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/ImageDc.h"
#include "platform/win/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace win = plat::win;
using plat::media::E_FAIL;
using plat::media::HResult;
using plat::media::S_OK;
using plat::video::AspectMode;

namespace {

// The box of ratio `r` fitted into (width, height), writing both values.
TScreenSize FitBox(double r, TScreenSize box) {
    // For ratio 0.5 in 300x400, h is 600 > 400, giving 200x400. For ratio 2 in 640x480, w is 960 >
    // 640, giving 640x320.
    if (box.width <= box.height) {
        const double h = box.width / r;
        return h <= box.height ? TScreenSize{box.width, CutTowardZero(h)}
                               : TScreenSize{CutTowardZero(box.height * r), box.height};
    }
    const double w = box.height * r;
    return w <= box.width ? TScreenSize{CutTowardZero(w), box.height}
                          : TScreenSize{box.width, CutTowardZero(box.width / r)};
}

} // namespace

TEnginePlacement::TEnginePlacement(TEngineContext& context,
                                   std::shared_ptr<plat::video::VideoSurface> surface)
    : context_(context), surface_(std::move(surface)) {}

bool TEnginePlacement::Windowless() const {
    return surface_ != nullptr && context_.located.windowless;
}

bool TEnginePlacement::SetVideoRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    if (!Windowless()) {
        return false;
    }
    // The stored rectangle keeps right and bottom edges (x + width, y + height); the surface gets
    // width and height.
    windowlessRect_ = {x, y, x + width, y + height};
    surface_->SetVideoRect(QRect(x, y, width, height));
    return true;
}

bool TEnginePlacement::GetVideoSizes(TVideoSizes& sizes) const {
    RECT window{};
    win::GetWindowRect(context_.window, &window);
    // abs keeps the sizes positive whatever order the edges come in.
    sizes.window = {std::abs(window.right - window.left), std::abs(window.bottom - window.top)};
    if (!Windowless()) {
        sizes.native = sizes.window;
        sizes.aspectBox = sizes.window;
        return false;
    }
    double aspect = 0.0;
    plat::dvd::DvdVideoAttributes video{};
    // A DVD aspect is used only when the DVD reports one with a nonzero denominator; it then
    // overrides the pixel aspect.
    if (context_.dvd != nullptr && plat::media::Succeeded(context_.dvd->GetCurrentVideoAttributes(&video)) &&
        video.aspectY != 0) {
        aspect = static_cast<double>(video.aspectX) / video.aspectY;
    }
    const plat::video::VideoFrame frame = surface_->Frame();
    if (!frame.HasPicture()) {
        sizes.native = {};
        sizes.aspectBox = {};
        return false;
    }
    // The picture's display aspect as a box as high as the picture.
    const plat::video::PixelAspect pixel = frame.pixelAspect;
    std::int32_t width = frame.NativeSize().width();
    const std::int32_t height = frame.NativeSize().height();
    // A 720x576 frame with pixel aspect 16:15 gives 768. A 4:3 DVD aspect gives 576*4/3 = 768 as
    // well.
    std::int32_t aspectWidth =
        pixel.denominator > 0
            ? CutTowardZero(static_cast<double>(width) * pixel.numerator / pixel.denominator)
            : width;
    const std::int32_t aspectHeight = height;
    if (aspect != 0.0) {
        aspectWidth = CutTowardZero(aspectHeight * aspect);
    }
    if (aspectHeight != 0) {
        // Since aspectHeight equals height, native width becomes the aspect width, 768 in the
        // example; FitBox of 768x576 at that ratio returns 768x576.
        width = CutTowardZero(static_cast<double>(aspectWidth) / aspectHeight * height);
    }
    sizes.native = {width, height};
    sizes.aspectBox = FitBox(static_cast<double>(width) / height, {aspectWidth, aspectHeight});
    return true;
}

bool TEnginePlacement::GetNativeSize(RECT& rect) const {
    if (!Windowless()) {
        return false;
    }
    const QSize size = surface_->Frame().NativeSize();
    if (size.isEmpty()) {
        return false;
    }
    rect = {0, 0, size.width(), size.height()};
    return true;
}

bool TEnginePlacement::HasNativeVideo() const {
    RECT rect{};
    return GetNativeSize(rect) && (rect.right != 0 || rect.bottom != 0);
}

bool TEnginePlacement::ApplyColorKey(std::uint32_t colour, bool keepStored) {
    // With keepStored the colour argument is ignored and the stored key is applied again.
    // Otherwise the key is stored even when there is no surface to take it.
    if (!keepStored) {
        colorKey_ = colour;
    }
    if (surface_ == nullptr) {
        TCoreLogFile::Instance().WriteNarrow("\nSETCOLORKEY : %s", "No MixerPinConfig interface");
        return false;
    }
    surface_->SetColorKey(plat::gdi::ToArgb(colorKey_));
    return true;
}

void TEnginePlacement::KeyOut(QImage& picture, const QRect& area) const {
    if (surface_ != nullptr) {
        plat::video::VideoSurface::KeyOut(picture, surface_->ColorKey(), area);
    }
}

void TEnginePlacement::ApplyBorderColor(std::uint32_t colour) {
    // The colour is always stored; the surface is set only when its colour differs.
    borderColor_ = colour;
    if (surface_ != nullptr && surface_->BorderColor() != plat::gdi::ToArgb(colour)) {
        surface_->SetBorderColor(plat::gdi::ToArgb(colour));
    }
}

void TEnginePlacement::Repaint() const {
    if (surface_ != nullptr) {
        surface_->RequestRepaint();
    }
}

bool TEnginePlacement::ShowVideoCursor(bool) const {
    return false;
}

// The point as a fraction of the picture: with the picture at left 100 and width 400, x = 300
// gives 0.5. Points outside the part of the picture inside the video rectangle, or an empty client
// area, give none.
std::optional<QPointF> TEnginePlacement::PicturePosition(int x, int y) const {
    RECT client{};
    if (!win::GetClientRect(context_.window, &client) || client.right <= 0 || client.bottom <= 0) {
        return std::nullopt;
    }
    const QSize size(client.right, client.bottom);
    const QRect video = surface_ != nullptr ? surface_->VideoRectIn(size) : QRect(QPoint(0, 0), size);
    const QRect picture = surface_ != nullptr ? surface_->PictureRect(video) : video;
    if (picture.isEmpty() || !picture.intersected(video).contains(x, y)) {
        return std::nullopt;
    }
    return QPointF(static_cast<double>(x - picture.left()) / picture.width(),
                   static_cast<double>(y - picture.top()) / picture.height());
}

bool TEnginePlacement::SetAspectMode(std::uint32_t mode) {
    if (surface_ == nullptr) {
        return false;
    }
    // Any mode other than stretched or crop gives letterbox.
    surface_->SetAspectMode(mode == kStretched ? AspectMode::Stretch
                            : mode == kCrop    ? AspectMode::Crop
                                               : AspectMode::LetterBox);
    return true;
}

HResult TEnginePlacement::MixOverlayBitmap(const QImage& picture, const RECT& source,
                                           std::optional<QRect> painted) {
    if (!Windowless()) {
        return E_FAIL;
    }
    // The source rectangle's edges become a width and height, and it must overlap the picture.
    const QRect part(source.left, source.top, source.right - source.left, source.bottom - source.top);
    if (picture.isNull() || !part.intersects(picture.rect())) {
        TCoreLogFile::Instance().WriteNarrow("--> ");
        return E_FAIL;
    }
    surface_->SetLayer(plat::video::OverlayLayer::Subtitle, picture, part, painted);
    return S_OK;
}

plat::media::HResult TEnginePlacement::MixOverlayText(std::u16string_view text) {
    constexpr plat::gdi::ColourRef kYellow = 0x00FFFF;
    // Without a windowless surface the text is dropped and the step still reports success.
    if (!Windowless()) {
        return S_OK;
    }
    RECT native{};
    if (!GetNativeSize(native)) {
        return E_FAIL;
    }
    QImage picture(native.right, native.bottom, plat::video::VideoSurface::kLayerFormat);
    // Filling with the colour key leaves every pixel except the text carrying the key.
    picture.fill(QColor::fromRgb(plat::gdi::ToArgb(colorKey_)));
    {
        plat::gdi::ImageDc dc(picture);
        const std::unique_ptr<plat::gdi::Font> font = dc.CreateFont(plat::gdi::LogFont{});
        plat::gdi::Font* previous = dc.SelectFont(font.get());
        dc.SetBkColor(colorKey_);
        dc.SetBkMode(plat::gdi::BkMode::Opaque);
        dc.SetTextColor(kYellow);
        dc.TextOut(0, 0, text);
        // The previous font is put back before the block ends, when the font is freed before the
        // dc; the block also finishes drawing before the picture is passed on.
        dc.SelectFont(previous);
    }
    return MixOverlayBitmap(picture, native);
}
