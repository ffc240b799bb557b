// The player's start: from the program's start to its first idle event loop (measured by a start with
// "/cmd:quit", which the loop runs first, and the end of the program), the same start with the default
// skin loaded and shown (its program folder holds the skins folder), and a second start's hand-over
// round trip to a running player; against a plain Qt Widgets program that shows a window and ends as
// its loop first runs, and against the start of "gst-play-1.0 --help". Wall-clock time per run, the
// repetitions of all of them interleaved so that the machine's load falls on each alike.
#include "PeerRatioReporter.h"
#include "QuietSpawn.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Own program and runtime folders, so that a player already running elsewhere is not met.
struct Folders {
    fs::path root = fs::temp_directory_path() / ("tovrin-bench-" + std::to_string(getpid()));
    Folders() {
        fs::create_directories(root / "prog");
        fs::create_directories(root / "skinned");
        fs::create_directories(root / "run");
        fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
        std::error_code error;
        fs::create_directory_symlink(fs::path(TOVRIN_DIST) / "System", root / "prog" / "System", error);
        fs::create_directory_symlink(fs::path(TOVRIN_DIST) / "System", root / "skinned" / "System", error);
        fs::create_directory_symlink(fs::path(TOVRIN_DIST) / "Skins", root / "skinned" / "Skins", error);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("TOVRIN_RUNTIME_DIR", (root / "run").c_str(), 1);
        setenv("TOVRIN_PROGRAM_FOLDER", (root / "prog").c_str(), 1);
        setenv("TOVRIN_AUDIO_SINK", "fake", 1);
        // A start without settings is a first start, which writes the user's file associations: here.
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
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

// Runs the program to its end; whether it started and ended with status 0.
bool Succeeds(const std::vector<std::string>& argv) {
    const pid_t pid = SpawnQuiet(argv);
    int status = -1;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Times runs of the program; a run that fails stops the benchmark with the error, so that a quick
// failure is never timed as a start.
void TimeRuns(benchmark::State& state, const std::vector<std::string>& argv, const char* failure) {
    for (auto _ : state) {
        if (!Succeeds(argv)) {
            state.SkipWithError(failure);
            break;
        }
    }
}

void BM_PlayerStartToIdleLoop(benchmark::State& state) {
    Setup();
    TimeRuns(state, {std::string(TOVRIN_DIST) + "/tovrin", "/cmd:quit"}, "the player failed");
}

// The same start from a program folder with the default skin: the skin is read, its windows built and
// the main skin window shown before the loop runs.
void BM_PlayerStartWithDefaultSkin(benchmark::State& state) {
    const Folders& folders = Setup();
    setenv("TOVRIN_PROGRAM_FOLDER", (folders.root / "skinned").c_str(), 1);
    TimeRuns(state, {std::string(TOVRIN_DIST) + "/tovrin", "/cmd:quit"}, "the player failed");
    setenv("TOVRIN_PROGRAM_FOLDER", (folders.root / "prog").c_str(), 1);
}

void BM_QtWidgetsHello(benchmark::State& state) {
    Setup();
    TimeRuns(state, {QT_HELLO}, "the plain Qt program failed");
}

void BM_GstPlayHelp(benchmark::State& state) {
    TimeRuns(state, {"gst-play-1.0", "--help"},
             "gst-play-1.0 is not installed (gstreamer1.0-plugins-base-apps)");
}

// The running player publishes its window description once its title is set.
bool AwaitPlayerWindow(const fs::path& runtime) {
    const int watch = inotify_init1(IN_CLOEXEC);
    inotify_add_watch(watch, runtime.c_str(), IN_MOVED_TO);
    bool found = false;
    for (int events = 0; !found && events < 100; ++events) {
        for (const auto& entry : fs::directory_iterator(runtime)) {
            found = found || entry.path().extension() == ".meta";
        }
        pollfd fd{watch, POLLIN, 0};
        if (!found && poll(&fd, 1, 10000) > 0) {
            char buffer[4096];
            [[maybe_unused]] const auto size = read(watch, buffer, sizeof buffer);
        }
    }
    close(watch);
    return found;
}

void BM_PlayerHandOverRoundTrip(benchmark::State& state) {
    const Folders& folders = Setup();
    const std::string player = std::string(TOVRIN_DIST) + "/tovrin";
    const pid_t first = SpawnQuiet({player});
    if (first > 0 && AwaitPlayerWindow(folders.root / "run")) {
        TimeRuns(state, {player, "/CMD:GETTIME"}, "the hand-over failed");
    } else {
        state.SkipWithError("the player did not start");
    }
    const bool quitHandedOver = Succeeds({player, "/cmd:quit"});
    int status = -1;
    const bool quit =
        first > 0 && waitpid(first, &status, 0) == first && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!quitHandedOver || !quit) {
        state.SkipWithError("the running player did not quit");
    }
}

} // namespace

BENCHMARK(BM_PlayerStartToIdleLoop)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_PlayerStartWithDefaultSkin)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_QtWidgetsHello)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_GstPlayHelp)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_PlayerHandOverRoundTrip)->Apply(PeerRatioReporter::Repeated)->UseRealTime();

int main(int argc, char** argv) {
    return PeerRatioReporter::Main(
        argc, argv,
        {{"BM_PlayerStartToIdleLoop", "BM_QtWidgetsHello", 2.0, true},
         {"BM_PlayerStartWithDefaultSkin", "BM_PlayerStartToIdleLoop", 1.5, true}});
}
