/*
 * Maps item pointers to 32-bit handles made of a slot number and a generation, and reuses released
 * slots from a free list. The release hook is installed on the first Instance call and passes each
 * released item to Forget.
 */
#include "editor/TItemRegistry.h"

#include "subtitles/profiles/ProfileItemRelease.h"

namespace {

void ForgetReleased(const void* item) {
    TItemRegistry::Instance().Forget(item);
}

// Installed while the registry of the run exists: made after it, gone before it.
struct TReleaseListener {
    TReleaseListener() { InstallProfileItemReleaseHook(&ForgetReleased); }
    ~TReleaseListener() { InstallProfileItemReleaseHook(nullptr); }
    TReleaseListener(const TReleaseListener&) = delete;
    TReleaseListener& operator=(const TReleaseListener&) = delete;
};

} // namespace

TItemRegistry& TItemRegistry::Instance() {
    static TItemRegistry registry;
    static const TReleaseListener listener;
    return registry;
}

uint32_t TItemRegistry::HandleOf(const void* item) {
    if (item == nullptr) {
        return 0;
    }
    uint32_t slot = 0;
    if (const auto found = slotOf_.find(item); found != slotOf_.end()) {
        slot = found->second;
    } else if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else if (slots_.size() < kSlotMask) {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        return 0;
    }
    slots_[slot].Item = item;
    slotOf_[item] = slot;
    // Example: slot 0 at generation 1 gives (1 << 22) | 1 = 4194305; a registered item keeps this
    // handle until it is forgotten.
    return (slots_[slot].Generation << kSlotBits) | (slot + 1);
}

void* TItemRegistry::Resolve(uint32_t handle) const {
    const uint32_t index = handle & kSlotMask;
    if (index == 0 || index > slots_.size()) {
        return nullptr;
    }
    const Slot& slot = slots_[index - 1];
    // A released slot has a null item, and once it is reused its generation differs from that of
    // handles given out before, so those handles resolve to nullptr.
    if (slot.Item == nullptr || slot.Generation != (handle >> kSlotBits)) {
        return nullptr;
    }
    return const_cast<void*>(slot.Item);
}

void TItemRegistry::Forget(const void* item) {
    // An item that was never registered, or was already forgotten, is ignored.
    if (const auto found = slotOf_.find(item); found != slotOf_.end()) {
        const uint32_t slot = found->second;
        slotOf_.erase(found);
        Release(slot);
    }
}

void TItemRegistry::ForgetAll() {
    for (const auto& [item, slot] : slotOf_) {
        Release(slot);
    }
    slotOf_.clear();
}

void TItemRegistry::Release(uint32_t slot) {
    Slot& entry = slots_[slot];
    entry.Item = nullptr;
    // Generation 0 is never used, so a zeroed field never names a live item.
    entry.Generation = entry.Generation + 1 < kGenerationLimit ? entry.Generation + 1 : 1;
    free_.push_back(slot);
}
