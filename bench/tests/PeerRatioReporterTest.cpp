// The reporter's figures: each benchmark's fastest repetition with the number of repetitions that ran
// (failed ones left out), the ratio of ours to the peer's, and, when the peer's start is measured, the
// ratio to the peer's time less its start, with the ratio including it beside it; without a peer, the
// ratio to a fixed time.
#include "bench/PeerRatioReporter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// One repetition of the benchmark taking `ms` per iteration of wall-clock and CPU time.
Run Repetition(const std::string& name, double ms, bool failed = false) {
    Run run;
    run.run_name.function_name = name;
    run.iterations = 4;
    run.real_accumulated_time = ms * 4 / 1000;
    run.cpu_accumulated_time = ms * 4 / 1000;
    run.error_occurred = failed;
    return run;
}

// The comparisons' lines the reporter prints after the benchmarks' runs.
std::string Printed(const std::vector<PeerRatioReporter::Comparison>& comparisons,
                    const std::vector<std::vector<Run>>& benchmarks) {
    PeerRatioReporter reporter(comparisons);
    std::ostringstream out;
    std::ostringstream errors;
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&errors);
    for (const std::vector<Run>& runs : benchmarks) {
        reporter.ReportRuns(runs);
    }
    out.str("");
    reporter.Finalize();
    return out.str();
}

TEST(PeerRatioReporterTest, RatiosOfTheFastestRepetitionsSayHowManyRan) {
    const std::string printed =
        Printed({{"BM_Ours", "BM_Peer", 0.5, true}},
                {{Repetition("BM_Ours", 3.0), Repetition("BM_Ours", 2.0), Repetition("BM_Ours", 1.0, true)},
                 {Repetition("BM_Peer", 8.0), Repetition("BM_Peer", 5.0)}});
    EXPECT_NE(
        printed.find("  BM_Ours 2.000 ms (of 2) / BM_Peer 5.000 ms (of 2) = 0.4, wall-clock time (goal at "
                     "most 0.50: met)\n"),
        std::string::npos)
        << printed;
}

TEST(PeerRatioReporterTest, ThePeersStartIsTakenOffItsTime) {
    struct Case {
        double peerStartMs;
        const char* expected; // after "BM_Ours 2.000 ms (of 1) / BM_Peer 6.000 ms (of 1) = 0.333 with the
                              // peer's start;\n    less the peer's start "
    };
    const Case cases[] = {
        {4.0,
         "BM_PeerStart 4.000 ms (of 1): 2.000 ms / 2.000 ms = 1, CPU time (goal at most 0.50: NOT MET)\n"},
        {5.0,
         "BM_PeerStart 5.000 ms (of 1): 2.000 ms / 1.000 ms = 2, CPU time (goal at most 0.50: NOT MET)\n"},
        {1.0, "BM_PeerStart 1.000 ms (of 1): 2.000 ms / 5.000 ms = 0.4, CPU time (goal at most 0.50: met)\n"},
        {6.0, "BM_PeerStart 6.000 ms (of 1): the peer's work is lost in its start's spread, no ratio\n"},
        {7.0, "BM_PeerStart 7.000 ms (of 1): the peer's work is lost in its start's spread, no ratio\n"},
    };
    for (const Case& c : cases) {
        const std::string printed = Printed({{"BM_Ours", "BM_Peer", 0.5, false, "BM_PeerStart"}},
                                            {{Repetition("BM_Ours", 2.0)},
                                             {Repetition("BM_Peer", 6.0)},
                                             {Repetition("BM_PeerStart", c.peerStartMs)}});
        EXPECT_NE(
            printed.find(std::string("  BM_Ours 2.000 ms (of 1) / BM_Peer 6.000 ms (of 1) = 0.333 with the "
                                     "peer's start;\n    less the peer's start ") +
                         c.expected),
            std::string::npos)
            << printed;
    }
}

// Without a peer, the fastest repetition is set against a fixed time; without a repetition that ran,
// there is no figure.
TEST(PeerRatioReporterTest, WithoutAPeerTheTimeIsSetAgainstTheYardstick) {
    struct Case {
        double fastestMs;
        const char* expected;
    };
    const Case cases[] = {
        {120.0, "  BM_Ours 120.000 ms (of 2) / the yardstick of 300.000 ms = 0.4, wall-clock time (goal at "
                "most 1.00: met)\n"},
        {450.0, "  BM_Ours 450.000 ms (of 2) / the yardstick of 300.000 ms = 1.5, wall-clock time (goal at "
                "most 1.00: NOT MET)\n"},
    };
    for (const Case& c : cases) {
        const std::string printed =
            Printed({{"BM_Ours", {}, 1.0, true, {}, 300.0}},
                    {{Repetition("BM_Ours", c.fastestMs + 10.0), Repetition("BM_Ours", c.fastestMs)}});
        EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    }
    const std::string failed =
        Printed({{"BM_Ours", {}, 1.0, true, {}, 300.0}}, {{Repetition("BM_Ours", 120.0, true)}});
    EXPECT_NE(failed.find("  BM_Ours: not measured\n"), std::string::npos) << failed;
}

TEST(PeerRatioReporterTest, AComparisonWithoutItsRunsIsNotMeasured) {
    const std::string printed = Printed({{"BM_Ours", "BM_Peer", 1.0, false, "BM_PeerStart"}},
                                        {{Repetition("BM_Ours", 2.0)}, {Repetition("BM_Peer", 6.0, true)}});
    EXPECT_NE(printed.find("BM_Ours / BM_Peer: not measured"), std::string::npos) << printed;
}

} // namespace
