/*
 * Probes used by the menu look tests. PolishedMenus gathers every live menu and menu bar and
 * polishes it as before its first showing. ExtraItemWidth compares the width a menu's style gives
 * one item with MeasureNetMenuItem's width, and MenuPath names a menu for failure messages.
 */
#include "subtitles/menus/tests/MenuLookProbe.h"

#include "subtitles/menus/NetMenu.h"
#include "subtitles/menus/TNetMenuStyle.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

std::vector<QWidget*> PolishedMenus() {
    std::vector<QWidget*> menus;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget)) {
            // ensurePolished sends the Polish event, so the look's filter acts here just as it
            // would before the menu is first shown.
            widget->ensurePolished();
            menus.push_back(widget);
        }
    }
    return menus;
}

std::optional<int> ExtraItemWidth(const QWidget& menu) {
    // Only menus drawn by a TNetMenuStyle get a number; any other style answers none.
    if (dynamic_cast<const TNetMenuStyle*>(menu.style()) == nullptr) {
        return std::nullopt;
    }
    QStyleOptionMenuItem option;
    option.initFrom(&menu);
    option.menuItemType = QStyleOptionMenuItem::Normal;
    option.text = QStringLiteral("&Item\tCtrl+I");
    int width = 0;
    int height = 0;
    MeasureNetMenuItem(TNetMenuStyle::ItemOf(option, false), width, height);
    // The difference is zero for the plain look; the test's style built with 75 extra width
    // answers 75.
    return menu.style()->sizeFromContents(QStyle::CT_MenuItem, &option, QSize(), &menu).width() - width;
}

std::string MenuPath(const QWidget& menu) {
    const auto* asMenu = qobject_cast<const QMenu*>(&menu);
    QString name = menu.objectName();
    if (name.isEmpty() && asMenu != nullptr) {
        name = '"' + asMenu->title() + '"';
    }
    const QWidget* holder = menu.parentWidget();
    if (holder == nullptr) {
        return name.toStdString();
    }
    if (qobject_cast<const QMenu*>(holder) || qobject_cast<const QMenuBar*>(holder)) {
        return MenuPath(*holder) + " > " + name.toStdString();
    }
    // When the holder is not a menu, the path starts with the holder window's name, as in "FForm:
    // PopupMenu1".
    return holder->window()->objectName().toStdString() + ": " + name.toStdString();
}
