// Handing a file over to the running player against a running peer that switches files, both on the X
// server of $DISPLAY with their audio going to a fake sink, read from the screen as a viewer sees it,
// each in the area of its own window:
// - the player plays a moving clip; "tovrin <flat clip>" is started, which hands its command line to the
//   running player and ends; timed from that start to the flat clip's colour covering the player's
//   picture.
// - bench_playbin_switcher, started once beside the player, keeps one playbin and plays each file
//   whose path comes on its input: it plays the moving clip, then the flat clip's path is written to
//   it; timed from that write to the colour covering its picture.
// - a second start of the player that hands over "/CMD:GETTIME", which opens nothing: from its start to
//   its end, the process start and round trip that a hand-over pays and the peer, told through its
//   input, does not.
// Meanwhile each area is watched for the longest time it stood still: the moving clip changes it with
// every frame, so that time is the picture frozen between the two clips; the longest still picture of
// the moving clip playing on its own is measured too, to set it against. Counters give the means, the
// ratio of the player's time to the peer's with and without the second start, the still pictures and
// the ratio of the longest still picture of a hand-over to that of the clip playing on its own.
#include "PlayerBenchFolder.h"
#include "QuietSpawn.h"
#include "ScreenColourWatch.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

constexpr auto kShowWait = std::chrono::seconds(20);
constexpr auto kMovingTime = std::chrono::seconds(2);
constexpr std::uint32_t kFlatColour = 0x3080E0;
constexpr int kClipWidth = 640;
constexpr int kClipHeight = 360;
// The peer's window opens at the screen's top left; the player's video window is put below it.
constexpr ScreenColourWatch::Area kPeerWindow{0, 0, kClipWidth, kClipHeight};
constexpr ScreenColourWatch::Area kPlayerWindow{0, 400, kClipWidth, kClipHeight};
// The flat clip counts as shown once half of the picture's area has its colour.
const int kShownPixels = ScreenColourWatch::LookedAt(kClipWidth, kClipHeight) / 2;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

struct Setup {
    PlayerBenchFolder folder{TOVRIN_DIST, "handover"};
    fs::path moving = folder.Root() / "moving.mp4";
    fs::path flat = folder.Root() / "flat.mp4";
    bool ready = PlayerBenchFolder::EncodeClip("testsrc2=size=640x360:rate=25:duration=14", moving) &&
                 PlayerBenchFolder::EncodeClip("color=c=0x3080E0:size=640x360:rate=25:duration=14", flat);

