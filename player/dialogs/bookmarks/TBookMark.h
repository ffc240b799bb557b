#pragma once
// The bookmark manager: a small captionless tool window listing the bookmarks of the disc or file
// being played. A double click (or Enter) plays from a bookmark; Insert and "Add Bookmark" add one at
// the playing position; a slow second click renames in place; dragging reorders; Delete removes one
// after asking; the popup also sets the start-up bookmark. Every change goes to the bookmark
// controller, which stores it and tells the window (event 23) to show its list again. The window is
// never narrower than its longest bookmark name, so every name is read whole.
#include "player/dialogs/TCaptionlessDialog.h"

#include <cstdint>

class IBookmarkHost;
class QLabel;
class QMenu;
class TBookmarkControl;
class TBookmarkGrid;
class TBookmarkModel;

class TBookMark : public TCaptionlessDialog {
public:
    static constexpr uint32_t kListenerTag = 1;
    static constexpr int kMinimumWidth = 150;
    static constexpr int kMinimumHeight = 60;

    explicit TBookMark(IBookmarkHost& host, QWidget* owner = nullptr);
    ~TBookMark() override;

    // With a controller, listens to it from now on; in any case shows its list again (hidden while
    // empty, or without a controller).
    void Bind(TBookmarkControl* control);
    // Stops listening to the controller, which is about to go, and empties the list.
    void Unbind();
    static uint8_t OnBookmarksChanged(void* userData, uint32_t tag, uint32_t event, intptr_t a, intptr_t b,
                                      intptr_t c);

    // The operations on the current row; nothing without one.
    void GoToCurrent();
    void DeleteCurrent();
    void RenameCurrent();
    void ToggleStartupOfCurrent();
    void AddBookmark();
    // Moves a bookmark to another row's place.
    void Move(int from, int to);

    TBookmarkGrid* Grid() const { return grid_; }
    QMenu* Popup() const { return popup_; }
    QLabel* AddLabel() const { return addLabel_; }
    QLabel* CloseLabel() const { return closeLabel_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* MakePopup();
    void Refresh();
    void FitWidthToNames();
    int CurrentRow() const;
    bool EditorHasFocus() const;

    IBookmarkHost& host_;
    // The popup's look, as the other menus of the program have it.
    TBookmarkControl* control_ = nullptr;
    TBookmarkModel* model_;
    TBookmarkGrid* grid_;
    QLabel* addLabel_;
    QLabel* closeLabel_;
    QMenu* popup_;
    // The current row while the list is refreshed.
    int keptRow_ = 0;
};
