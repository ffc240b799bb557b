// The SubStation script reader against libass's ass_read_memory on the same generated 20,000-event
// Advanced SubStation script (UTF-8, override tags, several styles), and the writer's throughput.
#include "BenchScriptText.h"
#include "PeerRatioReporter.h"
#include "foundation/TMemoryObject.h"
#include "subtitles/scripts/TScriptControl.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <ass/ass.h>
}

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kEvents = 20000;

// The function-local static builds the script once on first use and shares it between the
// benchmarks, so generating it stays outside every timing.
const std::string& Script() {
    static const std::string script = BenchScriptText("the benchmark script", kEvents);
    return script;
}

void BM_TScriptControlParse(benchmark::State& state) {
    const std::string& bytes = Script();
    for (auto _ : state) {
        TScriptControl script;
        // Each iteration checks that all 20,000 events were read; on a failure the benchmark is
        // skipped rather than timing a partial read.
        if (!script.Parse(bytes, 0) || script.Events.Count != kEvents) {
            state.SkipWithError("the script was not read");
            break;
        }
        benchmark::DoNotOptimize(script.Events.Head);
    }
    // Bytes processed is the iterations times the script's size, so the report shows the reading
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_LibassReadMemory(benchmark::State& state) {
    const std::string& bytes = Script();
    ASS_Library* library = ass_library_init();
    ass_set_message_cb(
        library, [](int, const char*, va_list, void*) {}, nullptr); // no log per read
    // The buffer gets its capacity here, so the refresh inside the loop copies into it without
    // reallocating; that copy is part of libass's timed time.
    std::vector<char> copy(bytes.begin(), bytes.end());
    for (auto _ : state) {
        copy.assign(bytes.begin(), bytes.end()); // libass may parse its buffer in place
        ASS_Track* track = ass_read_memory(library, copy.data(), copy.size(), nullptr);
        if (!track || track->n_events != kEvents) {
            state.SkipWithError("libass did not read the script");
            break;
        }
        benchmark::DoNotOptimize(track->events);
        // The track is freed inside the timing, just as the reader's TScriptControl is destroyed
        // at the end of each timed iteration.
        ass_free_track(track);
    }
    ass_library_done(library);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_TScriptControlWrite(benchmark::State& state) {
    TScriptControl script;
    script.Parse(Script(), 0);
    TMemoryObject out(2048);
    for (auto _ : state) {
        script.Write(script.Styles, out);
        benchmark::DoNotOptimize(out.Data);
    }
    // out.Used after the loop is the size of the last write, counted once per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * out.Used);
    // As a rate counter, this is iterations times 20,000 divided by the elapsed time.
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEvents, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TScriptControlParse)->Apply(PeerRatioReporter::Repeated);
BENCHMARK(BM_LibassReadMemory)->Apply(PeerRatioReporter::Repeated);
BENCHMARK(BM_TScriptControlWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Only the parse and libass's read are paired, with the ratio 0.5; the write benchmark is
    // reported on its own.
    return PeerRatioReporter::Main(argc, argv, {{"BM_TScriptControlParse", "BM_LibassReadMemory", 0.5}});
}
