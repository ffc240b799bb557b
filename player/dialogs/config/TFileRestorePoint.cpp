/*
 * Keep records each path once, with its bytes when it exists and can be read. Restore writes those
 * bytes back and removes each path that did not exist before; it goes on past a failure and
 * answers false if any step failed.
 */
#include "player/dialogs/config/TFileRestorePoint.h"

#include "foundation/FileIo.h"

#include <algorithm>
#include <filesystem>

void TFileRestorePoint::Keep(const std::string& path) {
    if (path.empty() ||
        std::ranges::any_of(files_, [&](const TKeptFile& file) { return file.Path == path; })) {
        return;
    }
    TKeptFile file{path, false, std::nullopt};
    std::error_code error;
    // An error from exists() counts as existing, so Restore never removes a file it could not
    // check.
    file.Existed = std::filesystem::exists(path, error) || error;
    std::string bytes;
    if (file.Existed && fileio::ReadWholeFile(path.c_str(), bytes)) {
        file.Bytes = std::move(bytes);
    }
    files_.push_back(std::move(file));
}

bool TFileRestorePoint::Restore() const {
    bool restored = true;
    for (const TKeptFile& file : files_) {
        if (file.Bytes) {
            restored =
                fileio::WriteWholeFile(file.Path.c_str(), file.Bytes->data(), file.Bytes->size()) && restored;
        } else if (!file.Existed) {
            std::error_code error;
            std::filesystem::remove(file.Path, error);
            restored = !error && restored;
        }
    }
    return restored;
}
