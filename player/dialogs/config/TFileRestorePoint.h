#pragma once
// The files a save is about to write, as they are before it: a save that fails part way puts every
// one of them back, with its old bytes, and removes those that did not exist before it.
#include <optional>
#include <string>
#include <vector>

class TFileRestorePoint {
public:
    // Remembers the file as it is now; a file kept twice keeps its first state.
    void Keep(const std::string& path);
    // Every kept file as it was; false when one of them could not be put back. A file that existed
    // but could not be read is left as it is.
    bool Restore() const;

private:
    struct TKeptFile {
        std::string Path;
        bool Existed = false;
        std::optional<std::string> Bytes;
    };

    std::vector<TKeptFile> files_;
};
