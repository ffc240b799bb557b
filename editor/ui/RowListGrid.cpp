/*
 * MakeGrid builds the grid and its popup menu, "PopupMenu1". AddAction puts each action on the
 * grid, in that popup and in the caller's vector, which FindAction searches. PopupMenu finds the
 * menu again among the grid's direct children by that name.
 */
#include "editor/ui/RowListGrid.h"

#include "editor/ui/FormAction.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableWidget>

namespace row_list {

QTableWidget* MakeGrid(QWidget& owner, const char* name, QAbstractItemDelegate* delegate) {
    auto* grid = new QTableWidget(&owner);
    grid->setObjectName(name);
    grid->setColumnCount(1);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // A zero minimum lets the delegate make rows lower than the header's default minimum.
    grid->verticalHeader()->setMinimumSectionSize(0);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setShowGrid(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setItemDelegate(delegate);
    // The grid's actions pop up in a menu of their own.
    auto* popup = new QMenu(grid);
    popup->setObjectName("PopupMenu1");
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, popup,
                     [grid, popup](const QPoint& at) { popup->popup(grid->viewport()->mapToGlobal(at)); });
    // Mouse events arrive at the viewport and other events at the grid itself, so both are
    // filtered.
    grid->viewport()->installEventFilter(&owner);
    grid->installEventFilter(&owner);
    return grid;
}

QAction* AddAction(QTableWidget& grid, std::vector<QAction*>& actions, const char* name,
                   const QString& caption, const QKeySequence& key, std::function<void()> handler) {
    // The action belongs to the grid's parent. WindowShortcut lets its key work anywhere in that
    // window.
    QAction* action =
        NewFormAction(grid.parent(), name, caption, key, Qt::WindowShortcut, std::move(handler));
    grid.addAction(action);
    PopupMenu(grid)->addAction(action);
    actions.push_back(action);
    return action;
}

QMenu* PopupMenu(const QTableWidget& grid) {
    return grid.findChild<QMenu*>("PopupMenu1", Qt::FindDirectChildrenOnly);
}

// Gives the first match, or nullptr.
QAction* FindAction(const std::vector<QAction*>& actions, const char* name) {
    for (QAction* action : actions) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

void ReturnToRow(QTableWidget& grid, int row) {
    if (row < 0 || row >= grid.rowCount()) {
        return;
    }
    // Signals stay blocked until the end of scope, so handlers do not see the return as a new
    // choice.
    const QSignalBlocker blocker(grid);
    grid.setCurrentCell(row, 0);
}

} // namespace row_list
