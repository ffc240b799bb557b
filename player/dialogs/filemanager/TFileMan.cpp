/*
 * A frameless tool window that browses folders in a tree beside a file list and hands the chosen
 * files to its host to open, queue or show information about. The tree has a root with media,
 * disc-image, history and computer nodes below it, and volumes under the computer node. Folder
 * nodes read their subfolders only when first expanded. Making a node current sets currentPath_
 * and lists that folder, the volumes or the history into the shared model, sorted by sortColumn_.
 * The flags rebuilding_ and silenced_ stop rebuilds and path walks from filling nodes, fitting the
 * pane or listing folders at each step. Settings are read in the constructor and written in the
 * destructor.
 */
#include "player/dialogs/filemanager/TFileMan.h"

#include "foundation/IniFile.h"
#include "player/dialogs/FolderTreeStrings.h"
#include "player/dialogs/TDottedSplitter.h"
#include "player/dialogs/filemanager/FileListSort.h"
#include "player/dialogs/filemanager/FileManTreeImages.h"
#include "player/dialogs/filemanager/ShellNamespace.h"
#include "player/dialogs/filemanager/TFileListModel.h"
#include "shared_ui/windows/ShowInFront.h"
#include "shared_ui/windows/TEdgeResize.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

namespace {

// Every setting of the form is kept under this one section of the host's settings file.
constexpr const char* kSection = "PlayList";
// Per-node data in column 0: the folder path (empty for nodes that list no folder), the NodeType,
// and whether the subfolders have already been read.
constexpr int kPathRole = Qt::UserRole;
constexpr int kTypeRole = Qt::UserRole + 1;
constexpr int kFilledRole = Qt::UserRole + 2;
// How far, in pixels, the mouse must move on either axis from the press, with the left button
// held, before a tree node is dragged.
constexpr int kDragDistance = 8;
// Detail column widths used until the settings give their own. They are also summed to size the
// form.
constexpr std::array<int, 4> kDefaultColumnWidths = {175, 75, 150, 100};
// Menu texts for the styles kIcons to kDetails, indexed by style minus 1.
constexpr std::array<const char*, 4> kViewStyleTexts = {"Icon", "Small Icon", "List", "Details"};

QString NodePath(const QTreeWidgetItem* node) {
    return node != nullptr ? node->data(0, kPathRole).toString() : QString();
}

// Expects a node that is not null.
int TypeOf(const QTreeWidgetItem* node) {
    return node->data(0, kTypeRole).toInt();
}

// Cleans a path so it compares equal to paths cleaned the same way in GoToFolder; an empty path
// stays empty.
QString CleanFolder(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

// Empty for drags that do not carry the source type. The form's own drags carry it, holding "list"
// or "tree".
QString SourceOf(const QMimeData* data) {
    return data != nullptr ? QString::fromLatin1(data->data(TFileListModel::kSourceMimeType)) : QString();
}

} // namespace

// The order matters. The actions exist before the form and popup that use them. The views exist
// before ReadSettings sets their widths and style. FitSizeToPanes reads those widths before the
// host loads the form's position.
TFileMan::TFileMan(IFileManHost& host, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), host_(host), model_(new TFileListModel(this)) {
    setObjectName("FileMan");
    AddFolderTreeStrings(strings_);
    setWindowTitle("Filemanager");
    setMinimumSize(290, 290);
    setAcceptDrops(true);
    BuildActions();
    BuildForm();
    BuildPopup();
    new TEdgeResize(this);
    ReadSettings();
    FitSizeToPanes();
    host_.LoadFormPosition(this);
}

// The current folder is remembered and the settings are written while the widgets they read from
// still exist.
TFileMan::~TFileMan() {
    RememberCurrentPath();
    WriteSettings();
    host_.SaveFormPosition(this);
}

void TFileMan::BuildActions() {
    // Each action is owned by the form and added to it; a null handler leaves the action
    // unconnected.
    auto make = [this](const char* name, const char* text, void (TFileMan::*run)()) {
        auto* action = new QAction(QString::fromLatin1(text), this);
        action->setObjectName(name);
        if (run != nullptr) {
            connect(action, &QAction::triggered, this, run);
        }
        addAction(action);
        return action;
    };
    Ac_OpenFile = make("Ac_OpenFile", "Open File", &TFileMan::OpenSelected);
    Ac_AddFileToPlayList = make("Ac_AddFileToPlayList", "Add To Playlist", &TFileMan::AddSelectedToPlaylist);
    Ac_AddDirectoryToPlayList =
        make("Ac_AddDirectoryToPlayList", "Add To Playlist", &TFileMan::AddNodeToPlaylist);
    // Toggling either option relists the current node with the new options.
    Ac_ShowDirectories = make("Ac_ShowDirectories", "Show Directories", &TFileMan::RefreshList);
    Ac_ShowAllFiles = make("Ac_ShowAllFiles", "Show All Files", &TFileMan::RefreshList);
    Ac_ClearHistory = make("Ac_ClearHistory", "Clear History", &TFileMan::ClearHistory);
    Ac_ShowProp = make("Ac_ShowProp", "Show Properties", &TFileMan::ShowProperties);
    Ac_ShowDirectories->setCheckable(true);
    Ac_ShowAllFiles->setCheckable(true);
}

void TFileMan::BuildForm() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(BuildTitle());

