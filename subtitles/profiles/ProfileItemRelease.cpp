/*
 * A single file-scope hook, set by InstallProfileItemReleaseHook, is called by both release
 * functions; while none is installed, both do nothing.
 */
#include "subtitles/profiles/ProfileItemRelease.h"

#include "subtitles/model/TSubEvents.h"

namespace {

TProfileItemReleaseHook installedHook = nullptr;

} // namespace

void InstallProfileItemReleaseHook(TProfileItemReleaseHook hook) {
    installedHook = hook;
}

void ReleaseProfileItem(const void* item) {
    // A null item never reaches the hook.
    if (installedHook != nullptr && item != nullptr) {
        installedHook(item);
    }
}

void ReleaseProfileEvents(const TPointer<TSubEvents>& events) {
    if (installedHook == nullptr) {
        return;
    }
    // Walks the list from Head through Next, calling the hook once per event.
    for (const TSubEvents* event = events.Head; event != nullptr; event = event->Next) {
        installedHook(event);
    }
}
