/*
 * Builds a temporary folder named after the kind and this process id, holding a program folder
 * whose System folder is a link and whose INI, DVD, Media and Skins folders are copied, plus an
 * owner-only runtime folder; the destructor deletes it all, and clips are encoded by running
 * ffmpeg through the shell.
 */
#include "PlayerBenchFolder.h"

#include <unistd.h>

#include <cstdlib>

namespace fs = std::filesystem;

PlayerBenchFolder::PlayerBenchFolder(const fs::path& dist, const std::string& kind)
    : root_(fs::temp_directory_path() / ("tovrin-" + kind + "-bench-" + std::to_string(getpid()))) {
    fs::create_directories(Program());
    fs::create_directories(Runtime());
    fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
    std::error_code error;
    // The error_code overloads make a missing source folder skip its link or copy instead of
    // throwing.
    fs::create_directory_symlink(dist / "System", Program() / "System", error);
    for (const char* folder : {"INI", "DVD", "Media", "Skins"}) {
        fs::copy(dist / folder, Program() / folder, fs::copy_options::recursive, error);
    }
}

PlayerBenchFolder::~PlayerBenchFolder() {
    std::error_code error;
    // Removal errors are ignored so the destructor never throws.
    fs::remove_all(root_, error);
}

bool PlayerBenchFolder::EncodeClip(const std::string& source, const fs::path& out) {
    // -shortest ends the output with the shorter input, so a 10 s video source against the 70 s
    // tone gives a 10 s clip.
    const std::string command = "ffmpeg -nostdin -loglevel error -y -f lavfi -i " + source +
                                " -f lavfi -i sine=frequency=440:duration=70 -shortest -c:v libx264 "
                                "-pix_fmt yuv420p -preset veryfast -g 30 -c:a aac '" +
                                out.string() + "'";
    return std::system(command.c_str()) == 0;
}