    Ed_Path = new QLineEdit(this);
    Ed_Path->setObjectName("Ed_Path");
    // Return in the edit box and the hidden Bt_GoToPath button both walk the tree to the typed
    // text; GoToFolder ignores empty or relative text.
    connect(Ed_Path, &QLineEdit::returnPressed, this, [this] { GoToFolder(Ed_Path->text()); });
    layout->addWidget(Ed_Path);
    auto* goToPath = new QPushButton(this);
    goToPath->setObjectName("Bt_GoToPath");
    goToPath->hide();
    connect(goToPath, &QPushButton::clicked, this, [this] { GoToFolder(Ed_Path->text()); });
    auto* cancel = new QPushButton(this);
    cancel->setObjectName("Bt_Cancel");
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* splitter = new TDottedSplitter(Qt::Horizontal, this);
    splitter->setObjectName("Splitter2");
    splitter->setChildrenCollapsible(false);
    auto* folders = new QWidget(splitter);
    folders->setObjectName("Pn_Folders");
    folders->setMinimumWidth(kMinimumPaneWidth);
    auto* foldersLayout = new QVBoxLayout(folders);
    foldersLayout->setContentsMargins(0, 0, 0, 0);
    Tr_File = new QTreeWidget(folders);
    Tr_File->setObjectName("Tr_File");
    Tr_File->setHeaderHidden(true);
    Tr_File->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The viewport filter watches presses and moves so that a node can be dragged out of the tree.
    Tr_File->viewport()->installEventFilter(this);
    // Names are never cut: the column is as wide as the widest name, scrolled to when the pane is narrower.
    Tr_File->header()->setStretchLastSection(false);
    Tr_File->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Expanding a node reads its subfolders the first time. FillNode does nothing during a
    // rebuild, and during a walk the pane is fitted once at the end rather than at each step.
    connect(Tr_File, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        FillNode(node);
        if (!rebuilding_ && !silenced_) {
            FitFoldersToNames(); // a path walk fits them once at its end
        }
    });
    connect(Tr_File, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (node->parent() == nullptr) {
            node->setExpanded(true); // the root never collapses
        }
    });
    connect(Tr_File, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ShowNode(node); });
    foldersLayout->addWidget(Tr_File);

    auto* right = new QWidget(splitter);
    right->setObjectName("Pn_Right");
    right->setMinimumWidth(kMinimumPaneWidth);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(BuildList());
    splitter->addWidget(folders);
    splitter->addWidget(right);
    // These sizes only apply at the start; FitSizeToPanes replaces them.
    splitter->setSizes({140, 400});
    layout->addWidget(splitter, 1);
}

QWidget* TFileMan::BuildTitle() {
    Pn_Title = new QWidget(this);
    Pn_Title->setObjectName("Pn_Title");
    Pn_Title->installEventFilter(this);
    auto* layout = new QHBoxLayout(Pn_Title);
    layout->setContentsMargins(4, 0, 4, 0);
    auto* caption = new QLabel("Filemanager", Pn_Title);
    caption->setObjectName("Lb_Caption");
    // The caption lets mouse events through, so presses on it reach Pn_Title's filter and move the
    // window.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    Lb_Close = new QLabel(" x ", Pn_Title);
    Lb_Close->setObjectName("Lb_Close");
    Lb_Close->setStyleSheet("color: #0000ff");
    // Hover attributes make HoverEnter and HoverLeave reach the filter, which recolours the label.
    Lb_Close->setAttribute(Qt::WA_Hover);
    Lb_Close->installEventFilter(this);
    layout->addWidget(caption, 1);
    layout->addWidget(Lb_Close);
    return Pn_Title;
}

