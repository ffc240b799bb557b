// The file manager listing a folder of 20,000 files in details view, sorted by name (every row's
// four texts made), against `ls -l` of the same folder. ls runs as a process: its start is measured
// apart, listing an empty folder, and taken off its time for the ratio.
#include "PeerRatioReporter.h"
#include "player/dialogs/filemanager/FileListSort.h"
#include "player/dialogs/filemanager/ShellNamespace.h"
#include "player/dialogs/filemanager/TFileListModel.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace {

constexpr int kFiles = 20000;
QTemporaryDir* folder = nullptr;
QTemporaryDir* emptyFolder = nullptr;

void MakeFolder() {
    // The folders are static so they outlive this call and the pointers set here stay valid for
    // every benchmark run.
    static QTemporaryDir dir;
    const char* extensions[] = {".avi", ".mkv", ".mp3", ".txt", ".ogg"};
    for (int i = 0; i < kFiles; ++i) {
        // 7919 shares no factor with 20000, so i times 7919 mod 20000 visits every number from 0
        // to 19999 once: each name is unique and creation order differs from name order (i = 1
        // gives "file 7919.mp3").
        QFile file(dir.filePath(QStringLiteral("file %1%2").arg((i * 7919) % kFiles).arg(extensions[i % 5])));
        file.open(QIODevice::WriteOnly);
        // Sizes run from 0 to 99 bytes, so some files are empty.
        file.write(QByteArray(i % 100, 'x'));
    }
    folder = &dir;
    static QTemporaryDir empty;
    emptyFolder = &empty;
}

// Files ending in ".txt" get -1 and every other file gets 1.
int32_t KindOf(const QString& name) {
    return name.endsWith(".txt") ? -1 : 1;
}

void BM_FileManagerDetails(benchmark::State& state) {
    TFileListModel model;
    for (auto _ : state) {
        std::vector<ShellItem> items =
            ShellNamespace::ListFolder(folder->path(), {true, true, QString()}, &KindOf);
        FileListSort::Sort(items, 1);
        model.SetItems(std::move(items));
        int64_t characters = 0;
        // Every row's four column texts are built; summing their lengths and passing the sum to
        // DoNotOptimize keeps that work from being dropped.
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < 4; ++column) {
                characters += model.data(model.index(row, column), Qt::DisplayRole).toString().size();
            }
        }
        benchmark::DoNotOptimize(characters);
    }
    // Only the last iteration's listing is checked; a count other than kFiles marks the whole run
    // as failed.
    if (model.rowCount() != kFiles) {
        state.SkipWithError(("listed " + std::to_string(model.rowCount()) + " files").c_str());
    }
}
BENCHMARK(BM_FileManagerDetails)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(PeerRatioReporter::Repeated);

void LsLong(benchmark::State& state, const QTemporaryDir& listed) {
    // Output goes to /dev/null so the time covers listing, not writing to a terminal.
    const std::string command = "ls -l '" + listed.path().toStdString() + "' >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

void BM_LsLong(benchmark::State& state) {
    LsLong(state, *folder);
}
BENCHMARK(BM_LsLong)->UseRealTime()->Unit(benchmark::kMillisecond)->Apply(PeerRatioReporter::Repeated);

// ls -l on an empty folder costs little beyond the process start, which is then taken off
// BM_LsLong's time.
void BM_LsStart(benchmark::State& state) {
    LsLong(state, *emptyFolder);
}
BENCHMARK(BM_LsStart)->UseRealTime()->Unit(benchmark::kMillisecond)->Apply(PeerRatioReporter::Repeated);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    MakeFolder();
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_FileManagerDetails", "BM_LsLong", 2.0, true, "BM_LsStart"}});
}
