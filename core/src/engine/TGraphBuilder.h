#pragma once
// Building and releasing the engine's graph: the stored description runs on a new graph, the graph
// prerolls within a time limit so that pins made only once data flows exist, then the interfaces that
// playback needs are located. The graph log tells every step; status 13 ends every build. The prerolls
// of a build share its one time limit, and while they wait the host's events run (TGraphWaitPump) where
// the host allows it: a stop that comes meanwhile ends the build.
#include "core/src/engine/TEngineCapture.h"
#include "core/src/engine/TEngineContext.h"
#include "core/src/engine/TEngineSetup.h"
#include "core/src/engine/TEngineTransport.h"
#include "core/src/engine/TGraphWaitPump.h"
#include "core/src/filters/TFilterServices.h"
#include "core/src/graph/TGraphDescription.h"
#include "core/src/graph/TGraphLog.h"

class TGraphBuilder {
public:
    TGraphBuilder(TEngineContext& context, TGraphLog& log, TGraphDescription& description,
                  const TEngineSetup& setup, TEngineCapture& capture, TEngineTransport& transport);

    bool BuildGraph();
    void ReleaseInterfaces();
    // A new empty graph whose events wake the engine window.
    std::unique_ptr<TEngineGraph> MakeGraph();

private:
    bool RunDescription();
    bool LocateDvdNavigator();
    bool Preroll();
    // The pump the build's waits run, made on first use; null where the host's events cannot run there.
    TGraphWaitPump* Pump();
    // The clock of the build's waits: the pump's, else the steady clock.
    plat::media::WaitPump::Clock::time_point WaitNow();
    // The time the build's prerolls have left of its limit.
    std::chrono::milliseconds PrerollTimeLeft();
    bool LocateInterfaces();
    void FinishBuild(bool built);
    void ReplayMeritUndo();
    void ReportBuild() const;
    std::uint32_t CapabilityBits() const;
    // The filter catalogue with its merits, read from the registry at the first build.
    TFilterServices& Filters();

    TEngineContext& context_;
    TGraphLog& log_;
    TGraphDescription& description_;
    std::unique_ptr<TFilterServices> filters_;
    const TEngineSetup& setup_;
    TEngineCapture& capture_;
    TEngineTransport& transport_;
    std::unique_ptr<TGraphWaitPump> pump_;
    plat::media::WaitPump::Clock::time_point prerollDeadline_;
};