QWidget* TFileMan::BuildList() {
    Pn_FileMan = new QWidget(this);
    Pn_FileMan->setObjectName("Pn_FileMan");
    auto* layout = new QVBoxLayout(Pn_FileMan);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QWidget(Pn_FileMan);
    filter->setObjectName("Pn_Filter");
    auto* filterLayout = new QHBoxLayout(filter);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    auto* filterLabel = new QLabel("Filter", filter);
    filterLabel->setObjectName("Lb_Filters");
    Ed_Filter = new QLineEdit(filter);
    Ed_Filter->setObjectName("Ed_Filter");
    connect(Ed_Filter, &QLineEdit::textChanged, this, &TFileMan::RefreshList);
    Bt_ShowPlaylist = new QToolButton(filter);
    Bt_ShowPlaylist->setObjectName("Bt_ShowPlaylist");
    Bt_ShowPlaylist->setText("Playlist");
    Bt_ShowPlaylist->setAutoRaise(true);
    // Drags onto this button are handled in eventFilter, which accepts only the form's own drags.
    Bt_ShowPlaylist->setAcceptDrops(true);
    Bt_ShowPlaylist->installEventFilter(this);
    connect(Bt_ShowPlaylist, &QToolButton::clicked, this, [this] { host_.ShowPlaylist(); });
    filterLayout->addWidget(filterLabel);
    filterLayout->addWidget(Ed_Filter, 1);
    filterLayout->addWidget(Bt_ShowPlaylist);
    layout->addWidget(filter);

    Lv_FileList = new QStackedWidget(Pn_FileMan);
    Lv_FileList->setObjectName("Lv_FileList");
    listView_ = new QListView(Lv_FileList);
    detailsView_ = new QTreeView(Lv_FileList);
    detailsView_->setRootIsDecorated(false);
    detailsView_->setUniformRowHeights(true);
    detailsView_->header()->setSectionsClickable(true);
    detailsView_->header()->setSortIndicatorShown(false);
    connect(detailsView_->header(), &QHeaderView::sectionClicked, this, &TFileMan::HeaderClicked);
    // Both views show the same model and so the same items, but each keeps its own selection. Only
    // the view in front of the stack is seen, and ActiveView picks it.
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(detailsView_)}) {
        view->setModel(model_);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setDragEnabled(true);
        view->setDragDropMode(QAbstractItemView::DragOnly);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->viewport()->installEventFilter(this);
        // A double-click acts on the current row through OpenSelected rather than on the clicked
        // index.
        connect(view, &QAbstractItemView::doubleClicked, this, &TFileMan::OpenSelected);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](QPoint at) { FileListPopup->popup(view->viewport()->mapToGlobal(at)); });
        Lv_FileList->addWidget(view);
    }
    for (int column = 0; column < 4; ++column) {
        detailsView_->setColumnWidth(column, kDefaultColumnWidths[static_cast<std::size_t>(column)]);
    }
    layout->addWidget(Lv_FileList, 1);
    return Pn_FileMan;
}

void TFileMan::BuildPopup() {
    FileListPopup = new QMenu(this);
    FileListPopup->setObjectName("FileListPopup");
    FileListPopup->addAction(Ac_OpenFile);
    FileListPopup->addSeparator();
    FileListPopup->addAction(Ac_AddFileToPlayList);
    FileListPopup->addSeparator();
    FileListPopup->addAction(Ac_ClearHistory);
    FileListPopup->addSeparator();
    QMenu* view = FileListPopup->addMenu("View");
    viewStyles_ = new QActionGroup(this);
    for (int style = kIcons; style <= kDetails; ++style) {
        QAction* item =
            view->addAction(QString::fromLatin1(kViewStyleTexts[static_cast<std::size_t>(style - 1)]));
        item->setCheckable(true);
        item->setData(style);
        viewStyles_->addAction(item);
        connect(item, &QAction::triggered, this, [this, style] { SetViewStyle(style); });
    }
    view->addAction(Ac_ShowDirectories);
    view->addAction(Ac_ShowAllFiles);
    FileListPopup->addSeparator();
    FileListPopup->addAction(Ac_ShowProp);
}

void TFileMan::ReadSettings() {
    IniFile ini;
    ini.Load(host_.SettingsFile().toStdString().c_str());
    // Missing keys fall back to these defaults: both options off, list height 160, sort column 1,
    // the default column widths, the list style, and a tree pane 140 wide.
    Ac_ShowDirectories->setChecked(ini.ReadInteger(kSection, "ShowDirectory", 0) != 0);
    Ac_ShowAllFiles->setChecked(ini.ReadInteger(kSection, "ShowAllFiles", 0) != 0);
    Pn_FileMan->resize(Pn_FileMan->width(), ini.ReadInteger(kSection, "FileManHeight", 160));
    sortColumn_ = FileListSort::ValidColumn(ini.ReadInteger(kSection, "SortColumn", 1));
    for (int column = 0; column < 4; ++column) {
        // Keys PlayListDetailCol1 to PlayListDetailCol4 use the same 1-based numbering as
        // WriteSettings.
        const std::string key = "PlayListDetailCol" + std::to_string(column + 1);
        const int width =
            ini.ReadInteger(kSection, key, kDefaultColumnWidths[static_cast<std::size_t>(column)]);
        // A negative stored width becomes 0.
        detailsView_->setColumnWidth(column, std::max(width, 0));
    }
    SetViewStyle(ini.ReadInteger(kSection, "ViewStyle", kList));
    // The width goes to the tree's pane, which FitSizeToPanes reads next.
    Tr_File->parentWidget()->resize(ini.ReadInteger(kSection, "TrFileWidth", 140), Tr_File->height());
}

// Until a place of its own is kept, the form opens with the tree's pane as wide as the settings keep it and
// the list beside it wide enough for its four columns.
void TFileMan::FitSizeToPanes() {
    auto* splitter = findChild<QSplitter*>("Splitter2");
    int columns = 0;
    for (int column = 0; column < 4; ++column) {
        columns += detailsView_->columnWidth(column);
    }
    // The list needs room for the four columns, both frame edges and a vertical scroll bar. With
    // the default widths that is 175+75+150+100 = 500, plus the frame and the bar.
    const int list =
        columns + 2 * detailsView_->frameWidth() + detailsView_->verticalScrollBar()->sizeHint().width();
    // The pane never starts narrower than the minimum pane width.
    const int folders = std::max(Tr_File->parentWidget()->width(), kMinimumPaneWidth);
    const QMargins margins = layout()->contentsMargins();
    resize(margins.left() + folders + splitter->handleWidth() + list + margins.right(),
           std::max(sizeHint().height(), kDefaultHeight));
    // The splitter sizes are set after the resize, so the splitter keeps them within the new
    // width.
    splitter->setSizes({folders, list});
}

