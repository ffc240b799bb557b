// The menu look given from one place: every menu of a form gets it as it is polished, a menu with a
// style of its own keeps it, and Qt's own menus (those of text fields, unnamed ones) keep the desktop look.
#include "subtitles/menus/NetMenu.h"
#include "subtitles/menus/TNetMenuLook.h"
#include "subtitles/menus/tests/MenuLookProbe.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kWider = 75;

class NetMenuLookTest : public testing::Test {
protected:
    void SetUp() override {
        form_.setObjectName("FForm");
        TNetMenuLook::Install();
    }

    QMenu* Popup(const char* name, QWidget* parent) {
        auto* menu = new QMenu(parent);
        menu->setObjectName(name);
        menu->addAction("Open");
        return menu;
    }

    QWidget form_;
};

TEST_F(NetMenuLookTest, InstallingTwiceKeepsOneLook) {
    EXPECT_EQ(&TNetMenuLook::Install(), &TNetMenuLook::Install());
}

// The form's menu bar, its menus, a named popup menu and the sub-menus of both, at any depth, are drawn
// in the look once polished.
TEST_F(NetMenuLookTest, EveryMenuOfAFormIsDrawnInTheLook) {
    auto* bar = new QMenuBar(&form_);
    QMenu* file = bar->addMenu("&File");
    QMenu* recent = file->addMenu("Recent");
    QMenu* popup = Popup("PopupMenu1", &form_);
    QMenu* effects = popup->addMenu("Events Effects");
    QMenu* deeper = effects->addMenu("More");
    for (QWidget* menu : std::initializer_list<QWidget*>{bar, file, recent, popup, effects, deeper}) {
        SCOPED_TRACE(MenuPath(*menu));
        EXPECT_TRUE(TNetMenuLook::IsProgramMenu(*menu));
        menu->ensurePolished();
        EXPECT_EQ(ExtraItemWidth(*menu), 0);
    }
}

// The look is in place before the menu is first laid out: its items have the look's measures.
TEST_F(NetMenuLookTest, AMenuIsLaidOutInTheLookFromItsFirstShowing) {
    QMenu* popup = Popup("BookPopup", &form_);
    popup->adjustSize();
    NetMenuItem item;
    item.Caption = "Open";
    int width = 0;
    int height = 0;
    MeasureNetMenuItem(item, width, height);
    EXPECT_EQ(popup->actionGeometry(popup->actions().front()).height(), height);
}

// A menu given a style of its own keeps it; its sub-menus get the plain look.
TEST_F(NetMenuLookTest, AMenuWithAStyleOfItsOwnKeepsIt) {
    TNetMenuStyle wider(true, 32, kWider);
    QMenu* video = Popup("VideoMenu", nullptr);
    const std::unique_ptr<QMenu> owned(video);
    video->setStyle(&wider);
    QMenu* sub = video->addMenu("Chapters");
    video->ensurePolished();
    sub->ensurePolished();
    EXPECT_EQ(video->style(), &wider);
    EXPECT_EQ(ExtraItemWidth(*video), kWider);
    EXPECT_EQ(ExtraItemWidth(*sub), 0);
}

// Qt's own menus keep the desktop look: the edit menus of text fields with their sub-menus, a menu
// Qt names, and any menu that has no name and hangs in no menu of the form.
TEST_F(NetMenuLookTest, QtsOwnMenusKeepTheDesktopLook) {
    auto* line = new QLineEdit(&form_);
    auto* text = new QTextEdit(&form_);
    auto* plain = new QPlainTextEdit(&form_);
    const std::unique_ptr<QMenu> lineMenu(line->createStandardContextMenu());
    const std::unique_ptr<QMenu> textMenu(text->createStandardContextMenu());
    const std::unique_ptr<QMenu> plainMenu(plain->createStandardContextMenu());
    QMenu* unnamed = Popup("", line);
    QMenu* qtNamed = Popup("qt_scrollbar_menu", &form_);
    const struct {
        const char* what;
        QMenu* menu;
    } cases[] = {{"line edit", lineMenu.get()},
                 {"text edit", textMenu.get()},
                 {"plain text edit", plainMenu.get()},
                 {"sub-menu of an edit menu", lineMenu->addMenu("Insert")},
                 {"unnamed", unnamed},
                 {"named by Qt", qtNamed}};
    for (const auto& menu : cases) {
        SCOPED_TRACE(menu.what);
        ASSERT_NE(menu.menu, nullptr);
        EXPECT_FALSE(TNetMenuLook::IsProgramMenu(*menu.menu));
        menu.menu->ensurePolished();
        EXPECT_EQ(ExtraItemWidth(*menu.menu), std::nullopt);
    }
}

} // namespace
