#pragma once
// What the bookmark manager uses of the player's main window: its "add a bookmark here" action, the
// shortcuts it switches off while the manager has the focus, the question before a deletion, the
// error box and the manager's place in "Form Pos.ini".
#include <QString>

class QAction;
class QWidget;

class IBookmarkHost {
public:
    virtual ~IBookmarkHost() = default;
    // The main window's action that adds a bookmark at the playing position; null when it has none.
    virtual QAction* AddBookmarkAction() = 0;
    virtual void DisableShortcuts() = 0;
    virtual void EnableShortcuts() = 0;
    // A yes/no question; true for yes.
    virtual bool Confirm(const QString& question) = 0;
    virtual void ShowError(const QString& text) = 0;
    virtual void LoadFormPosition(QWidget* form) = 0;
    virtual void SaveFormPosition(const QWidget* form) = 0;
};
