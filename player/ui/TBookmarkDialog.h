#pragma once
// The main window's side of the bookmark manager: what the manager uses of the main window, the
// command that shows and hides it, and its binding to the player's bookmark controller.
#include "player/dialogs/bookmarks/IBookmarkHost.h"

class TBookMark;
class TBookmarkControl;
class TDVDMain;

class TBookmarkDialog : public IBookmarkHost {
public:
    explicit TBookmarkDialog(TDVDMain& main);

    // The form as the start makes it; it binds the command that shows it (null unbinds).
    void SetBookMark(TBookMark* bookMark);
    TBookMark* BookMark() const { return bookMark_; }
    // The player's bookmark controller, or none while there is no player.
    void BindControl(TBookmarkControl* control);
    // Closes the manager when it is shown, else shows it.
    void Toggle();

    // IBookmarkHost
    QAction* AddBookmarkAction() override;
    void DisableShortcuts() override;
    void EnableShortcuts() override;
    bool Confirm(const QString& question) override;
    void ShowError(const QString& text) override;
    void LoadFormPosition(QWidget* form) override;
    void SaveFormPosition(const QWidget* form) override;

private:
    TDVDMain& main_;
    TBookMark* bookMark_ = nullptr;
};