void TFileMan::WriteSettings() const {
    // Loading the file first keeps its other sections; only this form's keys are rewritten before
    // it is saved.
    const std::string file = host_.SettingsFile().toStdString();
    IniFile ini;
    if (!ini.Load(file.c_str())) {
        return; // an unreadable settings file is left as it is
    }
    // The flags are stored as "1" or "0", which ReadInteger reads back as non-zero or zero.
    ini.WriteString(kSection, "ShowDirectory", Ac_ShowDirectories->isChecked() ? "1" : "0");
    ini.WriteString(kSection, "ShowAllFiles", Ac_ShowAllFiles->isChecked() ? "1" : "0");
    ini.WriteInteger(kSection, "FileManHeight", Pn_FileMan->height());
    ini.WriteInteger(kSection, "SortColumn", sortColumn_);
    for (int column = 0; column < 4; ++column) {
        ini.WriteInteger(kSection, "PlayListDetailCol" + std::to_string(column + 1),
                         detailsView_->columnWidth(column));
    }
    ini.WriteInteger(kSection, "ViewStyle", CurrentViewStyle());
    ini.WriteInteger(kSection, "TrFileWidth", Tr_File->parentWidget()->width());
    ini.Save(file.c_str());
}

// An unknown style, such as 7 from a hand-edited file, becomes the list style. Details brings the
// tree view to the front. The other three styles reshape the one list view: icon mode only for
// kIcons, left-to-right flow for both icon styles, and 32-pixel icons only for kIcons.
void TFileMan::SetViewStyle(int style) {
    if (style < kIcons || style > kDetails) {
        style = kList;
    }
    // The group's check marks are set by hand, because styles also arrive from the settings
    // without a menu click.
    for (QAction* item : viewStyles_->actions()) {
        item->setChecked(item->data().toInt() == style);
    }
    if (style == kDetails) {
        Lv_FileList->setCurrentWidget(detailsView_);
        return;
    }
    listView_->setViewMode(style == kIcons ? QListView::IconMode : QListView::ListMode);
    listView_->setFlow(style == kSmallIcons || style == kIcons ? QListView::LeftToRight
                                                               : QListView::TopToBottom);
    // setViewMode resets flow, wrapping and movement, so they are set again after it on every
    // switch.
    listView_->setWrapping(true);
    listView_->setResizeMode(QListView::Adjust);
    listView_->setMovement(QListView::Static);
    listView_->setDragEnabled(true);
    const int iconSize = style == kIcons ? 32 : 16;
    listView_->setIconSize(QSize(iconSize, iconSize));
    Lv_FileList->setCurrentWidget(listView_);
}

// With nothing checked, the list style is reported.
int TFileMan::CurrentViewStyle() const {
    const QAction* checked = viewStyles_->checkedAction();
    return checked != nullptr ? checked->data().toInt() : kList;
}

void TFileMan::ShowAt(const QString& path) {
    ShowInFront(*this);
    GoToFolder(path);
    activateWindow();
}

// ----- the tree

QTreeWidgetItem* TFileMan::AddNode(QTreeWidgetItem* parent, const QString& text, const QString& path,
                                   NodeType type, const QIcon& image) {
    // Nodes with a path that has subfolders show the arrow before any children exist, since their
    // children are added only on expansion. The desktop never shows its own folders. Nodes without
    // a path show the arrow only once they have children.
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tr_File);
    node->setText(0, text);
    node->setIcon(0, image);
    node->setData(0, kPathRole, path);
    node->setData(0, kTypeRole, type);
    const bool children = !path.isEmpty() && type != kDesktopNode && ShellNamespace::HasSubfolders(path);
    node->setChildIndicatorPolicy(children ? QTreeWidgetItem::ShowIndicator
                                           : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return node;
}

QTreeWidgetItem* TFileMan::AddRootFolder(QTreeWidgetItem* parent, const char* textKey, const QString& folder,
                                         NodeType type, FileManTreeImages::Index image) {
    // A host folder that does not exist gives a node with no path: it lists nothing, is never
    // filled, and WalkTo never matches it.
    const QString path = CleanFolder(folder);
    return AddNode(parent, QString::fromStdU16String(strings_.GetText(textKey)),
                   QDir(path).exists() ? path : QString(), type, FileManTreeImages::Image(image));
}

