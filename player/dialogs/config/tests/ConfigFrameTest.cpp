// The settings dialog's frame: the page tree, Save and Cancel, a settings folder that cannot be
// written, the language flag, the drive choice and the language and OSD script lists.
#include "foundation/tests/ReadOnlyFolder.h"
#include "player/dialogs/config/tests/ConfigFixture.h"
#include "player/model/settings/Tag_PlayerConfig.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "shared_ui/config/TConfigPageTree.h"

#include <QComboBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace {

using FrameTest = ConfigFixture;

// For each node, the tree's page image picks the page, and both the stacked pages and the dialog's
// CurrentPage must follow it. The info node shows Tb_ErrorCode rather than a Pg_ page.
TEST_F(FrameTest, EachTreeNodeShowsItsPage) {
    const struct {
        int image;
        const char* page;
    } nodes[] = {
        {TConfigPageTree::kInterface, "Pg_General"},
        {TConfigPageTree::kDirectory, "Pg_Directory"},
        {TConfigPageTree::kOsd, "Pg_OSD"},
        {TConfigPageTree::kInfo, "Tb_ErrorCode"},
        {TConfigPageTree::kProperties, "Pg_StyleOverride"},
        {TConfigPageTree::kDirectX9, "Pg_Dx9"},
    };
    StartFrom(kStartSettings);
    ShowDialog();
    auto* tree = Find<TConfigPageTree>("Tr_Config");
    auto* pages = Find<QStackedWidget>("Pc_Config");
    for (const auto& node : nodes) {
        SCOPED_TRACE(node.page);
        tree->SelectPage(node.image);
        EXPECT_EQ(pages->currentWidget()->objectName(), QString::fromLatin1(node.page));
        EXPECT_EQ(Dialog().CurrentPage(), node.image);
    }
}

TEST_F(FrameTest, GroupsCannotBeChosenAndNothingCollapses) {
    StartFrom(kStartSettings);
    ShowDialog();
    auto* tree = Find<QTreeWidget>("Tr_Config");
    // A page node under the first group is chosen first, so that the group clicks below have a
    // page to leave unchanged.
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    const int page = Dialog().CurrentPage();
    for (int group = 0; group < tree->topLevelItemCount(); ++group) {
        QTreeWidgetItem* item = tree->topLevelItem(group);
        EXPECT_FALSE(item->flags() & Qt::ItemIsSelectable);
        EXPECT_TRUE(item->isExpanded());
        // Choosing a group leaves the page shown as it was.
        tree->setCurrentItem(item);
        EXPECT_EQ(Dialog().CurrentPage(), page);
    }
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("General"));
    EXPECT_EQ(tree->topLevelItemCount(), 5);
}

TEST_F(FrameTest, SaveWritesIntoTheSettingsFolderAndReopensOnTheInterfacePage) {
    // Moves the settings folder out of the program folder, so that the test can tell where Save
    // writes.
    const std::filesystem::path other = host.ProgramFolder() + "Elsewhere/";
    std::filesystem::create_directories(other);
    host.SetSettingsFolder(other.string());
    StartFrom(kStartSettings);
    // Removing the key map after StartFrom makes Save create it in the new folder.
    std::filesystem::remove(other / "Keys.cfg");
    ShowDialog();
    Dialog().ShowPage(TConfigPageTree::kOsd);
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_TRUE(std::filesystem::exists(other / "Tovrin.ini"));
    EXPECT_TRUE(std::filesystem::exists(other / "Keys.cfg"));
    // Nothing is written into the program folder's INI folder.
    EXPECT_FALSE(std::filesystem::exists(host.ProgramFolder() + "INI/Tovrin.ini"));
    EXPECT_FALSE(Dialog().isVisible());
    // The host saw one close with true, one associations call with false, and its shortcuts turned
    // back on. Showing the dialog again turns them off and opens the interface page, not the OSD
    // page shown before Save.
    EXPECT_EQ(host.closed, std::vector<bool>{true});
    EXPECT_EQ(host.associations, std::vector<bool>{false});
    EXPECT_TRUE(host.shortcutsOn);
    ShowDialog();
    EXPECT_EQ(Dialog().CurrentPage(), TConfigPageTree::kInterface);
    EXPECT_FALSE(host.shortcutsOn);
}

