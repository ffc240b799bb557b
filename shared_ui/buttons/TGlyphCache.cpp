/*
 * Keeps one shared cache of glyph lists in a global that Instance creates on first use and
 * FreeWhenEmpty destroys once it holds no list. The cache owns every list, matched by frame size,
 * so a pointer it hands out stays valid until ReleaseList erases that list.
 */
#include "shared_ui/buttons/TGlyphCache.h"

#include <algorithm>

namespace {
// Widgets live on the GUI thread only, so the cache needs no lock.
std::unique_ptr<TGlyphCache> gCache;
} // namespace

TGlyphCache& TGlyphCache::Instance() {
    if (!gCache) {
        gCache = std::make_unique<TGlyphCache>();
    }
    return *gCache;
}

bool TGlyphCache::Exists() {
    return gCache != nullptr;
}

void TGlyphCache::FreeWhenEmpty() {
    if (gCache && gCache->IsEmpty()) {
        gCache.reset();
    }
}

TGlyphList* TGlyphCache::FindOrCreateList(int width, int height) {
    // The search runs from the back, so among lists of equal size the one appended last is
    // returned.
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it) {
        if ((*it)->Width() == width && (*it)->Height() == height) {
            return it->get();
        }
    }
    lists_.push_back(std::make_unique<TGlyphList>(width, height));
    return lists_.back().get();
}

void TGlyphCache::ReleaseList(TGlyphList* list) {
    // A list that still has used slots is kept. Erasing it destroys it, so the caller's pointer
    // must not be used afterwards.
    if (list == nullptr || list->Count() != 0) {
        return;
    }
    std::erase_if(lists_, [list](const std::unique_ptr<TGlyphList>& held) { return held.get() == list; });
}
