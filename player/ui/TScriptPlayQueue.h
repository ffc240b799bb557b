#pragma once
// The main window's play queue as the command scripts see it. Clearing goes through the playlist window
// (when there is one) so that its grid follows.
#include "player/scripting/IScriptPlayList.h"

class IScriptPlaylistWindow;
class TPlayList;

class TScriptPlayQueue : public IScriptPlayList {
public:
    explicit TScriptPlayQueue(TPlayList& queue) : queue_(queue) {}

    void SetWindow(IScriptPlaylistWindow* window) { window_ = window; }

    int32_t Count() const override;
    void DeleteAll() override;
    int32_t Current() const override;
    std::optional<TScriptPlaylistItem> Item(int32_t index) const override;
    bool Shuffle() const override;
    void SetShuffle(bool on) override;
    bool Repeat() const override;
    void SetRepeat(bool on) override;

private:
    TPlayList& queue_;
    IScriptPlaylistWindow* window_ = nullptr;
};
