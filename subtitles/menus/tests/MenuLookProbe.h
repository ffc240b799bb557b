#pragma once
// Test support for the programs' menu look: the menus alive in the application, polished as for their
// first showing, and what draws each of them.
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

// Every menu bar and menu of the application's widgets, each polished as before its first showing.
std::vector<QWidget*> PolishedMenus();

// How much wider than the menu look measures it the menu's style makes an item; none when the menu is
// not drawn in the menu look.
std::optional<int> ExtraItemWidth(const QWidget& menu);

// The menu's name (its title when it has none) after those of the menus it hangs in and of the window
// that holds them, for messages.
std::string MenuPath(const QWidget& menu);
