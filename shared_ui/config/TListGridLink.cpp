/*
 * Adapts a QListWidget to IConfigGrid: a row's text is the item's text and its number is the
 * item's Qt::UserRole data. Reading a row out of range gives empty text or 0, and writing to one
 * changes nothing.
 */
#include "shared_ui/config/TListGridLink.h"

#include <QListWidget>

std::string TListGridLink::Name() const {
    return list_.objectName().toStdString();
}

std::int32_t TListGridLink::RowCount() const {
    return list_.count();
}

void TListGridLink::SetRowCount(std::int32_t rows) {
    // A negative count is treated as zero. Surplus rows are removed from the end and deleted,
    // since takeItem hands the item over.
    rows = std::max(rows, 0);
    while (list_.count() > rows) {
        delete list_.takeItem(list_.count() - 1);
    }
    while (list_.count() < rows) {
        // New rows start with empty text and number 0.
        auto* item = new QListWidgetItem(&list_);
        item->setData(Qt::UserRole, 0);
    }
}

std::u16string TListGridLink::Cell(std::int32_t row) const {
    const QListWidgetItem* item = list_.item(row);
    return item != nullptr ? item->text().toStdU16String() : std::u16string();
}

void TListGridLink::SetCell(std::int32_t row, const std::u16string& text) {
    if (QListWidgetItem* item = list_.item(row)) {
        item->setText(QString::fromStdU16String(text));
    }
}

std::int32_t TListGridLink::RowNumber(std::int32_t row) const {
    const QListWidgetItem* item = list_.item(row);
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

void TListGridLink::SetRowNumber(std::int32_t row, std::int32_t number) {
    if (QListWidgetItem* item = list_.item(row)) {
        item->setData(Qt::UserRole, number);
    }
}

// -1 when no row is current, as QListWidget reports it.
std::int32_t TListGridLink::CurrentRow() const {
    return list_.currentRow();
}

void TListGridLink::SetCurrentRow(std::int32_t row) {
    list_.setCurrentRow(row);
}
