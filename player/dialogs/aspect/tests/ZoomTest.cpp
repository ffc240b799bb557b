// The aspect ratio dialog over a recording video controller and a recorded display: the record each
// control change applies, the locked ratio and centring, the named profiles in a folder of the test,
// the media's aspect file, the held step buttons and the pages.
#include "platform/testing/FakeDisplayModes.h"
#include "player/dialogs/aspect/IZoomHost.h"
#include "player/dialogs/aspect/TResolutionPage.h"
#include "player/dialogs/aspect/TStepRepeat.h"
#include "player/dialogs/aspect/TZoom.h"
#include "player/dialogs/aspect/tests/RecordedDisplayModes.h"
#include "player/model/controllers/IVideoControl.h"
#include "shared_ui/config/tests/FakeConfigChoosers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

using plat::display::DisplayMode;

// Keeps the last record given as current and appends every record set to applied, so tests can
// count and compare what the dialog applied. The resolution switch state follows SwitchInUse.
class RecordingVideo : public IVideoControl {
public:
    void SetOSDControl(IOSDControl*) override {}
    void SetVideoWindow(plat::win::HWND) override {}
    void SetFullScreenWindow(plat::win::HWND) override {}
    int32_t Refresh(bool) override { return 0; }
    int32_t Show() override { return 0; }
    int32_t Hide() override { return 0; }
    int32_t SetColorKey(uint32_t, bool) override { return 0; }
    int32_t ShowCursor(bool) override { return 0; }
    int32_t SetDisplayMode(uint32_t) override { return 0; }
    int32_t GetDisplayMode() override { return 1; }
    void SetAspectOptions(bool, bool) override {}
    bool GetAspectSettings(TAspectSettings* settings) const override {
        *settings = current;
        return true;
    }
    int32_t SetAspectSettings(const TAspectSettings* settings) override {
        current = *settings;
        applied.push_back(*settings);
        return 0;
    }
    int32_t SendAspectSettings() override { return 0; }
    bool IsResolutionSwitchOn() const override { return current.SwitchInUse != 0; }
    int32_t SwitchResolution(int32_t) override { return -1; }
    bool ApplyAspectRatioFile(const char16_t*) override { return false; }
    // A null path is stored as empty, which AspectRatioFileExists reads as no file.
    void SetAspectRatioFile(const char16_t* path) override { file = path != nullptr ? path : u""; }
    bool AspectRatioFileExists() const override {
        // Exists only when a path is set and the file is on disk, so deleting the file disables
        // the media buttons.
        return !file.empty() && QFile::exists(QString::fromStdU16String(file));
    }
    std::u16string AspectRatioFile() const override { return file; }

    TAspectSettings current{};
    std::vector<TAspectSettings> applied;
    std::u16string file;
};

// Counts saved positions and tracks whether shortcuts are on. It reports a fixed screen, monitor
// and colour key.
class FakeZoomHost : public IZoomHost {
public:
    void DisableShortcuts() override { shortcutsOn = false; }
    void EnableShortcuts() override { shortcutsOn = true; }
    void LoadFormPosition(QWidget*) override {}
    void SaveFormPosition(const QWidget*) override { ++positionsSaved; }
    TScreenSize ScreenSize() override { return screen; }
    QRect VideoMonitor() override { return monitor; }
    uint32_t ColorKey() override { return 0x00FF00; }

    // A screen wider than 2000 pixels; the video on a second monitor to its right.
    TScreenSize screen{2560, 1440};
    QRect monitor{2560, 0, 1920, 1080};
    bool shortcutsOn = true;
    int positionsSaved = 0;
};

class ZoomTest : public ::testing::Test {
public:
    // Public: the table of control changes works on the fixture.
    ZoomTest() {
        display_.modes = recorded::ThreeSizes();
        // The display starts in and stays in 1024 x 768, 32 bits, 75 Hz; the switch fields take
        // these values.
        display_.start = display_.current = DisplayMode{1024, 768, 32, 75};
        zoom_ = std::make_unique<TZoom>(host_, choosers_, &display_);
        // The temporary folder is the profile folder, and no last-used profile is named.
        zoom_->SetMediaContext(root_.path(), &video_, QString());
    }

