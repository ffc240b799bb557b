#pragma once
// Lets the user resize the rows of a grid whose row header is hidden, as a draw grid allows it: the
// line below a row, taken in the grid's first (fixed) column, is dragged up or down. The cursor shows
// the vertical split while over such a line. The release goes on to the grid, whose owner sees the
// new heights there.
#include <QObject>

class QTableView;
class QWidget;

class TGridRowSizer : public QObject {
public:
    // How near to a row's lower line (pixels) a press takes that line.
    static constexpr int kGrip = 3;
    static constexpr int kMinRowHeight = 10;

    // Watches the grid's viewport; lives as the grid's child.
    explicit TGridRowSizer(QTableView& grid);

    bool Resizing() const { return row_ >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The row whose lower line is at the point, in the first column; -1 when none.
    int RowLineAt(const QPoint& point) const;

    QTableView& grid_;
    QWidget* viewport_;
    int row_ = -1;
    int grabY_ = 0;
    int grabHeight_ = 0;
};
