#pragma once
// Stopping a graph whose source is stuck in a read (a slow or hung file system, a device that does not
// answer) waits until the read returns, however long that takes. The graph is stopped and destroyed on a
// thread of its own, and the caller waits for that at most the time given: past it, the thread finishes
// alone whenever the read lets it.
#include "platform/media/MediaGraph.h"

#include <chrono>
#include <memory>

namespace plat::media {

class GraphRelease {
public:
    // The graph calls nothing outside itself from here on (MediaGraph::Detach). True when it was
    // destroyed within the wait.
    static bool Release(std::unique_ptr<MediaGraph> graph, std::chrono::milliseconds wait);
};

} // namespace plat::media
