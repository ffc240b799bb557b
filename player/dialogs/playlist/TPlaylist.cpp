/*
 * A tool window that shows the host's play queue in a grid through TPlaylistModel, and turns
 * drops, keys, buttons and menu items into changes on that queue. Each change goes to the host's
 * TPlayList first. The grid then catches up, either at once through RefreshGrid or a moment later
 * through the single-shot autoRefresh_ timer, which RefreshGrid stops so that pending refreshes
 * end in one. Column widths are read from the settings file when the window is made and written
 * back when it is destroyed, next to the form position the host keeps. dropRow_ is set only while
 * a drop is handled, so a subtitle profile attaches to the row it was dropped on only then.
 */
#include "player/dialogs/playlist/TPlaylist.h"

#include "foundation/IniFile.h"
#include "player/dialogs/FolderTreeStrings.h"
#include "player/dialogs/playlist/IPlaylistHost.h"
#include "player/dialogs/playlist/PlaylistFolderFiles.h"
#include "player/dialogs/playlist/TPlaylistDelegate.h"
#include "player/dialogs/playlist/TPlaylistModel.h"
#include "player/model/playlist/TPlayList.h"
#include "shared_ui/windows/TEdgeResize.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>

namespace {

constexpr const char* kSection = "PlayList";
constexpr int kRowHeight = 17;
constexpr int kNumberPadding = 6;
constexpr int kMinNumberWidth = 20;
// Types below this (-1, unknown) are refused by AddFile; profiles (0) are accepted there but left
// out when a whole folder is added.
constexpr int32_t kProfileType = 0;

// The extension is compared without regard to case, so "A.ZDS" counts as a profile.
bool IsSubtitleProfile(const std::u16string& path) {
    return QString::fromStdU16String(path).endsWith(QStringLiteral(".zds"), Qt::CaseInsensitive);
}

// The settings key for a column's width; column 3 gives "PlayListCol3".
std::string ColumnKey(int column) {
    return "PlayListCol" + std::to_string(column);
}

} // namespace

// The model calls back into MoveItem and DropFiles, so drags inside the grid and files dropped on
// it are handled here. Widths are read once the grid exists and before FitWidthToColumns sizes the
// window from them; the host's stored position is applied last.
TPlaylist::TPlaylist(IPlaylistHost& host, QWidget* owner)
    : TCaptionlessDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint, QStringLiteral("Playlist"),
                         QSize(480, 320)),
      host_(host),
      model_(new TPlaylistModel([this](int from, int to) { MoveItem(from, to); },
                                [this](int row, const QStringList& files) { DropFiles(row, files); }, this)),
      autoRefresh_(new QTimer(this)) {
    setObjectName(QStringLiteral("Playlist"));
    setMinimumSize(kMinimumSize, kMinimumSize);
    autoRefresh_->setObjectName(QStringLiteral("Ti_AutoRefresh"));
    // QTimer::start restarts a running timer, so a burst of appends gives one refresh
    // kRefreshDelayMs after the last one.
    autoRefresh_->setSingleShot(true);
    autoRefresh_->setInterval(kRefreshDelayMs);
    connect(autoRefresh_, &QTimer::timeout, this, &TPlaylist::RefreshGrid);
    AddFolderTreeStrings(strings_);
    BuildTitleButtons();
    BuildGrid();
    new TEdgeResize(this);
    ReadColumnWidths();
    RefreshGrid();
    FitWidthToColumns();
    host_.LoadFormPosition(this);
}

TPlaylist::~TPlaylist() {
    WriteColumnWidths();
    host_.SaveFormPosition(this);
}

