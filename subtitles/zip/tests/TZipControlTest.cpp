// The zip control on archives it writes itself: its lifecycle, writing, reading back, extraction and
// the archives' soundness as the Info-ZIP and Python tools see it.
#include "subtitles/zip/TZipControl.h"

#include "foundation/tests/TempDir.h"
#include "subtitles/zip/ZipTime.h"
#include "subtitles/zip/tests/ProcessRun.h"
#include "subtitles/zip/tests/ZipTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <utime.h>

namespace {

// It is set as the added file's times and, being odd, is expected back one second earlier.
constexpr int64_t kSourceTime = 1614834367; // 2021-03-04 05:06:07 UTC, an odd second

// One entry to write: the name passed to AddEntry, the name the directory should report back, and
// its bytes.
struct Member {
    std::string Name;   // as added
    std::string Stored; // as the archive keeps it
    std::string Content;
};

// Builds exactly size bytes of varied but repetitive lines; the loop may overshoot, and resize
// cuts the last line short.
std::string Repetitive(std::size_t size) {
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += "Dialogue: 0,0:00:" + std::to_string(i % 60) + ".00,Default,,0,0,0,,line " +
                std::to_string(i) + "\r\n";
    }
    // The 300000-byte result compresses well, which the test on entry 4 relies on.
    text.resize(size);
    return text;
}

// Joins the two 32-bit halves into one tick count so that times compare as numbers.
uint64_t Ticks(const TFileTime& time) {
    return (static_cast<uint64_t>(time.High) << 32) | time.Low;
}

class ZipControlTest : public ::testing::Test {
protected:
    // The order here is the directory order the tests expect, with indexes 0 to 4 and the file
    // from disk as 5.
    const std::vector<Member> members_{
        {"volumes.vl", "volumes.vl", "[Header]\r\nTitle: Test\r\n"},
        {"empty.txt", "empty.txt", ""},
        {"Ünïcode/日本.ssa", "Ünïcode/日本.ssa", "[Script Info]\r\n"},
        {"dir\\sub.txt", "dir/sub.txt", "backslashes become slashes"},
        {"big.ssa", "big.ssa", Repetitive(300000)},
    };

    // Writes the members, and a file added from disk, to `path`.
    void WriteArchive(const std::string& path) {
        // A fresh control for each write; the archive is complete only after the Close below.
        TZipControl zip;
        ASSERT_TRUE(zip.Create(path.c_str()));
        EXPECT_TRUE(zip.IsOpen());
        for (const Member& member : members_) {
            ASSERT_TRUE(zip.AddEntry(member.Name.c_str(), member.Content.data(),
                                     static_cast<uint32_t>(member.Content.size())))
                << member.Name;
        }
        // The file is dated before AddFileW, so the stored time is its own and not the time of
        // adding.
        const std::string source = dir_.Write("source.txt", "from a file");
        const utimbuf times{kSourceTime, kSourceTime};
        ::utime(source.c_str(), &times);
        // The entry name is UTF-16, and the narrow path is converted to a wide one first.
        ASSERT_TRUE(zip.AddFileW(u"added.txt", plat::text::AnsiToWide(source).c_str()));
        ASSERT_TRUE(zip.Close());
        EXPECT_FALSE(zip.IsOpen());
    }

    // Copies an entry's content into a string; a failed read leaves a null buffer, which gives an
    // empty string.
    std::string ReadMember(TZipControl& zip, const char* name) {
        char* buffer = nullptr;
        uint32_t size = 0;
        EXPECT_TRUE(zip.ReadEntry(name, buffer, size)) << name << ": " << ZipErrorText(zip.LastError());
        std::string content = buffer ? std::string(buffer, size) : std::string();
        // FreeBuffer is called even after a failure, which is harmless, because on a null buffer
        // it only answers false.
        TZipControl::FreeBuffer(buffer);
        return content;
    }

    TempDir dir_;
};