void TFileMan::RebuildTree() {
    // Clearing and adding nodes changes the current item and expands nodes. Both flags stop that
    // from listing folders, reading subfolders or fitting the pane midway.
    rebuilding_ = true;
    silenced_ = true;
    Tr_File->setUpdatesEnabled(false);
    Tr_File->clear();
    // After clear() no node is current, so the list is emptied to match.
    model_->SetItems({});
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    using namespace FileManTreeImages;
    QTreeWidgetItem* root = AddRootFolder(nullptr, "Str_Desktop", desktop, kDesktopNode, kDesktop);
    AddRootFolder(root, "Str_Media", host_.MediaFolder(), kMediaNode, kMediaRoot);
    AddRootFolder(root, "Str_DVD", host_.DiscImageFolder(), kDiscImageNode, kMediaRoot);
    AddNode(root, Text("Str_History"), QString(), kHistoryNode, Image(kHistory));
    QTreeWidgetItem* computer = AddNode(root, Text("Str_MyComputer"), QString(), kComputerNode, QIcon());
    for (const ShellVolume& volume : host_.Volumes()) {
        AddNode(computer, volume.Name, volume.Path, kVolumeNode, DriveImage(volume.Kind));
    }
    // The roots open; folders below them fill when first opened.
    root->setExpanded(true);
    computer->setExpanded(true);
    Tr_File->setUpdatesEnabled(true);
    silenced_ = false;
    rebuilding_ = false;
    // The pane is fitted once, after the flags are cleared, to the names of the opened roots and
    // volumes.
    FitFoldersToNames();
}

// The pane of the tree shows the names of the open nodes whole (the roots and the drives once built), as far
// as the list beside it allows.
void TFileMan::FitFoldersToNames() {
    Tr_File->resizeColumnToContents(0);
    WidenFolders(Tr_File->columnWidth(0) + 2 * Tr_File->frameWidth() +
                 Tr_File->verticalScrollBar()->sizeHint().width());
}

// The pane of the tree is widened towards that width, as far as the list beside it allows; it is never
// made narrower than the user left it.
void TFileMan::WidenFolders(int wanted) {
    // For example, with sizes 140 and 400 and a wanted width of 600, wanted is cut to 540 minus
    // the minimum pane width, so the list keeps at least its minimum.
    auto* splitter = findChild<QSplitter*>("Splitter2");
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() != 2) {
        return;
    }
    const int total = sizes[0] + sizes[1];
    wanted = std::min(wanted, total - kMinimumPaneWidth);
    // The pane is only ever widened here.
    if (sizes[0] < wanted) {
        splitter->setSizes({wanted, total - wanted});
    }
}

// Each node is filled once: the flag stops later expansions from reading the folder again, so a
// new subfolder shows only after a rebuild, for example with F5 in the tree. takeChildren deletes
// whatever children the node had before.
void TFileMan::FillNode(QTreeWidgetItem* node) {
    const int type = TypeOf(node);
    if (rebuilding_ || NodePath(node).isEmpty() || type == kDesktopNode ||
        node->data(0, kFilledRole).toBool()) {
        return;
    }
    node->setData(0, kFilledRole, true);
    qDeleteAll(node->takeChildren());
    for (const ShellItem& folder : ShellNamespace::SubFolders(NodePath(node))) {
        AddNode(node, folder.DisplayName, folder.Path, kFolderNode, FileManTreeImages::FolderImage());
    }
}

QTreeWidgetItem* TFileMan::WalkTo(const QString& path) {
    QTreeWidgetItem* root = Tr_File->topLevelItem(0);
    if (root == nullptr) {
        return nullptr;
    }
    // The media and disc-image roots match only their exact path; every other path is walked down
    // from a volume.
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* child = root->child(i);
        const int type = TypeOf(child);
        if ((type == kMediaNode || type == kDiscImageNode) && !NodePath(child).isEmpty() &&
            NodePath(child) == path) {
            return child;
        }
    }
    QTreeWidgetItem* computer = nullptr;
    // The computer node is found by its type, not its position.
    for (int i = 0; i < root->childCount(); ++i) {
        if (TypeOf(root->child(i)) == kComputerNode) {
            computer = root->child(i);
        }
    }
    if (computer == nullptr) {
        return nullptr;
    }
    // The volume with the longest mount point that holds the path, then one folder per part.
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < computer->childCount(); ++i) {
        const QString mount = NodePath(computer->child(i));
        // A mount of "/" already ends in a slash, so it holds every absolute path. A mount
        // "/media" holds "/media/x" but not "/mediax". With both mounts present, "/media/x" goes
        // to "/media", the longer one.
        const bool holds = path == mount || path.startsWith(mount.endsWith(u'/') ? mount : mount + u'/');
        if (holds && (node == nullptr || mount.size() > NodePath(node).size())) {
            node = computer->child(i);
        }
    }
    if (node == nullptr) {
        return nullptr;
    }
    // These are the parts after the mount point. For the mount "/" and the path "/music/live",
    // they are "music" and "live".
    const QStringList parts = path.mid(NodePath(node).size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        FillNode(node);
        node->setExpanded(true);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < node->childCount() && next == nullptr; ++i) {
            // Parts are compared with the node's text exactly, case included.
            if (node->child(i)->text(0) == part) {
                next = node->child(i);
            }
        }
        if (next == nullptr) {
            return nullptr; // a part that is not there leaves the selection
        }
        node = next;
    }
    return node;
}

