#pragma once
// What the editor-wide services and the profile item flows use of the profile bar's forms, the
// profile tree and the sync tool. A form that does not exist in a run is simply not given.
#include <cstdint>
#include <string_view>

struct TProfileCursor;
class TDVDProfile;
class TSelect;

class IProfileListView {
public:
    virtual ~IProfileListView() = default;
    // Shows the cursor's profile with the cursor's item current (none: empties the list); `report`
    // passes the new current item on as the selection.
    virtual void SetCursor(const TProfileCursor* cursor, bool report) = 0;
    // Select mode when the cursor is of kind 4; the list repaints.
    virtual void SetSelectMode(const TProfileCursor* cursor) = 0;
    virtual bool IsSelectMode() const = 0;
    // Makes the select's row current (30 pixels high); `force` opens it again when it is current.
    virtual void SetCurrentSelect(TSelect* select, bool force) = 0;
    virtual TSelect* GetCurrentSelect() const = 0;
    // The current row's item, completed (zeroed without rows).
    virtual TProfileCursor GetCurrentItem() const = 0;
    virtual void Repaint() = 0;
};

class IToolScriptsView {
public:
    virtual ~IToolScriptsView() = default;
    virtual void SetCursor(const TProfileCursor* cursor, bool noFollowUp) = 0;
    virtual void SetScriptMode(const TProfileCursor* cursor) = 0;
    virtual bool IsScriptMode() const = 0;
    virtual void Refresh(bool noFollowUp) = 0;
};

class IProfileTreeView {
public:
    virtual ~IProfileTreeView() = default;
    virtual bool Fill(TDVDProfile* profile) = 0;
};

// The timing synchronisation tool.
class ISyncToolView {
public:
    virtual ~ISyncToolView() = default;
    // Whether the tool synchronises that select now.
    virtual bool IsSyncing(const TSelect* select) const = 0;
    // Leaves the synchronisation mode (the main form's sync mode ends with it).
    virtual void LeaveSyncMode() = 0;
    // Reads its title's selects again; a select, title or language it held that no longer exists is
    // let go.
    virtual void Reload() = 0;
    // Writes its anchors into the select being synchronised and sends it; that select, or none.
    virtual TSelect* Apply() = 0;
    // Takes the cursor's title and selects; false, holding nothing, without title, language or volume.
    virtual bool SetCursor(const TProfileCursor* cursor) = 0;
    // Selects the cursor's select (none: nothing) and is shown (none: hidden).
    virtual void SelectEntry(const TProfileCursor* cursor) = 0;
    // The text of the event being edited (empty: none).
    virtual void ShowSyncEventText(std::u16string_view text) = 0;
};
