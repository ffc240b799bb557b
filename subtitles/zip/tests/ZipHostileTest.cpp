// Hostile archives built byte by byte: names that lead outside the target folder, links, lying
// sizes, zip bombs, damaged data and directories. Each is refused with its reason, and nothing is
// ever written outside the target folder (nor left inside it).
#include "subtitles/zip/TZipControl.h"

#include "foundation/tests/TempDir.h"
#include "subtitles/zip/tests/RawZip.h"
#include "subtitles/zip/tests/StoredEntry.h"
#include "subtitles/zip/tests/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

// The host value sits in the high byte of version-made-by and the version in the low byte; readers
// take the attributes as Unix mode bits only for a Unix host.
constexpr uint16_t kUnixMadeBy = (3 << 8) | 20;
// Unix mode bits, here a symbolic link open to all, sit in the high 16 bits of the external
// attributes.
constexpr uint32_t kUnixLink = static_cast<uint32_t>(S_IFLNK | 0777) << 16;

class ZipHostileTest : public ::testing::Test {
protected:
    // The target folder exists before each test, so a failure comes from the entry and not from a
    // missing folder.
    void SetUp() override { std::filesystem::create_directory(target_); }

    // Writes the archive beside the target folder and opens it.
    void OpenArchive(const std::string& bytes) {
        // Each case overwrites the same hostile.zip, the one name StrayFiles skips.
        archive_ = dir_.Write("hostile.zip", bytes);
        // An ASSERT in a void helper ends only the helper; the test goes on, with the failure
        // recorded.
        ASSERT_TRUE(zip_.Open(archive_.c_str())) << ZipErrorText(zip_.LastError());
    }

    // Every file below the test folder but the archive and the files the test made on purpose.
    std::vector<std::string> StrayFiles(const std::vector<std::string>& expected = {}) {
        // The paths are relative to the test folder, such as target/leaf.txt, and expected must
        // hold them in that form.
        std::vector<std::string> stray;
        for (const std::string& file : FilesBelow(dir_.Path(""))) {
            if (file != "hostile.zip" &&
                std::find(expected.begin(), expected.end(), file) == expected.end()) {
                stray.push_back(file);
            }
        }
        return stray;
    }

    TempDir dir_;
    // Declared after dir_, so dir_ exists when this is initialized.
    const std::string target_ = dir_.Path("target");
    std::string archive_;
    // One control is reused by every case, and each Open replaces the archive it held before.
    TZipControl zip_;
};

// Each unsafe name is refused at extraction with UnsafeName, yet ReadEntry still returns the
// content, since it writes nothing to disk.
TEST_F(ZipHostileTest, NamesLeadingOutsideTheFolderAreNotExtracted) {
    // Parent steps with either separator, an absolute path into the test folder, root and
    // drive-letter forms, a server path, and names that are or end in ..
    const std::vector<std::string> names = {
        "../evil.txt", "..\\evil.txt", "sub/../../evil.txt", dir_.Path("evil.txt"),
        "\\evil.txt",  "C:\\evil.txt", "C:evil.txt",         "//server/share/evil.txt",
        "..",          "sub/.."};
    for (const std::string& name : names) {
        // Each name gets its own one-entry archive.
        OpenArchive(BuildRawZip({{.Name = name, .Content = "owned"}}).Bytes);
        EXPECT_FALSE(zip_.ExtractEntry(name.c_str(), target_.c_str())) << name;
        EXPECT_EQ(zip_.LastError(), TZipError::UnsafeName) << name;
        char* buffer = nullptr;
        uint32_t size = 0;
        EXPECT_TRUE(zip_.ReadEntry(name.c_str(), buffer, size)) << name; // memory is no risk
        TZipControl::FreeBuffer(buffer);
        // An empty list means nothing was written inside or outside the target.
        EXPECT_EQ(StrayFiles(), std::vector<std::string>{}) << name;
    }
}

// An entry whose attributes mark it as a Unix link is refused with NotAFile, and no link is made.
TEST_F(ZipHostileTest, LinkEntriesAreNeitherReadNorExtracted) {
    OpenArchive(BuildRawZip({{.Name = "link",
                              .Content = "../..",
                              .Method = 0,
                              .VersionMadeBy = kUnixMadeBy,
                              .ExternalAttributes = kUnixLink}})
                    .Bytes);
    EXPECT_FALSE(zip_.ExtractEntry("link", target_.c_str()));
    EXPECT_EQ(zip_.LastError(), TZipError::NotAFile);
    EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
}

