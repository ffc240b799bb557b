/*
 * Carries out the profile list's actions that create, edit and delete volumes, languages, timed
 * scripts and selects. Each flow first settles any edit pending in the event editor through
 * TShared, then asks its property dialog or confirmation through the optional services, changes
 * the profile model, and finally refreshes the views and reports the change. The report carries a
 * copy of the cursor that names the new or surviving item, with the fields below a deleted item
 * cleared. A missing property dialog means the defaults are taken; a missing question service
 * means no deletion is ever confirmed. The sync tool is left or reloaded around deletions and time
 * changes so it follows the profile's current state.
 */
#include "editor/TProfileFlows.h"

#include "editor/IEditorDialogs.h"
#include "editor/IProfileViews.h"
#include "editor/IPropertyDialogs.h"
#include "editor/ProfileItemCopy.h"
#include "editor/TPellitConf.h"
#include "editor/TScriptReadReport.h"
#include "editor/TShared.h"
#include "foundation/ErrorReport.h"
#include "platform/text/CodePage.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TMergedEvent.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/TScriptControl.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// The profile's current volume and language must not outlive a deletion.
void MendProfileCurrents(TDVDProfile& profile) {
    // Walks every volume and its languages to find out whether the selected volume and the current
    // language are still in the lists; a deleted item no longer appears in them. A language found
    // under any volume counts as live.
    bool volumeLives = false;
    bool languageLives = false;
    for (TVolume* volume = profile.Volumes.Head; volume != nullptr; volume = volume->Next) {
        volumeLives = volumeLives || volume == profile.SelectedVolume;
        for (TLanguage* language = volume->Languages.Head; language != nullptr; language = language->Next) {
            languageLives = languageLives || language == profile.CurrentLanguage;
        }
    }
    // A dead selected volume falls back to the list's current volume, else to its head; it becomes
    // null when no volume is left.
    if (!volumeLives) {
        profile.SelectedVolume =
            profile.Volumes.Current != nullptr ? profile.Volumes.Current : profile.Volumes.Head;
    }
    // A dead language falls back to the first language of the selected volume, so this step must
    // come after the volume repair above; it is null when there is no volume.
    if (!languageLives) {
        profile.CurrentLanguage =
            profile.SelectedVolume != nullptr ? profile.SelectedVolume->Languages.Head : nullptr;
    }
}

// The cursor is taken by value, so the caller's cursor keeps its kind; only the returned copy
// changes.
TProfileCursor WithKind(TProfileCursor cursor, uint8_t kind) {
    cursor.ItemKind = kind;
    return cursor;
}

} // namespace

std::u16string TProfileFlows::ScriptsFilter(std::u16string_view allFiles) {
    // Each '|' pair is a description followed by its patterns. "*.sub" appears under both
    // Subviewer 2.0 and MicroDVD, and the caller's "all files" text closes the list with "*.*".
    return u"All timed scripts formats|*.txt;*.ass;*.ssa;*.sami;*.smi;*.js;*.rt;*.srt;*.sub|Advanced SSA "
           u"scripts|*.ass|SSA V4 scripts|*.ssa|S.A.M.I.|*.sami;*.smi|JACOSub|*.js|Subviewer 2.0|*.sub|"
           u"SubRip|*.srt|MicroDVD|*.sub|" +
           std::u16string(allFiles) + u"|*.*";
}

bool TProfileFlows::Confirm(const char* key) const {
    // Without a question service this answers false, so nothing is deleted. Only the kYes answer
    // counts as agreement.
    return services_.Questions != nullptr &&
           services_.Questions->Ask(shared_.Strings.GetText(key), u"", u"") == IEditorDialogs::kYes;
}

void TProfileFlows::RebuildStylesMenu(TLanguage* language) const {
    if (shared_.Views().Main != nullptr) {
        // A null language rebuilds the menu with no styles at all.
        shared_.Views().Main->BuildStylesMenu(language != nullptr ? &language->Styles : nullptr);
    }
}

void TProfileFlows::UpdateEditors() const {
    if (shared_.Views().Listing != nullptr) {
        shared_.Views().Listing->UpdateEditors(false, false);
    }
}

