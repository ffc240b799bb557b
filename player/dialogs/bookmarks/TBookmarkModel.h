#pragma once
// The bookmarks of the controller as a list model: one row per bookmark in the controller's order,
// read from the controller on demand. Editing a name renames the bookmark through the controller.
#include <QAbstractListModel>

#include <functional>

class TBookmarkControl;

class TBookmarkModel : public QAbstractListModel {
public:
    // True for the start-up bookmark's row.
    static constexpr int kStartupRole = Qt::UserRole + 1;

    // Told when the controller refuses a new name.
    explicit TBookmarkModel(std::function<void(const QString& name)> renameFailed, QObject* parent = nullptr);

    void SetControl(TBookmarkControl* control);
    TBookmarkControl* Control() const { return control_; }
    // The controller's list changed: every row is read again.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Renames the bookmark when the text is not empty and differs from its name.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override;

    // A bookmark's name as shown.
    QString NameAt(int row) const;

private:
    std::function<void(const QString&)> renameFailed_;
    TBookmarkControl* control_ = nullptr;
};
