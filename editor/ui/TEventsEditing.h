#pragma once
// Creating events, copying, cutting and pasting them through the clipboard as SubStation
// "[Events]" text, and the ten bookmarks a script keeps as hidden comment events
// ("##BOOKMARK##-n"), for the events grid. It binds the grid's actions that start them.
#include <cstdint>
#include <functional>

class TEventsListing;
class TScriptControl;
class TShared;
class TSubEvents;
class TTextEvent;

class TEventsEditing {
public:
    // End time of an event made at the player's or the preview's time: 9:00:00.00.
    static constexpr int32_t kOpenEnd = 32400000;

    TEventsEditing(TShared& shared, TEventsListing& listing);

    // A new event after the current row's event, or for a bookmark (0 to 9) a comment before it.
    // Times of 0 or more are video times (select times when a select is edited); -1 and -1 copy the
    // current event's times.
    void NewEvent(int32_t start, int32_t end, int32_t bookmark);
    // The new event's times from where the user works: the events preview's current column, the
    // video window's playing time, else the current event's.
    void NewEventHere();
    // The selected rows' events as clipboard text; answers how many were copied.
    int Copy();
    void Cut();
    // The clipboard's events inserted after the current row's event; answers how many.
    int Paste();
    // Bookmark n on the current row's event: set, moved there, replacing another bookmark on it, or
    // removed when it is already there.
    void ToggleBookmark(int32_t number);
    // The row after bookmark n becomes current; nothing when it is absent.
    void GoToBookmark(int32_t number);
    // The time of the events preview's current column (-1 when none), asked when the preview has
    // the focus.
    void SetPreviewTime(std::function<int32_t()> previewTime) { previewTime_ = std::move(previewTime); }

private:
    void BindActions();
    TSubEvents* CurrentEvent() const;
    // Bookmark n of the script: the first comment event that carries its mark.
    static TSubEvents* FindBookmark(TScriptControl& script, int32_t number);
    void DestroyEvent(TScriptControl& script, TSubEvents* event);
    void SetTimes(TTextEvent& event, int32_t start, int32_t end) const;
    // Shows the rows again with `selected` current (the row after it for a bookmark) and announces
    // the change.
    void Rebuilt(TSubEvents* selected);

    TShared& shared_;
    TEventsListing& listing_;
    std::function<int32_t()> previewTime_;
};
