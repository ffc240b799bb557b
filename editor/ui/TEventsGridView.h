#pragma once
// The events grid's view: a table whose moves of the current cell (a click, the keys, a new row made
// current) scroll it up and down only. The text column is wider than most windows: scrolling it into
// view would push the number, times and style out to the left, so the grid keeps its first columns in
// view and scrolls sideways only when the user moves the scroll bar. Home and End go to the first and
// the last row, as in a grid that selects whole rows.
//
// Every change of the current row or of the selection is reported, whatever made it: the mouse, the
// keys, the grid's actions or code. A change made while the view handles an event of its own (a key,
// a mouse press, which makes the row current before it selects it) is reported once that event is
// handled whole, saying whether it was a left button press; a change made from outside is reported at
// once. A press whose move the report refuses ends its gesture there: the menu it would open does not.
#include <QTableView>

#include <functional>

class TEventsGridView : public QTableView {
public:
    using QTableView::QTableView;

    // Runs after each change of the current index or of the selection (none: nothing runs), told
    // whether a left button press on the grid made it; answers false when it refused the move.
    void OnSelectionMoved(std::function<bool(bool leftPress)> moved) { moved_ = std::move(moved); }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // Runs the view's own handling of an event, then reports a move it made.
    bool Handle(const QEvent& event, const std::function<bool()>& handling);
    void Moved();

    std::function<bool(bool)> moved_;
    int handling_ = 0;
    bool movedMeanwhile_ = false;
    // The event handled whole before a move is reported is a left button press.
    bool leftPress_ = false;
    // The last mouse press's move was refused: the context menu of that press does not open.
    bool pressRefused_ = false;
};
