/*
 * Passes each cell's drawing to the stored callback. The callback gets the cell rectangle, the
 * row, the column and whether the cell is the view's current one.
 */
#include "editor/ui/TPreviewCellDelegate.h"

#include <QAbstractItemView>
#include <QPainter>

void TPreviewCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // When the option carries no item view, no cell counts as current.
    const bool current = view != nullptr && view->currentIndex().column() == index.column() &&
                         view->currentIndex().row() == index.row();
    painter->save();
    paint_(*painter, option.rect, index.row(), index.column(), current);
    painter->restore();
}
