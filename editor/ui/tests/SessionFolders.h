#pragma once
// The folders of a session of the real programs, below a temporary folder of the test's own: a program
// folder made from the built one ("prog": the settings and graph folders copied, as the programs write
// there; the programs, libraries, plug-ins and skins linked), a runtime folder ("run") and a temporary folder
// ("tmp"); and the environment that points the programs at them on an X display.
#include "editor/tests/EditorTestSupport.h"

#include <filesystem>
#include <map>
#include <string>

class SessionFolders {
public:
    explicit SessionFolders(const std::filesystem::path& built);

    // A path below the test's folder.
    std::string operator/(const std::string& name) const { return folder_ / name; }
    std::filesystem::path Program() const { return folder_.Path() / "prog"; }
    std::map<std::string, std::string> Environment(const std::string& display) const;

private:
    TestFolder folder_;
};
