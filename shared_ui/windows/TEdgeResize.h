#pragma once
// Resizes a window without a system frame by a band along its edges, its sizing border: the window's
// layout keeps the band free, the pointer over it shows the resize cursor of the edge or corner under
// it, and a left-button press there hands the resize to the window system, which follows the pointer
// until the button is let go. Where the window system takes no such request (no window manager), the
// band resizes the window itself while the button is held. The border can be taken away and given
// back; the window keeps its outer size either way.
#include <QObject>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>

class QWidget;
class QWindow;

class TEdgeResize : public QObject {
public:
    // The border's thickness, and how far along an edge from a corner a press resizes that corner.
    static constexpr int kBand = 4;
    static constexpr int kCornerReach = 16;
    // Asks the window system to resize the window by those edges; false when it does not take it.
    using SystemResize = std::function<bool(QWindow& window, Qt::Edges edges)>;

    // The window gets its border at once; the object lives as the window's child.
    explicit TEdgeResize(QWidget* window);

    bool Enabled() const { return enabled_; }
    // Gives the window its border or takes it away.
    void SetEnabled(bool on);
    // Replaces how the window system is asked (tests record the requests).
    void SetSystemResize(SystemResize start) { systemResize_ = std::move(start); }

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
    SystemResize systemResize_;
    // The window's own resize while the window system does not do it.
    Qt::Edges resizing_;
    QPoint pressedAt_;
    QRect startRect_;
};
