#include "editor/TTempFolder.h"

#include "platform/win/NamedMutex.h"
#include "platform/win/ProcessAlive.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLockExtension = ".lock";

std::string LockOf(const fs::path& run) {
    return run.string() + std::string(kLockExtension);
}

// The process number a run's folder is named by; nothing for another name.
std::optional<pid_t> RunNumber(std::string_view name) {
    pid_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (name.empty() || error != std::errc() || end != name.data() + name.size() || number <= 0) {
        return std::nullopt;
    }
    return number;
}

// The run an entry of the parent folder belongs to: its folder "<pid>" or its lock "<pid>.lock".
std::optional<fs::path> RunOf(const fs::directory_entry& entry) {
    std::string name = entry.path().filename().string();
    std::error_code error;
    if (name.ends_with(kLockExtension) && entry.is_regular_file(error)) {
        name.resize(name.size() - kLockExtension.size());
    } else if (!entry.is_directory(error) || entry.is_symlink(error)) {
        return std::nullopt;
    }
    if (!RunNumber(name)) {
        return std::nullopt;
    }
    return entry.path().parent_path() / name;
}

// Whether the run has ended: its lock can be taken (and is then held in `lock`), or, without a lock
// file, its process is gone.
bool RunEnded(const fs::path& run, std::unique_ptr<plat::win::NamedMutex>* lock) {
    std::error_code error;
    if (fs::exists(LockOf(run), error)) {
        return plat::win::NamedMutex::TryAcquireFile(LockOf(run), lock) ==
               plat::win::NamedMutex::Result::Acquired;
    }
    return !plat::win::ProcessAlive(*RunNumber(run.filename().string()));
}

// Removes the folders (and lock files) of the ended runs in `parent`, the folder of the runs' folders.
void RemoveEndedRuns(const fs::path& parent) {
    std::set<fs::path> runs;
    std::error_code error;
    // Other starts may remove entries meanwhile: a failing step ends the walk instead of throwing.
    for (fs::directory_iterator entry(parent, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (const std::optional<fs::path> run = RunOf(*entry)) {
            runs.insert(*run);
        }
    }
    for (const fs::path& run : runs) {
        std::unique_ptr<plat::win::NamedMutex> lock;
        if (RunEnded(run, &lock)) {
            fs::remove_all(run, error);
            fs::remove(LockOf(run), error);
        }
    }
}

} // namespace

TTempFolder::TTempFolder(const std::string& folder) {
    fs::path path = fs::path(folder).lexically_normal();
    if (!path.has_filename()) {
        path = path.parent_path();
    }
    folder_ = path.string();
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    RemoveEndedRuns(path.parent_path());
    // The lock is taken before the folder is made, so that no other start takes the folder for an
    // ended run's. What a dead run of the same number left in it goes.
    if (plat::win::NamedMutex::TryAcquireFile(LockOf(path), &lock_) ==
        plat::win::NamedMutex::Result::Acquired) {
        fs::remove_all(path, error);
    }
    fs::create_directories(path, error);
}

TTempFolder::~TTempFolder() {
    if (lock_ == nullptr) {
        return; // the folder is not this run's alone
    }
    std::error_code error;
    fs::remove_all(folder_, error);
    fs::remove(LockOf(folder_), error);
}
