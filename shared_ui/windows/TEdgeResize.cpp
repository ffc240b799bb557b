/*
 * Lays four grip widgets along the window's edges and filters events from both the window and the
 * grips. Resizes of the window re-place the grips. Mouse events on a grip set the cursor for the
 * edges under the pointer; a left press records those edges, the pointer and the window's
 * rectangle, and each later move sets the geometry from that start. SetEnabled widens or narrows
 * the layout's margins by the band. EdgesAt and Resized hold the arithmetic and touch no widget.
 */
#include "shared_ui/windows/TEdgeResize.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// In grips_ order (top, bottom, left, right), the same indices PlaceGrips uses.
constexpr const char* kGripNames[] = {"Sz_Top", "Sz_Bottom", "Sz_Left", "Sz_Right"};

Qt::CursorShape CursorOf(Qt::Edges edges) {
    const bool left = edges.testFlag(Qt::LeftEdge);
    const bool right = edges.testFlag(Qt::RightEdge);
    const bool top = edges.testFlag(Qt::TopEdge);
    const bool bottom = edges.testFlag(Qt::BottomEdge);
    // A corner pair on one diagonal: left and top, like right and bottom, gives the falling
    // diagonal cursor.
    if ((left && top) || (right && bottom)) {
        return Qt::SizeFDiagCursor;
    }
    if ((right && top) || (left && bottom)) {
        return Qt::SizeBDiagCursor;
    }
    return left || right ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

// One side's start and extent once its near edge (left or top) or far edge moved by `delta`: the other edge
// stays, and the extent keeps within its least and greatest.
std::pair<int, int> ResizeSide(int start, int extent, int delta, bool nearEdge, bool farEdge, int least,
                               int most) {
    // std::max keeps clamp's range valid if the greatest size is below the least; the least then
    // wins.
    const auto kept = [&](int wanted) { return std::clamp(wanted, least, std::max(least, most)); };
    if (nearEdge) {
        const int newExtent = kept(extent - delta);
        // The near edge moving by delta changes the extent the other way, and the start follows so
        // the far edge stays: start 100, extent 300, delta 50 gives start 150, extent 250.
        return {start + extent - newExtent, newExtent};
    }
    return {start, farEdge ? kept(extent + delta) : extent};
}

} // namespace

TEdgeResize::TEdgeResize(QWidget* window) : QObject(window), window_(window) {
    for (std::size_t i = 0; i < grips_.size(); ++i) {
        auto* grip = new QWidget(window);
        grip->setObjectName(QString::fromLatin1(kGripNames[i]));
        grip->setMouseTracking(true);
        grip->installEventFilter(this);
        grips_[i] = grip;
    }
    window_->installEventFilter(this);
    // enabled_ starts false, so this call passes the early return and adds the margins once.
    SetEnabled(true);
}

void TEdgeResize::SetEnabled(bool on) {
    // Repeating a value returns here, so the band is never added or removed twice.
    if (on == enabled_) {
        return;
    }
    enabled_ = on;
    resizing_ = {};
    // The window's contents keep off the band.
    if (QLayout* layout = window_->layout()) {
        // A negative band undoes an earlier widening; the window's outer size is left as it was.
        const int band = on ? kBand : -kBand;
        layout->setContentsMargins(layout->contentsMargins() + QMargins(band, band, band, band));
        layout->activate();
    }
    PlaceGrips();
    for (QWidget* grip : grips_) {
        grip->setVisible(on);
        // Raising puts each grip above its sibling widgets, so presses on the band reach the grip
        // and not the contents.
        grip->raise();
    }
}

void TEdgeResize::PlaceGrips() {
    const int width = window_->width();
    const int height = window_->height();
    // The side grips run between the top and bottom bands; zero keeps a window shorter than two
    // bands from getting a negative height.
    const int side = std::max(height - 2 * kBand, 0);
    grips_[0]->setGeometry(0, 0, width, kBand);
    grips_[1]->setGeometry(0, height - kBand, width, kBand);
    grips_[2]->setGeometry(0, kBand, kBand, side);
    grips_[3]->setGeometry(width - kBand, kBand, kBand, side);
}

