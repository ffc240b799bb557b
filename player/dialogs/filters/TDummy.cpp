/*
 * Filters explorer tool window. The left pane switches between a tree of every filter by category,
 * built from the host's FILTERENUM text, and a tree of favourite files from the media and DVD
 * folders. The right pane shows the host's details for the selected node and offers merit changes,
 * library registration, property frames and new favourites. Each node stores indices into
 * categories_ or favorites_, which SelectedFilter turns back into a fields pointer. The list loads
 * on first show and again on F5. loading_ and syncingMerit_ keep signal handlers quiet while trees
 * rebuild or the merit widgets update each other.
 */
#include "player/dialogs/filters/TDummy.h"

#include "player/dialogs/filters/FilterMerit.h"
#include "player/dialogs/filters/IFiltersExplorerHost.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace {

// These roles hold a filter-tree node's category and filter index. The favourites tree reuses
// UserRole for its index into favorites_, which cannot clash because each tree holds only its own
// items.
constexpr int kCategoryRole = Qt::UserRole;
constexpr int kFilterRole = Qt::UserRole + 1;
constexpr int kFavoriteRole = Qt::UserRole;
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);

QString Text(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

QTreeWidget* MakeTree(QWidget* parent, const char* name) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A selected node is drawn white, whatever its own colour and the desktop's theme.
    QPalette palette = tree->palette();
    palette.setColor(QPalette::HighlightedText, Qt::white);
    tree->setPalette(palette);
    return tree;
}

} // namespace

TDummy::TDummy(IFiltersExplorerHost& host, QWidget* owner) : QWidget(owner, Qt::Tool), host_(host) {
    setObjectName("Dummy");
    setWindowTitle(tr("Filters Explorer"));
    setAcceptDrops(true);
    auto* splitter = new QSplitter(this);
    auto* left = new QWidget(splitter);
    left->setObjectName("Pn_Tree");
    BuildTreePane(left);
    auto* right = new QWidget(splitter);
    right->setObjectName("Pn_Right");
    BuildDetailsPane(right);
    splitter->setSizes({300, 460});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(760, 480);
    // The details stay hidden until a selection yields information from the host.
    ShowFilterDetails(false);
}

TDummy::~TDummy() = default;

void TDummy::BuildTreePane(QWidget* pane) {
    filtersButton_ = new QToolButton(pane);
    filtersButton_->setObjectName("Bt_Filters");
    filtersButton_->setText(tr("Filters"));
    favoritesButton_ = new QToolButton(pane);
    favoritesButton_->setObjectName("Bt_Favorites");
    favoritesButton_->setText(tr("Favorites"));
    auto* group = new QButtonGroup(pane);
    // The button group is exclusive, so exactly one page button is checked, and a click on either
    // one switches the page through ShowPage.
    for (QToolButton* button : {filtersButton_, favoritesButton_}) {
        button->setCheckable(true);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, [this] { ShowPage(); });
    }
    filtersButton_->setChecked(true);
    pages_ = new QStackedWidget(pane);
    pages_->setObjectName("Pg_FilterSelection");
    filtersTree_ = MakeTree(pages_, "Tr_Filters");
    favoritesTree_ = MakeTree(pages_, "Tr_FavFilters");
    auto* filtersPage = new QWidget(pages_);
    filtersPage->setObjectName("Pg_Filters");
    (new QVBoxLayout(filtersPage))->addWidget(filtersTree_);
    auto* favoritesPage = new QWidget(pages_);
    favoritesPage->setObjectName("Pg_FavFilters");
    (new QVBoxLayout(favoritesPage))->addWidget(favoritesTree_);
    // Page order matters: OnFavoritesPage treats index 1 as the favourites page.
    pages_->addWidget(filtersPage);
    pages_->addWidget(favoritesPage);
    for (QTreeWidget* tree : {filtersTree_, favoritesTree_}) {
        // The filter catches F5 and Delete on the trees; see eventFilter.
        tree->installEventFilter(this);
        // Clearing and refilling a tree emits currentItemChanged. While loading_ is set, these
        // signals do not reach the host.
        connect(tree, &QTreeWidget::currentItemChanged, this, [this] {
            if (!loading_) {
                ShowSelectionDetails();
            }
        });
        connect(tree, &QTreeWidget::itemDoubleClicked, this, &TDummy::ShowFilterProperties);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(filtersButton_);
    buttons->addWidget(favoritesButton_);
    auto* layout = new QVBoxLayout(pane);
    layout->addLayout(buttons);
    layout->addWidget(pages_, 1);
}

