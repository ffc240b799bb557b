#pragma once
// The program's temporary folder, one per run ("Temp/<pid>/" below the program folder,
// TEditorFolders::Temp). While the program runs it holds the lock file "Temp/<pid>.lock" beside the
// folder; the folder and its lock go when the program ends. Taking the folder first removes those of
// runs that have ended: a run's folder whose lock nobody holds, or, for a folder without a lock file
// (an older program's), whose process is gone. Entries of "Temp" not named like a run's stay, and so
// does a running editor's folder.
#include <memory>
#include <string>

namespace plat::win {
class NamedMutex;
}

class TTempFolder {
public:
    // The folder (with or without its trailing '/') is made empty.
    explicit TTempFolder(const std::string& folder);
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

private:
    std::string folder_; // without a trailing '/'
    std::unique_ptr<plat::win::NamedMutex> lock_;
};
