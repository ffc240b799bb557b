#include "XSession.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <utility>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string FirstLine(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        if (std::fgets(line, sizeof line, pipe) != nullptr) {
            output = line;
        }
        pclose(pipe);
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) {
        output.pop_back();
    }
    return output;
}

} // namespace

std::string XSession::MissingTools() {
    for (const char* program : {"Xvfb", "xdotool", "import"}) {
        if (!OnPath(program)) {
            return std::string(program) + " is not installed (scripts/install-deps.sh installs it)";
        }
    }
    return {};
}

XSession::XSession(const std::string& screen, fs::path scratch, fs::path keep)
    : scratch_(std::move(scratch)), keep_(std::move(keep)) {
    int ready[2];
    if (pipe(ready) != 0) {
        return;
    }
    auto server = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd",
                                                                          std::to_string(ready[1]), "-screen",
                                                                          "0", screen, "-nolisten", "tcp"},
                                                 std::map<std::string, std::string>{});
    close(ready[1]);
    char number[16] = {};
    const bool announced = read(ready[0], number, sizeof number - 1) > 0;
    close(ready[0]);
    if (announced && server->Started()) {
        display_ = ":" + std::to_string(std::atoi(number));
        server_ = std::move(server);
    }
}

XSession::~XSession() {
    if (server_) {
        server_->Kill(SIGTERM);
        server_->WaitExit(20s);
    }
}

std::string XSession::XDo(const std::string& arguments) const {
    return FirstLine("DISPLAY=" + display_ + " timeout 40 xdotool " + arguments + " 2>/dev/null");
}

std::string XSession::WaitWindow(const std::string& pattern, pid_t pid) const {
    const std::string owner = pid != 0 ? " --pid " + std::to_string(pid) : "";
    std::string found;
    WaitUntil(
        [&] {
            found = XDo("search --all --onlyvisible" + owner + " --name '" + pattern + "'");
            return !found.empty();
        },
        30s);
    return found;
}

bool XSession::HasWindow(const std::string& pattern, pid_t pid) const {
    return !XDo("search --all --onlyvisible --pid " + std::to_string(pid) + " --name '" + pattern + "'")
                .empty();
}

QRect XSession::Geometry(const std::string& window) const {
    const std::string shell = "getwindowgeometry --shell " + window + " | tr '\\n' ' '";
    std::istringstream values(XDo(shell));
    std::map<std::string, int> fields;
    std::string pair;
    while (values >> pair) {
        if (const auto equals = pair.find('='); equals != std::string::npos) {
            fields[pair.substr(0, equals)] = std::atoi(pair.c_str() + equals + 1);
        }
    }
    return {fields["X"], fields["Y"], fields["WIDTH"], fields["HEIGHT"]};
}

void XSession::Click(QPoint at) const {
    XDo("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
}

void XSession::Drag(QPoint from, QPoint to, std::chrono::milliseconds rest) const {
    std::ostringstream command;
    command << "mousemove " << from.x() << " " << from.y() << " mousedown 1";
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint point = from + (to - from) * i / kSteps;
        command << " sleep 0.05 mousemove " << point.x() << " " << point.y();
    }
    command << " sleep " << rest.count() / 1000.0 << " mouseup 1";
    XDo(command.str());
}

QImage XSession::Grab(const std::string& name) const {
    const fs::path shot = name.empty() ? scratch_ / "grab.png" : keep_ / (name + ".png");
    const std::string command =
        "DISPLAY=" + display_ + " import -window root '" + shot.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    QImage image(QString::fromStdString(shot.string()));
    if (name.empty()) {
        std::error_code error;
        fs::remove(shot, error);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return done();
}