QLabel* TDummy::AddDetailRow(QWidget* pane, QGridLayout* grid, const char* caption, const char* name) {
    auto* label = new QLabel(tr(caption), pane);
    auto* value = new QLabel(pane);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::NoTextInteraction);
    // Long names and paths do not widen the pane; the hint shows them whole.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    value->installEventFilter(this);
    // Each call appends a row. The caption and the value both go into details_, so
    // ShowFilterDetails hides them together. Only the value label gets the event filter that
    // copies its text on double-click.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(value, row, 1);
    details_.insert(details_.end(), {label, value});
    return value;
}

QPushButton* TDummy::AddButton(QWidget* pane, const char* name, const QString& text) {
    auto* button = new QPushButton(text, pane);
    button->setObjectName(name);
    // Buttons made here hide with the details. addFavorite_ and the check boxes are built apart
    // from this because ShowFilterDetails also hides them on the favourites page.
    details_.push_back(button);
    return button;
}

void TDummy::BuildDetailsPane(QWidget* pane) {
    auto* grid = new QGridLayout;
    name_ = AddDetailRow(pane, grid, "Name :", "Lb_FriendlyName");
    name_->setStyleSheet("color: #000080");
    clsid_ = AddDetailRow(pane, grid, "CLSID :", "Lb_CLSID");
    displayName_ = AddDetailRow(pane, grid, "Display Name :", "Lb_DisplayName");
    fileName_ = AddDetailRow(pane, grid, "Filename :", "Lb_FileName");
    version_ = AddDetailRow(pane, grid, "Version :", "Lb_Version");
    merit_ = AddDetailRow(pane, grid, "Merit :", "Lb_Merit");
    grid->setColumnStretch(1, 1);
    auto* info = new QLabel(tr("Double-click on one of the labels"), pane);
    info->setObjectName("Lb_Info");
    auto* info2 = new QLabel(tr("to copy it's value to the clipboard."), pane);
    info2->setObjectName("Lb_Info2");
    for (QLabel* help : {info, info2}) {
        help->setStyleSheet("color: #008000");
        details_.push_back(help);
    }
    meritPresets_ = new QComboBox(pane);
    meritPresets_->setObjectName("Cb_Merit");
    for (const TMeritPreset& preset : FilterMerit::Presets()) {
        meritPresets_->addItem(preset.name);
    }
    meritEdit_ = new QLineEdit(pane);
    meritEdit_->setObjectName("Ed_Merit");
    details_.insert(details_.end(), {meritPresets_, meritEdit_});
    // activated fires only on a user's choice, not on setCurrentIndex from SyncMeritCombo, so the
    // combo and the edit do not drive each other in a loop.
    connect(meritPresets_, &QComboBox::activated, this, &TDummy::OnMeritPresetChosen);
    // Editing the merit field reselects the matching preset. The flag keeps this handler from
    // running while OnMeritPresetChosen writes the field.
    connect(meritEdit_, &QLineEdit::textChanged, this, [this] {
        if (!syncingMerit_) {
            syncingMerit_ = true;
            SyncMeritCombo();
            syncingMerit_ = false;
        }
    });
    auto* registerButton = AddButton(pane, "Bt_Register", tr("Register"));
    auto* unregisterButton = AddButton(pane, "Bt_Unregister", tr("Unregister"));
    changeMerit_ = AddButton(pane, "Bt_ChangeMerit", tr("Change Merit"));
    properties_ = AddButton(pane, "Bt_DisplayPropertires", tr("Display Properties"));
    addFavorite_ = new QPushButton(tr("Add to Favorites"), pane);
    addFavorite_->setObjectName("Bt_CreateDShowFile");
    forDvd_ = new QCheckBox(tr("For DVD Graph"), pane);
    forDvd_->setObjectName("Ch_DShowDVDFile");
    forMedia_ = new QCheckBox(tr("For Media Graph"), pane);
    forMedia_->setObjectName("Ch_DShowMediaFile");
    connect(registerButton, &QPushButton::clicked, this, &TDummy::Bt_RegisterClick);
    connect(unregisterButton, &QPushButton::clicked, this, &TDummy::Bt_UnregisterClick);
    connect(changeMerit_, &QPushButton::clicked, this, &TDummy::Bt_ChangeMeritClick);
    connect(properties_, &QPushButton::clicked, this, &TDummy::ShowFilterProperties);
    connect(addFavorite_, &QPushButton::clicked, this, &TDummy::Bt_CreateDShowFileClick);
    time_ = new QLabel(pane);
    time_->setObjectName("Lb_Time");
    time_->setAlignment(Qt::AlignRight);

    auto* meritRow = new QHBoxLayout;
    meritRow->addWidget(meritPresets_, 1);
    meritRow->addWidget(meritEdit_, 1);
    meritRow->addWidget(changeMerit_);
    auto* libraryRow = new QHBoxLayout;
    libraryRow->addWidget(registerButton);
    libraryRow->addWidget(unregisterButton);
    libraryRow->addWidget(properties_);
    auto* favoriteRow = new QHBoxLayout;
    favoriteRow->addWidget(addFavorite_);
    favoriteRow->addWidget(forDvd_);
    favoriteRow->addWidget(forMedia_);
    auto* layout = new QVBoxLayout(pane);
    layout->addLayout(grid);
    layout->addWidget(info);
    layout->addWidget(info2);
    layout->addLayout(meritRow);
    layout->addLayout(libraryRow);
    layout->addLayout(favoriteRow);
    layout->addStretch();
    layout->addWidget(time_);
}

