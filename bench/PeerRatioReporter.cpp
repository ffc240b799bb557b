/*
 * Keeps, for each benchmark, the fastest per-iteration CPU and wall-clock times among its
 * successful repetitions while the console table is printed. Once all runs end, it prints one line
 * per Comparison setting our time against the peer's, the peer's less its start, or a fixed
 * yardstick. Main adds random interleaving to the command line, runs the registered benchmarks
 * through this reporter and so triggers the ReportRuns and Finalize calls.
 */
#include "PeerRatioReporter.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <utility>

namespace {

// Used as the "min" statistic; an empty list gives 0 rather than dereferencing an end iterator.
double Minimum(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Time per iteration of one repetition, in milliseconds.
double PerIteration(const benchmark::BenchmarkReporter::Run& run, double accumulatedSeconds) {
    // For example, 0.2 s accumulated over 40 iterations gives 5 ms; zero iterations gives 0
    // instead of dividing by zero.
    return run.iterations == 0 ? 0.0 : accumulatedSeconds * 1e3 / static_cast<double>(run.iterations);
}

} // namespace

PeerRatioReporter::PeerRatioReporter(std::vector<Comparison> comparisons)
    : Comparisons(std::move(comparisons)) {}

void PeerRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> aggregates;
    for (const Run& run : runs) {
        // Aggregate rows are only kept for display; errored repetitions are neither shown as
        // fastest nor counted.
        if (run.run_type == Run::RT_Aggregate) {
            aggregates.push_back(run);
        } else if (!run.error_occurred) {
            const double cpu = PerIteration(run, run.cpu_accumulated_time);
            const double wall = PerIteration(run, run.real_accumulated_time);
            // The first repetition inserts itself with a count of 1; later ones keep each minimum
            // separately, so the CPU and wall minima may come from different repetitions.
            const auto [fastest, first] =
                FastestRuns.try_emplace(run.run_name.function_name, Fastest{cpu, wall, 1});
            if (!first) {
                fastest->second = {std::min(fastest->second.cpu, cpu), std::min(fastest->second.wall, wall),
                                   fastest->second.repetitions + 1};
            }
        }
    }
    // Unrepeated benchmarks have no aggregates, so their raw runs are shown instead.
    ConsoleReporter::ReportRuns(aggregates.empty() ? runs : aggregates);
}

const PeerRatioReporter::Fastest* PeerRatioReporter::Find(const std::string& name) const {
    const auto found = FastestRuns.find(name);
    return found == FastestRuns.end() ? nullptr : &found->second;
}

void PeerRatioReporter::PrintComparison(std::ostream& out, const Comparison& c) const {
    const bool yardstick = c.yardstickMs > 0.0;
    const Fastest* ours = Find(c.ours);
    // With a yardstick the peer and its start are not looked up at all.
    const Fastest* peer = yardstick ? nullptr : Find(c.peer);
    const Fastest* start = c.peerStart.empty() || yardstick ? nullptr : Find(c.peerStart);
    const auto time = [&c](const Fastest* fastest) { return c.wallClock ? fastest->wall : fastest->cpu; };
    // A missing peer time, or a peer time of zero, would make the ratio meaningless, so the line
    // says "not measured" instead.
    if (ours == nullptr || (!yardstick && (peer == nullptr || time(peer) <= 0.0)) ||
        (!c.peerStart.empty() && start == nullptr)) {
        out << "  " << c.ours << (yardstick ? "" : " / " + c.peer) << ": not measured\n";
        return;
    }
    const auto figure = [&out, &time](const std::string& name, const Fastest* fastest) {
        out << name << ' ' << std::fixed << std::setprecision(3) << time(fastest) << " ms (of "
            << fastest->repetitions << ")";
    };
    out << "  ";
    figure(c.ours, ours);
    out << " / ";
    if (yardstick) {
        out << "the yardstick of " << std::fixed << std::setprecision(3) << c.yardstickMs << " ms";
    } else {
        figure(c.peer, peer);
    }
    // With ours 30 ms, peer 50 ms and start 20 ms: 0.6 with the start, then peerWork is 30 ms,
    // giving a ratio of 1.
    double peerWork = yardstick ? c.yardstickMs : time(peer);
    if (start != nullptr) {
        peerWork = time(peer) - time(start);
        out << " = " << std::defaultfloat << std::setprecision(3) << time(ours) / time(peer)
            << " with the peer's start;\n    less the peer's start ";
        figure(c.peerStart, start);
        // A start at least as slow as the whole peer run leaves no work to divide by.
        if (peerWork <= 0.0) {
            out << ": the peer's work is lost in its start's spread, no ratio\n";
            return;
        }
        out << ": " << std::fixed << std::setprecision(3) << time(ours) << " ms / " << peerWork << " ms";
    }
    const double ratio = time(ours) / peerWork;
    // With a goal of 0.5, a ratio of 0.4 prints "met" and 0.6 prints "NOT MET".
    out << " = " << std::defaultfloat << std::setprecision(3) << ratio << ", "
        << (c.wallClock ? "wall-clock" : "CPU") << " time (goal at most " << std::fixed
        << std::setprecision(2) << c.goal << ": " << (ratio <= c.goal ? "met" : "NOT MET") << ")\n";
}

void PeerRatioReporter::Finalize() {
    // The base class prints its table first, so the comparisons follow it.
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\nFastest repetition of each, time per iteration (of the repetitions that ran, interleaved):\n";
    for (const Comparison& c : Comparisons) {
        PrintComparison(out, c);
    }
    out.flush();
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
    // Initialize strips the flags it knows and lowers count; anything left is unrecognized and
    // ends the program with status 1.
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    PeerRatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