void TProfileFlows::LeaveSyncIfSyncing(const TSelect* select) const {
    // Sync mode is left only when the sync tool is working on this very select; otherwise it is
    // left alone.
    if (services_.Sync != nullptr && services_.Sync->IsSyncing(select)) {
        services_.Sync->LeaveSyncMode();
    }
}

bool TProfileFlows::NewVolume(const TProfileCursor& cursor, bool withDialog) {
    TDVDProfile* profile = cursor.Profile.Get();
    // Nothing happens without a profile, or when the pending edit is not settled (for example, the
    // user kept it).
    if (profile == nullptr || !shared_.SettlePendingEdit()) {
        return false;
    }
    // The dialog edits a scratch volume, so a cancel leaves the profile untouched. A real volume
    // is added, and the fields copied into it, only after OK.
    TVolume scratch;
    scratch.Name = plat::text::WideToAnsi(shared_.Strings.GetText("Def_NoNameTr"));
    TProfileCursor copy = cursor;
    // The lower fields are cleared so the dialog sees a bare volume and no items of the volume the
    // cursor came from.
    copy.ItemKind = TProfileCursor::kVolume;
    copy.Volume = TItemRef<TVolume>::Of(&scratch);
    copy.Language = {};
    copy.Title = {};
    copy.Select = {};
    copy.Script = {};
    // Without property dialogs in the run the defaults are taken as they are.
    if (withDialog && services_.Properties != nullptr &&
        services_.Properties->ExecuteVolume(&copy) != IPropertyDialogs::kOk) {
        return false;
    }
    TVolume* volume = profile->AddVolume();
    CopyVolumeFields(scratch, *volume);
    profile->SelectedVolume = volume;
    // The new volume's languages exist only in memory: none is released on a change of volume.
    profile->Header.LoadAll = 1;
    copy.Volume = TItemRef<TVolume>::Of(volume);
    // The first language reports the whole change itself through its own refresh and ItemModified.
    // The refresh below runs only when that language could not be made; the new volume then stays,
    // empty, and the flow answers false.
    if (NewLanguage(copy, false)) {
        return true;
    }
    shared_.RefreshProfileViews(&copy);
    shared_.ItemModified(&copy, false);
    return false;
}

bool TProfileFlows::NewLanguage(const TProfileCursor& cursor, bool withDialog) {
    TVolume* volume = cursor.Volume.Get();
    if (volume == nullptr || !shared_.SettlePendingEdit()) {
        return false;
    }
    // As with volumes, the dialog works on a scratch language that is copied into the real one
    // only after OK.
    TLanguage scratch;
    scratch.Name = shared_.Strings.GetText("Def_Language");
    TProfileCursor copy = cursor;
    copy.ItemKind = TProfileCursor::kLanguage;
    copy.Language = TItemRef<TLanguage>::Of(&scratch);
    copy.Title = {};
    copy.Select = {};
    copy.Script = {};
    if (withDialog && services_.Properties != nullptr &&
        services_.Properties->ExecuteLanguage(&copy) != IPropertyDialogs::kOk) {
        return false;
    }
    // A result of 0 stops the flow with no language made. Otherwise the new language is taken from
    // Languages.Current, where the next line expects AddLanguage to have left it.
    if (volume->AddLanguage(scratch.Name, {}, {}) == 0) {
        return false;
    }
    TLanguage* language = volume->Languages.Current;
    CopyLanguageFields(scratch, *language);
    // A new language has nothing to read: it is complete as it is.
    language->Loaded = 1;
    copy.Language = TItemRef<TLanguage>::Of(language);
    shared_.RefreshProfileViews(&copy);
    shared_.ItemModified(&copy, false);
    return true;
}

void TProfileFlows::EditVolumeOrLanguage(const TProfileCursor& cursor) {
    if (services_.Properties == nullptr) {
        return;
    }
    // Only volume and language cursors open a dialog. The change is then reported with a
    // profile-kind copy of the cursor.
    int result = 0;
    if (cursor.ItemKind == TProfileCursor::kVolume) {
        result = services_.Properties->ExecuteVolume(&cursor);
    } else if (cursor.ItemKind == TProfileCursor::kLanguage) {
        result = services_.Properties->ExecuteLanguage(&cursor);
    }
    if (result != IPropertyDialogs::kOk) {
        return;
    }
    if (shared_.Views().ProfileList != nullptr) {
        shared_.Views().ProfileList->Repaint();
    }
    const TProfileCursor copy = WithKind(cursor, TProfileCursor::kProfile);
    shared_.ItemModified(&copy, false);
}

