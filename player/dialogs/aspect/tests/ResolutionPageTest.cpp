// The display-mode page over a recorded display: the lists it shows and preselects, choosing and
// reading a mode, "Use Actual", and the test switch with its way back.
#include "platform/display/CurrentModeOnly.h"
#include "platform/testing/FakeDisplayModes.h"
#include "player/dialogs/aspect/TResolutionPage.h"
#include "player/dialogs/aspect/tests/RecordedDisplayModes.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using plat::display::DisplayMode;
using Calls = std::vector<std::string>;

class ResolutionPageTest : public ::testing::Test {
protected:
    // start and current begin equal. The counter is reset after FillResolutions, so only later
    // changes count.
    void Make(std::vector<DisplayMode> modes, DisplayMode current) {
        display_.modes = std::move(modes);
        display_.start = current;
        display_.current = current;
        page_ = std::make_unique<TResolutionPage>(&display_, [this] { ++changes_; });
        page_->FillResolutions();
        changes_ = 0;
    }
    // Lists are found by object name, the same names the page gives its combo boxes.
    QComboBox* List(const char* name) const { return page_->findChild<QComboBox*>(name); }
    QString Shown(const char* name) const { return List(name)->currentText(); }
    QStringList Items(const char* name) const {
        QStringList items;
        for (int i = 0; i < List(name)->count(); ++i) {
            items << List(name)->itemText(i);
        }
        return items;
    }

    // The fake records each test or apply call as text such as "test 800x600x16@60", and rewrites
    // current on apply.
    plat::display::FakeDisplayModes display_;
    std::unique_ptr<TResolutionPage> page_;
    int changes_ = 0;
};

TEST_F(ResolutionPageTest, TheCurrentModeIsPreselectedDownTheLists) {
    Make(recorded::ThreeSizes(), {1024, 768, 32, 75});
    EXPECT_EQ(Items("Cb_Resolution"), (QStringList{"640 x 480", "800 x 600", "1024 x 768"}));
    EXPECT_EQ(Shown("Cb_Resolution"), "1024 x 768");
    EXPECT_EQ(Items("Cb_BitPerPixel"), (QStringList{"16 bits", "32 bits"}));
    EXPECT_EQ(Shown("Cb_BitPerPixel"), "32 bits");
    EXPECT_EQ(Items("Cb_Freq"), (QStringList{"60 Hertz", "75 Hertz"}));
    EXPECT_EQ(Shown("Cb_Freq"), "75 Hertz");
    DisplayMode mode;
    ASSERT_TRUE(page_->GetSelectedDisplayMode(&mode));
    EXPECT_EQ(mode, (DisplayMode{1024, 768, 32, 75}));
    // A null output pointer gives false even when a mode is selected.
    EXPECT_FALSE(page_->GetSelectedDisplayMode(nullptr));

    // A current mode larger than every listed size selects the last size.
    Make(recorded::ThreeSizes(), {1920, 1080, 32, 60});
    EXPECT_EQ(Shown("Cb_Resolution"), "1024 x 768") << "larger than all: the last";
}

