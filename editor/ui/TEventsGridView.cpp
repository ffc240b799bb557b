#include "editor/ui/TEventsGridView.h"

#include <QScrollBar>

void TEventsGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int column = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(column);
}
