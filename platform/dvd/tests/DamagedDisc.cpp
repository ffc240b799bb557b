/*
 * Builds the damaged and trimmed disc copies the DVD tests play. Each helper either copies a disc
 * folder to a new place or writes into a folder or video file in place, and the folder helpers
 * answer the path they wrote. ReadNumber and WriteNumber move big-endian numbers in and out of
 * files, and the other helpers build on them. SetInformation and SetTableEnd patch both the .IFO
 * file and its .BUP copy, and the button setters patch every navigation pack of a video file.
 * DiscImage turns a prepared folder into a UDF image by running genisoimage.
 */
#include "DamagedDisc.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace plat::dvd::test {

namespace fs = std::filesystem;

fs::path DamagedDisc(const fs::path& disc, const fs::path& copy, const std::vector<DamagedFile>& damaged) {
    // A recursive fs::copy copies the whole tree. With default options it throws if `copy` already
    // holds one of the files, so each call needs a fresh destination.
    fs::copy(disc, copy, fs::copy_options::recursive);
    for (const DamagedFile& file : damaged) {
        const fs::path path = copy / "VIDEO_TS" / file.name;
        // Every kind of damage starts by removing the file, and Missing needs nothing more.
        // fs::remove does not fail when the file is already absent.
        fs::remove(path);
        if (file.damage == Damage::Unreadable) {
            // No reader can open a directory as a file, whatever permissions the test's user has.
            fs::create_directory(path);
        } else if (file.damage == Damage::Garbage) {
            // The file's content becomes 4096 copies of a single byte.
            std::ofstream(path, std::ios::binary) << std::string(4096, '\x5A');
        }
    }
    return copy;
}

fs::path InformationOf(const fs::path& disc, const fs::path& copy) {
    fs::create_directories(copy / "VIDEO_TS");
    for (const fs::directory_entry& entry : fs::directory_iterator(disc / "VIDEO_TS")) {
        const std::string extension = entry.path().extension().string();
        // The extension compare is exact and case-sensitive, so only upper-case .IFO and .BUP
        // files are copied. The video object files are left out.
        if (extension == ".IFO" || extension == ".BUP") {
            fs::copy_file(entry.path(), copy / "VIDEO_TS" / entry.path().filename());
        }
    }
    return copy;
}

fs::path WithoutPictures(const fs::path& disc, const fs::path& copy) {
    constexpr std::size_t kBlock = 2048;
    // The low 3 bits of the pack header's last byte count its stuffing bytes, so the packet starts
    // at 14 plus that count: a count of 2 puts it at 16.
    constexpr std::size_t kPackHeader = 14; // then the stuffing its last byte counts
    constexpr char kVideoPacket[] = {0, 0, 1, static_cast<char>(0xE0)};
    fs::copy(disc, copy, fs::copy_options::recursive);
    for (const fs::directory_entry& entry : fs::directory_iterator(copy / "VIDEO_TS")) {
        if (entry.path().extension() != ".VOB") {
            continue;
        }
        std::fstream file(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
        std::string block(kBlock, '\0');
        // Each 2048-byte block is one pack. The loop ends when a seek or a full read fails, so a
        // short tail after the last whole block is never examined.
        for (std::streamoff at = 0; file.seekg(at) && file.read(block.data(), kBlock); at += kBlock) {
            const std::size_t packet =
                kPackHeader + (static_cast<std::uint8_t>(block[kPackHeader - 1]) & 0x07u);
            // Only a pack whose packet starts with the video stream's start code is zeroed.
            // Navigation, audio and subpicture packs keep their bytes.
            if (block.compare(packet, sizeof kVideoPacket, kVideoPacket, sizeof kVideoPacket) == 0) {
                // Reading moved the file position past the block, so the put position is set back
                // to the block's start to overwrite that same pack.
                file.seekp(at);
                file.write(std::string(kBlock, '\0').data(), kBlock);
            }
        }
    }
    return copy;
}

std::uint32_t ReadNumber(const fs::path& file, std::uint64_t offset, int size) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        // Bytes accumulate most significant first: bytes 12 34 read with size 2 give 0x1234.
        value = value << 8 | static_cast<std::uint8_t>(in.get());
    }
    return value;
}

void WriteNumber(const fs::path& file, std::uint64_t offset, int size, std::uint32_t value) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    // Bytes are written from the highest one down, so size 2 and value 0x1234 put 0x12 and then
    // 0x34. Bytes of the value above `size` are dropped.
    for (int i = size - 1; i >= 0; --i) {
        out.put(static_cast<char>(value >> (8 * i)));
    }
}