// Links already present in the target are not followed: a path through a linked folder is refused,
// and a linked file is replaced by a regular file.
TEST_F(ZipHostileTest, LinksInTheTargetFolderAreNotFollowed) {
    std::filesystem::create_directory(dir_.Path("outside"));
    dir_.Write("outside/kept.txt", "keep");
    // target/sub points outside the target, so writing sub/evil.txt through it would land outside.
    std::filesystem::create_directory_symlink(dir_.Path("outside"), dir_.Path("target/sub"));
    std::filesystem::create_symlink(dir_.Path("outside/kept.txt"), dir_.Path("target/leaf.txt"));
    OpenArchive(
        BuildRawZip({{.Name = "sub/evil.txt", .Content = "owned"}, {.Name = "leaf.txt", .Content = "new"}})
            .Bytes);

    // The linked folder makes the path unsafe even though the name has no .. step.
    EXPECT_FALSE(zip_.ExtractEntry("sub/evil.txt", target_.c_str()));
    EXPECT_EQ(zip_.LastError(), TZipError::UnsafeName);
    // The link itself is replaced by the file; what it pointed at stays as it was.
    EXPECT_TRUE(zip_.ExtractEntry("leaf.txt", target_.c_str()));
    EXPECT_FALSE(std::filesystem::is_symlink(dir_.Path("target/leaf.txt")));
    EXPECT_EQ(TempDir::Read(dir_.Path("target/leaf.txt")), "new");
    EXPECT_EQ(TempDir::Read(dir_.Path("outside/kept.txt")), "keep");
    // The links remain at their own paths, and nothing else exists, in particular no
    // outside/evil.txt.
    EXPECT_EQ(StrayFiles({"outside/kept.txt", "target/sub", "target/leaf.txt"}), std::vector<std::string>{});
}

struct EntryCase {
    const char* Label;
    RawZipEntry Entry;
    TZipError Expected;
};

std::string Zeros(std::size_t size) {
    return std::string(size, '\0');
}

// Both ReadEntry and ExtractEntry refuse each entry with the same reason, leave the buffer null
// and leave no file behind.
TEST_F(ZipHostileTest, EntriesBeyondLimitsOrDamagedAreRefusedWithoutOverrun) {
    // A declared size above the content gives SizeMismatch and one below gives DamagedEntry; a 4
    // GB claim exceeds the size limit, while a 200 MB claim on five bytes and 20 MB of zeros fail
    // on their ratio; flag bit 0 marks encryption, and methods 12 and 99 are refused by method.
    const std::vector<EntryCase> cases = {
        {"stored size claims more",
         {.Content = "hello", .Method = 0, .DeclaredSize = 900000},
         TZipError::SizeMismatch},
        {"deflated size claims more", {.Content = "hello", .DeclaredSize = 1000}, TZipError::SizeMismatch},
        {"size claims less", {.Content = Zeros(100000), .DeclaredSize = 10}, TZipError::DamagedEntry},
        {"size claims 4 GB", {.Content = "hello", .DeclaredSize = 0xFFFFFFFFu}, TZipError::EntryTooLarge},
        {"size claims 200 MB", {.Content = "hello", .DeclaredSize = 200u << 20}, TZipError::SuspiciousRatio},
        {"zip bomb", {.Content = Zeros(20u << 20)}, TZipError::SuspiciousRatio},
        {"compressed size claims more",
         {.Content = "hello", .Method = 0, .DeclaredCompressedSize = 500},
         TZipError::DamagedEntry},
        {"wrong checksum", {.Content = "hello", .Crc = 0x12345678}, TZipError::DamagedEntry},
        {"encrypted", {.Content = "hello", .Method = 0, .Flags = 1}, TZipError::Encrypted},
        {"bzip2", {.Content = "hello", .Method = 12}, TZipError::UnsupportedMethod},
        {"deflate garbage",
         {.Content = "\xff\xff\xff\xff garbage", .Method = 99},
         TZipError::UnsupportedMethod},
    };
    // c is a copy, so naming its entry leaves the table unchanged.
    for (EntryCase c : cases) {
        c.Entry.Name = "entry.txt";
        OpenArchive(BuildRawZip({c.Entry}).Bytes);
        char* buffer = nullptr;
        uint32_t size = 0;
        EXPECT_FALSE(zip_.ReadEntry("entry.txt", buffer, size)) << c.Label;
        EXPECT_EQ(zip_.LastError(), c.Expected) << c.Label << ": " << ZipErrorText(zip_.LastError());
        EXPECT_EQ(buffer, nullptr) << c.Label;
        // Extraction must give the same reason as reading.
        EXPECT_FALSE(zip_.ExtractEntry("entry.txt", target_.c_str())) << c.Label;
        EXPECT_EQ(zip_.LastError(), c.Expected) << c.Label;
        EXPECT_EQ(StrayFiles(), std::vector<std::string>{}) << c.Label;
    }
}

