/*
 * Builds one panel widget per TPanel spec: a fixed-height strip with a clickable title label, over
 * an inner widget that takes the remaining height. All height arithmetic is left to TPanelLayout.
 * The column filters the events of every strip and label: a title click toggles its panel, a press
 * and move on a strip drags it, and a column resize refits the panels. LayoutPanels copies the
 * layout's places onto the widgets and shows inner widgets only for open entries. The laying_ flag
 * keeps a resize that arrives during layout from starting another fit. Layouts are read from and
 * written to a section of the settings ini file.
 */
#include "editor/ui/TPanelColumn.h"

#include "editor/TEditorFolders.h"
#include "foundation/IniFile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr QRgb kHoverColour = qRgb(227, 226, 225);

// Hovering underlines the title and tints it; leaving restores plain white text.
void SetLabelHover(QLabel& label, bool hover) {
    QFont font = label.font();
    font.setUnderline(hover);
    label.setFont(font);
    label.setStyleSheet(QString("color: %1").arg(hover ? QColor(kHoverColour).name() : QString("white")));
}

// One layout entry is made per panel, in the same order, so an index into parts_ and an index into
// the layout's entries name the same panel.
std::vector<TPanelLayout::TEntry> Entries(const std::vector<TPanelColumn::TPanel>& panels) {
    std::vector<TPanelLayout::TEntry> entries;
    for (const TPanelColumn::TPanel& panel : panels) {
        entries.push_back({panel.MinHeight, panel.Height, panel.Open});
    }
    return entries;
}

} // namespace

TPanelColumn::TPanelColumn(std::vector<TPanel> panels, bool keepOneOpen, QWidget* parent)
    : QWidget(parent), layout_(Entries(panels), keepOneOpen) {
    for (const TPanel& spec : panels) {
        TPart part;
        part.Panel = new QWidget(this);
        part.Panel->setObjectName(spec.Name);
        auto* box = new QVBoxLayout(part.Panel);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        part.Strip = new QWidget(part.Panel);
        // For example, the spec "Pn_1" gives the strip "Sh_Pn_1" and the label "Lb_Title_Pn1",
        // because the label name has the underscores removed.
        part.Strip->setObjectName(QString("Sh_%1").arg(spec.Name));
        part.Strip->setFixedHeight(TPanelLayout::kStripHeight);
        part.Strip->setCursor(Qt::SplitVCursor);
        part.Strip->setAutoFillBackground(true);
        part.Strip->setStyleSheet("background-color: rgb(120, 124, 160)");
        // The strip and its label both report to this column's eventFilter, which tells them apart
        // with IndexOf.
        part.Strip->installEventFilter(this);
        auto* stripBox = new QHBoxLayout(part.Strip);
        stripBox->setContentsMargins(4, 0, 4, 0);
        part.Label = new QLabel(spec.Title, part.Strip);
        part.Label->setObjectName(QString("Lb_Title_%1").arg(QString(spec.Name).remove('_')));
        part.Label->setCursor(Qt::PointingHandCursor);
        part.Label->installEventFilter(this);
        SetLabelHover(*part.Label, false);
        stripBox->addWidget(part.Label);
        stripBox->addStretch(1);
        box->addWidget(part.Strip);
        part.Inner = new QWidget(part.Panel);
        part.Inner->setObjectName(spec.InnerName);
        auto* innerBox = new QVBoxLayout(part.Inner);
        innerBox->setContentsMargins(0, 0, 0, 0);
        // Stretch 1 lets the inner widget take all the height below the fixed 15-pixel strip.
        box->addWidget(part.Inner, 1);
        parts_.push_back(part);
    }
}

// Maps a watched strip or label back to its panel index. Any other object gives -1, and its events
// pass on untouched.
int TPanelColumn::IndexOf(const QObject* part) const {
    for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
        if (parts_[i].Strip == part || parts_[i].Label == part) {
            return i;
        }
    }
    return -1;
}

