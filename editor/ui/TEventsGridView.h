#pragma once
// The events grid's view: a table whose moves of the current cell (a click, the keys, a new row made
// current) scroll it up and down only. The text column is wider than most windows: scrolling it into
// view would push the number, times and style out to the left, so the grid keeps its first columns in
// view and scrolls sideways only when the user moves the scroll bar.
#include <QTableView>

class TEventsGridView : public QTableView {
public:
    using QTableView::QTableView;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
};
