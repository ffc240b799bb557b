// The plain pages of the settings dialog: every control of the binding table exists, unchanged
// settings survive a show and a Save byte for byte, each edited control reaches its key, and the
// enabling rules follow the values.
#include "player/dialogs/config/tests/ConfigFixture.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "shared_ui/config/TColorSwatch.h"
#include "shared_ui/config/TConfigBindings.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <functional>
#include <map>
#include <string_view>

namespace {

using PagesTest = ConfigFixture;

// Missing yields the name of each table control for which the dialog has no widget. Each one is
// reported as a separate failure, so every gap shows in one run.
TEST_F(PagesTest, TheFormHoldsEveryControlOfTheBindingTable) {
    THintValues hints;
    const auto table = TConfigBindings::Table({VokradConfig(), PlayerConfig(), GlobalDefaultStyle(), hints});
    for (std::string_view missing : TConfigBindings::Missing(table, Dialog())) {
        ADD_FAILURE() << "no control " << missing;
    }
}

// Every setting the interface, directories, on-screen display and subtitle pages show, by the control
// that stands for it, with the key (one of them for a colour) it is stored under.
struct PageSetting {
    // Object name of the widget, matched against TConfigBinding::Control.
    const char* control;
    // Section and key read back through Setting after Save. A colour lists only its red key,
    // because ChangeControl changes all three channels at once.
    const char* section;
    const char* key;
};

// Bt_Left and Bt_Top both map to DefaultStyle/Alignment, because the two toggles combine into one
// stored value.
constexpr PageSetting kPageSettings[] = {
    {"Sh_ColorKey", "ColorKey", "R"},
    {"Ed_DvdDrive", "DVDGeneral", "Drive"},
    {"Cb_Language", "General", "Language"},
    {"Ch_AutoHideEnable", "General", "AutoHideMouse"},
    {"Ud_AutoHide", "General", "AutoHideMouseTime"},
    {"Ud_SeekSpeed_2", "SeekSpeed", "Speed_2"},
    {"Ud_SeekSpeed_3", "SeekSpeed", "Speed_3"},
    {"Ud_SeekSpeed_4", "SeekSpeed", "Speed_4"},
    {"Ud_SeekSpeed_5", "SeekSpeed", "Speed_5"},
    {"Ud_SeekSpeed_6", "SeekSpeed", "Speed_6"},
    {"Ud_SeekSpeed_7", "SeekSpeed", "Speed_7"},
    {"Ud_SeekSpeed_8", "SeekSpeed", "Speed_8"},
    {"Ch_IsoTools_Enabled", "ISOTools", "Enable"},
    {"Ed_IsoTools_Directory", "ISOTools", "Path"},
    {"Ed_Capture_Directory", "Capture", "Path"},
    {"Rb_CaptToClipboard", "Capture", "ToClipboard"},
    {"Ch_CaptureResize", "Capture", "DoResize"},
    {"Ud_CaptResizeX", "Capture", "XResize"},
    {"Ud_CaptResizeY", "Capture", "YResize"},
    {"Ch_CaptSavetoJPG", "Capture", "SaveToJPG"},
    {"Ud_CaptJPGQuality", "Capture", "JPGQuality"},
    {"Cb_MouseWheelFunction", "General", "MouseWheelFunction"},
    {"Cb_DoubleClickFunction", "General", "DoubleClickFunction"},
    {"Ch_CheckForUpdates", "General", "CheckForUpdates"},
    {"Ud_AutoStartDelay", "General", "AutoBookmarkDelay"},
    {"Ed_DVDScriptDir", "FilePath", "DVDScriptPath"},
    {"Ed_TimedScriptDir", "FilePath", "TimedScriptPath"},
    {"Ed_MediaFilesDir", "FilePath", "MediaFilesPath"},
    {"Ed_DVDISOFilesDir", "FilePath", "DVDISOFilesPath"},
    {"Ed_PlaylistDir", "FilePath", "PlaylistPath"},
    {"Ch_OSDOn", "OSD", "IsOn"},
    {"Ud_OSDTime", "OSD", "Duration"},
    {"Lb_OSDFont", "OSD", "FontName"},
    {"Lb_OSDFontSize", "OSD", "FontSize"},
    {"Bt_OSDBold", "OSD", "Bold"},
    {"Bt_OSDItalic", "OSD", "Italic"},
    {"Sh_OSDFontColor", "OSD", "Color_R"},
    {"Sh_OSDTl", "OSD", "Position"},
    {"Ud_OSDMarginL", "OSD", "MarginL"},
    {"Ud_OSDMarginR", "OSD", "MarginR"},
    {"Ud_OSDMarginV", "OSD", "MarginV"},
    {"Cb_OSD", "OSD", "Script"},
    {"Ch_ShowHint", "Hints", "ShowHints"},
    {"Sh_HintColor", "Hints", "Color_R"},
    {"Ud_HintShowTime", "Hints", "TimeBeforeShow"},
    {"Ud_HintShowFor", "Hints", "Duration"},
    {"Ch_TipsMain", "Tips", "Main"},
    {"Lb_FontFace", "DefaultStyle", "FontName"},
    {"Lb_FontSize", "DefaultStyle", "FontSize"},
    {"Lb_Encoding", "DefaultStyle", "Encoding"},
    {"Bt_Bold", "DefaultStyle", "Bold"},
    {"Bt_Italic", "DefaultStyle", "Italic"},
    {"Sh_PriCol", "DefaultStyle", "PrimaryColor_R"},
    {"Sh_SecCol", "DefaultStyle", "SecondaryColor_R"},
    {"Sh_TriCol", "DefaultStyle", "TertiaryColor_R"},
    {"Sh_BackCol", "DefaultStyle", "BackColor_R"},
    {"Co_BorderStyle", "DefaultStyle", "BorderStyle"},
    {"Ud_Outline", "DefaultStyle", "Outline"},
    {"Ud_Shadow", "DefaultStyle", "Shadow"},
    {"Ud_LeftMargin", "DefaultStyle", "MarginL"},
    {"Ud_RightMargin", "DefaultStyle", "MarginR"},
    {"Ud_VertMargin", "DefaultStyle", "MarginV"},
    {"Bt_Left", "DefaultStyle", "Alignment"},
    {"Bt_Top", "DefaultStyle", "Alignment"},
    {"Ch_UseScriptDef", "DefaultStyle", "UseScriptDef"},
    {"Ch_ForceSubs", "DefaultStyle", "ForceSubsOnVideo"},
    {"Ch_OnlyInWindow", "DefaultStyle", "ForceSubsOnVideoOnlyInWindow"},
    {"Ch_ForceShadow", "StyleOverride", "OverrideDropShadow"},
    {"Ud_OverShadow", "StyleOverride", "Shadow"},
    {"Ch_ForceOutline", "StyleOverride", "OverrideOutline"},
    {"Ud_OverOutline", "StyleOverride", "Outline"},
    {"Rb_BestOutlines", "StyleOverride", "OutlineStyle"},
};

// The choices built from files and drives keep their own code rather than a row of the table.
bool IsListChoice(std::string_view control) {
    // These three controls are in kPageSettings but must be absent from the binding table.
    // ChangeControl never touches them, so the change check skips them.
    return control == "Ed_DvdDrive" || control == "Cb_Language" || control == "Cb_OSD";
}

// Gives the row's control another value than the one it shows.
void ChangeControl(const TConfigBinding& row, QWidget& form) {
    // Control is a string_view that need not end in a null, so the length is passed explicitly.
    const QString name = QString::fromUtf8(row.Control.data(), static_cast<qsizetype>(row.Control.size()));
    using Kind = TConfigBinding::Kind;
    // Each kind is looked up by its own widget type. A row whose widget has a different type is
    // left unchanged, so its key keeps its old value and the later EXPECT_NE reports it.
    switch (row.Type) {
    case Kind::Check:
        if (auto* box = form.findChild<QAbstractButton*>(name)) {
            box->setChecked(!box->isChecked());
        }
        break;
    case Kind::Number:
        if (auto* spin = form.findChild<QSpinBox*>(name)) {
            // Moves up by one unless already at the maximum, then down by one; for example, 60
            // with a maximum of 60 becomes 59. Either way the value differs from what was loaded.
            spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
        }
        break;
    case Kind::Text:
        if (auto* edit = form.findChild<QLineEdit*>(name)) {
            edit->setText(edit->text() + QStringLiteral("/changed"));
        }
        break;
    case Kind::Colour:
        if (auto* swatch = form.findChild<TColorSwatch*>(name)) {
            // The XOR flips the lowest bit of each of the three bytes, for example 0x000000 to
            // 0x010101. Every channel key, including the one listed, therefore changes.
            swatch->SetColour(swatch->Colour() ^ 0x010101);
        }
        break;
    case Kind::Index:
        if (auto* choice = form.findChild<QComboBox*>(name)) {
            // Steps to the next entry and wraps around; with 3 entries, index 2 becomes 0.
            choice->setCurrentIndex((choice->currentIndex() + 1) % choice->count());
        }
        break;
    case Kind::Label:
        if (auto* label = form.findChild<QLabel*>(name)) {
            bool number = false;
            // Numeric labels such as a font size go from "12" to "13". Any other label, such as a
            // face name, is replaced outright.
            const int value = label->text().toInt(&number);
            label->setText(number ? QString::number(value + 1) : QStringLiteral("Changed Face"));
        }
        break;
    case Kind::Radio:
        // Checks the first button of the group that is not already checked, so the stored value
        // moves to that button's value. The break ends the button loop only.
        for (const auto& [button, value] : row.Buttons) {
            auto* radio = form.findChild<QAbstractButton*>(QString::fromUtf8(button.data()));
            if (radio != nullptr && !radio->isChecked()) {
                radio->setChecked(true);
                break;
            }
        }
        break;
    }
}

// Checks the table in both directions: every page setting except the list choices has a row, and
// every row belongs to a page setting. Then every bound control is changed and each key must
// differ after one Save.
TEST_F(PagesTest, TheBindingTableHoldsEverySettingOfThePagesAndEachReachesItsKey) {
    const std::vector<TConfigBinding> table =
        TConfigBindings::Table({VokradConfig(), PlayerConfig(), GlobalDefaultStyle(), host.hints});
    const auto bound = [&](std::string_view control) {
        return std::ranges::any_of(table, [&](const TConfigBinding& row) { return row.Control == control; });
    };
    for (const PageSetting& setting : kPageSettings) {
        EXPECT_EQ(bound(setting.control), !IsListChoice(setting.control)) << setting.control;
    }
    for (const TConfigBinding& row : table) {
        EXPECT_TRUE(std::ranges::any_of(kPageSettings,
                                        [&](const PageSetting& s) { return s.control == row.Control; }))
            << row.Control << " stands for no setting of the pages";
    }

    // Every speed in use, so that each one is written.
    StartFrom(std::string(kStartSettings) +
              "[SeekSpeed]\nSpeed_2=2\nSpeed_3=3\nSpeed_4=4\nSpeed_5=5\nSpeed_6=6\nSpeed_7=7\nSpeed_8=8\n");
    // Values are read from the settings file before the dialog is shown, keyed as "section/key".
    std::map<std::string, std::string> before;
    for (const PageSetting& setting : kPageSettings) {
        before[std::string(setting.section) + "/" + setting.key] = Setting(setting.section, setting.key);
    }
    ShowDialog();
    // All rows are changed before a single Save, so one write has to carry every change.
    for (const TConfigBinding& row : table) {
        ChangeControl(row, Dialog());
    }
    ASSERT_TRUE(Dialog().SaveSettings());
    for (const PageSetting& setting : kPageSettings) {
        if (!IsListChoice(setting.control)) {
            EXPECT_NE(Setting(setting.section, setting.key),
                      before[std::string(setting.section) + "/" + setting.key])
                << setting.control << " -> " << setting.section << "/" << setting.key;
        }
    }
}

// Saving with nothing changed must rewrite neither the settings file nor Keys.cfg by even one
// byte.
TEST_F(PagesTest, ShowingAndSavingUnchangedSettingsKeepsEveryByte) {
    const std::string before = StartFrom(kStartSettings);
    const std::string keysBefore = FakeConfigHost::ReadFile(host.SettingsFolder() + "Keys.cfg");
    ShowDialog();
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), before);
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFolder() + "Keys.cfg"), keysBefore);
    // Confirms that the starting text really holds the user's comment, so the byte comparison
    // above proves the comment survives.
    EXPECT_NE(before.find("; the user's own comment"), std::string::npos);
    EXPECT_EQ(host.closed, std::vector<bool>{true});
}

