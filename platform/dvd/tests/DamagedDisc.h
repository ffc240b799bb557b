#pragma once
// Copies of the test discs with files of their VIDEO_TS folder damaged: gone, unreadable (a folder in
// the file's place, which no one can read as a file, whoever runs the test) or garbage.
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

// A disc image (UDF) of the folder, made with genisoimage, which refuses to lay a damaged disc out as
// DVD-Video; empty when it could not be made.
std::filesystem::path DiscImage(const std::filesystem::path& folder, const std::filesystem::path& image);

} // namespace plat::dvd::test
