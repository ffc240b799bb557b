#pragma once
// The files the player opened, newest first, at most 25, kept in "History.lst" of the play-list
// folder. Reading and writing errors are swallowed: the history is a convenience. The file is written
// on a thread of its own: a new file starts playing without waiting for the disk.
#include "foundation/BackgroundFileWriter.h"
#include "player/model/playlist/TPlayList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TPlayHistory {
public:
    static constexpr const char* kFileName = "History.lst";
    static constexpr int32_t kMaxEntries = 25;

    // The play-list folder (ending with "/").
    explicit TPlayHistory(std::string playlistFolder = {});
    void SetFolder(std::string playlistFolder) { folder_ = std::move(playlistFolder); }

    // Told after every change and load (the file manager's History view).
    void SetOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

    // Reads the file, once every save before has been written.
    void Load();
    void Save() const;
    // Waits until every save so far has been written.
    void Flush() const { writer_->Flush(); }
    // The file goes to the front with its profile and profile title, unless it is the newest entry
    // already (compared as written); the 26th entry falls out. Saved.
    void Add(const std::u16string& file, const std::u16string& profile, int32_t profileTitle);
    void Clear();

    int32_t Count() const { return list_.Count(); }
    // The entry at that 0-based index (0 is the newest); nullptr when there is none.
    const TPlaylistItem* Entry(int32_t index);
    std::string FilePath() const { return folder_ + kFileName; }

private:
    void Changed() const;

    std::string folder_;
    TPlayList list_;
    std::function<void()> onChanged_;
    std::unique_ptr<BackgroundFileWriter> writer_ = std::make_unique<BackgroundFileWriter>();
};
