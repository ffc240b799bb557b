/*
 * Decodes the number strip in each frame the surface delivers and records the title, the picture
 * number and the arrival time. The frame listener adds to the list under the mutex while OfTitle
 * copies from it. The destructor removes the listener through `surface_`, so the surface must
 * outlive this object.
 */
#include "core/tests/dvd/NumberedPictures.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kBits = 12;
constexpr int kBlockWidth = 60;  // of the 720 columns
constexpr int kStripMiddle = 48; // of the 576 lines
// Bits 10 and 11 must both read white, or the frame counts as unnumbered.
constexpr int kMarked = 0b11 << 10;

} // namespace

NumberedPictures::NumberedPictures(plat::video::VideoSurface& surface)
    : surface_(surface), listener_(surface.AddFrameListener([this](const plat::video::VideoFrame& frame) {
          std::optional<Picture> picture = Read(frame.NativeImage());
          if (picture) {
              // The time is stamped here on arrival, which keeps Read free of any clock.
              picture->at = std::chrono::steady_clock::now();
              std::lock_guard lock(mutex_);
              pictures_.push_back(*picture);
          }
      })) {}

NumberedPictures::~NumberedPictures() {
    surface_.RemoveFrameListener(listener_);
}

std::vector<NumberedPictures::Picture> NumberedPictures::OfTitle(int title) const {
    std::lock_guard lock(mutex_);
    std::vector<Picture> pictures;
    std::copy_if(pictures_.begin(), pictures_.end(), std::back_inserter(pictures),
                 [&](const Picture& picture) { return picture.title == title; });
    return pictures;
}

std::string NumberedPictures::Describe(const std::vector<Picture>& pictures) {
    std::string text;
    for (const Picture& picture : pictures) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(picture.at - pictures.front().at).count();
        text += std::to_string(picture.number) + "@" + std::to_string(ms) + " ";
    }
    return text;
}

std::optional<NumberedPictures::Picture> NumberedPictures::Read(const QImage& picture) {
    if (picture.isNull()) {
        return std::nullopt;
    }
    int value = 0;
    // Scales from 576 lines to the picture's height: a 480-line picture gives y = 48 * 480 / 576 =
    // 40.
    const int y = kStripMiddle * picture.height() / 576;
    for (int bit = 0; bit < kBits; ++bit) {
        // Samples the centre of block `bit`: bit 3 of a 720-wide picture gives x = 60 * 3 + 30 =
        // 210.
        const int x = (kBlockWidth * bit + kBlockWidth / 2) * picture.width() / 720;
        if (qGray(picture.pixel(x, y)) > 128) {
            value |= 1 << bit;
        }
    }
    if ((value & kMarked) != kMarked) {
        return std::nullopt;
    }
    // For example, value 0xD05 has bits 10 and 11 set and gives title 1, number 5.
    return Picture{{}, (value >> 8) & 0b11, value & 0xFF};
}