void TDummy::SetFilterFolders(const std::string& dvdFolder, const std::string& mediaFolder) {
    // The folders are only stored here and take effect at the next LoadFavorites. An empty folder
    // gets no favourites root and is never written to.
    dvdFolder_ = dvdFolder;
    mediaFolder_ = mediaFolder;
}

void TDummy::LoadFilters(const std::optional<std::u16string>& text) {
    // The flag is held for the whole rebuild, so selection signals from clearing the trees query
    // nothing. The details end up hidden whatever was selected. Without text, the filter tree ends
    // up empty.
    loading_ = true;
    categories_ = text ? FilterDocuments::ReadEnumeration(*text) : std::vector<TFilterCategoryEntry>();
    BuildFilterTree();
    LoadFavorites();
    ShowFilterDetails(false);
    loading_ = false;
}

void TDummy::RefreshFilters() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QElapsedTimer timer;
    timer.start();
    LoadFilters(host_.AllFilters());
    // Shows the load time in milliseconds, e.g. 120 for a 120 ms load.
    time_->setText(QString::number(timer.elapsed()));
    QApplication::restoreOverrideCursor();
}

void TDummy::StyleNode(QTreeWidgetItem* item, TNodeImage image) {
    item->setData(0, kImageRole, image);
    QFont font = item->font(0);
    // Bold marks DirectShow roots and kMediaFavorites and any image after it in the enum. DMO
    // nodes are green, other top-level nodes are navy, and other children keep the tree's colour.
    font.setBold(image == kDirectShow || image >= kMediaFavorites);
    item->setFont(0, font);
    if (image == kDmo) {
        item->setForeground(0, kGreen);
    } else if (item->parent() == nullptr) {
        item->setForeground(0, kNavy);
    }
}

