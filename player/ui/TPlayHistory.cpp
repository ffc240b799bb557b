/*
 * Keeps the history in a TPlayList and hands each save to a background writer. Load flushes
 * pending writes first, so it reads what the last save wrote. Every load and every change ends by
 * notifying the listener.
 */
#include "player/ui/TPlayHistory.h"

#include "platform/text/CodePage.h"

#include <filesystem>

TPlayHistory::TPlayHistory(std::string playlistFolder) : folder_(std::move(playlistFolder)) {}

void TPlayHistory::Changed() const {
    if (onChanged_) {
        onChanged_();
    }
}

void TPlayHistory::Load() {
    Flush();
    list_.LoadFromFile(plat::text::AnsiToWide(FilePath()));
    Changed();
}

void TPlayHistory::Save() const {
    std::error_code error;
    // A failure to create the folder lands in error and is dropped; the write is still queued.
    std::filesystem::create_directories(folder_, error);
    writer_->Write(FilePath(), list_.FileBytes());
}

void TPlayHistory::Add(const std::u16string& file, const std::u16string& profile, int32_t profileTitle) {
    const TPlaylistItem* newest = Entry(0);
    // A file equal to the newest entry is not added or saved again, but the listener is still
    // told.
    if (newest == nullptr || newest->Path != file) {
        list_.AddFile(file.c_str(), profile.empty() ? nullptr : profile.c_str(), 0, nullptr, profileTitle,
                      nullptr, true);
        if (list_.Count() > kMaxEntries) {
            // With 25 entries, the add makes 26, and index 25, the oldest, is removed.
            list_.Delete(kMaxEntries);
        }
        Save();
    }
    Changed();
}

void TPlayHistory::Clear() {
    list_.Delete(-1);
    Save();
    Changed();
}

const TPlaylistItem* TPlayHistory::Entry(int32_t index) {
    // A negative index gets nullptr without asking the list.
    return index >= 0 ? list_.GetItem(index, false) : nullptr;
}