void TProfileFlows::DeleteVolumeOrLanguage(TProfileCursor& cursor) {
    TDVDProfile* profile = cursor.Profile.Get();
    TVolume* volume = cursor.Volume.Get();
    TLanguage* language = cursor.Language.Get();
    if (profile == nullptr) {
        return;
    }
    // A language deletion needs its volume too, because the language is removed from that volume's
    // list.
    const bool deletes =
        (cursor.ItemKind == TProfileCursor::kVolume && volume != nullptr) ||
        (cursor.ItemKind == TProfileCursor::kLanguage && language != nullptr && volume != nullptr);
    if (!deletes || !shared_.SettlePendingEdit()) {
        return;
    }
    TProfileCursor copy = cursor;
    if (cursor.ItemKind == TProfileCursor::kVolume) {
        if (!Confirm("Conf_DeleteVolume")) {
            return;
        }
        // Sync mode is left before the list changes, so the sync tool keeps nothing under the
        // deleted volume.
        if (services_.Sync != nullptr) {
            services_.Sync->LeaveSyncMode();
        }
        profile->Volumes.Delete(volume);
        // The caller's cursor drops the volume as well, so it holds no handle of the deleted one.
        cursor.Volume = {};
        copy.Volume = {};
    } else {
        if (!Confirm("Conf_DeleteLanguage")) {
            return;
        }
        if (services_.Sync != nullptr) {
            services_.Sync->LeaveSyncMode();
        }
        volume->Languages.Delete(language);
        // Renumbering closes the gap that the deleted language leaves in the numbering.
        volume->Languages.Renumber();
    }
    MendProfileCurrents(*profile);
    // Whatever lay below the deleted item goes from the reported cursor; the language field is
    // cleared for volume deletions too.
    copy.Language = {};
    copy.Title = {};
    copy.Select = {};
    copy.Script = {};
    copy.Event = {};
    if (services_.Sync != nullptr) {
        services_.Sync->Reload();
    }
    shared_.RefreshProfileViews(&copy);
    shared_.ItemModified(&copy, false);
}

void TProfileFlows::NewScript(const TProfileCursor& cursor) {
    TLanguage* language = cursor.Language.Get();
    // A language without a script pool cannot size a new script, so nothing is made.
    if (language == nullptr || language->Pool == nullptr || !shared_.SettlePendingEdit()) {
        return;
    }
    std::u16string name;
    // MakeScriptName fills `name` from the default text; a false answer stops the flow before any
    // object exists.
    if (!language->MakeScriptName(shared_.Strings.GetText("Def_NoName"), name)) {
        return;
    }
    // The script is built outside the language, so a cancelled dialog leaves the language
    // unchanged. The unique_ptr frees it on every early return.
    auto script = std::make_unique<TScriptControl>();
    script->Type = "SSA4";
    // Example: a 1920x1080 screen gives PlayResX 1920 and PlayResY 1080. A zero screen size takes
    // the pool's NewScriptWidth and NewScriptHeight instead.
    script->PlayResX = services_.ScreenWidth > 0 ? services_.ScreenWidth : language->Pool->NewScriptWidth;
    script->PlayResY = services_.ScreenHeight > 0 ? services_.ScreenHeight : language->Pool->NewScriptHeight;
    script->Path = name;
    script->FileName = name;
    // Marked modified because it exists only in the editor; ReadScriptAgain never reads a modified
    // script again.
    script->Modified = 1;
    TProfileCursor copy = WithKind(cursor, TProfileCursor::kTimedScript);
    copy.Script = TItemRef<TScriptControl>::Of(script.get());
    if (services_.Properties != nullptr &&
        services_.Properties->ExecuteTimedScript(&copy).Result != IPropertyDialogs::kOk) {
        // The registry forgets the handle made for the dialog before the unique_ptr frees the
        // object, so no live handle names freed memory.
        TItemRegistry::Instance().Forget(script.get());
        return;
    }
    // The pool keeps the script object itself: the copy's handle names it on.
    const TScriptControl* edited = script.get();
    TScriptControl* added = language->AddScript(std::move(script));
    if (added == nullptr) {
        // `script` was moved from, so the saved address `edited` is what the registry forgets when
        // the pool refuses the script.
        TItemRegistry::Instance().Forget(edited);
        return;
    }
    RebuildStylesMenu(language);
    // The handle is made again from the object the pool answered with.
    copy.Script = TItemRef<TScriptControl>::Of(added);
    if (shared_.Views().ToolScripts != nullptr) {
        shared_.Views().ToolScripts->SetCursor(&copy, false);
    }
    shared_.ItemModified(&copy, false);
}