// The walk runs silenced and with updates off, so each expansion on the way lists nothing and
// paints nothing. The pane is then fitted once and the node found is selected.
void TFileMan::GoToFolder(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        return;
    }
    const QString folder = QDir::cleanPath(path);
    silenced_ = true;
    Tr_File->setUpdatesEnabled(false);
    QTreeWidgetItem* node = WalkTo(folder);
    Tr_File->setUpdatesEnabled(true);
    silenced_ = false;
    FitFoldersToNames();
    if (node != nullptr) {
        SelectNode(node);
    }
}

// Making the current node current again emits no currentItemChanged, so it is shown directly;
// otherwise the signal shows it.
void TFileMan::SelectNode(QTreeWidgetItem* node) {
    if (Tr_File->currentItem() == node) {
        ShowNode(node);
    } else {
        Tr_File->setCurrentItem(node);
    }
    ScrollToName(node);
}

// The node is scrolled into sight with its name: a node deeper than the pane is wide widens the pane as far
// as the list allows, and the tree is scrolled sideways to the name's start. The tree lays itself out first,
// scroll bars included: a scroll bar the wider column brings would otherwise come later and cover the node.
void TFileMan::ScrollToName(QTreeWidgetItem* node) {
    // For example, with a pane 200 wide, a viewport 180 wide and a name needing 260, the pane is
    // asked to become 200+260-180 = 280 wide.
    Tr_File->resizeColumnToContents(0);
    constexpr int kRoom = 8;
    // Without an icon size of its own the tree draws its icons at the style's small size.
    const int icon = Tr_File->iconSize().isValid()
                         ? Tr_File->iconSize().width()
                         : Tr_File->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, Tr_File);
    const int name = Tr_File->fontMetrics().horizontalAdvance(node->text(0)) + icon + kRoom;
    const int folders = Tr_File->parentWidget()->width();
    WidenFolders(folders + name - Tr_File->viewport()->width());
    Tr_File->doItemsLayout();
    // Queued meta calls for the tree run now, so the item's rectangle is read after the layout has
    // settled.
    QCoreApplication::sendPostedEvents(Tr_File, QEvent::MetaCall);
    Tr_File->scrollToItem(node);
    QScrollBar* sideways = Tr_File->horizontalScrollBar();
    const QRect place = Tr_File->visualItemRect(node);
    // For example, with the item's left edge at 30, a name of 260 and a viewport of 250, overRight
    // is 40. The bar then moves by min(30, 40) = 30, bringing the name's start to the edge without
    // passing it.
    const int overRight = place.left() + name - Tr_File->viewport()->width();
    if (place.left() < 0 || overRight > 0) {
        sideways->setValue(sideways->value() + std::min(place.left(), std::max(overRight, 0)));
    }
}

// ----- the list

void TFileMan::ShowNode(QTreeWidgetItem* node) {
    // Every change of node drops a pending tree drag, so a drag never carries a node that is no
    // longer current.
    dragNode_ = nullptr;
    if (silenced_ || node == nullptr) {
        return;
    }
    // The history node, or any node below it, shows the history.
    for (QTreeWidgetItem* above = node; above != nullptr; above = above->parent()) {
        if (TypeOf(above) == kHistoryNode) {
            ShowHistory();
            return;
        }
    }
    if (TypeOf(node) == kComputerNode) {
        // The computer node has no folder, so an empty path is remembered for it.
        currentPath_.clear();
        ShowVolumes();
        return;
    }
    currentPath_ = NodePath(node);
    ShowFolder(currentPath_);
}

void TFileMan::ShowFolder(const QString& path) {
    Ed_Path->setText(path);
    // A node without a path, such as a missing host folder, empties the list.
    if (path.isEmpty()) {
        model_->SetItems({});
        return;
    }
    const ShellNamespace::ListOptions options{Ac_ShowDirectories->isChecked(), Ac_ShowAllFiles->isChecked(),
                                              Ed_Filter->text()};
    std::vector<ShellItem> items = ShellNamespace::ListFolder(
        path, options, [this](const QString& name) { return host_.FileKind(name); });
    // The items are sorted before the model gets them, since the model shows them in vector order.
    FileListSort::Sort(items, sortColumn_);
    model_->SetItems(std::move(items));
}

void TFileMan::ShowVolumes() {
    Ed_Path->clear();
    std::vector<ShellItem> items;
    // Volumes count as folders, so they are listed only while directories are shown.
    if (Ac_ShowDirectories->isChecked()) {
        for (const ShellVolume& volume : host_.Volumes()) {
            ShellItem item;
            item.DisplayName = volume.Name;
            item.Path = volume.Path;
            item.Folder = true;
            item.Kind = ShellItem::kFolderKind;
            items.push_back(item);
        }
    }
    model_->SetItems(std::move(items));
}

