#pragma once
// Runs a benchmark program that measures the system's code against peers on the same input, and
// prints, after the usual table, the ratio of the system's time to each peer's. Benchmarks given
// Repeated run kRepetitions times, the repetitions of all benchmarks interleaved at random, so that
// load on the machine falls on all of them alike; a ratio compares the fastest repetitions (CPU time
// per iteration, or wall-clock time for what runs in other processes), which load can only make
// slower, never faster. Each figure is printed with the number of repetitions that ran for it.
#include <benchmark/benchmark.h>

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

class PeerRatioReporter : public benchmark::ConsoleReporter {
public:
    static constexpr int kRepetitions = 15;
    // Time one repetition runs for at least, in seconds.
    static constexpr double kRepetitionSeconds = 0.1;

    // One ratio to print: the benchmark of the system's code, the peer's, and the highest ratio the
    // system's code aims at.
    struct Comparison {
        std::string ours;
        std::string peer;
        double goal;
        bool wallClock = false; // the benchmarks time child processes: their own CPU time is not ours
        // The peer's program run on an empty input: its start, which our side, running in this
        // process, does not pay. When given, the ratio sets our time against the peer's time less its
        // start, and the ratio with the start is printed beside it.
        std::string peerStart = {};
        // Where there is no peer: a fixed time the system's time is set against, in ms (the peer
        // and its start named stay empty).
        double yardstickMs = 0.0;
    };

    explicit PeerRatioReporter(std::vector<Comparison> comparisons);

    // Shows the aggregates of repeated benchmarks (median, minimum, ...), unrepeated ones as they ran,
    // and keeps each benchmark's fastest repetition.
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the ratios.
    void Finalize() override;

    // Repeats the benchmark for the comparison and adds the minimum to its aggregates (for Apply).
    static void Repeated(benchmark::internal::Benchmark* benchmark);
    // Runs the program's benchmarks (with its command line, which may override the repetitions)
    // with random interleaving, and prints the comparisons.
    static int Main(int argc, char** argv, std::vector<Comparison> comparisons);

private:
    struct Fastest {
        double cpu; // per iteration, in ms
        double wall;
        int repetitions; // that ran
    };
    // The benchmark's fastest time of the comparison's kind, printed with its repetitions; null when
    // it did not run.
    const Fastest* Find(const std::string& name) const;
    void PrintComparison(std::ostream& out, const Comparison& comparison) const;

    std::vector<Comparison> Comparisons;
    std::map<std::string, Fastest> FastestRuns; // benchmark name -> fastest repetition
};
