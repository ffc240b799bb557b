/*
 * Routes the editor's profile and event changes between the forms registered in views_, each call
 * checking that a form exists before using it. current_ keeps the item last opened as a select or
 * timed script, and when there is no profile list it stands in for the list's current item.
 * shownTitle_ remembers which title's merged events were last built, so a title is rebuilt only
 * when it changes or a caller forces it. Calls that would move the listing off an event first go
 * through SettlePendingEditBefore and stop when the user keeps the edit. Player commands go
 * through video_ to the window DetectPlayer found.
 */
#include "editor/TShared.h"

#include "editor/MainStrings.h"
#include "editor/SelectTimeMapping.h"
#include "editor/TEditorCommandLine.h"
#include "editor/TProfileDocument.h"
#include "editor/TSendToRemoteCore.h"
#include "platform/text/CodePage.h"
#include "platform/win/Peer.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/scripts/TScriptControl.h"

namespace win = plat::win;

TShared::TShared() {
    FillMainStrings(Strings);
}

bool TShared::DetectPlayer() {
    player_ = win::FindPeerWindow(TSendToRemoteCore::kPlayerClass, TSendToRemoteCore::kPlayerTitle);
    local_ = player_ == 0;
    return local_;
}

void TShared::SetPlayerEditMode(bool on) {
    if (on) {
        video_.SendPlayerCommand(player_, "/EDITMODE:ON");
        return;
    }
    if (!documentPath_.empty()) {
        // The path is converted to the ANSI code page and passed through TEditorCommandLine::Quote
        // before being appended to "/O:".
        video_.SendPlayerCommand(player_,
                                 "/O:" + TEditorCommandLine::Quote(plat::text::WideToAnsi(documentPath_)));
    } else {
        video_.SendPlayerCommand(player_, "/CMD:CLEARPROFSUBS");
    }
    video_.SendPlayerCommand(player_, "/EDITMODE:OFF");
}

void TShared::ItemModified(const TProfileCursor* cursor, bool noRefresh) {
    // A null cursor counts as a volume change: it is neither a script item nor a shown item, so
    // only the modified mark and the repaints at the end run.
    const uint8_t kind = cursor != nullptr ? cursor->ItemKind : static_cast<uint8_t>(TProfileCursor::kVolume);
    const bool scriptItem = kind == TProfileCursor::kSelect || kind == TProfileCursor::kTimedScript;
    const bool shownItem = scriptItem || kind == TProfileCursor::kProfile || kind == TProfileCursor::kStyle;
    // The title is rebuilt before the editors show a select's times again: an event that became or
    // stopped being the first or last of the select's window changed the span its ramp stretches.
    if (shownItem) {
        // A select forces the rebuild even when its title is the one already shown; a profile,
        // style or timed script change rebuilds only when the title differs from the last one
        // built.
        RebuildShownTitle(cursor, kind == TProfileCursor::kSelect);
    }
    if (scriptItem) {
        // Only a cursor whose Changed field is non-zero marks the script modified; the listing's
        // editors are updated in either case.
        if (TScriptControl* script = cursor->Script.Get(); script != nullptr && cursor->Changed != 0) {
            script->Modified = 1;
        }
        if (views_.Listing != nullptr) {
            views_.Listing->UpdateEditors(false, false);
        }
    }
    if (shownItem) {
        // A select change on a cursor that has a title moves the preview to the cursor through
        // SetCursor; any other shown item only tells the preview through ItemChanged.
        if (views_.Preview != nullptr && kind == TProfileCursor::kSelect && cursor->Title) {
            views_.Preview->SetCursor(cursor, 0, true);
        } else if (views_.Preview != nullptr) {
            views_.Preview->ItemChanged(cursor, false);
        }
        if (!noRefresh) {
            RestartAutoRefresh();
        }
    }
    if (views_.Main != nullptr) {
        views_.Main->MarkModified();
    }
    // These repaints and the modified mark run for every kind, a null cursor included.
    RepaintProfileViews();
    if (views_.Listing != nullptr) {
        views_.Listing->RepaintGrid();
    }
}

