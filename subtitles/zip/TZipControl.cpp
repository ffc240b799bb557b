/*
 * Reads, extracts, writes and copies zip archives through minizip, reporting the cause of each
 * failure in lastError_ through Fail and Succeed. Opening a file or a memory block leads to
 * FinishOpen and ReadDirectory, which fill two parallel lists: directory_ with the public
 * TZipEntry records and places_ with each entry's minizip position, full sizes, flags, method and
 * kind. Reads look an entry up by name, check it in FindReadable, then let Unzip or ReadStored
 * stream its data to a TEntryBuffer, a TExtractFile or a string. Writing builds the whole archive
 * in a TZipMemoryStream through BeginEntry, WriteToEntry and EndEntry. Close then writes the bytes
 * to writePath_ only if no step set writeFailed_.
 */
#include "subtitles/zip/TZipControl.h"

#include "foundation/FileIo.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "subtitles/zip/TExtractFile.h"
#include "subtitles/zip/TZipMemoryStream.h"
#include "subtitles/zip/ZipEntryName.h"
#include "subtitles/zip/ZipTime.h"

#include <unzip.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The starting capacity handed to the TMemoryObject that holds the TZipEntry records.
constexpr int32_t kDirectoryCapacity = 2048;
constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::size_t kFirstBufferSize = 64 * 1024;
// Bit 0 of an entry's general purpose flags marks encryption; bit 11 marks a name stored as UTF-8.
constexpr unsigned long kEncryptedFlag = 0x0001;
constexpr unsigned long kUtf8NameFlag = 0x0800;
// The version-made-by field written for new entries: host 3 (Unix) in the high byte and 20 in the
// low byte, so (3 << 8) | 20 = 788. Readers then take the high 16 bits of external_fa as a Unix
// mode, as AttributesOf does.
constexpr unsigned long kUnixHost = 3;
constexpr unsigned long kVersionMadeBy = (kUnixHost << 8) | 20;
// The mode of entries added from memory: a regular file, rw-r--r--.
constexpr uint32_t kEntryFileMode = S_IFREG | 0644;
constexpr int kDeflateMemLevel = 8;
// 22 + 65535 = 65557 bytes. A file no larger than this may be an archive that holds only its end
// record.
constexpr std::size_t kLoneEndRecordSize = 22 + 0xFFFF; // an end record with the longest comment
constexpr uint64_t kMaxAddedSize = 0xFFFFFFFEu;         // sizes of archives without zip64 records
// How a zip archive begins: with an entry, or, when it has none, with its end record.
constexpr std::string_view kEntrySignature = "PK\x03\x04";
constexpr std::string_view kEndSignature = "PK\x05\x06";
// Four bytes, the length of both signatures.
constexpr std::size_t kHeadSize = 4;
// Keeps only the DOS attribute bits from the low bits of external_fa; the Unix mode in the high 16
// bits is read separately.
constexpr uint32_t kDosAttributeMask =
    zipattr::kReadOnly | zipattr::kHidden | zipattr::kSystem | zipattr::kDirectory | zipattr::kArchive;

// reader_ and writer_ are kept as void*; these two helpers give them back their minizip types.
unzFile Reader(void* handle) {
    return static_cast<unzFile>(handle);
}

zipFile Writer(void* handle) {
    return static_cast<zipFile>(handle);
}

// Records hold sizes saturated at 0xFFFFFFFF, so a 5 GB entry shows 0xFFFFFFFF there, while
// places_ keeps the full 64-bit values that the limits are checked against.
uint32_t Clamp32(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, 0xFFFFFFFFu));
}

// Windows attributes of an entry: its DOS bits, completed from the Unix mode of archives made on
// Unix and from a folder name's trailing '/'.
uint32_t AttributesOf(const unz_file_info64& info, const std::string& name) {
    uint32_t attributes = static_cast<uint32_t>(info.external_fa) & kDosAttributeMask;
    // The high byte of the version-made-by field names the host; only Unix hosts keep a mode in
    // the top 16 bits of external_fa.
    if ((info.version >> 8) == kUnixHost) {
        const uint32_t mode = static_cast<uint32_t>(info.external_fa >> 16);
        if (S_ISDIR(mode)) {
            attributes |= zipattr::kDirectory;
        }
        // A zero mode means none was stored, so it must not mark every entry read-only. A mode of
        // 0100444 lacks S_IWUSR and gives kReadOnly.
        if (mode != 0 && (mode & S_IWUSR) == 0) {
            attributes |= zipattr::kReadOnly;
        }
    }
    if (!name.empty() && name.back() == '/') {
        attributes |= zipattr::kDirectory;
    }
    // An entry with no attribute bit at all reports kNormal.
    return attributes == 0 ? zipattr::kNormal : attributes;
}

