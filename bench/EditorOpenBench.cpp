// Opening a profile whose script holds 20,000 events in the editor, from the program's start to the
// events grid's rows seen on the screen, against the distribution's "aegisub" opening the same script
// as an Advanced SubStation file until its grid's rows are seen. Both run as programs on the X server
// of DISPLAY (run.sh gives an Xvfb); the screen is grabbed over and over, and a run ends once a grab
// shows at least kRowsSeen rows of events (each event's text begins with a mark that any grid draws as
// a dark bar: see GridRowsSeen). Wall-clock time per run. The peer's first run in the bench's own
// home writes its settings; that run is part of its repetitions.
#include "GridRowsSeen.h"
#include "PeerRatioReporter.h"
#include "ScreenGrab.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
// Rows a grab must show for the grid to count as shown: more than a grid shows before a file is in.
constexpr int kRowsSeen = 5;

std::vector<TFixtureEvent> Dialogue() {
    std::vector<TFixtureEvent> events;
    events.reserve(kEvents);
    for (int i = 0; i < kEvents; ++i) {
        events.push_back({i * 1000, i * 1000 + 800,
                          kGridRowMark + " Line " + std::to_string(i) + " of the dialogue\\Nand its answer"});
    }
    return events;
}

std::string AssTime(int32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d.%02d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                  ms / 10 % 100);
    return text;
}

// The same events as an Advanced SubStation script, in UTF-8 with its byte-order mark.
std::string AssScript(const std::vector<TFixtureEvent>& events) {
    std::string text =
        "\xEF\xBB\xBF[Script Info]\nScriptType: v4.00+\nPlayResX: 720\nPlayResY: 576\n\n"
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

// The program's own "name=value" variables, then the bench's that it does not set. A library it preloads
// comes before those the bench preloads (run.sh's), so that both are loaded.
std::vector<std::string> WithInherited(const std::vector<std::string>& own) {
    const auto name = [](const std::string& variable) { return variable.substr(0, variable.find('=')); };
    std::vector<std::string> variables(own);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        const auto given = std::find_if(variables.begin(), variables.end(), [&](const std::string& mine) {
            return name(mine) == name(variable);
        });
        if (given == variables.end()) {
            variables.push_back(variable);
        } else if (name(variable) == "LD_PRELOAD") {
            *given += ":" + variable.substr(variable.find('=') + 1);
        }
    }
    return variables;
}

pid_t Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<std::string> variables = WithInherited(environment);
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

// One grab for the whole run; its connection also keeps the X server from resetting between runs.
ScreenGrab& TheScreen() {
    static ScreenGrab grab;
    return grab;
}

// Starts the program and grabs the screen until it shows the grid's rows; then ends the program.
// Whether the rows were seen before the program ended or the patience ran out.
bool RunUntilRowsSeen(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
    ScreenGrab& screen = TheScreen();
    const pid_t pid = Start(argv, environment);
    bool seen = false;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int status = 0;
    while (pid > 0 && !seen && std::chrono::steady_clock::now() < deadline &&
           waitpid(pid, &status, WNOHANG) == 0) {
        seen = screen.Take() && GridRowsSeen(screen) >= kRowsSeen;
        if (!seen) {
            // Leaves the server and the program a moment between grabs.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return seen;
}

void BM_PellitOpensProfile(benchmark::State& state) {
    const Folders& folders = Setup();
    const std::vector<std::string> environment{"TOVRIN_PROGRAM_FOLDER=" + (folders.root / "prog").string() +
                                                   "/",
                                               "TOVRIN_RUNTIME_DIR=" + (folders.root / "run").string(),
                                               "TOVRIN_AUDIO_SINK=fake", "QT_QPA_PLATFORM=xcb"};
    for (auto _ : state) {
        if (!RunUntilRowsSeen(
                {std::string(TOVRIN_DIST) + "/pellit3", "/O:\"" + folders.profile.string() + "\""},
                environment)) {
            state.SkipWithError("the editor did not show the profile's events");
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
        if (!RunUntilRowsSeen({"aegisub-3.2", folders.ass.string()}, environment)) {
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
    if (!TheScreen().Open()) {
        std::fprintf(stderr, "bench_editor_open needs a 24-bit X server in DISPLAY (run.sh starts Xvfb)\n");
        return 1;
    }
    if (!Setup().ready) {
        std::fprintf(stderr, "the profile could not be written\n");
        return 1;
    }
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_PellitOpensProfile", "BM_AegisubOpensScript", 0.5, true}});
}
