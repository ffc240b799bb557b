// Handing a file over to a running player against gst-play-1.0 starting that file, both on the X server
// of $DISPLAY (run it under xvfb-run) with their audio going to a fake sink, read from the screen as a
// viewer sees it:
// - the player plays a moving clip; "tovrin <flat clip>" is started, which hands its command line to the
//   running player and ends; timed from that start to the flat clip's colour covering its picture on the
//   screen. Meanwhile the screen is watched for the longest time it stood still: the moving clip changes
//   it with every frame, so that time is the picture frozen between the two clips.
// - "gst-play-1.0 <flat clip>" is started, timed to the same colour on the screen.
// Before each of the two the player is handed the moving clip again and given time to play it, so that
// gst-play's window opens over a moving picture too. Counters give each
// program's mean time, their ratio, the longest still picture of the hand-overs and, to set it against,
// the longest still picture of the moving clip playing on its own.
#include "PlayerBenchFolder.h"
#include "QuietSpawn.h"
#include "ScreenColourWatch.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kShowWait = std::chrono::seconds(20);
constexpr auto kMovingTime = std::chrono::seconds(2);
constexpr std::uint32_t kFlatColour = 0x3080E0;
constexpr int kClipWidth = 640;
constexpr int kClipHeight = 360;
// The flat clip counts as shown once half of its picture's area has its colour.
const int kShownPixels = ScreenColourWatch::LookedAt(kClipWidth, kClipHeight) / 2;

struct Setup {
    PlayerBenchFolder folder{TOVRIN_DIST, "handover"};
    fs::path moving = folder.Root() / "moving.mp4";
    fs::path flat = folder.Root() / "flat.mp4";
    bool ready = PlayerBenchFolder::EncodeClip("testsrc2=size=640x360:rate=25:duration=14", moving) &&
                 PlayerBenchFolder::EncodeClip("color=c=0x3080E0:size=640x360:rate=25:duration=14", flat);