void TFileMan::ShowHistory() {
    // The history marker lets RefreshHistory and RememberCurrentPath tell the history apart from a
    // folder.
    currentPath_ = QString::fromLatin1(kHistoryPath);
    Ed_Path->clear();
    std::vector<ShellItem> items;
    for (const FileManHistoryEntry& entry : host_.History()) {
        ShellItem item;
        item.DisplayName = entry.Name;
        item.Path = entry.Path;
        items.push_back(item);
    }
    model_->SetItems(std::move(items));
}

void TFileMan::RefreshHistory() {
    if (currentPath_ == QLatin1StringView(kHistoryPath)) {
        ShowHistory();
    }
}

void TFileMan::RefreshList() {
    ShowNode(Tr_File->currentItem());
}

void TFileMan::HeaderClicked(int section) {
    // Sort columns are 1-based, so header section 0 is column 1.
    sortColumn_ = FileListSort::ClickedColumn(sortColumn_, section + 1);
    RefreshList();
}

QAbstractItemView* TFileMan::ActiveView() const {
    return Lv_FileList->currentWidget() == detailsView_ ? static_cast<QAbstractItemView*>(detailsView_)
                                                        : static_cast<QAbstractItemView*>(listView_);
}

// In the details view each selected row gives one index per column; the set keeps each row once,
// in ascending order.
std::vector<int> TFileMan::SelectedRows() const {
    std::set<int> rows;
    for (const QModelIndex& index : ActiveView()->selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
    }
    return {rows.begin(), rows.end()};
}

// The current row is used when it is selected; otherwise the first selected row is used. A current
// row that was deselected, for example by a Ctrl-click, is never acted on.
std::optional<int> TFileMan::CurrentRow() const {
    const QModelIndex current = ActiveView()->currentIndex();
    if (current.isValid() && ActiveView()->selectionModel()->isRowSelected(current.row(), QModelIndex())) {
        return current.row();
    }
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? std::nullopt : std::optional<int>(rows.front());
}

// ----- the actions

void TFileMan::OpenSelected() {
    OpenCurrent([this](const QString& path) { host_.OpenFile(path); });
}

// Folders are entered rather than handed on, whichever action asked.
void TFileMan::OpenCurrent(const std::function<void(const QString&)>& openFile) {
    const std::optional<int> row = CurrentRow();
    const ShellItem* item = row ? model_->Item(*row) : nullptr;
    if (item == nullptr) {
        return;
    }
    if (item->Folder) {
        GoToFolder(item->Path);
    } else {
        openFile(item->Path);
    }
}

void TFileMan::AddSelectedToPlaylist() {
    // The rows are queued top to bottom; folders are added whole through the host.
    for (int row : SelectedRows()) {
        const ShellItem* item = model_->Item(row);
        if (item == nullptr) {
            continue;
        }
        if (item->Folder) {
            host_.AddFolderToPlaylist(item->Path);
        } else {
            host_.EnqueueFile(item->Path);
        }
    }
}

// This acts on the tree's current node; nodes without a path are ignored.
void TFileMan::AddNodeToPlaylist() {
    const QString path = NodePath(Tr_File->currentItem());
    if (!path.isEmpty()) {
        host_.AddFolderToPlaylist(path);
    }
}

void TFileMan::ClearHistory() {
    if (host_.Confirm("Clear the list of recently played files?")) {
        host_.ClearHistory();
    }
}

void TFileMan::ShowProperties() {
    OpenCurrent([this](const QString& path) { host_.ShowMediaInfo(path); });
}

void TFileMan::MiddleClick(QAbstractItemView* view, QPoint position) {
    const QModelIndex index = view->indexAt(position);
    if (!index.isValid()) {
        return;
    }
    // A middle click makes the row under the mouse the only selection, then queues it.
    view->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    AddSelectedToPlaylist();
}

// The menu acts on the item under the mouse: it becomes the only selection (Shift or Ctrl keep the
// others) and the current item.
void TFileMan::SelectForMenu(QAbstractItemView* view, const QContextMenuEvent& event) {
    const QModelIndex index = view->indexAt(event.pos());
    if (!index.isValid()) {
        return;
    }
    const bool keepOthers = (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
    view->selectionModel()->setCurrentIndex(
        index, (keepOthers ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
                   QItemSelectionModel::Rows);
}

// The drag carries the node's path alone, tagged "tree", so the playlist button adds it as a
// folder. exec blocks until the drop ends, and the QDrag is parented to the tree.
void TFileMan::StartTreeDrag() {
    const QString path = NodePath(dragNode_);
    // dragNode_ is cleared before exec, so mouse moves during the drag cannot start another one.
    dragNode_ = nullptr;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setData(TFileListModel::kSourceMimeType, "tree");
    auto* drag = new QDrag(Tr_File);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

// ----- events

QString TFileMan::Text(const char* key) const {
    return QString::fromStdU16String(strings_.GetText(key));
}

// The player's shortcuts stand back while the form is shown and active: keys typed here are its own.
void TFileMan::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    host_.DisableShortcuts();
    // Each showing rebuilds the tree, so volumes mounted or removed in the meantime appear.
    RebuildTree();
}

void TFileMan::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    host_.EnableShortcuts();
}

void TFileMan::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The shortcuts are off only while the form is the active window.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            host_.DisableShortcuts();
        } else {
            host_.EnableShortcuts();
        }
    }
}