    template <class T> T* Find(const char* name) const {
        T* widget = zoom_->findChild<T*>(name);
        // A missing widget is reported by its name but still returned as null.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QSpinBox* Spin(const char* name) const { return Find<QSpinBox>(name); }
    // QAbstractButton covers check boxes and push buttons alike. click() toggles and emits signals
    // as a user's click does.
    void Click(const char* name) const { Find<QAbstractButton>(name)->click(); }
    QStringList Profiles() const {
        QStringList names;
        for (int i = 0; i < zoom_->ProfileList()->count(); ++i) {
            names << zoom_->ProfileList()->item(i)->text();
        }
        return names;
    }
    void SelectRow(int row) const { zoom_->ProfileList()->setCurrentRow(row); }
    TAspectSettings Defaults() const { return DefaultAspectSettings(host_.screen); }
    // The picture placed by hand at 800 x 450.
    void Place800x450() {
        // Default positioning starts checked, so this click turns it off and enables the position
        // spin boxes.
        Find<QCheckBox>("Ch_UseDefaultSize")->click();
        Spin("Ud_Width")->setValue(800);
        Spin("Ud_Height")->setValue(450);
        Spin("Ud_Left")->setValue(0);
        Spin("Ud_Top")->setValue(0);
        // Cleared so that each test sees only the records its own changes apply.
        video_.applied.clear();
    }

    QTemporaryDir root_;
    FakeZoomHost host_;
    FakeConfigChoosers choosers_;
    plat::display::FakeDisplayModes display_;
    RecordingVideo video_;
    std::unique_ptr<TZoom> zoom_;
};

TEST_F(ZoomTest, EachControlChangeAppliesTheRecordItStandsFor) {
    struct Case {
        const char* what;
        std::function<void(ZoomTest&)> change;
        std::function<void(TAspectSettings&)> expected;
    };
    // The cases run in order on one dialog, and the expected record is never reset. Each case's
    // record therefore carries every earlier change.
    const Case cases[] = {
        {"mode", [](ZoomTest& t) { t.Find<QComboBox>("Cb_AspectRatioMode")->setCurrentIndex(3); },
         [](TAspectSettings& s) { s.Mode = 3; }},
        {"own position", [](ZoomTest& t) { t.Click("Ch_UseDefaultSize"); },
         [](TAspectSettings& s) { s.PosInUse = 1; }},
        {"left", [](ZoomTest& t) { t.Spin("Ud_Left")->setValue(-30); },
         [](TAspectSettings& s) { s.Left = -30; }},
        {"top", [](ZoomTest& t) { t.Spin("Ud_Top")->setValue(25); }, [](TAspectSettings& s) { s.Top = 25; }},
        {"width past 2000", [](ZoomTest& t) { t.Spin("Ud_Width")->setValue(3000); },
         [](TAspectSettings& s) { s.Width = 3000; }},
        {"height", [](ZoomTest& t) { t.Spin("Ud_Height")->setValue(1000); },
         [](TAspectSettings& s) { s.Height = 1000; }},
        {"blanking on", [](ZoomTest& t) { t.Click("Ch_BlankingOn"); },
         [](TAspectSettings& s) { s.BlankingInUse = 1; }},
        {"blanking margins",
         [](ZoomTest& t) {
             t.Spin("Ud_BlLeft")->setValue(1);
             t.Spin("Ud_BlTop")->setValue(2);
             t.Spin("Ud_BlRight")->setValue(3);
             t.Spin("Ud_BlBottom")->setValue(4);
         },
         [](TAspectSettings& s) {
             s.BlankingLeft = 1;
             s.BlankingTop = 2;
             s.BlankingRight = 3;
             s.BlankingBottom = 4;
         }},
        {"blanking colour",
         [](ZoomTest& t) {
             // The fake chooser returns this colour without a dialog. It is stored with red in the
             // low byte, which gives 0x332211.
             t.choosers_.colour = QColor(0x11, 0x22, 0x33);
             t.Click("Bt_BlankSelect");
         },
         [](TAspectSettings& s) { s.BlankingColor = 0x332211; }},
        {"switch in full screen", [](ZoomTest& t) { t.Click("Ch_ResSwitch"); },
         [](TAspectSettings& s) { s.SwitchInUse = 1; }},
    };
    TAspectSettings expected = Defaults();
    // Defaults plus the switch fields filled from the display's current mode.
    expected.SwitchWidth = 1024;
    expected.SwitchHeight = 768;
    expected.SwitchBits = 32;
    expected.SwitchFrequency = 75;
    SelectRow(0);
    // Row 0 is the no-profile entry. Loading it with no path resets the controls and the
    // controller to that record.
    zoom_->LoadAspectProfile(std::nullopt, false, false);
    ASSERT_EQ(video_.current, expected) << "the default record with the display's mode";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        video_.applied.clear();
        c.change(*this);
        c.expected(expected);
        ASSERT_FALSE(video_.applied.empty());
        // The last applied record and a fresh read of the controls must both match the accumulated
        // record.
        EXPECT_EQ(video_.applied.back(), expected);
        EXPECT_EQ(zoom_->GetSettingsFromControls(), expected);
    }
}