void TDummy::BuildFilterTree() {
    // Repaints are off while many items are added.
    filtersTree_->setUpdatesEnabled(false);
    filtersTree_->clear();
    for (std::size_t c = 0; c < categories_.size(); ++c) {
        const QString name = Text(categories_[c].name);
        auto* root = new QTreeWidgetItem(filtersTree_, {name});
        // Indices are stored on the node because sortItems reorders the tree, so a node's position
        // no longer equals its place in categories_. A filter role of -1 marks a category node.
        root->setData(0, kCategoryRole, static_cast<int>(c));
        root->setData(0, kFilterRole, -1);
        // Matches are case-sensitive, and a name holding both words counts as DirectShow. Example:
        // a category named DMO Audio Effects makes its root and all its children green.
        const TNodeImage rootImage = name.contains("DirectShow") ? kDirectShow
                                     : name.contains("DMO")      ? kDmo
                                                                 : kPlain;
        StyleNode(root, rootImage);
        const auto& filters = categories_[c].filters;
        for (std::size_t f = 0; f < filters.size(); ++f) {
            auto* node = new QTreeWidgetItem(root, {Text(filters[f].name)});
            node->setData(0, kCategoryRole, static_cast<int>(c));
            node->setData(0, kFilterRole, static_cast<int>(f));
            StyleNode(node, rootImage == kDmo || node->text(0).contains("DMO") ? kDmo : kPlain);
        }
    }
    filtersTree_->sortItems(0, Qt::AscendingOrder);
    filtersTree_->setUpdatesEnabled(true);
}

void TDummy::AddFavoriteRoot(const QString& text, TNodeImage image, const std::string& folder) {
    auto* root = new QTreeWidgetItem(favoritesTree_, {text});
    root->setData(0, kFavoriteRole, -1);
    StyleNode(root, image);
    for (TFavoriteFilter& favorite : FavoriteFilterFile::List(folder)) {
        auto* node = new QTreeWidgetItem(root, {Text(favorite.text)});
        // The index is favorites_'s size before the push, so it equals the entry's position. Both
        // roots append to the same vector.
        node->setData(0, kFavoriteRole, static_cast<int>(favorites_.size()));
        StyleNode(node, kPlain);
        favorites_.push_back(std::move(favorite));
    }
}

void TDummy::LoadFavorites() {
    const bool wasLoading = loading_;
    // LoadFilters calls this with loading_ already set, so the flag is restored afterwards rather
    // than cleared.
    loading_ = true;
    favoritesTree_->setUpdatesEnabled(false);
    favoritesTree_->clear();
    // favorites_ is cleared together with the tree, so any TSelection that points into it is no
    // longer valid.
    favorites_.clear();
    if (!mediaFolder_.empty()) {
        AddFavoriteRoot(tr("Media Graph Filters"), kMediaFavorites, mediaFolder_);
    }
    if (!dvdFolder_.empty()) {
        AddFavoriteRoot(tr("DVD Graph Filters"), kDvdFavorites, dvdFolder_);
    }
    // Roots are sorted by their text, so the insertion order above does not decide their order.
    favoritesTree_->sortItems(0, Qt::AscendingOrder);
    favoritesTree_->setUpdatesEnabled(true);
    loading_ = wasLoading;
}

bool TDummy::OnFavoritesPage() const {
    return pages_->currentIndex() == 1;
}

void TDummy::ShowPage() {
    pages_->setCurrentIndex(favoritesButton_->isChecked() ? 1 : 0);
    ShowSelectionDetails();
}

TDummy::TSelection TDummy::SelectedFilter() {
    const QTreeWidgetItem* item = (OnFavoritesPage() ? favoritesTree_ : filtersTree_)->currentItem();
    if (item == nullptr) {
        return {};
    }
    if (OnFavoritesPage()) {
        const int index = item->data(0, kFavoriteRole).toInt();
        // The returned pointer lives in favorites_ or categories_ and stays valid only until those
        // vectors next change. Root and category nodes hold -1 and give no fields. For a
        // favourite, only the fields pointer is set.
        return index >= 0 ? TSelection{&favorites_[static_cast<std::size_t>(index)].fields} : TSelection{};
    }
    const int category = item->data(0, kCategoryRole).toInt();
    const int filter = item->data(0, kFilterRole).toInt();
    if (filter < 0) {
        return {};
    }
    return {&categories_[static_cast<std::size_t>(category)].filters[static_cast<std::size_t>(filter)].fields,
            category, filter};
}