void TShared::ProfileSaved() {
    if (views_.Main != nullptr) {
        views_.Main->ClearModified();
    }
    RepaintProfileViews();
}

void TShared::SelectionChanged(const TProfileCursor* cursor, bool force) {
    TLanguage* language = cursor != nullptr ? cursor->Language.Get() : nullptr;
    if (views_.ToolScripts != nullptr) {
        views_.ToolScripts->SetCursor(cursor, true);
    }
    if (cursor != nullptr) {
        TProfileCursor copy = *cursor;
        // The preview gets a copy carrying the title of current_, the item last opened, so the
        // title rebuilt and shown is the open one rather than the selected cursor's own.
        copy.Title = current_.Title;
        ShowTitleInPreview(&copy, force);
    } else {
        // Without a cursor the preview is reset with force, whatever force was passed.
        ShowTitleInPreview(nullptr, true);
    }
    if (views_.Main != nullptr) {
        views_.Main->BuildStylesMenu(language != nullptr ? &language->Styles : nullptr);
    }
    if (views_.Info != nullptr) {
        // Info receives the cursor only when the cursor refers to a profile.
        views_.Info->ShowProfileInfo(cursor != nullptr && cursor->Profile ? cursor : nullptr);
    }
    if (views_.ToolScripts != nullptr) {
        // Without a select to show, the tool scripts open their current script.
        views_.ToolScripts->Refresh(CurrentSelect() != nullptr);
    }
    if (views_.ProfileList != nullptr) {
        views_.ProfileList->Repaint();
    }
    if (views_.Listing != nullptr) {
        views_.Listing->EnableFilters();
    }
    RestartAutoRefresh();
}

void TShared::RepaintProfileViews() {
    if (views_.ToolScripts != nullptr) {
        views_.ToolScripts->Refresh(true);
    }
    if (views_.ProfileList != nullptr) {
        views_.ProfileList->Repaint();
    }
}

bool TShared::OpenItem(const TProfileCursor* cursor) {
    // When the user keeps the pending edit nothing below runs, so current_, editingSelect_ and
    // every view stay as they were.
    if (!SettlePendingEditBefore(cursor)) {
        return false;
    }
    // editingSelect_ follows every call, a null cursor clearing it, while current_ changes only
    // for a select or timed script; opening a volume or language keeps the last script item for
    // the preview and for time mapping without a profile list.
    editingSelect_ = cursor != nullptr && cursor->ItemKind == TProfileCursor::kSelect;
    if (cursor != nullptr &&
        (cursor->ItemKind == TProfileCursor::kSelect || cursor->ItemKind == TProfileCursor::kTimedScript)) {
        current_ = *cursor;
    }
    if (views_.Listing != nullptr) {
        views_.Listing->SetCursor(cursor);
    }
    if (views_.Preview != nullptr) {
        views_.Preview->SetCursor(cursor, 0, false);
    }
    if (views_.ProfileList != nullptr) {
        views_.ProfileList->SetSelectMode(cursor);
        // The current select is set only once the list has entered select mode for this cursor.
        if (cursor != nullptr && views_.ProfileList->IsSelectMode()) {
            views_.ProfileList->SetCurrentSelect(cursor->Select.Get(), false);
        }
    }
    if (views_.ToolScripts != nullptr) {
        views_.ToolScripts->SetScriptMode(cursor);
    }
    return true;
}

bool TShared::EditPending() const {
    return views_.Listing != nullptr && views_.Listing->EditPending();
}

bool TShared::SettlePendingEdit() {
    return views_.Listing == nullptr || views_.Listing->SettlePendingEdit();
}

bool TShared::SettlePendingEditBefore(const TProfileCursor* cursor) {
    return views_.Listing == nullptr || views_.Listing->SettlePendingEditBefore(cursor);
}

