#pragma once
// Draws a filter list row: the Add box in blue and the Block box in red (both grey in a disabled list;
// a patch has no Block box) with a check inside a set mark, then a bold "[Add] " in blue or "[Block] "
// in red when a mark is set, then the name.
#include <QStyledItemDelegate>

class TFilterMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
