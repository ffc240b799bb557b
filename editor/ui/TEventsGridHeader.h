#pragma once
// The events grid's header row, drawn as the grid draws its cells rather than in the desktop style: a
// grey (#A2A4A1) cell one pixel larger on every side, with the column's title in Verdana 8 in
// #FBFCF9 at its left and top plus 2.
#include <QHeaderView>

class TEventsGridHeader : public QHeaderView {
public:
    static const QColor kFill;
    static const QColor kText;

    explicit TEventsGridHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