void TShared::RefreshProfileViews(const TProfileCursor* cursor) {
    if (views_.ProfileList != nullptr) {
        TProfileCursor shown;
        // The profile is filled first so that a null cursor shows the whole document; a given
        // cursor replaces every field, its own Profile included, and without a document the list
        // receives null.
        shown.Profile = TItemRef<TDVDProfile>::Of(document_);
        if (cursor != nullptr) {
            shown = *cursor;
        }
        views_.ProfileList->SetCursor(shown.Profile ? &shown : nullptr, true);
        if (views_.ProfileTree != nullptr) {
            views_.ProfileTree->Fill(shown.Profile.Get());
        }
        // With a profile list, current_ and the listing are left untouched here.
        return;
    }
    TProfileCursor item;
    if (cursor != nullptr) {
        item = *cursor;
    } else if (document_ != nullptr) {
        item = FirstItemOf(*document_);
    }
    current_ = item;
    // SelectionChanged runs before OpenItem, both forced; an empty item is passed on as null.
    SelectionChanged(item.IsEmpty() ? nullptr : &item, true);
    OpenItem(item.IsEmpty() ? nullptr : &item);
}

TProfileCursor TShared::FirstItemOf(TDVDProfile& profile) const {
    TProfileCursor item;
    item.Profile = TItemRef<TDVDProfile>::Of(&profile);
    // The selected volume is used, else the first one. The profile's current language is kept only
    // when it is that volume's current language; otherwise the volume's first language is taken.
    // With no volume at all the profile's current language stays.
    TVolume* volume = profile.SelectedVolume != nullptr ? profile.SelectedVolume : profile.Volumes.Head;
    TLanguage* language = profile.CurrentLanguage;
    if (volume != nullptr && (language == nullptr || volume->Languages.Current != language)) {
        language = volume->Languages.Head;
    }
    item.Volume = TItemRef<TVolume>::Of(volume);
    item.Language = TItemRef<TLanguage>::Of(language);
    if (language == nullptr) {
        return item;
    }
    // The first title whose first select has a script wins; later selects of a title are not
    // looked at.
    for (TTitle* title = language->Titles.Head; title != nullptr; title = title->Next) {
        if (TSelect* select = title->Selects.Head; select != nullptr && select->Script != nullptr) {
            item.ItemKind = TProfileCursor::kSelect;
            item.Title = TItemRef<TTitle>::Of(title);
            item.Select = TItemRef<TSelect>::Of(select);
            item.Script = TItemRef<TScriptControl>::Of(select->Script);
            return item;
        }
    }
    // Only the first timed script entry is tried; when it has no loaded script the item stays at
    // the language with its default kind.
    if (TScriptItems* entry = language->Scripts.Head; entry != nullptr && entry->GetScript() != nullptr) {
        item.ItemKind = TProfileCursor::kTimedScript;
        item.Script = TItemRef<TScriptControl>::Of(entry->GetScript());
    }
    return item;
}

bool TShared::NewProfile() {
    if (views_.Main != nullptr) {
        if (!views_.Main->ConfirmDiscardChanges()) {
            return false;
        }
        views_.Main->ClearViews();
    }
    // The player's profile subtitles and every item in the item registry are dropped before the
    // document is emptied.
    video_.ClearProfileSubtitles();
    TItemRegistry::Instance().ForgetAll();
    current_ = TProfileCursor{};
    editingSelect_ = false;
    documentPath_.clear();
    if (document_ != nullptr) {
        document_->Clear();
        // Everything the editor makes is in memory: no language is released when the player selects
        // a volume, as none could be read again.
        document_->Header.LoadAll = 1;
        TVolume* volume = document_->AddVolume(Strings.GetText("Def_NoNameTr"));
        volume->AddLanguage(Strings.GetText("Def_Language"), {}, {});
        volume->Languages.Current->Loaded = 1;
        document_->GetVolume(volume->Index, true);
    }
    // ProfileSaved clears the modified mark, so a new profile starts unmodified.
    ProfileSaved();
    return true;
}

bool TShared::OpenProfile(TProfileDocument& document, int32_t historyEntry) {
    const std::u16string path = document.ChooseProfile(nullptr, historyEntry);
    if (path.empty()) {
        // The user kept the document: it and its views stay as they are.
        return false;
    }
    if (views_.Listing != nullptr) {
        views_.Listing->DisableFilters();
    }
    const bool opened = document.OpenChosenProfile(nullptr, path);
    // The views are refreshed whether or not the file opened; only a successful open clears the
    // modified mark.
    RefreshProfileViews(nullptr);
    if (opened) {
        ProfileSaved();
    }
    return opened;
}

