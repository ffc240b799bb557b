// The editor's settings in "Pellit.ini": defaults of a missing file, texts cut to 259 bytes, flags
// read as on for any value but 0, the history written only by its own operation, and saving back
// into the file the settings came from.
#include "editor/TPellitConf.h"
#include "editor/tests/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(PellitConfTest, AMissingFileGivesTheDefaults) {
    TestFolder folder;
    // This value is set before loading, so the expected 30 shows that loading a missing file puts
    // the defaults back instead of keeping it.
    PellitSettings().NbFramesToCapture = 7;
    TPellitConf conf;
    ASSERT_TRUE(conf.Load((folder / "Pellit.ini").c_str()));
    const TPellitSettings& settings = PellitSettings();
    EXPECT_EQ(settings.NbFramesToCapture, 30);
    EXPECT_EQ(settings.AutoCreateSelect, 1);
    EXPECT_EQ(settings.SyncSubOffset, 0);
    EXPECT_EQ(settings.EventDoubleClickMode, 0);
    EXPECT_EQ(settings.AutoHideInterfaceInSync, 0);
    EXPECT_TRUE(settings.StylesTemplatePath.empty());
    EXPECT_TRUE(settings.History[0].empty());
}

TEST(PellitConfTest, ValuesAreReadCutAndWrittenBackWithoutTheHistory) {
    TestFolder folder;
    const std::string path = folder / "Pellit.ini";
    {
        std::ofstream file(path);
        // The first history entry is 300 bytes long and AutoCreateSelect is 5, and a section of
        // another owner is added to see that a save keeps it.
        file << "[Profile Editor]\nHistory_1=" << std::string(300, 'h') << "\nHistory_2=/b.zds\n"
             << "AutoCreateSelect=5\nNbFramesToCapture=12\nEventDoubleClickMode=1\n"
             << "[Mine]\nKeep=me\n";
    }
    TPellitConf conf;
    ASSERT_TRUE(conf.Load(path.c_str()));
    // The 300-byte entry comes back cut to 259 bytes, and the 5 comes back as 1.
    EXPECT_EQ(PellitSettings().History[0].size(), 259u);
    EXPECT_EQ(PellitSettings().History[1], "/b.zds");
    EXPECT_EQ(PellitSettings().AutoCreateSelect, 1);
    EXPECT_EQ(PellitSettings().NbFramesToCapture, 12);
    EXPECT_EQ(PellitSettings().EventDoubleClickMode, 1);

    // The changed entry is not in the next Save, which still writes the loaded one; only
    // SaveHistory writes it.
    PellitSettings().History[1] = "/changed.zds";
    ASSERT_TRUE(conf.Save(path.c_str()));
    const std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("History_2=/b.zds"), std::string::npos);
    EXPECT_NE(saved.find("AutoCreateSelect=1"), std::string::npos);
    EXPECT_NE(saved.find("Keep=me"), std::string::npos);

    conf.SaveHistory();
    EXPECT_NE(ReadBytes(path).find("History_2=/changed.zds"), std::string::npos);
}

TEST(PellitConfTest, SavingToItsOwnFileWritesWhereItWasLoadedFrom) {
    TestFolder folder;
    TPellitConf conf;
    // Before any Load the object has no file, so SaveToOwnFile fails.
    EXPECT_FALSE(conf.SaveToOwnFile()) << "never loaded: no file to write";

    const std::string path = folder / "Pellit.ini";
    {
        std::ofstream file(path);
        file << "[Profile Editor]\nHistory_1=/a.zds\nNbFramesToCapture=12\n";
    }
    ASSERT_TRUE(conf.Load(path.c_str()));
    PellitSettings().NbFramesToCapture = 44;
    PellitSettings().History[0] = "/other.zds";
    // Writes the changed setting to the loaded path, while the history entry there stays /a.zds.
    ASSERT_TRUE(conf.SaveToOwnFile());
    const std::string saved = ReadBytes(path);
    EXPECT_NE(saved.find("NbFramesToCapture=44"), std::string::npos);
    EXPECT_NE(saved.find("History_1=/a.zds"), std::string::npos) << "the history is not the settings'";
}