// The object name lets findChild reach the action later, as BuildGrid does for the popup's save
// and clear entries.
QAction* TPlaylist::MakeAction(const char* name, const char* text, void (TPlaylist::*handler)()) {
    auto* action = new QAction(QString::fromLatin1(text), this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TPlaylist::BuildTitleButtons() {
    auto* close = new QToolButton(CaptionStrip());
    close->setObjectName(QStringLiteral("Lb_Close"));
    close->setText(QStringLiteral(" x "));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { color: #0000FF; font: bold; border: none; }"
                                        "QToolButton:hover { color: #008000; text-decoration: underline; }"));
    // Closing only hides the window; the grid and the queue stay as they are.
    connect(close, &QToolButton::clicked, this, &QWidget::hide);
    CaptionRow()->addWidget(close);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Pn_PlayTitle"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    const struct {
        const char* button;
        QAction* action;
        QStyle::StandardPixmap icon;
    } buttons[] = {
        {"Bt_ClearPlayList",
         MakeAction("Ac_ClearPlayList", "Clear Playlist", &TPlaylist::Ac_ClearPlayListExecute),
         QStyle::SP_TrashIcon},
        {"Bt_OpenPlayList",
         MakeAction("Ac_OpenPlayList", "Open Playlist", &TPlaylist::Ac_OpenPlayListExecute),
         QStyle::SP_DialogOpenButton},
        {"Bt_SavePlayList",
         MakeAction("Ac_SavePlayList", "Save Playlist", &TPlaylist::Ac_SavePlayListExecute),
         QStyle::SP_DialogSaveButton},
    };
    // Icons are not set yet: each setter is stored with its standard pixmap in styleIcons_ for
    // ApplyStyleIcons.
    for (const auto& entry : buttons) {
        styleIcons_.push_back(
            {[action = entry.action](const QIcon& icon) { action->setIcon(icon); }, entry.icon});
        auto* button = new QToolButton(panel);
        button->setObjectName(QString::fromLatin1(entry.button));
        button->setDefaultAction(entry.action);
        button->setAutoRaise(true);
        row->addWidget(button);
    }
    row->addStretch();
    auto* fileMan = new QToolButton(panel);
    fileMan->setObjectName(QStringLiteral("Bt_ShowFileMan"));
    styleIcons_.push_back({[fileMan](const QIcon& icon) { fileMan->setIcon(icon); }, QStyle::SP_DirIcon});
    fileMan->setAutoRaise(true);
    connect(fileMan, &QToolButton::clicked, this, [this] { host_.ShowFileManager(); });
    row->addWidget(fileMan);
    Body()->addWidget(panel);
}

void TPlaylist::BuildGrid() {
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Str_Playlist"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new TPlaylistDelegate(grid_));
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setMinimumSectionSize(kMinNumberWidth);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    grid_->setFont(font);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Columns wider together than the window are scrolled to, so that each can be reached and widened.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only on a click on a row that is already selected, or on the edit key, so a
    // double click stays free to play the row.
    grid_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    grid_->setTextElideMode(Qt::ElideNone); // cells clip their text
    grid_->setDragDropMode(QAbstractItemView::DragDrop);
    grid_->setDefaultDropAction(Qt::MoveAction);
    // Drops insert between rows instead of replacing the row under the cursor.
    grid_->setDragDropOverwriteMode(false);
    grid_->setDropIndicatorShown(true);
    grid_->setStyleSheet(QStringLiteral("QTableView { background: #FBFCF9; gridline-color: #A2A4A1; }"));
    // The filter routes the Delete key to DeleteItem.
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            host_.PlayQueueItem(index.row());
        }
    });

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PlayListPopup"));
    // These entries share the title buttons' actions, so BuildTitleButtons must run first or
    // findChild finds nothing.
    popup_->addAction(findChild<QAction*>(QStringLiteral("Ac_SavePlayList")));
    popup_->addAction(findChild<QAction*>(QStringLiteral("Ac_ClearPlayList")));
    popup_->addSeparator();
    popup_->addAction(MakeAction("Ac_RemoveProfile", "Remove Profile", &TPlaylist::Ac_RemoveProfileExecute));
    popup_->addSeparator();
    popup_->addAction(MakeAction("Ac_ShowProp", "Show Properties", &TPlaylist::Ac_ShowPropExecute));
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid_->viewport()->mapToGlobal(at)); });
    Body()->addWidget(grid_, 1);
}

// A column is never narrower than its header's text, nor a duration's column than a duration, whatever
// the settings say: the grid's font may be wider than the one the widths were made for.
void TPlaylist::ReadColumnWidths() {
    IniFile ini;
    ini.Load(host_.SettingsFile().c_str()); // an unreadable file gives the defaults
    const QHeaderView* header = grid_->horizontalHeader();
    const int duration = grid_->fontMetrics().horizontalAdvance(QStringLiteral("0:00:00.00")) + 8;
    // Only columns 1 to 4 come from the settings; column 0, the numbers, is sized by RefreshGrid
    // from the item count.
    for (int column = 1; column <= 4; ++column) {
        int least = header->sectionSizeHint(column);
        if (column == TPlaylistModel::kDuration) {
            least = std::max(least, duration);
        }
        // kDefaultWidths is indexed from 0, hence column - 1. If the settings say 30 and the
        // header's hint is 52, the column gets 52.
        const int width = ini.ReadInteger(kSection, ColumnKey(column), kDefaultWidths[column - 1]);
        grid_->setColumnWidth(column, std::max(width, least));
    }
}

