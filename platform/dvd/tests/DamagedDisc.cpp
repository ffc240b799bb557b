#include "DamagedDisc.h"

#include <cstdlib>
#include <fstream>

namespace plat::dvd::test {

namespace fs = std::filesystem;

fs::path DamagedDisc(const fs::path& disc, const fs::path& copy, const std::vector<DamagedFile>& damaged) {
    fs::copy(disc, copy, fs::copy_options::recursive);
    for (const DamagedFile& file : damaged) {
        const fs::path path = copy / "VIDEO_TS" / file.name;
        fs::remove(path);
        if (file.damage == Damage::Unreadable) {
            fs::create_directory(path);
        } else if (file.damage == Damage::Garbage) {
            std::ofstream(path, std::ios::binary) << std::string(4096, '\x5A');
        }
    }
    return copy;
}

fs::path InformationOf(const fs::path& disc, const fs::path& copy) {
    fs::create_directories(copy / "VIDEO_TS");
    for (const fs::directory_entry& entry : fs::directory_iterator(disc / "VIDEO_TS")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".IFO" || extension == ".BUP") {
            fs::copy_file(entry.path(), copy / "VIDEO_TS" / entry.path().filename());
        }
    }
    return copy;
}

fs::path WithoutPictures(const fs::path& disc, const fs::path& copy) {
    constexpr std::size_t kBlock = 2048;
    constexpr std::size_t kPackHeader = 14; // then the stuffing its last byte counts
    constexpr char kVideoPacket[] = {0, 0, 1, static_cast<char>(0xE0)};
    fs::copy(disc, copy, fs::copy_options::recursive);
    for (const fs::directory_entry& entry : fs::directory_iterator(copy / "VIDEO_TS")) {
        if (entry.path().extension() != ".VOB") {
            continue;
        }
        std::fstream file(entry.path(), std::ios::binary | std::ios::in | std::ios::out);
        std::string block(kBlock, '\0');
        for (std::streamoff at = 0; file.seekg(at) && file.read(block.data(), kBlock); at += kBlock) {
            const std::size_t packet =
                kPackHeader + (static_cast<std::uint8_t>(block[kPackHeader - 1]) & 0x07u);
            if (block.compare(packet, sizeof kVideoPacket, kVideoPacket, sizeof kVideoPacket) == 0) {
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
        value = value << 8 | static_cast<std::uint8_t>(in.get());
    }
    return value;
}

void WriteNumber(const fs::path& file, std::uint64_t offset, int size, std::uint32_t value) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(offset));
    for (int i = size - 1; i >= 0; --i) {
        out.put(static_cast<char>(value >> (8 * i)));
    }
}

void SetTableEnd(const fs::path& disc, const std::string& name, std::uint64_t headerField,
                 std::uint32_t end) {
    for (const char* extension : {".IFO", ".BUP"}) {
        const fs::path file = disc / "VIDEO_TS" / (name + extension);
        WriteNumber(file, ReadNumber(file, headerField, 4) * std::uint64_t{2048} + 4, 4, end);
    }
}

fs::path DiscImage(const fs::path& folder, const fs::path& image) {
    const std::string command = "genisoimage -quiet -udf -V DAMAGED -o '" + image.string() + "' '" +
                                folder.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 && fs::exists(image) ? image : fs::path();
}

} // namespace plat::dvd::test
