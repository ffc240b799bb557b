// The per-disc names the hub derives: a disc's folder carries its label, and a folder made before the
// label could be read is taken over with everything in it; media files of one name in different
// folders get storage files of their own.
#include "player/model/hub/TDiscPaths.h"

#include "foundation/tests/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using plat::text::AnsiToWide;
using plat::text::WideToAnsi;
namespace fs = std::filesystem;

TEST(TDiscPaths, DiscNamesCarryTheIdentifierAndLabel) {
    const std::u16string folder = TDiscPaths::DiscFolder(u"/root", 0x12345678, 0xABCDEF, u"LABEL");
    EXPECT_EQ(folder, u"/root/12345678-00ABCDEF-LABEL/");
    EXPECT_EQ(TDiscPaths::DiscStorageFile(folder, 0x12345678, 0xABCDEF),
              u"/root/12345678-00ABCDEF-LABEL/12345678-00ABCDEF.dsi");
    EXPECT_EQ(TDiscPaths::DiscFolder(u"/root", 1, 2, u""), u"/root/00000001-00000002-/");
    // A label of a disc's own making stays one folder below the root.
    EXPECT_EQ(TDiscPaths::DiscFolder(u"/root", 1, 2, u"../..\\x\ty"), u"/root/00000001-00000002-.._.._x_y/");
}

namespace {

constexpr uint32_t kHigh = 0x12345678;
constexpr uint32_t kLow = 0x9ABCDEF0;

// A bookmarks root holding the folder a disc had while its label was not read: its storage file and
// its information.
class TDiscFolderInUse : public testing::Test {
protected:
    TDiscFolderInUse() {
        fs::create_directories(dir_.Path("root/12345678-9ABCDEF0-"));
        dir_.Write("root/12345678-9ABCDEF0-/12345678-9ABCDEF0.dsi", kBookmarks);
        dir_.Write("root/12345678-9ABCDEF0-/Info.xml", "<INFO/>");
    }

    std::u16string FolderInUse(std::u16string_view label) const {
        return TDiscPaths::DiscFolderInUse(dir_.WPath("root"), kHigh, kLow, label);
    }
    // Whether the folder holds the disc's data as it was made.
    static bool HoldsTheDiscData(const std::string& folder) {
        return TempDir::Read(folder + "12345678-9ABCDEF0.dsi") == kBookmarks &&
               TempDir::Read(folder + "Info.xml") == "<INFO/>";
    }

    static constexpr std::string_view kBookmarks = "the bookmarks and saved states";
    TempDir dir_;
    const std::string unlabelled_ = dir_.Path("root/12345678-9ABCDEF0-/");
    const std::string labelled_ = dir_.Path("root/12345678-9ABCDEF0-MY DISC/");
};

} // namespace

TEST_F(TDiscFolderInUse, TheFolderWithoutTheLabelTakesTheLabelledName) {
    EXPECT_EQ(FolderInUse(u"MY DISC"), AnsiToWide(labelled_));
    EXPECT_TRUE(HoldsTheDiscData(labelled_));
    EXPECT_FALSE(fs::exists(unlabelled_));
    // Once renamed, the labelled folder is simply used.
    EXPECT_EQ(FolderInUse(u"MY DISC"), AnsiToWide(labelled_));
    EXPECT_TRUE(HoldsTheDiscData(labelled_));
}

TEST_F(TDiscFolderInUse, AnExistingLabelledFolderIsUsedAndTheOtherLeftAlone) {
    fs::create_directories(labelled_);
    EXPECT_EQ(FolderInUse(u"MY DISC"), AnsiToWide(labelled_));
    EXPECT_TRUE(HoldsTheDiscData(unlabelled_));
}

TEST_F(TDiscFolderInUse, ADiscWithoutALabelKeepsTheFolderWithoutIt) {
    EXPECT_EQ(FolderInUse(u""), AnsiToWide(unlabelled_));
    EXPECT_TRUE(HoldsTheDiscData(unlabelled_));
    EXPECT_FALSE(fs::exists(labelled_));
}

TEST_F(TDiscFolderInUse, ALabelledDiscWithoutAnyFolderGetsTheLabelledName) {
    EXPECT_EQ(TDiscPaths::DiscFolderInUse(dir_.WPath("root"), kHigh, kLow + 1, u"MY DISC"),
              AnsiToWide(dir_.Path("root/12345678-9ABCDEF1-MY DISC/")));
    EXPECT_TRUE(HoldsTheDiscData(unlabelled_));
}

// A broken link in the way makes the rename fail for any user.
TEST_F(TDiscFolderInUse, TheOldFolderStaysInUseWhenItCannotBeRenamed) {
    fs::create_symlink(dir_.Path("nowhere"), labelled_.substr(0, labelled_.size() - 1));
    EXPECT_EQ(FolderInUse(u"MY DISC"), AnsiToWide(unlabelled_));
    EXPECT_TRUE(HoldsTheDiscData(unlabelled_));
}

TEST_F(TDiscFolderInUse, TheOldFolderStaysInUseInAReadOnlyRoot) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser renames in a read-only folder";
    }
    fs::permissions(dir_.Path("root"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(FolderInUse(u"MY DISC"), AnsiToWide(unlabelled_));
    fs::permissions(dir_.Path("root"), fs::perms::owner_all);
    EXPECT_TRUE(HoldsTheDiscData(unlabelled_));
    EXPECT_FALSE(fs::exists(labelled_));
}

TEST(TDiscPaths, EachMediaFileHasAStorageFileOfItsOwn) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path("a"));
    std::filesystem::create_directories(dir.Path("b"));
    const std::u16string root = dir.WPath("root");
    const std::u16string inA = TDiscPaths::MediaStorageFile(root, dir.WPath("a/film.mkv"));
    const std::u16string inB = TDiscPaths::MediaStorageFile(root, dir.WPath("b/film.mkv"));
    EXPECT_NE(inA, inB);
    for (const std::u16string& name : {inA, inB}) {
        const std::string text = WideToAnsi(name);
        EXPECT_EQ(text.rfind(dir.Path("root/film.mkv-"), 0), 0u) << text;
        EXPECT_EQ(text.size(), dir.Path("root/film.mkv-").size() + 16 + 4) << text;
        EXPECT_EQ(text.substr(text.size() - 4), ".dsi");
    }
    // The same file named another way is the same file.
    EXPECT_EQ(TDiscPaths::MediaStorageFile(root, AnsiToWide(dir.Path("a/./x/../film.mkv"))), inA);
    EXPECT_EQ(TDiscPaths::MediaStorageFile(root + u"/", dir.WPath("a//film.mkv")), inA);

    std::ofstream(dir.Path("b/film.mkv.dsi")) << "x";
    EXPECT_EQ(TDiscPaths::MediaStorageFile(root, dir.WPath("b/film.mkv")), dir.WPath("b/film.mkv.dsi"));
}