Qt::Edges TEdgeResize::EdgesAt(QSize size, QPoint at) {
    // Points off the window, or inside the inner rectangle, take no edges.
    if (!QRect(QPoint(0, 0), size).contains(at) ||
        QRect(kBand, kBand, size.width() - 2 * kBand, size.height() - 2 * kBand).contains(at)) {
        return {};
    }
    // Near a corner, along either of its edges, the press takes both edges.
    const int reachX = std::min(kCornerReach, size.width() / 2);
    // Halving the reach on a small window splits it evenly: a width of 20 gives a reach of 10, so
    // x 0–9 is left and 10–19 is right. On 200×100, a press at (2,10) takes left and top; at
    // (2,50), left only.
    const int reachY = std::min(kCornerReach, size.height() / 2);
    Qt::Edges edges;
    if (at.x() < reachX) {
        edges |= Qt::LeftEdge;
    } else if (at.x() >= size.width() - reachX) {
        edges |= Qt::RightEdge;
    }
    if (at.y() < reachY) {
        edges |= Qt::TopEdge;
    } else if (at.y() >= size.height() - reachY) {
        edges |= Qt::BottomEdge;
    }
    return edges;
}

QRect TEdgeResize::Resized(const QRect& start, Qt::Edges edges, QPoint delta, QSize minimum, QSize maximum) {
    const auto [left, width] =
        ResizeSide(start.left(), start.width(), delta.x(), edges.testFlag(Qt::LeftEdge),
                   edges.testFlag(Qt::RightEdge), minimum.width(), maximum.width());
    const auto [top, height] = ResizeSide(start.top(), start.height(), delta.y(), edges.testFlag(Qt::TopEdge),
                                          edges.testFlag(Qt::BottomEdge), minimum.height(), maximum.height());
    return {left, top, width, height};
}

void TEdgeResize::ShowCursor(QWidget& grip, Qt::Edges edges) {
    if (edges) {
        grip.setCursor(CursorOf(edges));
    } else {
        grip.unsetCursor();
    }
}

bool TEdgeResize::Press(QWidget& grip, QPoint at, QPoint global) {
    // EdgesAt works in the window's coordinates, so the grip's point is mapped into them.
    const Qt::Edges edges = EdgesAt(window_->size(), grip.mapTo(window_, at));
    if (!edges) {
        return false;
    }
    resizing_ = edges;
    pressedAt_ = global;
    startRect_ = window_->geometry();
    return true;
}

bool TEdgeResize::eventFilter(QObject* watched, QEvent* event) {
    // Window events only re-place the grips and are never consumed.
    if (watched == window_) {
        if (event->type() == QEvent::Resize) {
            PlaceGrips();
        }
        return QObject::eventFilter(watched, event);
    }
    auto* grip = qobject_cast<QWidget*>(watched);
    if (grip == nullptr || !enabled_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (resizing_) {
            // The delta is measured from the press, not the last move, so clamping at a size limit
            // does not build up over the drag.
            window_->setGeometry(Resized(startRect_, resizing_, move->globalPosition().toPoint() - pressedAt_,
                                         window_->minimumSize(), window_->maximumSize()));
        } else {
            ShowCursor(*grip, EdgesAt(window_->size(), grip->mapTo(window_, move->position().toPoint())));
        }
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Any press first drops a resize under way; presses that are not left-button presses
        // return false and reach the grip.
        resizing_ = {};
        return press->button() == Qt::LeftButton &&
               Press(*grip, press->position().toPoint(), press->globalPosition().toPoint());
    }
    case QEvent::MouseButtonRelease:
        resizing_ = {};
        return true;
    case QEvent::MouseButtonDblClick:
        return true; // the border is no part of the window's contents
    default:
        return QObject::eventFilter(watched, event);
    }
}
