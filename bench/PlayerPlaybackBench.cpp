// The player playing a clip against gst-play-1.0 on the same clip, both on the X server of $DISPLAY
// (run it under xvfb-run) with their audio going to a fake sink and the player's video window at the
// clip's picture size, as gst-play's window is:
// - from the start of "tovrin <clip>" (a program folder as the build makes it) to its pipeline playing,
//   that is after the first frame went to the screen, against the same for "gst-play-1.0 <clip>"
//   (its playbin playing); both programs are started in turn within each iteration, so that load on
//   the machine falls on both alike. The moment is read from GStreamer's state log of each program.
// - CPU time and resident memory of each program while it plays a 1080p clip for 60 s.
// - CPU time of each program paused on that clip for 60 s. Each is paused once it plays, as a user
//   would: the player by a second start that hands over "/CMD:Pause", gst-play by a space typed on its
//   terminal (a pseudo-terminal, as it reads keys only from a terminal). Each counts as paused once its
//   pipeline logged its change from PLAYING to PAUSED.
// Counters give each program's figure and the ratio of the player's to gst-play's: for CPU the least of
// the interleaved runs, for memory their mean.
#include "PlayerBenchFolder.h"
#include "UnnamedElementPattern.h"
#include "platform/media/GraphPipeline.h"

#include <benchmark/benchmark.h>
#include <gst/gst.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

constexpr auto kMarkerWait = std::chrono::seconds(30);
constexpr auto kMeasuredTime = std::chrono::seconds(60);

struct PictureSize {
    int width;
    int height;
};

// A program folder made from the one the build wrote, the runtime folder, and the clips; the 1080p one
// lasts for the playing time and a pause command's round trip.
struct Setup {
    PlayerBenchFolder folder{TOVRIN_DIST, "playback"};
    fs::path clip = folder.Root() / "clip.mp4";
    fs::path clip1080 = folder.Root() / "clip1080.mp4";
    bool ready = PlayerBenchFolder::EncodeClip("testsrc2=size=640x360:rate=25:duration=10", clip) &&
                 PlayerBenchFolder::EncodeClip("testsrc2=size=1920x1080:rate=30:duration=65", clip1080);
};

const Setup& TheSetup() {
    static const Setup setup;
    return setup;
}

constexpr PictureSize kClipSize{640, 360};
constexpr PictureSize kClip1080Size{1920, 1080};

class Running;

struct Peer {
    std::vector<std::string> argv;
    std::map<std::string, std::string> environment;
    std::regex playing; // the state-log line of the top-level pipeline playing
    std::regex paused;  // its change from playing to paused
    // Pauses the running program as a user would; false when that could not be done.
    std::function<bool(Running&)> pause;
    bool terminal = false; // its standard input is a pseudo-terminal that the bench types on
};

std::map<std::string, std::string> PlayerEnvironment() {
    const Setup& setup = TheSetup();
    return {{"TOVRIN_PROGRAM_FOLDER", setup.folder.Program().string()},
            {"TOVRIN_RUNTIME_DIR", setup.folder.Runtime().string()},
            {"TOVRIN_AUDIO_SINK", "fake"},
            {"QT_QPA_PLATFORM", "xcb"},
            // The player's first start writes the user's file associations: the bench's folder takes them.
            {"XDG_DATA_HOME", (setup.folder.Root() / "data").string()},
            {"XDG_CONFIG_HOME", (setup.folder.Root() / "config").string()}};
}

// The environment of the bench with the program's variables and GStreamer's state log on its standard
// error, as "name=value" texts.
std::vector<std::string> EnvironmentOf(const std::map<std::string, std::string>& own) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        variables[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    for (const auto& [name, value] : own) {
        variables[name] = value;
    }
    variables["GST_DEBUG"] = "GST_STATES:4";
    variables["GST_DEBUG_NO_COLOR"] = "1";
    std::vector<std::string> environment;
    for (const auto& [name, value] : variables) {
        environment.push_back(name + "=" + value);
    }
    return environment;
}

