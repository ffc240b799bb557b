#pragma once
// Resizes a window without a system frame by a band along its edges, its sizing border: the window's
// layout keeps the band free, the pointer over it shows the resize cursor of the edge or corner under
// it, and a left-button press there resizes the window by that edge or corner, following the pointer
// until the button is let go. The window resizes itself rather than handing the drag to the window
// manager, which holds an edge back where it meets another window's: a window kept against the edge
// (a control window following the resized one) would hold every small step back. The border can be
// taken away and given back; the window keeps its outer size either way.
#include <QObject>
#include <QPoint>
#include <QRect>

#include <array>

class QWidget;

class TEdgeResize : public QObject {
public:
    // The border's thickness, and how far along an edge from a corner a press resizes that corner.
    static constexpr int kBand = 4;
    static constexpr int kCornerReach = 16;

    // The window gets its border at once; the object lives as the window's child.
    explicit TEdgeResize(QWidget* window);

    bool Enabled() const { return enabled_; }
    // Gives the window its border or takes it away.
    void SetEnabled(bool on);

    // The edges a press at that point of a window of that size resizes; none off the band.
    static Qt::Edges EdgesAt(QSize size, QPoint at);
    // The window's rectangle once the pointer moved by `delta` from its press on `edges`: the other
    // edges stay where they were, and the size keeps within the window's least and greatest sizes.
    static QRect Resized(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum, QSize maximum);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceGrips();
    void ShowCursor(QWidget& grip, Qt::Edges edges);
    bool Press(QWidget& grip, QPoint at, QPoint global);

    QWidget* window_;
    // The band's four sides, each a widget of its own with the cursor of the place under the pointer.
    std::array<QWidget*, 4> grips_{};
    bool enabled_ = false;
    // The resize under way: the edges the press took, where the pointer and the window were then.
    Qt::Edges resizing_;
    QPoint pressedAt_;
    QRect startRect_;
};
