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

fs::path DiscImage(const fs::path& folder, const fs::path& image) {
    const std::string command = "genisoimage -quiet -udf -V DAMAGED -o '" + image.string() + "' '" +
                                folder.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0 && fs::exists(image) ? image : fs::path();
}

} // namespace plat::dvd::test
