// The about box: the version texts the main window gives it, the link, the version check and OK.
#include "player/dialogs/info/IAboutHost.h"
#include "player/dialogs/info/TAbout.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// Counts version checks and records each page the dialog asks to open, so the test can tell which
// control reached the host.
class FakeAboutHost : public IAboutHost {
public:
    void CheckForNewVersion() override { ++checks; }
    void OpenWebPage(const std::string& url) override { pages.push_back(url); }

    int checks = 0;
    std::vector<std::string> pages;
};

TEST(AboutTest, ShowsTheVersionAndActsOnItsButtons) {
    FakeAboutHost host;
    TAbout about(host);
    about.SetVersion("RC1d (Build 1950)", "08.20.2004");
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(about.findChild<QLabel*>("Lb_Name")->text(), "Tovrin");
    EXPECT_EQ(about.findChild<QLabel*>("Lb_Version")->text(), "RC1d (Build 1950)");
    EXPECT_EQ(about.findChild<QLabel*>("Lb_Date")->text(), "08.20.2004");

    // The dialog is shown before the clicks, so hiding it on OK can be checked afterwards.
    about.show();
    QTest::mouseClick(about.findChild<QLabel*>("Lb_WebSite"), Qt::LeftButton);
    // The link must ask the host for exactly the dialog's own site address, once.
    EXPECT_EQ(host.pages, std::vector<std::string>{TAbout::kWebSite});
    QTest::mouseClick(about.findChild<QPushButton*>("Bt_CheckForUpdate"), Qt::LeftButton);
    EXPECT_EQ(host.checks, 1);
    QTest::mouseClick(about.findChild<QPushButton*>("Bt_Ok"), Qt::LeftButton);
    // OK ends the dialog with result 1 and hides it.
    EXPECT_EQ(about.result(), 1);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