// The window opens wide enough for every column, the vertical scroll bar and its border.
void TPlaylist::FitWidthToColumns() {
    // The window only ever grows here, never shrinks below its current width.
    const QMargins margins = layout()->contentsMargins();
    // The header's length is the sum of all column widths.
    const int wanted = grid_->horizontalHeader()->length() + 2 * grid_->frameWidth() +
                       grid_->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    resize(std::max(width(), wanted), height());
}

void TPlaylist::WriteColumnWidths() {
    const std::string file = host_.SettingsFile();
    IniFile ini;
    if (!ini.Load(file.c_str())) {
        return; // a damaged settings file is not overwritten
    }
    // Column 0 is not written, since RefreshGrid recomputes it.
    for (int column = 1; column <= 4; ++column) {
        ini.WriteInteger(kSection, ColumnKey(column), grid_->columnWidth(column));
    }
    ini.WriteInteger(kSection, "PlayListPanelHeight", grid_->height());
    ini.Save(file.c_str());
}

bool TPlaylist::AddFile(const char16_t* path) {
    // A missing path, a folder or a null pointer is refused before the type table is asked.
    if (path == nullptr || !QFileInfo(QString::fromStdU16String(path)).isFile()) {
        return false;
    }
    const std::u16string file(path);
    if (host_.FileType(file) < kProfileType) {
        return false;
    }
    // Outside a drop, dropRow_ is -1 and a .zds file is appended like any other file.
    if (IsSubtitleProfile(file) && dropRow_ >= 0) {
        return AttachProfile(file);
    }
    Append(file);
    return true;
}

// The drop row may have gone with the items deleted since; the profile is then refused.
bool TPlaylist::AttachProfile(const std::u16string& path) {
    TPlayList& list = host_.PlayQueue();
    if (list.GetItem(dropRow_, false) == nullptr) {
        return false;
    }
    // Ac_RemoveProfileExecute undoes this with an empty path and 0.
    list.SetItemProfile(dropRow_, path.c_str(), 1);
    autoRefresh_->start();
    return true;
}

void TPlaylist::Append(const std::u16string& path) {
    // With Shift held, the core is not asked and 0 is stored, the value MediaDuration gives when
    // it does not know.
    const int32_t duration = host_.ShiftHeld() ? 0 : host_.MediaDuration(path);
    host_.PlayQueue().AddFile(path.c_str(), nullptr, duration, nullptr, 1, nullptr, false);
    autoRefresh_->start();
}

void TPlaylist::AddFolder(const std::u16string& folder) {
    for (const std::u16string& path :
         PlaylistFolderFiles(folder, [this](const std::u16string& file) { return host_.FileType(file); })) {
        Append(path);
    }
    // Started even when the folder adds nothing, so the grid refreshes either way.
    autoRefresh_->start();
}

bool TPlaylist::DropFiles(int row, const QStringList& files) {
    dropRow_ = row;
    bool all = true;
    for (const QString& file : files) {
        if (QFileInfo(file).isDir()) {
            AddFolder(file.toStdU16String());
        } else {
            // AddFile runs before the && so every file is tried, even after one has been refused.
            // Folders never make the result false.
            all = AddFile(file.toStdU16String().c_str()) && all;
        }
    }
    // Reset before the refresh so that later AddFile calls outside a drop append profiles instead
    // of attaching them.
    dropRow_ = -1;
    RefreshGrid();
    return all;
}

// The item being played is known by its path, so a renamed item still stops before it goes.
void TPlaylist::DeleteItem(int32_t index) {
    TPlayList& list = host_.PlayQueue();
    // A negative index, as from clearing, skips the stop check.
    if (index >= 0 && index == list.GetCurrent()) {
        const TPlaylistItem* item = list.GetItem(index, false);
        const std::u16string playing = host_.PlayingFile();
        // Playback stops only when the current item's path equals the playing file; an empty
        // playing path never matches.
        if (item != nullptr && !playing.empty() && playing == item->Path) {
            host_.StopPlayback();
        }
    }
    list.Delete(index);
    RefreshGrid();
}

