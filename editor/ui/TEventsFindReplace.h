#pragma once
// The events grid's find and replace engine: runs one TFindAction of the find form (or a silent
// search of the grid's own) over the events of the shown script, in list order, hidden events
// included, and reports the outcome with the grid's messages.
#include "editor/TFindAction.h"

class IEditorDialogs;
class IEditToolDialogs;
class TEventsListing;
class TFindForm;
class TShared;
class TSubEvents;

class TEventsFindReplace {
public:
    TEventsFindReplace(TShared& shared, TEventsListing& listing, TFindForm& form)
        : shared_(shared), listing_(listing), form_(form) {}

    void SetDialogs(IEditorDialogs* questions, IEditToolDialogs* messages) {
        questions_ = questions;
        messages_ = messages;
    }
    // The event found (none after Replace All, or when nothing was found).
    TSubEvents* FindReplace(const TFindAction& action);

private:
    // The first event to look at; nullptr when there is none to search from.
    TSubEvents* StartEvent(const TFindAction& action) const;
    // The event editor's pending edit settled with its question; false when the user keeps it.
    bool SettlePendingEdit();
    bool ConfirmReplaceAll();
    void ReportReplacements(int count);
    void ReportNotFound();
    void MoveCursorTo(TSubEvents* event);

    TShared& shared_;
    TEventsListing& listing_;
    TFindForm& form_;
    IEditorDialogs* questions_ = nullptr;
    IEditToolDialogs* messages_ = nullptr;
};
