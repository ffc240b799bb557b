/*
 * Keeps a picture item's bitmap file image and draws it. SetImage copies the bytes, takes the
 * extent from the header and decodes the picture once; Draw stretches that decoded picture to its
 * scaled size at the given corner.
 */
#include "core/src/osd/TBitmapItem.h"

#include "platform/gdi/BmpReader.h"
#include "platform/gdi/Dc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <span>

namespace {

// Truncates length times scale and clamps the result to 0..INT32_MAX; a product that is not finite
// gives 0. For example, 100 at 1.5 gives 150, and -3 at 2 gives 0.
std::int32_t Scaled(std::int32_t length, double scale) {
    const double value = std::trunc(length * scale);
    return std::isfinite(value) ? static_cast<std::int32_t>(std::clamp(value, 0.0, double{INT32_MAX})) : 0;
}

} // namespace

TBitmapItem::TBitmapItem() : TSubEvents(kSubItemBitmap) {
    CreateRecord();
}

std::int32_t TBitmapItem::SetImage(const void* bytes, std::size_t count) {
    // Everything is cleared first, so a refused or unreadable input leaves an item with no image
    // and a 0 x 0 extent.
    image_.clear();
    picture_.reset();
    SetExtent(0, 0);
    if (bytes == nullptr || count == 0 || count > INT32_MAX) {
        return -1;
    }
    const auto* first = static_cast<const std::byte*>(bytes);
    image_.assign(first, first + count);
    plat::gdi::BmpInfo info;
    if (plat::gdi::BmpReader::ReadInfo(image_, info)) {
        // INT32_MIN has no positive int32 magnitude, so it is taken as INT32_MAX.
        SetExtent(info.width, info.height == INT32_MIN ? INT32_MAX : std::abs(info.height));
        plat::gdi::Bitmap picture;
        if (plat::gdi::BmpReader::Read(image_, picture)) {
            picture_ = std::move(picture);
        }
    }
    return static_cast<std::int32_t>(count);
}

bool TBitmapItem::Draw(plat::gdi::Dc* dc, std::int32_t x, std::int32_t y, std::int32_t, TFontPool*,
                       double scale, double) {
    if (image_.empty() || dc == nullptr) {
        return false;
    }
    if (picture_.has_value()) {
        const auto edge = [](std::int32_t from, std::int32_t length) {
            // Adds in 64 bits and caps at INT32_MAX, so a large corner plus a scaled length cannot
            // overflow the right or bottom edge.
            return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{from} + length, INT32_MAX));
        };
        const plat::gdi::Rect destination{x, y, edge(x, Scaled(picture_->width, scale)),
                                          edge(y, Scaled(picture_->height, scale))};
        dc->StretchBitmap(destination, *picture_);
    }
    return true;
}
