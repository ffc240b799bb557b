#include "PeerRatioReporter.h"

#include <algorithm>
#include <utility>

namespace {

double Minimum(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Time per iteration of one repetition, in milliseconds.
double PerIteration(const benchmark::BenchmarkReporter::Run& run, double accumulatedSeconds) {
    return run.iterations == 0 ? 0.0 : accumulatedSeconds * 1e3 / static_cast<double>(run.iterations);
}

} // namespace

PeerRatioReporter::PeerRatioReporter(std::vector<Comparison> comparisons)
    : Comparisons(std::move(comparisons)) {}

void PeerRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> aggregates;
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Aggregate) {
            aggregates.push_back(run);
        } else if (!run.error_occurred) {
            const double cpu = PerIteration(run, run.cpu_accumulated_time);
            const double wall = PerIteration(run, run.real_accumulated_time);
            const auto [fastest, first] =
                FastestRuns.try_emplace(run.run_name.function_name, Fastest{cpu, wall, 1});
            if (!first) {
                fastest->second = {std::min(fastest->second.cpu, cpu), std::min(fastest->second.wall, wall),
                                   fastest->second.repetitions + 1};
            }
        }
    }
    ConsoleReporter::ReportRuns(aggregates.empty() ? runs : aggregates);
}

const PeerRatioReporter::Fastest* PeerRatioReporter::Find(const std::string& name) const {
    const auto found = FastestRuns.find(name);
    return found == FastestRuns.end() ? nullptr : &found->second;
}

void PeerRatioReporter::PrintComparison(std::FILE* out, const Comparison& c) const {
    const Fastest* ours = Find(c.ours);
    const Fastest* peer = Find(c.peer);
    const Fastest* start = c.peerStart.empty() ? nullptr : Find(c.peerStart);
    const auto time = [&c](const Fastest* fastest) { return c.wallClock ? fastest->wall : fastest->cpu; };
    if (ours == nullptr || peer == nullptr || time(peer) <= 0.0 ||
        (!c.peerStart.empty() && start == nullptr)) {
        std::fprintf(out, "  %s / %s: not measured\n", c.ours.c_str(), c.peer.c_str());
        return;
    }
    const char* kind = c.wallClock ? "wall-clock" : "CPU";
    std::fprintf(out, "  %s %.3f ms (%d runs) / %s %.3f ms (%d runs)", c.ours.c_str(), time(ours),
                 ours->repetitions, c.peer.c_str(), time(peer), peer->repetitions);
    double peerWork = time(peer);
    if (start != nullptr) {
        peerWork = time(peer) - time(start);
        std::fprintf(out, " = %.3g with the peer's start;\n    less the peer's start %s %.3f ms (%d runs):",
                     time(ours) / time(peer), c.peerStart.c_str(), time(start), start->repetitions);
        if (peerWork <= 0.0) {
            std::fprintf(out, " the peer's work is lost in its start's spread: no ratio\n");
            return;
        }
        std::fprintf(out, " %.3f ms / %.3f ms", time(ours), peerWork);
    }
    const double ratio = time(ours) / peerWork;
    std::fprintf(out, " = %.3g, %s time (goal at most %.2f: %s)\n", ratio, kind, c.goal,
                 ratio <= c.goal ? "met" : "NOT MET");
}

void PeerRatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(
        out, "\nFastest repetition of each, time per iteration (the repetitions that ran, interleaved):\n");
    for (const Comparison& c : Comparisons) {
        PrintComparison(out, c);
    }
    std::fflush(out);
}

void PeerRatioReporter::Repeated(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(kRepetitions)
        ->MinTime(kRepetitionSeconds)
        ->ComputeStatistics("min", Minimum)
        ->Unit(benchmark::kMillisecond);
}

int PeerRatioReporter::Main(int argc, char** argv, std::vector<Comparison> comparisons) {
    // The program's own arguments come last, so they can turn interleaving off again.
    std::vector<char*> args{argv[0], const_cast<char*>("--benchmark_enable_random_interleaving=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    PeerRatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