TEST_F(ZoomTest, ShowingTheDialogShowsTheControllersRecordWithoutApplyingIt) {
    TAspectSettings s{};
    s.Mode = 1;
    s.PosInUse = 1;
    s.Left = 5;
    s.Top = 6;
    s.Width = 2400;
    s.Height = 1300;
    s.BlankingInUse = 1;
    s.BlankingBottom = 9;
    s.BlankingColor = 0x0000FF;
    s.SwitchInUse = 1;
    s.SwitchWidth = 800;
    s.SwitchHeight = 600;
    s.SwitchBits = 16;
    s.SwitchFrequency = 60;
    video_.current = s;
    video_.applied.clear();
    zoom_->show();
    // Showing fills the controls from GetAspectSettings but applies nothing.
    EXPECT_TRUE(video_.applied.empty());
    // Shortcuts are off while the dialog is shown and back on when it hides.
    EXPECT_FALSE(host_.shortcutsOn);
    EXPECT_EQ(zoom_->GetSettingsFromControls(), s);
    // The position and blanking controls are enabled because the record has PosInUse and
    // BlankingInUse set.
    EXPECT_TRUE(Spin("Ud_Left")->isEnabled());
    EXPECT_TRUE(Spin("Ud_BlTop")->isEnabled());
    EXPECT_TRUE(host_.monitor.contains(zoom_->geometry().center())) << "shown on the video's monitor";
    zoom_->hide();
    EXPECT_TRUE(host_.shortcutsOn);
}

TEST_F(ZoomTest, AProfilesModeTheDisplayLacksIsTold) {
    TAspectSettings s = Defaults();
    s.SwitchInUse = 1;
    s.SwitchWidth = 1920;
    s.SwitchHeight = 1080;
    s.SwitchBits = 32;
    s.SwitchFrequency = 60;
    // 1920 x 1080 is not among ThreeSizes, so the missing-mode note shows. 800 x 600 is, so the
    // note hides again.
    zoom_->SetControls(s, true);
    const auto* note = Find<QLabel>("Lb_ModeMissing");
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains("1920 x 1080"));
    s.SwitchWidth = 800;
    s.SwitchHeight = 600;
    zoom_->SetControls(s, true);
    EXPECT_TRUE(note->isHidden());
}

TEST_F(ZoomTest, TheLockedRatioSizesThePictureAndKeepsItsCentre) {
    Place800x450();
    Find<QCheckBox>("Ch_LockRatio")->click();
    Find<QComboBox>("Cb_LockRatio")->setCurrentText("16:9");
    video_.applied.clear();
    zoom_->RunStepAction(7); // width +
    // Tag 7 adds 2 to the width: 800 becomes 802. The height follows as 802 / (16/9) = 451.125,
    // truncated to 451, and the left edge moves by half the growth to keep the centre.
    EXPECT_EQ(Spin("Ud_Width")->value(), 802);
    EXPECT_EQ(Spin("Ud_Height")->value(), 451);
    EXPECT_EQ(Spin("Ud_Left")->value(), -1) << "the centre kept";
    EXPECT_EQ(Find<QComboBox>("Cb_LockRatio")->currentText(), " 1.78:1");
    ASSERT_EQ(video_.applied.size(), 1u) << "one step, one record";
    for (int step = 0; step < 49; ++step) {
        zoom_->RunStepAction(7);
    }
    // Fifty steps of 2 give 900. The kept 16/9 gives 506.25, which is 506; a ratio rounded to 1.78
    // would give 505.6.
    EXPECT_EQ(Spin("Ud_Width")->value(), 900);
    EXPECT_EQ(Spin("Ud_Height")->value(), 506) << "900 / (16 / 9), the ratio never rounded";
    zoom_->RunStepAction(5); // height +
    // Tag 5 adds 2 to the height, giving 508, and the width follows as 508 x 16/9 = 903.1, which
    // is 903.
    EXPECT_EQ(Spin("Ud_Width")->value(), 903) << "508 x 16 / 9";
    zoom_->RunStepAction(10); // shrink
    // Shrinking takes 2 off the width, 903 becomes 901, and the height truncates 506.8 to 506.
    EXPECT_EQ(Spin("Ud_Height")->value(), static_cast<int>(901 / (16.0 / 9)));
}

