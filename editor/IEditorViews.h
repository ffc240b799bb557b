#pragma once
// What the editor-wide services use of the forms. Each form implements its interface; the services
// hold none for a form that does not exist (yet), and then skip that part.
#include <cstdint>
#include <string>
#include <string_view>

struct TProfileCursor;
struct TSelect;
class TSubEvents;
struct TStyles;
template <class T> class TPointer;

class IMainFormView {
public:
    virtual ~IMainFormView() = default;
    virtual void SetMainCaption(const std::u16string& caption) = 0;
    virtual void RestartAutoRefresh() = 0;
    // Ac_Save enabled and the modified flag set / both cleared.
    virtual void MarkModified() = 0;
    virtual void ClearModified() = 0;
    // An edit pending in the event editor is settled first (false when the user keeps it); then true
    // when nothing is unsaved or the user agrees to lose it.
    virtual bool ConfirmDiscardChanges() = 0;
    virtual void ClearViews() = 0;
    virtual void BuildStylesMenu(const TPointer<TStyles>* styles) = 0;
    virtual void RebuildHistoryMenu() = 0;
};

class IEventsListingView {
public:
    virtual ~IEventsListingView() = default;
    // Shows the events of the cursor's select (kind 4) or timed script (kind 5); anything else, or
    // none, empties the grid.
    virtual void SetCursor(const TProfileCursor* cursor) = 0;
    virtual bool UpdateEditors(bool noRefresh, bool forceLoad) = 0;
    virtual void RepaintGrid() = 0;
    virtual void EnableFilters() = 0;
    virtual void SetCurrentEventTimes(int32_t start, int32_t end, bool noCommit) = 0;
    // The event becomes the current one and takes the position (an explicit position, or margins
    // top-left aligned); nothing when the listing does not show it.
    virtual void SetEventPosition(TSubEvents* event, int32_t x, int32_t y) = 0;
    virtual void SuspendDrawing() = 0;
    virtual void ResumeDrawing() = 0;
    // The event editor on the current row.
    virtual void EditSelection() {}
    // A new event after the current row's event (video times; -1 and -1 copy the current event's
    // times), or with a bookmark number 0 to 9 that bookmark before it.
    virtual void NewEvent(int32_t /*start*/, int32_t /*end*/, int32_t /*bookmark*/) {}
    // The selected events deleted after the question.
    virtual void DeleteSelected() {}
    // "Use Filters" unticked and the rows shown unfiltered.
    virtual void DisableFilters() {}
    // The event editor holds an edit not applied.
    virtual bool EditPending() const { return false; }
    // An edit pending in the event editor is settled before its event is left: applied to that
    // event (whose script becomes modified) or dropped, as the user answers. False when the question
    // was closed without an answer: the edit stays, and the caller leaves nothing.
    virtual bool SettlePendingEdit() { return true; }
    // The same, asked only when showing the cursor would take the listing off the event the edit is
    // pending on: to another item, or to a row that shows another event.
    virtual bool SettlePendingEditBefore(const TProfileCursor* /*cursor*/) { return true; }
};

// The editor's video window as the player's events reach it.
class IVideoView {
public:
    virtual ~IVideoView() = default;
    // A time event: repaints once per whole second.
    virtual void OnTimeEvent(int32_t time) = 0;
    virtual void SetDuration(int32_t duration) = 0;
    // Negative values are left alone.
    virtual void ShowPosition(int32_t title, int32_t chapter, int32_t time) = 0;
    // The allowed user operations changed.
    virtual void UpdateAllowedActions() = 0;
    // The window restored when minimised, and to the front.
    virtual void ShowForm() = 0;
};

class IInfoView {
public:
    virtual ~IInfoView() = default;
    virtual void ShowProfileInfo(const TProfileCursor* cursor) = 0;
};

class IWaitView {
public:
    virtual ~IWaitView() = default;
    virtual void ShowWait(std::u16string_view action, std::u16string_view info) = 0;
    virtual void SetWaitInfo(std::u16string_view info) = 0;
    virtual void HideWait() = 0;
};

class IWaveView {
public:
    virtual ~IWaveView() = default;
    // Marks the current event's start and end in ms (-1 and -1: no event).
    virtual void MarkEventRange(int32_t startMs, int32_t endMs) = 0;
};

class IEventsPreviewView {
public:
    virtual ~IEventsPreviewView() = default;
    // Shows the cursor's select (kind 4) or timed script (kind 5); mode 1 preview, 2 transcriber, 0
    // unchanged. False, the strip emptied, for any other cursor or none.
    virtual bool SetCursor(const TProfileCursor* cursor, int mode, bool force) = 0;
    // An item changed: shown again when it is the shown one or part of it; emptied with `clear`.
    virtual void ItemChanged(const TProfileCursor* cursor, bool clear) = 0;
    // The transcriber's source plays (frames not readable) or is paused.
    virtual void OnPlaying() = 0;
    virtual void OnPaused() = 0;
    // The model event the slot of the time shows first, or none; nothing moves.
    virtual TSubEvents* EventAtTime(int32_t time) = 0;
    // Moves to the slot of the time; the model event it shows first, or none.
    virtual TSubEvents* TrackTime(int32_t time) = 0;
    // Moves to the column of the cursor's event; false when it is in no other column.
    virtual bool ShowEvent(const TProfileCursor& cursor) = 0;
};