void TProfileFlows::AddScripts(const TProfileCursor& cursor, bool autoSelect) {
    TLanguage* language = cursor.Language.Get();
    if (language == nullptr || services_.Files == nullptr || !shared_.SettlePendingEdit()) {
        return;
    }
    // An empty list (a cancelled dialog) ends the flow with nothing changed.
    const std::vector<std::u16string> files = services_.Files->OpenScriptFiles(
        shared_.Strings.GetText("Fil_OpScripts"), VokradConfig().TimedScriptPath,
        ScriptsFilter(shared_.Strings.GetText("Fil_All")));
    if (files.empty()) {
        return;
    }
    TScriptControl* last = nullptr;
    TScriptReadReport report;
    for (const std::u16string& file : files) {
        // Each file is decoded with code-page detection. A file that fails to load is recorded
        // with the language's last error, and the loop goes on with the next file.
        TScriptControl* script =
            language->LoadScript(nullptr, file, u"", "", "", TScriptControl::kDetectCodePage);
        if (script == nullptr) {
            report.AddFailure(file, language->LastScriptError);
            continue;
        }
        // Marked as loaded from a plain file and unmodified, so its decoder settings can later
        // read it again.
        script->FromPlainFile = 1;
        script->Modified = 0;
        last = script;
        report.AddNotes(*script, file);
        RebuildStylesMenu(language);
    }
    // Failures and decoder notes for all files go out together in one report after the loop.
    report.Send();
    if (services_.Properties != nullptr && services_.Properties->IsSelectDialogShown()) {
        services_.Properties->RefillSelectScripts();
    }
    TProfileCursor copy = WithKind(cursor, TProfileCursor::kTimedScript);
    // `last` is null when no file loaded; the cursor then names no script, and no select is made.
    copy.Script = TItemRef<TScriptControl>::Of(last);
    const bool selectDialogShown =
        services_.Properties != nullptr && services_.Properties->IsSelectDialogShown();
    // Example: three files loaded with AutoCreateSelect on and the select dialog closed give one
    // select, over the third file.
    if (autoSelect && !selectDialogShown && PellitSettings().AutoCreateSelect != 0 && last != nullptr) {
        NewSelect(copy, true);
    }
    if (shared_.Views().ToolScripts != nullptr) {
        shared_.Views().ToolScripts->SetCursor(&copy, false);
    }
    shared_.ItemModified(&copy, false);
}

bool TProfileFlows::RemoveSelect(TLanguage& language, TSelect& select) {
    TTitle* title = select.Owner;
    if (title == nullptr) {
        return false;
    }
    // The sync tool lets go first if it is working on this select.
    LeaveSyncIfSyncing(&select);
    // The title's merged page refers to the select: it goes before the select does.
    title->ClearEvents();
    title->Selects.Delete(&select);
    title->Selects.Renumber();
    // Example: a title with two selects keeps the other, rebuilds its merged events from it, and
    // answers false. When the only select goes, the title is deleted and the answer is true.
    if (title->Selects.Count > 0) {
        title->BuildEvents();
        return false;
    }
    language.Titles.Delete(title);
    return true;
}

void TProfileFlows::ShowReplacedItems(const TProfileCursor& copy) {
    if (shared_.Views().Listing != nullptr) {
        // Listing drawing is suspended across the refresh and resumed at the end, so the listing
        // repaints once.
        shared_.Views().Listing->SuspendDrawing();
    }
    shared_.RefreshProfileViews(&copy);
    shared_.SelectionChanged(&copy, true);
    // The profile views opened another item than the copy (a select left over, the script's select):
    // the events preview shows what the listing shows, not the copy, whose script may be gone.
    shared_.ShowOpenItemInPreview();
    if (services_.Sync != nullptr) {
        services_.Sync->Reload();
    }
    shared_.ItemModified(&copy, false);
    if (shared_.Views().Listing != nullptr) {
        shared_.Views().Listing->ResumeDrawing();
    }
}