// A started program with its standard error read as lines, and its standard input a pseudo-terminal
// when the peer asks for one (else /dev/null).
class Running {
public:
    explicit Running(const Peer& peer) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            return;
        }
        std::string input = "/dev/null";
        if (peer.terminal) {
            terminal_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
                close(pipeFds[0]);
                close(pipeFds[1]);
                return;
            }
            input = ptsname(terminal_);
        }
        std::vector<std::string> environment = EnvironmentOf(peer.environment);
        std::vector<char*> args, env;
        for (const auto& a : peer.argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        for (auto& variable : environment) {
            env.push_back(variable.data());
        }
        env.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDWR | O_NOCTTY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(pipeFds[1]);
        fd_ = pipeFds[0];
    }
    ~Running() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {fd_, terminal_}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Reads the program's log until a line matches; false when it ends or the wait runs out first.
    bool AwaitLine(const std::regex& line) {
        const auto deadline = Clock::now() + kMarkerWait;
        std::string buffer;
        while (Clock::now() < deadline) {
            pollfd fd{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
                return false;
            }
            char chunk[65536];
            const ssize_t size = read(fd_, chunk, sizeof chunk);
            if (size <= 0) {
                return false;
            }
            buffer.append(chunk, static_cast<std::size_t>(size));
            std::size_t end = 0;
            while ((end = buffer.find('\n')) != std::string::npos) {
                if (std::regex_search(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(end),
                                      line)) {
                    return true;
                }
                buffer.erase(0, end + 1);
            }
        }
        return false;
    }

    // Keeps reading the log away so that the program never blocks on a full pipe.
    void DrainFor(std::chrono::seconds time) {
        const auto deadline = Clock::now() + time;
        while (Clock::now() < deadline) {
            pollfd fd{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (poll(&fd, 1, static_cast<int>(left.count())) > 0) {
                char chunk[65536];
                if (read(fd_, chunk, sizeof chunk) <= 0) {
                    std::this_thread::sleep_until(deadline);
                }
            }
        }
    }

    // Waits for the program to end by itself, reading its log meanwhile; whether it ended with status 0.
    bool Succeeded() {
        DrainToEnd();
        int status = -1;
        const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
        pid_ = -1;
        return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Types the text on the program's terminal; false when it has none or the text did not go.
    bool Type(const std::string& text) const {
        return terminal_ >= 0 &&
               write(terminal_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // User and system CPU seconds so far, of all its threads, those that ended included.
    double CpuSeconds() const {
        clockid_t clock;
        timespec time{};
        if (clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &time) != 0) {
            return 0;
        }
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    }
    // Resident memory in MiB.
    double ResidentMiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) {
                return std::stod(line.substr(6)) / 1024.0;
            }
        }
        return 0;
    }

private:
    void DrainToEnd() {
        char chunk[65536];
        while (fd_ >= 0 && read(fd_, chunk, sizeof chunk) > 0) {
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int terminal_ = -1;
};

// The video window takes the clip's picture size at the screen's top left, where gst-play's opens.
void PlaceVideoWindow(PictureSize size) {
    std::ofstream(TheSetup().folder.Program() / "INI" / "Form Pos.ini")
        << "[Video]\r\nX=0\r\nY=0\r\nWidth=" << size.width << "\r\nHeight=" << size.height << "\r\n";
}

// A second start of the player that hands the pause command to the running one.
bool HandOverPause(Running&) {
    Peer handOver{{std::string(TOVRIN_DIST) + "/tovrin", "/CMD:Pause"}, PlayerEnvironment(), {}, {}, {}};
    return Running(handOver).Succeeded();
}

// The state log's name of the player's graph pipeline, which is made without a name of its own.
std::string GraphPipelineName() {
    gst_init(nullptr, nullptr);
    return UnnamedElementPattern(plat::media::GraphPipeline::Type());
}

Peer Player(const fs::path& clip, PictureSize size) {
    static const std::string pipeline = GraphPipelineName();
    PlaceVideoWindow(size);
    return {{std::string(TOVRIN_DIST) + "/tovrin", clip.string()},
            PlayerEnvironment(),
            std::regex(":" + pipeline + " completed state change to PLAYING"),
            std::regex(":" + pipeline + " notifying about state-changed PLAYING to PAUSED"),
            &HandOverPause};
}

// gst-play told through its standard input: a terminal for the pause measure, which types a space on
// it, /dev/null (and no keys read) otherwise.
Peer GstPlay(const fs::path& clip, bool keys = false) {
    std::vector<std::string> argv{"gst-play-1.0", "--audiosink=fakeaudiosink", "--videosink=ximagesink",
                                  clip.string()};
    if (!keys) {
        argv.insert(argv.begin() + 1, "--no-interactive");
    }
    return {std::move(argv),
            {},
            std::regex(":<playbin> completed state change to PLAYING"),
            std::regex(":<playbin> notifying about state-changed PLAYING to PAUSED"),
            [](Running& program) { return program.Type(" "); },
            keys};
}

bool CanRun(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X server: run under xvfb-run -a");
        return false;
    }
    if (!TheSetup().ready) {
        state.SkipWithError("the clips could not be made with ffmpeg");
        return false;
    }
    return true;
}