TEST_F(ResolutionPageTest, ChoosingAModeFillsTheListsBelowWithoutApplying) {
    Make(recorded::PivotMonitor(), {1280, 1024, 32, 75});
    DisplayMode mode;
    // Selecting sets all three lists and hands back the mode. The depth list below is refilled for
    // the portrait size.
    EXPECT_TRUE(page_->SelectDisplayMode(1024, 1280, 16, 60, &mode));
    EXPECT_EQ(mode, (DisplayMode{1024, 1280, 16, 60}));
    EXPECT_EQ(Items("Cb_BitPerPixel"), (QStringList{"16 bits", "32 bits"}))
        << "the portrait size's own depths";

    // On failure the size list keeps what matched: 1024 x 768 exists, though 24 bits does not.
    EXPECT_FALSE(page_->SelectDisplayMode(1024, 768, 24, 60, nullptr)) << "no such depth";
    EXPECT_EQ(Shown("Cb_Resolution"), "1024 x 768") << "the lists keep what matched";
    EXPECT_FALSE(page_->SelectDisplayMode(1366, 768, 32, 60, nullptr));
    EXPECT_EQ(Shown("Cb_Resolution"), "1024 x 768");

    List("Cb_Resolution")->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the test emits it by hand to run the page's
    // handler for a user's choice.
    Q_EMIT List("Cb_Resolution")->activated(0);
    EXPECT_EQ(Shown("Cb_Resolution"), "768 x 1024");
    // 768 x 1024 is the first size. Its chosen depth has only a 60 Hz mode.
    EXPECT_EQ(Items("Cb_Freq"), (QStringList{"60 Hertz"}));
    EXPECT_EQ(changes_, 0) << "a size or depth chosen applies nothing";
    Q_EMIT List("Cb_Freq")->activated(0);
    // Only a chosen rate and the full-screen switch call the change callback.
    EXPECT_EQ(changes_, 1) << "a rate chosen applies";
    page_->ResSwitch()->setChecked(true);
    EXPECT_EQ(changes_, 2);
}

TEST_F(ResolutionPageTest, UseActualSelectsTheModeNowInForceAndAppliesNothing) {
    Make(recorded::ThreeSizes(), {800, 600, 16, 60});
    page_->SelectDisplayMode(640, 480, 32, 75, nullptr);
    display_.current = DisplayMode{1024, 768, 16, 75};
    // "Use Actual" reads the display's current mode at the time of the click, not the start mode.
    // It selects that mode, makes no display call and fires no callback.
    page_->Bt_ResDefaultClick();
    DisplayMode mode;
    page_->GetSelectedDisplayMode(&mode);
    EXPECT_EQ(mode, (DisplayMode{1024, 768, 16, 75}));
    EXPECT_EQ(changes_, 0);
    EXPECT_TRUE(display_.calls.empty());
}

TEST_F(ResolutionPageTest, ARefusedModeIsNotSetAndStartsNoTest) {
    Make(recorded::ThreeSizes(), {1024, 768, 32, 75});
    // The fake refuses every mode, so the test call is recorded but no apply follows and no
    // countdown starts.
    display_.refuseAll = true;
    page_->SelectDisplayMode(800, 600, 16, 60, nullptr);
    page_->Bt_TestResClick();
    EXPECT_EQ(display_.calls, Calls{"test 800x600x16@60"});
    EXPECT_FALSE(page_->TestTimer()->isActive());
}

TEST_F(ResolutionPageTest, ATestShowsTheModeForFiveTicksThenReturnsToTheModeFromBeforeIt) {
    Make(recorded::ThreeSizes(), {1024, 768, 32, 75});
    // The user has switched the display since the dialog was made: the test comes back to that mode.
    display_.current = DisplayMode{800, 600, 32, 75};
    page_->SelectDisplayMode(640, 480, 16, 60, nullptr);
    page_->Bt_TestResClick();
    // A test first asks whether the mode is accepted, then applies it.
    EXPECT_EQ(display_.calls, (Calls{"test 640x480x16@60", "apply 640x480x16@60"}));
    ASSERT_TRUE(page_->TestTimer()->isActive());
    EXPECT_EQ(page_->TestTimer()->interval(), 1000);
    // The timer stays active through kTestTicks - 1 ticks, and the final tick applies the mode
    // from before the test.
    for (int tick = 1; tick < TResolutionPage::kTestTicks; ++tick) {
        page_->Ti_ResTestTimer();
        EXPECT_TRUE(page_->TestTimer()->isActive()) << tick;
    }
    EXPECT_EQ(display_.calls.size(), 2u);
    page_->Ti_ResTestTimer();
    EXPECT_FALSE(page_->TestTimer()->isActive());
    EXPECT_EQ(display_.calls.back(), "apply 800x600x32@75");
    EXPECT_EQ(display_.current, (DisplayMode{800, 600, 32, 75}));
    EXPECT_EQ(changes_, 0) << "testing applies no settings";
}

