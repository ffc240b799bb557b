// The playlist window showing a queue of 10,000 items: the grid bound to the list, its number column sized
// and the window painted (offscreen); and the same after reading the queue from a playlist file. No peer:
// the figures stand alone.
#include "player/dialogs/playlist/IPlaylistHost.h"
#include "player/dialogs/playlist/TPlaylist.h"
#include "player/dialogs/playlist/TPlaylistModel.h"
#include "player/model/playlist/TPlayList.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kItems = 10000;

// The main window's side reduced to the queue and two files in a folder of the run's own.
class BenchHost : public IPlaylistHost {
public:
    explicit BenchHost(const QString& root) : root_(root.toStdU16String()) {}
    TPlayList& PlayQueue() override { return queue; }
    std::u16string PlayingFile() override { return {}; }
    void StopPlayback() override {}
    void PlayQueueItem(int32_t) override {}
    int32_t MediaDuration(const std::u16string&) override { return 0; }
    int32_t FileType(const std::u16string&) override { return 1; }
    bool ShiftHeld() override { return false; }
    void SetShortcutsEnabled(bool) override {}
    void LoadFormPosition(QWidget*) override {}
    void SaveFormPosition(const QWidget*) override {}
    std::string SettingsFile() override {
        return QString::fromStdU16String(root_ + u"/Tovrin.ini").toStdString();
    }
    void ShowFileManager() override {}
    void ShowMediaFileInfo(const std::u16string&) override {}
    bool AskYesNo(const QString&) override { return false; }
    std::optional<std::u16string> ChoosePlaylistFile(bool) override { return std::nullopt; }

    TPlayList queue;

private:
    std::u16string root_;
};

void BM_ShowTenThousandItems(benchmark::State& state) {
    QTemporaryDir root;
    BenchHost host(root.path());
    TPlaylist window(host);
    for (int i = 0; i < kItems; ++i) {
        const std::u16string path =
            u"/media/clips/clip number " + QString::number(i).toStdU16String() + u".mp4";
        host.queue.AddFile(path.c_str(), nullptr, i * 1000, nullptr, 1, nullptr, false);
    }
    window.resize(480, 600);
    window.show();
    for (auto _ : state) {
        window.RefreshGrid();
        benchmark::DoNotOptimize(window.grab());
    }
    if (window.Model().rowCount() != kItems) {
        state.SkipWithError("the grid does not show every item");
    }
    state.counters["items"] = kItems;
    host.queue.Delete(-1); // the run's file stays small
}
BENCHMARK(BM_ShowTenThousandItems)->Unit(benchmark::kMillisecond);

// The same queue read from its playlist file into the window and painted.
void BM_OpenTenThousandItemFile(benchmark::State& state) {
    QTemporaryDir root;
    BenchHost host(root.path());
    TPlaylist window(host);
    for (int i = 0; i < kItems; ++i) {
        const std::u16string path =
            u"/media/clips/clip number " + QString::number(i).toStdU16String() + u".mp4";
        host.queue.AddFile(path.c_str(), nullptr, i * 1000, nullptr, 1, nullptr, false);
    }
    const std::u16string file = (root.path() + "/big.tovwsx").toStdU16String();
    if (!window.SaveList(file.c_str())) {
        state.SkipWithError("the playlist file cannot be written");
        return;
    }
    window.resize(480, 600);
    window.show();
    for (auto _ : state) {
        window.LoadList(file.c_str());
        benchmark::DoNotOptimize(window.grab());
    }
    if (window.Model().rowCount() != kItems) {
        state.SkipWithError("the grid does not show every item");
    }
    host.queue.Delete(-1);
}
BENCHMARK(BM_OpenTenThousandItemFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