std::u16string TDummy::DisplayNameOf(const TSelection& selection) const {
    return selection.fields != nullptr ? selection.fields->Text(u"DisplayName") : std::u16string();
}

void TDummy::ShowSelectionDetails() {
    const TSelection selection = SelectedFilter();
    const std::u16string displayName = DisplayNameOf(selection);
    std::optional<TFilterFields> info;
    // On the favourites page, a display name longer than kMaxIdLength (500) is not sent to the
    // host.
    if (!displayName.empty() && (!OnFavoritesPage() || displayName.size() <= FavoriteFilterFile::kMaxIdLength)) {
        if (auto text = host_.FilterInfo(displayName)) {
            info = FilterDocuments::ReadInfo(*text);
        }
    }
    if (!info) {
        ShowFilterDetails(false);
        return;
    }
    ShowFilterDetails(true);
    // Only a favourite supplies a fallback library name: its own Filename attribute, used when the
    // host's details lack one.
    ShowFilterInfo(*info, OnFavoritesPage() ? selection.fields->Text(u"Filename") : std::u16string());
}

void TDummy::ShowFilterDetails(bool show) {
    for (QWidget* widget : details_) {
        widget->setVisible(show);
    }
    const bool favorites = OnFavoritesPage();
    // On the favourites page the add-to-favourites controls are hidden and disabled, whatever show
    // is.
    for (QWidget* widget : std::initializer_list<QWidget*>{addFavorite_, forDvd_, forMedia_}) {
        widget->setVisible(show && !favorites);
        widget->setEnabled(!favorites);
    }
}

void TDummy::ShowFilterInfo(const TFilterFields& info, const std::u16string& fallbackFile) {
    // Clearing first keeps the previous filter's values from lingering when the new details lack a
    // field.
    for (QLabel* label : {name_, clsid_, displayName_, fileName_, version_, merit_}) {
        label->clear();
        label->setToolTip({});
    }
    const std::vector<std::pair<const char16_t*, QLabel*>> targets{{u"CLSID", clsid_},
                                                                   {u"VERSION", version_},
                                                                   {u"NAME", name_},
                                                                   {u"DisplayName", displayName_},
                                                                   {u"Filename", fileName_}};
    // Names match without regard to case, and when a field repeats, the later one wins on the
    // label.
    for (const auto& [field, text] : info.All()) {
        for (const auto& [name, label] : targets) {
            if (FilterDocuments::SameName(field, name)) {
                label->setText(Text(text));
            }
        }
        if (FilterDocuments::SameName(field, u"MERIT")) {
            // The text is read as decimal and shown as hexadecimal, so 6291456 becomes 0x600000.
            // Text that is no number reads as 0 and shows 0x0. Setting meritEdit_ fires
            // SyncMeritCombo, which for this example selects MERIT_NORMAL and enables the change
            // button.
            const QString merit = QString::asprintf("0x%x", Text(text).toUInt());
            merit_->setText(merit);
            meritEdit_->setText(merit);
        } else if (FilterDocuments::SameName(field, u"HasProperties")) {
            properties_->setEnabled(true);
        }
    }
    if (fileName_->text().isEmpty()) {
        fileName_->setText(Text(fallbackFile));
    }
    // Tooltips carry the full text of labels that the Ignored size policy may cut short.
    for (QLabel* label : {clsid_, fileName_, name_, displayName_}) {
        label->setToolTip(label->text());
    }
}

