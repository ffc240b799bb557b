// The skin and file-type lists of the settings dialog.
#include "player/dialogs/config/TConfigFileTypesPage.h"
#include "player/dialogs/config/tests/ConfigFixture.h"
#include "player/model/settings/Tag_PlayerConfig.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

using ListsTest = ConfigFixture;

// Sets the current item before emitting itemClicked, because setCurrentItem alone does not emit
// itemClicked. The dialog's click handler therefore runs with the clicked row already current, as
// it would after a real mouse click.
void ClickItem(QListWidget& list, int row) {
    QListWidgetItem* item = list.item(row);
    list.setCurrentItem(item);
    Q_EMIT list.itemClicked(item);
}

// The test expects Blue.ZIP to be listed even with an upper-case extension. It expects the empty
// broken.zip and the .txt file to be left out. Each item shows the first line of its archive. The
// stored "blue.zip" still selects row 0 although its case differs from the file on disk.
TEST_F(ListsTest, OnlyReadableZipArchivesAreListedAndTheSettingIsSelected) {
    host.WriteProgramFile("Skins/Blue.ZIP", "Blue sky\n");
    host.WriteProgramFile("Skins/broken.zip", "");
    host.WriteProgramFile("Skins/notes.txt", "Not a skin\n");
    host.WriteProgramFile("Skins/Default.zip", "Plain\n");
    StartFrom(std::string(kStartSettings) + "[Skin]\nFilename=blue.zip\n");
    ShowDialog();
    auto* skins = Find<QListWidget>("Ls_Skins");
    ASSERT_EQ(skins->count(), 2);
    EXPECT_EQ(skins->item(0)->text(), QStringLiteral("Blue sky"));
    EXPECT_EQ(skins->item(1)->text(), QStringLiteral("Plain"));
    EXPECT_EQ(skins->currentRow(), 0);
    EXPECT_FALSE(Find<QLabel>("Im_Skins")->isHidden());
}

// Clicking a skin loads it through the host at once, before any Save, with shortcuts left off.
// Cancel must restore the SkinFileName held in memory and leave the settings file untouched. A
// later Save stores the name as spelled on disk ("Blue.ZIP"), not as typed in the settings.
TEST_F(ListsTest, AChosenSkinAppliesAtOnceAndCancelKeepsTheSetting) {
    host.WriteProgramFile("Skins/Blue.ZIP", "Blue sky\n");
    host.WriteProgramFile("Skins/Default.zip", "Plain\n");
    const std::string before = StartFrom(kStartSettings);
    ShowDialog();
    ClickItem(*Find<QListWidget>("Ls_Skins"), 0);
    EXPECT_EQ(host.loadedSkins, std::vector<std::string>{"Blue.ZIP"});
    EXPECT_FALSE(host.shortcutsOn);
    Dialog().Cancel();
    EXPECT_EQ(PlayerConfig().SkinFileName, "Default.zip");
    EXPECT_EQ(FakeConfigHost::ReadFile(host.SettingsFile()), before);
    ShowDialog();
    ClickItem(*Find<QListWidget>("Ls_Skins"), 0);
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(Setting("Skin", "Filename"), "Blue.ZIP");
}

// No skin files are written, so no row matches Gone.zip and none is current. Save must not clear
// or replace the stored name.
TEST_F(ListsTest, WithoutASelectedSkinSaveKeepsTheSetting) {
    StartFrom(std::string(kStartSettings) + "[Skin]\nFilename=Gone.zip\n");
    ShowDialog();
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(Setting("Skin", "Filename"), "Gone.zip");
}

// Ext_0 holds the count (2). Ext_1 is an associated type-1 entry and Ext_2 an unassociated type-0
// entry; the next test shows these types as "(video)" and "(profile/scripts)".
constexpr const char* kTypes = "[Ext_0]\nNbExtention=2\n[Ext_1]\nExt=.AVI\nIsAsso=1\nType=1\n"
                               "[Ext_2]\nExt=.zds\nIsAsso=0\nType=0\n";

// The second ShowDialog starts from the file saved just before, so both entries begin checked
// there. Extensions[0].Associate is read without a Save, so Refresh must already have written the
// unchecked marks into PlayerConfig.
TEST_F(ListsTest, FileTypesShowWithTheirKindAndCheckMarks) {
    StartFrom(std::string(kStartSettings) + kTypes);
    ShowDialog();
    auto* list = Find<QListWidget>("Ch_AssocList");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral(".AVI   (video)"));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral(".zds   (profile/scripts)"));
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    Find<QAbstractButton>("Bt_CheckAll")->click();
    ASSERT_TRUE(Dialog().SaveSettings());
    EXPECT_EQ(Setting("Ext_2", "IsAsso"), "1");
    ShowDialog();
    Find<QAbstractButton>("Bt_UncheckAll")->click();
    Find<QAbstractButton>("Bt_RefreshAll")->click();
    EXPECT_EQ(host.associations, (std::vector<bool>{false, true}));
    EXPECT_FALSE(PlayerConfig().Extensions[0].Associate);
}

// Each case starts again from kTypes, so at most one entry is ever added. The nullptr cases must
// leave the two entries as they were.
TEST_F(ListsTest, AddingAFileTypeTakesTheExtensionOfTheFileNameOnly) {
    const struct {
        const char* file;
        const char16_t* extension; // nullptr: nothing added
    } cases[] = {
        {"/films/clip.avi", nullptr}, // ".AVI" is there already
        {"/films/clip.mkv", u".mkv"},
        {"/tmp/x.dir/README", nullptr},        // a dot in a folder's name is no extension
        {"/tmp/archive.verylongext", nullptr}, // too long to be found again
        {"/tmp/noextension", nullptr},
        {"/tmp/name.", nullptr},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.file);
        StartFrom(std::string(kStartSettings) + kTypes);
        ShowDialog();
        // The fake file chooser returns this path when Bt_FTAddVideo asks for a file.
        choosers.openFile = QString::fromLatin1(item.file);
        Find<QAbstractButton>("Bt_FTAddVideo")->click();
        auto* list = Find<QListWidget>("Ch_AssocList");
        if (item.extension == nullptr) {
            EXPECT_EQ(list->count(), 2);
            continue;
        }
        ASSERT_EQ(list->count(), 3);
        // The new entry is appended to PlayerConfig().Extensions at once. Bt_FTAddVideo gives it
        // type 1 and OpenWithFileManager, and Save writes it as Ext_3 with the count raised to 3.
        const TExtensionEntry& added = PlayerConfig().Extensions.back();
        EXPECT_EQ(added.Extension, item.extension);
        EXPECT_EQ(added.Type, 1);
        EXPECT_TRUE(added.OpenWithFileManager);
        ASSERT_TRUE(Dialog().SaveSettings());
        EXPECT_EQ(Setting("Ext_3", "Ext"), ".mkv");
        EXPECT_EQ(Setting("Ext_0", "NbExtention"), "3");
    }
}

} // namespace
