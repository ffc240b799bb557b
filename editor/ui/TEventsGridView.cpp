/*
 * Keeps the events grid from scrolling sideways when the current cell moves, sends Home and End to
 * the first and last row, and batches reports of current-index and selection changes. Each event
 * the view handles passes through Handle, which counts nested handling in handling_. Moved only
 * flags a change while that count is above zero, and Handle reports it once the outermost handling
 * returns. A press whose report is refused sets pressRefused_, which swallows that press's mouse
 * context-menu event.
 */
#include "editor/ui/TEventsGridView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <utility>

void TEventsGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The sideways position is read before the base class scrolls and restored afterwards, so only
    // the vertical scroll stays.
    const int column = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(column);
}

bool TEventsGridView::event(QEvent* event) {
    return Handle(*event, [this, event] { return QTableView::event(event); });
}

bool TEventsGridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // Each new press clears the refusal of an earlier one, so only the press just handled can
        // block its menu.
        pressRefused_ = false;
    } else if (event->type() == QEvent::ContextMenu &&
               static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse &&
               std::exchange(pressRefused_, false)) {
        event->accept();
        return true;
    }
    return Handle(*event, [this, event] { return QTableView::viewportEvent(event); });
}

QModelIndex TEventsGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if ((action != MoveHome && action != MoveEnd) || !current.isValid() || rows == 0) {
        return QTableView::moveCursor(action, modifiers);
    }
    // The column stays: with 50 rows and the cursor in column 4, End gives row 49, column 4.
    return model()->index(action == MoveHome ? 0 : rows - 1, current.column());
}

void TEventsGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    Moved();
}

void TEventsGridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    Moved();
}

bool TEventsGridView::Handle(const QEvent& event, const std::function<bool()>& handling) {
    if (handling_ == 0) {
        leftPress_ = event.type() == QEvent::MouseButtonPress &&
                     static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
    }
    ++handling_;
    const bool handled = handling();
    // Only the outermost call reports, once per event, however many moves the handling made.
    if (--handling_ == 0 && movedMeanwhile_) {
        movedMeanwhile_ = false;
        const bool taken = !moved_ || moved_(leftPress_);
        pressRefused_ = !taken && event.type() == QEvent::MouseButtonPress;
    }
    return handled;
}

void TEventsGridView::Moved() {
    if (handling_ > 0) {
        movedMeanwhile_ = true;
    } else if (moved_) {
        moved_(false);
    }
}
