#pragma once
// The playlist window: a stay-on-top tool window without a system caption that shows the main window's
// play queue in a grid and lets the user add, remove, reorder, rename and play its items, attach subtitle
// profiles to them, and open and save playlist files. The main window and the command scripts change the
// queue through its operations so that the grid follows the list. Its column widths are kept in the
// settings from one window to the next, each at least as wide as its header; the window opens wide enough
// for them all and its sizing border resizes it. The queue itself is the host's.
#include "player/dialogs/TCaptionlessDialog.h"
#include "player/scripting/IScriptPlaylistWindow.h"
#include "subtitles/translator/TStringCollection.h"

#include <QStyle>

#include <functional>
#include <string>
#include <vector>

class IPlaylistHost;
class QAction;
class QMenu;
class QTableView;
class QTimer;
class TPlaylistModel;

class TPlaylist : public TCaptionlessDialog, public IScriptPlaylistWindow {
public:
    // Additions are drawn once, this long after the last of a burst.
    static constexpr int kRefreshDelayMs = 300;
    static constexpr int kMinimumSize = 290;
    // Default widths of the media, duration, profile and title columns ("PlayListCol1" to "4").
    static constexpr int kDefaultWidths[4] = {200, 50, 180, 20};

    explicit TPlaylist(IPlaylistHost& host, QWidget* owner = nullptr);
    ~TPlaylist() override;

    // Adds one file at the end (a playlist file expands into its items); a profile (".zds") is attached
    // to the item at the drop row instead. False for a missing path, a path that names no file, an
    // extension the file-type table does not know, or a profile with no item to attach it to.
    bool AddFile(const char16_t* path) override;
    // Every file of a media kind found directly in the folder, by name (PlaylistFolderFiles).
    void AddFolder(const std::u16string& folder);
    // Removes the item (a negative index: every item); the item being played is stopped first.
    void DeleteItem(int32_t index) override;
    void MoveItem(int32_t from, int32_t to) override;
    void LoadList(const char16_t* path) override;
    bool SaveList(const char16_t* path) override;
    int32_t IndexOfFile(const char16_t* path) override;
    void RefreshGrid();
    // The list changed behind the window: the grid follows once a burst of changes is over.
    void RefreshSoon();
    // Files and folders dropped on the item at `row` (0-based; -1 off the items): each added, a profile
    // attached to that item; the drop row holds only while they are added. False when a file was refused.
    bool DropFiles(int row, const QStringList& files);
    int DropRow() const { return dropRow_; }

    // The handlers of the window's actions.
    void Ac_ClearPlayListExecute();
    void Ac_OpenPlayListExecute();
    void Ac_SavePlayListExecute();
    void Ac_RemoveProfileExecute();
    void Ac_ShowPropExecute();

    QTableView* Grid() const { return grid_; }
    TPlaylistModel& Model() const { return *model_; }
    QTimer* AutoRefreshTimer() const { return autoRefresh_; }
    TStringCollection& Strings() { return strings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* MakeAction(const char* name, const char* text, void (TPlaylist::*handler)());
    void BuildTitleButtons();
    void ApplyStyleIcons();
    void BuildGrid();
    void ReadColumnWidths();
    void FitWidthToColumns();
    void WriteColumnWidths();
    bool AttachProfile(const std::u16string& path);
    void Append(const std::u16string& path);
    int32_t CurrentRow() const;

    IPlaylistHost& host_;
    // The popup's look, as the other menus of the program have it.
    TPlaylistModel* model_;
    QTableView* grid_ = nullptr;
    QTimer* autoRefresh_;
    QMenu* popup_ = nullptr;
    TStringCollection strings_{"Playlist"};
    int dropRow_ = -1;
    // Title buttons and actions waiting for their style icon until the window first shows.
    struct TStyleIcon {
        std::function<void(const QIcon&)> apply;
        QStyle::StandardPixmap icon;
    };
    std::vector<TStyleIcon> styleIcons_;
};