TEST_F(FrameTest, CancelWritesNothingAndAnEditDoesNotSurviveIntoTheNextShow) {
    const std::string before = StartFrom(kStartSettings);
    ShowDialog();
    Find<QSpinBox>("Ud_AutoHide")->setValue(40);
    // Cancel closes with false, writes no byte and leaves the record at 12; the next show reads
    // the control back from the records.
    Dialog().Cancel();
    EXPECT_EQ(host.closed, std::vector<bool>{false});
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), before);
    EXPECT_EQ(PlayerConfig().AutoHideMouseTime, 12);
    ShowDialog();
    EXPECT_EQ(Find<QSpinBox>("Ud_AutoHide")->value(), 12);
}

TEST_F(FrameTest, ASettingsFileThatCannotBeWrittenIsReportedAndNothingIsApplied) {
    const std::string before = StartFrom(kStartSettings);
    ReadOnlyFolder folder(host.SettingsFolder());
    // Where the folder cannot be made read-only, the test is skipped.
    if (!folder.Holds()) {
        GTEST_SKIP() << "runs as root on a file system without the immutable flag: the folder stays writable";
    }
    ShowDialog();
    Find<QSpinBox>("Ud_AutoHide")->setValue(40);
    // The failed save reports one error, closes nothing, applies nothing and leaves the file's
    // bytes as they were.
    EXPECT_FALSE(Dialog().SaveSettings());
    // The folder is released here so that the later save can succeed.
    folder.Release();
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find(u"Unable to write the settings file"), std::u16string::npos);
    EXPECT_TRUE(host.closed.empty());
    EXPECT_TRUE(host.associations.empty());
    EXPECT_EQ(PlayerConfig().AutoHideMouseTime, 12);
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), before);
    // The dialog stays open with the user's edit, and saves once the folder can be written.
    EXPECT_TRUE(Dialog().isVisible());
    EXPECT_EQ(Find<QSpinBox>("Ud_AutoHide")->value(), 40);
    EXPECT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(Setting("General", "AutoHideMouseTime"), "40");
}

// A Save that fails part way puts back every file it had written and the records, as if it never ran.
TEST_F(FrameTest, AFailedSaveLeavesEveryFileAsItWas) {
    // Each case blocks one file by putting a folder at its path; the user's DVD graph must survive
    // and the default media graph must not appear.
    const std::string dvdGraph = "DVD/Graph/dvd.tovrin.defexgr";
    const std::string mediaGraph = "Media/Graph/media.tovrin.defexgr";
    struct Case {
        const char* name;
        bool settingsFileBefore;
        const char* blocked; // made a folder, so that it cannot be written
        const char16_t* reported;
    };
    const Case cases[] = {
        {"key map, no settings file before", false, "INI/Keys.cfg", u"Unable to write the key map"},
        {"key map, a settings file before", true, "INI/Keys.cfg", u"Unable to write the key map"},
        {"default media graph", true, "Media/Graph/media.tovrin.defexgr", u"Unable to write the graph file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = StartFrom(kStartSettings);
        // The first case has no settings file, so the failed save must leave none behind.
        if (!c.settingsFileBefore) {
            std::filesystem::remove(host.SettingsFile());
        }
        // Without the Media folder, the default media graph does not exist before the save, and
        // the checks below expect it absent after.
        std::filesystem::remove_all(host.ProgramFolder() + "Media");
        host.WriteProgramFile(dvdGraph, "the user's own DVD graph");
        std::filesystem::remove(host.ProgramFolder() + c.blocked);
        std::filesystem::create_directories(host.ProgramFolder() + c.blocked);
        host.errors.clear();
        // A new dialog reads the files as this case left them.
        dialog.reset();
        ShowDialog();
        Find<QSpinBox>("Ud_AutoHide")->setValue(40);

        EXPECT_FALSE(Dialog().SaveSettings());
        ASSERT_EQ(host.errors.size(), 1u);
        // rfind at position 0 checks that the error starts with the expected text.
        EXPECT_EQ(host.errors[0].rfind(c.reported, 0), 0u);
        EXPECT_EQ(std::filesystem::exists(host.SettingsFile()), c.settingsFileBefore);
        if (c.settingsFileBefore) {
            EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), before);
        }
        EXPECT_EQ(FakeConfigHost::ReadFile(host.ProgramFolder() + dvdGraph), "the user's own DVD graph");
        // In the third case that path is the blocking folder, which is not a regular file either.
        EXPECT_EQ(std::filesystem::is_regular_file(host.ProgramFolder() + mediaGraph), false);
        EXPECT_EQ(PlayerConfig().AutoHideMouseTime, 12);
        EXPECT_TRUE(host.closed.empty());
        EXPECT_TRUE(Dialog().isVisible());
        // Clears the block so that the next case starts without it.
        std::filesystem::remove_all(host.ProgramFolder() + c.blocked);
    }
}