void TDummy::OnMeritPresetChosen(int index) {
    // The flag is set while the edit's handler resyncs. An index of -1 means no item is chosen.
    if (syncingMerit_ || index < 0) {
        return;
    }
    syncingMerit_ = true;
    // Writing the edit fires textChanged, which the flag mutes, so the button is enabled here
    // instead. Example: MERIT_NORMAL + 1 writes 0x600001.
    meritEdit_->setText(QString::asprintf("0x%x", FilterMerit::Presets()[static_cast<std::size_t>(index)].value));
    changeMerit_->setEnabled(true);
    syncingMerit_ = false;
}

void TDummy::SyncMeritCombo() {
    const auto merit = FilterMerit::Parse(meritEdit_->text().toStdString());
    // Unparsable text selects USER DEFINED and disables Change Merit. A value equal to a preset
    // selects that preset.
    meritPresets_->setCurrentIndex(merit ? FilterMerit::PresetIndex(*merit) : 0);
    changeMerit_->setEnabled(merit.has_value());
}

void TDummy::ShowFilterProperties() {
    // Serves both the button and a double-click on a tree node. Root and category nodes have no
    // display name, so they do nothing.
    const std::u16string displayName = DisplayNameOf(SelectedFilter());
    if (displayName.empty()) {
        return;
    }
    if (!HasProperties(displayName)) {
        host_.ShowMessage(u"This filter has no properties", u"Display Properties");
        return;
    }
    host_.ShowFilterProperties(displayName);
}

// Asked afresh: the frame shows a new filter of the class, whatever the details on screen say.
bool TDummy::HasProperties(const std::u16string& displayName) {
    const std::optional<std::u16string> text = host_.FilterInfo(displayName);
    const std::optional<TFilterFields> info = text ? FilterDocuments::ReadInfo(*text) : std::nullopt;
    // True when the host's details hold a HasProperties field, whatever its text.
    return info && info->Find(u"HasProperties").has_value();
}

std::string TDummy::SelectedLibrary() {
    const TSelection selection = SelectedFilter();
    const auto file = selection.fields != nullptr ? selection.fields->Find(u"Filename") : std::nullopt;
    // Prefers the selection's own Filename field and falls back to the label, which can show a
    // favourite's fallback file name.
    return file ? Text(*file).toStdString() : fileName_->text().toStdString();
}

void TDummy::Bt_RegisterClick() {
    if (host_.RegisterLibrary(SelectedLibrary())) {
        host_.ShowMessage(u"Filter Registered", u"Success");
    } else {
        host_.ShowMessage(u"Unable to Regsiter Filter", u"Failled");
    }
    // Re-reads the selected filter so the details reflect the new registration.
    RefreshSelectedFilter();
}

void TDummy::Bt_UnregisterClick() {
    // Captured before the call, because BuildFilterTree below replaces every node.
    const TSelection selection = SelectedFilter();
    if (host_.UnregisterLibrary(SelectedLibrary())) {
        if (selection.category >= 0) {
            auto& filters = categories_[static_cast<std::size_t>(selection.category)].filters;
            // Erasing shifts the later filters down by one, and the rebuild gives the nodes
            // matching indices again.
            filters.erase(filters.begin() + selection.filter);
            BuildFilterTree();
        }
        host_.ShowMessage(u"Filter Unregistered", u"Success");
    } else {
        host_.ShowMessage(u"Unable to Unregsiter filter", u"Failled");
    }
    RefreshSelectedFilter();
}

void TDummy::RegisterDroppedFile(const std::string& path) {
    // Unlike the buttons, a drop neither reloads the list nor re-reads the selection.
    if (host_.RegisterLibrary(path)) {
        host_.ShowMessage(u"Filter Registered", u"Success");
    } else {
        host_.ShowMessage(u"Unable to Register Filter", u"Failled");
    }
}

void TDummy::Bt_ChangeMeritClick() {
    const TSelection selection = SelectedFilter();
    const std::u16string displayName = DisplayNameOf(selection);
    // A merit field that holds no number is refused: nothing is written.
    const auto merit = FilterMerit::Parse(meritEdit_->text().toStdString());
    if (displayName.empty() || !merit) {
        return;
    }
    if (host_.SetFilterMerit(displayName, *merit)) {
        host_.ShowMessage(u"Merit Changed", u"Success");
    } else {
        host_.ShowMessage(u"Unable to Change Merit", u"Error");
    }
    // The re-read carries the stored merit over through TFilterFields::Update.
    RefreshSelectedFilter();
}

