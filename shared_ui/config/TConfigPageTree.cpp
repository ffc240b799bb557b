/*
 * Builds and drives the settings page tree from a flat node list. A node with image 0 starts a
 * group, and each later node with a nonzero image becomes a child of the most recent group, but
 * only when the dialog has that page. BuildPageTree rebuilds everything while signals are blocked,
 * restores the previous selection by image index, and then widens the tree to fit the translated
 * names. Page items store their image index under a user role, and selecting one emits pageChosen
 * with that index. Group items are only enabled, not selectable.
 */
#include "shared_ui/config/TConfigPageTree.h"

#include "subtitles/translator/TStringCollection.h"

#include <QScrollBar>

namespace {

// Page items keep their image index under this role. Group items leave it unset, so reading it
// back gives 0.
constexpr int kImageRole = Qt::UserRole;

const TConfigPageTree::TNode kNodes[] = {
    {"Node_General", 0},
    {"Node_Interface", TConfigPageTree::kInterface},
    {"Node_FileType", TConfigPageTree::kFileType},
    {"Node_Directory", TConfigPageTree::kDirectory},
    {"Node_Skin", TConfigPageTree::kSkin},
    {"Node_OSD", TConfigPageTree::kOsd},
    {"Node_Info", TConfigPageTree::kInfo},
    {"Node_Commands", 0},
    {"Node_Shortcuts", TConfigPageTree::kShortcuts},
    {"Node_Gesture", TConfigPageTree::kGesture},
    {"Node_Remote", TConfigPageTree::kRemote},
    {"Node_Directshow", 0},
    {"Node_DVDGraph", TConfigPageTree::kDvdGraph},
    {"Node_MediaGraph", TConfigPageTree::kMediaGraph},
    {"Node_FiltersConfig", TConfigPageTree::kFiltersConfig},
    {"Node_GraphLog", TConfigPageTree::kGraphLog},
    {"Node_Subtitles", 0},
    {"Node_Properties", TConfigPageTree::kProperties},
    {"Node_DirectX9", TConfigPageTree::kDirectX9},
    {"Node_System", 0},
    {"Node_Plugins", TConfigPageTree::kPlugins},
};

QFont NodeFont(const QFont& base, int points) {
    QFont font = base;
    font.setPointSize(points);
    return font;
}

} // namespace

TConfigPageTree::TConfigPageTree(QWidget* parent)
    : TConfigPageTree(std::vector<TNode>(std::begin(kNodes), std::end(kNodes)), parent) {}

TConfigPageTree::TConfigPageTree(std::vector<TNode> nodes, QWidget* parent)
    : QTreeWidget(parent), nodes_(std::move(nodes)) {
    setObjectName(QStringLiteral("Tr_Config"));
    setHeaderHidden(true);
    setItemsExpandable(false);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selected node in black on 0xD1ADAD (blue-green-red).
    setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: #ADADD1; color: black; }"));
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TConfigPageTree::SelectionChanged);
}

void TConfigPageTree::BuildPageTree(const TStringCollection& strings, const std::set<int>& pages) {
    const int selected = SelectedPage();
    // The blocker lasts until the function returns, so neither clear() nor the SelectPage call
    // below emits pageChosen.
    const QSignalBlocker quiet(this);
    clear();
    QTreeWidgetItem* group = nullptr;
    for (const TNode& node : nodes_) {
        const QString text = QString::fromStdU16String(strings.GetText(node.Key));
        if (node.Image == 0) {
            group = new QTreeWidgetItem(this, {text});
            group->setFlags(Qt::ItemIsEnabled);
            group->setFont(0, NodeFont(font(), 8));
            group->setForeground(0, QColor(0x82, 0x84, 0x81));
        } else if (pages.count(node.Image) != 0) {
            auto* item = new QTreeWidgetItem(group, {text});
            item->setData(0, kImageRole, node.Image);
            item->setFont(0, NodeFont(font(), 7));
            item->setForeground(0, QColor(Qt::blue));
        }
    }
    expandAll();
    // If the old page is no longer listed, or nothing was selected (0), no item matches and the
    // tree is left with no selection.
    SelectPage(selected);
    FitWidthToNames();
}

// Translations and fonts decide how wide the names are.
void TConfigPageTree::FitWidthToNames() {
    ensurePolished();
    // The widest name, plus the frame on both sides, plus room for a vertical scroll bar, so names
    // are not clipped when the bar appears.
    setMinimumWidth(sizeHintForColumn(0) + 2 * frameWidth() + verticalScrollBar()->sizeHint().width());
}

void TConfigPageTree::SelectPage(int imageIndex) {
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
        // The zero check stops a request for 0 from matching a group item, whose role data also
        // reads as 0.
        if ((*it)->data(0, kImageRole).toInt() == imageIndex && imageIndex != 0) {
            setCurrentItem(*it);
            return;
        }
    }
}

int TConfigPageTree::SelectedPage() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? 0 : items.first()->data(0, kImageRole).toInt();
}

void TConfigPageTree::SelectionChanged() {
    // Selection changes that leave no page selected, such as clearing the tree, emit nothing.
    if (const int page = SelectedPage(); page != 0) {
        Q_EMIT pageChosen(page);
    }
}