void TFileMan::closeEvent(QCloseEvent* event) {
    // The path is remembered on every close, not only on destruction, so the next showing opens at
    // this folder.
    RememberCurrentPath();
    QWidget::closeEvent(event);
}

// The next showing opens at the folder shown now (the history is no folder).
void TFileMan::RememberCurrentPath() {
    if (currentPath_ != QLatin1StringView(kHistoryPath)) {
        host_.RememberLastFilePath(currentPath_);
    }
}

void TFileMan::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // F5 in the tree rebuilds it and walks back to the folder in the edit box; elsewhere F5 only
    // relists the current node.
    if (event->key() == Qt::Key_F5) {
        if (Tr_File->hasFocus()) {
            const QString path = Ed_Path->text();
            RebuildTree();
            GoToFolder(path);
        } else {
            RefreshList();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFileMan::dragEnterEvent(QDragEnterEvent* event) {
    // Drops from other applications are accepted. The form's own drags, which carry a source, are
    // refused here.
    if (event->mimeData()->hasUrls() && SourceOf(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TFileMan::dropEvent(QDropEvent* event) {
    QueueDroppedFiles(*event->mimeData());
    event->acceptProposedAction();
}

void TFileMan::QueueDroppedFiles(const QMimeData& data) {
    // Only the existing files the drop names are queued, in the drop's order.
    for (const QString& file : ShellNamespace::DroppedFiles(data)) {
        host_.EnqueueFile(file);
    }
}

bool TFileMan::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Lb_Close) {
        if (type == QEvent::HoverEnter || type == QEvent::HoverLeave) {
            Lb_Close->setStyleSheet(type == QEvent::HoverEnter ? "color: #008000; text-decoration: underline"
                                                               : "color: #0000ff");
        } else if (type == QEvent::MouseButtonRelease) {
            close();
            // The release is consumed once the form is closing.
            return true;
        }
        return false;
    }
    if (watched == Pn_Title) {
        const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        if (mouse == nullptr) {
            return false;
        }
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            movingWindow_ = true;
            // The offset from the frame's corner keeps the window at the same place under the
            // cursor while it moves.
            grabOffset_ = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (type == QEvent::MouseMove && movingWindow_) {
            move(mouse->globalPosition().toPoint() - grabOffset_);
        } else if (type == QEvent::MouseButtonRelease) {
            movingWindow_ = false;
        } else if (type == QEvent::MouseButtonDblClick) {
            isMaximized() ? showNormal() : showMaximized();
        }
        // Title events are never consumed.
        return false;
    }
    if (watched == Bt_ShowPlaylist) {
        if (type == QEvent::DragEnter) {
            auto* drag = static_cast<QDragEnterEvent*>(event);
            const QString source = SourceOf(drag->mimeData());
            // Only the form's own drags are accepted. Returning true without accepting refuses
            // every other drag.
            if (source == u"list" || source == u"tree") {
                drag->acceptProposedAction();
            }
            return true;
        }
        if (type == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            (SourceOf(drop->mimeData()) == u"tree" ? Ac_AddDirectoryToPlayList : Ac_AddFileToPlayList)
                ->trigger();
            drop->acceptProposedAction();
            return true;
        }
        return false;
    }
    if (watched == Tr_File->viewport()) {
        const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        if (mouse == nullptr) {
            return false;
        }
        if (type == QEvent::MouseButtonPress) {
            QTreeWidgetItem* selected = Tr_File->currentItem();
            // A drag can start only from a press on the node that is already current and has a
            // path; the first press on any other node just selects it.
            dragNode_ = selected != nullptr && !NodePath(selected).isEmpty() &&
                                Tr_File->itemAt(mouse->position().toPoint()) == selected
                            ? selected
                            : nullptr;
            dragStart_ = mouse->position().toPoint();
        } else if (type == QEvent::MouseMove && dragNode_ != nullptr) {
            const QPoint moved = mouse->position().toPoint() - dragStart_;
            // A move with the left button up cancels the pending drag.
            if (!(mouse->buttons() & Qt::LeftButton)) {
                dragNode_ = nullptr;
            } else if (std::abs(moved.x()) > kDragDistance || std::abs(moved.y()) > kDragDistance) {
                StartTreeDrag();
                // The move is consumed so the tree does not start a drag of its own.
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            dragNode_ = nullptr;
        }
        return false;
    }
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(listView_), static_cast<QAbstractItemView*>(detailsView_)}) {
        if (watched != view->viewport()) {
            continue;
        }
        if (type == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            MiddleClick(view, static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        // The player's mouse gestures keep a right press from the list, so the menu's request selects.
        if (type == QEvent::ContextMenu) {
            // The event is not consumed: it goes on to the view, whose custom-menu request opens
            // FileListPopup on the selection just set.
            SelectForMenu(view, *static_cast<QContextMenuEvent*>(event));
        }
    }
    return QWidget::eventFilter(watched, event);
}
