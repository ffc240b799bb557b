#pragma once
// A disc folder written from a fuzz input: the information files, their .BUP copies and the video
// object files of the video manager and of up to 15 title sets, each made of whole files and of single
// blocks placed at their sector (the rest of a video object file reads as zeros), so that an input holds
// a disc's navigation packets without the pictures between them.
//
// The input is a list of entries, each a kind byte, a big-endian 32-bit length and that many bytes:
//   'F' file:  a file code, then the file's bytes (the file is written anew);
//   'S' block: a file code, a big-endian 16-bit sector, then up to 2048 bytes (zeros fill the block).
// A file code holds the title set (0: the video manager) in its low four bits and the file in the next
// two: 0 the .IFO, 1 the .BUP, 2 the menus' .VOB, 3 the titles' .VOB (VTS_nn_1.VOB). A length past the
// input's end takes what is left.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace plat::dvd::fuzz {

class DvdFuzzDisc {
public:
    static constexpr std::size_t kBlockSize = 2048;
    static constexpr std::uint8_t kFileEntry = 'F';
    static constexpr std::uint8_t kBlockEntry = 'S';

    // A folder of this process's own, with VIDEO_TS in it; removed when the object goes.
    DvdFuzzDisc();
    ~DvdFuzzDisc();
    DvdFuzzDisc(const DvdFuzzDisc&) = delete;
    DvdFuzzDisc& operator=(const DvdFuzzDisc&) = delete;

    // The folder to open: it holds VIDEO_TS.
    const std::filesystem::path& Root() const { return root_; }
    // Empties VIDEO_TS and writes the input's files into it.
    void Write(std::span<const std::uint8_t> input) const;
    // The name of the file a code stands for; empty for the titles' .VOB of the video manager, which has
    // none.
    static std::string FileName(std::uint8_t code);

private:
    void WriteFile(std::uint8_t code, std::span<const std::uint8_t> bytes) const;
    void WriteBlock(std::uint8_t code, std::uint16_t sector, std::span<const std::uint8_t> bytes) const;

    std::filesystem::path root_;
    std::filesystem::path videoTs_;
};

} // namespace plat::dvd::fuzz
