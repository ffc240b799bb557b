// The program's own MIME package in a temporary data folder: the XML refuses names and extensions
// that would break it, the cache the desktop reads is rebuilt with each change, and removing the last
// type removes the package and its globs.
#include "platform/shell/MimePackage.h"

#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

namespace {

using plat::shell::MimePackage;

TEST(MimePackageTest, RefusesWhatWouldBreakTheXml) {
    const struct {
        MimePackage::Type type;
        bool usable;
    } cases[] = {
        {{"application/x-tool-zds", "Tool & <scripts>", {"zds", "zds2"}}, true},
        {{"application/x-tool-zds", "", {}}, false},                     // no glob
        {{"no-slash", "", {"zds"}}, false},                              // not a MIME name
        {{"application/x\"tool", "", {"zds"}}, false},                   // quote in the name
        {{"application/x-tool", "", {"z*s"}}, false},                    // glob character
        {{"application/x-tool", "", {"a\"/><glob pattern=\"x"}}, false}, // markup in the extension
        {{"application/x-tool", "line\nbreak", {"zds"}}, false},         // control character
    };
    for (const auto& c : cases) {
        const std::string text = MimePackage::Text({c.type});
        EXPECT_EQ(!text.empty(), c.usable) << c.type.Name << " " << c.type.Comment;
    }
    const std::string text = MimePackage::Text({cases[0].type});
    EXPECT_NE(text.find("<comment>Tool &amp; &lt;scripts&gt;</comment>"), std::string::npos);
    EXPECT_NE(text.find("<glob pattern=\"*.zds2\"/>"), std::string::npos);
}

TEST(MimePackageTest, TheCacheFollowsThePackage) {
    const TempDir home;
    const MimePackage package(home.Path("data"), "tool");
    const std::string globs = home.Path("data/mime/globs2");

    ASSERT_TRUE(package.Write({{"application/x-tool-zds", "Tool scripts", {"zds"}}}));
    EXPECT_TRUE(std::filesystem::exists(package.PackagePath()));
    EXPECT_NE(TempDir::Read(globs).find("application/x-tool-zds:*.zds"), std::string::npos);
    // Written again unchanged: still true, nothing lost.
    EXPECT_TRUE(package.Write({{"application/x-tool-zds", "Tool scripts", {"zds"}}}));
    // An unusable type leaves the package as it was.
    EXPECT_FALSE(package.Write({{"bad", "", {"zds"}}}));
    EXPECT_NE(TempDir::Read(globs).find("application/x-tool-zds:*.zds"), std::string::npos);

    ASSERT_TRUE(package.Write({}));
    EXPECT_FALSE(std::filesystem::exists(package.PackagePath()));
    EXPECT_EQ(TempDir::Read(globs).find("x-tool-zds"), std::string::npos);
    EXPECT_TRUE(package.Write({})); // nothing to remove
}

TEST(MimePackageTest, AnUnwritableFolderIsAFailure) {
    const TempDir home;
    const std::string file = home.Write("data", "not a folder");
    EXPECT_FALSE(MimePackage(file, "tool").Write({{"application/x-tool-zds", "", {"zds"}}}));
}

} // namespace