bool TPanelColumn::LayoutPanels() {
    if (parts_.empty()) {
        return false;
    }
    // The loop indexes places[i] for every part, so Layout must return one place per entry.
    const std::vector<TPanelLayout::TPlace> places = layout_.Layout(height());
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        // Each panel spans the column's full width; only its top and height come from the layout.
        parts_[i].Panel->setGeometry(0, places[i].Top, width(), places[i].Height);
        // A closed panel keeps its strip showing but hides its inner widget.
        parts_[i].Inner->setVisible(layout_.Entries()[i].Open);
    }
    return true;
}

bool TPanelColumn::FitPanels(bool onlyAsk) {
    // This only changes the layout's heights and moves no widget; resizeEvent follows it with
    // LayoutPanels.
    return layout_.Fit(height(), onlyAsk);
}

void TPanelColumn::TogglePanel(int index) {
    // The layout gets the current column height so it can share the space again; the widgets are
    // then placed from the result.
    layout_.Toggle(index, height());
    LayoutPanels();
}

void TPanelColumn::DragStrip(int index, int y, int grabOffset) {
    // laying_ is held for the whole drag, so a column resizeEvent that arrives meanwhile returns
    // without refitting.
    laying_ = true;
    if (layout_.DragStrip(index, y, grabOffset)) {
        // Updates are held while every panel moves, then one repaint follows, so no panel is
        // painted at an in-between place.
        setUpdatesEnabled(false);
        LayoutPanels();
        setUpdatesEnabled(true);
        update();
    }
    laying_ = false;
}

void TPanelColumn::LoadPanelLayout(const TEditorFolders& folders, const char* section) {
    // Without an ini folder nothing is read, and the panels are not even laid out here.
    if (folders.Ini.empty()) {
        return;
    }
    IniFile ini;
    // If the file cannot be loaded, the layout from the specs stays, but the panels are still
    // placed.
    if (ini.Load(folders.SettingsFile().c_str())) {
        layout_.Load(ini, section);
    }
    LayoutPanels();
}

bool TPanelColumn::SavePanelLayout(const TEditorFolders& folders, const char* section) const {
    if (folders.Ini.empty()) {
        return false;
    }
    IniFile ini;
    // The file is loaded first and written back with this section updated. A file that cannot be
    // loaded makes this return false without writing anything.
    if (!ini.Load(folders.SettingsFile().c_str())) {
        return false;
    }
    layout_.Save(ini, section);
    return ini.Save(folders.SettingsFile().c_str());
}

void TPanelColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize caused while a layout or drag is running is ignored, so fitting never starts inside
    // itself.
    if (laying_) {
        return;
    }
    laying_ = true;
    // The heights are fitted to the new column height first; then the widgets are moved to the
    // result.
    FitPanels(false);
    LayoutPanels();
    laying_ = false;
}

bool TPanelColumn::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index < 0) {
        return QWidget::eventFilter(watched, event);
    }
    // The strip and label belong to the same part; onLabel separates title clicks from strip
    // drags.
    const bool onLabel = watched == parts_[index].Label;
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        if (onLabel) {
            // Enter and Leave on the strip itself change nothing.
            SetLabelHover(*parts_[index].Label, event->type() == QEvent::Enter);
        }
        break;
    case QEvent::MouseButtonRelease:
        // A left release on the label toggles its panel and consumes the event. Any other release,
        // on a strip or a label, ends a drag.
        if (onLabel && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            TogglePanel(index);
            return true;
        }
        dragged_ = -1;
        break;
    case QEvent::MouseButtonPress:
        if (!onLabel && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            dragged_ = index;
            // The press y is in the strip's own coordinates. For example, a press 6 pixels below
            // the strip's top followed by a move to column y 200 calls DragStrip with y 200 and
            // offset 6.
            grabOffset_ = static_cast<int>(static_cast<QMouseEvent*>(event)->position().y());
        }
        break;
    case QEvent::MouseMove:
        // Only moves on the strip whose press started the drag count. The global position is
        // mapped into column coordinates because the strip itself moves during the drag.
        if (!onLabel && dragged_ == index) {
            const QPoint inColumn =
                mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            DragStrip(dragged_, inColumn.y(), grabOffset_);
        }
        break;
    default:
        break;
    }
    // Every event other than the title click still goes on to the base filter, so the strip and
    // label receive it.
    return QWidget::eventFilter(watched, event);
}