void TProfileFlows::DeleteScript(const TProfileCursor& cursor) {
    TLanguage* language = cursor.Language.Get();
    TScriptControl* script = cursor.Script.Get();
    // The pending edit's question comes before the deletion's own.
    if (cursor.ItemKind != TProfileCursor::kTimedScript || language == nullptr || script == nullptr ||
        !shared_.SettlePendingEdit() || !Confirm("Conf_DeleteScript")) {
        return;
    }
    // `next` is read before the body because RemoveSelect can delete the title.
    for (TTitle* title = language->Titles.Head; title != nullptr;) {
        TTitle* next = title->Next;
        for (TSelect* select = title->Selects.Head; select != nullptr;) {
            // `following` is saved before the select may be deleted.
            TSelect* following = select->Next;
            if (select->Script == script && RemoveSelect(*language, *select)) {
                break; // the title went with its last select
            }
            select = following;
        }
        title = next;
    }
    // The script is removed only after no select of the language refers to it any more.
    language->RemoveScript(script);
    TProfileCursor copy = cursor;
    copy.Script = {};
    copy.Event = {};
    ShowReplacedItems(copy);
}

void TProfileFlows::EditTimedScript(const TProfileCursor& cursor) {
    TLanguage* language = cursor.Language.Get();
    TScriptControl* script = cursor.Script.Get();
    if (services_.Properties == nullptr || language == nullptr || script == nullptr) {
        return;
    }
    TProfileCursor copy = WithKind(cursor, TProfileCursor::kTimedScript);
    // The result carries three independent flags, each handled in turn. One edit can therefore
    // read the script again, update the editors and mark it changed.
    const IPropertyDialogs::TScriptResult result = services_.Properties->ExecuteTimedScript(&copy);
    if (result.DecoderSettingsChanged) {
        ReadScriptAgain(copy);
    }
    if (result.EventsChanged) {
        UpdateEditors();
        shared_.ItemModified(&copy, false);
    }
    if (result.Result == IPropertyDialogs::kOk && result.ScriptChanged) {
        copy.Changed = 1;
        shared_.ItemModified(&copy, false);
    }
}

void TProfileFlows::ReadScriptAgain(const TProfileCursor& copy) {
    TLanguage* language = copy.Language.Get();
    TScriptControl* script = copy.Script.Get();
    if (language == nullptr || script == nullptr) {
        return;
    }
    // An edit pending on one of the events about to be replaced is settled first: applied, it marks the
    // script modified, which is then kept; kept in the editor (the question closed), the script is
    // not read either, and the views stay as they are. The new settings are kept in both cases.
    if (!shared_.SettlePendingEdit()) {
        // The pending edit was kept, so the script is left unread. It is still reported modified,
        // because its new decoder settings were stored.
        ReportNotReadAgain(*script);
        shared_.ItemModified(&copy, false);
        return;
    }
    // The grid and the event editor let go of the events about to be replaced.
    if (IEventsListingView* listing = shared_.Views().Listing) {
        listing->SetCursor(nullptr);
    }
    TScriptReadReport report;
    // A script with editor changes is not read again, but the views below are still refreshed.
    if (script->Modified != 0) {
        ReportNotReadAgain(*script);
    } else if (language->ReloadScript(script)) {
        report.AddNotes(*script, script->Path);
    } else {
        report.AddFailure(script->Path, language->LastScriptError);
    }
    // The views show the replaced events before the report of decoder notes or the failure goes
    // out.
    ShowReplacedItems(copy);
    report.Send();
}

void TProfileFlows::ReportNotReadAgain(const TScriptControl& script) {
    ReportError(5,
                u"The script %s is not read again with the new decoder settings: it holds changes made in "
                u"the editor, which reading it again would lose.\n",
                script.Path);
}

