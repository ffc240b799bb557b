/*
 * Destroys the graph on a detached thread and waits on an Ending both sides share, so the thread
 * can still signal it after the caller has stopped waiting and returned.
 */
#include "platform/media/GraphRelease.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace plat::media {

namespace {

struct Ending {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

} // namespace

bool GraphRelease::Release(std::unique_ptr<MediaGraph> graph, std::chrono::milliseconds wait) {
    if (!graph) {
        return true;
    }
    // Detached on the caller's thread, before the graph leaves it.
    graph->Detach();
    auto ending = std::make_shared<Ending>();
    std::thread([graph = std::move(graph), ending]() mutable {
        graph.reset();
        std::lock_guard lock(ending->mutex);
        ending->done = true;
        ending->ended.notify_all();
    }).detach();
    std::unique_lock lock(ending->mutex);
    return ending->ended.wait_for(lock, wait, [&] { return ending->done; });
}

} // namespace plat::media
