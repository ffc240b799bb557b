#pragma once
// The profile tree ("ProfileTree", "Profile Explorer"): the whole open profile as a tree of the
// profile, its volumes, their languages and the languages' titles, always expanded. Selecting a node
// makes its item current in the profile list. A tool window kept on top; Esc closes it.
#include "editor/IProfileViews.h"
#include "editor/TProfileCursor.h"
#include "subtitles/translator/TStringCollection.h"

#include <QWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class TProfileList;
class TShared;
class TTranslator;

class TProfileTree : public QWidget, public IProfileTreeView {
public:
    static constexpr int kMinWidth = 135;
    static constexpr int kMinHeight = 255;

    TProfileTree(TShared& shared, TProfileList& list, QWidget* parent = nullptr);
    ~TProfileTree() override;

    bool Fill(TDVDProfile* profile) override;
    // The form and its string collection through the translator; the root node takes the new text.
    void Translate(TTranslator& translator);
    const TStringCollection& Strings() const { return strings_; }
    QTreeWidget* Tree() const { return tree_; }
    // The cursor a node carries.
    static TProfileCursor CursorOf(const QTreeWidgetItem& node);
    // Called when the window closes (the shared services forget that it was shown).
    void SetClosedHandler(std::function<void()> handler) { closed_ = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, const TProfileCursor& cursor);
    // The node's item becomes the profile list's current one, once the event editor's pending edit is
    // settled; when the user keeps that edit, the node left is selected again.
    void NodeSelected(QTreeWidgetItem* node, QTreeWidgetItem* previous);

    TShared& shared_;
    TProfileList& list_;
    TStringCollection strings_{"ProfileTree"};
    QTreeWidget* tree_;
    bool destroying_ = false;
    std::function<void()> closed_;
};
