// Moving one event of a 20,000-event script to its start: the last event's start typed as 0:00:00.50 in
// the events grid's in-place editor and Return pressed, while the events preview stands on that event's
// slot (where the click on its row put it), in the timed script and in a select over it. The event keeps
// its end, so from then on it is on screen through the whole script. An edit counts as done once the
// grid lists the event first and keeps it selected, the preview was rebuilt over the changed script and
// still stands on its slot, and the windows were painted; the benchmark fails otherwise. (The page the
// main window sends to the core half a second later is what bench_profile_send measures.) Between edits,
// untimed, the event is given its start back the same way. No peer: one edit aims at 0.3 s at most, and
// the ratio printed is the fastest edit's time over that yardstick.
#include "PeerRatioReporter.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TEventsPreview.h"
#include "platform/text/CodePage.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kEvents = 20000;
constexpr int kLastRow = kEvents - 1;
constexpr double kGoalMs = 300.0;
const QString kMovedStart = "0:00:00.50";
// The last event's own start: 20,000 s (the first starts at 1 s).
const QString kLastStart = "5:33:20.00";
const QString kLastText = "Line 19999 of the dialogue";

// The grid and the preview over the fixture profile, as the editor's main window holds them.
class Editor {
public:
    Editor() : listing_(shared_), preview_(shared_) {
        std::vector<TFixtureEvent> events;
        for (int i = 0; i < kEvents; ++i) {
            const int start = (i + 1) * 1000;
            events.push_back({start, start + 800, "Line " + std::to_string(i) + " of the dialogue"});
        }
        const std::string path = folder_ / "bench.zds";
        if (!WriteFixtureProfile(path, {{"Disc", 0, 0, false, {{"English", events, {{1, 0}}}}}}) ||
            !profile_.Load(plat::text::AnsiToWide(path), true, true)) {
            return;
        }
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr, nullptr, &preview_});
        listing_.SetDialogs(&dialogs_);
        listing_.resize(1200, 600);
        listing_.show();
        preview_.resize(1200, 200);
        preview_.show();
        shared_.RefreshProfileViews(nullptr);
        select_ = listing_.Cursor();
        ready_ = select_.ItemKind == TProfileCursor::kSelect && listing_.Model().rowCount() == kEvents;
    }
    bool Ready() const { return ready_; }

    // Opens the select, or the timed script under it, as a click in the profile's lists does.
    void Open(bool timedScript) {
        TProfileCursor item = select_;
        if (timedScript) {
            item.ItemKind = TProfileCursor::kTimedScript;
            item.Title = {};
            item.Select = {};
        }
        shared_.SelectionChanged(&item, true);
        shared_.OpenItem(&item);
    }

    // The last event back at its start if an edit moved it, its row clicked (the preview goes to its
    // slot), and the in-place editor of its start holding the new start.
    void Prepare() {
        if (Cell(0, TEventsGridModel::kText) == kLastText) {
            TypeStart(0, kLastStart);
            Commit();
        }
        listing_.SelectRow(kLastRow);
        listing_.Action("Ac_LocateEvent")->trigger();
        shownColumn_ = preview_.Grid()->currentColumn();
        TypeStart(kLastRow, kMovedStart);
    }

    // Return in the in-place editor, and the windows painted.
    void Commit() {
        QTest::keyClick(TimeEditor(), Qt::Key_Return);
        QApplication::processEvents();
    }

    // What is wrong after the edit; empty when the event is listed first and selected, and the preview
    // stands on the slot it showed.
    std::string Mistake() {
        if (Cell(0, TEventsGridModel::kText) != kLastText ||
            Cell(0, TEventsGridModel::kStart) != kMovedStart) {
            return "the first row shows \"" + Cell(0, TEventsGridModel::kText).toStdString() + "\" at " +
                   Cell(0, TEventsGridModel::kStart).toStdString();
        }
        if (listing_.CurrentRow() != 0 || listing_.SelectedRows() != std::vector<int>{0}) {
            return "the moved event's row is not the one selected";
        }
        if (preview_.Grid()->currentColumn() != shownColumn_) {
            return "the preview left the slot it showed";
        }
        return {};
    }

private:
    QString Cell(int row, int column) { return listing_.Model().index(row, column).data().toString(); }
    QLineEdit* TimeEditor() const { return listing_.findChild<QLineEdit*>("Ed_Time"); }

    // The row's start cell current, Space, and the time typed into its in-place editor.
    void TypeStart(int row, const QString& time) {
        listing_.Grid()->setCurrentIndex(listing_.Model().index(row, TEventsGridModel::kStart));
        listing_.Grid()->selectRow(row);
        listing_.Grid()->setCurrentIndex(listing_.Model().index(row, TEventsGridModel::kStart));
        QTest::keyClick(listing_.Grid(), Qt::Key_Space);
        TimeEditor()->selectAll();
        QTest::keyClicks(TimeEditor(), time);
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    ScriptedDialogs dialogs_;
    TEventsListing listing_;
    TEventsPreview preview_;
    TProfileCursor select_;
    int shownColumn_ = -1;
    bool ready_ = false;
};

Editor* editor = nullptr;
bool editWrong = false;

void MoveLastEventToStart(benchmark::State& state, bool timedScript) {
    editor->Open(timedScript);
    for (auto _ : state) {
        state.PauseTiming();
        editor->Prepare();
        state.ResumeTiming();
        editor->Commit();
        state.PauseTiming();
        const std::string mistake = editor->Mistake();
        state.ResumeTiming();
        if (!mistake.empty()) {
            editWrong = true;
            state.SkipWithError(mistake.c_str());
            return;
        }
    }
}

void BM_MoveEventInTimedScript(benchmark::State& state) {
    MoveLastEventToStart(state, true);
}

void BM_MoveEventInSelect(benchmark::State& state) {
    MoveLastEventToStart(state, false);
}

BENCHMARK(BM_MoveEventInTimedScript)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_MoveEventInSelect)->Apply(PeerRatioReporter::Repeated)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Editor bench;
    if (!bench.Ready()) {
        std::fprintf(stderr, "the grid did not list the profile's %d events\n", kEvents);
        return 1;
    }
    editor = &bench;
    const int result = PeerRatioReporter::Main(argc, argv,
                                               {{"BM_MoveEventInTimedScript", {}, 1.0, true, {}, kGoalMs},
                                                {"BM_MoveEventInSelect", {}, 1.0, true, {}, kGoalMs}});
    if (editWrong) {
        std::fprintf(stderr, "FAILED: an edit left the grid or the preview wrong\n");
        return 1;
    }
    return result;
}
