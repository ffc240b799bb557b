// The file manager's namespace layer: which items a folder lists, existence checks that take no
// pattern, the files a drop names and the volumes of the mount table.
#include "player/dialogs/filemanager/ShellNamespace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>

namespace {

// Creates or truncates the file and then sets its length; resize fills the new bytes with zeros,
// so Touch(path, 10) leaves a 10-byte file. A failed ASSERT returns only from this helper.
void Touch(const QString& path, int64_t size = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.resize(size);
}

// Kind function handed to ListFolder: 1 for .avi and .mkv, 2 for .mp3, -1 otherwise. The cases
// expect a -1 file such as n.txt only when the second option is set.
int32_t KindOf(const QString& name) {
    if (name.endsWith(".avi") || name.endsWith(".mkv")) {
        return 1;
    }
    return name.endsWith(".mp3") ? 2 : -1;
}

// Sorts a copy by display name so that expectations do not depend on listing order. QString
// compares code units, so '.' comes first: .hidden.mkv, avi folder, n.txt, sub, v.avi.
QStringList Names(std::vector<ShellItem> items) {
    std::ranges::sort(items, {}, &ShellItem::DisplayName);
    QStringList names;
    for (const ShellItem& item : items) {
        names << item.DisplayName;
    }
    return names;
}

class ShellNamespaceTest : public ::testing::Test {
protected:
    // The leading dot makes .hidden.mkv hidden, the two folder levels under sub test HasSubfolders
    // both ways, and the name avi folder lets a filter word match a folder.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        Touch(Path("v.avi"), 10);
        Touch(Path("n.txt"));
        Touch(Path(".hidden.mkv"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("sub/deeper"));
        ASSERT_TRUE(QDir(dir_.path()).mkpath("avi folder"));
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

TEST_F(ShellNamespaceTest, ListsWhatTheOptionsKeep) {
    struct Case {
        bool dirs;
        bool all;
        const char* filter;
        QStringList names;
    };
    // Example: with AVI;txt, the words split at ';' and match case-insensitively, keeping avi
    // folder and v.avi for AVI and n.txt for txt. ";;" holds only empty words and lists
    // everything. In the last row, n.txt contains txt, but its kind is -1 and the second option is
    // off, so the list is empty.
    const Case cases[] = {
        {false, false, "", {".hidden.mkv", "v.avi"}},
        {true, false, "", {".hidden.mkv", "avi folder", "sub", "v.avi"}},
        {false, true, "", {".hidden.mkv", "n.txt", "v.avi"}},
        {true, true, "", {".hidden.mkv", "avi folder", "n.txt", "sub", "v.avi"}},
        // Words of the filter are matched in the names, without regard to case; folders too.
        {true, true, "AVI;txt", {"avi folder", "n.txt", "v.avi"}},
        {true, true, ";;", {".hidden.mkv", "avi folder", "n.txt", "sub", "v.avi"}},
        {false, false, "txt", {}},
    };
    for (const Case& c : cases) {
        const ShellNamespace::ListOptions options{c.dirs, c.all, QString::fromLatin1(c.filter)};
        EXPECT_EQ(Names(ShellNamespace::ListFolder(dir_.path(), options, &KindOf)), c.names)
            << c.dirs << c.all << c.filter;
    }
}

TEST_F(ShellNamespaceTest, ItemsCarryTheirData) {
    // Size 10 comes from SetUp and Kind 1 from KindOf. A folder carries kFolderKind instead of a
    // KindOf result.
    const std::vector<ShellItem> items = ShellNamespace::ListFolder(dir_.path(), {true, true, ""}, &KindOf);
    const auto video = std::ranges::find(items, QString("v.avi"), &ShellItem::DisplayName);
    ASSERT_NE(video, items.end());
    EXPECT_EQ(video->Path, Path("v.avi"));
    EXPECT_EQ(video->Size, 10);
    EXPECT_EQ(video->Kind, 1);
    EXPECT_FALSE(video->Folder);
    EXPECT_FALSE(video->TypeName.isEmpty());
    EXPECT_TRUE(video->Modified.isValid());
    const auto sub = std::ranges::find(items, QString("sub"), &ShellItem::DisplayName);
    ASSERT_NE(sub, items.end());
    EXPECT_TRUE(sub->Folder);
    EXPECT_EQ(sub->Kind, ShellItem::kFolderKind);
}

TEST_F(ShellNamespaceTest, SubfoldersForTheTree) {
    // Only direct children are listed, so sub/deeper does not appear. A missing folder lists as
    // empty.
    EXPECT_EQ(Names(ShellNamespace::SubFolders(dir_.path())), QStringList({"avi folder", "sub"}));
    EXPECT_TRUE(ShellNamespace::HasSubfolders(Path("sub")));
    EXPECT_FALSE(ShellNamespace::HasSubfolders(Path("sub/deeper")));
    EXPECT_TRUE(ShellNamespace::ListFolder(Path("missing"), {true, true, ""}, &KindOf).empty());
}

TEST_F(ShellNamespaceTest, OnlyRealFilesExist) {
    struct Case {
        QString path;
        bool exists;
    };
    // Wildcard characters are taken literally: *.avi, ?.avi and [v].avi would match v.avi as
    // patterns, but no file has those names. Folders and the empty string are not existing files.
    const Case cases[] = {
        {Path("v.avi"), true},         {Path("*.avi"), false}, {Path("?.avi"), false},
        {Path("[v].avi"), false},      {Path("sub"), false},   {Path("missing.avi"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShellNamespace::IsExistingFile(c.path), c.exists) << c.path.toStdString();
    }
}

TEST_F(ShellNamespaceTest, DropsNameExistingFilesOfAnyLength) {
    // A path far beyond 260 characters must arrive whole.
    QString longFolder = dir_.path();
    // Six segments of 60 repeated letters, a to f, add 366 characters to the temporary path.
    for (int i = 0; i < 6; ++i) {
        longFolder += "/" + QString(60, QChar(u'a' + i));
    }
    ASSERT_TRUE(QDir().mkpath(longFolder));
    const QString longFile = longFolder + "/clip.avi";
    Touch(longFile);
    ASSERT_GT(longFile.size(), 300);
    QMimeData data;
    // Only the long file and v.avi come back, in drop order. The wildcard name, the missing file,
    // the http URL and the folder are all dropped.
    data.setUrls({QUrl::fromLocalFile(longFile), QUrl::fromLocalFile(Path("*.avi")),
                  QUrl::fromLocalFile(Path("missing.avi")), QUrl("http://example.org/v.avi"),
                  QUrl::fromLocalFile(Path("sub")), QUrl::fromLocalFile(Path("v.avi"))});
    const std::vector<QString> files = ShellNamespace::DroppedFiles(data);
    EXPECT_EQ(files, (std::vector<QString>{longFile, Path("v.avi")}));
    EXPECT_TRUE(ShellNamespace::DroppedFiles(QMimeData()).empty());
}

TEST_F(ShellNamespaceTest, VolumesLeavePseudoFileSystemsOut) {
    // sysfs: the partition 8:17 links into its disk, whose flag says removable; 8:1 is fixed.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("sys/8:1"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("sys/disk/part"));
    QFile flag(Path("sys/disk/removable"));
    ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
    flag.write("1\n");
    flag.close();
    ASSERT_TRUE(QFile::link(Path("sys/disk/part"), Path("sys/8:17")));
    QFile fixed(Path("sys/8:1/removable"));
    ASSERT_TRUE(fixed.open(QIODevice::WriteOnly));
    fixed.write("0\n");
    fixed.close();

    const std::vector<plat::shell::MountEntry> mounts = {
        {"/", "8:1", "/dev/sda1"},          {"/proc", "0:20", "proc"},     {"/run", "0:24", "tmpfs"},
        {"/media/usb", "8:17", "/dev/sdb1"}, {"/media/cd", "11:0", "/dev/sr0"}, {"/home", "8:2", "/dev/sda2"},
        {"/sys", "0:21", "sysfs"},
    };
    const std::vector<plat::shell::OpticalDrive> drives = {{"sr0", "/dev/sr0", {"/media/cd"}}};
    const std::vector<ShellVolume> volumes = ShellNamespace::VolumesFromMounts(mounts, drives, Path("sys"));
    // proc, tmpfs and sysfs are left out, and the rest keep mount-table order. /home has no sysfs
    // entry yet counts as fixed. /media/cd is optical because the drive list names its mount
    // point. The USB volume is named after the last part of its path.
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_EQ(volumes[0].Path, "/");
    EXPECT_EQ(volumes[0].Kind, ShellVolume::Type::Fixed);
    EXPECT_EQ(volumes[1].Path, "/media/usb");
    EXPECT_EQ(volumes[1].Name, "usb");
    EXPECT_EQ(volumes[1].Kind, ShellVolume::Type::Removable);
    EXPECT_EQ(volumes[2].Path, "/media/cd");
    EXPECT_EQ(volumes[2].Kind, ShellVolume::Type::Optical);
    EXPECT_EQ(volumes[3].Path, "/home");
    EXPECT_EQ(volumes[3].Kind, ShellVolume::Type::Fixed);
}

} // namespace