void SetInformation(const fs::path& disc, const std::string& name, std::uint64_t offset, int size,
                    std::uint64_t value) {
    for (const char* extension : {".IFO", ".BUP"}) {
        const fs::path file = disc / "VIDEO_TS" / (name + extension);
        // WriteNumber takes only 32 bits, so an 8-byte value is written as its high half at
        // `offset` and its low half at offset + 4.
        if (size == 8) {
            WriteNumber(file, offset, 4, static_cast<std::uint32_t>(value >> 32));
            WriteNumber(file, offset + 4, 4, static_cast<std::uint32_t>(value));
        } else {
            WriteNumber(file, offset, size, static_cast<std::uint32_t>(value));
        }
    }
}

void SetTableEnd(const fs::path& disc, const std::string& name, std::uint64_t headerField,
                 std::uint32_t end) {
    for (const char* extension : {".IFO", ".BUP"}) {
        const fs::path file = disc / "VIDEO_TS" / (name + extension);
        // The header field holds the table's sector, so the table starts at sector × 2048 and its
        // end field sits 4 bytes in. For example, sector 3 puts the end field at 6148.
        WriteNumber(file, ReadNumber(file, headerField, 4) * std::uint64_t{2048} + 4, 4, end);
    }
}

namespace {

// The navigation packs of a video file: a pack header (14 bytes), a system header (24) and the PCI packet
// (private stream 2, sub-stream 0) whose data starts at byte 45; its button table follows the general
// information (60 bytes), the angle information (36), the highlight's (22) and the button colours (24). A
// button is 18 bytes: its position (6, the auto action mode in the top bits of the fourth), its neighbours
// (4) and its command (8). Answers each button's place in the file.
std::vector<std::uint64_t> ButtonsOf(const fs::path& video, unsigned button) {
    constexpr std::uint64_t kBlock = 2048;
    // The PCI packet follows the 14-byte pack header and the 24-byte system header, so it starts
    // at byte 38 of the pack.
    constexpr std::uint64_t kPciPacket = 38;
    // 45 + 60 + 36 + 22 + 24 = 187, the offset of the first button in the pack.
    constexpr std::uint64_t kButtons = 45 + 60 + 36 + 22 + 24;
    std::vector<std::uint64_t> buttons;
    for (std::uint64_t at = 0; at + kBlock <= fs::file_size(video); at += kBlock) {
        // A navigation pack has the pack start code, then the private stream 2 start code at 38.
        // Six bytes further on, past that start code and its 2-byte length, the sub-stream number
        // is 0, which marks the PCI packet.
        if (ReadNumber(video, at, 4) == 0x000001BA && ReadNumber(video, at + kPciPacket, 4) == 0x000001BF &&
            ReadNumber(video, at + kPciPacket + 6, 1) == 0) {
            // Button n lies 18 × (n − 1) bytes past the first one, so button 2 is at 205.
            buttons.push_back(at + kButtons + 18 * (button - 1));
        }
    }
    return buttons;
}

} // namespace

void SetButtonCommand(const fs::path& video, unsigned button, std::uint64_t command) {
    for (const std::uint64_t at : ButtonsOf(video, button)) {
        // The command comes after the 6 bytes of position and the 4 of neighbours, at byte 10. Its
        // 8 bytes go in as two 4-byte halves, high half first.
        WriteNumber(video, at + 10, 4, static_cast<std::uint32_t>(command >> 32));
        WriteNumber(video, at + 14, 4, static_cast<std::uint32_t>(command));
    }
}

void SetButtonAutoAction(const fs::path& video, unsigned button) {
    for (const std::uint64_t at : ButtonsOf(video, button)) {
        // The low 6 bits of the fourth position byte are kept, and its top two bits become 01.
        WriteNumber(video, at + 3, 1, (ReadNumber(video, at + 3, 1) & 0x3F) | 0x40);
    }
}

fs::path DiscImage(const fs::path& folder, const fs::path& image) {
    // Both paths are wrapped in single quotes for the shell. Errors are silenced with -quiet and
    // by sending stderr to /dev/null, so a refusal shows only as a failed result.
    const std::string command = "genisoimage -quiet -udf -V DAMAGED -o '" + image.string() + "' '" +
                                folder.string() + "' 2>/dev/null";
    // The answer is an empty path when genisoimage exits non-zero or leaves no image file behind.
    return std::system(command.c_str()) == 0 && fs::exists(image) ? image : fs::path();
}

} // namespace plat::dvd::test
