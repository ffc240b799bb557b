/*
 * Keeps free skin windows docked to the video window. HoldOf detects the edge a window touches
 * from outside and records its offset. Place turns a hold back into a corner for the video
 * window's new rectangle, and AreaFor picks the screen area that the wanted rectangle should stay
 * within. Follow joins these steps and keeps two pieces of state between calls: the hold, and the
 * corner it last chose. The hold is measured again only when the window no longer stands at that
 * corner, so a window pushed back by a screen edge keeps its old hold.
 */
#include "player/ui/skin/SkinDocking.h"

#include <algorithm>
#include <climits>

namespace {

bool OverlapsHorizontally(const QRect& a, const QRect& b) {
    // Inclusive QRect edges: rectangles that share even one column count as overlapping.
    return a.left() <= b.right() && a.right() >= b.left();
}

bool OverlapsVertically(const QRect& a, const QRect& b) {
    return a.top() <= b.bottom() && a.bottom() >= b.top();
}

long long DistanceSquared(const QRect& area, QPoint point) {
    // dx and dy are 0 along any axis where the point already lies inside the area, so a point
    // inside the area has distance 0.
    const long long dx = point.x() - std::clamp(point.x(), area.left(), area.right());
    const long long dy = point.y() - std::clamp(point.y(), area.top(), area.bottom());
    return dx * dx + dy * dy;
}

// The corner moved so that the whole window lies in the area; a window larger than the area keeps to its
// top-left corner.
QPoint KeptWithin(QPoint place, QSize size, const QRect& area) {
    // For an area 1920 wide at x 0 and a window 300 wide at x 1800, min gives 1620 and max keeps
    // it there. A window wider than the area gets a negative bound from min, so max puts it at the
    // area's left.
    return {std::max(area.left(), std::min(place.x(), area.left() + area.width() - size.width())),
            std::max(area.top(), std::min(place.y(), area.top() + area.height() - size.height()))};
}

} // namespace

std::optional<SkinDocking::Hold> SkinDocking::HoldOf(const QRect& form, const QRect& video) {
    if (!form.isValid() || !video.isValid()) {
        return std::nullopt;
    }
    if (OverlapsHorizontally(form, video)) {
        // QRect::bottom() is top + height - 1, so the form stands just below the video window. For
        // example, video (0, 0, 100 x 50) has bottom 49, and a form with top 50 holds BottomEdge.
        if (form.top() == video.bottom() + 1) {
            return Hold{Qt::BottomEdge, form.left() - video.left()};
        }
        if (form.bottom() + 1 == video.top()) {
            return Hold{Qt::TopEdge, form.left() - video.left()};
        }
    }
    // The vertical edges are tested only when no horizontal edge matched, so a window touching
    // both takes its top or bottom hold.
    if (OverlapsVertically(form, video)) {
        if (form.left() == video.right() + 1) {
            return Hold{Qt::RightEdge, form.top() - video.top()};
        }
        if (form.right() + 1 == video.left()) {
            return Hold{Qt::LeftEdge, form.top() - video.top()};
        }
    }
    return std::nullopt;
}

QPoint SkinDocking::Place(const Hold& hold, QSize size, const QRect& video) {
    switch (hold.edge) {
    case Qt::BottomEdge:
        // This mirrors HoldOf: for BottomEdge with offset 20 and video now at (300, 200, 640 x
        // 360), the corner is (320, 560).
        return {video.left() + hold.offset, video.bottom() + 1};
    case Qt::TopEdge:
        return {video.left() + hold.offset, video.top() - size.height()};
    case Qt::RightEdge:
        return {video.right() + 1, video.top() + hold.offset};
    case Qt::LeftEdge:
        return {video.left() - size.width(), video.top() + hold.offset};
    }
    // Reached only for an edge value outside the four handled above.
    return video.topLeft();
}

QRect SkinDocking::AreaFor(const QRect& wanted, const std::vector<QRect>& areas) {
    QRect nearest;
    // Only a strictly smaller distance replaces the best one, so on a tie the earlier area wins.
    // With no areas, the default null QRect comes back; it is invalid, and Follow checks for that.
    long long best = LLONG_MAX;
    for (const QRect& area : areas) {
        const long long distance = DistanceSquared(area, wanted.center());
        if (distance < best) {
            best = distance;
            nearest = area;
        }
    }
    return nearest;
}

std::optional<QPoint> SkinDocking::Follow(const QRect& form, const QRect& before, const QRect& after,
                                          const std::vector<QRect>& areas) {
    // An invalid rectangle returns early and leaves the hold and last corner untouched.
    if (!form.isValid() || !after.isValid()) {
        return std::nullopt;
    }
    // A window that still stands where the last call put it keeps its hold, even if a screen edge
    // stopped it short of its edge. Anything else means it was moved, so its hold is measured
    // against the video window's old rectangle. An empty placed_ never equals the corner, so the
    // first call always measures.
    if (placed_ != form.topLeft()) {
        hold_ = HoldOf(form, before);
    }
    if (!hold_) {
        // With no hold, the remembered corner is forgotten, so the next call measures afresh.
        placed_.reset();
        return std::nullopt;
    }
    const QRect wanted(Place(*hold_, form.size(), after), form.size());
    const QRect area = AreaFor(wanted, areas);
    // With no screen areas, the wanted corner is used unclamped.
    placed_ = area.isValid() ? KeptWithin(wanted.topLeft(), form.size(), area) : wanted.topLeft();
    return placed_;
}