    Setup() {
        setenv("TOVRIN_PROGRAM_FOLDER", folder.Program().c_str(), 1);
        setenv("TOVRIN_RUNTIME_DIR", folder.Runtime().c_str(), 1);
        setenv("TOVRIN_AUDIO_SINK", "fake", 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
};

const Setup& TheSetup() {
    static const Setup setup;
    return setup;
}

std::string Player() {
    return std::string(TOVRIN_DIST) + "/tovrin";
}

void End(pid_t pid) {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

// A started program that is waited for when it ends by itself and ended when it is still running.
class Process {
public:
    explicit Process(const std::vector<std::string>& argv) : pid_(SpawnQuiet(argv)) {}
    ~Process() {
        if (!Reaped()) {
            End(pid_);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Waits for the program to end by itself.
    void Wait() {
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    bool Reaped() { return pid_ <= 0 || waitpid(pid_, nullptr, WNOHANG) == pid_; }
    pid_t pid_;
};

struct Shown {
    double seconds;      // from the start to the flat colour on the screen
    double stillSeconds; // the longest time the screen did not change before that
};

// Watches the screen until the flat clip's colour is shown; nothing when it never was.
std::optional<Shown> AwaitFlatClip(const ScreenColourWatch& screen, Clock::time_point start) {
    std::uint64_t lastHash = 0;
    Clock::time_point lastChange = start;
    double still = 0;
    while (Clock::now() - start < kShowWait) {
        const ScreenColourWatch::Look look = screen.Take(kFlatColour);
        const Clock::time_point now = Clock::now();
        if (look.hash != lastHash) {
            still = std::max(still, std::chrono::duration<double>(now - lastChange).count());
            lastHash = look.hash;
            lastChange = now;
        }
        if (look.matching >= kShownPixels) {
            still = std::max(still, std::chrono::duration<double>(now - lastChange).count());
            return Shown{std::chrono::duration<double>(now - start).count(), still};
        }
    }
    return std::nullopt;
}

// Waits until the moving clip plays on the screen: its picture keeps changing, without the flat colour.
bool AwaitMovingClip(const ScreenColourWatch& screen) {
    constexpr int kChangesWhilePlaying = 10;
    const auto start = Clock::now();
    std::uint64_t lastHash = 0;
    for (int changes = 0; changes < kChangesWhilePlaying;) {
        const ScreenColourWatch::Look look = screen.Take(kFlatColour);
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

// The longest time the screen stood still within the time given: while the moving clip plays on its
// own, the frame interval and the grabs' own pace, the yardstick for a hand-over's still picture.
double LongestStill(const ScreenColourWatch& screen, Clock::duration watched) {
    const auto start = Clock::now();
    std::uint64_t lastHash = 0;
    Clock::time_point lastChange = start;
    double still = 0;
    while (Clock::now() - start < watched) {
        const std::uint64_t hash = screen.Take(kFlatColour).hash;
        const Clock::time_point now = Clock::now();
        if (hash != lastHash) {
            still = std::max(still, std::chrono::duration<double>(now - lastChange).count());
            lastHash = hash;
            lastChange = now;
        }
    }
    return still;
}

// Hands the moving clip over, waits until it plays and watches it play a while: the longest still
// picture of that time; nothing when it did not play.
std::optional<double> PlayMovingClip(const ScreenColourWatch& screen) {
    Process handOver({Player(), TheSetup().moving.string()});
    if (!AwaitMovingClip(screen)) {
        return std::nullopt;
    }
    return LongestStill(screen, kMovingTime);
}

std::optional<Shown> HandOverFlatClip(const ScreenColourWatch& screen) {
    const auto start = Clock::now();
    Process handOver({Player(), TheSetup().flat.string()});
    return AwaitFlatClip(screen, start);
}

std::optional<Shown> GstPlayFlatClip(const ScreenColourWatch& screen) {
    const auto start = Clock::now();
    Process gstPlay({"gst-play-1.0", "--no-interactive", "--audiosink=fakeaudiosink", "--videosink=ximagesink",
                     TheSetup().flat.string()});
    return AwaitFlatClip(screen, start);
}

void BM_HandOverAgainstGstPlay(benchmark::State& state) {
    const ScreenColourWatch screen;
    if (!screen.Open()) {
        state.SkipWithError("no X server: run under xvfb-run -a");
        return;
    }
    if (!TheSetup().ready) {
        state.SkipWithError("the clips could not be made with ffmpeg");
        return;
    }
    // The player is running before any hand-over, so that no hand-over starts a player of its own.
    Process running({Player(), TheSetup().moving.string()});
    if (!AwaitMovingClip(screen)) {
        state.SkipWithError("the player did not start");
        return;
    }
    double ours = 0;
    double peer = 0;
    double still = 0;
    double playingStill = 0;
    for (auto _ : state) {
        const std::optional<double> playedBefore = PlayMovingClip(screen);
        const std::optional<Shown> handedOver = playedBefore ? HandOverFlatClip(screen) : std::nullopt;
        const std::optional<double> playedAgain = handedOver ? PlayMovingClip(screen) : std::nullopt;
        const std::optional<Shown> gstPlay = playedAgain ? GstPlayFlatClip(screen) : std::nullopt;
        if (!handedOver || !gstPlay) {
            state.SkipWithError(!handedOver ? "the hand-over did not show the clip" : "gst-play-1.0 did not show it");
            break;
        }
        ours += handedOver->seconds;
        peer += gstPlay->seconds;
        still = std::max(still, handedOver->stillSeconds);
        playingStill = std::max({playingStill, *playedBefore, *playedAgain});
        state.SetIterationTime(handedOver->seconds + gstPlay->seconds);
    }
    Process({Player(), "/cmd:quit"}).Wait();
    running.Wait();
    const double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["tovrin_ms"] = 1000 * ours / runs;
    state.counters["gst_play_ms"] = 1000 * peer / runs;
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
    state.counters["longest_still_ms"] = 1000 * still;
    state.counters["playing_still_ms"] = 1000 * playingStill;
}

} // namespace

BENCHMARK(BM_HandOverAgainstGstPlay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();
