#pragma once
// An archive entry as the archive stores it, read with minizip without unzipping, so that tests can
// tell an entry copied byte for byte from one unzipped and zipped again, damaged entries included.
#include <cstdint>
#include <optional>
#include <string>

struct StoredEntry {
    std::string Data; // the stored (compressed) bytes
    int Method = 0;
    uint32_t Crc = 0;
    uint64_t Size = 0; // the declared uncompressed size

    bool operator==(const StoredEntry&) const = default;
};

// The entry of that exact name; nothing when the archive or the entry cannot be read.
std::optional<StoredEntry> ReadStoredEntry(const std::string& archive, const std::string& name);
