/*
 * Serves the play queue to a Qt table view by reading each cell straight from the bound TPlayList
 * whenever the view asks, so no copy of the items is kept. data supplies the text, an orange
 * foreground for the current row, a grey background for the number column and the full path as the
 * media tooltip. setData writes edits back into the item and signals that cell. Drags inside the
 * grid carry only a row number under kRowMime, and dropMimeData turns those, or local-file URLs
 * from other programs, into calls to the move and drop handlers given at construction.
 */
#include "player/dialogs/playlist/TPlaylistModel.h"

#include "player/model/playlist/TPlayList.h"

#include <QBrush>
#include <QColor>
#include <QMimeData>
#include <QUrl>

namespace {

// Foreground of the current item's row; the delegate keeps it on a selected row.
const QColor kCurrentText(0xFF, 0x80, 0x40);
const QColor kText(0x62, 0x64, 0x61);
const QColor kNumberBackground(0xEB, 0xEC, 0xE9);

// Header texts indexed by Column, so their order must match the enum.
const char* const kHeaders[] = {"No", "Media", "Duration", "Profile", "Title"};

} // namespace

TPlaylistModel::TPlaylistModel(MoveHandler onMove, DropHandler onDrop, QObject* parent)
    : QAbstractTableModel(parent), onMove_(std::move(onMove)), onDrop_(std::move(onDrop)) {}

void TPlaylistModel::Bind(TPlayList* list) {
    beginResetModel();
    list_ = list;
    endResetModel();
}

QString TPlaylistModel::DurationText(int32_t milliseconds) {
    if (milliseconds < 0) {
        return {};
    }
    // Example: 3723450 ms is 372345 hundredths, giving 1 hour, 372345/6000 = 62 % 60 = 2 minutes,
    // 3723 % 60 = 3 seconds and 45 hundredths, so "1:02:03.45". Hours do not wrap, so they can
    // take more than one digit.
    const int32_t hundredths = milliseconds / 10;
    return QString::asprintf("%01d:%02d:%02d.%02d", hundredths / 360000, hundredths / 6000 % 60,
                             hundredths / 100 % 60, hundredths % 100);
}

int TPlaylistModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so child indexes have no rows; with no list bound the grid is empty.
    return parent.isValid() || list_ == nullptr ? 0 : list_->Count();
}

int TPlaylistModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QString TPlaylistModel::CellText(int row, int column) const {
    // A row the list does not have yields a null item and so a blank cell.
    const TPlaylistItem* item = list_ != nullptr ? list_->GetItem(row, false) : nullptr;
    if (item == nullptr) {
        return {};
    }
    switch (column) {
    case kNumber:
        return QString::number(row + 1);
    case kMedia:
        return QString::fromStdU16String(item->DisplayName);
    case kDuration:
        return DurationText(item->Duration);
    case kProfile:
        return QString::fromStdU16String(item->ProfileFile);
    case kTitle:
        // A title of 0 shows blank, so an edit that toInt reads as 0 (such as "abc") clears it.
        return item->ProfileTitle == 0 ? QString() : QString::number(item->ProfileTitle);
    default:
        return {};
    }
}

QVariant TPlaylistModel::data(const QModelIndex& index, int role) const {
    // Rows past the list's count return nothing, which covers a view still holding indexes after
    // the list shrank.
    if (!index.isValid() || list_ == nullptr || index.row() >= list_->Count()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return CellText(index.row(), index.column());
    case Qt::ForegroundRole:
        // Applies to every column of the current row, not only the media name.
        return QBrush(index.row() == list_->GetCurrent() ? kCurrentText : kText);
    case Qt::BackgroundRole:
        return index.column() == kNumber ? QVariant(QBrush(kNumberBackground)) : QVariant();
    case Qt::ToolTipRole:
        return index.column() == kMedia ? QString::fromStdU16String(list_->GetItem(index.row(), false)->Path)
                                        : QVariant();
    default:
        return {};
    }
}

QVariant TPlaylistModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount) {
        return {};
    }
    return QString::fromLatin1(kHeaders[section]);
}

// An emptied editor never replaces a value; a title that is not a number is 0 (no title shown), a
// negative one is refused.
bool TPlaylistModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    TPlaylistItem* item = list_ != nullptr && index.isValid() ? list_->GetItem(index.row(), false) : nullptr;
    const QString text = value.toString();
    if (role != Qt::EditRole || item == nullptr || text.isEmpty()) {
        return false;
    }
    switch (index.column()) {
    case kMedia:
        item->DisplayName = text.toStdU16String();
        break;
    case kProfile:
        item->ProfileFile = text.toStdU16String();
        break;
    case kTitle:
        if (text.toInt() < 0) {
            return false; // a negative number names no title
        }
        item->ProfileTitle = text.toInt();
        break;
    default:
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags TPlaylistModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        // The empty area below the rows still accepts drops, so a row can go to the end and files
        // can be added off the items.
        return Qt::ItemIsDropEnabled;
    }
    Qt::ItemFlags result =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    const int column = index.column();
    if (column == kMedia || column == kProfile || column == kTitle) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

Qt::DropActions TPlaylistModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

QStringList TPlaylistModel::mimeTypes() const {
    return {QString::fromLatin1(kRowMime), QStringLiteral("text/uri-list")};
}

QMimeData* TPlaylistModel::mimeData(const QModelIndexList& indexes) const {
    if (indexes.isEmpty()) {
        return nullptr;
    }
    auto* data = new QMimeData;
    // Only the first index's row is carried, so a drag moves one row.
    data->setData(QString::fromLatin1(kRowMime), QByteArray::number(indexes.front().row()));
    return data;
}

// On an item Qt gives that item as the parent; between items or below them, the row the drop inserts at
// (-1 below the last). A row moved below the last goes to the end; files dropped off the items are on
// no item.
bool TPlaylistModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                  const QModelIndex& parent) {
    if (data == nullptr || list_ == nullptr) {
        return false;
    }
    if (data->hasFormat(QString::fromLatin1(kRowMime))) {
        bool ok = false;
        const int from = data->data(QString::fromLatin1(kRowMime)).toInt(&ok);
        // Example with 4 items: a drop below the last row arrives as row -1, so to is 4 and is
        // clamped to 3, the end; a drop on item 1 gives 1.
        const int to = parent.isValid() ? parent.row() : (row < 0 ? list_->Count() : row);
        if (ok) {
            // A payload that does not parse as a number moves nothing.
            onMove_(from, std::min(to, list_->Count() - 1));
        }
        return false; // the window has moved the item; the view must not remove a row
    }
    QStringList files;
    for (const QUrl& url : data->urls()) {
        // Non-local URLs are skipped; a drop made only of them is refused.
        if (url.isLocalFile()) {
            files << url.toLocalFile();
        }
    }
    if (files.isEmpty()) {
        return false;
    }
    onDrop_(parent.isValid() ? parent.row() : -1, files);
    // False here too, because the handler has already changed the list and the view must not
    // insert rows itself.
    return false;
}
