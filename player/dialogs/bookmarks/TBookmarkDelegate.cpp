/*
 * Paints each bookmark row by hand and edits its name in a frameless line edit. paint reads the
 * model's kStartupRole to pick the row's colours, and sizeHint fixes every row at kRowHeight.
 * setModelData hands an edit to the model only when the text changed.
 */
#include "player/dialogs/bookmarks/TBookmarkDelegate.h"

#include "player/dialogs/bookmarks/TBookmarkModel.h"

#include <QLineEdit>
#include <QPainter>

const QColor TBookmarkDelegate::kBackground(0xFB, 0xFC, 0xF9);
const QColor TBookmarkDelegate::kGridLine(0xA2, 0xA4, 0xA1);
const QColor TBookmarkDelegate::kText(0x62, 0x64, 0x61);
const QColor TBookmarkDelegate::kCurrentFrame(0x00, 0x80, 0x00);

void TBookmarkDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const bool startup = index.data(TBookmarkModel::kStartupRole).toBool();
    const QRect cell = option.rect;
    painter->save();
    // The start-up row swaps the two colours: it gets a grid-line fill with background-coloured
    // text, while other rows get the background fill with kText.
    painter->fillRect(cell, startup ? kGridLine : kBackground);
    painter->setPen(kGridLine);
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->setPen(startup ? kBackground : kText);
    // Clipping keeps a long name inside its own cell; the text starts kTextIndent (15) pixels
    // right of and kTextTop (2) pixels below the cell's corner.
    painter->setClipRect(cell);
    painter->drawText(cell.adjusted(kTextIndent, kTextTop, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_Selected) {
        painter->setPen(kCurrentFrame);
        // Shrinking by one pixel keeps the one-pixel frame inside the cell: for a 200 by 17 cell
        // it covers x 0 to 199 and y 0 to 16.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize TBookmarkDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Only the height is fixed; the width comes from the base delegate.
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}

QWidget* TBookmarkDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName("Ed_Name");
    editor->setMaxLength(kMaxNameLength);
    editor->setFrame(false);
    return editor;
}

void TBookmarkDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString name = static_cast<QLineEdit*>(editor)->text();
    // An empty text or an unchanged name leaves the model alone, so closing the editor without a
    // change writes nothing.
    if (!name.isEmpty() && name != index.data(Qt::EditRole).toString()) {
        model->setData(index, name, Qt::EditRole);
    }
}

void TBookmarkDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    // The editor covers the whole cell, the same rectangle the current-row frame is drawn on.
    editor->setGeometry(option.rect);
}
