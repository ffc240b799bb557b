/*
 * Filters mouse events on the grid viewport. A left press near a row's lower line, in the first
 * column, stores that row in row_ and starts a drag. Each move while row_ is set resizes the row,
 * and the release sets row_ back to -1. Moves made without a drag only switch the cursor.
 */
#include "editor/ui/TGridRowSizer.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>
#include <cstdlib>

TGridRowSizer::TGridRowSizer(QTableView& grid) : QObject(&grid), grid_(grid), viewport_(grid.viewport()) {
    viewport_->installEventFilter(this);
    viewport_->setMouseTracking(true);
}

int TGridRowSizer::RowLineAt(const QPoint& point) const {
    // No model or no columns gives -1, and so does any point right of the first column.
    if (grid_.model() == nullptr || grid_.model()->columnCount() == 0 ||
        point.x() >= grid_.columnViewportPosition(0) + grid_.columnWidth(0)) {
        return -1;
    }
    for (int row = 0; row < grid_.model()->rowCount(); ++row) {
        const int line = grid_.rowViewportPosition(row) + grid_.rowHeight(row);
        // Rows are scanned from the top and the first match wins. A line at y 40 is taken for any
        // y from 37 to 43.
        if (std::abs(point.y() - line) <= kGrip) {
            return row;
        }
    }
    return -1;
}

bool TGridRowSizer::eventFilter(QObject* watched, QEvent* event) {
    // Compared with the viewport kept: while the grid is destroyed, it can no longer be asked for it.
    if (watched != viewport_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        const int row = press->button() == Qt::LeftButton ? RowLineAt(press->position().toPoint()) : -1;
        if (row >= 0) {
            row_ = row;
            grabY_ = press->position().toPoint().y();
            grabHeight_ = grid_.rowHeight(row);
            // The press is consumed so the grid does not also move its current cell.
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (row_ >= 0) {
            // The new height is the grabbed height plus the drag distance, at least kMinRowHeight.
            // For example, height 30 dragged up by 25 gives 5, which becomes 10.
            grid_.setRowHeight(row_, std::max(kMinRowHeight, grabHeight_ + point.y() - grabY_));
            return true;
        }
        if (RowLineAt(point) >= 0) {
            viewport_->setCursor(Qt::SplitVCursor);
        } else {
            viewport_->unsetCursor();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        row_ = -1;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
