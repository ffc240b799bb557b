/*
 * Opens and saves profile files. A path comes from the open dialog or the recent list. It is read
 * either into a given profile or into the editor's document, and the decoders' notes on its
 * scripts are reported. A load of the document or any save adds the path to the recent list. Only
 * the document's own load or save sets its path and marks it saved.
 */
#include "editor/TProfileDocument.h"

#include "editor/IEditorDialogs.h"
#include "editor/TPellitConf.h"
#include "editor/TProfileHistory.h"
#include "editor/TScriptReadReport.h"
#include "editor/TShared.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "player/model/settings/Tag_VokradConfig.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/scripts/ScrUtils.h"

#include <filesystem>

namespace {

bool HasZdsExtension(std::u16string_view path) {
    // Compares the last four characters without case, so "A.ZDS" counts.
    return path.size() >= 4 && plat::text::EqualsNoCase(path.substr(path.size() - 4), u".zds");
}

} // namespace

bool TProfileDocument::OpenProfile(TDVDProfile* target, int32_t historyEntry) {
    const std::u16string path = ChooseProfile(target, historyEntry);
    // An empty path means the choice was cancelled or the history entry was empty.
    return !path.empty() && OpenChosenProfile(target, path);
}

std::u16string TProfileDocument::ChooseProfile(const TDVDProfile* target, int32_t historyEntry) {
    // Only a load into the document asks to drop unsaved changes.
    if (target == nullptr && shared_.Views().Main != nullptr &&
        !shared_.Views().Main->ConfirmDiscardChanges()) {
        return {};
    }
    // Indices 0 ... 3 are the four recent entries; a target or any other index goes to the file
    // dialog.
    if (target != nullptr || historyEntry < 0 || historyEntry > 3) {
        return dialogs_.OpenFileName(shared_.Strings.GetText("Fil_OpProTitle"), VokradConfig().DVDScriptPath);
    }
    return plat::text::AnsiToWide(PellitSettings().History[static_cast<std::size_t>(historyEntry)]);
}

bool TProfileDocument::OpenChosenProfile(TDVDProfile* target, const std::u16string& path) {
    shared_.ShowWait(u"Loading Profile...", path);
    const bool loaded =
        target != nullptr ? ReadProfile(*target, path) : LoadProfileFile(plat::text::WideToAnsi(path));
    shared_.HideWait();
    return loaded;
}

bool TProfileDocument::LoadProfileFile(const std::string& path) {
    TDVDProfile* document = shared_.Document();
    if (path.empty() || document == nullptr) {
        // Nothing to load counts as success.
        return true;
    }
    if (shared_.Views().Main != nullptr) {
        shared_.Views().Main->ClearViews();
    }
    // Views and registered items are cleared before the read, since the document itself is loaded
    // over.
    TItemRegistry::Instance().ForgetAll();
    if (ReadProfile(*document, plat::text::AnsiToWide(path))) {
        shared_.SetDocumentPath(plat::text::AnsiToWide(path));
        AddToHistory(path);
        shared_.RefreshProfileViews(nullptr);
        shared_.ProfileSaved();
        return true;
    }
    // The user agreed to leave the old document before it was replaced: no second question.
    shared_.ProfileSaved();
    shared_.NewProfile();
    shared_.RefreshProfileViews(nullptr);
    return false;
}

bool TProfileDocument::SaveProfileToFile(TDVDProfile& profile, std::u16string path, bool keepTemp) {
    if (path.empty()) {
        const std::u16string chosen =
            dialogs_.SaveFileName(shared_.Strings.GetText("Fil_SvProTitle"), VokradConfig().DVDScriptPath);
        if (chosen.empty()) {
            return false;
        }
        path = HasZdsExtension(chosen) ? chosen : chosen + u".zds";
    } else if (!HasZdsExtension(path)) {
        // A profile read from another form (a script file, a plain language profile) is stored as the
        // archive beside it, which the player takes as the profile of a clip of that name.
        scrutils::ChangeFileExtension(path, u"zds");
    }
    shared_.ShowWait(u"Saving Profile", u"");
    const bool written = profile.SaveAs(path);
    if (written) {
        if (!keepTemp) {
            EmptyTempFolder();
        }
        AddToHistory(plat::text::WideToAnsi(path));
        // Only the editor's document takes the new path and the saved mark; a save of another
        // profile is only recorded in the history.
        if (&profile == shared_.Document()) {
            shared_.SetDocumentPath(path);
            shared_.ProfileSaved();
        }
    }
    shared_.HideWait();
    return written;
}

void TProfileDocument::AddToHistory(const std::string& path) {
    // When the history's Add answers false, the menu and the settings file are left as they are.
    if (!TProfileHistory(PellitSettings().History).Add(path)) {
        return;
    }
    if (shared_.Views().Main != nullptr) {
        shared_.Views().Main->RebuildHistoryMenu();
    }
    if (shared_.Config() != nullptr) {
        shared_.Config()->SaveHistory();
    }
}

bool TProfileDocument::ReadProfile(TDVDProfile& profile, std::u16string_view path) {
    if (!profile.Load(path, true, true)) {
        return false;
    }
    // Every script of the profile was read by this load: what the decoders dropped is told now.
    TScriptReadReport report;
    report.AddNotesOf(*profile.Pool);
    report.Send();
    return true;
}

void TProfileDocument::EmptyTempFolder() const {
    std::error_code error;
    // With the error_code overloads, a missing folder or a failed removal is skipped rather than
    // thrown. Only the folder's contents go; the folder stays.
    for (const auto& entry : std::filesystem::directory_iterator(shared_.Folders().Temp, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
}
