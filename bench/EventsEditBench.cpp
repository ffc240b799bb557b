// Editing a whole 20,000-event script in the editor: Replace All of a word through the find engine,
// and shifting every event by 1.5 s through the multi-event editor; each edit must rebuild the grid's
// rows exactly once, and after each benchmark's runs every one of the 20,000 events must show the last
// edit (the benchmark fails otherwise). Against the same text work on the script file: sed replacing
// the word on every line, and awk (sed has no arithmetic) adding 1.5 s to the start and end of every
// event line, each checked the same way on the file. sed and awk run as processes: their start is
// measured apart on an empty file and taken off their time for the ratio.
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
#include <sstream>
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
        EmptyPath = folder_ / "empty.ssa";
        std::ofstream(EmptyPath, std::ios::binary).flush();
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
    std::string EmptyPath; // for the start of sed and awk on no input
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
// An edit rebuilt the grid's rows other than once, or left events unchanged.
bool editWrong = false;

// Stops the benchmark with the error, and the program's answer becomes a failure.
void Fail(benchmark::State& state, const std::string& error) {
    editWrong = true;
    state.SkipWithError(error.c_str());
}

// What a Replace All pass finds and puts in: "dialogue" becomes "talk" and the next pass puts it
// back, so that every pass replaces as many. It lives across the benchmark's runs, each of which
// starts its loop again.
class WordSwap {
public:
    std::pair<std::string, std::string> Next() {
        swapped_ = !swapped_;
        return {Other(), Current()};
    }
    // The word the last pass put in.
    std::string Current() const { return swapped_ ? "talk" : "dialogue"; }
    std::string Other() const { return swapped_ ? "dialogue" : "talk"; }

private:
    bool swapped_ = false;
};
WordSwap editorWords; // of the editor's script
WordSwap fileWords;   // of sed's file
// Whether the events stand shifted by +1.5 s: shifts go +1.5 s and -1.5 s by turns across the
// benchmark's runs, so that no time goes below 0.
bool editorShifted = false;
bool fileShifted = false;
constexpr int kShiftMs = 1500;

// Event i's times as the fixture writes them, shifted or not.
int32_t StartOf(int i, bool shifted) {
    return i * 1000 + (shifted ? kShiftMs : 0);
}
int32_t EndOf(int i, bool shifted) {
    return StartOf(i, shifted) + 800;
}

// The events the grid shows with the word in their text.
int RowsWithWord(const std::string& word) {
    const TEventsGridModel& model = editing->Listing().Model();
    const QString text = QString::fromStdString(word);
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        count +=
            model.data(model.index(row, TEventsGridModel::kText), Qt::DisplayRole).toString().contains(text)
                ? 1
                : 0;
    }
    return count;
}

// The events the grid shows at their shifted (or first) times.
int RowsAtTimes(bool shifted) {
    const TEventsGridModel& model = editing->Listing().Model();
    int count = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        count += model.ShownTime(row, TEventsGridModel::kStart) == StartOf(row, shifted) &&
                         model.ShownTime(row, TEventsGridModel::kEnd) == EndOf(row, shifted)
                     ? 1
                     : 0;
    }
    return count;
}

// The script file's event lines ("Dialogue: Marked=0,start,end,...,Line <i> of the ...").
template <class Counted> int FileEventsWhere(Counted counted) {
    std::ifstream file(editing->ScriptPath, std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(file, line);) {
        count += line.rfind("Dialogue:", 0) == 0 && counted(line) ? 1 : 0;
    }
    return count;
}

int32_t ParseTime(const std::string& text) {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    return std::sscanf(text.c_str(), "%d:%d:%d.%d", &hours, &minutes, &seconds, &hundredths) == 4
               ? ((hours * 60 + minutes) * 60 + seconds) * 1000 + hundredths * 10
               : -1;
}

// Whether the event line's times are those of its event ("Line <i>"), shifted or not.
bool LineAtTimes(const std::string& line, bool shifted) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    const std::size_t number = line.find("Line ");
    if (fields.size() < 10 || number == std::string::npos) {
        return false;
    }
    const int i = std::atoi(line.c_str() + number + 5);
    return ParseTime(fields[1]) == StartOf(i, shifted) && ParseTime(fields[2]) == EndOf(i, shifted);
}

