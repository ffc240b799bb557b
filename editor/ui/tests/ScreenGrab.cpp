/*
 * Measures screenshots for UI tests. PixelKind predicates classify pixels, and the functions give
 * bounding boxes, counts, the rectangle of long horizontal runs, grouped runs on one row, and a
 * mean colour difference. VideoWindowMediaLink finds link-coloured runs in a window's caption row.
 * clock_clip locates a test clip's picture by its backdrop colour and reads the clip's time from
 * where its green box sits.
 */
#include "ScreenGrab.h"

#include <cmath>
#include <cstdlib>

// The result is the union of 1×1 rectangles of matching pixels, and an empty QRect when none
// match. Clipping to the image keeps pixel() in range.
QRect PixelBox(const QImage& image, const QRect& within, const PixelKind& kind) {
    QRect box;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (kind(image.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QPoint NearestInnerPixel(const QImage& image, const QRect& within, QPoint point, const PixelKind& kind) {
    // The image rectangle is shrunk by one pixel so that all four neighbours read by inner stay
    // inside the image.
    const QRect area = within.intersected(image.rect().adjusted(1, 1, -1, -1));
    const auto inner = [&](int x, int y) {
        return kind(image.pixel(x, y)) && kind(image.pixel(x - 1, y)) && kind(image.pixel(x + 1, y)) &&
               kind(image.pixel(x, y - 1)) && kind(image.pixel(x, y + 1));
    };
    QPoint best = point;
    int bestDistance = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int distance = (x - point.x()) * (x - point.x()) + (y - point.y()) * (y - point.y());
            // A pixel counts only when it and its four neighbours all match. The comparison is
            // strict, so on a tie the first pixel found in row order wins; when nothing matches,
            // point itself is returned.
            if ((bestDistance < 0 || distance < bestDistance) && inner(x, y)) {
                best = {x, y};
                bestDistance = distance;
            }
        }
    }
    return best;
}

int PixelCount(const QImage& image, const QRect& within, const PixelKind& kind) {
    int count = 0;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += kind(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Each row is cut into runs of matching pixels; runs of at least minimumRun are merged into one
// bounding rectangle, so short specks are ignored.
QRect FrameRect(const QImage& image, const QRect& within, const PixelKind& kind, int minimumRun) {
    QRect frame;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right();) {
            int end = x;
            while (end <= area.right() && kind(image.pixel(end, y))) {
                ++end;
            }
            if (end - x >= minimumRun) {
                frame |= QRect(x, y, end - x, 1);
            }
            // end + 1 also skips the pixel that ended the run, which cannot start a new one.
            x = end + 1;
        }
    }
    return frame;
}

std::vector<std::pair<int, int>> RowRuns(const QImage& image, int y, int left, int right,
                                         const PixelKind& kind, int gap) {
    std::vector<std::pair<int, int>> runs;
    for (int x = left; x <= right && x < image.width(); ++x) {
        if (!kind(image.pixel(x, y))) {
            continue;
        }
        // A pixel joins the last run when it lies at most gap past the run's end: with gap 6,
        // pixels at 10 and 16 join, while 10 and 17 start a new run. Each pair is the first and
        // last matching x, both inclusive.
        if (!runs.empty() && x - runs.back().second <= gap) {
            runs.back().second = x;
        } else {
            runs.emplace_back(x, x);
        }
    }
    return runs;
}

double MeanDifference(const QImage& a, const QImage& b) {
    // Images of different sizes give 1.0, and two null images of the same size give 0.0.
    if (a.size() != b.size() || a.isNull()) {
        return a.size() == b.size() ? 0.0 : 1.0;
    }
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // The sum is divided by the largest possible difference, so the result runs from 0 (identical
    // RGB) to 1; alpha is ignored.
    return sum / (3.0 * 255.0 * a.width() * a.height());
}

namespace {

bool IsLink(QRgb pixel) {
    return qBlue(pixel) > 180 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

} // namespace

QPoint VideoWindowMediaLink(const QImage& shot, const QRect& window) {
    constexpr std::size_t kLinks = 4;
    const int captionMiddle = window.top() + 8;
    std::vector<std::pair<int, int>> links;
    // The rows from top + 4 to top + 12 are tried until one has at least four runs; each row
    // replaces links, so only the last row tried counts.
    for (int y = captionMiddle - 4; y <= captionMiddle + 4 && links.size() < kLinks; ++y) {
        links = RowRuns(shot, y, window.left(), window.right(), IsLink, 6);
    }
    if (links.size() < kLinks) {
        return {};
    }
    // The point is the middle of the second run, at the caption's middle row; fewer than four runs
    // give a null QPoint.
    return {(links[1].first + links[1].second) / 2, captionMiddle};
}

namespace clock_clip {

// Within the error of the clip's compression and of the scaling: the backdrop is RGB (32, 32, 96), the box
// (0, 192, 0).
bool IsBackdrop(QRgb pixel) {
    return std::abs(qRed(pixel) - 32) < 24 && std::abs(qGreen(pixel) - 32) < 24 &&
           std::abs(qBlue(pixel) - 96) < 28;
}

bool IsBox(QRgb pixel) {
    return qGreen(pixel) > 140 && qRed(pixel) < 80 && qBlue(pixel) < 80;
}

bool IsSubtitle(QRgb pixel) {
    return qRed(pixel) > 225 && qGreen(pixel) > 225 && qBlue(pixel) > 225;
}

QRect Picture(const QImage& image, const QRect& within) {
    return PixelBox(image, within, IsBackdrop);
}

// Returns -1 when no box is found or the picture has no width.
int Time(const QImage& image, const QRect& picture) {
    const QRect box = PixelBox(image, picture, IsBox);
    if (box.isEmpty() || picture.width() <= 0) {
        return -1;
    }
    // The box's offset in the shown picture is scaled back to clip pixels: if the picture shows at
    // twice kWidth, an offset of 100 is 50 clip pixels. Dividing by kBoxPixelsPerSecond and
    // rounding to whole milliseconds gives the time.
    const double clipX = (box.left() - picture.left()) * static_cast<double>(kWidth) / picture.width();
    return static_cast<int>(std::lround(clipX / kBoxPixelsPerSecond * 1000.0));
}

} // namespace clock_clip
