/*
 * Turns mouse and key input on the list into changes of each row's mark number, which is kept in
 * the item's Qt::UserRole data. FilterMarks computes the new value, and the delegate installed in
 * the constructor redraws it. Clicks hit the boxes by their offset from the row's left, using the
 * same constants the delegate draws with. Delete only signals deleteRequested; the list does not
 * remove the row itself.
 */
#include "shared_ui/config/TFilterMarkList.h"

#include "shared_ui/config/FilterMarks.h"
#include "shared_ui/config/TFilterMarkDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

TFilterMarkList::TFilterMarkList(const QString& name, QWidget* parent) : QListWidget(parent) {
    setObjectName(name);
    setItemDelegate(new TFilterMarkDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// itemAt gives null for a click below the last row, and currentItem gives null in an empty list;
// both are ignored here.
void TFilterMarkList::ChangeMarks(QListWidgetItem* item, std::int32_t (*change)(std::int32_t)) {
    if (item != nullptr) {
        item->setData(Qt::UserRole, change(item->data(Qt::UserRole).toInt()));
    }
}

void TFilterMarkList::mousePressEvent(QMouseEvent* event) {
    // The base press handler runs first, so the clicked row also becomes current and selected.
    QListWidget::mousePressEvent(event);
    QListWidgetItem* item = itemAt(event->position().toPoint());
    if (item == nullptr || event->button() != Qt::LeftButton) {
        return;
    }
    // The x offset is taken from the row's left; for example x = 20 lies in [17, 28) and toggles
    // Block, while x = 13, between the boxes, changes nothing.
    const int x = event->position().toPoint().x() - visualItemRect(item).left();
    if (x >= kAddBox && x < kAddBox + kBoxSize) {
        ChangeMarks(item, &FilterMarks::ToggleAdd);
    } else if (x >= kBlockBox && x < kBlockBox + kBoxSize) {
        ChangeMarks(item, &FilterMarks::ToggleBlock);
    }
}

void TFilterMarkList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    ChangeMarks(itemAt(event->position().toPoint()), &FilterMarks::Cycle);
}

void TFilterMarkList::keyPressEvent(QKeyEvent* event) {
    // The space key is taken here and never reaches the base class, so the list's own space
    // handling does not run.
    if (event->key() == Qt::Key_Space) {
        ChangeMarks(currentItem(), &FilterMarks::Cycle);
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        // With no current row (-1) nothing is emitted.
        if (currentRow() >= 0) {
            Q_EMIT deleteRequested(currentRow());
        }
        return;
    }
    QListWidget::keyPressEvent(event);
}