bool TProfileFlows::ExportTitleScript(std::u16string_view path, TLanguage* language, TTitle* title) {
    if (language == nullptr || title == nullptr) {
        return false;
    }
    // A title with no merged events is reported by its number and written nowhere.
    if (title->Events.Count == 0) {
        ReportError(5, u"The title %d has no events to write.\n", title->Number);
        return false;
    }
    std::u16string target(path);
    if (target.empty()) {
        if (services_.Files == nullptr) {
            return false;
        }
        target = services_.Files->SaveScriptFile(
            shared_.Strings.GetText("Fil_SvScripts"), VokradConfig().TimedScriptPath,
            u"SSA timed scripts formats|*.ssa;*.ass|" + shared_.Strings.GetText("Fil_All") + u"|*.*");
        // A cancelled save dialog ends the export without a report.
        if (target.empty()) {
            return false;
        }
    }
    // The script information comes from the first select that has a script; a select without one
    // contributes nothing.
    TScriptControl scratch;
    // Example: selects over script A (V4Plus 0) and script B (V4Plus 1) write A's fields with
    // V4Plus 1. The header comes from the first script, and the flags are set when any script has
    // them.
    bool informed = false;
    for (const TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
        const TScriptControl* script = select->Script;
        if (script == nullptr) {
            continue;
        }
        if (!informed) {
            // Only the TScriptFields base part of the script is copied into the scratch.
            static_cast<TScriptFields&>(scratch) = *script;
            scratch.V4Plus = 0;
            scratch.Unicode = 0;
            informed = true;
        }
        scratch.V4Plus |= script->V4Plus;
        scratch.Unicode |= script->Unicode;
    }
    // Each merged event is written through TMergedEvent::SourceOf, with the language's styles.
    if (!TScriptControl::SaveToFile(scratch, target, language->Styles, &title->Events,
                                    &TMergedEvent::SourceOf)) {
        // errno is read right after the failed write, for the system's message.
        ReportError(5, u"Unable to write the script : %s\n%hs\n", target, std::strerror(errno));
        return false;
    }
    return true;
}

void TProfileFlows::NewSelect(const TProfileCursor& cursor, bool atOnce) {
    TLanguage* language = cursor.Language.Get();
    if (language == nullptr || !shared_.SettlePendingEdit()) {
        return;
    }
    auto select = std::make_unique<TSelect>();
    select->Name = plat::text::WideToAnsi(shared_.Strings.GetText("Def_NoNameTr"));
    // A cursor without a title puts the new select under title 1.
    select->TitleNumber = cursor.Title ? cursor.Title.Get()->Number : 1;
    // ScaleFactor stays 1.0 and TimeRamp 0: the select plays its script unchanged.
    TProfileCursor copy = WithKind(cursor, TProfileCursor::kSelect);
    // The scripts added here serve the select being made: no other is made beside it.
    if (language->Scripts.Count == 0) {
        // With no script in the language, the open dialog comes first. autoSelect is false so that
        // AddScripts makes no select of its own.
        AddScripts(copy, false);
    }
    // Stops when there is still no script, or when an at-once select has no cursor script to
    // cover.
    if (language->Scripts.Count == 0 || (atOnce && !cursor.Script)) {
        return;
    }
    // Without property dialogs in the run a select is made as at once, over the cursor's script or
    // else the language's first.
    const bool byDialog = !atOnce && services_.Properties != nullptr;
    if (byDialog) {
        copy.Select = TItemRef<TSelect>::Of(select.get());
        // The dialog works on the unattached select; a cancel frees it through the unique_ptr.
        if (services_.Properties->ExecuteSelect(&copy, true) != IPropertyDialogs::kOk) {
            return;
        }
    }
    // FindTitle is asked to make a missing title; the title is then read from Titles.Current.
    language->FindTitle(select->TitleNumber, true);
    TTitle* title = language->Titles.Current;
    if (!byDialog) {
        // The dialog path chose the script in the dialog. Otherwise the cursor's script is used,
        // else the language's first one.
        select->Script = cursor.Script ? cursor.Script.Get() : language->Scripts.Head->GetScript();
    }
    // Appended at the title's end, then renumbered, with its owner set before events are built
    // from it.
    TSelect* added = title->Selects.Insert(title->Selects.Tail, std::move(select));
    title->Selects.Renumber();
    added->Owner = title;
    if (!byDialog) {
        // Only the select made without a dialog calls SpanScript; the dialog path skips it.
        added->SpanScript();
    }
    title->BuildEvents();
    copy.Title = TItemRef<TTitle>::Of(title);
    copy.Select = TItemRef<TSelect>::Of(added);
    copy.Script = TItemRef<TScriptControl>::Of(added->Script);
    shared_.RefreshProfileViews(&copy);
    shared_.ItemModified(&copy, false);
}