TEST_F(ZoomTest, StepsMoveAndSizeThePictureWithoutALock) {
    Place800x450();
    // Each odd tag is undone by the following even tag, so every pair returns to 0, 0, 800 x 450.
    // A size step of 2 moves the edge by 1 to keep the centre.
    const std::pair<int, std::array<int, 4>> steps[] = {
        {1, {0, -1, 800, 450}},  {2, {0, 0, 800, 450}},  {3, {-1, 0, 800, 450}}, {4, {0, 0, 800, 450}},
        {5, {0, -1, 800, 452}},  {6, {0, 0, 800, 450}},  {7, {-1, 0, 802, 450}}, {8, {0, 0, 800, 450}},
        {9, {-1, -1, 802, 452}}, {10, {0, 0, 800, 450}},
    };
    for (const auto& [tag, place] : steps) {
        zoom_->RunStepAction(tag);
        EXPECT_EQ((std::array{Spin("Ud_Left")->value(), Spin("Ud_Top")->value(), Spin("Ud_Width")->value(),
                              Spin("Ud_Height")->value()}),
                  place)
            << "tag " << tag;
    }
    Find<QCheckBox>("Ch_BlankingOn")->click();
    // With blanking on, the odd tags 11 to 17 each raise one margin by one and tag 12 lowers one
    // again, leaving top 0 and the other three at 1.
    for (int tag = 11; tag <= 18; tag += 2) {
        zoom_->RunStepAction(tag);
    }
    zoom_->RunStepAction(12);
    const TAspectSettings s = video_.applied.back();
    EXPECT_EQ((std::array{s.BlankingTop, s.BlankingBottom, s.BlankingLeft, s.BlankingRight}),
              (std::array{0, 1, 1, 1}));
}

// The core lays the rectangle out in the screen's frame and fits that frame to the video window, so
// the rectangle is centred in the frame (2560 x 1440), not in the video's 1920 x 1080 monitor.
TEST_F(ZoomTest, CentredPutsThePictureInTheMiddleOfTheVideosMonitor) {
    Place800x450();
    Find<QCheckBox>("Ch_Centered")->click();
    // Centring uses the 2560 x 1440 screen: left (2560 - 800) / 2 = 880 and top (1440 - 450) / 2 =
    // 495.
    EXPECT_EQ(Spin("Ud_Left")->value(), (2560 - 800) / 2);
    EXPECT_EQ(Spin("Ud_Top")->value(), (1440 - 450) / 2);
    zoom_->RunStepAction(9); // expand
    // Expanding to 802 re-centres to 879. The step's own shift of -1 is not added on top.
    EXPECT_EQ(Spin("Ud_Left")->value(), (2560 - 802) / 2) << "centred again, not moved twice";
    EXPECT_EQ(video_.applied.back().Left, (2560 - 802) / 2);
}

