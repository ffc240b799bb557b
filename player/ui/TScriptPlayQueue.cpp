/*
 * Answers the scripts' play-queue calls from the TPlayList it refers to; deletion goes through the
 * window given by SetWindow when one is set.
 */
#include "player/ui/TScriptPlayQueue.h"

#include "player/model/playlist/TPlayList.h"
#include "player/scripting/IScriptPlaylistWindow.h"

int32_t TScriptPlayQueue::Count() const {
    return queue_.Count();
}

void TScriptPlayQueue::DeleteAll() {
    if (window_ != nullptr) {
        // -1 asks for every item to be deleted, whether through the window or in the queue itself.
        window_->DeleteItem(-1);
    } else {
        queue_.Delete(-1);
    }
}

int32_t TScriptPlayQueue::Current() const {
    // An empty queue reports -1, whatever GetCurrent holds.
    return queue_.Count() > 0 ? queue_.GetCurrent() : -1;
}

std::optional<TScriptPlaylistItem> TScriptPlayQueue::Item(int32_t index) const {
    const TPlaylistItem* item = index >= 0 ? queue_.GetItem(index, false) : nullptr;
    if (item == nullptr) {
        return std::nullopt;
    }
    // The number handed out is 1-based: the item at index 0 gets number 1.
    return TScriptPlaylistItem{item->Path,         item->DisplayName, item->MediaName, item->ProfileFile,
                               item->ProfileTitle, item->Duration,    index + 1};
}

bool TScriptPlayQueue::Shuffle() const {
    return queue_.Shuffle;
}

void TScriptPlayQueue::SetShuffle(bool on) {
    queue_.Shuffle = on;
}

bool TScriptPlayQueue::Repeat() const {
    return queue_.Repeat;
}

void TScriptPlayQueue::SetRepeat(bool on) {
    queue_.Repeat = on;
}
