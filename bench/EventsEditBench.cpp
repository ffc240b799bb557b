// Editing a whole 20,000-event script in the editor: Replace All of a word through the find engine,
// and shifting every event by 1.5 s through the multi-event editor, each ending with the grid's rows
// rebuilt once. Against sed doing the same text work on the script file: the word replaced on every
// line, and the two time fields of every event line rewritten.
#include "PeerRatioReporter.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/IEditToolDialogs.h"
#include "editor/ui/TEventMultiEdit.h"
#include "editor/ui/TEventsFindReplace.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "platform/text/CodePage.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kEvents = 20000;

class QuietToolDialogs : public IEditToolDialogs {
public:
    void ShowMessage(QWidget*, std::u16string_view, std::u16string_view, bool) override {}
    void RunModal(QDialog&) override {}
};

// The editor's grid over the fixture profile's select, and the script's text in a file for sed.
class Editing {
public:
    Editing() : listing_(shared_) {
        std::vector<TFixtureEvent> events;
        for (int i = 0; i < kEvents; ++i) {
            events.push_back({i * 1000, i * 1000 + 800, "Line " + std::to_string(i) + " of the dialogue"});
        }
        const std::string path = folder_ / "bench.zds";
        const auto script =
            WriteFixtureProfile(path, {{"Disc", 0, 0, false, {{"English", events, {{1, 0}}}}}})
                ? MemberBytes(path, "1-English.ssa")
                : std::nullopt;
        if (!script || !profile_.Load(plat::text::AnsiToWide(path), true, true)) {
            return;
        }
        ScriptPath = folder_ / "script.ssa";
        std::ofstream(ScriptPath, std::ios::binary) << *script;
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
        listing_.SetDialogs(&dialogs_);
        listing_.SetToolDialogs(&tools_);
        listing_.resize(1200, 720);
        listing_.show();
        shared_.RefreshProfileViews(nullptr);
        QObject::connect(&listing_.Model(), &QAbstractItemModel::modelReset, [this] { ++Rebuilds; });
        ready_ = listing_.Model().rowCount() == kEvents;
    }
    bool Ready() const { return ready_; }
    TEventsListing& Listing() { return listing_; }

    std::string ScriptPath;
    int Rebuilds = 0;

private:
    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    ScriptedDialogs dialogs_;
    QuietToolDialogs tools_;
    TEventsListing listing_;
    bool ready_ = false;
};

Editing* editing = nullptr;

// Runs the command; the benchmark stops with an error when it fails.
void Run(benchmark::State& state, const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError(("failed: " + command).c_str());
    }
}

void ReportRebuilds(benchmark::State& state, int before) {
    state.counters["grid_rebuilds_per_edit"] =
        static_cast<double>(editing->Rebuilds - before) / static_cast<double>(state.iterations());
}

void BM_EditorReplaceAll(benchmark::State& state) {
    TFindAction action;
    action.Replace = action.ReplaceAll = true;
    bool back = false;
    const int before = editing->Rebuilds;
    for (auto _ : state) {
        // Every other pass puts the word back, so each pass replaces as many.
        action.FindText = back ? "talk" : "dialogue";
        action.ReplaceText = back ? "dialogue" : "talk";
        back = !back;
        editing->Listing().FindEngine().FindReplace(action);
    }
    ReportRebuilds(state, before);
}

void BM_SedReplaceAll(benchmark::State& state) {
    bool back = false;
    for (auto _ : state) {
        Run(state, back ? "sed -i 's/talk/dialogue/g' " + editing->ScriptPath
                        : "sed -i 's/dialogue/talk/g' " + editing->ScriptPath);
        back = !back;
    }
}

void BM_EditorShiftAll(benchmark::State& state) {
    TEventsListing& listing = editing->Listing();
    TEventMultiEdit& multi = listing.MultiEdit();
    listing.Grid()->selectAll();
    listing.EditSelection();
    bool back = false;
    const int before = editing->Rebuilds;
    for (auto _ : state) {
        state.PauseTiming();
        listing.Grid()->selectAll();
        listing.UpdateEditors(false, false);
        // +1.5 s, then -1.5 s back.
        for (int step = 0; step < 3; ++step) {
            multi.StepShift(!back);
        }
        back = !back;
        state.ResumeTiming();
        listing.Notify(TEventsListing::kMultiEdit, true);
    }
    ReportRebuilds(state, before);
}

void BM_SedShiftAll(benchmark::State& state) {
    for (auto _ : state) {
        Run(state, "sed -E -i 's/^Dialogue: ([^,]*),([^,]*),([^,]*),/Dialogue: \\1,\\3,\\2,/' " +
                       editing->ScriptPath);
    }
}

BENCHMARK(BM_EditorReplaceAll)
    ->Apply(PeerRatioReporter::Repeated)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SedReplaceAll)->Apply(PeerRatioReporter::Repeated)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorShiftAll)
    ->Apply(PeerRatioReporter::Repeated)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SedShiftAll)->Apply(PeerRatioReporter::Repeated)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Editing bench;
    if (!bench.Ready()) {
        std::fprintf(stderr, "the grid did not list the profile's %d events\n", kEvents);
        return 1;
    }
    editing = &bench;
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_EditorReplaceAll", "BM_SedReplaceAll", 2.0, true},
                                    {"BM_EditorShiftAll", "BM_SedShiftAll", 2.0, true}});
}