// One scripted change to the dialog, with the value its key must hold after Save. The name labels
// the case in SCOPED_TRACE.
struct Edit {
    const char* name;
    std::function<void(PagesTest&)> change;
    const char* section;
    const char* key;
    const char* expected;
};

// Does nothing when Find gives no spin box, so the key's expectation fails instead of the test
// crashing.
void SetSpin(PagesTest& test, const char* name, int value) {
    if (auto* spin = test.Find<QSpinBox>(name)) {
        spin->setValue(value);
    }
}

void Click(PagesTest& test, const char* name) {
    if (auto* button = test.Find<QAbstractButton>(name)) {
        button->click();
    }
}

TEST_F(PagesTest, EachEditedControlReachesItsKey) {
    // The first two cases expect the value clamped to the spin box range, 100 to 60 and 0 to 1.
    // Top plus Right must combine into Alignment 7. The chosen colour (1, 2, 3) must reach the
    // blue key as 3.
    const Edit edits[] = {
        {"spin beyond its range", [](PagesTest& t) { SetSpin(t, "Ud_AutoHide", 100); }, "General",
         "AutoHideMouseTime", "60"},
        {"quality below its range", [](PagesTest& t) { SetSpin(t, "Ud_CaptJPGQuality", 0); }, "Capture",
         "JPGQuality", "1"},
        {"check box", [](PagesTest& t) { Click(t, "Ch_CheckForUpdates"); }, "General", "CheckForUpdates",
         "0"},
        {"folder",
         [](PagesTest& t) { t.Dialog().findChild<QLineEdit*>("Ed_PlaylistDir")->setText("/media/lists"); },
         "FilePath", "PlaylistPath", "/media/lists"},
        {"OSD place", [](PagesTest& t) { Click(t, "Sh_OSDBr"); }, "OSD", "Position", "3"},
        {"alignment top right", [](PagesTest& t) { Click(t, "Bt_Top"), Click(t, "Bt_Right"); },
         "DefaultStyle", "Alignment", "7"},
        {"outline method", [](PagesTest& t) { Click(t, "Rb_CalcOutlines"); }, "StyleOverride", "OutlineStyle",
         "1"},
        {"capture target", [](PagesTest& t) { Click(t, "Rb_CaptToClipboard"); }, "Capture", "ToClipboard",
         "1"},
        {"hint delay", [](PagesTest& t) { SetSpin(t, "Ud_HintShowTime", 250); }, "Hints", "TimeBeforeShow",
         "250"},
        {"double click",
         [](PagesTest& t) { t.Dialog().findChild<QComboBox*>("Cb_DoubleClickFunction")->setCurrentIndex(2); },
         "General", "DoubleClickFunction", "2"},
        {"speed 3 ends the list", [](PagesTest& t) { SetSpin(t, "Ud_SeekSpeed_3", 0); }, "SeekSpeed",
         "Speed_3", "0"},
        {"colour key", [](PagesTest& t) { t.choosers.colour = QColor(1, 2, 3), Click(t, "Bt_SelectKey"); },
         "ColorKey", "B", "3"},
        {"disable shadows",
         [](PagesTest& t) {
             // Turning the shadow override on enables Ch_DisableShadows, as the rule test below
             // requires.
             Click(t, "Ch_ForceShadow");
             Click(t, "Ch_DisableShadows"); // a shadow of 0 showed it checked
             // Only reachable once the previous click has unchecked Ch_DisableShadows, which then
             // releases the spin box.
             SetSpin(t, "Ud_OverShadow", 3);
             // Checking it again must save a shadow of 0, whatever the spin box holds.
             Click(t, "Ch_DisableShadows");
         },
         "StyleOverride", "Shadow", "0"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Every edit restarts from kStartSettings, so earlier cases cannot affect the value read
        // back.
        StartFrom(kStartSettings);
        ShowDialog();
        edit.change(*this);
        ASSERT_TRUE(Dialog().SaveSettings());
        EXPECT_EQ(Setting(edit.section, edit.key), edit.expected);
    }
}

// Ud_AutoHide 12, the top-right OSD place and the centred top alignment come from kStartSettings.
// The appended lines test an outline method with no button and a shadow of 0.
TEST_F(PagesTest, StoredValuesShowInTheirControls) {
    StartFrom(std::string(kStartSettings) +
              "[StyleOverride]\nOutlineStyle=2\nShadow=0\nOverrideDropShadow=1\n");
    ShowDialog();
    EXPECT_EQ(Find<QSpinBox>("Ud_AutoHide")->value(), 12);
    EXPECT_TRUE(Find<QAbstractButton>("Sh_OSDTr")->isChecked());
    EXPECT_TRUE(Find<QAbstractButton>("Bt_Center")->isChecked());
    EXPECT_TRUE(Find<QAbstractButton>("Bt_Top")->isChecked());
    // An outline method no button stands for shows as precalculated and is saved as such.
    EXPECT_TRUE(Find<QAbstractButton>("Rb_BestOutlines")->isChecked());
    // A stored override shadow of 0 shows as Disable shadows checked, which in turn disables the
    // spin box.
    EXPECT_TRUE(Find<QCheckBox>("Ch_DisableShadows")->isChecked());
    EXPECT_FALSE(Find<QSpinBox>("Ud_OverShadow")->isEnabled());
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(Setting("StyleOverride", "OutlineStyle"), "4");
}

TEST_F(PagesTest, AScanSpeedOfZeroSwitchesTheNextOneOff) {
    StartFrom(kStartSettings);
    ShowDialog();
    auto* third = Find<QSpinBox>("Ud_SeekSpeed_3");
    EXPECT_TRUE(third->isEnabled());
    // kStartSettings sets speed 4 to 0, so speed 5 starts disabled.
    EXPECT_FALSE(Find<QSpinBox>("Ud_SeekSpeed_5")->isEnabled()); // speed 4 is 0
    SetSpin(*this, "Ud_SeekSpeed_2", 0);
    EXPECT_FALSE(third->isEnabled());
    // The spin box's inner line edit must be disabled too, not only the spin box itself.
    EXPECT_FALSE(third->findChild<QLineEdit*>()->isEnabled());
    SetSpin(*this, "Ud_SeekSpeed_2", 4);
    EXPECT_TRUE(third->isEnabled());
    // The capture size takes no part in the chain.
    SetSpin(*this, "Ud_CaptResizeX", 640);
    EXPECT_TRUE(third->isEnabled());
}

TEST_F(PagesTest, CaptureAndOverrideControlsFollowTheirBoxes) {
    StartFrom(kStartSettings);
    ShowDialog();
    const struct {
        const char* box;
        std::vector<const char*> controls;
    } rules[] = {
        {"Ch_CaptureResize", {"Ud_CaptResizeX", "Ud_CaptResizeY"}},
        {"Ch_CaptSavetoJPG", {"Ud_CaptJPGQuality", "Lb_CaptJPGPercent"}},
        {"Ch_ForceShadow", {"Ch_DisableShadows"}},
        {"Ch_ForceOutline", {"Ch_DisableOutlines"}},
    };
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.box);
        auto* box = Find<QAbstractButton>(rule.box);
        // Going through true before false makes the false step an actual toggle even when the box
        // starts checked. Every listed control is checked in both states.
        for (bool on : {true, false}) {
            box->setChecked(on);
            for (const char* control : rule.controls) {
                EXPECT_EQ(Find<QWidget>(control)->isEnabled(), on) << control;
            }
        }
    }
}

