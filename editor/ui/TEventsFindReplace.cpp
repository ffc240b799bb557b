/*
 * Runs one find or replace action against the script of the listing's cursor, hiding the find form
 * while any question or message is up and showing it again afterwards. A cancel only hides the
 * form. Otherwise, a replace first settles the editor's pending edit, and a Replace All also needs
 * the user's confirmation; then the code either replaces through the whole event list or searches
 * from the row beside the current one and replaces in the event it finds. Afterwards it marks the
 * listing changed, reports the count, then moves the cursor or rebuilds the rows, and reports a
 * miss unless the action is silent.
 */
#include "editor/ui/TEventsFindReplace.h"

#include "editor/IEditorDialogs.h"
#include "editor/TEventTextSearch.h"
#include "editor/TShared.h"
#include "editor/ui/IEditToolDialogs.h"
#include "editor/ui/TEventsGridModel.h"
#include "editor/ui/TEventsListing.h"
#include "editor/ui/TFindForm.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/scripts/TScriptControl.h"

// A cancel only hides the form; nothing is searched or reported.
TSubEvents* TEventsFindReplace::FindReplace(const TFindAction& action) {
    if (action.Cancel) {
        form_.hide();
        return nullptr;
    }
    TScriptControl* script = listing_.Cursor().Script.Get();
    if (script == nullptr) {
        if (!action.Silent) {
            ReportNotFound();
        }
        return nullptr;
    }
    // Replace All is the form's Replace All button (replace and replace all); replace all alone
    // searches from the script's first event (the bookmark searches).
    const bool replaceAll = action.Replace && action.ReplaceAll;
    // The pending edit is settled before the Replace All question, so the user can stop at either
    // step without any text changed.
    if (action.Replace && !SettlePendingEdit()) {
        return nullptr;
    }
    if (replaceAll && !ConfirmReplaceAll()) {
        return nullptr;
    }
    // Both texts are converted from the ANSI code page to UTF-16 to match the events' text.
    const std::u16string text = plat::text::AnsiToWide(action.FindText);
    const std::u16string replacement = plat::text::AnsiToWide(action.ReplaceText);
    TSubEvents* found = nullptr;
    int count = 0;
    // After Replace All, found stays nullptr; when KeepCursor is off, the cursor is therefore
    // opened with an empty event reference.
    if (replaceAll) {
        count = eventsearch::ReplaceInEvents(script->Events, text, replacement, action.MatchCase);
    } else if (TSubEvents* start = StartEvent(action)) {
        found = eventsearch::FindEvent(script->Events, start, text, action.Up, action.MatchCase);
        if (found != nullptr && action.Replace) {
            // A single Replace changes only the event it found; count is that event's number of
            // replacements.
            count = eventsearch::ReplaceInEvent(static_cast<TTextEvent&>(*found), text, replacement,
                                                action.MatchCase);
        }
    }
    if (count > 0) {
        listing_.Changed();
        ReportReplacements(count);
    }
    // Unless KeepCursor is set, the cursor follows the result. When it is set and replacements
    // happened, the rows are rebuilt in place instead so the grid shows the new text.
    if ((found != nullptr || count > 0) && !action.KeepCursor) {
        MoveCursorTo(found);
    } else if (count > 0) {
        listing_.RebuildRows(false);
    }
    // Silent suppresses only this message; a replacement count is still reported.
    if (found == nullptr && count == 0 && !action.Silent) {
        ReportNotFound();
    }
    return found;
}

// Without Replace, ReplaceAll means searching from the script's first event. Otherwise the search
// starts one row away from the current one: from current row 4 it starts at row 3 going up and at
// row 5 going down. A row with no event or a non-text event gives nullptr, since dynamic_cast of
// nullptr is nullptr.
TSubEvents* TEventsFindReplace::StartEvent(const TFindAction& action) const {
    if (action.ReplaceAll) {
        return listing_.Cursor().Script.Get()->Events.Head;
    }
    const int row = listing_.CurrentRow() + (action.Up ? -1 : 1);
    TSubEvents* event = listing_.Model().EventAt(row);
    return dynamic_cast<TTextEvent*>(event) != nullptr ? event : nullptr;
}

// With no pending edit, the form is left untouched.
bool TEventsFindReplace::SettlePendingEdit() {
    if (!listing_.EditPending()) {
        return true;
    }
    // Settled before anything is replaced, so that the replacement works on what the user chose and
    // nothing the editor writes later undoes it; the form is hidden while the question is up.
    form_.hide();
    const bool settled = listing_.SettlePendingEdit();
    form_.show();
    return settled;
}

// Without questions_, the answer counts as no. After a yes the form stays hidden while the
// replacing and its report follow.
bool TEventsFindReplace::ConfirmReplaceAll() {
    form_.hide();
    const TStringCollection& strings = listing_.Strings();
    const bool yes = questions_ != nullptr &&
                     questions_->Ask(strings.GetText("Inf_Replace_1"), strings.GetText("Inf_Replace_2"),
                                     u"") == IEditorDialogs::kYes;
    if (!yes) {
        form_.show();
    }
    return yes;
}

// The plural character is a space for a count below 2 and 's' otherwise, so 1 gives a space and 3
// gives 's'.
void TEventsFindReplace::ReportReplacements(int count) {
    const TStringCollection& strings = listing_.Strings();
    const std::u16string format(strings.GetText("Inf_StrReplacedCount"));
    const char16_t plural = count < 2 ? u' ' : u's';
    const std::u16string text = plat::text::Format(plat::text::Runtime(format.c_str()), count, plural);
    form_.hide();
    if (messages_ != nullptr) {
        messages_->ShowMessage(&listing_, text, strings.GetText("Inf_StrReplaceAll"), false);
    }
    form_.show();
}

void TEventsFindReplace::ReportNotFound() {
    form_.hide();
    const TStringCollection& strings = listing_.Strings();
    if (messages_ != nullptr) {
        messages_->ShowMessage(&listing_, strings.GetText("Inf_StrNotFound"), strings.GetText("Inf_StrFind"),
                               true);
    }
    form_.show();
}

// Only the event of a copy of the current cursor changes; script and the other fields are kept
// when it is opened.
void TEventsFindReplace::MoveCursorTo(TSubEvents* event) {
    TProfileCursor cursor = listing_.Cursor();
    cursor.Event = TItemRef<TSubEvents>::Of(event);
    shared_.OpenItem(&cursor);
}