TProfileCursor TShared::GetCurrentItem() const {
    if (document_ == nullptr) {
        return {};
    }
    if (views_.ProfileList != nullptr) {
        return views_.ProfileList->GetCurrentItem();
    }
    // Fields already set on current_ are kept. For example, a current_ holding only a select gets
    // the selected or first volume, that volume's first language and the select's script.
    TProfileCursor item = current_;
    item.Profile = TItemRef<TDVDProfile>::Of(document_);
    if (!item.Volume) {
        item.Volume = TItemRef<TVolume>::Of(document_->SelectedVolume != nullptr ? document_->SelectedVolume
                                                                                 : document_->Volumes.Head);
    }
    if (!item.Language && item.Volume) {
        item.Language = TItemRef<TLanguage>::Of(item.Volume.Get()->Languages.Head);
    }
    if (!item.Script && item.Select) {
        item.Script = TItemRef<TScriptControl>::Of(item.Select.Get()->Script);
    }
    return item;
}

TLanguage* TShared::GetCurrentLanguage() const {
    return GetCurrentItem().Language.Get();
}

TVolume* TShared::GetCurrentVolume() const {
    return GetCurrentItem().Volume.Get();
}

TSelect* TShared::CurrentSelect() const {
    // Whenever the profile list exists its current select wins over current_.
    if (views_.ProfileList != nullptr) {
        return views_.ProfileList->GetCurrentSelect();
    }
    return current_.Select.Get();
}

int32_t TShared::SelectToVideoTime(int32_t time) const {
    const TSelect* select = CurrentSelect();
    return select != nullptr ? ::SelectToVideoTime(*select, time) : time;
}

int32_t TShared::VideoToSelectTime(int32_t time, const TSubEvents* edited, const TSubEventRecord& record,
                                   TEventTime which) const {
    const TSelect* select = CurrentSelect();
    return select != nullptr ? ::VideoToSelectTime(*select, time, edited, record, which) : time;
}

void TShared::ShowWait(std::u16string_view action, std::u16string_view info) {
    if (views_.Wait != nullptr) {
        views_.Wait->ShowWait(action, info);
    }
}

void TShared::SetWaitInfo(std::u16string_view info) {
    if (views_.Wait != nullptr) {
        views_.Wait->SetWaitInfo(info);
    }
}

void TShared::HideWait() {
    if (views_.Wait != nullptr) {
        views_.Wait->HideWait();
    }
}

void TShared::SetMainCaption(std::u16string_view name) {
    if (views_.Main != nullptr) {
        views_.Main->SetMainCaption(u"Pellit - " + std::u16string(name));
    }
}

void TShared::RestartAutoRefresh() {
    if (views_.Main != nullptr) {
        views_.Main->RestartAutoRefresh();
    }
}

void TShared::SetEventTimes(int32_t start, int32_t end) {
    if (views_.Listing != nullptr) {
        views_.Listing->SetCurrentEventTimes(start, end, false);
    }
}

void TShared::SelectEventAtTime(int32_t time) {
    if (views_.Preview == nullptr) {
        return;
    }
    // While a select is being edited the cursor is the completed current item; otherwise it is
    // current_ as last opened.
    TProfileCursor cursor = IsEditingSelect() ? GetCurrentItem() : current_;
    cursor.Event = TItemRef<TSubEvents>::Of(views_.Preview->EventAtTime(time));
    if (!cursor.Event) {
        // A time between events: the preview goes to its slot, and no event opens.
        views_.Preview->TrackTime(time);
        return;
    }
    // The preview moves to an event only once an edit pending on another event is settled; the event
    // is looked up again then, as an edit applied may have moved it.
    if (!SettlePendingEditBefore(&cursor)) {
        return;
    }
    // TrackTime both moves the preview and answers the event at that time, which may now be null;
    // then nothing opens.
    cursor.Event = TItemRef<TSubEvents>::Of(views_.Preview->TrackTime(time));
    if (cursor.Event) {
        OpenItem(&cursor);
    }
}

