/*
 * A single-selection list view that reorders bookmarks by internal drag and drop without moving
 * any rows itself. A drop that comes from this view becomes a (from, to) pair, which is handed to
 * the owner's MoveRequest, and the owner changes the list. Drags from any other source are ignored
 * at enter, move and drop.
 */
#include "player/dialogs/bookmarks/TBookmarkGrid.h"

#include <QDropEvent>

TBookmarkGrid::TBookmarkGrid(MoveRequest move, QWidget* parent) : QListView(parent), move_(std::move(move)) {
    setObjectName("Str_Book");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setUniformItemSizes(true);
}

int TBookmarkGrid::DropRowAt(QPoint point) const {
    // Without a model, or with no rows, there is no target. A point below the rows maps to the
    // last row, so with 4 rows a drop under the list gives 3.
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if (rows == 0) {
        return -1;
    }
    const QModelIndex under = indexAt(point);
    return under.isValid() ? under.row() : rows - 1;
}

void TBookmarkGrid::DropAt(QPoint point) {
    const int from = currentIndex().isValid() ? currentIndex().row() : -1;
    const int to = DropRowAt(point);
    // No current row, no rows, or a drop onto the row itself asks for nothing.
    if (from >= 0 && to >= 0 && from != to) {
        move_(from, to);
    }
}

void TBookmarkGrid::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() == this) {
        QListView::dragEnterEvent(event);
    } else {
        event->ignore();
    }
}

void TBookmarkGrid::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() == this) {
        QListView::dragMoveEvent(event);
    } else {
        event->ignore();
    }
}

// The drop is accepted as a copy so that Qt's drag source does not remove the dragged row once the
// drop returns. The view's drag state is then cleared before DropAt asks the owner to move the
// row.
void TBookmarkGrid::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    // The move is the controller's: the view removes nothing itself.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setState(QAbstractItemView::NoState);
    DropAt(event->position().toPoint());
}
