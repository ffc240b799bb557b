#pragma once
// The page tree of the settings dialog ("Tr_Config"): groups of pages (the player's five unless given),
// always expanded; each page node carries the image index that chooses its page. Groups cannot be chosen
// and nothing collapses.
#include <QTreeWidget>

#include <set>
#include <vector>

class TStringCollection;

class TConfigPageTree : public QTreeWidget {
    Q_OBJECT
public:
    // Image indexes of the pages.
    static constexpr int kInterface = 1;
    static constexpr int kFileType = 2;
    static constexpr int kDirectory = 3;
    static constexpr int kSkin = 4;
    static constexpr int kOsd = 5;
    static constexpr int kInfo = 6;
    static constexpr int kShortcuts = 8;
    static constexpr int kGesture = 9;
    static constexpr int kRemote = 10;
    static constexpr int kDvdGraph = 12;
    static constexpr int kMediaGraph = 13;
    static constexpr int kFiltersConfig = 14;
    static constexpr int kGraphLog = 15;
    static constexpr int kProperties = 17;
    static constexpr int kDirectX9 = 18;
    static constexpr int kPlugins = 20;

    // One node: the string key of its text and the image index of its page (0 for a group).
    struct TNode {
        const char* Key;
        int Image;
    };

    // The player's groups and pages.
    explicit TConfigPageTree(QWidget* parent = nullptr);
    // Groups and pages of the caller's, in order; a page belongs to the group before it.
    TConfigPageTree(std::vector<TNode> nodes, QWidget* parent);

    // Rebuilds the tree with the collection's texts, listing the pages the dialog has.
    void BuildPageTree(const TStringCollection& strings, const std::set<int>& pages);
    // Selects the node of that image index (nothing when there is none).
    void SelectPage(int imageIndex);
    // The image index of the selected node; 0 when none is.
    int SelectedPage() const;

Q_SIGNALS:
    void pageChosen(int imageIndex);

private:
    void SelectionChanged();
    void FitWidthToNames();

    std::vector<TNode> nodes_;
};
