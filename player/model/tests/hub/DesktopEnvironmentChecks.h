#pragma once
// What the environment a program gives its hub answers: the Shift key as the keyboard holds it at the
// moment it is asked, and the label of a disc from the disc itself (an image made with the label
// "TOVRIN_TEST", and the plain folder it was made from, which has none). Needs a Qt Gui application.
#include "platform/text/CodePage.h"
#include "player/model/hub/THubEnvironment.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

inline void ExpectTheDesktopEnvironment(const THubEnvironment& environment, const std::string& dvdFixtures) {
    EXPECT_EQ(environment.VolumeLabel(plat::text::AnsiToWide(dvdFixtures + "/disc.iso")), u"TOVRIN_TEST");
    EXPECT_EQ(environment.VolumeLabel(plat::text::AnsiToWide(dvdFixtures + "/disc")), u"");

    QWindow window;
    EXPECT_FALSE(environment.IsShiftDown());
    QTest::keyPress(&window, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(environment.IsShiftDown()) << "while Shift is held";
    QTest::keyRelease(&window, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(environment.IsShiftDown()) << "once Shift is let go";
}
