#pragma once
// A column of collapsible panels, each a 15-pixel title strip over an inner panel that a form is
// docked into. Clicking a title opens or closes its panel, dragging a strip (but the first) moves the
// border above it, resizing the column fits the panels; the layout is kept in "Pellit.ini" under the
// owner form's name. The main form and the profile bar each hold one; the arithmetic is TPanelLayout.
#include "editor/TPanelLayout.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
struct TEditorFolders;

class TPanelColumn : public QWidget {
public:
    struct TPanel {
        const char* Name;      // "Pn_1"
        const char* InnerName; // the inner panel a form docks into
        QString Title;
        int32_t MinHeight;
        int32_t Height;
        bool Open;
    };

    // `keepOneOpen`: the last open panel cannot be closed.
    TPanelColumn(std::vector<TPanel> panels, bool keepOneOpen, QWidget* parent = nullptr);

    QWidget* Panel(int index) const { return parts_.at(index).Panel; }
    QWidget* Inner(int index) const { return parts_.at(index).Inner; }
    QWidget* Strip(int index) const { return parts_.at(index).Strip; }
    QLabel* TitleLabel(int index) const { return parts_.at(index).Label; }
    TPanelLayout& Layout() { return layout_; }

    // Places the panels in the column; false without panels.
    bool LayoutPanels();
    bool FitPanels(bool onlyAsk);
    // The title of panel `index` was clicked.
    void TogglePanel(int index);
    // The strip of panel `index`, grabbed `grabOffset` pixels below its top, was dragged to `y`.
    void DragStrip(int index, int y, int grabOffset);
    // "Pn_%d_Height" / "Pn_%d_Open" in the section; nothing without an ini folder.
    void LoadPanelLayout(const TEditorFolders& folders, const char* section);
    bool SavePanelLayout(const TEditorFolders& folders, const char* section) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TPart {
        QWidget* Panel = nullptr;
        QWidget* Strip = nullptr;
        QLabel* Label = nullptr;
        QWidget* Inner = nullptr;
    };
    int IndexOf(const QObject* part) const;

    TPanelLayout layout_;
    std::vector<TPart> parts_;
    int dragged_ = -1;
    int grabOffset_ = 0;
    bool laying_ = false;
};