TEST_F(ZoomTest, ResetTakesTheWholeScreenAlsoPast2000Pixels) {
    Place800x450();
    Spin("Ud_Left")->setValue(40);
    // MoveVideo moves relative to the current place: top 0 + 3 = 3, then left 40 - 1 = 39.
    zoom_->MoveVideo(0, 3);
    EXPECT_EQ(video_.applied.back().Top, 3) << "the main window's move commands";
    zoom_->MoveVideo(-1, 0);
    EXPECT_EQ(video_.applied.back().Left, 39);
    Click("Bt_ResetSetting");
    // Reset takes the full 2560 x 1440 screen, so the width goes beyond 2000.
    EXPECT_EQ((std::array{Spin("Ud_Left")->value(), Spin("Ud_Top")->value(), Spin("Ud_Width")->value(),
                          Spin("Ud_Height")->value()}),
              (std::array{0, 0, 2560, 1440}));
    EXPECT_EQ(video_.applied.back().Width, 2560);
}

TEST_F(ZoomTest, DefaultPositioningDisablesThePositionAndTheCommandFlipsIt) {
    auto* useDefault = Find<QCheckBox>("Ch_UseDefaultSize");
    EXPECT_TRUE(useDefault->isChecked());
    EXPECT_FALSE(Spin("Ud_Left")->isEnabled());
    // While default positioning is on, the position, the step buttons and the blanking controls
    // are all disabled.
    EXPECT_FALSE(zoom_->StepButton(1)->isEnabled());
    EXPECT_FALSE(Spin("Ud_BlTop")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Bt_BlankSelect")->isEnabled());
    video_.applied.clear();
    zoom_->ToggleDefaultSize();
    EXPECT_FALSE(useDefault->isChecked());
    EXPECT_TRUE(Spin("Ud_Left")->isEnabled());
    EXPECT_TRUE(zoom_->StepButton(10)->isEnabled());
    // The toggle applies exactly one record, with PosInUse set.
    ASSERT_EQ(video_.applied.size(), 1u);
    EXPECT_EQ(video_.applied.back().PosInUse, 1);
}

TEST_F(ZoomTest, ProfilesAreSavedUnderEscapedNamesAndLoadedBack) {
    Place800x450();
    Find<QComboBox>("Cb_AspectRatioMode")->setCurrentIndex(2);
    const TAspectSettings saved = zoom_->GetSettingsFromControls();
    Find<QLineEdit>("Ed_SetName")->setText("Film: 2.35/1");
    Click("Bt_OkNewSet");
    // ':' and '/' are escaped in the file name, and the list shows the name unescaped after the
    // no-profile entry.
    EXPECT_TRUE(QFile::exists(root_.filePath("Film&col; 2.35&slash;1.tovar")));
    EXPECT_EQ(Profiles(), (QStringList{">> No Profile <<", "Film: 2.35/1"}));
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), 1);
    EXPECT_TRUE(Find<QPushButton>("Bt_Update")->isEnabled());
    EXPECT_EQ(zoom_->GetSelectedProfileName(), "Film: 2.35/1");

    SelectRow(0);
    EXPECT_EQ(video_.applied.back(), zoom_->GetSettingsFromControls());
    // Selecting the no-profile entry applies defaults for the 2560 x 1440 screen and disables
    // Update.
    EXPECT_EQ(video_.applied.back().Mode, 0) << ">> No Profile << resets";
    EXPECT_EQ(video_.applied.back().Width, 2560);
    EXPECT_EQ(video_.applied.back().PosInUse, 0);
    EXPECT_EQ(zoom_->GetSelectedProfileName(), "|Default|");
    EXPECT_FALSE(Find<QPushButton>("Bt_Update")->isEnabled());

    video_.applied.clear();
    SelectRow(1);
    // Selecting a saved profile applies its record exactly once.
    ASSERT_EQ(video_.applied.size(), 1u) << "a profile loaded is applied once";
    EXPECT_EQ(video_.applied.back(), saved);
}

