/*
 * Presents the controller's bookmarks as a flat list that holds no copy of them. Every count, name
 * and start-up flag is read from TBookmarkControl when a view asks, so a new controller or a
 * reload only needs a model reset. Renames go through the controller, and a refused rename is
 * reported through the renameFailed callback.
 */
#include "player/dialogs/bookmarks/TBookmarkModel.h"

#include "platform/text/CodePage.h"
#include "player/model/storage/TBookmarkControl.h"

TBookmarkModel::TBookmarkModel(std::function<void(const QString&)> renameFailed, QObject* parent)
    : QAbstractListModel(parent), renameFailed_(std::move(renameFailed)) {}

void TBookmarkModel::SetControl(TBookmarkControl* control) {
    control_ = control;
    Refresh();
}

void TBookmarkModel::Refresh() {
    // Nothing is cached, so an empty reset is enough to make every view ask again.
    beginResetModel();
    endResetModel();
}

int TBookmarkModel::rowCount(const QModelIndex& parent) const {
    // A valid parent always gives 0 rows, which keeps the model flat.
    return control_ == nullptr || parent.isValid() ? 0 : control_->Count();
}

QString TBookmarkModel::NameAt(int row) const {
    const TBookmarksEntry* entry = control_ != nullptr ? control_->GetBookmark(row) : nullptr;
    // Names are held as ANSI bytes and widened for Qt; a row with no bookmark gives an empty
    // string.
    return entry != nullptr ? QString::fromStdU16String(plat::text::AnsiToWide(entry->Name)) : QString();
}

QVariant TBookmarkModel::data(const QModelIndex& index, int role) const {
    // A row the controller cannot find gives no data for any role.
    if (control_ == nullptr || control_->GetBookmark(index.row()) == nullptr) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return NameAt(index.row());
    case kStartupRole:
        // Compares the row with the controller's start-up index, so no row matches while the
        // controller reports none.
        return control_->StartupBookmark() == index.row();
    default:
        return {};
    }
}

bool TBookmarkModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const QString name = value.toString();
    if (role != Qt::EditRole || control_ == nullptr || control_->GetBookmark(index.row()) == nullptr ||
        name.isEmpty() || name == NameAt(index.row())) {
        return false;
    }
    // The controller reloads and tells its listeners, which read every row again.
    if (control_->RenameBookmark(index.row(), name.toStdU16String().c_str())) {
        // A non-zero result from RenameBookmark counts as a refusal. The callback gets the name
        // the controller still holds, and setData gives false.
        renameFailed_(NameAt(index.row()));
        return false;
    }
    return true;
}

Qt::ItemFlags TBookmarkModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        // The invalid index, which is the area below the rows, accepts drops so that a row can be
        // dragged past the end.
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

Qt::DropActions TBookmarkModel::supportedDropActions() const {
    return Qt::MoveAction;
}