// Every stored byte of the entry is overwritten with 0xFF, so inflating it must fail with
// DamagedEntry.
TEST_F(ZipHostileTest, CorruptDeflateDataIsRefused) {
    RawZipLayout layout = BuildRawZip({{.Name = "entry.txt", .Content = std::string(5000, 'a') + "tail"}});
    // The data is taken to start after a 30-byte local header and the 9-byte name, at 39, and to
    // run up to the directory.
    const std::size_t dataStart = 30 + std::string("entry.txt").size();
    for (std::size_t i = dataStart; i < layout.DirectoryOffset; ++i) {
        layout.Bytes[i] = static_cast<char>(0xFF);
    }
    OpenArchive(layout.Bytes);
    char* buffer = nullptr;
    uint32_t size = 0;
    EXPECT_FALSE(zip_.ReadEntry("entry.txt", buffer, size));
    EXPECT_EQ(zip_.LastError(), TZipError::DamagedEntry);
    EXPECT_FALSE(zip_.ExtractEntry("entry.txt", target_.c_str()));
    EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
}

struct ArchiveCase {
    const char* Label;
    std::string Bytes;
    TZipError Expected;
};

// Each damaged archive fails Open with its own reason, leaves the control closed and empty, and
// fails OpenMemory as well.
TEST_F(ZipHostileTest, DamagedDirectoriesAreNotOpened) {
    const RawZipLayout two =
        BuildRawZip({{.Name = "a.txt", .Content = "a"}, {.Name = "b.txt", .Content = "b"}});
    // The 22 bytes at the end are the end-of-directory record, fixed in size when it carries no
    // comment.
    const std::string end = two.Bytes.substr(two.Bytes.size() - 22);
    // The second argument of BuildRawZip states 2 entries where there is one; keeping the end
    // record while the directory is cut or garbled separates CutShort from DamagedDirectory, and
    // an end record alone points at a directory that is not there.
    const std::vector<ArchiveCase> cases = {
        {"count claims more entries", BuildRawZip({{.Name = "a.txt", .Content = "a"}}, 2).Bytes,
         TZipError::DamagedDirectory},
        {"directory cut short", two.Bytes.substr(0, two.DirectoryOffset + 30) + end, TZipError::CutShort},
        {"directory garbled",
         two.Bytes.substr(0, two.DirectoryOffset) +
             std::string(two.Bytes.size() - 22 - two.DirectoryOffset, 'x') + end,
         TZipError::DamagedDirectory},
        {"file cut in half", two.Bytes.substr(0, two.Bytes.size() / 2), TZipError::CutShort},
        {"end record only of another archive", end, TZipError::DamagedDirectory},
    };
    for (const ArchiveCase& c : cases) {
        archive_ = dir_.Write("hostile.zip", c.Bytes);
        EXPECT_FALSE(zip_.Open(archive_.c_str())) << c.Label;
        EXPECT_EQ(zip_.LastError(), c.Expected) << c.Label << ": " << ZipErrorText(zip_.LastError());
        EXPECT_FALSE(zip_.IsOpen()) << c.Label;
        EXPECT_EQ(zip_.GetEntryCount(), 0) << c.Label;
        // OpenMemory is held to the same checks as Open.
        EXPECT_FALSE(zip_.OpenMemory(c.Bytes.data(), c.Bytes.size())) << c.Label;
    }
}

// 65535 is the most that the 16-bit count in the end record can hold, and every entry must be
// listed.
TEST_F(ZipHostileTest, TheLargestEntryCountIsReadWhole) {
    std::vector<RawZipEntry> entries(65535);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].Name = std::to_string(i);
        // No content is set and nothing is compressed, which keeps the archive small.
        entries[i].Method = 0;
    }
    OpenArchive(BuildRawZip(entries).Bytes);
    ASSERT_EQ(zip_.GetEntryCount(), 65535);
    EXPECT_STREQ(zip_.GetEntry(65534)->Name, "65534");
}

TEST_F(ZipHostileTest, AnArchiveWithoutEntriesOpensEmpty) {
    OpenArchive(BuildRawZip({}).Bytes);
    EXPECT_EQ(zip_.GetEntryCount(), 0);
}