    Setup() {
        std::ofstream(folder.Program() / "INI" / "Form Pos.ini")
            << "[Video]\r\nX=" << kPlayerWindow.x << "\r\nY=" << kPlayerWindow.y
            << "\r\nWidth=" << kPlayerWindow.width << "\r\nHeight=" << kPlayerWindow.height << "\r\n";
        setenv("TOVRIN_PROGRAM_FOLDER", folder.Program().c_str(), 1);
        setenv("TOVRIN_RUNTIME_DIR", folder.Runtime().c_str(), 1);
        setenv("TOVRIN_AUDIO_SINK", "fake", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The player's first start writes the user's file associations: the bench's folder takes them.
        setenv("XDG_DATA_HOME", (folder.Root() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder.Root() / "config").c_str(), 1);
    }
};

const Setup& TheSetup() {
    static const Setup setup;
    return setup;
}

std::string Player() {
    return std::string(TOVRIN_DIST) + "/tovrin";
}

// A started program that is waited for when it ends by itself and ended when it is still running.
class Process {
public:
    explicit Process(const std::vector<std::string>& argv) : pid_(SpawnQuiet(argv)) {}
    ~Process() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) != pid_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Waits for the program to end by itself; whether it ended with status 0.
    bool Succeeded() {
        int status = -1;
        const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_;
};

// The peer, running for the whole benchmark; a file is handed to it as a line of its input.
class Peer {
public:
    Peer() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        char* args[] = {const_cast<char*>(PLAYBIN_SWITCHER), nullptr};
        if (posix_spawn(&pid_, PLAYBIN_SWITCHER, &actions, nullptr, args, environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(ends[0]);
        input_ = ends[1];
    }
    ~Peer() { Finish(); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Writes the file's path to the peer; false when it is not running.
    bool Hand(const fs::path& file) const {
        const std::string line = file.string() + "\n";
        return pid_ > 0 && write(input_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }
    // Ends the peer's input, which ends the peer; whether it ended with status 0 (no playback error).
    bool Finish() {
        if (input_ >= 0) {
            close(input_);
            input_ = -1;
        }
        int status = -1;
        const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

struct Shown {
    double seconds;      // from the start to the flat colour in the area
    double stillSeconds; // the longest time the area did not change before that
};

// Watches the area until the flat clip's colour is shown; nothing when it never was.
std::optional<Shown> AwaitFlatClip(ScreenColourWatch& screen, const ScreenColourWatch::Area& area,
                                   Clock::time_point start) {
    std::uint64_t lastHash = 0;
    Clock::time_point lastChange = start;
    double still = 0;
    while (Clock::now() - start < kShowWait) {
        const ScreenColourWatch::Look look = screen.Take(kFlatColour, area);
        const Clock::time_point now = Clock::now();
        if (look.hash != lastHash) {
            still = std::max(still, Seconds(now - lastChange));
            lastHash = look.hash;
            lastChange = now;
        }
        if (look.matching >= kShownPixels) {
            still = std::max(still, Seconds(now - lastChange));
            return Shown{Seconds(now - start), still};
        }
    }
    return std::nullopt;
}

// Waits until the moving clip plays in the area: its picture keeps changing, without the flat colour.
bool AwaitMovingClip(ScreenColourWatch& screen, const ScreenColourWatch::Area& area) {
    constexpr int kChangesWhilePlaying = 10;
    const auto start = Clock::now();
    std::uint64_t lastHash = 0;
    for (int changes = 0; changes < kChangesWhilePlaying;) {
        const ScreenColourWatch::Look look = screen.Take(kFlatColour, area);
        if (look.matching < kShownPixels && look.hash != lastHash && look.hash != 0) {
            ++changes;
        }
        lastHash = look.hash;
        if (Clock::now() - start > kShowWait) {
            return false;
        }
    }
    return true;
}

// The longest time the area stood still within the time given: while the moving clip plays on its
// own, the frame interval and the looks' own pace, the yardstick for a hand-over's still picture.
double LongestStill(ScreenColourWatch& screen, const ScreenColourWatch::Area& area, Clock::duration watched) {
    const auto start = Clock::now();
    std::uint64_t lastHash = 0;
    Clock::time_point lastChange = start;
    double still = 0;
    while (Clock::now() - start < watched) {
        const std::uint64_t hash = screen.Take(kFlatColour, area).hash;
        const Clock::time_point now = Clock::now();
        if (hash != lastHash) {
            still = std::max(still, Seconds(now - lastChange));
            lastHash = hash;
            lastChange = now;
        }
    }
    return still;
}

// The moving clip played in the area, after `hand` gave it; the longest still picture while it
// played on its own, nothing when it did not play.
template <class Hand>
std::optional<double> PlayMovingClip(ScreenColourWatch& screen, const ScreenColourWatch::Area& area,
                                     Hand hand) {
    if (!hand() || !AwaitMovingClip(screen, area)) {
        return std::nullopt;
    }
    return LongestStill(screen, area, kMovingTime);
}

std::optional<Shown> HandOverFlatClip(ScreenColourWatch& screen) {
    const auto start = Clock::now();
    Process handOver({Player(), TheSetup().flat.string()});
    const std::optional<Shown> shown = AwaitFlatClip(screen, kPlayerWindow, start);
    return shown && handOver.Succeeded() ? shown : std::nullopt;
}

std::optional<Shown> PeerFlatClip(ScreenColourWatch& screen, const Peer& peer) {
    const auto start = Clock::now();
    return peer.Hand(TheSetup().flat) ? AwaitFlatClip(screen, kPeerWindow, start) : std::nullopt;
}

// A second start that hands over a command opening nothing, from its start to its end.
std::optional<double> SecondStartAlone() {
    const auto start = Clock::now();
    Process handOver({Player(), "/CMD:GETTIME"});
    return handOver.Succeeded() ? std::optional<double>(Seconds(Clock::now() - start)) : std::nullopt;
}

// Sums and longest times over the iterations.
struct Figures {
    double ours = 0;
    double secondStart = 0;
    double peer = 0;
    double ourStill = 0;
    double ourPlayingStill = 0;
    double peerStill = 0;
    double peerPlayingStill = 0;
};

// One iteration: each program first plays the moving clip, then switches to the flat one. The error
// that stopped it, or nothing.
const char* MeasureOnce(ScreenColourWatch& screen, const Peer& peer, Figures& figures) {
    const auto ourMoving = PlayMovingClip(screen, kPlayerWindow, [] {
        return Process({Player(), TheSetup().moving.string()}).Succeeded();
    });
    const std::optional<Shown> ours = ourMoving ? HandOverFlatClip(screen) : std::nullopt;
    if (!ours) {
        return "the hand-over did not show the clip (or the second start failed)";
    }
    const auto peerMoving =
        PlayMovingClip(screen, kPeerWindow, [&peer] { return peer.Hand(TheSetup().moving); });
    const std::optional<Shown> theirs = peerMoving ? PeerFlatClip(screen, peer) : std::nullopt;
    if (!theirs) {
        return "the peer did not switch to the clip";
    }
    const std::optional<double> secondStart = SecondStartAlone();
    if (!secondStart) {
        return "a second start handing over a command failed";
    }
    figures.ours += ours->seconds;
    figures.peer += theirs->seconds;
    figures.secondStart += *secondStart;
    figures.ourStill = std::max(figures.ourStill, ours->stillSeconds);
    figures.ourPlayingStill = std::max(figures.ourPlayingStill, *ourMoving);
    figures.peerStill = std::max(figures.peerStill, theirs->stillSeconds);
    figures.peerPlayingStill = std::max(figures.peerPlayingStill, *peerMoving);
    return nullptr;
}

void BM_HandOverAgainstRunningPeer(benchmark::State& state) {
    ScreenColourWatch screen;
    if (!screen.Open()) {
        state.SkipWithError("no 24-bit X server in DISPLAY (run.sh starts Xvfb)");
        return;
    }
    if (!TheSetup().ready) {
        state.SkipWithError("the clips could not be made with ffmpeg");
        return;
    }
    // Both are running before any hand-over, so that no hand-over starts a player of its own.
    Process running({Player(), TheSetup().moving.string()});
    Peer peer;
    if (!AwaitMovingClip(screen, kPlayerWindow) || !peer.Hand(TheSetup().moving) ||
        !AwaitMovingClip(screen, kPeerWindow)) {
        state.SkipWithError("the player or the peer did not start");
        return;
    }
    Figures figures;
    for (auto _ : state) {
        const double before = figures.ours + figures.peer;
        if (const char* error = MeasureOnce(screen, peer, figures)) {
            state.SkipWithError(error);
            break;
        }
        state.SetIterationTime(figures.ours + figures.peer - before);
    }
    const bool quit = Process({Player(), "/cmd:quit"}).Succeeded() && running.Succeeded();
    if (!peer.Finish() || !quit) {
        state.SkipWithError(quit ? "the peer reported a playback error" : "the player did not quit");
        return;
    }
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["tovrin_ms"] = 1000 * figures.ours / runs;
    state.counters["second_start_ms"] = 1000 * figures.secondStart / runs;
    state.counters["peer_ms"] = 1000 * figures.peer / runs;
    state.counters["ratio"] = figures.peer > 0 ? figures.ours / figures.peer : 0;
    state.counters["ratio_less_start"] =
        figures.peer > 0 ? (figures.ours - figures.secondStart) / figures.peer : 0;
    state.counters["longest_still_ms"] = 1000 * figures.ourStill;
    state.counters["playing_still_ms"] = 1000 * figures.ourPlayingStill;
    state.counters["still_ratio"] =
        figures.ourPlayingStill > 0 ? figures.ourStill / figures.ourPlayingStill : 0;
    state.counters["peer_still_ms"] = 1000 * figures.peerStill;
    state.counters["peer_playing_still_ms"] = 1000 * figures.peerPlayingStill;
}

} // namespace

BENCHMARK(BM_HandOverAgainstRunningPeer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv) {
    // A peer that ended makes its input a closed pipe: writing to it must fail, not end the bench.
    signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