void TPlaylist::MoveItem(int32_t from, int32_t to) {
    if (host_.PlayQueue().Move(from, to)) {
        RefreshGrid();
        // The moved item stays selected at its new row, but only when Move reports success.
        grid_->selectRow(to);
    }
}

void TPlaylist::LoadList(const char16_t* path) {
    if (path != nullptr) {
        host_.PlayQueue().LoadFromFile(path);
    }
    // The grid is refreshed even when no path is given.
    RefreshGrid();
}

bool TPlaylist::SaveList(const char16_t* path) {
    return path != nullptr && host_.PlayQueue().SaveToFile(path);
}

int32_t TPlaylist::IndexOfFile(const char16_t* path) {
    return path != nullptr ? host_.PlayQueue().IndexOf(path) : -1;
}

void TPlaylist::RefreshGrid() {
    // A refresh done now makes a pending timed refresh unneeded.
    autoRefresh_->stop();
    TPlayList& list = host_.PlayQueue();
    // Read before Bind and selected again only if it is still in range; row 5 with 3 items left is
    // not selected again.
    const int current = grid_->currentIndex().row();
    model_->Bind(&list);
    const int numberWidth =
        grid_->fontMetrics().horizontalAdvance(QString::number(list.Count())) + kNumberPadding;
    // For 120 items, the column is the width of "120" plus 6 pixels, but never under 20.
    grid_->setColumnWidth(TPlaylistModel::kNumber, std::max(numberWidth, kMinNumberWidth));
    if (current >= 0 && current < list.Count()) {
        grid_->selectRow(current);
    }
}

void TPlaylist::RefreshSoon() {
    autoRefresh_->start();
}

int32_t TPlaylist::CurrentRow() const {
    // -1 when the grid has no current cell.
    return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
}

void TPlaylist::Ac_ClearPlayListExecute() {
    // The queue is cleared only after the user confirms the text from strings_.
    if (host_.AskYesNo(QString::fromStdU16String(strings_.GetText("Str_ClearPlaylist")))) {
        DeleteItem(-1);
    }
}

void TPlaylist::Ac_OpenPlayListExecute() {
    if (const auto file = host_.ChoosePlaylistFile(false)) {
        LoadList(file->c_str());
    }
}

void TPlaylist::Ac_SavePlayListExecute() {
    if (const auto file = host_.ChoosePlaylistFile(true)) {
        SaveList(file->c_str());
    }
}

void TPlaylist::Ac_RemoveProfileExecute() {
    const int32_t row = CurrentRow();
    if (row >= 0) {
        // An empty path and 0 take the profile off the selected row.
        host_.PlayQueue().SetItemProfile(row, u"", 0);
        RefreshGrid();
    }
}

void TPlaylist::Ac_ShowPropExecute() {
    const TPlaylistItem* item = host_.PlayQueue().GetItem(CurrentRow(), false);
    if (CurrentRow() >= 0 && item != nullptr) {
        host_.ShowMediaFileInfo(item->Path);
    }
}

bool TPlaylist::eventFilter(QObject* watched, QEvent* event) {
    // An open editor has the keys to itself; the grid sees them only when no cell is edited.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (CurrentRow() >= 0) {
            DeleteItem(CurrentRow());
        }
        // The Delete key is consumed even when no row is selected, so it does nothing else in the
        // grid.
        return true;
    }
    return TCaptionlessDialog::eventFilter(watched, event);
}

void TPlaylist::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // The host's shortcuts are off while this window is active and come back when it loses
        // activation.
        host_.SetShortcutsEnabled(!isActiveWindow());
    }
    TCaptionlessDialog::changeEvent(event);
}

// The style's icons are files read in full when asked for, a cost the program's start need not pay for
// a window that may never show: the title buttons take them when the window first shows.
void TPlaylist::ApplyStyleIcons() {
    for (const TStyleIcon& entry : styleIcons_) {
        entry.apply(style()->standardIcon(entry.icon));
    }
    // Cleared so that later shows do not load the icons again.
    styleIcons_.clear();
}

void TPlaylist::showEvent(QShowEvent* event) {
    ApplyStyleIcons();
    // Refreshed on each show, since the queue may have changed while the window was hidden.
    RefreshGrid();
    TCaptionlessDialog::showEvent(event);
}
