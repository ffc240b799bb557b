/*
 * A QMenu that, after the base class has painted its items, paints a vertical gradient bar down
 * its left edge ending at the bottom of the item whose data equals the tag given at construction,
 * with the logo drawn at the bar's foot. When no item carries that tag, only the plain menu is
 * painted.
 */
#include "shared_ui/video/TVideoPopupMenu.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariant>

TVideoPopupMenu::TVideoPopupMenu(QWidget* parent, int lastItemTag)
    : QMenu(parent), lastItemTag_(lastItemTag) {}

void TVideoPopupMenu::SetLogo(const QImage& logo) {
    logo_ = logo;
    update();
}

// A linear search on every paint; the first item with valid data equal to the tag wins.
QAction* TVideoPopupMenu::LastItem() const {
    for (QAction* action : actions()) {
        if (action->data().isValid() && action->data().toInt() == lastItemTag_) {
            return action;
        }
    }
    return nullptr;
}

void TVideoPopupMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    const QAction* last = LastItem();
    if (last == nullptr) {
        return;
    }
    QPainter painter(this);
    // actionGeometry takes a non-const action, hence the cast.
    const QRect item = actionGeometry(const_cast<QAction*>(last));
    PaintSideBar(painter, item.y() + item.height());
}

void TVideoPopupMenu::PaintSideBar(QPainter& painter, int itemBottom) const {
    // The bar stops where the logo starts: item bottom 300, logo height 40 and overlap 5 end the
    // bar at 265 and draw the logo from 265 to 305, five pixels past the item.
    const int barBottom = logo_.isNull() ? itemBottom : itemBottom - (logo_.height() - kLogoOverlap);
    if (barBottom > 0) {
        QLinearGradient gradient(0, 0, 0, barBottom);
        gradient.setColorAt(0, kBarTop);
        gradient.setColorAt(1, kBarBottom);
        painter.fillRect(QRect(0, 0, kSideBarWidth, barBottom), gradient);
    }
    if (!logo_.isNull()) {
        painter.drawImage(QPoint(0, itemBottom - logo_.height() + kLogoOverlap), logo_);
    }
}