TEST_F(ZoomTest, AProfileFileNamedByHandIsLoadedAndDeletedUnderItsOwnName) {
    // The raw '&' is no escape sequence, so the file must still be listed, loaded and written
    // under this very name.
    QFile file(root_.filePath("Tom & Jerry.tovar"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<ASPECTRATIO><Mode>No Scale</Mode></ASPECTRATIO>");
    file.close();
    zoom_->FillProfileList(QString("Tom & Jerry"));
    ASSERT_EQ(zoom_->ProfileList()->currentRow(), 1);
    video_.applied.clear();
    zoom_->LoadAspectProfile(std::nullopt, false, false);
    ASSERT_EQ(video_.applied.size(), 1u);
    // "No Scale" reads as mode 3.
    EXPECT_EQ(video_.applied.back().Mode, 3);
    Find<QComboBox>("Cb_AspectRatioMode")->setCurrentIndex(1);
    Click("Bt_Update");
    // Update writes back into the same file; no second, escaped file appears.
    EXPECT_EQ(QDir(root_.path()).entryList({"*.tovar"}), QStringList{"Tom & Jerry.tovar"});
    TAspectSettings read{};
    TAspectProfileFolder::Read(root_.filePath("Tom & Jerry.tovar"), host_.screen, read);
    EXPECT_EQ(read.Mode, 1) << "updated in place";
    Click("Bt_DelSetting");
    EXPECT_FALSE(QFile::exists(root_.filePath("Tom & Jerry.tovar")));
}

TEST_F(ZoomTest, TheDefaultNameAndUnwritableNamesAreNotSaved) {
    Find<QLineEdit>("Ed_SetName")->setText("|default|");
    Click("Bt_OkNewSet");
    Find<QLineEdit>("Ed_SetName")->setText("");
    Click("Bt_OkNewSet");
    // The 300-character name is passed directly to SaveProfile, past the field's 60-character
    // limit, and the write fails.
    EXPECT_FALSE(zoom_->SaveProfile(QString(300, 'x'), true, false));
    // Neither the default name, nor the empty name, nor the unwritable one reaches the list or the
    // folder.
    EXPECT_EQ(Profiles(), QStringList{">> No Profile <<"});
    EXPECT_TRUE(QDir(root_.path()).entryList({"*.tovar"}).isEmpty());
    EXPECT_EQ(Find<QLineEdit>("Ed_SetName")->maxLength(), 60);
}

TEST_F(ZoomTest, UpdateAndDeleteAskFirst) {
    zoom_->SaveProfile("keep", true, false);
    Find<QComboBox>("Cb_AspectRatioMode")->setCurrentIndex(1);
    // With the fake chooser refusing, both buttons ask and change nothing.
    choosers_.confirm = false;
    Click("Bt_Update");
    Click("Bt_DelSetting");
    EXPECT_EQ(choosers_.asked, (QStringList{"Do you want to save the modifications ?",
                                            "Do you want to delete this screen setting  ?"}));
    TAspectSettings read{};
    TAspectProfileFolder::Read(root_.filePath("keep.tovar"), host_.screen, read);
    EXPECT_EQ(read.Mode, 0) << "not updated";
    choosers_.confirm = true;
    Click("Bt_Update");
    TAspectProfileFolder::Read(root_.filePath("keep.tovar"), host_.screen, read);
    EXPECT_EQ(read.Mode, 1);
    // After a confirmed update the profile stays selected. After a delete the selection returns to
    // row 0.
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), 1);
    Click("Bt_DelSetting");
    EXPECT_FALSE(QFile::exists(root_.filePath("keep.tovar")));
    EXPECT_EQ(Profiles(), QStringList{">> No Profile <<"});
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), 0);
}

TEST_F(ZoomTest, LoadingFailuresFallBackToTheDefaultsUnlessQuiet) {
    QFile partial(root_.filePath("partial.tovar"));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("<ASPECTRATIO><Mode>Crop</Mode></ASPECTRATIO>");
    partial.close();
    QFile broken(root_.filePath("broken.tovar"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a document");
    broken.close();
    // Blanking and a position shown before must not leak into a profile that lacks them.
    Place800x450();
    Find<QCheckBox>("Ch_BlankingOn")->click();
    Spin("Ud_BlTop")->setValue(30);
    video_.applied.clear();
    // The partial profile replaces the blanking and position shown before. It gets defaults, Mode
    // 2 from "Crop" and the display's mode.
    EXPECT_TRUE(zoom_->LoadAspectProfile(root_.filePath("partial.tovar"), false, false));
    TAspectSettings expected = Defaults();
    expected.Mode = 2;
    expected.SwitchWidth = 1024;
    expected.SwitchHeight = 768;
    expected.SwitchBits = 32;
    expected.SwitchFrequency = 75;
    ASSERT_EQ(video_.applied.size(), 1u);
    EXPECT_EQ(video_.applied.back(), expected);

    video_.applied.clear();
    EXPECT_TRUE(zoom_->LoadAspectProfile(root_.filePath("broken.tovar"), false, false));
    // An unparsed file returns true and applies the record the controls already hold.
    EXPECT_EQ(video_.applied, std::vector<TAspectSettings>{expected})
        << "unparsed: the settings applied again";

    video_.applied.clear();
    // In quiet mode a missing file returns false and applies nothing.
    EXPECT_FALSE(zoom_->LoadAspectProfile(root_.filePath("missing.tovar"), false, true));
    EXPECT_TRUE(video_.applied.empty()) << "quiet: nothing happens";
    zoom_->FillProfileList(QString("partial"));
    // The rows are the no-profile entry, "broken" and "partial", so "partial" is row 2.
    ASSERT_EQ(zoom_->ProfileList()->currentRow(), 2);
    // Not quiet, a missing file resets to the defaults, with mode back to 0, and selects row 0.
    EXPECT_TRUE(zoom_->LoadAspectProfile(root_.filePath("missing.tovar"), false, false));
    expected.Mode = 0;
    EXPECT_EQ(video_.applied, std::vector<TAspectSettings>{expected});
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), 0);
}

