/*
 * Routes the engine's errors, statuses and events to the host's callbacks, each one only when its
 * callback is set. Errors raised while a build runs are queued and replayed in order by EndBuild,
 * or dropped when StopBuild marked the build stopped. StopBuild also aborts the graph so that the
 * waiting build returns. ChangePlayState keeps the stored state, the pending seek and the
 * play-state status in step.
 */
#include "core/src/engine/TEngineContext.h"

#include "core/include/VokradNotifications.h"
#include "core/src/TCoreErrorTexts.h"
#include "platform/dvd/DvdTypes.h"

void TEngineContext::RaiseError(std::uint32_t kind, std::uint32_t value1, std::uint32_t value2) {
    if (building_) {
        // Kept in arrival order; EndBuild replays them in the same order.
        held_.push_back({kind, value1, value2});
    } else if (callbacks.error) {
        callbacks.error(kind, value1, value2);
    }
}

void TEngineContext::RaiseGraphError(std::uint32_t kind, plat::media::HResult hr) {
    if (hr == plat::dvd::DVD_E_TITLESET_UNREADABLE) {
        RaiseError(TCoreErrorTexts::kDvdPlayback, TCoreErrorTexts::kDvdTitleSetUnreadable, 0);
    } else if (hr == plat::dvd::DVD_E_READ_FAILED) {
        RaiseError(TCoreErrorTexts::kDvdPlayback, static_cast<std::uint32_t>(plat::dvd::DvdError::Unexpected),
                   0);
    } else {
        // Other results go out as the caller's kind with value1 0 and the raw result in value2.
        RaiseError(kind, 0, static_cast<std::uint32_t>(hr));
    }
}

void TEngineContext::RaiseStatus(std::uint32_t kind, std::uint32_t value1, std::uint32_t value2) const {
    if (callbacks.status) {
        callbacks.status(kind, value1, value2);
    }
}

void TEngineContext::RaiseEvent(std::uint32_t kind, std::uint32_t value1, std::uint32_t value2) const {
    if (callbacks.event) {
        callbacks.event(kind, value1, value2);
    }
}

void TEngineContext::EndBuild() {
    // building_ is cleared before the replay so that each replayed error reaches the callback
    // instead of being queued again. The swap empties held_ even for a stopped build, so the next
    // build starts with no held errors.
    building_ = false;
    std::vector<THeldError> held;
    held.swap(held_);
    if (buildStopped_) {
        return;
    }
    for (const THeldError& error : held) {
        RaiseError(error.kind, error.value1, error.value2);
    }
}

void TEngineContext::StopBuild() {
    // Outside a build this does nothing; only BeginBuild clears the flag again.
    if (!building_) {
        return;
    }
    buildStopped_ = true;
    if (graph) {
        graph->Media().Abort(plat::media::E_ABORT);
    }
}

void TEngineContext::ChangePlayState(TPlayState state) {
    playState = state;
    pendingSeek = kNoPendingSeek;
    RaiseStatus(kStatusPlayState, 0, 0);
}
