// The playlist window showing a queue of 10,000 items: the grid bound to the list, its number column sized
// and the window painted (offscreen), as after a playlist file was opened. No peer: the figure stands alone.
#include "player/dialogs/playlist/IPlaylistHost.h"
#include "player/dialogs/playlist/TPlaylist.h"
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
    std::string SettingsFile() override { return QString::fromStdU16String(root_ + u"/Tovrin.ini").toStdString(); }
    std::u16string ActivePlaylistFile() override { return root_ + u"/ActPlayList.last"; }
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
    for (int i = 0; i < kItems; ++i) {
        const std::u16string path = u"/media/clips/clip number " + QString::number(i).toStdU16String() + u".mp4";
        host.queue.AddFile(path.c_str(), nullptr, i * 1000, nullptr, 1, nullptr, false);
    }
    TPlaylist window(host);
    window.resize(480, 600);
    window.show();
    for (auto _ : state) {
        window.RefreshGrid();
        benchmark::DoNotOptimize(window.grab());
    }
    state.counters["items"] = kItems;
    host.queue.Delete(-1); // the run's file stays small
}
BENCHMARK(BM_ShowTenThousandItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