TEST_F(PagesTest, TheFontChooserFillsTheLabelsAndToggles) {
    StartFrom(kStartSettings);
    ShowDialog();
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(22);
    chosen.setBold(true);
    // The fake font dialog returns this font when Bt_FontSelect asks for one.
    choosers.font = chosen;
    Click(*this, "Bt_FontSelect");
    EXPECT_EQ(Find<QLabel>("Lb_FontFace")->text(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Find<QLabel>("Lb_FontSize")->text(), QStringLiteral("22"));
    EXPECT_TRUE(Find<QAbstractButton>("Bt_Bold")->isChecked());
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(Setting("DefaultStyle", "FontName"), "DejaVu Sans");
    EXPECT_EQ(Setting("DefaultStyle", "FontSize"), "22");
    EXPECT_EQ(Setting("DefaultStyle", "Bold"), "1");
}

TEST_F(PagesTest, FolderChoosersOpenOnTheSavedFolderAndKeepTheEditWhenCancelled) {
    StartFrom(std::string(kStartSettings) + "[FilePath]\nPlaylistPath=/saved/lists\n");
    ShowDialog();
    auto* edit = Find<QLineEdit>("Ed_PlaylistDir");
    edit->setText(QStringLiteral("/typed"));
    // choosers.folder is not yet set, so this click acts as a cancelled chooser. The chooser must
    // be opened on the saved folder, not the typed one, and the typed text must stay.
    Click(*this, "Bt_PlaylistDir");
    EXPECT_EQ(choosers.asked,
              (QStringList{QStringLiteral("Select the Playlist folder"), QStringLiteral("/saved/lists")}));
    EXPECT_EQ(edit->text(), QStringLiteral("/typed"));
    choosers.folder = QStringLiteral("/chosen");
    Click(*this, "Bt_PlaylistDir");
    EXPECT_EQ(edit->text(), QStringLiteral("/chosen"));
    // Choosing the playlist folder must leave the media files edit as it was shown.
    EXPECT_EQ(Find<QLineEdit>("Ed_MediaFilesDir")->text(), QString());
}

} // namespace