TEST_F(ZoomTest, TheMediasAspectFileIsAssignedReadAndRemoved) {
    const QString media = root_.filePath("disc/AspectRatio.xml");
    Click("Bt_AssignToMedia");
    // With no media file name on the controller, the button writes nothing.
    EXPECT_FALSE(QFile::exists(media)) << "no media file name: nothing";
    video_.file = media.toStdU16String();
    Place800x450();
    const TAspectSettings assigned = zoom_->GetSettingsFromControls();
    Click("Bt_AssignToMedia");
    // The media file's missing folder is created before the file is written.
    ASSERT_TRUE(QFile::exists(media)) << "the disc's folder made first";
    EXPECT_TRUE(Find<QPushButton>("Bt_GetFromMedia")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("Bt_UnassignMediaSetting")->isEnabled());
    // A media assignment clears the list selection, so the selected name is empty.
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), -1) << "the settings come from the media";
    EXPECT_EQ(zoom_->GetSelectedProfileName(), "");

    SelectRow(0);
    video_.applied.clear();
    zoom_->ApplyMediaAspectProfile(false);
    ASSERT_EQ(video_.applied.size(), 1u);
    // The media file's record is applied once, whatever row is selected.
    EXPECT_EQ(video_.applied.back(), assigned);

    Click("Bt_UnassignMediaSetting");
    EXPECT_FALSE(QFile::exists(media));
    EXPECT_FALSE(Find<QPushButton>("Bt_GetFromMedia")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("Bt_UnassignMediaSetting")->isEnabled());

    video_.file.clear();
    video_.applied.clear();
    zoom_->ApplyMediaAspectProfile(false);
    // With no media file, applying falls back to the remembered entry, row 0, and applies once.
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), 0) << "back to the remembered entry";
    EXPECT_EQ(video_.applied.size(), 1u);
}

