#pragma once
// Draws the playlist grid's cells in the window's colours: the selected row in a light blue of its own,
// on which every text keeps its colour (the item that is or will be played stays orange), while the
// number column keeps its own background.
#include <QStyledItemDelegate>

class TPlaylistDelegate : public QStyledItemDelegate {
public:
    // The selected row's cells, the number column apart.
    static const QColor kSelected;

    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
