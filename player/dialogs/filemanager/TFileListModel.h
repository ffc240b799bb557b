#pragma once
// The file list's items for its views: four columns ("Filename", "Size", "Type", "Modified"), texts
// made when a view asks for a row, icons by type, the names of video and audio files in blue. Its
// drags carry the files as URLs and name the file list as their source.
#include "player/dialogs/filemanager/ShellItem.h"

#include <QAbstractTableModel>
#include <QFileIconProvider>
#include <QHash>
#include <QIcon>

#include <vector>

class TFileListModel : public QAbstractTableModel {
public:
    // The MIME type of the file manager's drags; its data is the source ("list" or "tree").
    static constexpr const char* kSourceMimeType = "application/x-tovrin-filemanager-source";

    using QAbstractTableModel::QAbstractTableModel;

    void SetItems(std::vector<ShellItem> items);
    const std::vector<ShellItem>& Items() const { return items_; }
    // The item of a row; nullptr outside the list.
    const ShellItem* Item(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    QString Text(const ShellItem& item, int column) const;
    QIcon Icon(const ShellItem& item) const;

    std::vector<ShellItem> items_;
    QFileIconProvider icons_;
    mutable QHash<QString, QIcon> iconsByType_;
};