// Every call on a control that was never opened fails and sets NotOpen, and none of them changes
// anything.
TEST(ZipControlClosed, AnswersEveryOperationWithFailureAndChangesNothing) {
    TZipControl zip;
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_FALSE(zip.Close());
    EXPECT_EQ(zip.LastError(), TZipError::NotOpen);
    EXPECT_EQ(zip.GetEntryCount(), 0);
    EXPECT_EQ(zip.GetEntry(0), nullptr);
    EXPECT_EQ(zip.FindEntry("a", nullptr, false), -1);
    EXPECT_FALSE(zip.ReadDirectory());
    // Stale, non-null outputs prove that ReadEntry clears its buffer and size on failure.
    char stale = 'x';
    char* buffer = &stale;
    uint32_t size = 7;
    EXPECT_FALSE(zip.ReadEntry("a", buffer, size));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(zip.LastError(), TZipError::NotOpen);
    EXPECT_FALSE(zip.ExtractEntry("a", "/tmp"));
    EXPECT_FALSE(zip.AddEntry("a", "x", 1));
    EXPECT_EQ(zip.LastError(), TZipError::NotOpen);
    // The buffer is null by now, so there is nothing to free.
    EXPECT_FALSE(TZipControl::FreeBuffer(buffer));
}

// Info-ZIP and Python must both accept the archive, and the name list must keep the add order,
// with backslashes turned into slashes and UTF-8 names intact.
TEST_F(ZipControlTest, WrittenArchivesPassTheZipToolsWithSlashesAndUtf8Names) {
    const std::string archive = dir_.Path("profile.zds");
    WriteArchive(archive);
    EXPECT_TRUE(UnzipAccepts(archive));
    EXPECT_TRUE(PythonAccepts(archive));
    const ProcessResult names = RunProcess(
        {"python3", "-c", "import sys, zipfile; print('|'.join(zipfile.ZipFile(sys.argv[1]).namelist()))",
         archive});
    EXPECT_EQ(names.Output, "volumes.vl|empty.txt|Ünïcode/日本.ssa|dir/sub.txt|big.ssa|added.txt\n");
}

TEST_F(ZipControlTest, ReadsBackRecordsAndContents) {
    const std::string archive = dir_.Path("profile.zds");
    // Taken before writing, so each entry's time can be bounded between this and the time after
    // writing.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    WriteArchive(archive);
    TZipControl zip;
    ASSERT_TRUE(zip.OpenW(plat::text::AnsiToWide(archive).c_str()));
    // The five members plus the file added from disk make six entries.
    ASSERT_EQ(zip.GetEntryCount(), static_cast<int32_t>(members_.size()) + 1);
    // An index equal to the count, or a negative one, gives null instead of a record.
    EXPECT_EQ(zip.GetEntry(zip.GetEntryCount()), nullptr);
    EXPECT_EQ(zip.GetEntry(-1), nullptr);

    for (std::size_t i = 0; i < members_.size(); ++i) {
        const TZipEntry* entry = zip.GetEntry(static_cast<int32_t>(i));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Index, static_cast<int32_t>(i));
        EXPECT_STREQ(entry->Name, members_[i].Stored.c_str());
        EXPECT_EQ(entry->UncompressedSize, members_[i].Content.size());
        EXPECT_EQ(entry->Attributes, zipattr::kArchive);
        // DOS times have 2-second steps.
        EXPECT_GE(Ticks(entry->LastWriteTime) + 20000000, Ticks(ziptime::FromUnix(before)));
        // Together with the check above, where 20000000 ticks are the two seconds of slack, the
        // entry's time must lie between the start and the end of writing.
        EXPECT_LE(Ticks(entry->LastWriteTime),
                  Ticks(ziptime::FromUnix(static_cast<int64_t>(std::time(nullptr)))));
        EXPECT_EQ(Ticks(entry->CreationTime), Ticks(entry->LastWriteTime));
        // The empty member is skipped because ReadEntry refuses it with EmptyEntry.
        if (!members_[i].Content.empty()) {
            EXPECT_EQ(ReadMember(zip, members_[i].Stored.c_str()), members_[i].Content);
        }
    }
    // Entry 4 is the repetitive 300000-byte member, which must compress to less than a fifth of
    // its size.
    EXPECT_LT(zip.GetEntry(4)->CompressedSize, zip.GetEntry(4)->UncompressedSize / 5);
    // Entry 5 is the file from disk; below, its time 1614834367 must come back as 1614834366.
    EXPECT_EQ(ReadMember(zip, "added.txt"), "from a file");
    // A file keeps its own time, in the 2-second steps of DOS times.
    EXPECT_EQ(Ticks(zip.GetEntry(5)->LastWriteTime), Ticks(ziptime::FromUnix(kSourceTime - 1)));
}