// Fails the benchmark unless all the events were changed.
void CheckAllChanged(benchmark::State& state, int changed, const char* what) {
    if (changed != kEvents) {
        Fail(state, std::string(what) + ": " + std::to_string(changed) + " of the " +
                        std::to_string(kEvents) + " events show the last edit");
    }
}

// Runs the command; the benchmark stops with an error when it fails.
bool Run(benchmark::State& state, const std::string& command) {
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError(("failed: " + command).c_str());
        return false;
    }
    return true;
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
    Fail(state, "one edit rebuilt the grid " + std::to_string(rebuilds) + " times");
    return false;
}

void BM_EditorReplaceAll(benchmark::State& state) {
    TFindAction action;
    action.Replace = action.ReplaceAll = true;
    for (auto _ : state) {
        std::tie(action.FindText, action.ReplaceText) = editorWords.Next();
        if (!EditRebuildingOnce(state, [&action] { editing->Listing().FindEngine().FindReplace(action); })) {
            return;
        }
    }
    CheckAllChanged(state, RowsWithWord(editorWords.Current()), "Replace All");
}

std::string SedCommand(const std::string& word, const std::string& replacement, const std::string& path) {
    return "sed -i 's/" + word + "/" + replacement + "/g' " + path;
}

void BM_SedReplaceAll(benchmark::State& state) {
    for (auto _ : state) {
        const auto [word, replacement] = fileWords.Next();
        if (!Run(state, SedCommand(word, replacement, editing->ScriptPath))) {
            return;
        }
    }
    const std::string word = fileWords.Current();
    CheckAllChanged(state, FileEventsWhere([&word](const std::string& line) {
                        return line.find(word) != std::string::npos;
                    }),
                    "sed");
}

// sed's start: the same command on an empty file.
void BM_SedStart(benchmark::State& state) {
    for (auto _ : state) {
        if (!Run(state, SedCommand("dialogue", "talk", editing->EmptyPath))) {
            return;
        }
    }
}

void BM_EditorShiftAll(benchmark::State& state) {
    TEventsListing& listing = editing->Listing();
    TEventMultiEdit& multi = listing.MultiEdit();
    listing.Grid()->selectAll();
    listing.EditSelection();
    for (auto _ : state) {
        state.PauseTiming();
        listing.Grid()->selectAll();
        listing.UpdateEditors(false, false);
        // +1.5 s, then -1.5 s back, in steps of 0.5 s.
        for (int step = 0; step < 3; ++step) {
            multi.StepShift(!editorShifted);
        }
        editorShifted = !editorShifted;
        state.ResumeTiming();
        if (!EditRebuildingOnce(state, [&listing] { listing.Notify(TEventsListing::kMultiEdit, true); })) {
            return;
        }
    }
    CheckAllChanged(state, RowsAtTimes(editorShifted), "the shift");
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
    for (auto _ : state) {
        // +1.5 s, then -1.5 s back, as the editor does.
        if (!Run(state, AwkShiftCommand(fileShifted ? -kShiftMs : kShiftMs, editing->ScriptPath))) {
            return;
        }
        fileShifted = !fileShifted;
    }
    CheckAllChanged(state,
                    FileEventsWhere([](const std::string& line) { return LineAtTimes(line, fileShifted); }),
                    "awk");
}

// awk's start: the same command on an empty file.
void BM_AwkStart(benchmark::State& state) {
    for (auto _ : state) {
        if (!Run(state, AwkShiftCommand(kShiftMs, editing->EmptyPath))) {
            return;
        }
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
BENCHMARK(BM_SedStart)->Apply(PeerRatioReporter::Repeated)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AwkStart)->Apply(PeerRatioReporter::Repeated)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    const int result =
        PeerRatioReporter::Main(argc, argv,
                                {{"BM_EditorReplaceAll", "BM_SedReplaceAll", 2.0, true, "BM_SedStart"},
                                 {"BM_EditorShiftAll", "BM_AwkShiftAll", 2.0, true, "BM_AwkStart"}});
    if (editWrong) {
        std::fprintf(
            stderr,
            "FAILED: an edit did not rebuild the grid's rows exactly once or left events unchanged\n");
        return 1;
    }
    return result;
}
