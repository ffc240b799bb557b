// The user's plug-in folder: a library is registered by copying it there and unregistered by removing
// it, and the catalogue follows at once. The folder and the registry cache are the test's own.
#include "platform/media/FilterCatalogue.h"
#include "platform/media/UserPluginFolder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using plat::media::FilterCatalogue;
using plat::media::UserPluginFolder;

namespace {

// GStreamer and GLib read these once, so they are set before the first test touches either.
class PluginFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        setenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8().constData(), 1);
        setenv("GST_REGISTRY", (home_.path() + "/registry.bin").toUtf8().constData(), 1);
    }

private:
    QTemporaryDir home_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new PluginFolderEnvironment);

bool Listed() {
    return FilterCatalogue().FindByFactoryName("tovrintestsink") != nullptr;
}

} // namespace

TEST(UserPluginFolderTest, RegistersAndUnregistersALibraryInTheUsersFolder) {
    const fs::path library = TEST_PLUGIN;
    const fs::path copy = UserPluginFolder::Folder() / library.filename();
    ASSERT_FALSE(Listed());

    ASSERT_TRUE(UserPluginFolder::Register(library));
    EXPECT_TRUE(fs::exists(copy));
    const FilterCatalogue catalogue;
    const auto* info = catalogue.FindByFactoryName("tovrintestsink");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->friendlyName, "Tovrin test sink");
    EXPECT_EQ(fs::path(info->pluginFile), copy);

    EXPECT_FALSE(UserPluginFolder::Unregister(library)) << "a library outside the folder stays";
    EXPECT_TRUE(fs::exists(library));
    ASSERT_TRUE(UserPluginFolder::Unregister(copy));
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(Listed());
    EXPECT_FALSE(UserPluginFolder::Unregister(copy)) << "already gone";
}

TEST(UserPluginFolderTest, RefusesWhatIsNotAPlugin) {
    QTemporaryDir folder;
    const fs::path text = (folder.path() + "/libnot.so").toStdString();
    std::ofstream(text) << "not a library";
    EXPECT_FALSE(UserPluginFolder::Register(text));
    EXPECT_FALSE(UserPluginFolder::Register(folder.path().toStdString() + "/missing.so"));
    EXPECT_FALSE(fs::exists(UserPluginFolder::Folder() / "libnot.so"));
}
