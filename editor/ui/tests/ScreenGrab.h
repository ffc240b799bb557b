#pragma once
// What the editor's outside tests read off a screen grab: where pixels of a kind lie, and where the clock
// clip's picture, its moving box and the subtitles show.
#include <QImage>
#include <QRect>

#include <functional>
#include <utility>
#include <vector>

using PixelKind = std::function<bool(QRgb)>;

// The bounding box of the pixels of the kind inside `within` (empty when there is none).
QRect PixelBox(const QImage& image, const QRect& within, const PixelKind& kind);
// The pixel of the kind inside `within` nearest to `point` whose four neighbours are of the kind too (a
// point well inside a stroke); `point` itself when there is none.
QPoint NearestInnerPixel(const QImage& image, const QRect& within, QPoint point, const PixelKind& kind);
int PixelCount(const QImage& image, const QRect& within, const PixelKind& kind);
// The rectangle a frame of pixels of the kind draws: the extent of its horizontal runs of at least
// `minimumRun` pixels.
QRect FrameRect(const QImage& image, const QRect& within, const PixelKind& kind, int minimumRun);
// Runs of pixels of the kind along row y from `left` to `right`, as (first, last) pairs, joined across
// gaps of up to `gap` pixels.
std::vector<std::pair<int, int>> RowRuns(const QImage& image, int y, int left, int right,
                                         const PixelKind& kind, int gap);
// The mean difference of the channels of two pictures of one size, 0 (equal) to 1.
double MeanDifference(const QImage& a, const QImage& b);

// The editor's video window at `window` on the screen: the middle of its caption's "Media" link (the
// caption's blue links, right aligned, are DVD, Media, Transcriber and the close cross); a null point
// when they do not show.
QPoint VideoWindowMediaLink(const QImage& shot, const QRect& window);

// The clock clip (make-clock-clip.sh): a dark blue backdrop, a green box whose left edge is at 28 x t of
// the 320 pixels wide picture, and white subtitles.
namespace clock_clip {
constexpr int kWidth = 320;
constexpr double kBoxPixelsPerSecond = 28.0;
bool IsBackdrop(QRgb pixel);
bool IsBox(QRgb pixel);
bool IsSubtitle(QRgb pixel);
// The picture: the backdrop's bounding box inside `within`.
QRect Picture(const QImage& image, const QRect& within);
// The clip's time in ms the shown picture stands at, read from the box; -1 without a box.
int Time(const QImage& image, const QRect& picture);
} // namespace clock_clip
