#pragma once
// The Filters Configuration page of the settings dialog ("Pg_Directshow"): the filters of the graph
// that plays, by name; a double click opens a filter's property pages.
#include <QWidget>

class IConfigHost;
class QTableWidget;

class TConfigFiltersPage : public QWidget {
    Q_OBJECT
public:
    explicit TConfigFiltersPage(IConfigHost& host, QWidget* parent = nullptr);

    // One row per filter of the current graph; none before the first graph is built.
    void FillFilters();
    void Clear();
    QTableWidget& Grid() const { return *grid_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowProperties(int row);

    IConfigHost& host_;
    QTableWidget* grid_;
};