void TProfileFlows::EditSelect(const TProfileCursor& cursor) {
    TSelect* select = cursor.Select.Get();
    TLanguage* language = cursor.Language.Get();
    // The select's times change what the video shows of its events: a pending edit is settled with
    // the old ones.
    if (select == nullptr || select->Owner == nullptr || language == nullptr ||
        services_.Properties == nullptr || !shared_.SettlePendingEdit() ||
        services_.Properties->ExecuteSelect(&cursor, false) != IPropertyDialogs::kOk) {
        return;
    }
    TProfileCursor copy = cursor;
    copy.Script = TItemRef<TScriptControl>::Of(select->Script);
    TTitle* old = select->Owner;
    // The dialog may have changed the title number. The select then moves to the title with that
    // number, which is found or made.
    if (select->TitleNumber != old->Number) {
        // Unlink hands ownership of the select over to `moved`; `select` stays valid as a plain
        // pointer.
        std::unique_ptr<TSelect> moved = old->Selects.Unlink(select);
        language->FindTitle(moved->TitleNumber, true);
        TTitle* title = language->Titles.Current;
        title->Selects.Insert(title->Selects.Tail, std::move(moved));
        // The owner is updated so that the rebuild after this block works on the new title.
        select->Owner = title;
        title->Selects.Renumber();
        old->Selects.Renumber();
        // The old title is deleted once empty; otherwise its merged events are rebuilt without the
        // moved select.
        if (old->Selects.Count == 0) {
            language->Titles.Delete(old);
        } else {
            old->BuildEvents();
        }
        copy.ItemKind = TProfileCursor::kSelect;
        copy.Title = TItemRef<TTitle>::Of(title);
        shared_.RefreshProfileViews(&copy);
    }
    select->Owner->BuildEvents();
    // The sync tool takes the select's new times: its next refresh would write its own back.
    if (services_.Sync != nullptr) {
        services_.Sync->Reload();
    }
    shared_.ItemModified(&copy, false);
    if (shared_.Views().ProfileList != nullptr) {
        shared_.Views().ProfileList->Repaint();
    }
}

void TProfileFlows::DeleteSelect(const TProfileCursor& cursor) {
    TSelect* select = cursor.Select.Get();
    TLanguage* language = cursor.Language.Get();
    if (cursor.ItemKind != TProfileCursor::kSelect || select == nullptr || language == nullptr ||
        !shared_.SettlePendingEdit() || !Confirm("Conf_DeleteSelect")) {
        return;
    }
    TProfileCursor copy = cursor;
    // The title leaves the reported cursor only when it went with its last select.
    if (RemoveSelect(*language, *select)) {
        copy.Title = {};
    }
    copy.Select = {};
    copy.Event = {};
    copy.Script = {};
    shared_.RefreshProfileViews(&copy);
    if (shared_.Views().Listing != nullptr) {
        shared_.Views().Listing->SuspendDrawing();
    }
    // SelectionChanged gets a copy without the title, while ItemModified below gets the copy that
    // keeps a surviving title.
    TProfileCursor plain = copy;
    plain.Title = {};
    shared_.SelectionChanged(&plain, true);
    if (services_.Sync != nullptr) {
        services_.Sync->Reload();
    }
    shared_.ItemModified(&copy, false);
    if (shared_.Views().Listing != nullptr) {
        shared_.Views().Listing->ResumeDrawing();
    }
}

void TProfileFlows::SyncSelect(const TProfileCursor& cursor) {
    if (services_.Sync != nullptr) {
        // Hands the cursor over to the sync tool; nothing happens without one.
        services_.Sync->SetCursor(&cursor);
    }
}

void TProfileFlows::SetSyncSelect(const TProfileCursor* cursor) {
    if (services_.Sync != nullptr) {
        // The pointer is passed through unchanged, null included.
        services_.Sync->SelectEntry(cursor);
    }
}