void TShared::ShowVideo() {
    video_.ShowVideoWindow();
    // The video form is shown only in local mode; in remote mode the window is the player's.
    if (local_ && views_.Video != nullptr) {
        views_.Video->ShowForm();
    }
}

void TShared::SetEventPosition(TSubEvents* event, int32_t x, int32_t y) {
    if (views_.Listing != nullptr) {
        views_.Listing->SetEventPosition(event, x, y);
    }
}

bool TShared::EditSelectedEvents(const TProfileCursor* cursor) {
    if (!OpenItem(cursor)) {
        return false;
    }
    if (views_.Listing != nullptr) {
        views_.Listing->EditSelection();
    }
    return true;
}

void TShared::DeleteEvents() {
    if (views_.Listing != nullptr) {
        views_.Listing->DeleteSelected();
    }
}

void TShared::ShowEventInPreview(const TProfileCursor& cursor) {
    if (views_.Preview != nullptr) {
        views_.Preview->ShowEvent(cursor);
    }
}

void TShared::ShowSyncEventText(const TSubEvents* event) {
    if (views_.Sync == nullptr) {
        return;
    }
    const auto* text = dynamic_cast<const TTextEvent*>(event);
    // An event that is not a text event, or a null one, sends an empty view.
    views_.Sync->ShowSyncEventText(text != nullptr ? text->GetText() : std::u16string_view());
}

void TShared::MarkWaveRange(int32_t start, int32_t end) {
    if (views_.Wave != nullptr) {
        views_.Wave->MarkEventRange(start, end);
    }
}

void TShared::RebuildShownTitle(const TProfileCursor* cursor, bool force) {
    TTitle* title = cursor != nullptr ? cursor->Title.Get() : nullptr;
    // The early return needs a cursor: a null cursor always resets shownTitle_ to null, so the
    // next call with any title rebuilds it. The same title again, unforced, is skipped.
    if (title == shownTitle_.Get() && !force && cursor != nullptr) {
        return;
    }
    shownTitle_ = TItemRef<TTitle>::Of(title);
    if (title != nullptr) {
        title->BuildEvents();
    }
}

void TShared::ShowTitleInPreview(const TProfileCursor* cursor, bool force) {
    RebuildShownTitle(cursor, force);
    if (views_.Preview != nullptr) {
        views_.Preview->SetCursor(cursor, 0, force);
    }
}

void TShared::ShowOpenItemInPreview() {
    ShowTitleInPreview(current_.IsEmpty() ? nullptr : &current_, true);
}

void TShared::SelectEdited(const TProfileCursor* cursor) {
    if (cursor == nullptr) {
        return;
    }
    if (views_.Sync != nullptr) {
        views_.Sync->Reload();
        // After Reload, Apply runs only when the sync tool synchronises this cursor's select.
        if (views_.Sync->IsSyncing(cursor->Select.Get())) {
            views_.Sync->Apply();
        }
    }
    if (views_.Listing != nullptr) {
        views_.Listing->UpdateEditors(false, true);
    }
    TProfileCursor copy = *cursor;
    // The copy is reported with kind kSelect, so ItemModified forces the title rebuild and marks
    // the script modified (when Changed is set) whatever kind the caller's cursor had.
    copy.ItemKind = TProfileCursor::kSelect;
    ItemModified(&copy, false);
}

void TShared::SyncSelect(const TProfileCursor* cursor) {
    if (views_.Sync != nullptr) {
        views_.Sync->SetCursor(cursor);
    }
}

void TShared::SetSyncSelect(const TProfileCursor* cursor) {
    if (views_.Sync != nullptr) {
        views_.Sync->SelectEntry(cursor);
    }
}

void TShared::NewEventAt(int32_t start, int32_t end) {
    if (views_.Listing != nullptr) {
        views_.Listing->NewEvent(start, end, -1);
    }
}
