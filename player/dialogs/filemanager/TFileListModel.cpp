/*
 * Serves a flat vector of ShellItem rows to Qt views as a four-column table. SetItems replaces the
 * whole vector inside a model reset. data() then looks the row up through Item() and builds the
 * text, icon, colour or alignment the column and role ask for. Icons are cached per file suffix in
 * a mutable hash that is filled on first use. Drags collect each distinct row's path as a file URL
 * and tag the data with the file list as its source.
 */
#include "player/dialogs/filemanager/TFileListModel.h"

#include "player/dialogs/filemanager/FileListText.h"

#include <QBrush>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <set>

namespace {

constexpr int kColumns = 4;
constexpr const char* kHeaders[kColumns] = {"Filename", "Size", "Type", "Modified"};

} // namespace

// The reset makes every view drop its indexes and selection before the vector changes, so no view
// keeps a row past the new end.
void TFileListModel::SetItems(std::vector<ShellItem> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
}

// Both ends are checked before the cast, so a negative row (an invalid index gives -1) yields
// nullptr rather than a huge size_t.
const ShellItem* TFileListModel::Item(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < items_.size() ? &items_[static_cast<std::size_t>(row)]
                                                                      : nullptr;
}

// A table has no children: only the invisible root, an invalid parent, has rows.
int TFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int TFileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const {
    const ShellItem* item = Item(index.row());
    if (item == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return Text(*item, index.column());
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(Icon(*item)) : QVariant();
    case Qt::ForegroundRole:
        if (index.column() == 0 && (item->Kind == ShellItem::kVideoKind || item->Kind == ShellItem::kAudioKind)) {
            return QBrush(Qt::blue);
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QString TFileListModel::Text(const ShellItem& item, int column) const {
    switch (column) {
    case 0:
        return item.DisplayName;
    case 1:
        return FileListText::FormatSize(item.Size);
    case 2:
        return item.TypeName;
    default:
        return FileListText::FormatModified(item.Modified);
    }
}

QIcon TFileListModel::Icon(const ShellItem& item) const {
    const QFileInfo info(item.Path);
    // All folders share the key "/", which no suffix can hold. Files share one key per lower-cased
    // suffix, so "A.AVI" and "b.avi" get the icon fetched for whichever was asked first.
    const QString key = item.Folder ? QStringLiteral("/") : info.suffix().toLower();
    auto found = iconsByType_.constFind(key);
    if (found == iconsByType_.constEnd()) {
        found = iconsByType_.insert(key, item.Folder ? icons_.icon(QFileIconProvider::Folder) : icons_.icon(info));
    }
    return *found;
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromLatin1(kHeaders[section]);
    }
    if (role == Qt::TextAlignmentRole && section == 1) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    // Only real items can be dragged; the root index keeps the base flags.
    return index.isValid() ? base | Qt::ItemIsDragEnabled : base;
}

QStringList TFileListModel::mimeTypes() const {
    return {QStringLiteral("text/uri-list"), QString::fromLatin1(kSourceMimeType)};
}

// Each selected row brings one index per column; the set keeps each row once, in ascending order.
QMimeData* TFileListModel::mimeData(const QModelIndexList& indexes) const {
    std::set<int> rows;
    for (const QModelIndex& index : indexes) {
        rows.insert(index.row());
    }
    QList<QUrl> urls;
    for (int row : rows) {
        if (const ShellItem* item = Item(row)) {
            urls.append(QUrl::fromLocalFile(item->Path));
        }
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    // The source tag lets the form refuse its own drags as drops, and lets the playlist button
    // tell a list drag from a tree drag.
    data->setData(kSourceMimeType, "list");
    return data;
}
