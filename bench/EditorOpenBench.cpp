// Opening a profile whose script holds 20,000 events in the editor, from the program's start to the
// events grid shown (the main window titled with the script's name, which the grid sets as it lists
// the rows), against the distribution's "aegisub" opening the same script as an Advanced SubStation
// file until its window is titled with the file. Both run as programs on the X server of DISPLAY
// (run.sh gives an Xvfb); each run is ended once its window is titled. Wall-clock time per run. The
// peer's first run in the bench's own home writes its settings; that run is part of its repetitions.
#include "PeerRatioReporter.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

extern char** environ;

namespace {

constexpr int kEvents = 20000;
constexpr auto kPatience = std::chrono::seconds(60);

std::vector<TFixtureEvent> Dialogue() {
    std::vector<TFixtureEvent> events;
    events.reserve(kEvents);
    for (int i = 0; i < kEvents; ++i) {
        events.push_back(
            {i * 1000, i * 1000 + 800, "Line " + std::to_string(i) + " of the dialogue\\Nand its answer"});
    }
    return events;
}

std::string AssTime(int32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms / 10 % 100);
    return text;
}

// The same events as an Advanced SubStation script.
std::string AssScript(const std::vector<TFixtureEvent>& events) {
    std::string text =
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 720\nPlayResY: 576\n\n"
        "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
        "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
        "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
        "Encoding\nStyle: Default,Arial,21,&H00FFFFFF,&H0000FFFF,&H00000000,&H00000000,0,0,0,0,"
        "100,100,0,0,1,2,0,2,10,10,10,0\n\n[Events]\nFormat: Layer, Start, End, Style, Name, "
        "MarginL, MarginR, MarginV, Effect, Text\n";
    for (const TFixtureEvent& event : events) {
        text += "Dialogue: 0," + AssTime(event.Start) + "," + AssTime(event.End) + ",Default,,0,0,0,," +
                event.Text + "\n";
    }
    return text;
}

// The run's own folders: the editor's program folder (its libraries linked in, its settings of its
// own), a runtime folder where no player runs, the peer's home, and the two files.
struct Folders {
    fs::path root = fs::temp_directory_path() / ("pellit-open-bench-" + std::to_string(getpid()));
    fs::path profile = root / "bench files" / "bench.zds";
    fs::path ass = root / "bench files" / "bench.ass";
    bool ready = false;

    Folders() {
        for (const char* folder : {"prog/ini", "run", "home", "bench files"}) {
            fs::create_directories(root / folder);
        }
        fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
        std::error_code error;
        fs::create_directory_symlink(fs::path(TOVRIN_DIST) / "System", root / "prog" / "System", error);
        const std::vector<TFixtureEvent> events = Dialogue();
        std::ofstream(ass, std::ios::binary) << AssScript(events);
        ready =
            WriteFixtureProfile(profile.string(), {{"Disc", 0, 0, false, {{"English", events, {{1, 0}}}}}});
    }
    ~Folders() {
        std::error_code error;
        fs::remove_all(root, error);
    }
};

const Folders& Setup() {
    static const Folders folders;
    return folders;
}

std::string WindowName(Display* display, Window window) {
    static const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    static const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        name.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    char* plain = nullptr;
    if (name.empty() && XFetchName(display, window, &plain) != 0 && plain != nullptr) {
        name = plain;
        XFree(plain);
    }
    return name;
}

// Whether any window of the server (top-level ones and their children, two levels down) is titled
// with the text.
bool AnyWindowTitled(Display* display, Window window, const std::string& text, int depth) {
    if (WindowName(display, window).find(text) != std::string::npos) {
        return true;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool found = false;
    if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && !found; ++i) {
            found = AnyWindowTitled(display, children[i], text, depth - 1);
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return found;
}

pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    std::vector<char*> env;
    for (auto& variable : variables) {
        env.push_back(variable.data());
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// One connection for the whole run: an X server without clients may reset, and with it the atoms.
Display* Server() {
    static Display* const display = XOpenDisplay(nullptr);
    return display;
}

// Starts the program and waits until a window is titled with the text; then ends the program.
bool RunUntilTitled(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                    const std::string& title) {
    Display* display = Server();
    if (display == nullptr) {
        return false;
    }
    const pid_t pid = Start(argv, environment);
    bool titled = false;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (pid > 0 && !titled && std::chrono::steady_clock::now() < deadline &&
           waitpid(pid, &status, WNOHANG) == 0) {
        titled = AnyWindowTitled(display, DefaultRootWindow(display), title, 3);
        if (!titled) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return titled;
}

void BM_PellitOpensProfile(benchmark::State& state) {
    const Folders& folders = Setup();
    const std::vector<std::string> environment{"TOVRIN_PROGRAM_FOLDER=" + (folders.root / "prog").string() +
                                                   "/",
                                               "TOVRIN_RUNTIME_DIR=" + (folders.root / "run").string(),
                                               "TOVRIN_AUDIO_SINK=fake", "QT_QPA_PLATFORM=xcb"};
    for (auto _ : state) {
        if (!RunUntilTitled(
                {std::string(TOVRIN_DIST) + "/pellit3", "/O:\"" + folders.profile.string() + "\""},
                environment, "1-English.ssa")) {
            state.SkipWithError("the editor did not show the profile's events (is DISPLAY an X server?)");
            break;
        }
    }
    state.counters["events"] = kEvents;
}

void BM_AegisubOpensScript(benchmark::State& state) {
    const Folders& folders = Setup();
    const std::vector<std::string> environment{"HOME=" + (folders.root / "home").string(),
                                               std::string("LD_PRELOAD=") + WX_QUIET_ASSERTS};
    for (auto _ : state) {
        if (!RunUntilTitled({"aegisub-3.2", folders.ass.string()}, environment, "bench.ass")) {
            state.SkipWithError(
                "aegisub did not open the script (not installed? see scripts/install-deps.sh)");
            break;
        }
    }
    state.counters["events"] = kEvents;
}

BENCHMARK(BM_PellitOpensProfile)
    ->Apply(PeerRatioReporter::Repeated)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AegisubOpensScript)
    ->Apply(PeerRatioReporter::Repeated)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "bench_editor_open needs an X server in DISPLAY (run it under xvfb-run)\n");
        return 1;
    }
    if (!Setup().ready) {
        std::fprintf(stderr, "the profile could not be written\n");
        return 1;
    }
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_PellitOpensProfile", "BM_AegisubOpensScript", 0.5, true}});
}
