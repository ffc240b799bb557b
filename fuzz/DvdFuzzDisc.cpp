/*
 * Turns a fuzz input into a disc folder under a per-process root. Write walks the input's entries:
 * a file entry goes to WriteFile, which replaces the whole file, and a block entry goes to
 * WriteBlock, which puts one 2048-byte block at its sector and grows the file as needed. Both use
 * FileName to turn the code byte into a name, and both drop the one code that has none. The
 * constructor makes VIDEO_TS, each Write empties it first, and the destructor removes the whole
 * root.
 */
#include "DvdFuzzDisc.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

namespace plat::dvd::fuzz {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kEntryHeaderSize = 5; // kind and length
constexpr std::size_t kBlockHeaderSize = 3; // file code and sector

enum class FileKind { Information = 0, Backup = 1, MenuVideo = 2, TitleVideo = 3 };

// Folds the bytes in high byte first, so {0x01, 0x02} gives 0x0102 = 258.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes) {
        value = value << 8 | byte;
    }
    return value;
}

} // namespace

DvdFuzzDisc::DvdFuzzDisc()
    : root_(fs::temp_directory_path() / ("fuzz_dvd_disc-" + std::to_string(getpid()))),
      videoTs_(root_ / "VIDEO_TS") {
    fs::create_directories(videoTs_);
}

DvdFuzzDisc::~DvdFuzzDisc() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_, ignored);
}

std::string DvdFuzzDisc::FileName(std::uint8_t code) {
    // The low four bits give title set 0..15 and bits 4-5 give the kind. Bits 6-7 play no part, so
    // 0x13 and 0x53 both name VTS_03_0.BUP.
    const int titleSet = code & 0x0F;
    const auto kind = static_cast<FileKind>((code >> 4) & 0x03);
    if (titleSet == 0) {
        switch (kind) {
        case FileKind::Information:
            return "VIDEO_TS.IFO";
        case FileKind::Backup:
            return "VIDEO_TS.BUP";
        case FileKind::MenuVideo:
            return "VIDEO_TS.VOB";
        case FileKind::TitleVideo:
            // The video manager has no titles' .VOB, so callers get an empty name and skip the
            // entry.
            return {};
        }
    }
    static constexpr std::array<const char*, 4> kEndings{"0.IFO", "0.BUP", "0.VOB", "1.VOB"};
    char name[16];
    // For example, code 0x35 (title set 5, kind 3) gives VTS_05_1.VOB. The longest name,
    // VTS_15_0.IFO, fits in the 16 chars.
    std::snprintf(name, sizeof name, "VTS_%02d_%s", titleSet, kEndings[static_cast<int>(kind)]);
    return name;
}

void DvdFuzzDisc::Write(std::span<const std::uint8_t> input) const {
    std::error_code ignored;
    // Clearing the folder first keeps files from an earlier input out of this disc.
    fs::remove_all(videoTs_, ignored);
    fs::create_directories(videoTs_);
    while (input.size() >= kEntryHeaderSize) {
        const std::uint8_t kind = input[0];
        // The stated length is clamped to what follows the header. With 9 bytes left and a stated
        // length of 1000, length becomes 4 and the input is used up.
        const std::size_t length = std::min<std::size_t>(BigEndian(input.subspan(1, 4)), input.size() - 5);
        const std::span<const std::uint8_t> payload = input.subspan(kEntryHeaderSize, length);
        // The input moves past the payload before the kind is checked, so an unknown kind or a
        // too-short payload is skipped. A tail shorter than five bytes ends the loop.
        input = input.subspan(kEntryHeaderSize + length);
        if (kind == kFileEntry && !payload.empty()) {
            WriteFile(payload[0], payload.subspan(1));
        } else if (kind == kBlockEntry && payload.size() >= kBlockHeaderSize) {
            // Sector bytes 0x00 0x10 place the block at sector 16, which is byte offset 32768.
            WriteBlock(payload[0], static_cast<std::uint16_t>(BigEndian(payload.subspan(1, 2))),
                       payload.subspan(kBlockHeaderSize));
        }
    }
}

void DvdFuzzDisc::WriteFile(std::uint8_t code, std::span<const std::uint8_t> bytes) const {
    const std::string name = FileName(code);
    if (name.empty()) {
        return;
    }
    std::ofstream(videoTs_ / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The block lands at its sector of the file, which grows to hold it (with zeros before it).
void DvdFuzzDisc::WriteBlock(std::uint8_t code, std::uint16_t sector,
                             std::span<const std::uint8_t> bytes) const {
    const std::string name = FileName(code);
    if (name.empty()) {
        return;
    }
    std::array<char, kBlockSize> block{};
    // Bytes past 2048 are dropped, and a shorter payload leaves the rest of the block zero.
    const std::size_t used = std::min(bytes.size(), kBlockSize);
    std::copy_n(bytes.begin(), used, block.begin());
    const fs::path path = videoTs_ / name;
    std::error_code error;
    // Gives the block's end. Sector 3 gives 4 * 2048 = 8192, and the largest sector, 65535, gives
    // 128 MiB.
    const std::uintmax_t end = (static_cast<std::uintmax_t>(sector) + 1) * kBlockSize;
    if (!fs::exists(path, error)) {
        // Creating the file first gives file_size and resize_file something to act on.
        std::ofstream(path, std::ios::binary);
    }
    // Only a shorter file is grown, so data already past this block stays.
    if (fs::file_size(path, error) < end) {
        fs::resize_file(path, end, error); // a sparse file: the zeros take no room
    }
    // Opening with in|out does not truncate, so blocks written earlier are kept.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(sector) * static_cast<std::streamoff>(kBlockSize));
    file.write(block.data(), static_cast<std::streamsize>(block.size()));
}

} // namespace plat::dvd::fuzz