TEST_F(ResolutionPageTest, ATestAgainDuringATestAndTheDialogGoingStillComeBackToTheFirstMode) {
    Make(recorded::ThreeSizes(), {1024, 768, 32, 75});
    page_->SelectDisplayMode(640, 480, 16, 60, nullptr);
    page_->Bt_TestResClick();
    page_->SelectDisplayMode(800, 600, 16, 60, nullptr);
    page_->Bt_TestResClick();
    // A second test while one runs keeps the first return mode. Destroying the page returns to
    // 1024 x 768 and not to the 640 x 480 of the first test.
    EXPECT_EQ(display_.current, (DisplayMode{800, 600, 16, 60}));
    page_.reset();
    EXPECT_EQ(display_.calls.back(), "apply 1024x768x32@75");
    EXPECT_EQ(display_.current, (DisplayMode{1024, 768, 32, 75}));
}

TEST_F(ResolutionPageTest, WithoutModesNothingIsSelectedOrSwitched) {
    Make({}, {1024, 768, 32, 60});
    EXPECT_EQ(List("Cb_Resolution")->count(), 0);
    DisplayMode mode;
    EXPECT_FALSE(page_->GetSelectedDisplayMode(&mode));
    EXPECT_FALSE(page_->SwitchDisplayMode(false));
    // A page with no display at all also refuses to switch.
    TResolutionPage none(nullptr, [] {});
    none.FillResolutions();
    EXPECT_FALSE(none.SwitchDisplayMode(true));
}

TEST_F(ResolutionPageTest, AMissingModeIsToldAndTheNoteGoesAgain) {
    Make(recorded::ThreeSizes(), {1024, 768, 32, 75});
    auto* note = page_->findChild<QLabel*>("Lb_ModeMissing");
    // 1920 x 1080 is not among the recorded modes. The note names the mode with its size, depth
    // and rate.
    page_->ShowMissingMode(DisplayMode{1920, 1080, 32, 60});
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains("1920 x 1080, 32 bits, 60 Hertz"));
    page_->ShowMissingMode(std::nullopt);
    EXPECT_TRUE(note->isHidden());
}

// Where nothing switches (no XRandR), the test and the full-screen switch are disabled with the reason,
// and a click on "Test" starts no countdown; the current mode can still be chosen for a profile.
TEST_F(ResolutionPageTest, WhereTheDisplayCannotSwitchTheTestIsOffAndSaysWhy) {
    // A display that reports only its current mode. The page disables testing and switching with
    // one shared tooltip, but still offers that mode.
    plat::display::CurrentModeOnly only(DisplayMode{1280, 1024, 32, 60});
    TResolutionPage page(&only, [] {});
    page.FillResolutions();
    auto* test = page.findChild<QPushButton*>("Bt_TestRes");
    EXPECT_FALSE(test->isEnabled());
    EXPECT_FALSE(page.ResSwitch()->isEnabled());
    EXPECT_TRUE(test->toolTip().contains("cannot switch")) << test->toolTip().toStdString();
    EXPECT_EQ(page.ResSwitch()->toolTip(), test->toolTip());
    DisplayMode mode;
    ASSERT_TRUE(page.GetSelectedDisplayMode(&mode));
    EXPECT_EQ(mode, (DisplayMode{1280, 1024, 32, 60}));
    page.Bt_TestResClick();
    EXPECT_FALSE(page.TestTimer()->isActive()) << "no countdown that changes nothing";
    EXPECT_FALSE(page.SwitchDisplayMode(false));

    Make(recorded::ThreeSizes(), {1024, 768, 32, 75});
    // A display with several modes keeps both controls enabled with no tooltip.
    EXPECT_TRUE(page_->findChild<QPushButton*>("Bt_TestRes")->isEnabled());
    EXPECT_TRUE(page_->ResSwitch()->isEnabled());
    EXPECT_TRUE(page_->ResSwitch()->toolTip().isEmpty());
}

} // namespace
