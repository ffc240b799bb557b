#pragma once
// The list of bookmarks ("Str_Book"): a slow second click on the current row opens its name editor,
// a double click jumps to the bookmark, and a row dragged within the list is dropped onto the row
// under the pointer (the last row below the rows), which asks the owner to move it there.
#include <QListView>

#include <functional>

class TBookmarkGrid : public QListView {
public:
    // (from row, to row), only when both differ.
    using MoveRequest = std::function<void(int from, int to)>;

    TBookmarkGrid(MoveRequest move, QWidget* parent);

    // The row a drop at this point of the viewport goes to; -1 without rows.
    int DropRowAt(QPoint point) const;
    // Moves the current row to the row under the point.
    void DropAt(QPoint point);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MoveRequest move_;
};
