// The tutorial window on the tutorial the program folder ships: its pages open with their titles,
// links follow or stay by the "nochange" marker and set the caption by the "pellitcmd=" marker,
// back, forward and home, keys clear the caption, and a missing home page shows an error page.
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TTutorial.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

const std::string kShipped = std::string(EDITOR_FIRST_RUN_FOLDER) + "/";

// The file name of the browser's current local source, so ".../Tutorial/English/Saving.html" gives
// "Saving.html"; the tests compare pages by this bare name.
QString PageName(const TTutorial& tutorial) {
    return QFileInfo(tutorial.Browser().source().toLocalFile()).fileName();
}

// The page title is read from the "Lb_PageName" label, looked up by object name on each call.
QString Title(const TTutorial& tutorial) {
    return tutorial.findChild<QLabel*>("Lb_PageName")->text();
}

TEST(TutorialTest, EveryShippedPageOpensWithATitleAndEveryLocalLinkNamesAShippedPage) {
    const QDir pages(QString::fromStdString(kShipped) + "Tutorial/English");
    // The list holds bare file names, not paths, which is also the form the link check below
    // compares against.
    const QStringList files = pages.entryList({"*.html"});
    // The other tests follow these six pages, so each must be shipped.
    for (const char* needed : {"Home.html", "OpenProfile.html", "EditingEvents.html", "Styles.html",
                               "Timing.html", "Saving.html"}) {
        EXPECT_TRUE(files.contains(needed)) << needed;
    }
    TTutorial tutorial(kShipped);
    // Captures an href's target up to the first quote, '#' or '?', so
    // "Saving.html?nochange#pellitcmd=x" yields "Saving.html"; an href that starts with '#' or '?'
    // captures nothing and is skipped.
    const QRegularExpression link("href=\"([^\"#?]+)");
    for (const QString& file : files) {
        // Each file is opened by its absolute URL, so every shipped page is checked, not only
        // those reachable from Home.html.
        tutorial.FollowLink(QUrl::fromLocalFile(pages.filePath(file)));
        EXPECT_FALSE(Title(tutorial).isEmpty()) << file.toStdString();
        // The links are checked in the raw HTML source, so the file is read again from disk rather
        // than taken from the browser.
        std::ifstream in(pages.filePath(file).toStdString());
        std::stringstream text;
        text << in.rdbuf();
        const QString html = QString::fromStdString(text.str());
        for (auto match = link.globalMatch(html); match.hasNext();) {
            EXPECT_TRUE(files.contains(match.next().captured(1))) << file.toStdString();
        }
    }
}

TEST(TutorialTest, LinksFollowTheTwoMarkers) {
    struct Case {
        const char* link;
        const char* page;    // shown afterwards
        const char* caption; // of the window afterwards
    };
    // A "nochange" query keeps Home.html on screen, and a "pellitcmd=" fragment sets the caption
    // to the text after the marker; otherwise the caption returns to "Tutorial".
    const Case cases[] = {
        {"Styles.html", "Styles.html", "Tutorial"},
        {"Timing.html?nochange", "Home.html", "Tutorial"},
        {"Saving.html#pellitcmd=Open the profile", "Saving.html", "Open the profile"},
        {"Saving.html?nochange#pellitcmd=Shortcut: Ctrl+S", "Home.html", "Shortcut: Ctrl+S"},
        // Both tests are case-sensitive.
        {"Saving.html?NOCHANGE#PELLITCMD=x", "Saving.html", "Tutorial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Each case gets a fresh window, so it starts on Home.html with the caption "Tutorial".
        TTutorial tutorial(kShipped);
        tutorial.show();
        ASSERT_EQ(PageName(tutorial), "Home.html");
        tutorial.FollowLink(QUrl(c.link));
        EXPECT_EQ(PageName(tutorial), c.page);
        EXPECT_EQ(tutorial.windowTitle(), c.caption);
    }
}

TEST(TutorialTest, BackForwardHomeAndShowingAgainStartAtHome) {
    TTutorial tutorial(kShipped);
    tutorial.show();
    EXPECT_EQ(Title(tutorial), "Pellit tutorial");
    tutorial.FollowLink(QUrl("OpenProfile.html"));
    tutorial.FollowLink(QUrl("Saving.html"));
    EXPECT_EQ(Title(tutorial), "Saving");
    // The history runs Home, OpenProfile, Saving; Backward steps to OpenProfile and updates the
    // title with the page.
    tutorial.findChild<QAction*>("Ac_Backward")->trigger();
    EXPECT_EQ(PageName(tutorial), "OpenProfile.html");
    EXPECT_EQ(Title(tutorial), "Opening a profile");
    tutorial.findChild<QAction*>("Ac_Forward")->trigger();
    EXPECT_EQ(PageName(tutorial), "Saving.html");
    tutorial.findChild<QAction*>("Ac_GoHome")->trigger();
    EXPECT_EQ(PageName(tutorial), "Home.html");
    tutorial.FollowLink(QUrl("Timing.html"));
    // Hiding and showing again starts over at Home.html, even though Timing.html was the last page
    // followed.
    tutorial.hide();
    tutorial.show();
    EXPECT_EQ(PageName(tutorial), "Home.html");
}

TEST(TutorialTest, KeysClearTheCaptionAndEscapeCloses) {
    TTutorial tutorial(kShipped);
    tutorial.show();
    // The "nochange" marker keeps Home.html on screen, so only the caption changes, to "Tip".
    tutorial.FollowLink(QUrl("Home.html?nochange#pellitcmd=Tip"));
    ASSERT_EQ(tutorial.windowTitle(), "Tip");
    // Any key reaching the browser clears the caption; Escape then hides the window.
    QTest::keyPress(&tutorial.Browser(), Qt::Key_Down);
    EXPECT_EQ(tutorial.windowTitle(), "");
    QTest::keyClick(&tutorial.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(tutorial.isVisible());
}

TEST(TutorialTest, AMissingHomePageShowsAnErrorPage) {
    // An empty folder has no Tutorial pages, so the home page is missing and an error page naming
    // "Home.html" is shown instead.
    TestFolder empty;
    TTutorial tutorial(empty.Path().string() + "/");
    tutorial.show();
    EXPECT_EQ(Title(tutorial), "Page not found");
    EXPECT_TRUE(tutorial.Browser().toPlainText().contains("Home.html"));
}

} // namespace
