/*
 * Builds a throwaway copy of the player's program folder under the temporary directory, then runs
 * an Xvfb server, optionally an openbox window manager, and the player on that server. All of them
 * share one environment map that points each at the session's own folders. The constructor lays
 * out the folders, and StartServer fills env_ and display_, so StartServer must run before
 * StartWindowManager, StartPlayer and every xdotool call. Input goes through xdotool commands run
 * by the shell on that display, and reading goes through the probe, whose socket path StartServer
 * hands to the player. The destructor closes the probe, asks a running player to quit, then drops
 * player, manager and server in that order before removing the folder.
 */
#include "tests/PlayerSession.h"

#include <QString>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A loaded machine starts the server and the player slowly; the sanitizers slow them down further.
constexpr auto kBound = 45s * TOVRIN_TEST_SLOWDOWN;

// Runs the shell's "command -v" with its output thrown away: the exit status is 0 only when the
// program is found on the path.
bool OnPath(const char* program) {
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An unset TOVRIN_DIST_DIR gives an empty path, which MissingTools reports as the player not being
// built.
fs::path BuiltProgramFolder() {
    const char* dist = std::getenv("TOVRIN_DIST_DIR");
    return dist != nullptr ? fs::path(dist) : fs::path();
}

// Wraps the text in single quotes for the shell. Each quote inside closes the quoting, adds an
// escaped quote and reopens it, so it's becomes 'it'\''s'. Every other character passes through
// literally, so Type and Shoot can hand any text or path to std::system.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

// The checks run in order (program and skins, probe plug-in, tools), and only the first lack found
// is reported.
std::string PlayerSession::MissingTools() {
    const fs::path dist = BuiltProgramFolder();
    if (dist.empty() || !fs::exists(dist / "tovrin") || !fs::exists(dist / "Skins")) {
        return "the player program and its skins are not built (TOVRIN_DIST_DIR)";
    }
    if (!fs::exists(PROBE_PLUGIN)) {
        return "the probe plug-in is not built";
    }
    if (!XvfbServer::Installed() || !OnPath("xdotool") || !OnPath("import")) {
        return "Xvfb, xdotool and ImageMagick are needed (scripts/install-deps.sh installs them)";
    }
    return {};
}

// The process id keeps apart test processes run side by side, and the counter, shared by all
// sessions of one process, keeps apart sessions within a process. INI, Media and DVD are copied,
// so writes such as the settings line below stay inside the session; System and each skin are only
// linked to the build's files.
PlayerSession::PlayerSession(const std::string& name) : dist_(BuiltProgramFolder()) {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("tovrin-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    const fs::path prog = Program();
    fs::create_directories(prog);
    for (const char* folder : {"INI", "Media", "DVD"}) {
        fs::copy(dist_ / folder, prog / folder, fs::copy_options::recursive);
    }
    fs::create_directory_symlink(dist_ / "System", prog / "System");
    fs::create_directories(prog / "Skins");
    for (const auto& skin : fs::directory_iterator(dist_ / "Skins")) {
        fs::create_symlink(skin.path(), prog / "Skins" / skin.path().filename());
    }
    fs::create_directories(prog / "Plug-ins");
    fs::copy_file(PROBE_PLUGIN, prog / "Plug-ins" / "plugprobe.so");
    // Appends a [PlugIns] section that turns on plugprobe, the name the probe plug-in was just
    // copied under.
    std::ofstream(Settings(), std::ios::app) << "\r\n[PlugIns]\r\nplugprobe=1\r\n";
    // Each folder's permissions are replaced with owner_all alone (0700), whatever the umask gave.
    for (const char* folder : {"run", "home", "tmp"}) {
        fs::create_directories(root_ / folder);
        fs::permissions(root_ / folder, fs::perms::owner_all, fs::perm_options::replace);
    }
}

// The probe is disconnected before the player is asked to quit. A player that has already ended
// (WaitExit(0ms) has a value) is not asked. The player is dropped before the window manager and
// the server it runs on, and errors from remove_all go into error so that the destructor does not
// throw.
PlayerSession::~PlayerSession() {
    probe_.Disconnect();
    if (player_ && !player_->WaitExit(0ms)) {
        QuitPlayer();
    }
    player_.reset();
    windowManager_.reset();
    server_.reset();
    std::error_code error;
    fs::remove_all(root_, error);
}

// The size string is "1280x800x24" for kScreen: width, height and 24-bit depth.
bool PlayerSession::StartServer() {
    server_ = std::make_unique<XvfbServer>(std::to_string(kScreen.width()) + "x" +
                                           std::to_string(kScreen.height()) + "x24");
    if (!server_->Started()) {
        return false;
    }
    display_ = server_->Display();
    // QT_QPA_PLATFORM set to xcb and WAYLAND_DISPLAY emptied make Qt use the X server of display_.
    // TOVRIN_PROBE_SOCKET is the same path that StartPlayer connects the probe to.
    env_ = {{"DISPLAY", display_},
            {"QT_QPA_PLATFORM", "xcb"},
            {"WAYLAND_DISPLAY", ""},
            {"HOME", (root_ / "home").string()},
            {"XDG_CONFIG_HOME", (root_ / "home" / ".config").string()},
            {"XDG_DATA_HOME", (root_ / "home" / ".local" / "share").string()},
            {"TMPDIR", (root_ / "tmp").string()},
            {"TOVRIN_RUNTIME_DIR", (root_ / "run").string()},
            {"TOVRIN_PROGRAM_FOLDER", Program().string()},
            {"TOVRIN_AUDIO_SINK", "fake"},
            {"TOVRIN_PROBE_SOCKET", (root_ / "run" / "probe").string()}};
    return true;
}

std::string PlayerSession::MissingWindowManager() {
    std::string missing = MissingTools();
    // The openbox check runs only when MissingTools found nothing, so the session's own tools are
    // reported first.
    if (missing.empty() && !OnPath("openbox")) {
        missing = "openbox is needed (scripts/install-deps.sh installs it)";
    }
    return missing;
}

// The manager holds a window's edge where it meets another window's or the screen's, as it does out of the
// box (10 and 20 pixels), iconifies the active window on Alt+F9, and is ready once it tells which desktop
// it shows.
bool PlayerSession::StartWindowManager() {
    // Written under home/.config, the folder that XDG_CONFIG_HOME in env_ names, so StartServer
    // must have filled env_ first.
    const fs::path config = root_ / "home" / ".config" / "openbox";
    fs::create_directories(config);
    std::ofstream(config / "rc.xml")
        << "<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
           "  "
           "<resistance><strength>10</strength><screen_edge_strength>20</screen_edge_strength></resistance>\n"
           "  <keyboard><keybind key=\"A-F9\"><action name=\"Iconify\"/></keybind></keyboard>\n"
           "</openbox_config>\n";
    // The shell finds the manager on the path and becomes it.
    windowManager_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/bin/sh", "-c", "exec openbox --sm-disable"}, env_);
    // Ready means xdotool's get_desktop succeeds. The loop stops early when the manager has
    // exited, and otherwise polls every 50 ms up to kBound (45 s times the slowdown).
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (std::chrono::steady_clock::now() < deadline && !windowManager_->WaitExit(0ms)) {
        if (XdoTool("get_desktop >/dev/null 2>&1")) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// The folder is the player's working directory. Success depends only on the probe connecting
// within kBound; a player that fails to start shows up as a probe that never answers.
bool PlayerSession::StartPlayer(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> command{(dist_ / "tovrin").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    player_ = std::make_unique<ChildProcess>(command, env_, false, folder.string());
    return probe_.Connect((root_ / "run" / "probe").string(), kBound);
}

// The second start ends once it has handed its command line over. Success is exit status 0 within
// 20 s: a timeout leaves the optional empty, which never equals 0.
bool PlayerSession::HandOver(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{(dist_ / "tovrin").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess second(command, env_);
    return second.WaitExit(20s) == 0;
}

bool PlayerSession::QuitPlayer() {
    probe_.Disconnect();
    const bool handed = HandOver({"/cmd:quit"});
    // Because of the short-circuit, the first player is not waited for when the hand-over failed.
    return handed && player_->WaitExit(20s) == 0;
}

// Also stops when player_ is null or the player has ended, so a player that crashes ends the wait
// at once with false instead of at the deadline.
bool PlayerSession::WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (std::chrono::steady_clock::now() < deadline && player_ && !player_->WaitExit(0ms)) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

bool PlayerSession::XdoTool(const std::string& arguments) {
    // DISPLAY is set on the shell command line for this one command, so the test process's own
    // environment is left alone.
    return std::system(("DISPLAY=" + display_ + " xdotool " + arguments).c_str()) == 0;
}

// Click({100, 200}, 3, 2) runs "mousemove 100 200 click --repeat 2 3": a double right click.
bool PlayerSession::Click(QPoint at, int button, int count) {
    return XdoTool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click --repeat " +
                   std::to_string(count) + " " + std::to_string(button));
}

bool PlayerSession::Drag(QPoint from, QPoint to) {
    // Moved in steps, as a hand does, so that the drag starts and the target sees the pointer pass.
    constexpr int kMoves = 10;
    return DragIn(from, to, kMoves);
}

// The number of moves is the longer axis divided by step, rounded up, with at least 1. From (0,0)
// to (25,10) with step 10: length 25, (25 + 9) / 10 = 3 moves. A step of 0 or less gives one jump.
bool PlayerSession::DragBy(QPoint from, QPoint to, int step) {
    const QPoint way = to - from;
    const int length = std::max(std::abs(way.x()), std::abs(way.y()));
    return DragIn(from, to, step > 0 ? std::max((length + step - 1) / step, 1) : 1);
}

bool PlayerSession::DragIn(QPoint from, QPoint to, int moves) {
    std::string command =
        "mousemove " + std::to_string(from.x()) + " " + std::to_string(from.y()) + " mousedown 1";
    for (int i = 1; i <= moves; ++i) {
        // Move i lands at from + (to − from)·i/moves, rounded by QPoint's division, so the last
        // move is exactly `to`. From (0,0) to (25,10) in 3 moves: (8,3), (17,7), (25,10). There
        // are 50 ms between moves and 100 ms before the release.
        const QPoint point = from + (to - from) * i / moves;
        command += " sleep 0.05 mousemove " + std::to_string(point.x()) + " " + std::to_string(point.y());
    }
    return XdoTool(command + " sleep 0.1 mouseup 1");
}

bool PlayerSession::Keys(const std::string& keys) {
    // 30 ms between keys.
    return XdoTool("key --delay 30 " + keys);
}

bool PlayerSession::Focus(const QString& name) {
    // A window id of 0 means no widget of that name is shown, and then xdotool is not called. The
    // --sync flag makes xdotool wait until the focus has moved.
    const unsigned long window = probe_.WindowId(name);
    return window != 0 && XdoTool("windowfocus --sync " + std::to_string(window));
}

bool PlayerSession::Minimize(unsigned long window) {
    return XdoTool("windowminimize " + std::to_string(window));
}

bool PlayerSession::Activate(unsigned long window) {
    return XdoTool("windowactivate " + std::to_string(window));
}

bool PlayerSession::Type(const std::string& text) {
    // Quoted, so that spaces and shell characters arrive as typed text.
    return XdoTool("type --delay 30 " + Quoted(text));
}

// The "import -window root" command grabs the whole screen into SCREENSHOT_FOLDER. A failed grab
// gives a null QImage, and so does a file that will not load.
QImage PlayerSession::Shoot(const std::string& name) {
    const fs::path shot = fs::path(SCREENSHOT_FOLDER) / name;
    const std::string command =
        "DISPLAY=" + display_ + " import -window root " + Quoted(shot.string()) + " 2>/dev/null";
    return std::system(command.c_str()) == 0 ? QImage(QString::fromStdString(shot.string())) : QImage();
}
