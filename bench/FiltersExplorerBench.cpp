// The filters explorer listing every element (the core's enumeration text and the explorer's tree of
// categories and filters) against gst-inspect-1.0 listing every element from its registry cache, in
// its own process. The explorer runs offscreen in this process, over the core's filter services.
#include "core/src/filters/TFilterServices.h"
#include "player/dialogs/filters/IFiltersExplorerHost.h"
#include "player/dialogs/filters/TDummy.h"
#include "PeerRatioReporter.h"
#include "PeerRatioReporter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// The explorer's host over the core's filter services, made for each call as the library's export
// makes them (the catalogue is read from the registry each time); the rest of the main window is not
// needed.
class BenchExplorerHost : public IFiltersExplorerHost {
public:
    explicit BenchExplorerHost(std::string folder) : folder_(std::move(folder)) {}

    std::optional<std::u16string> AllFilters() override {
        char16_t* block = nullptr;
        TFilterServices(folder_).GetAllFilters(&block);
        std::u16string text(block);
        std::free(block);
        return text;
    }
    std::optional<std::u16string> FilterInfo(const std::u16string&) override { return std::nullopt; }
    bool SetFilterMerit(const std::u16string&, std::uint32_t) override { return false; }
    bool ShowFilterProperties(const std::u16string&) override { return false; }
    bool RegisterLibrary(const std::string&) override { return false; }
    bool UnregisterLibrary(const std::string&) override { return false; }
    void ShowMessage(const std::u16string&, const std::u16string&) override {}
    bool Confirm(const std::u16string&) override { return false; }
    void FavoritesChanged() override {}
    void DialogShown() override {}
    void DialogHidden() override {}

private:
    std::string folder_;
};

void BM_ExplorerListsEveryElement(benchmark::State& state) {
    QTemporaryDir folder;
    BenchExplorerHost host(folder.path().toStdString());
    TDummy explorer(host);
    for (auto _ : state) {
        explorer.RefreshFilters();
    }
    int filters = 0;
    for (int i = 0; i < explorer.FiltersTree()->topLevelItemCount(); ++i) {
        filters += explorer.FiltersTree()->topLevelItem(i)->childCount();
    }
    state.counters["filters"] = filters;
}

void BM_GstInspectListsEveryElement(benchmark::State& state) {
    for (auto _ : state) {
        pid_t child = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        char program[] = "gst-inspect-1.0";
        char* arguments[] = {program, nullptr};
        const int error = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 1;
        if (error != 0 || waitpid(child, &status, 0) != child || status != 0) {
            state.SkipWithError("gst-inspect-1.0 did not run (gstreamer1.0-tools)");
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_ExplorerListsEveryElement)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_GstInspectListsEveryElement)->Apply(PeerRatioReporter::Repeated)->UseRealTime();

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_ExplorerListsEveryElement", "BM_GstInspectListsEveryElement", 2.0, true}});
}
