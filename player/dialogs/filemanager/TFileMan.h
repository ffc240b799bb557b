#pragma once
// The file manager: a folder tree (the desktop, the media and disc-image folders, the history and the
// computer's volumes) beside the list of the selected folder's media files. From it files are played,
// added to the play queue (menu, middle click, drag onto the playlist button or window) and their media
// information shown; files dropped on it from other programs are queued. It opens wide enough for the
// tree and the list's columns, the tree's pane widens for the names of the folders opened in it, and its
// sizing border resizes it.
#include "player/dialogs/filemanager/FileManTreeImages.h"
#include "player/dialogs/filemanager/IFileManHost.h"
#include "subtitles/translator/TStringCollection.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAbstractItemView;
class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QContextMenuEvent;
class QMimeData;
class QStackedWidget;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class TFileListModel;

class TFileMan : public QWidget {
public:
    // The current path while the history is shown.
    static constexpr const char* kHistoryPath = "::History::";
    // View styles of the list (the settings' "ViewStyle").
    enum ViewStyle { kIcons = 1, kSmallIcons = 2, kList = 3, kDetails = 4 };
    // The narrowest the tree and the list may be made beside each other.
    static constexpr int kMinimumPaneWidth = 150;
    // The height the form opens at until it keeps a place of its own.
    static constexpr int kDefaultHeight = 420;

    explicit TFileMan(IFileManHost& host, QWidget* parent = nullptr);
    ~TFileMan() override;

    // Shows the form at the folder (the main window's "File Manager" command).
    void ShowAt(const QString& path);
    // Selects the tree node of an absolute folder path, expanding the way there.
    void GoToFolder(const QString& path);
    // The tree again from its roots.
    void RebuildTree();
    // The history again when it is shown (after the history changed).
    void RefreshHistory();
    // Queues the existing files a drop from another program names.
    void QueueDroppedFiles(const QMimeData& data);
    // The selected node listed again.
    void RefreshList();

    QString CurrentPath() const { return currentPath_; }
    int32_t SortColumn() const { return sortColumn_; }
    void SetViewStyle(int style);
    int CurrentViewStyle() const;
    TFileListModel& Model() const { return *model_; }
    TStringCollection& Strings() { return strings_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum NodeType {
        kDesktopNode,
        kMediaNode,
        kDiscImageNode,
        kHistoryNode,
        kComputerNode,
        kVolumeNode,
        kFolderNode
    };

    void BuildForm();
    QWidget* BuildTitle();
    QWidget* BuildList();
    void BuildActions();
    void BuildPopup();
    void FitFoldersToNames();
    void FitSizeToPanes();
    void WidenFolders(int wanted);
    void ScrollToName(QTreeWidgetItem* node);
    void ReadSettings();
    void WriteSettings() const;
    void RememberCurrentPath();

    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, const QString& path, NodeType type,
                             const QIcon& image);
    // A root of a folder of the settings, named by the text of that key.
    QTreeWidgetItem* AddRootFolder(QTreeWidgetItem* parent, const char* textKey, const QString& folder,
                                   NodeType type, FileManTreeImages::Index image);
    // The text of the string collection's key.
    QString Text(const char* key) const;
    void FillNode(QTreeWidgetItem* node);
    void ShowNode(QTreeWidgetItem* node);
    void ShowFolder(const QString& path);
    void ShowHistory();
    void ShowVolumes();
    QTreeWidgetItem* WalkTo(const QString& path);
    void SelectNode(QTreeWidgetItem* node);

    QAbstractItemView* ActiveView() const;
    std::vector<int> SelectedRows() const;
    std::optional<int> CurrentRow() const;
    void OpenSelected();
    // The current row's folder is entered; a file goes to `openFile`.
    void OpenCurrent(const std::function<void(const QString&)>& openFile);
    void AddSelectedToPlaylist();
    void AddNodeToPlaylist();
    void ClearHistory();
    void ShowProperties();
    void HeaderClicked(int section);
    void MiddleClick(QAbstractItemView* view, QPoint position);
    void SelectForMenu(QAbstractItemView* view, const QContextMenuEvent& event);
    void StartTreeDrag();

    IFileManHost& host_;
    TFileListModel* model_;
    // Draws the popup menu in the programs' menu look.
    // The texts of the tree's roots and of the playlist question, translated as the other forms'.
    TStringCollection strings_{"FileMan"};
    QString currentPath_;
    int32_t sortColumn_ = 1;
    bool rebuilding_ = false;
    bool silenced_ = false;
    QTreeWidgetItem* dragNode_ = nullptr;
    QPoint dragStart_;
    QPoint grabOffset_;
    bool movingWindow_ = false;

    QLineEdit* Ed_Path = nullptr;
    QLineEdit* Ed_Filter = nullptr;
    QTreeWidget* Tr_File = nullptr;
    QStackedWidget* Lv_FileList = nullptr;
    QListView* listView_ = nullptr;
    QTreeView* detailsView_ = nullptr;
    QToolButton* Bt_ShowPlaylist = nullptr;
    QLabel* Lb_Close = nullptr;
    QWidget* Pn_Title = nullptr;
    QWidget* Pn_FileMan = nullptr;
    QMenu* FileListPopup = nullptr;
    QActionGroup* viewStyles_ = nullptr;
    QAction* Ac_OpenFile = nullptr;
    QAction* Ac_AddFileToPlayList = nullptr;
    QAction* Ac_AddDirectoryToPlayList = nullptr;
    QAction* Ac_ShowDirectories = nullptr;
    QAction* Ac_ShowAllFiles = nullptr;
    QAction* Ac_ClearHistory = nullptr;
    QAction* Ac_ShowProp = nullptr;
};
