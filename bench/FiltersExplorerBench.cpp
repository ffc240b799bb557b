// The filters explorer listing every element (the core's enumeration text and the explorer's tree of
// categories and filters) against gst-inspect-1.0 listing every element from its registry cache, in
// its own process. The explorer runs offscreen in this process, over the core's filter services.
// gst-inspect-1.0's start is measured apart, on a registry of no plug-ins (it lists the two elements
// built into GStreamer), and taken off its time for the ratio.
#include "PeerRatioReporter.h"
#include "core/src/filters/TFilterServices.h"
#include "player/dialogs/filters/IFiltersExplorerHost.h"
#include "player/dialogs/filters/TDummy.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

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

// Runs gst-inspect-1.0 listing every element, its output thrown away, with these variables added to
// the environment; whether it ended with status 0.
bool RunGstInspect(const std::vector<std::string>& variables) {
    std::vector<char*> environment;
    for (const std::string& variable : variables) {
        environment.push_back(const_cast<char*>(variable.c_str()));
    }
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.push_back(*variable);
    }
    environment.push_back(nullptr);
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char program[] = "gst-inspect-1.0";
    char* arguments[] = {program, nullptr};
    const int error = posix_spawnp(&child, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    int status = 1;
    return error == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void TimeGstInspect(benchmark::State& state, const std::vector<std::string>& variables) {
    for (auto _ : state) {
        if (!RunGstInspect(variables)) {
            state.SkipWithError("gst-inspect-1.0 did not run (gstreamer1.0-tools)");
            break;
        }
    }
}

void BM_GstInspectListsEveryElement(benchmark::State& state) {
    TimeGstInspect(state, {});
}

// The same program on a registry of its own made from a plug-in folder that is empty: its start, the
// reading of a registry and the listing of what GStreamer holds without plug-ins.
void BM_GstInspectStart(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string empty = folder.path().toStdString();
    TimeGstInspect(state, {"GST_PLUGIN_SYSTEM_PATH_1_0=" + empty, "GST_PLUGIN_PATH_1_0=" + empty,
                           "GST_REGISTRY_1_0=" + empty + "/registry.bin"});
}

} // namespace

BENCHMARK(BM_ExplorerListsEveryElement)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_GstInspectListsEveryElement)->Apply(PeerRatioReporter::Repeated)->UseRealTime();
BENCHMARK(BM_GstInspectStart)->Apply(PeerRatioReporter::Repeated)->UseRealTime();

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return PeerRatioReporter::Main(argc, argv,
                                   {{"BM_ExplorerListsEveryElement", "BM_GstInspectListsEveryElement", 2.0,
                                     true, "BM_GstInspectStart"}});
}
