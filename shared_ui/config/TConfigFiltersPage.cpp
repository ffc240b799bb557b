/*
 * Lists the filters of the currently playing graph in a one-column, read-only, single-selection
 * table and opens a filter's property pages on a double click. The filter list and the owner
 * window come from the TSource callbacks, so the page keeps no player state of its own. The table
 * is refilled each time the page is shown and each time Refresh is pressed. Rows follow the index
 * order of IFiltersInfo, and ShowProperties relies on that order to map a row back to a filter.
 */
#include "shared_ui/config/TConfigFiltersPage.h"

#include "player/model/controllers/IFiltersInfo.h"
#include "shared_ui/config/ConfigWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ConfigWidgets;

TConfigFiltersPage::TConfigFiltersPage(TSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("Pg_Directshow"));
    grid_ = new QTableWidget(0, 1, this);
    grid_->setObjectName(QStringLiteral("Gr_Filters"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the row is passed on; the column is ignored because the table has a single column.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ShowProperties(row); });
    auto* refresh = Button(this, "Bt_Refresh", tr("Refresh"));
    connect(refresh, &QPushButton::clicked, this, &TConfigFiltersPage::FillFilters);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(tr("Double click on a filter to open it's properties"), this));
    column->addWidget(grid_, 1);
    column->addWidget(
        new QLabel(tr("Directshow filter are only available after the first time you press play"), this));
    column->addWidget(refresh, 0, Qt::AlignRight);
}

void TConfigFiltersPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The single column is stretched to the viewport width on each show so that names fill the
    // visible area.
    grid_->setColumnWidth(0, grid_->viewport()->width());
    FillFilters();
}

void TConfigFiltersPage::Clear() {
    grid_->setRowCount(0);
}

void TConfigFiltersPage::FillFilters() {
    const IFiltersInfo* filters = source_.Filters();
    // A null filter source gives a count of 0, which empties the table.
    const int count = filters != nullptr ? filters->GetCount() : 0;
    grid_->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const TFiltersEntry* filter = filters->GetFilter(row);
        const QString name =
            filter != nullptr && filter->Name ? QString::fromStdU16String(*filter->Name) : QString();
        auto* item = new QTableWidgetItem(name);
        // A filter whose properties frame would be empty is shown greyed, with the reason.
        if (filter == nullptr || !filter->HasPropertyPages) {
            // Clearing ItemIsEnabled greys the row. ShowProperties checks HasPropertyPages again,
            // so a double click on such a row does nothing.
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            item->setToolTip(tr("This filter has no properties"));
        }
        grid_->setItem(row, 0, item);
    }
}

void TConfigFiltersPage::ShowProperties(int row) {
    IFiltersInfo* filters = source_.Filters();
    const TFiltersEntry* filter = filters != nullptr ? filters->GetFilter(row) : nullptr;
    if (filter != nullptr && filter->HasPropertyPages) {
        // The row is zero-based but ShowFilterProperties receives row + 1; for example, the first
        // row passes 1.
        filters->ShowFilterProperties(source_.OwnerWindow(), row + 1);
    }
}
