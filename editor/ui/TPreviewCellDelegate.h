#pragma once
// The painter of the events preview's cells: each cell is drawn by the form, the grid only lays them
// out.
#include <QStyledItemDelegate>

#include <functional>

class TPreviewCellDelegate : public QStyledItemDelegate {
public:
    using TPaint =
        std::function<void(QPainter& painter, const QRect& cell, int row, int column, bool current)>;

    TPreviewCellDelegate(TPaint paint, QObject* parent)
        : QStyledItemDelegate(parent), paint_(std::move(paint)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    TPaint paint_;
};
