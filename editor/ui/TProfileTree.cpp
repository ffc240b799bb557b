/*
 * Shows the open profile as a tree. Fill rebuilds every node from the profile's linked lists, and
 * each node carries a TProfileCursor in its data that describes its item down to its own level.
 * When the current node changes, NodeSelected asks the shared services to settle any pending edit
 * and then sends the node's cursor to the profile list. If the user keeps the edit, the previous
 * node is selected again with the tree's signals blocked. A delegate styles the nodes by their
 * kind, and the closed handler tells the owner that the window closed.
 */
#include "editor/ui/TProfileTree.h"

#include "editor/TShared.h"
#include "editor/ui/TProfileList.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/translator/TTranslator.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

// Lets a TProfileCursor be stored in a QVariant, which is how each node keeps its cursor.
Q_DECLARE_METATYPE(TProfileCursor)

namespace {

// AddNode writes each node's cursor under this role; CursorOf and the delegate read it back.
constexpr int kCursorRole = Qt::UserRole;
const QColor kBackground(242, 244, 241);
const QColor kSelectedBackground(173, 173, 209);

// Blue Tahoma 8 for titles, black for volumes and languages, black and bold for the root.
class TNodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Reads the node's cursor to style it. Only the profile kind is bold. The text is black when
    // the node is selected or its kind is not above kLanguage, and blue otherwise. Selected nodes
    // get their own background colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto cursor = index.data(kCursorRole).value<TProfileCursor>();
        QFont font("Tahoma", 8);
        font.setBold(cursor.ItemKind == TProfileCursor::kProfile);
        option->font = font;
        const bool selected = (option->state & QStyle::State_Selected) != 0;
        const QColor text =
            selected || cursor.ItemKind <= TProfileCursor::kLanguage ? QColor(Qt::black) : QColor(0, 0, 255);
        option->palette.setColor(QPalette::Text, text);
        option->palette.setColor(QPalette::HighlightedText, text);
        option->palette.setColor(QPalette::Highlight, kSelectedBackground);
        option->backgroundBrush = selected ? kSelectedBackground : kBackground;
    }
};

} // namespace

TProfileTree::TProfileTree(TShared& shared, TProfileList& list, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), shared_(shared), list_(list) {
    setObjectName("ProfileTree");
    setWindowTitle("Profile Explorer");
    setMinimumSize(kMinWidth, kMinHeight);
    strings_.Add("Inf_ProfileInfo", u"Profile");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeWidget(this);
    tree_->setObjectName("Tr_Profile");
    tree_->setHeaderHidden(true);
    tree_->setIndentation(15);
    // No node can be expanded or collapsed by the user and no decorations are drawn; the collapse
    // handler above reopens a node anyway.
    tree_->setItemsExpandable(false);
    tree_->setRootIsDecorated(false);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setItemDelegate(new TNodeDelegate(tree_));
    QPalette palette = tree_->palette();
    palette.setColor(QPalette::Base, kBackground);
    // The inactive highlight is set too, so the selection keeps its colour while the window has no
    // focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, kSelectedBackground);
    tree_->setPalette(palette);
    column->addWidget(tree_);
    // Nodes never collapse.
    connect(tree_, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* node) { node->setExpanded(true); });
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node, QTreeWidgetItem* previous) { NodeSelected(node, previous); });
    resize(200, 300);
}

TProfileTree::~TProfileTree() = default;

TProfileCursor TProfileTree::CursorOf(const QTreeWidgetItem& node) {
    return node.data(0, kCursorRole).value<TProfileCursor>();
}

QTreeWidgetItem* TProfileTree::AddNode(QTreeWidgetItem* parent, const QString& text,
                                       const TProfileCursor& cursor) {
    // A null parent makes a top-level node; Fill uses that only for the profile root.
    auto* node = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
    node->setText(0, text);
    node->setData(0, kCursorRole, QVariant::fromValue(cursor));
    return node;
}

// The root's text was set when Fill ran, so it is set again here from the translated strings; the
// root is top-level item 0.
void TProfileTree::Translate(TTranslator& translator) {
    translator.TranslateForm(this);
    translator.TranslateStrings(&strings_);
    if (QTreeWidgetItem* root = tree_->topLevelItem(0)) {
        root->setText(0, QString::fromStdU16String(strings_.GetText("Inf_ProfileInfo")));
    }
}

// Updates are off during the rebuild. destroying_ is raised around clear() so the current-item
// change that clearing fires does not reach NodeSelected. A null profile leaves the tree empty,
// and the answer is always true.
bool TProfileTree::Fill(TDVDProfile* profile) {
    tree_->setUpdatesEnabled(false);
    destroying_ = true;
    tree_->clear();
    destroying_ = false;
    if (profile != nullptr) {
        // One cursor is reused level by level. Each level sets its kind and reference and clears
        // the deeper ones, so a title node carries its profile, volume, language and title, and a
        // volume node carries only the profile and the volume.
        TProfileCursor cursor;
        cursor.Profile = TItemRef<TDVDProfile>::Of(profile);
        QTreeWidgetItem* root =
            AddNode(nullptr, QString::fromStdU16String(strings_.GetText("Inf_ProfileInfo")), cursor);
        for (TVolume* volume = profile->Volumes.Head; volume != nullptr; volume = volume->Next) {
            cursor.ItemKind = TProfileCursor::kVolume;
            cursor.Volume = TItemRef<TVolume>::Of(volume);
            cursor.Language = {};
            cursor.Title = {};
            QTreeWidgetItem* volumeNode = AddNode(root, QString::fromStdString(volume->Name), cursor);
            for (TLanguage* language = volume->Languages.Head; language != nullptr;
                 language = language->Next) {
                cursor.ItemKind = TProfileCursor::kLanguage;
                cursor.Language = TItemRef<TLanguage>::Of(language);
                cursor.Title = {};
                QTreeWidgetItem* languageNode =
                    AddNode(volumeNode, QString::fromStdU16String(language->Name), cursor);
                for (TTitle* title = language->Titles.Head; title != nullptr; title = title->Next) {
                    cursor.ItemKind = TProfileCursor::kTitle;
                    cursor.Title = TItemRef<TTitle>::Of(title);
                    // The title text comes from the list's formatter with the volume's chapter
                    // flag, so the tree shows the same labels as the list.
                    AddNode(languageNode,
                            QString::fromStdU16String(
                                list_.FormatTitleLabel(title->Number, volume->ChapterChange != 0)),
                            cursor);
                }
            }
        }
        // Everything is expanded once, since nothing can collapse afterwards.
        tree_->expandAll();
    }
    tree_->setUpdatesEnabled(true);
    return true;
}

void TProfileTree::NodeSelected(QTreeWidgetItem* node, QTreeWidgetItem* previous) {
    // A null node comes from an empty tree; during clear() the nodes are being removed, so neither
    // case reaches the list.
    if (node == nullptr || destroying_) {
        return;
    }
    // If the user keeps the pending edit, the previous node is selected again under a signal
    // blocker, so this handler does not run for the revert.
    if (!shared_.SettlePendingEdit()) {
        const QSignalBlocker blocker(tree_);
        tree_->setCurrentItem(previous);
        return;
    }
    const TProfileCursor cursor = CursorOf(*node);
    // The list takes the node's whole cursor; the true flag is passed to its SetCursor.
    list_.SetCursor(&cursor, true);
}

void TProfileTree::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window, which goes through closeEvent and so reaches the closed handler.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The base handler runs first; the closed handler is called only when one is set.
void TProfileTree::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (closed_) {
        closed_();
    }
}
