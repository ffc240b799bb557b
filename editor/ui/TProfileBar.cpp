/*
 * Builds the profile bar as a frameless tool window kept on top. It holds a two-panel column with
 * a size grip under it and a hidden information panel. The first panel's title strip drags the
 * window and carries a " x " label that acts as the close button. Placement and panel state load
 * and save through the folders under the bar's section name. Closing runs the optional closed
 * handler after the base close handling.
 */
#include "editor/ui/TProfileBar.h"

#include "editor/TEditorFolders.h"
#include "editor/ui/FormPlacement.h"
#include "editor/ui/TPanelColumn.h"
#include "shared_ui/windows/TCaptionDrag.h"

#include <QEvent>
#include <QLabel>
#include <QSizeGrip>
#include <QVBoxLayout>

namespace {

constexpr const char* kSection = "ProfileBar";

// A hovered label is underlined green; otherwise it is plain blue. Restyling the label is the only
// hover feedback.
void SetCloseHover(QLabel& label, bool hover) {
    QFont font = label.font();
    font.setUnderline(hover);
    label.setFont(font);
    label.setStyleSheet(hover ? "color: rgb(0, 128, 0)" : "color: rgb(0, 0, 255)");
}

} // namespace

// Tool, frameless and stay-on-top flags give no system caption or border. The strip and the grip
// below stand in for them.
TProfileBar::TProfileBar(const TEditorFolders& folders, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), folders_(folders) {
    setObjectName("ProfileBar");
    setWindowTitle("Profile");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    panels_ = new TPanelColumn({{"Pn_1", "Pn_1_In", "Profile", 70, 300, true},
                                {"Pn_2", "Pn_2_In", "Laguage Scripts", 50, 300, true}},
                               false, this);
    column->addWidget(panels_, 1);
    // No system frame either: the corner's grip sizes the bar.
    auto* grip = new QSizeGrip(this);
    grip->setObjectName("Sg_Size");
    column->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
    // The information panel exists, hidden and outside the column.
    info_ = new QWidget(this);
    info_->setObjectName("Pn_3");
    auto* infoInner = new QWidget(info_);
    infoInner->setObjectName("Pn_3_In");
    info_->hide();
    // The first strip moves the window instead of a border.
    QWidget* strip = panels_->Strip(0);
    strip->setObjectName("Sh_Title");
    strip->setCursor(Qt::SizeAllCursor);
    (new TCaptionDrag(this))->Watch(strip);
    close_ = new QLabel(" x ", strip);
    close_->setObjectName("Lb_Close");
    close_->setCursor(Qt::PointingHandCursor);
    // The bar filters the label's events itself: entering and leaving restyle it, and releasing
    // the mouse closes the bar.
    close_->installEventFilter(this);
    SetCloseHover(*close_, false);
    strip->layout()->addWidget(close_);
    resize(220, 600);
}

TProfileBar::~TProfileBar() = default;

// Each form is added to the layout of its panel's inner widget and then shown, so the panels must
// already exist.
void TProfileBar::Dock(QWidget* profileList, QWidget* toolScripts) {
    panels_->Inner(0)->layout()->addWidget(profileList);
    panels_->Inner(1)->layout()->addWidget(toolScripts);
    profileList->show();
    toolScripts->show();
}

void TProfileBar::LoadLayout() {
    // The window placement is restored before the panels' own layout, both from the same folders.
    LoadFormPlacement(*this, folders_);
    panels_->LoadPanelLayout(folders_, kSection);
}

void TProfileBar::SaveLayout() const {
    SaveFormPlacement(*this, folders_);
    panels_->SavePanelLayout(folders_, kSection);
}

void TProfileBar::closeEvent(QCloseEvent* event) {
    // The base handler accepts the close. The handler then runs only if one was set.
    QWidget::closeEvent(event);
    if (closed_) {
        closed_();
    }
}

bool TProfileBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == close_) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            SetCloseHover(*close_, event->type() == QEvent::Enter);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The release is consumed after closing, while enter and leave events still pass on to
            // the label.
            close();
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
