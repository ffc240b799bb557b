#pragma once
// The property dialogs of profile items, behind an interface so that the item flows run in tests
// without a modal loop. Each edits the item its cursor names; a new item is named by the cursor
// before it joins the profile, so that cancelling adds nothing. Each answers the modal result: 1
// after "&Ok", 2 after "&Cancel", and 2 at once when the cursor holds nothing the dialog edits.
struct TProfileCursor;

class IPropertyDialogs {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    // What the timed-script dialog did: its modal result; whether the script's events changed (a
    // rescale, which "&Cancel" does not undo); whether the script's properties were changed; whether new
    // settings of its decoder plug-in were stored, so that the script is to be read again with them.
    struct TScriptResult {
        int Result = kCancel;
        bool EventsChanged = false;
        bool ScriptChanged = false;
        bool DecoderSettingsChanged = false;
    };

    virtual ~IPropertyDialogs() = default;
    // With `fill`, the first and last event times come from the chosen script.
    virtual int ExecuteSelect(const TProfileCursor* cursor, bool fill) = 0;
    // Whether the select dialog is open now; a script added meanwhile joins its list.
    virtual bool IsSelectDialogShown() const = 0;
    // Lists the open select dialog's scripts again and chooses the language's current one.
    virtual void RefillSelectScripts() = 0;
    virtual TScriptResult ExecuteTimedScript(const TProfileCursor* cursor) = 0;
    virtual int ExecuteVolume(const TProfileCursor* cursor) = 0;
    virtual int ExecuteLanguage(const TProfileCursor* cursor) = 0;
};
