// Editing a whole 20,000-event script in the editor: Replace All of a word through the find engine,
// and shifting every event by 1.5 s through the multi-event editor; each edit must rebuild the grid's
// rows exactly once (the benchmark fails otherwise). Against the same text work on the script file:
// sed replacing the word on every line, and awk (sed has no arithmetic) adding 1.5 s to the start and
// end of every event line.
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
#include <tuple>
#include <utility>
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
// An edit rebuilt the grid's rows other than once.
bool rebuildCountWrong = false;

// What a Replace All pass finds and puts in: "dialogue" becomes "talk" and the next pass puts it
// back, so that every pass replaces as many. It lives across the benchmark's runs, each of which
// starts its loop again.
class WordSwap {
public:
    std::pair<std::string, std::string> Next() {
        swapped_ = !swapped_;
        return swapped_ ? std::pair<std::string, std::string>{"dialogue", "talk"}
                        : std::pair<std::string, std::string>{"talk", "dialogue"};
    }

private:
    bool swapped_ = false;
};
WordSwap editorWords; // of the editor's script
WordSwap fileWords;   // of sed's file

// Runs the command; the benchmark stops with an error when it fails.
void Run(benchmark::State& state, const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError(("failed: " + command).c_str());
    }
}

// Runs one edit; false, with the benchmark stopped in error, when it did not rebuild the grid's rows
// exactly once.
template <class Edit> bool EditRebuildingOnce(benchmark::State& state, Edit edit) {
    const int before = editing->Rebuilds;
    edit();
    const int rebuilds = editing->Rebuilds - before;
    if (rebuilds == 1) {
        return true;
    }
    rebuildCountWrong = true;
    state.SkipWithError(("one edit rebuilt the grid " + std::to_string(rebuilds) + " times").c_str());
    return false;
}

void BM_EditorReplaceAll(benchmark::State& state) {
    TFindAction action;
    action.Replace = action.ReplaceAll = true;
    for (auto _ : state) {
        std::tie(action.FindText, action.ReplaceText) = editorWords.Next();
        if (!EditRebuildingOnce(state, [&action] { editing->Listing().FindEngine().FindReplace(action); })) {
            break;
        }
    }
}

void BM_SedReplaceAll(benchmark::State& state) {
    for (auto _ : state) {
        const auto [word, replacement] = fileWords.Next();
        Run(state, "sed -i 's/" + word + "/" + replacement + "/g' " + editing->ScriptPath);
    }
}

void BM_EditorShiftAll(benchmark::State& state) {
    TEventsListing& listing = editing->Listing();
    TEventMultiEdit& multi = listing.MultiEdit();
    listing.Grid()->selectAll();
    listing.EditSelection();
    bool back = false;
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
        if (!EditRebuildingOnce(state, [&listing] { listing.Notify(TEventsListing::kMultiEdit, true); })) {
            break;
        }
    }
}

// awk adds `shift` ms to the start and end (fields 2 and 3) of every event line, times written as
// the script writes them (h:mm:ss.cc, none below 0), into a new file that replaces the script as
// sed -i does.
std::string AwkShiftCommand(int shift, const std::string& path) {
    return "awk -F, -v OFS=, -v shift=" + std::to_string(shift) +
           " 'function ms(t, p) { split(t, p, \":\"); return int((p[1] * 3600 + p[2] * 60 + p[3]) * 100 + "
           "0.5) * 10 }"
           " function hms(m) { if (m < 0) m = 0;"
           " return sprintf(\"%d:%02d:%02d.%02d\", int(m / 3600000), int(m / 60000) % 60, int(m / 1000) % 60,"
           " int(m / 10) % 100) }"
           " /^Dialogue:/ { $2 = hms(ms($2) + shift); $3 = hms(ms($3) + shift) } { print }' " +
           path + " > " + path + ".new && mv " + path + ".new " + path;
}

void BM_AwkShiftAll(benchmark::State& state) {
    bool back = false;
    for (auto _ : state) {
        // +1.5 s, then -1.5 s back, as the editor does.
        Run(state, AwkShiftCommand(back ? -1500 : 1500, editing->ScriptPath));
        back = !back;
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
BENCHMARK(BM_AwkShiftAll)->Apply(PeerRatioReporter::Repeated)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    const int result = PeerRatioReporter::Main(argc, argv,
                                               {{"BM_EditorReplaceAll", "BM_SedReplaceAll", 2.0, true},
                                                {"BM_EditorShiftAll", "BM_AwkShiftAll", 2.0, true}});
    if (rebuildCountWrong) {
        std::fprintf(stderr, "FAILED: an edit did not rebuild the grid's rows exactly once\n");
        return 1;
    }
    return result;
}
