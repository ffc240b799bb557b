#pragma once
// A folder of the test's own for a player run in the test's process: the program folder "prog" (its
// System folder a link to the built one), a private runtime folder "run" where the player publishes its
// windows, a mount table with one ordinary disk, and the user's data and configuration folders "home"
// (where file associations go). While it exists the player finds these folders through the environment,
// so no test reaches a player the user started, nor one of another test, nor the user's associations.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

class PlayerTestFolder {
public:
    // `dist` is the built program folder; `kind` names the folder for whoever finds one left behind.
    PlayerTestFolder(const std::filesystem::path& dist, const std::string& kind) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("tovrin-" + kind + "-XXXXXX")).string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(Program());
        std::filesystem::create_directory_symlink(dist / "System", Program() / "System");
        std::filesystem::create_directory(root_ / "run");
        std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        std::ofstream(MountTable()) << "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
        ::setenv("TOVRIN_PROGRAM_FOLDER", Program().c_str(), 1);
        ::setenv("TOVRIN_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        for (auto& [name, value] : userFolders_) {
            const char* before = ::getenv(name);
            value = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        }
        ::setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ / "home" / ".config").c_str(), 1);
    }
    ~PlayerTestFolder() {
        for (const auto& [name, value] : userFolders_) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
        ::unsetenv("TOVRIN_RUNTIME_DIR");
        ::unsetenv("TOVRIN_PROGRAM_FOLDER");
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    PlayerTestFolder(const PlayerTestFolder&) = delete;
    PlayerTestFolder& operator=(const PlayerTestFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path Program() const { return root_ / "prog"; }
    std::filesystem::path MountTable() const { return root_ / "mountinfo"; }
    std::filesystem::path DataHome() const { return root_ / "home" / ".local" / "share"; }

private:
    std::filesystem::path root_;
    // The user's folders as they were before, given back when the folder goes.
    std::pair<const char*, std::optional<std::string>> userFolders_[2] = {{"XDG_DATA_HOME", {}},
                                                                          {"XDG_CONFIG_HOME", {}}};
};

// Copies the files a new program folder starts with (`firstRun`, as the build gives them) into
// `program`, but for those of its System folder: a test's System folder is the built one, which has
// them already.
inline void CopyFirstRunFiles(const std::filesystem::path& firstRun, const std::filesystem::path& program) {
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(firstRun)) {
        if (entry.path().filename() != "System") {
            std::filesystem::copy(entry.path(), program / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
    }
}