// When the last argument of FindEntry is true, case must match exactly; when it is false, case is
// ignored.
TEST_F(ZipControlTest, FindsEntriesWithoutRegardToCaseOrSeparator) {
    const std::string archive = dir_.Path("profile.zds");
    WriteArchive(archive);
    TZipControl zip;
    ASSERT_TRUE(zip.Open(archive.c_str()));

    EXPECT_EQ(ReadMember(zip, "VOLUMES.VL"), members_[0].Content);
    EXPECT_EQ(zip.FindEntry("VOLUMES.VL", nullptr, true), -1);
    TZipEntry record{};
    EXPECT_EQ(zip.FindEntry("VOLUMES.VL", &record, false), 0);
    EXPECT_STREQ(record.Name, "volumes.vl");
    // Even in exact mode a backslash matches the stored slash.
    EXPECT_EQ(zip.FindEntry("dir\\sub.txt", nullptr, true), 3);
    // Case folding reaches past ASCII: Ü and Ï match ü and ï.
    EXPECT_EQ(zip.FindEntry("ÜNÏCODE/日本.SSA", nullptr, false), 2);
    EXPECT_EQ(zip.FindEntry("missing", nullptr, false), -1);

    char* buffer = nullptr;
    uint32_t size = 0;
    // ReadEntryW takes a UTF-16 name and also ignores case.
    ASSERT_TRUE(zip.ReadEntryW(u"Volumes.vl", buffer, size));
    EXPECT_EQ(buffer[size], '\0'); // text can be read in place
    // There are two zero bytes past the content, not just one.
    EXPECT_EQ(buffer[size + 1], '\0');
    // FreeBuffer takes the pointer by reference and nulls it, so a second call finds nothing and
    // answers false.
    EXPECT_TRUE(TZipControl::FreeBuffer(buffer));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_FALSE(TZipControl::FreeBuffer(buffer));
}

TEST_F(ZipControlTest, RefusesEmptyAndMissingEntries) {
    const std::string archive = dir_.Path("profile.zds");
    WriteArchive(archive);
    TZipControl zip;
    ASSERT_TRUE(zip.Open(archive.c_str()));
    char* buffer = nullptr;
    uint32_t size = 0;
    // An empty entry is refused instead of being returned as a zero-length buffer, and the buffer
    // stays null.
    EXPECT_FALSE(zip.ReadEntry("empty.txt", buffer, size));
    EXPECT_EQ(zip.LastError(), TZipError::EmptyEntry);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_FALSE(zip.ReadEntry("nothing.txt", buffer, size));
    EXPECT_EQ(zip.LastError(), TZipError::EntryNotFound);
    // Extraction refuses the empty entry with the same reason.
    EXPECT_FALSE(zip.ExtractEntry("empty.txt", dir_.Path("").c_str()));
    EXPECT_EQ(zip.LastError(), TZipError::EmptyEntry);
}

