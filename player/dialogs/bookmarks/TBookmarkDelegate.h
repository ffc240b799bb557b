#pragma once
// Draws the bookmark rows: the name 15 pixels in on a pale cell framed by the grid line, the
// start-up bookmark light on grey, the current row framed in green. Its editor is the name edit
// "Ed_Name" (at most 70 characters), which stores only a changed name that is not empty.
#include <QStyledItemDelegate>

class TBookmarkDelegate : public QStyledItemDelegate {
public:
    static constexpr int kMaxNameLength = 70;
    static constexpr int kTextIndent = 15;
    static constexpr int kTextTop = 2;
    static constexpr int kRowHeight = 17;
    static const QColor kBackground;
    static const QColor kGridLine; // also the start-up row's fill
    static const QColor kText;
    static const QColor kCurrentFrame;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};
