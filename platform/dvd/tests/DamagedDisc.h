#pragma once
// Copies of the test discs with files of their VIDEO_TS folder damaged: gone, unreadable (a folder in
// the file's place, which no one can read as a file, whoever runs the test) or garbage.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace plat::dvd::test {

enum class Damage { Missing, Unreadable, Garbage };

struct DamagedFile {
    std::string name; // in VIDEO_TS
    Damage damage;
};

// Copies the disc folder to `copy` and damages the files; answers `copy`.
std::filesystem::path DamagedDisc(const std::filesystem::path& disc, const std::filesystem::path& copy,
                                  const std::vector<DamagedFile>& damaged);

// The disc's information files (.IFO and .BUP) alone, copied to `copy`; answers `copy`.
std::filesystem::path InformationOf(const std::filesystem::path& disc, const std::filesystem::path& copy);

// A copy of the disc whose video object files lost their pictures: every pack of the video stream is
// zeros, the navigation, sound and subpicture packs are left as they are; answers `copy`.
std::filesystem::path WithoutPictures(const std::filesystem::path& disc, const std::filesystem::path& copy);

// A number of `size` bytes (1, 2 or 4) of a file, big-endian as a disc's information files hold them.
std::uint32_t ReadNumber(const std::filesystem::path& file, std::uint64_t offset, int size);
void WriteNumber(const std::filesystem::path& file, std::uint64_t offset, int size, std::uint32_t value);

// Sets a number of `size` bytes (1, 2, 4 or 8) at the offset of the information file `name` (without its
// extension), in the .IFO file and its .BUP copy.
void SetInformation(const std::filesystem::path& disc, const std::string& name, std::uint64_t offset, int size,
                    std::uint64_t value);

// Sets the end (bytes 4-7) of the table whose sector the header field at `headerField` of the information
// file `name` (without its extension) holds, in the .IFO file and its .BUP copy. From 0xFFFFFFF0 on,
// libdvdread's size of the table wraps at 2^32.
void SetTableEnd(const std::filesystem::path& disc, const std::string& name, std::uint64_t headerField,
                 std::uint32_t end);

// Sets the command of menu button `button` in every navigation packet of the video file (the 8 bytes,
// big-endian in a number).
void SetButtonCommand(const std::filesystem::path& video, unsigned button, std::uint64_t command);
// Makes menu button `button` of every navigation packet of the video file act as soon as it is selected.
void SetButtonAutoAction(const std::filesystem::path& video, unsigned button);

// A disc image (UDF) of the folder, made with genisoimage, which refuses to lay a damaged disc out as
// DVD-Video; empty when it could not be made.
std::filesystem::path DiscImage(const std::filesystem::path& folder, const std::filesystem::path& image);

} // namespace plat::dvd::test
