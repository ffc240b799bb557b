#include "player/dialogs/playlist/TPlaylistDelegate.h"

#include "player/dialogs/playlist/TPlaylistModel.h"

const QColor TPlaylistDelegate::kSelected(0xD6, 0xDF, 0xF7);

void TPlaylistDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!(option->state & QStyle::State_Selected)) {
        return;
    }
    if (index.column() == TPlaylistModel::kNumber) {
        option->state &= ~QStyle::State_Selected;
        return;
    }
    // The text keeps the colour the model gives it (its foreground), active window or not.
    option->palette.setBrush(QPalette::Highlight, kSelected);
    option->palette.setBrush(QPalette::HighlightedText, option->palette.brush(QPalette::Text));
}
