/*
 * Wraps one media graph for the engine: it creates the graph with its playback controls, wires
 * graph events to the host's notifier and, given a video surface, links frame arrival to the
 * graph's waits. It also keeps the added filters and the name handles in deques so that references
 * to them stay valid. On destruction it detaches from the surface and hands the graph to the
 * releaser, with a wait limit that depends on how ready the graph got.
 */
#include "core/src/engine/TEngineGraph.h"

#include "platform/media/GraphRelease.h"

#include <algorithm>

using plat::media::FilterRole;

namespace {

// How long the release of a graph that got ready waits for its pipeline to shut down; one that never did
// is not waited for.
constexpr std::chrono::seconds kReleaseLimit{2};

} // namespace

TEngineGraph::TEngineGraph(const plat::media::FilterCatalogue& catalogue,
                           plat::media::RendererFactory& renderers, std::chrono::milliseconds controlTimeout,
                           std::function<void()> notifier, std::shared_ptr<plat::video::VideoSurface> surface)
    : media_(std::make_unique<plat::media::MediaGraph>(catalogue, renderers)),
      control_(*media_, controlTimeout), surface_(std::move(surface)) {
    media_->Events().SetNotifier(std::move(notifier));
    if (surface_) {
        // Each frame the surface receives wakes the graph; the listener holds this graph, so it is
        // removed first in the destructor.
        frameListener_ =
            surface_->AddFrameListener([this](const plat::video::VideoFrame&) { media_->Wake(); });
        // Captures a raw surface pointer; the surface is held by surface_ for the graph's
        // lifetime.
        media_->SetWaitCallback([surface = surface_.get()] { surface->PaintDue(); });
    }
}

TEngineGraph::~TEngineGraph() {
    if (surface_) {
        surface_->RemoveFrameListener(frameListener_);
    }
    bool changing = false;
    // Ready means at least paused with no state change in progress; any other graph is released
    // without waiting.
    const bool ready = media_->CurrentState(&changing) >= GST_STATE_PAUSED && !changing;
    plat::media::GraphRelease::Release(std::move(media_), ready ? kReleaseLimit : std::chrono::seconds(0));
}

TGraphFilterEntry& TEngineGraph::AddEntry(const std::u16string& identifier, std::string graphName) {
    entries_.emplace_back(identifier, std::move(graphName));
    return entries_.back();
}

TGraphFilterEntry* TEngineGraph::FindEntry(const std::u16string& identifier) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const TGraphFilterEntry& e) { return e.Identifier() == identifier; });
    return it != entries_.end() ? &*it : nullptr;
}

TGraphFilterEntry& TEngineGraph::NameHandle(const std::string& graphName) {
    // Name handles carry an empty identifier and live apart from entries_, so FindEntry never
    // returns them.
    return nameHandles_.emplace_back(std::u16string(), graphName);
}

std::optional<std::string> TEngineGraph::VideoRendererName() const {
    for (const plat::media::GraphFilter& filter : media_->Filters()) {
        if (filter.role == FilterRole::VideoRenderer) {
            // The filter's identifier is used as its graph name.
            return filter.identifier;
        }
    }
    return std::nullopt;
}

std::optional<std::string> TEngineGraph::SourceFile() const {
    for (const plat::media::GraphFilter& filter : media_->Filters()) {
        // The first filter for which the graph reports a file wins, in filter order.
        if (auto file = media_->SourceFile(filter.identifier)) {
            return file;
        }
    }
    return std::nullopt;
}

bool TEngineGraph::HasRole(FilterRole role) const {
    return !media_->FiltersWithRole(role).empty();
}

bool TEngineGraph::Seekable() const {
    GstQuery* query = gst_query_new_seeking(GST_FORMAT_TIME);
    gboolean seekable = FALSE;
    // A query the pipeline does not answer leaves the graph unseekable; the query is released
    // either way.
    if (gst_element_query(media_->Pipeline(), query)) {
        gst_query_parse_seeking(query, nullptr, &seekable, nullptr, nullptr);
    }
    gst_query_unref(query);
    return seekable != FALSE;
}
