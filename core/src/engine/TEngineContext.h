#pragma once
// What the parts of the playback engine share: its window, its reports, the play state with the
// pending seek and the first-query flag, the current graph and what was located in it. Everything here
// lives on the host thread.
#include "core/src/engine/TEngineCallbacks.h"
#include "core/src/engine/TEngineGraph.h"
#include "core/src/engine/TStateWait.h"
#include "platform/win/Types.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::dvd {
class DvdNavigator;
}

// Play states the engine stores.
enum class TPlayState : std::int32_t { NoGraph = 0, Stopped = 1, Paused = 3, Running = 5, Scanning = 6 };

// What locating the interfaces found in the graph.
struct TLocatedInterfaces {
    bool basicVideo = false;
    bool basicAudio = false;
    bool seeking = false;
    bool videoWindow = false;
    bool sampleGrabber = false;
    bool windowless = false;
};

class TEngineContext {
public:
    static constexpr std::int32_t kNoPendingSeek = -1;
    // The message that tells the engine window that graph events wait.
    static constexpr plat::win::UINT kGraphNotify = plat::win::WM_USER + 100;

    plat::win::HWND window = 0;
    TEngineCallbacks callbacks;
    TPlayState playState = TPlayState::NoGraph;
    std::int32_t pendingSeek = kNoPendingSeek;
    bool firstQuery = true;
    std::unique_ptr<TEngineGraph> graph;
    // The playback controls of the graph; null without one.
    TMediaControl* control = nullptr;
    TLocatedInterfaces located;
    // The graph's DVD navigator (its control and information); set, the engine is in DVD mode.
    plat::dvd::DvdNavigator* dvd = nullptr;
    // Set while the disc is in a menu domain, cleared in the title domain. The subtitle clock's redraw
    // reads it on its own thread.
    std::atomic<bool> inDvdMenu{false};
    // Set while the disc holds a still picture, from the navigator's still-on to its still-off.
    bool inDvdStill = false;
    // Set once the disc of the graph was announced (drive and identifier).
    bool dvdDiscAnnounced = false;
    // The disc of the last disc graph as a user names it (the folder that holds VIDEO_TS, or the image):
    // the texts of its errors name it, also once a failed build has released the graph.
    std::string discName;
    std::optional<std::u16string> mediaName;
    TStateWait::Clock now = [] { return std::chrono::steady_clock::now(); };

    TMediaControl* Control() const { return control; }
    bool DvdMode() const { return dvd != nullptr; }
    // A new graph (or none) with its playback controls.
    void SetGraph(std::unique_ptr<TEngineGraph> newGraph) {
        graph = std::move(newGraph);
        control = graph ? &graph->Control() : nullptr;
    }

    // Errors raised while a graph is built are held back until the build has ended, so that the
    // player's reaction (stopping playback) never meets a half-built graph. A build that was stopped
    // drops them: what went wrong with a graph nobody waits for any more is nobody's news.
    void RaiseError(std::uint32_t kind, std::uint32_t value1, std::uint32_t value2);
    // A graph that failed with the result, as an error of the kind (1 while building, 2 while playing). A
    // disc the navigator cannot read on is told as the disc error it is.
    void RaiseGraphError(std::uint32_t kind, plat::media::HResult hr);
    void RaiseStatus(std::uint32_t kind, std::uint32_t value1, std::uint32_t value2) const;
    void RaiseEvent(std::uint32_t kind, std::uint32_t value1, std::uint32_t value2) const;
    void BeginBuild() {
        building_ = true;
        buildStopped_ = false;
    }
    void EndBuild();
    // While a build waits for its graph, the host's events run (see TGraphWaitPump): orders may come.
    bool Building() const { return building_; }
    // A build waiting for its graph stops waiting at once and fails, telling nothing.
    void StopBuild();
    bool BuildStopped() const { return buildStopped_; }

    // A new play state: the pending seek is cleared and status 15 follows.
    void ChangePlayState(TPlayState state);

private:
    struct THeldError {
        std::uint32_t kind, value1, value2;
    };
    bool building_ = false;
    bool buildStopped_ = false;
    std::vector<THeldError> held_;
};
