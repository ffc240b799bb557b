#pragma once
// What the profile list and the tool-scripts list share: a one-column grid of owner-drawn rows (no
// headers, no grid lines, one row selected at a time, not editable, its actions in a popup menu drawn
// as the editor's other menus) whose own and viewport events go to the owner's event filter, and the
// grid's named actions.
#include <functional>
#include <vector>

class QAbstractItemDelegate;
class QAction;
class QKeySequence;
class QMenu;
class QString;
class QTableWidget;
class QWidget;

namespace row_list {

// Makes the grid as a child of `owner`, its rows drawn by `delegate`.
QTableWidget* MakeGrid(QWidget& owner, const char* name, QAbstractItemDelegate* delegate);
// Adds a named action to the grid's context menu and to `actions`; an empty handler leaves the action
// unconnected.
QAction* AddAction(QTableWidget& grid, std::vector<QAction*>& actions, const char* name,
                   const QString& caption, const QKeySequence& key, std::function<void()> handler);
// The grid's popup menu ("PopupMenu1").
QMenu* PopupMenu(const QTableWidget& grid);
// The action of that name, or none.
QAction* FindAction(const std::vector<QAction*>& actions, const char* name);
// The row becomes current again without the grid's signals (a click refused after the press moved
// the current row); nothing for a row out of range.
void ReturnToRow(QTableWidget& grid, int row);

} // namespace row_list