// Seconds from the start to the marker; nothing when it never came.
std::optional<double> ToFirstFrame(const Peer& peer) {
    const auto start = Clock::now();
    Running program(peer);
    if (!program.AwaitLine(peer.playing)) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FirstFrameAgainstGstPlay(benchmark::State& state) {
    if (!CanRun(state)) {
        return;
    }
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        const auto player = ToFirstFrame(Player(TheSetup().clip, kClipSize));
        const auto gstPlay = ToFirstFrame(GstPlay(TheSetup().clip));
        if (!player || !gstPlay) {
            state.SkipWithError(!player ? "the player did not play" : "gst-play-1.0 did not play");
            return;
        }
        ours += *player;
        peer += *gstPlay;
        state.SetIterationTime(*player + *gstPlay);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["tovrin_ms"] = 1000 * ours / runs;
    state.counters["gst_play_ms"] = 1000 * peer / runs;
    state.counters["ratio"] = ours / peer;
}

struct Usage {
    double cpuPercent = 0;
    double residentMiB = 0;
};

// CPU share of a core over the measured time from now on, and resident memory at its end.
Usage MeasureFromNow(Running& program) {
    const double cpuBefore = program.CpuSeconds();
    const auto start = Clock::now();
    program.DrainFor(kMeasuredTime);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return Usage{100 * (program.CpuSeconds() - cpuBefore) / seconds, program.ResidentMiB()};
}

std::optional<Usage> WhilePlaying(const Peer& peer) {
    Running program(peer);
    if (!program.AwaitLine(peer.playing)) {
        return std::nullopt;
    }
    return MeasureFromNow(program);
}

std::optional<Usage> WhilePaused(const Peer& peer) {
    Running program(peer);
    if (!program.AwaitLine(peer.playing) || !peer.pause(program) || !program.AwaitLine(peer.paused)) {
        return std::nullopt;
    }
    return MeasureFromNow(program);
}

// What one program used over the iterations: the least CPU of any run (load on the machine only ever
// adds to it, as with the other benches' fastest repetitions) and the mean resident memory.
struct Usages {
    double leastCpuPercent = 0;
    double residentMiBSum = 0;
    int runs = 0;

    void Add(const Usage& usage) {
        leastCpuPercent = runs == 0 ? usage.cpuPercent : std::min(leastCpuPercent, usage.cpuPercent);
        residentMiBSum += usage.residentMiB;
        ++runs;
    }
    double MeanResidentMiB() const { return runs == 0 ? 0 : residentMiBSum / runs; }
};

// Both programs measured in turn within each iteration; the error that stopped it, or nothing.
template <class Measure>
const char* MeasureBoth(benchmark::State& state, Measure measure, Usages& ours, Usages& peer) {
    for (auto _ : state) {
        const auto player = measure(false);
        const auto gstPlay = measure(true);
        if (!player || !gstPlay) {
            return !player ? "the player did not play (or pause)" : "gst-play-1.0 did not play (or pause)";
        }
        ours.Add(*player);
        peer.Add(*gstPlay);
    }
    return nullptr;
}

// Both programs measured on the 1080p clip with `measure`, and their CPU (and resident memory when
// `withMemory`) given as counters with the ratios of ours to gst-play's.
template <class Measure> void MeasureOn1080p(benchmark::State& state, Measure measure, bool withMemory) {
    if (!CanRun(state)) {
        return;
    }
    Usages ours, peer;
    if (const char* error = MeasureBoth(state, measure, ours, peer)) {
        state.SkipWithError(error);
        return;
    }
    state.counters["tovrin_cpu_%"] = ours.leastCpuPercent;
    state.counters["gst_play_cpu_%"] = peer.leastCpuPercent;
    state.counters["cpu_ratio"] = ours.leastCpuPercent / peer.leastCpuPercent;
    if (withMemory) {
        state.counters["tovrin_rss_MiB"] = ours.MeanResidentMiB();
        state.counters["gst_play_rss_MiB"] = peer.MeanResidentMiB();
        state.counters["rss_ratio"] = ours.MeanResidentMiB() / peer.MeanResidentMiB();
    }
}

void BM_Playing1080pAgainstGstPlay(benchmark::State& state) {
    MeasureOn1080p(
        state,
        [](bool gstPlay) {
            return WhilePlaying(gstPlay ? GstPlay(TheSetup().clip1080)
                                        : Player(TheSetup().clip1080, kClip1080Size));
        },
        true);
}

void BM_Paused1080pAgainstGstPlay(benchmark::State& state) {
    MeasureOn1080p(
        state,
        [](bool gstPlay) {
            return WhilePaused(gstPlay ? GstPlay(TheSetup().clip1080, true)
                                       : Player(TheSetup().clip1080, kClip1080Size));
        },
        false);
}

} // namespace

BENCHMARK(BM_FirstFrameAgainstGstPlay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_Playing1080pAgainstGstPlay)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Paused1080pAgainstGstPlay)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
