#pragma once
// The filters explorer: every media filter (GStreamer element) by category with the details the core
// reports for the selected one; it changes a filter's merit, opens its properties frame, registers or
// unregisters a plug-in library, copies a detail to the clipboard, and keeps favourite filters as
// ".dshowfilter" files in the DVD and media filter folders. It reaches the core only through its host.
#include "player/dialogs/filters/FavoriteFilterFile.h"
#include "player/dialogs/filters/FilterDocuments.h"

#include <QWidget>

#include <string>
#include <vector>

class IFiltersExplorerHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class TDummy : public QWidget {
public:
    // The look of a tree node: selects its font and colour.
    enum TNodeImage { kPlain = 0, kDmo = 1, kDirectShow = 2, kMediaFavorites = 10, kDvdFavorites = 11 };
    static constexpr int kImageRole = Qt::UserRole + 2;

    explicit TDummy(IFiltersExplorerHost& host, QWidget* owner = nullptr);
    ~TDummy() override;

    // The DVD and media filter folders favourites are kept in (empty: not offered).
    void SetFilterFolders(const std::string& dvdFolder, const std::string& mediaFolder);
    // Lists the filters of an enumeration text (none: an empty tree) and the favourites.
    void LoadFilters(const std::optional<std::u16string>& text);
    // Enumerates the filters through the host; Lb_Time shows the milliseconds it took.
    void RefreshFilters();
    void LoadFavorites();

    void Bt_RegisterClick();
    void Bt_UnregisterClick();
    void Bt_ChangeMeritClick();
    void Bt_CreateDShowFileClick();
    void ShowFilterProperties();
    // Registers a dropped library file and reports the result.
    void RegisterDroppedFile(const std::string& path);
    // 1 when the selected filter's details were read again, else 0 (a filter that has disappeared
    // leaves the tree).
    int RefreshSelectedFilter();

    QTreeWidget* FiltersTree() const { return filtersTree_; }
    QTreeWidget* FavoritesTree() const { return favoritesTree_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct TSelection {
        TFilterFields* fields = nullptr;
        int category = -1; // on the Filters page
        int filter = -1;
    };

    void BuildTreePane(QWidget* pane);
    void BuildDetailsPane(QWidget* pane);
    QLabel* AddDetailRow(QWidget* pane, class QGridLayout* grid, const char* caption, const char* name);
    QPushButton* AddButton(QWidget* pane, const char* name, const QString& text);
    void BuildFilterTree();
    void AddFavoriteRoot(const QString& text, TNodeImage image, const std::string& folder);
    static void StyleNode(QTreeWidgetItem* item, TNodeImage image);
    bool OnFavoritesPage() const;
    void ShowPage();
    TSelection SelectedFilter();
    std::u16string DisplayNameOf(const TSelection& selection) const;
    void ShowSelectionDetails();
    void ShowFilterDetails(bool show);
    void ShowFilterInfo(const TFilterFields& info, const std::u16string& fallbackFile);
    void SyncMeritCombo();
    void OnMeritPresetChosen(int index);
    // Deletes the selected favourite's file once the user agrees.
    void DeleteSelectedFavorite();
    // Whether the filter's properties frame has anything to show.
    bool HasProperties(const std::u16string& displayName);
    std::string SelectedLibrary();

    IFiltersExplorerHost& host_;
    std::vector<TFilterCategoryEntry> categories_;
    std::vector<TFavoriteFilter> favorites_;
    std::string dvdFolder_;
    std::string mediaFolder_;
    bool loading_ = false;
    bool syncingMerit_ = false;
    bool shownOnce_ = false;

    QToolButton* filtersButton_;
    QToolButton* favoritesButton_;
    QStackedWidget* pages_;
    QTreeWidget* filtersTree_;
    QTreeWidget* favoritesTree_;
    QLabel* name_;
    QLabel* clsid_;
    QLabel* displayName_;
    QLabel* fileName_;
    QLabel* version_;
    QLabel* merit_;
    QLineEdit* meritEdit_;
    QComboBox* meritPresets_;
    QPushButton* changeMerit_;
    QPushButton* properties_;
    QPushButton* addFavorite_;
    QCheckBox* forDvd_;
    QCheckBox* forMedia_;
    QLabel* time_;
    std::vector<QWidget*> details_;
};
