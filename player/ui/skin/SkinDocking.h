#pragma once
// Where a free skin window that stands against an edge of the video window goes when the video window
// moves or changes size: it keeps to that edge, and its offset along the edge from the video window's
// left or top side, so a control window placed below the video window stays below it.
#include <QPoint>
#include <QRect>

#include <optional>

class SkinDocking {
public:
    // The window's new top-left corner; none when `form` touches no edge of `before` from outside
    // (an edge shared over at least one pixel).
    static std::optional<QPoint> DockedPlace(const QRect& form, const QRect& before, const QRect& after);
};
