#pragma once
// What a test sees of a bottom-aligned white subtitle on the video panel's picture.
#include <QImage>
#include <QRgb>

#include <cstdlib>

inline bool Near(QRgb pixel, QRgb expected, int tolerance = 48) {
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

// Near-white pixels in the lower third of the picture, where a bottom-aligned subtitle is drawn.
inline int SubtitlePixels(const QImage& picture) {
    int count = 0;
    for (int y = picture.height() * 2 / 3; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += Near(picture.pixel(x, y), qRgb(255, 255, 255), 40) ? 1 : 0;
        }
    }
    return count;
}

// Pixels of that colour anywhere in the picture.
inline int ColourPixels(const QImage& picture, QRgb colour, int tolerance = 60) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += Near(picture.pixel(x, y), colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// The colour a third of the way down the middle of the picture, clear of the subtitle.
inline QRgb Centre(const QImage& picture) {
    return picture.pixel(picture.width() / 2, picture.height() / 3);
}