// Symbolic links become EntryKind::Link, so FindReadable refuses them with NotAFile instead of
// unzipping the link target text as a file.
bool IsUnixLink(const unz_file_info64& info) {
    return (info.version >> 8) == kUnixHost && S_ISLNK(static_cast<uint32_t>(info.external_fa >> 16));
}

// Makes room for `count` more bytes by doubling the block: the buffer grows by fixed steps on its
// own, which costs quadratic copying over the thousands of records of a large archive.
void ReserveDoubling(TMemoryObject& buffer, int32_t count) {
    // The 16 bytes are slack. Appending Capacity placeholder bytes and then restoring Used keeps
    // the content but leaves room for about twice as much, so n records cost about log2(n)
    // reallocations.
    if (int64_t{buffer.Used} + count + 16 > buffer.Capacity) {
        const int32_t used = buffer.Used;
        buffer.AppendData(nullptr, buffer.Capacity);
        buffer.SetUsed(used);
    }
}

// tm_unz holds the full year while std::tm counts years since 1900; both count months from 0.
int64_t LocalTimeOf(const tm_unz& date) {
    std::tm local{};
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_sec = static_cast<int>(date.tm_sec);
    return ziptime::UnixFromLocal(local);
}

// A buffer handed out by ReadEntry: grown as data arrives, never beyond the declared size, so a
// lying header cannot make it allocate what the entry does not deliver.
class TEntryBuffer {
public:
    explicit TEntryBuffer(uint64_t declared) : declared_(declared) {}
    ~TEntryBuffer() { std::free(data_); }
    TEntryBuffer(const TEntryBuffer&) = delete;
    TEntryBuffer& operator=(const TEntryBuffer&) = delete;

    TZipError Append(const char* data, std::size_t size) {
        // The Append check keeps used_ <= declared_, so declared_ - used_ never underflows and the
        // buffer never holds more than the header declared.
        if (size > declared_ - used_) {
            return TZipError::SizeMismatch;
        }
        // When Grow fails, data_ keeps its old block, which the destructor frees.
        if (used_ + size > capacity_ && !Grow(used_ + size)) {
            return TZipError::OutOfMemory;
        }
        std::memcpy(data_ + used_, data, size);
        used_ += size;
        return TZipError::None;
    }

    // Hands the buffer over, with two zero bytes after the content.
    char* Release() {
        // When nothing was appended, Grow(0) still allocates the two terminating bytes, so the
        // caller always gets a buffer it can free.
        if (!data_ && !Grow(0)) {
            return nullptr;
        }
        data_[used_] = data_[used_ + 1] = 0;
        return std::exchange(data_, nullptr);
    }

private:
    bool Grow(std::size_t needed) {
        // Capacity doubles from 64 KiB but is capped at the declared size. For 200000 declared
        // bytes read in 65536-byte chunks, the steps are 65536, 131072, then min(262144, 200000) =
        // 200000. The two extra bytes are for the terminators and are not counted in capacity_.
        const uint64_t doubled = std::max<uint64_t>(capacity_ * 2, kFirstBufferSize);
        const std::size_t wanted = std::max<std::size_t>(needed, std::min<uint64_t>(doubled, declared_));
        char* grown = static_cast<char*>(std::realloc(data_, wanted + 2));
        if (!grown) {
            return false;
        }
        data_ = grown;
        capacity_ = wanted;
        return true;
    }

    uint64_t declared_;
    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

// The first bytes of a file; false when it cannot be read.
bool ReadHead(const std::string& path, std::string& head) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    head.assign(kHeadSize, '\0');
    in.read(head.data(), static_cast<std::streamsize>(kHeadSize));
    // A file shorter than four bytes gives a shorter head, and an empty file an empty one; only a
    // real read error (bad) counts as failure.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

// Why minizip found no archive in data that begins with `head`.
TZipError UnopenedReason(std::string_view head) {
    // Called only after minizip refused the data, so the first bytes tell why: an empty file, a
    // local header without a usable directory (cut off), or an end record at the start that could
    // not be parsed.
    if (head.empty()) {
        return TZipError::EmptyFile;
    }
    if (head.starts_with(kEntrySignature)) {
        return TZipError::CutShort;
    }
    return head.starts_with(kEndSignature) ? TZipError::DamagedDirectory : TZipError::NotAnArchive;
}

} // namespace

// The control starts closed, with reader_ and writer_ null.
TZipControl::TZipControl() : directory_(kDirectoryCapacity) {}

TZipControl::~TZipControl() {
    Close();
}

