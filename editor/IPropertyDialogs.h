#pragma once
// The property dialogs of profile items, behind an interface so that the item flows run in tests
// without a modal loop. Each answers the modal result: 1 after "&Ok", 2 after "&Cancel", and 2 at
// once when the cursor holds nothing the dialog edits.
struct TProfileCursor;

class IPropertyDialogs {
public:
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;

    virtual ~IPropertyDialogs() = default;
    // With `fill`, the first and last event times come from the chosen script.
    virtual int ExecuteSelect(const TProfileCursor* cursor, bool fill) = 0;
    virtual int ExecuteTimedScript(const TProfileCursor* cursor) = 0;
    virtual int ExecuteVolume(const TProfileCursor* cursor) = 0;
    virtual int ExecuteLanguage(const TProfileCursor* cursor) = 0;
};
