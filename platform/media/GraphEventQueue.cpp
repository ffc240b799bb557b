/*
 * A mutex-guarded deque of graph events: bus threads Push, the host drains with TryPop, WaitPop or
 * WaitFor. DropEndsBefore sets a sequence-number threshold that purges queued ends of stream from
 * before a flushing seek and keeps Push rejecting ones that arrive later.
 */
#include "platform/media/GraphEventQueue.h"

#include <gst/gst.h>

#include <algorithm>

namespace plat::media {

void GraphEventQueue::SetNotifier(std::function<void()> notifier) {
    std::lock_guard lock(mutex_);
    notifier_ = std::move(notifier);
}

void GraphEventQueue::Push(GraphEvent event) {
    std::function<void()> notifier;
    {
        std::lock_guard lock(mutex_);
        if (IsDroppedEnd(event)) {
            return;
        }
        events_.push_back(std::move(event));
        // The notifier is copied under the lock and called outside it, so it may call back into
        // the queue without deadlock.
        notifier = notifier_;
    }
    changed_.notify_all();
    if (notifier) {
        notifier();
    }
}

std::optional<GraphEvent> GraphEventQueue::TryPop() {
    return WaitPop(std::chrono::milliseconds(0));
}

std::optional<GraphEvent> GraphEventQueue::WaitPop(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [this] { return !events_.empty(); })) {
        return std::nullopt;
    }
    GraphEvent event = std::move(events_.front());
    events_.pop_front();
    return event;
}

std::optional<GraphEvent> GraphEventQueue::WaitFor(long code, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Events with other codes are popped and lost; a passed deadline is clamped to zero for
        // one last non-blocking look.
        auto event = WaitPop(std::max(left, std::chrono::milliseconds(0)));
        if (!event || event->code == code) {
            return event;
        }
    }
}

void GraphEventQueue::DropEndsBefore(std::uint32_t seqnum) {
    std::lock_guard lock(mutex_);
    firstKeptEnd_ = seqnum;
    std::erase_if(events_, [this](const GraphEvent& event) { return IsDroppedEnd(event); });
}

// Sequence numbers wrap around: GStreamer's comparison tells which came first.
bool GraphEventQueue::IsDroppedEnd(const GraphEvent& event) const {
    // param2 holds the end's sequence number: after DropEndsBefore(7), an end numbered 5 compares
    // below and is dropped.
    return event.code == EC_COMPLETE && firstKeptEnd_ &&
           gst_util_seqnum_compare(static_cast<guint32>(event.param2), *firstKeptEnd_) < 0;
}

} // namespace plat::media