TEST_F(FrameTest, AChangedDoubleClickFunctionAloneReappliesTheTranslation) {
    StartFrom(kStartSettings);
    ShowDialog();
    ASSERT_TRUE(Dialog().SaveSettings());
    // Saving with nothing changed does not apply the translation again.
    EXPECT_EQ(host.translations, 0);
    ShowDialog();
    auto* choice = Find<QComboBox>("Cb_DoubleClickFunction");
    choice->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which only a user's choice sends, so the test emits
    // it; that sets the language flag.
    Q_EMIT choice->activated(1);
    EXPECT_TRUE(Dialog().LanguageFlag());
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(host.translations, 1);
    // The save applies the translation once and clears the flag.
    EXPECT_FALSE(Dialog().LanguageFlag());
}

TEST_F(FrameTest, TheDriveChoiceKeepsAStoredDriveThatIsNotPresent) {
    host.drives = {"/media/cdrom0"};
    StartFrom(std::string(kStartSettings) + "[DVDGeneral]\nDrive=/media/usbdvd\n");
    ShowDialog();
    auto* drive = Find<QComboBox>("Ed_DvdDrive");
    // There are three entries: Auto, the one present drive, and the stored drive marked not
    // present.
    EXPECT_EQ(drive->count(), 3);
    EXPECT_EQ(drive->currentText(), QStringLiteral("/media/usbdvd (not present)"));
    ASSERT_TRUE(Dialog().SaveSettings());
    // The saved value drops the mark.
    EXPECT_EQ(Setting("DVDGeneral", "Drive"), "/media/usbdvd");
    // A cancelled pick does not survive into the next show.
    ShowDialog();
    drive->setCurrentIndex(1);
    Dialog().Cancel();
    ShowDialog();
    EXPECT_EQ(drive->currentText(), QStringLiteral("/media/usbdvd (not present)"));
    // Cancel brings the stored drive back without adding another entry.
    EXPECT_EQ(drive->count(), 3);
}

TEST_F(FrameTest, WithoutOpticalDrivesTheDriveChoiceHoldsOnlyAuto) {
    StartFrom(kStartSettings);
    ShowDialog();
    auto* drive = Find<QComboBox>("Ed_DvdDrive");
    EXPECT_EQ(drive->count(), 1);
    EXPECT_EQ(drive->currentText(), QStringLiteral("Auto"));
    ASSERT_TRUE(Dialog().SaveSettings());
    // Auto is saved as an empty value.
    EXPECT_EQ(Setting("DVDGeneral", "Drive"), "");
}

TEST_F(FrameTest, LanguageAndOsdListsSelectTheSettingOrKeepASettingThatNamesNoFile) {
    host.WriteProgramFile("System/english.tovrin.lang", "<LANGUAGE NAME=\"English\">");
    // This file has an upper-case extension, a lower-case tag and spaces around the equals sign;
    // the name's bytes are UTF-8.
    host.WriteProgramFile("System/French.TOVRIN.LANG", "<language name = \"Fran\xC3\xA7"
                                                       "ais\">");
    host.WriteProgramFile("System/big.OSD", "");
    host.WriteProgramFile("System/small.osd", "");
    StartFrom(kStartSettings);
    ShowDialog();
    auto* language = Find<QComboBox>("Cb_Language");
    ASSERT_EQ(language->count(), 2);
    EXPECT_EQ(language->currentText(), QStringLiteral("English"));
    // Entries show the name given inside the file, not the file name.
    EXPECT_EQ(language->itemText(1), QStringLiteral("Fran\u00E7ais"));
    EXPECT_EQ(Find<QComboBox>("Cb_OSD")->currentText(), QStringLiteral("big.OSD"));
    language->setCurrentIndex(1);
    ASSERT_TRUE(Dialog().SaveSettings());
    // The setting keeps the file name as it is on disk.
    EXPECT_EQ(Setting("General", "Language"), "French.TOVRIN.LANG");

    std::filesystem::remove(host.ProgramFolder() + "System/French.TOVRIN.LANG");
    std::filesystem::remove(host.ProgramFolder() + "System/big.OSD");
    ShowDialog();
    // With its file gone, the language setting matches no entry, yet the save keeps it unchanged,
    // as it keeps the OSD script whose file was removed too.
    EXPECT_EQ(language->currentIndex(), -1);
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(Setting("General", "Language"), "French.TOVRIN.LANG");
    EXPECT_EQ(Setting("OSD", "Script"), "big.OSD");
}

} // namespace
