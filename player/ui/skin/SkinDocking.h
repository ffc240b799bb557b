#pragma once
// How a free skin window keeps to the video window. Standing against one of its edges (sharing the edge
// over at least one pixel, from outside), the window holds that edge and its offset along it from the
// video window's left or top side, so a control window placed below the video window stays below it
// when the video window moves or changes size. Where the screen's edge stops the window short of its
// place, the window keeps its hold and comes back against the edge once there is room again. Moved by
// anything else (the user drags it away), it holds whatever edge it then stands against, if any.
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

class SkinDocking {
public:
    // The edge of the video window held, and the window's offset along it.
    struct Hold {
        Qt::Edge edge;
        int offset;
        bool operator==(const Hold&) const = default;
    };

    // The hold of a window standing against an edge of the video window; none when it touches none.
    static std::optional<Hold> HoldOf(const QRect& form, const QRect& video);
    // The top-left corner of a window of that size that holds that edge of the video window.
    static QPoint Place(const Hold& hold, QSize size, const QRect& video);
    // The area of the screens' (each a rectangle it may use) that the rectangle keeps within: the one
    // holding its centre, else the nearest; none without screens.
    static QRect AreaFor(const QRect& wanted, const std::vector<QRect>& areas);

    // The window `form` (frame rectangle) when the video window went from `before` to `after`: its new
    // top-left corner, kept whole within the area of the screens that its place falls in; none when it
    // holds no edge.
    std::optional<QPoint> Follow(const QRect& form, const QRect& before, const QRect& after,
                                 const std::vector<QRect>& areas);

private:
    std::optional<Hold> hold_;
    // Where the last follow put the window: standing there, it keeps its hold.
    std::optional<QPoint> placed_;
};