// Returns 1 when the details were re-read, and 0 when nothing was selected or the filter was
// removed.
int TDummy::RefreshSelectedFilter() {
    const TSelection selection = SelectedFilter();
    const std::u16string displayName = DisplayNameOf(selection);
    if (displayName.empty()) {
        return 0;
    }
    const auto text = host_.FilterInfo(displayName);
    // No details for a filter-tree node count as the filter being gone, so it is erased from
    // categories_ and the tree is rebuilt. A favourite without details stays, and
    // ShowSelectionDetails hides its details.
    if (!text && selection.category >= 0) {
        auto& filters = categories_[static_cast<std::size_t>(selection.category)].filters;
        filters.erase(filters.begin() + selection.filter);
        BuildFilterTree();
        ShowFilterDetails(false);
        return 0;
    }
    if (text) {
        if (const auto fresh = FilterDocuments::ReadInfo(*text)) {
            // Merges the fresh values into the stored fields so the tree's data follows the host.
            // Fields that are new in fresh are not added.
            selection.fields->Update(*fresh);
        }
    }
    ShowSelectionDetails();
    return 1;
}

void TDummy::Bt_CreateDShowFileClick() {
    // Built from the labels of the details pane, that is, from the host's details of the current
    // filter. With both boxes checked, the same text goes to both folders.
    const std::u16string name = name_->text().toStdU16String();
    const std::string text =
        FavoriteFilterFile::Text(name, clsid_->text().toStdU16String(), displayName_->text().toStdU16String(),
                                 fileName_->text().toStdU16String());
    if (forDvd_->isChecked() && !dvdFolder_.empty()) {
        FavoriteFilterFile::Write(dvdFolder_, name, text);
    }
    if (forMedia_->isChecked() && !mediaFolder_.empty()) {
        FavoriteFilterFile::Write(mediaFolder_, name, text);
    }
    // The host is told, and the favourites tree reloaded, even when no box was checked.
    host_.FavoritesChanged();
    LoadFavorites();
}

void TDummy::DeleteSelectedFavorite() {
    const QTreeWidgetItem* item = favoritesTree_->currentItem();
    // Roots have no parent and cannot be deleted.
    if (item == nullptr || item->parent() == nullptr ||
        !host_.Confirm(u"Delete the favourite filter \"" + item->text(0).toStdU16String() + u"\"?")) {
        return;
    }
    // The error_code overload reports a failure instead of throwing, and the tree is reloaded
    // either way.
    std::error_code error;
    std::filesystem::remove(favorites_[static_cast<std::size_t>(item->data(0, kFavoriteRole).toInt())].path, error);
    LoadFavorites();
}

void TDummy::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show loads the list; later shows keep it until F5.
    if (!shownOnce_) {
        shownOnce_ = true;
        RefreshFilters();
    }
}

void TDummy::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The main window's shortcuts follow activation, not visibility.
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            host_.DialogShown();
        } else {
            host_.DialogHidden();
        }
    }
}

bool TDummy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only the detail value labels carry this filter, so only they copy.
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            QGuiApplication::clipboard()->setText(label->text());
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == filtersTree_ && key == Qt::Key_F5) {
            RefreshFilters();
            return true;
        }
        if (watched == favoritesTree_ && key == Qt::Key_Delete) {
            DeleteSelectedFavorite();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDummy::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag with URLs is accepted; dropEvent decides what to use.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TDummy::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first URL is used, and only when it is a local file. The drop is accepted either
    // way.
    if (!urls.isEmpty() && urls.first().isLocalFile()) {
        RegisterDroppedFile(urls.first().toLocalFile().toStdString());
    }
    event->acceptProposedAction();
}