TEST_F(ZipControlTest, ExtractsIntoTheFolderMakingSubfolders) {
    const std::string archive = dir_.Path("profile.zds");
    WriteArchive(archive);
    std::filesystem::create_directory(dir_.Path("out"));
    TZipControl zip;
    ASSERT_TRUE(zip.Open(archive.c_str()));

    // The requested spelling names the file on disk: DIR/sub.txt lands in out/DIR, not out/dir.
    EXPECT_TRUE(zip.ExtractEntry("DIR/sub.txt", dir_.Path("out").c_str())); // no trailing separator
    EXPECT_EQ(TempDir::Read(dir_.Path("out/DIR/sub.txt")), members_[3].Content);
    // A backslash name is found, the subfolder Ünïcode is made below out, and a trailing separator
    // on the folder is accepted.
    EXPECT_TRUE(zip.ExtractEntryW(u"Ünïcode\\日本.ssa", plat::text::AnsiToWide(dir_.Path("out/")).c_str()));
    EXPECT_EQ(TempDir::Read(dir_.Path("out/Ünïcode/日本.ssa")), members_[2].Content);
    // An existing file is replaced by the entry's content.
    dir_.Write("out/volumes.vl", "older content");
    EXPECT_TRUE(zip.ExtractEntry("volumes.vl", dir_.Path("out/").c_str()));
    EXPECT_EQ(TempDir::Read(dir_.Path("out/volumes.vl")), members_[0].Content);
    // FilesBelow counts files in subfolders too: sub.txt, 日本.ssa and volumes.vl.
    EXPECT_EQ(FilesBelow(dir_.Path("out")).size(), 3u); // no temporary file left behind

    // Subfolders of the target are made, but a missing target folder is not.
    EXPECT_FALSE(zip.ExtractEntry("volumes.vl", dir_.Path("missing-folder").c_str()));
    EXPECT_EQ(zip.LastError(), TZipError::CannotWriteFile);
}

// Until Close, the old file keeps its content; after a successful Close the archive has taken its
// place and the folder holds that one file only.
TEST_F(ZipControlTest, SavesInPlaceOfTheOldFileOnlyWhenClosedSuccessfully) {
    const std::string archive = dir_.Write("profile.zds", "the old profile");
    TZipControl zip;
    ASSERT_TRUE(zip.Create(archive.c_str()));
    ASSERT_TRUE(zip.AddEntry("volumes.vl", "v", 1));
    EXPECT_EQ(TempDir::Read(archive), "the old profile");
    ASSERT_TRUE(zip.Close());
    EXPECT_TRUE(UnzipAccepts(archive));
    EXPECT_EQ(dir_.EntryCount(), 1u);

    // A folder that disappears before the archive is saved: the failure is reported.
    std::filesystem::create_directory(dir_.Path("gone"));
    // The same control starts a second archive after the successful Close.
    ASSERT_TRUE(zip.Create(dir_.Path("gone/new.zds").c_str()));
    ASSERT_TRUE(zip.AddEntry("volumes.vl", "v", 1));
    std::filesystem::remove(dir_.Path("gone"));
    // When saving is impossible, Close reports WriteFailed and still leaves the control closed.
    EXPECT_FALSE(zip.Close());
    EXPECT_EQ(zip.LastError(), TZipError::WriteFailed);
    EXPECT_FALSE(zip.IsOpen());
}

// Discard drops an archive being written without touching the old file or leaving other files, and
// on an archive open for reading it simply closes it.
TEST_F(ZipControlTest, ADiscardedArchiveLeavesTheOldFileAndTheControlReusable) {
    const std::string archive = dir_.Write("profile.zds", "the old profile");
    TZipControl zip;
    ASSERT_TRUE(zip.Create(archive.c_str()));
    ASSERT_TRUE(zip.AddEntry("volumes.vl", "v", 1));
    zip.Discard();
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_EQ(TempDir::Read(archive), "the old profile");
    EXPECT_EQ(dir_.EntryCount(), 1u);

    ASSERT_TRUE(zip.Create(archive.c_str()));
    ASSERT_TRUE(zip.AddEntry("volumes.vl", "v", 1));
    ASSERT_TRUE(zip.Close());
    EXPECT_TRUE(UnzipAccepts(archive));
    ASSERT_TRUE(zip.Open(archive.c_str()));
    // Discarding an archive opened for reading leaves its file as it was.
    zip.Discard();
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_TRUE(UnzipAccepts(archive));
}

