// The hint settings on the program's tool tips: switched off, no tip shows and a shown one goes; the
// colour is the tips' background; the pause is the application style's wait before a tip; a tip goes
// once the time it may stay has passed, and stays with a time of 0.
#include "player/ui/TApplicationHints.h"
#include "player/ui/THintDisplay.h"
#include "shared_ui/buttons/ManualDelayClock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWidget>

namespace {

// Qt hides a tip a moment after it is told to; slower under sanitizers.
constexpr int kWaitMs = 5000 * TOVRIN_TEST_SLOWDOWN;

class HintDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        control_.setToolTip(QStringLiteral("Play"));
        control_.resize(60, 20);
        control_.show();
    }
    void TearDown() override {
        QToolTip::hideText();
        EXPECT_TRUE(Gone());
    }

    // The pointer has rested on the control: the application asks it for its tip.
    void Rest() {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), control_.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&control_, &help);
    }
    static bool Gone() {
        return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, kWaitMs);
    }

    ManualDelayClock clock_;
    QWidget control_;
};

TEST_F(HintDisplayTest, SwitchedOffNoTipShowsAndAShownOneGoes) {
    TApplicationHints hints;
    hints.SetHints({false, 0xE1FFFF, 700, 5000});
    Rest();
    EXPECT_FALSE(QToolTip::isVisible());

    hints.SetHints({true, 0xE1FFFF, 700, 5000});
    Rest();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Play");
    hints.SetHints({false, 0xE1FFFF, 700, 5000});
    EXPECT_TRUE(Gone());
}

TEST_F(HintDisplayTest, TheColourAndThePauseAreTheApplicationsOwn) {
    TApplicationHints hints;
    hints.SetHints({true, 0x80FFFF, 250, 0}); // 0x00BBGGRR
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0xFF, 0x80));
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 250);
    hints.SetHints({true, 0x0000FF, 0, 0});
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 0);
}

TEST_F(HintDisplayTest, ATipGoesAfterTheTimeItMayStay) {
    int hidden = 0;
    THintDisplay display([&hidden] { ++hidden; });
    display.Apply({true, 0xE1FFFF, 0, 2000});
    Rest();
    clock_.Advance(1999);
    EXPECT_EQ(hidden, 0);
    clock_.Advance(1);
    EXPECT_EQ(hidden, 1);

    display.Apply({true, 0xE1FFFF, 0, 0});
    Rest();
    clock_.Advance(60000);
    EXPECT_EQ(hidden, 1) << "a time of 0 leaves the tip up";
}

} // namespace
