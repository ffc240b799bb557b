#pragma once
// The programs' menu look given from one place: installed once on the application, it hands every menu
// bar and menu of the programs' forms the flat menu style (TNetMenuStyle) as Qt polishes it, before the
// menu is first laid out or shown, so that no form sets the style menu by menu and a menu added later
// cannot go without it. A menu given a style of its own (the video menu's wider top panel) keeps it.
// Qt's own menus keep the desktop look: the edit menus of text fields ("qt_edit_menu"), a scroll bar's
// menu and any other menu that neither has a name of the programs nor hangs in one of their menus.
#include "subtitles/menus/TNetMenuStyle.h"

#include <QObject>

class QWidget;

class TNetMenuLook : public QObject {
public:
    // Installs the look on the application, once: a later call answers the one installed. It lives as
    // the application's child.
    static TNetMenuLook& Install();

    // Whether the widget is one of the programs' menus: a menu bar, a menu named by its form (the
    // names Qt gives its own objects begin with "qt_"), or a sub-menu of one of the programs' menus.
    static bool IsProgramMenu(const QWidget& widget);

    // The style the menus get.
    TNetMenuStyle& Style() { return style_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TNetMenuLook(QObject* application);

    TNetMenuStyle style_;
};