// The archive is built in memory, and the target file is touched only when Close saves it. This
// means the checks here catch a folder as target, a trailing '/' and a parent folder that cannot
// be written or entered before any entry is added.
bool TZipControl::Create(const char* path) {
    Close();
    if (!path || !*path) {
        return Fail(TZipError::CannotCreate);
    }
    const std::string target = plat::text::path::Normalize(path);
    const std::string folder = plat::text::path::Folder(target);
    struct stat st {};
    const bool targetIsFolder = ::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (targetIsFolder || target.back() == '/' ||
        ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
        return Fail(TZipError::CannotCreate);
    }
    // minizip writes through the stream's callbacks, so its output goes to stream_ rather than to
    // the file.
    stream_ = std::make_unique<TZipMemoryStream>();
    zlib_filefunc64_def functions = stream_->Functions();
    writer_ = zipOpen2_64(target.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    if (!writer_) {
        stream_.reset();
        return Fail(TZipError::CannotCreate);
    }
    writePath_ = target;
    // Clears the mark a previous Discard or failed write left behind.
    writeFailed_ = false;
    return Succeed();
}

// A null path is passed on so that Create reports CannotCreate.
bool TZipControl::CreateW(const char16_t* path) {
    return path ? Create(plat::text::WideToAnsi(path).c_str()) : Create(nullptr);
}

// Close at the start sets NotOpen when nothing was open; every path below overwrites that error
// with its own outcome.
bool TZipControl::Open(const char* path) {
    Close();
    if (!path || !*path) {
        return Fail(TZipError::CannotOpen);
    }
    const std::string normalized = plat::text::path::Normalize(path);
    // The common case: minizip opens the file and FinishOpen reads its directory.
    reader_ = unzOpen64(normalized.c_str());
    if (reader_) {
        return FinishOpen();
    }
    struct stat st {};
    // Anything but a regular file is reported as CannotOpen, without looking at its bytes.
    if (::stat(normalized.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return Fail(TZipError::CannotOpen);
    }
    std::string bytes;
    if (static_cast<uint64_t>(st.st_size) <= kLoneEndRecordSize) {
        // Perhaps an archive without entries, which minizip opens from memory only.
        return fileio::ReadWholeFile(normalized.c_str(), bytes) ? OpenMemory(bytes.data(), bytes.size())
                                                                : Fail(TZipError::CannotOpen);
    }
    // A larger file is an archive minizip cannot read, so only its first bytes are read to choose
    // the reason; if even they cannot be read, the error is CannotOpen.
    return ReadHead(normalized, bytes) ? Fail(UnopenedReason(bytes)) : Fail(TZipError::CannotOpen);
}

// A null path is passed on so that Open reports CannotOpen.
bool TZipControl::OpenW(const char16_t* path) {
    return path ? Open(plat::text::WideToAnsi(path).c_str()) : Open(nullptr);
}

bool TZipControl::OpenMemory(const void* data, std::size_t size) {
    Close();
    // One byte is kept below kMaxSize because the retry below prepends one byte to the data.
    if ((!data && size > 0) || size > TZipMemoryStream::kMaxSize - 1) {
        return Fail(TZipError::CannotOpen);
    }
    // The bytes are copied into the stream, so the caller's block need not outlive this call.
    const std::string bytes(static_cast<const char*>(data), size);
    stream_ = std::make_unique<TZipMemoryStream>(bytes);
    zlib_filefunc64_def functions = stream_->Functions();
    reader_ = unzOpen2_64("", &functions);
    if (!reader_ && size <= kLoneEndRecordSize) {
        // minizip does not take an end record at the very start of the data, which is where an
        // archive without entries has it; one byte in front is read as a prefix of the archive.
        stream_ = std::make_unique<TZipMemoryStream>('\0' + bytes);
        functions = stream_->Functions();
        reader_ = unzOpen2_64("", &functions);
    }
    if (!reader_) {
        stream_.reset();
        // The reason is judged from the caller's bytes, not from the copy with the extra leading
        // byte.
        return Fail(UnopenedReason(bytes));
    }
    return FinishOpen();
}

// lastError_ is saved before Close because Close resets it when it succeeds.
bool TZipControl::FinishOpen() {
    if (!ReadDirectory()) {
        const TZipError error = lastError_;
        Close();
        return Fail(error);
    }
    return Succeed();
}

// Closes the reader and the writer, empties the directory and sets the result in lastError_.
bool TZipControl::Close() {
    if (!IsOpen()) {
        return Fail(TZipError::NotOpen);
    }
    bool saved = true;
    if (reader_) {
        unzClose(Reader(reader_));
        reader_ = nullptr;
    }
    if (writer_) {
        saved = SaveWrittenArchive();
    }
    // stream_ is released only after SaveWrittenArchive, which reads the finished bytes from it.
    stream_.reset();
    writePath_.clear();
    ClearDirectory();
    return saved ? Succeed() : Fail(TZipError::WriteFailed);
}

// With writeFailed_ set, SaveWrittenArchive returns before writing, so the file at writePath_
// stays as it was. With a reader open, this only closes it.
void TZipControl::Discard() {
    writeFailed_ = true;
    Close();
}

bool TZipControl::SaveWrittenArchive() {
    // zipClose runs even when writeFailed_ is set, so minizip's writer is always released and the
    // end records are added to the stream's bytes before they are saved.
    const int closed = zipClose(Writer(writer_), nullptr);
    writer_ = nullptr;
    if (closed != ZIP_OK || writeFailed_ || stream_->Failed()) {
        return false;
    }
    const std::string& bytes = stream_->Bytes();
    return fileio::WriteWholeFile(writePath_.c_str(), bytes.data(), bytes.size());
}

// Empties both parallel lists together, so an index always means the same entry in each.
void TZipControl::ClearDirectory() {
    directory_.Reset();
    places_.clear();
}

bool TZipControl::ReadDirectory() {
    ClearDirectory();
    if (!reader_) {
        return Fail(writer_ ? TZipError::NotReading : TZipError::NotOpen);
    }
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(Reader(reader_), &global) != UNZ_OK) {
        return Fail(TZipError::DamagedDirectory);
    }
    // Above kMaxEntries entries, the archive is refused before any record is read.
    if (global.number_entry > kMaxEntries) {
        return Fail(TZipError::TooManyEntries);
    }
    // The count of the end record is followed rather than the end of the list minizip reports,
    // which it does not report for exactly 65535 entries.
    for (uint64_t i = 0; i < global.number_entry; ++i) {
        // A move or read failure ends the loop and clears the directory, so an open archive never
        // shows a partial list. Running out of memory is reported as such; anything else counts as
        // a damaged directory.
        const int moved = i == 0 ? unzGoToFirstFile(Reader(reader_)) : unzGoToNextFile(Reader(reader_));
        if (moved != UNZ_OK || !AppendCurrentRecord()) {
            ClearDirectory();
            return Fail(lastError_ == TZipError::OutOfMemory ? TZipError::OutOfMemory
                                                             : TZipError::DamagedDirectory);
        }
    }
    return Succeed();
}

// unzGetCurrentFileInfo64 runs twice: first to learn the lengths of the name and extra field, then
// to fill buffers of exactly those sizes.
bool TZipControl::AppendCurrentRecord() {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(Reader(reader_), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        return Fail(TZipError::DamagedDirectory);
    }
    std::string storedName(info.size_filename, '\0');
    std::string extra(info.size_file_extra, '\0');
    // The saved position lets Unzip and ReadStored jump back to the entry with unzGoToFilePos64
    // without walking the list again.
    unz64_file_pos position{};
    if (unzGetCurrentFileInfo64(Reader(reader_), &info, storedName.data(), storedName.size(), extra.data(),
                                extra.size(), nullptr, 0) != UNZ_OK ||
        unzGetFilePos64(Reader(reader_), &position) != UNZ_OK) {
        return Fail(TZipError::DamagedDirectory);
    }
    const std::string name = zipname::Decode(storedName, (info.flag & kUtf8NameFlag) != 0);

    TZipEntry record{};
    // Index is the record's position in places_ and directory_, which grow together here.
    record.Index = static_cast<int32_t>(places_.size());
    plat::text::CopyToFixedField(name, record.Name, sizeof record.Name);
    record.Attributes = AttributesOf(info, name);
    const TFileTime dosTime = ziptime::FromUnix(LocalTimeOf(info.tmu_date));
    record.LastAccessTime = record.CreationTime = dosTime;
    // An extended timestamp in the extra field, when present, replaces the DOS time for the write
    // time only.
    const std::optional<int64_t> exactTime = ziptime::ExtendedModificationTime(extra);
    record.LastWriteTime = exactTime ? ziptime::FromUnix(*exactTime) : dosTime;
    record.CompressedSize = Clamp32(info.compressed_size);
    record.UncompressedSize = Clamp32(info.uncompressed_size);

    const EntryKind kind = IsUnixLink(info)                            ? EntryKind::Link
                           : (record.Attributes & zipattr::kDirectory) ? EntryKind::Folder
                                                                       : EntryKind::File;
    // Both appends may throw. If places_ grows but directory_ does not, ReadDirectory clears both
    // lists, so they never stay out of step.
    try {
        places_.push_back({position.pos_in_zip_directory, position.num_of_file, info.compressed_size,
                           info.uncompressed_size, info.flag, info.compression_method, kind});
        ReserveDoubling(directory_, sizeof record);
        directory_.AppendData(&record, sizeof record);
    } catch (const std::exception&) {
        return Fail(TZipError::OutOfMemory);
    }
    return true;
}

// Record count = bytes in use / record size.
int32_t TZipControl::GetEntryCount() const {
    return directory_.Used / static_cast<int32_t>(sizeof(TZipEntry));
}

const TZipEntry* TZipControl::GetEntry(int32_t index) const {
    if (index < 0 || index >= GetEntryCount()) {
        return nullptr;
    }
    // The pointer points into directory_'s block, which moves when ReserveDoubling grows it. This
    // is why it is valid only until the directory changes.
    return reinterpret_cast<const TZipEntry*>(directory_.Data) + index;
}

int32_t TZipControl::FindEntry(const char* name, TZipEntry* record, bool exact) const {
    if (!name) {
        return -1;
    }
    // '\' becomes '/' in the wanted name, matching how names are stored.
    const std::string wanted = zipname::WithSlashes(name);
    // A linear scan. With duplicate names, the lowest index wins.
    for (int32_t i = 0; i < GetEntryCount(); ++i) {
        const TZipEntry* entry = GetEntry(i);
        const std::string_view entryName(entry->Name);
        if (exact ? entryName == wanted : plat::text::EqualsNoCaseA(entryName, wanted)) {
            if (record) {
                *record = *entry;
            }
            return i;
        }
    }
    return -1;
}

// The checks run in a fixed order and the first failing one decides the error: a link or folder
// gives NotAFile even when it is encrypted. Methods other than stored (0) and deflate are refused
// before `refusal` sees the entry.
int32_t TZipControl::FindReadable(const char* name, TZipError (*refusal)(const EntryPlace&)) {
    if (!reader_) {
        Fail(writer_ ? TZipError::NotReading : TZipError::NotOpen);
        return -1;
    }
    const int32_t index = FindEntry(name, nullptr, false);
    if (index < 0) {
        Fail(TZipError::EntryNotFound);
        return -1;
    }
    const EntryPlace& place = places_[static_cast<std::size_t>(index)];
    TZipError error = TZipError::None;
    if (place.Kind != EntryKind::File) {
        error = TZipError::NotAFile;
    } else if (place.Flags & kEncryptedFlag) {
        error = TZipError::Encrypted;
    } else if (place.Method != 0 && place.Method != Z_DEFLATED) {
        error = TZipError::UnsupportedMethod;
    } else {
        error = refusal(place);
    }
    if (error != TZipError::None) {
        Fail(error);
        return -1;
    }
    return index;
}

// Empty entries are refused, along with entries above 256 MiB. For entries above 16 MiB the ratio
// is also checked: 20971520 bytes / 100 = 209715, so such an entry with 100000 compressed bytes is
// refused and one with 300000 is accepted.
int32_t TZipControl::FindUnzippable(const char* name) {
    return FindReadable(name, [](const EntryPlace& place) {
        if (place.UncompressedSize == 0) {
            return TZipError::EmptyEntry;
        }
        if (place.UncompressedSize > kMaxEntrySize) {
            return TZipError::EntryTooLarge;
        }
        if (place.UncompressedSize > kRatioFloor &&
            place.UncompressedSize / kMaxRatio > place.CompressedSize) {
            return TZipError::SuspiciousRatio;
        }
        return TZipError::None;
    });
}

int32_t TZipControl::FindCopyable(const char* name) {
    return FindReadable(name, [](const EntryPlace& place) {
        // The stored bytes are held in memory, so they are limited like unzipped ones. The
        // uncompressed size must fit an entry written with zip64 off, the last argument given to
        // zipOpenNewFileInZip4_64.
        return place.CompressedSize > kMaxEntrySize || place.UncompressedSize > kMaxAddedSize
                   ? TZipError::EntryTooLarge
                   : TZipError::None;
    });
}

// unzOpenCurrentFile2 with raw = 1 hands out the bytes as stored, without inflating them; the
// method and level it reports are not used.
TZipError TZipControl::ReadStored(int32_t index, std::string& stored, unz_file_info64& info) {
    const EntryPlace& place = places_[static_cast<std::size_t>(index)];
    unz64_file_pos position{place.DirectoryOffset, place.FileNumber};
    int method = 0;
    int level = 0;
    if (unzGoToFilePos64(Reader(reader_), &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(Reader(reader_), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile2(Reader(reader_), &method, &level, 1) != UNZ_OK) {
        return TZipError::DamagedEntry;
    }
    std::vector<char> chunk(kChunkSize);
    TZipError error = TZipError::None;
    for (;;) {
        const int got =
            unzReadCurrentFile(Reader(reader_), chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got <= 0) {
            error = got < 0 ? TZipError::DamagedEntry : TZipError::None;
            break;
        }
        // Reading more than the declared compressed size stops with SizeMismatch, so a false
        // header cannot make `stored` grow beyond the limit FindCopyable checked.
        if (stored.size() + static_cast<std::size_t>(got) > place.CompressedSize) {
            error = TZipError::SizeMismatch;
            break;
        }
        stored.append(chunk.data(), static_cast<std::size_t>(got));
    }
    // Read raw, the entry's checksum is not checked on closing.
    unzCloseCurrentFile(Reader(reader_));
    // Fewer bytes than declared also count as a mismatch.
    if (error == TZipError::None && stored.size() != place.CompressedSize) {
        error = TZipError::SizeMismatch; // the archive file ends inside the entry
    }
    return error;
}

// The writer is checked first, then the new name, then the source entry, so the first problem
// found decides the error.
bool TZipControl::CopyEntry(TZipControl& source, const char* name, const char* newName) {
    if (const TZipError error = CheckWritable(); error != TZipError::None) {
        return Fail(error);
    }
    const std::optional<std::string> stored = newName ? zipname::ForNewEntry(newName) : std::nullopt;
    if (!stored) {
        return Fail(TZipError::BadName);
    }
    const int32_t index = source.FindCopyable(name);
    if (index < 0) {
        // The source's own reason is copied into this control's lastError_.
        return Fail(source.LastError());
    }
    std::string bytes;
    unz_file_info64 info{};
    if (const TZipError error = source.ReadStored(index, bytes, info); error != TZipError::None) {
        return Fail(error);
    }
    // Date and attributes are copied field by field from the source record, so the copy keeps the
    // original's time and mode.
    zip_fileinfo fileInfo{};
    fileInfo.tmz_date.tm_sec = info.tmu_date.tm_sec;
    fileInfo.tmz_date.tm_min = info.tmu_date.tm_min;
    fileInfo.tmz_date.tm_hour = info.tmu_date.tm_hour;
    fileInfo.tmz_date.tm_mday = info.tmu_date.tm_mday;
    fileInfo.tmz_date.tm_mon = info.tmu_date.tm_mon;
    fileInfo.tmz_date.tm_year = info.tmu_date.tm_year;
    fileInfo.external_fa = info.external_fa;
    fileInfo.internal_fa = info.internal_fa;
    const uLong flags = zipname::IsAscii(*stored) ? 0 : kUtf8NameFlag;
    const int method = static_cast<int>(info.compression_method);
    // Raw = 1 stores the bytes as they are, with the source's method. The source's version-made-by
    // is kept too, so the copied external_fa is read with the same host.
    const int opened =
        zipOpenNewFileInZip4_64(Writer(writer_), stored->c_str(), &fileInfo, nullptr, 0, nullptr, 0, nullptr,
                                method, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, kDeflateMemLevel,
                                Z_DEFAULT_STRATEGY, nullptr, 0, info.version, flags, 0);
    if (opened != ZIP_OK) {
        writeFailed_ = true;
        return Fail(TZipError::WriteFailed);
    }
    const bool written = WriteToEntry(bytes.data(), bytes.size());
    // Raw data gives minizip no way to compute the size and CRC, so the source's values are
    // written. The entry is closed even after a failed write, so minizip is never left with an
    // open entry.
    if (zipCloseFileInZipRaw64(Writer(writer_), info.uncompressed_size, info.crc) != ZIP_OK || !written) {
        writeFailed_ = true;
        return Fail(TZipError::WriteFailed);
    }
    return Succeed();
}

// Inflates the entry chunk by chunk into `sink`; the caller must pass an index from
// FindUnzippable.
TZipError TZipControl::Unzip(int32_t index, const ChunkSink& sink) {
    const EntryPlace& place = places_[static_cast<std::size_t>(index)];
    unz64_file_pos position{place.DirectoryOffset, place.FileNumber};
    if (unzGoToFilePos64(Reader(reader_), &position) != UNZ_OK ||
        unzOpenCurrentFile(Reader(reader_)) != UNZ_OK) {
        return TZipError::DamagedEntry;
    }
    std::vector<char> chunk(kChunkSize);
    uint64_t total = 0;
    TZipError error = TZipError::None;
    for (;;) {
        const int got =
            unzReadCurrentFile(Reader(reader_), chunk.data(), static_cast<unsigned>(chunk.size()));
        if (got <= 0) {
            error = got < 0 ? TZipError::DamagedEntry : TZipError::None;
            break;
        }
        total += static_cast<uint64_t>(got);
        // The total is checked before the chunk is passed on, so a sink never receives more than
        // the declared size.
        if (total > place.UncompressedSize) {
            error = TZipError::SizeMismatch;
            break;
        }
        if (error = sink(chunk.data(), static_cast<std::size_t>(got)); error != TZipError::None) {
            break;
        }
    }
    // Closing checks the CRC once the whole declared size was read.
    const int closed = unzCloseCurrentFile(Reader(reader_));
    if (error == TZipError::None && total != place.UncompressedSize) {
        error = TZipError::SizeMismatch;
    }
    if (error == TZipError::None && closed != UNZ_OK) {
        error = TZipError::DamagedEntry;
    }
    return error;
}

// The buffer is released only after a complete, verified unzip; on any failure TEntryBuffer's
// destructor frees the partial data.
bool TZipControl::ReadEntry(const char* name, char*& buffer, uint32_t& size) {
    buffer = nullptr;
    size = 0;
    const int32_t index = FindUnzippable(name);
    if (index < 0) {
        return false;
    }
    const uint64_t declared = places_[static_cast<std::size_t>(index)].UncompressedSize;
    TEntryBuffer entry(declared);
    const TZipError error =
        Unzip(index, [&](const char* data, std::size_t count) { return entry.Append(data, count); });
    if (error != TZipError::None) {
        return Fail(error);
    }
    buffer = entry.Release();
    if (!buffer) {
        return Fail(TZipError::OutOfMemory);
    }
    // Unzip has checked that exactly `declared` bytes arrived, and FindUnzippable limited
    // `declared` to 256 MiB, so the cast keeps the value.
    size = static_cast<uint32_t>(declared);
    return Succeed();
}

bool TZipControl::ReadEntryW(const char16_t* name, char*& buffer, uint32_t& size) {
    if (!name) {
        buffer = nullptr;
        size = 0;
        // With no name, the error is EntryNotFound whenever a reader is open, and NotOpen
        // otherwise.
        return Fail(reader_ ? TZipError::EntryNotFound : TZipError::NotOpen);
    }
    return ReadEntry(plat::text::WideToAnsi(name).c_str(), buffer, size);
}

bool TZipControl::FreeBuffer(char*& buffer) {
    if (!buffer) {
        return false;
    }
    // std::free matches the realloc that TEntryBuffer allocates with.
    std::free(buffer);
    buffer = nullptr;
    return true;
}

// The entry is found first, so missing or unreadable entries report their own error before the
// name is checked. The file path is built from the name as the caller spelled it, which may differ
// in case from the stored one.
bool TZipControl::ExtractEntry(const char* name, const char* folder) {
    const int32_t index = FindUnzippable(name);
    if (index < 0) {
        return false;
    }
    const std::optional<std::vector<std::string>> components = zipname::SafeComponents(name);
    if (!components) {
        return Fail(TZipError::UnsafeName);
    }
    if (!folder) {
        return Fail(TZipError::CannotWriteFile);
    }
    // Commit runs only when Begin and the whole Unzip succeeded.
    TExtractFile file;
    TZipError error = file.Begin(plat::text::path::Normalize(folder), *components);
    if (error == TZipError::None) {
        error = Unzip(index, [&](const char* data, std::size_t count) {
            return file.Write(data, count) ? TZipError::None : TZipError::CannotWriteFile;
        });
    }
    if (error == TZipError::None && !file.Commit()) {
        error = TZipError::CannotWriteFile;
    }
    return error == TZipError::None ? Succeed() : Fail(error);
}

// Null arguments are passed on as null, so ExtractEntry reports them as it does for the narrow
// forms.
bool TZipControl::ExtractEntryW(const char16_t* name, const char16_t* folder) {
    const std::string narrowName = name ? plat::text::WideToAnsi(name) : std::string();
    const std::string narrowFolder = folder ? plat::text::WideToAnsi(folder) : std::string();
    return ExtractEntry(name ? narrowName.c_str() : nullptr, folder ? narrowFolder.c_str() : nullptr);
}

// Once writeFailed_ is set, every later add fails with WriteFailed until a new Create.
TZipError TZipControl::CheckWritable() const {
    if (!writer_) {
        return reader_ ? TZipError::NotWriting : TZipError::NotOpen;
    }
    return writeFailed_ ? TZipError::WriteFailed : TZipError::None;
}

bool TZipControl::AddEntry(const char* name, const void* data, uint32_t size) {
    if (const TZipError error = CheckWritable(); error != TZipError::None) {
        return Fail(error);
    }
    const std::optional<std::string> stored = name ? zipname::ForNewEntry(name) : std::nullopt;
    if (!stored) {
        return Fail(TZipError::BadName);
    }
    if (!data && size > 0) {
        return Fail(TZipError::CannotReadFile);
    }
    // Each step marks writeFailed_ itself when it fails, so a half-written entry also poisons the
    // archive.
    if (!BeginEntry(*stored, static_cast<int64_t>(std::time(nullptr)), kEntryFileMode) ||
        !WriteToEntry(data, size) || !EndEntry()) {
        return Fail(TZipError::WriteFailed);
    }
    return Succeed();
}

bool TZipControl::AddEntryW(const char16_t* name, const void* data, uint32_t size) {
    return name ? AddEntry(plat::text::WideToAnsi(name).c_str(), data, size) : AddEntry(nullptr, data, size);
}

bool TZipControl::AddFile(const char* name, const char* path) {
    if (const TZipError error = CheckWritable(); error != TZipError::None) {
        return Fail(error);
    }
    const std::optional<std::string> stored = name ? zipname::ForNewEntry(name) : std::nullopt;
    if (!stored) {
        return Fail(TZipError::BadName);
    }
    // A null path gives fd = -1 and the CannotReadFile error below.
    const int fd = path ? ::open(plat::text::path::Normalize(path).c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) > kMaxAddedSize) {
        if (fd >= 0) {
            ::close(fd);
        }
        return Fail(TZipError::CannotReadFile);
    }
    // The entry keeps the file's modification time and its permission bits.
    bool written = BeginEntry(*stored, static_cast<int64_t>(st.st_mtime), S_IFREG | (st.st_mode & 0777));
    if (written) {
        written = CopyToEntry(fd);
        // EndEntry runs even after a failed copy, so minizip's entry is closed before the archive
        // is marked failed.
        written = EndEntry() && written;
    }
    ::close(fd);
    if (!written) {
        writeFailed_ = true; // the entry holds part of the file at best
        return Fail(TZipError::WriteFailed);
    }
    return Succeed();
}

bool TZipControl::AddFileW(const char16_t* name, const char16_t* path) {
    const std::string narrowName = name ? plat::text::WideToAnsi(name) : std::string();
    const std::string narrowPath = path ? plat::text::WideToAnsi(path) : std::string();
    return AddFile(name ? narrowName.c_str() : nullptr, path ? narrowPath.c_str() : nullptr);
}

// Raw = 0, so minizip deflates the data and computes size and CRC itself; zip64 is off, as the
// last argument shows.
bool TZipControl::BeginEntry(const std::string& name, int64_t modified, uint32_t mode) {
    const std::tm local = ziptime::DosLocalFromUnix(modified);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // ziptime::DosLocalFromUnix gives years since 1900 and minizip wants the full year, hence the
    // +1900.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    const bool folder = name.back() == '/';
    // The high 16 bits hold the Unix mode and the low bits the DOS attribute. A name ending in '/'
    // is stored as a folder with mode 0755 and kDirectory; any other name gets `mode` and
    // kArchive.
    info.external_fa = (static_cast<uLong>(folder ? (S_IFDIR | 0755) : mode) << 16) |
                       (folder ? zipattr::kDirectory : zipattr::kArchive);
    const uLong flags = zipname::IsAscii(name) ? 0 : kUtf8NameFlag;
    const int opened =
        zipOpenNewFileInZip4_64(Writer(writer_), name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, kDeflateMemLevel,
                                Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, flags, 0);
    if (opened != ZIP_OK) {
        writeFailed_ = true;
        return false;
    }
    return true;
}

bool TZipControl::CopyToEntry(int fd) {
    std::vector<char> chunk(kChunkSize);
    uint64_t total = 0;
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        // A read interrupted by a signal is retried. Zero means end of file and success; any other
        // negative result is a failure.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
        // The running total guards against a file that grew after fstat past the size an entry
        // without zip64 can hold.
        total += static_cast<uint64_t>(got);
        if (total > kMaxAddedSize || !WriteToEntry(chunk.data(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
}

bool TZipControl::WriteToEntry(const void* data, std::size_t size) {
    // Callers pass a uint32_t size, a 64 KiB chunk or stored bytes limited by kMaxEntrySize, so
    // the cast to unsigned keeps the value.
    if (size > 0 && zipWriteInFileInZip(Writer(writer_), data, static_cast<unsigned>(size)) != ZIP_OK) {
        writeFailed_ = true;
        return false;
    }
    return true;
}

bool TZipControl::EndEntry() {
    if (zipCloseFileInZip(Writer(writer_)) != ZIP_OK) {
        writeFailed_ = true;
        return false;
    }
    return true;
}

// Returns false so that callers can write `return Fail(...)`; Succeed does the same with true and
// None.
bool TZipControl::Fail(TZipError error) {
    lastError_ = error;
    return false;
}

bool TZipControl::Succeed() {
    lastError_ = TZipError::None;
    return true;
}