// One failure while a file is being added spoils the whole archive: later adds fail, Close fails,
// and the old file is kept alone in the folder.
TEST_F(ZipControlTest, AFileThatFailsWhileAddedSpoilsTheArchiveAndKeepsTheOldFile) {
    const std::string archive = dir_.Write("profile.zds", "the old profile");
    TZipControl zip;
    ASSERT_TRUE(zip.Create(archive.c_str()));
    ASSERT_TRUE(zip.AddEntry("volumes.vl", "v", 1));
    // A regular file whose reading fails with an I/O error at its first byte.
    EXPECT_FALSE(zip.AddFile("memory.bin", "/proc/self/mem"));
    EXPECT_EQ(zip.LastError(), TZipError::WriteFailed);
    // Once spoiled, the archive accepts no more entries.
    EXPECT_FALSE(zip.AddEntry("later.txt", "x", 1));
    EXPECT_FALSE(zip.Close());
    EXPECT_EQ(TempDir::Read(archive), "the old profile");
    EXPECT_EQ(dir_.EntryCount(), 1u);
}

// An empty path, a path in a missing folder and a path that is a folder all fail at Create with
// CannotCreate and leave the control closed.
TEST_F(ZipControlTest, RefusesToCreateWhereNoFileCanBe) {
    const std::vector<std::string> paths = {"", dir_.Path("missing/a.zds"), dir_.Path("")};
    TZipControl zip;
    for (const std::string& path : paths) {
        EXPECT_FALSE(zip.Create(path.c_str())) << path;
        EXPECT_EQ(zip.LastError(), TZipError::CannotCreate) << path;
        EXPECT_FALSE(zip.IsOpen());
    }
}

// Empty names, .. steps, absolute and drive-letter names, bytes that are not UTF-8 and a 260-byte
// name are each refused with BadName, and each refusal leaves the archive usable.
TEST_F(ZipControlTest, RefusesUnsafeNamesOnWriteAndKeepsTheArchiveSound) {
    const std::vector<std::string> names = {"",         "../x.txt",     "a/../../x.txt",
                                            "/abs.txt", "\\abs.txt",    "C:\\x.txt",
                                            "C:x.txt",  "\xff\xfe.txt", std::string(260, 'n')};
    const std::string archive = dir_.Path("a.zip");
    TZipControl zip;
    ASSERT_TRUE(zip.Create(archive.c_str()));
    for (const std::string& name : names) {
        EXPECT_FALSE(zip.AddEntry(name.c_str(), "x", 1)) << name;
        EXPECT_EQ(zip.LastError(), TZipError::BadName) << name;
    }
    // A missing file gives CannotReadFile, and a folder given as the file is refused too.
    EXPECT_FALSE(zip.AddFile("ok.txt", dir_.Path("no-such-file").c_str()));
    EXPECT_EQ(zip.LastError(), TZipError::CannotReadFile);
    EXPECT_FALSE(zip.AddFile("ok.txt", dir_.Path("").c_str())); // a folder
    // 259 bytes is accepted, one byte under the refused 260.
    EXPECT_TRUE(zip.AddEntry(std::string(259, 'n').c_str(), "x", 1));
    ASSERT_TRUE(zip.Close());
    EXPECT_TRUE(UnzipAccepts(archive));
    ASSERT_TRUE(zip.Open(archive.c_str()));
    // Only the 259-byte entry was written; the refused names left no trace.
    EXPECT_EQ(zip.GetEntryCount(), 1);
}

