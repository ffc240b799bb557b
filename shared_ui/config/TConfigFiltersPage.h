#pragma once
// The Filters Configuration page of the settings dialog ("Pg_Directshow"): the filters of the graph
// that plays, by name; a double click opens a filter's property pages.
#include "platform/win/Types.h"

#include <QWidget>

#include <functional>

class IFiltersInfo;
class QTableWidget;

class TConfigFiltersPage : public QWidget {
    Q_OBJECT
public:
    // Where the filters of the current graph come from (null without a player), and the window their
    // property dialogs stand over.
    struct TSource {
        std::function<IFiltersInfo*()> Filters;
        std::function<plat::win::HWND()> OwnerWindow;
    };

    explicit TConfigFiltersPage(TSource source, QWidget* parent = nullptr);

    // One row per filter of the current graph; none before the first graph is built.
    void FillFilters();
    void Clear();
    QTableWidget& Grid() const { return *grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowProperties(int row);

    TSource source_;
    QTableWidget* grid_;
};
