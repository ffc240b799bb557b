// Repainting one screen of the events grid while scrolling through a 20,000-event script: each
// iteration scrolls the grid one page further and repaints its rows, with the grid's own drawing
// (shading, colours, per-text fonts). Against a plain QTableView over a string model of the same cells,
// of the same size, row height and column widths.
#include "PeerRatioReporter.h"
#include "editor/TShared.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "platform/text/CodePage.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/profiles/TDVDProfile.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kEvents = 20000;
constexpr QSize kGridSize(1200, 720);

// The cells as text, one string each.
class StringModel : public QAbstractTableModel {
public:
    StringModel(std::vector<QStringList> rows, QStringList headers)
        : rows_(std::move(rows)), headers_(std::move(headers)) {}
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(headers_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole
                   ? QVariant(rows_[static_cast<std::size_t>(index.row())][index.column()])
                   : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return role == Qt::DisplayRole && orientation == Qt::Horizontal ? QVariant(headers_[section])
                                                                        : QVariant();
    }

private:
    std::vector<QStringList> rows_;
    QStringList headers_;
};

// The editor's grid over the fixture profile's select, and the plain view over a copy of its cells.
class Grids {
public:
    Grids() : listing_(shared_) {
        std::vector<TFixtureEvent> events;
        for (int i = 0; i < kEvents; ++i) {
            events.push_back({i * 1000, i * 1000 + 800, "Line " + std::to_string(i) + " of the dialogue"});
        }
        const std::string path = folder_ / "bench.zds";
        if (!WriteFixtureProfile(path, {{"Disc", 0, 0, false, {{"English", events, {{1, 0}}}}}}) ||
            !profile_.Load(plat::text::AnsiToWide(path), true, true)) {
            return;
        }
        shared_.SetDocument(&profile_);
        shared_.SetViews({&main_, &listing_, nullptr, nullptr});
        listing_.resize(kGridSize);
        listing_.show();
        shared_.RefreshProfileViews(nullptr);
        ready_ = listing_.Model().rowCount() == kEvents;
        MakePlainView();
    }
    bool Ready() const { return ready_; }
    QTableView& Ours() { return *listing_.Grid(); }
    QTableView& Plain() { return plain_; }

private:
    void MakePlainView() {
        const TEventsGridModel& model = listing_.Model();
        std::vector<QStringList> rows;
        rows.reserve(static_cast<std::size_t>(model.rowCount()));
        QStringList headers;
        for (int column = 0; column < model.columnCount(); ++column) {
            headers << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        for (int row = 0; row < model.rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(); ++column) {
                cells << model.index(row, column).data().toString();
            }
            rows.push_back(cells);
        }
        strings_ = std::make_unique<StringModel>(std::move(rows), headers);
        plain_.setModel(strings_.get());
        plain_.verticalHeader()->setDefaultSectionSize(Ours().verticalHeader()->defaultSectionSize());
        plain_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        for (int column = 0; column < model.columnCount(); ++column) {
            plain_.setColumnWidth(column, Ours().columnWidth(column));
        }
        plain_.resize(Ours().size());
        plain_.show();
    }

    TestFolder folder_;
    TDVDProfile profile_;
    TShared shared_;
    RecordingMainView main_;
    TEventsListing listing_;
    std::unique_ptr<StringModel> strings_;
    QTableView plain_;
    bool ready_ = false;
};

Grids* grids = nullptr;

// One page further (back to the top at the end), then the rows on screen painted into a picture of the
// viewport (the offscreen platform does not paint windows it does not show).
void ScrollAndRepaint(QTableView& view) {
    static QImage picture;
    if (picture.size() != view.viewport()->size()) {
        picture = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    QScrollBar* bar = view.verticalScrollBar();
    const int next = bar->value() + bar->pageStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    view.viewport()->render(&picture);
}

void BM_EventsGridScrollPaint(benchmark::State& state) {
    for (auto _ : state) {
        ScrollAndRepaint(grids->Ours());
    }
}

void BM_PlainTableViewScrollPaint(benchmark::State& state) {
    for (auto _ : state) {
        ScrollAndRepaint(grids->Plain());
    }
}

BENCHMARK(BM_EventsGridScrollPaint)->Apply(PeerRatioReporter::Repeated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainTableViewScrollPaint)->Apply(PeerRatioReporter::Repeated)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Grids bench;
    if (!bench.Ready()) {
        std::fprintf(stderr, "the grid did not list the profile's %d events\n", kEvents);
        return 1;
    }
    grids = &bench;
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_EventsGridScrollPaint", "BM_PlainTableViewScrollPaint", 1.5}});
}