// A control open for writing cannot read, and one open for reading cannot write.
TEST_F(ZipControlTest, ReopensForAnyNumberOfArchivesAndKeepsReadingAndWritingApart) {
    const std::string first = dir_.Path("first.zip");
    const std::string second = dir_.Path("second.zip");
    TZipControl zip;
    ASSERT_TRUE(zip.Create(first.c_str()));
    ASSERT_TRUE(zip.AddEntry("one.txt", "1", 1));
    char* buffer = nullptr;
    uint32_t size = 0;
    // Entries written but not yet saved cannot be read through the same control.
    EXPECT_FALSE(zip.ReadEntry("one.txt", buffer, size));
    EXPECT_EQ(zip.LastError(), TZipError::NotReading);
    // Create, CreateW and Open on a control that is already open first save the archive it holds.
    ASSERT_TRUE(zip.CreateW(plat::text::AnsiToWide(second).c_str())); // saves the first
    ASSERT_TRUE(zip.AddEntry("two.txt", "22", 2));
    ASSERT_TRUE(zip.Open(first.c_str())); // saves the second
    EXPECT_EQ(zip.GetEntryCount(), 1);
    EXPECT_FALSE(zip.AddEntry("x.txt", "x", 1));
    EXPECT_EQ(zip.LastError(), TZipError::NotWriting);
    ASSERT_TRUE(zip.Open(second.c_str()));
    ASSERT_EQ(zip.GetEntryCount(), 1);
    EXPECT_STREQ(zip.GetEntry(0)->Name, "two.txt");
    EXPECT_TRUE(zip.Close());
    // After Close the entry count falls back to zero.
    EXPECT_EQ(zip.GetEntryCount(), 0);
}

// Files that are no archive are refused, and LastError says why.
TEST_F(ZipControlTest, RefusesFilesThatAreNotArchives) {
    // A missing file and a folder give CannotOpen, text gives NotAnArchive whether short or 100000
    // bytes long, and a zero-byte file gives EmptyFile.
    const struct {
        std::string path;
        TZipError error;
    } cases[] = {
        {dir_.Path("missing.zip"), TZipError::CannotOpen},
        {dir_.Path(""), TZipError::CannotOpen},
        {dir_.Write("text.zip", "not a zip at all"), TZipError::NotAnArchive},
        {dir_.Write("long-text.zip", std::string(100000, 'x')), TZipError::NotAnArchive},
        {dir_.Write("empty.zip", ""), TZipError::EmptyFile},
    };
    TZipControl zip;
    for (const auto& c : cases) {
        EXPECT_FALSE(zip.Open(c.path.c_str())) << c.path;
        EXPECT_EQ(zip.LastError(), c.error) << c.path << ": " << ZipErrorText(zip.LastError());
        EXPECT_FALSE(zip.IsOpen());
    }
}

// An archive closed with no entries is still a valid archive and opens again with zero entries.
TEST_F(ZipControlTest, ArchivesWithoutEntriesAreWrittenAndReadBack) {
    const std::string archive = dir_.Path("empty.zip");
    TZipControl zip;
    ASSERT_TRUE(zip.Create(archive.c_str()));
    ASSERT_TRUE(zip.Close());
    EXPECT_TRUE(PythonAccepts(archive));
    ASSERT_TRUE(zip.Open(archive.c_str())) << ZipErrorText(zip.LastError());
    EXPECT_EQ(zip.GetEntryCount(), 0);
}

// OpenMemory gives the same count and the same content of the large compressed member as opening
// the file.
TEST_F(ZipControlTest, ReadsArchivesHeldInMemoryAsFromFiles) {
    const std::string archive = dir_.Path("profile.zds");
    WriteArchive(archive);
    const std::string bytes = TempDir::Read(archive);
    TZipControl zip;
    ASSERT_TRUE(zip.OpenMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(zip.GetEntryCount(), static_cast<int32_t>(members_.size()) + 1);
    EXPECT_EQ(ReadMember(zip, "big.ssa"), members_[4].Content);
}

} // namespace
