/*
 * Finds the named entry with minizip and reads its bytes raw, keeping its method, checksum and
 * declared size, so that an original entry and its copy can be compared field by field.
 */
#include "subtitles/zip/tests/StoredEntry.h"

#include <unzip.h>

#include <memory>

std::optional<StoredEntry> ReadStoredEntry(const std::string& archive, const std::string& name) {
    const std::unique_ptr<void, decltype(&unzClose)> zip(unzOpen64(archive.c_str()), &unzClose);
    unz_file_info64 info{};
    int method = 0;
    int level = 0;
    // The 1 given to unzLocateFile asks for a case-sensitive match.
    if (!zip || unzLocateFile(zip.get(), name.c_str(), 1) != UNZ_OK ||
        unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile2(zip.get(), &method, &level, 1) != UNZ_OK) {
        return std::nullopt;
    }
    StoredEntry entry{{}, method, static_cast<uint32_t>(info.crc), info.uncompressed_size};
    char chunk[4096];
    int got = 0;
    while ((got = unzReadCurrentFile(zip.get(), chunk, sizeof chunk)) > 0) {
        entry.Data.append(chunk, static_cast<std::size_t>(got));
    }
    unzCloseCurrentFile(zip.get());
    // A read error, or a byte count other than the directory's compressed size, yields nothing.
    if (got < 0 || entry.Data.size() != info.compressed_size) {
        return std::nullopt;
    }
    return entry;
}
