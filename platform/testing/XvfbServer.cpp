#include "platform/testing/XvfbServer.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

using namespace std::chrono_literals;

namespace {

// The program's path from PATH; empty when it is not installed.
std::string ProgramPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace

bool XvfbServer::Installed() {
    return !ProgramPath("Xvfb").empty();
}

XvfbServer::XvfbServer(const std::string& screen, const std::vector<std::string>& options) {
    const std::string program = ProgramPath("Xvfb");
    if (program.empty()) {
        return;
    }
    // Without a display number the server tries one after another until it can listen on one, and
    // then writes that number to the descriptor given (its output, here), once it accepts clients. It
    // does not reset when its last client leaves ("-noreset"): a program that connected then, as a test
    // starts one program after another, could not connect. It repeats no key ("-r"): a key that a loaded
    // machine presses and lets go far apart stays one key.
    std::vector<std::string> command{program, "-displayfd", "1",   "-screen", "0",
                                     screen,  "-nolisten",  "tcp", "-r",      "-noreset"};
    command.insert(command.end(), options.begin(), options.end());
    server_ = std::make_unique<ChildProcess>(command, std::map<std::string, std::string>{}, true);
    const std::optional<std::string> number = server_->ReadLine();
    if (number && !number->empty()) {
        display_ = ":" + *number;
    }
}

XvfbServer::~XvfbServer() {
    if (server_) {
        server_->Kill(SIGTERM);
        server_->WaitExit(20s);
    }
}