TEST_F(ZoomTest, TheLastUsedProfileIsSelectedAtStartAndTheListIndexKeptAtTheEnd) {
    zoom_->SaveProfile("alpha", false, false);
    zoom_->SaveProfile("\xce\xb2\xce\xb7\xcf\x84\xce\xb1 wide", false, false);
    // The last-used name matches the saved "alpha" despite differing case. The rows are the
    // no-profile entry, "alpha" and the non-ASCII name.
    EXPECT_TRUE(zoom_->SetMediaContext(root_.path(), &video_, "ALPHA"));
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), 1);
    zoom_->SetMediaContext(root_.path(), &video_, QString::fromUtf8("\xce\xb2\xce\xb7\xcf\x84\xce\xb1 wide"));
    EXPECT_EQ(zoom_->GetSelectedProfileName(), QString::fromUtf8("\xce\xb2\xce\xb7\xcf\x84\xce\xb1 wide"));
    // Without a profile folder the call returns false.
    EXPECT_FALSE(zoom_->SetMediaContext(std::nullopt, &video_, "alpha"));
    zoom_->SetMediaContext(root_.path(), &video_, "missing");
    // An unknown last-used name selects row 0.
    EXPECT_EQ(zoom_->ProfileList()->currentRow(), 0);
    SelectRow(2);
    zoom_.reset();
    // Destroying the dialog saves its position once. It also writes the selected row index, 2, to
    // "Aspect Ratio.ini" in the profile folder.
    EXPECT_EQ(host_.positionsSaved, 1);
    QFile ini(root_.filePath("Aspect Ratio.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("LastLoadedProfile=2"));
}

TEST_F(ZoomTest, AHeldStepButtonRepeatsAfterHalfASecondThenEveryTenthAndPausesOutside) {
    Place800x450();
    QToolButton* up = zoom_->StepButton(1);
    QTimer* timer = zoom_->StepRepeat().Timer();
    zoom_->show();
    QTest::mousePress(up, Qt::LeftButton);
    // The press applies one step at once and starts the timer with a 500 ms delay.
    EXPECT_EQ(Spin("Ud_Top")->value(), -1) << "once at once";
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    // Tick is called directly instead of waiting. After the first repeat the interval drops to 100
    // ms.
    zoom_->StepRepeat().Tick();
    EXPECT_EQ(Spin("Ud_Top")->value(), -2);
    EXPECT_EQ(timer->interval(), 100);
    QEvent leave(QEvent::Leave);
    // Leaving the button stops the timer and entering it again restarts it, while the button stays
    // held.
    QCoreApplication::sendEvent(up, &leave);
    EXPECT_FALSE(timer->isActive()) << "paused outside";
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(up, &enter);
    EXPECT_TRUE(timer->isActive()) << "resumed";
    zoom_->StepRepeat().Tick();
    EXPECT_EQ(Spin("Ud_Top")->value(), -3);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_FALSE(timer->isActive());
    // Release stops the repeat and clears the held tag to 0.
    EXPECT_EQ(zoom_->StepRepeat().HeldTag(), 0);
}

TEST_F(ZoomTest, TheSubPagesFollowTheirButtonsAndTheZoomPageStaysUnreachable) {
    auto* pages = Find<QStackedWidget>("PageControl");
    Click("Bt_Blanking");
    // The page switch is posted, so the stack still shows the screen page until events are
    // processed.
    EXPECT_EQ(pages->currentWidget()->objectName(), "Tb_Screen") << "shown once the posted message arrives";
    QCoreApplication::processEvents();
    EXPECT_EQ(pages->currentWidget()->objectName(), "Tb_Blanking");
    Click("Bt_Resolution");
    QCoreApplication::processEvents();
    EXPECT_EQ(pages->currentWidget()->objectName(), "Tb_Resolution");

    EXPECT_FALSE(Find<QPushButton>("Bt_Zoom")->isEnabled());
    EXPECT_EQ(Find<QStackedWidget>("Cn_Control")->currentWidget()->objectName(), "Pg_AspectRatio");
    // The zoom page stays unreachable, yet its frame can still be mapped and its preview reset.
    EXPECT_TRUE(zoom_->MapZoomFrameToScreen());
    zoom_->ResetScreenPreview();
    // At x 1 the frame fills the 320 x 240 preview.
    EXPECT_EQ(Find<QFrame>("Sh_Zoom")->size(), QSize(320, 240)) << "x 1";
    EXPECT_EQ(Find<QLabel>("Lb_Caption")->text(), "Aspect Ratio & Zoom control");
    EXPECT_EQ(zoom_->height(), 430);
}

TEST_F(ZoomTest, WithoutAControllerTheControlsChangeAndNothingIsApplied) {
    TZoom alone(host_, choosers_, nullptr);
    // With no controller the controls still change and the settings read back, but nothing is
    // applied.
    alone.findChild<QCheckBox*>("Ch_UseDefaultSize")->click();
    alone.findChild<QSpinBox*>("Ud_Left")->setValue(12);
    EXPECT_EQ(alone.GetSettingsFromControls().Left, 12);
    // No display modes means the switch fields stay 0.
    EXPECT_FALSE(alone.GetSettingsFromControls().SwitchWidth != 0) << "no display modes: no mode";
    // Without SetMediaContext there is no profile folder, so the list cannot be filled and no name
    // is selected.
    EXPECT_FALSE(alone.FillProfileList(QString()));
    EXPECT_EQ(alone.GetSelectedProfileName(), "");
}

} // namespace
