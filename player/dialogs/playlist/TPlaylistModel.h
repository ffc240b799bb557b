#pragma once
// The play queue as a table of five columns (number, media, duration, profile, title) read straight from
// the list, so the view keeps no copy of the items. Media, profile and title are edited in place; rows
// are moved by dragging them and files are dropped from other programs as URLs. Moves and drops are
// handed to the window, which changes the list and refreshes.
#include <QAbstractTableModel>

#include <functional>

class TPlayList;

class TPlaylistModel : public QAbstractTableModel {
public:
    enum Column { kNumber, kMedia, kDuration, kProfile, kTitle, kColumnCount };
    // The mime type of rows dragged inside the grid.
    static constexpr const char* kRowMime = "application/x-tovrin-playlist-row";

    using MoveHandler = std::function<void(int from, int to)>;
    // The 0-based item under the drop (-1 off the items) and the files.
    using DropHandler = std::function<void(int row, const QStringList& files)>;

    TPlaylistModel(MoveHandler onMove, DropHandler onDrop, QObject* parent = nullptr);

    // Shows the list (nullptr: nothing); every row is read again.
    void Bind(TPlayList* list);
    TPlayList* List() const { return list_; }

    // "%01d:%02d:%02d.%02d" of milliseconds; blank when negative.
    static QString DurationText(int32_t milliseconds);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    QString CellText(int row, int column) const;

    TPlayList* list_ = nullptr;
    MoveHandler onMove_;
    DropHandler onDrop_;
};