// CopyEntry moves the stored bytes unchanged, so sound, stored and even damaged entries come out
// identical, and the copy fails to read exactly as the original does.
TEST_F(ZipHostileTest, EntriesAreCopiedAsStoredEvenWhenTheyCannotBeUnzipped) {
    struct CopyCase {
        const char* Label;
        RawZipEntry Entry;
        TZipError ReadError; // of the copy, as of the original
    };
    const std::vector<CopyCase> cases = {
        {"sound", {.Name = "sound.txt", .Content = std::string(3000, 's') + "end"}, TZipError::None},
        {"stored", {.Name = "stored.txt", .Content = "plain", .Method = 0}, TZipError::None},
        {"wrong checksum",
         {.Name = "crc.txt", .Content = "hello", .Crc = 0x12345678},
         TZipError::DamagedEntry},
        {"shorter than declared",
         {.Name = "short.txt", .Content = "hello", .DeclaredSize = 1000},
         TZipError::SizeMismatch},
    };
    std::vector<RawZipEntry> entries;
    for (const CopyCase& c : cases) {
        entries.push_back(c.Entry);
    }
    OpenArchive(BuildRawZip(entries).Bytes);
    const std::string copy = dir_.Path("copy.zip");
    TZipControl target;
    ASSERT_TRUE(target.Create(copy.c_str()));
    for (const CopyCase& c : cases) {
        // Each copy is saved under kept/, so the name changes while the data stays the same.
        EXPECT_TRUE(target.CopyEntry(zip_, c.Entry.Name.c_str(), ("kept/" + c.Entry.Name).c_str()))
            << c.Label << ": " << ZipErrorText(target.LastError());
    }
    ASSERT_TRUE(target.Close());

    TZipControl reader;
    ASSERT_TRUE(reader.Open(copy.c_str()));
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.Label);
        // Compressed bytes, method, checksum and declared size are compared without unzipping,
        // which works for damaged entries too.
        const std::optional<StoredEntry> original = ReadStoredEntry(archive_, c.Entry.Name);
        const std::optional<StoredEntry> copied = ReadStoredEntry(copy, "kept/" + c.Entry.Name);
        ASSERT_TRUE(original && copied);
        EXPECT_EQ(*copied, *original);
        char* buffer = nullptr;
        uint32_t size = 0;
        // A damaged copy must fail with the original's reason, and a sound one must read back its
        // content.
        EXPECT_EQ(reader.ReadEntry(("kept/" + c.Entry.Name).c_str(), buffer, size),
                  c.ReadError == TZipError::None);
        EXPECT_EQ(reader.LastError(), c.ReadError) << ZipErrorText(reader.LastError());
        if (buffer != nullptr) {
            EXPECT_EQ(std::string(buffer, size), c.Entry.Content);
        }
        TZipControl::FreeBuffer(buffer);
    }
}

// CopyEntry refuses a missing entry, an encrypted one, an unsupported method, a cut entry, a
// folder and a bad new name, each with its reason; the target stays usable for a later copy.
TEST_F(ZipHostileTest, EntriesThatCannotBeCopiedAreRefusedAndTheCopyStaysSound) {
    OpenArchive(
        BuildRawZip({{.Name = "a.txt", .Content = "a"},
                     {.Name = "locked.txt", .Content = "x", .Method = 0, .Flags = 1},
                     {.Name = "bzip.txt", .Content = "x", .Method = 12},
                     {.Name = "cut.txt", .Content = "hello", .Method = 0, .DeclaredCompressedSize = 500},
                     {.Name = "folder/", .Content = "", .Method = 0}})
            .Bytes);
    const struct {
        const char* Name;
        const char* NewName;
        TZipError Expected;
    } cases[] = {
        {"absent.txt", "absent.txt", TZipError::EntryNotFound},
        {"locked.txt", "locked.txt", TZipError::Encrypted},
        {"bzip.txt", "bzip.txt", TZipError::UnsupportedMethod},
        {"cut.txt", "cut.txt", TZipError::DamagedEntry},
        {"folder/", "folder/", TZipError::NotAFile},
        {"a.txt", "../a.txt", TZipError::BadName},
    };
    const std::string copy = dir_.Path("copy.zip");
    TZipControl target;
    ASSERT_TRUE(target.Create(copy.c_str()));
    for (const auto& c : cases) {
        EXPECT_FALSE(target.CopyEntry(zip_, c.Name, c.NewName)) << c.Name;
        EXPECT_EQ(target.LastError(), c.Expected) << c.Name << ": " << ZipErrorText(target.LastError());
    }
    TZipControl closed;
    // Whether the source or the target is closed, the control that copies reports NotOpen.
    EXPECT_FALSE(target.CopyEntry(closed, "a.txt", "a.txt"));
    EXPECT_EQ(target.LastError(), TZipError::NotOpen);
    EXPECT_FALSE(closed.CopyEntry(zip_, "a.txt", "a.txt"));
    EXPECT_EQ(closed.LastError(), TZipError::NotOpen);
    // The source name is matched without regard to case.
    EXPECT_TRUE(target.CopyEntry(zip_, "A.TXT", "a.txt"));
    ASSERT_TRUE(target.Close());
    EXPECT_TRUE(UnzipAccepts(copy));
    // The one entry copied is identical to the source's as stored.
    EXPECT_EQ(ReadStoredEntry(copy, "a.txt"), ReadStoredEntry(archive_, "a.txt"));
}

} // namespace
