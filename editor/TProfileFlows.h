#pragma once
// The flows that create, edit and delete the items of the open profile (volumes, languages, timed
// scripts and selects) for the profile list, the tool scripts and the main form; the styles have
// theirs beside the styles manager (TStyleFlows). Each flow asks its dialog or question, changes the profile
// and tells the views through the editor-wide services, handing on a cursor that names the new or changed
// item. A deleted item and everything below it goes stale in the item registry as the profile model lets
// go of it, so that no view, cursor or tool keeps a live handle of it.
#include "editor/TProfileCursor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IEditorDialogs;
class IPropertyDialogs;
class TScriptControl;
class ISyncToolView;
class TShared;

// The file choosers of the script flows (tests answer them).
class IScriptFileDialogs {
public:
    virtual ~IScriptFileDialogs() = default;
    // The chosen files in the dialog's order; none when cancelled.
    virtual std::vector<std::u16string> OpenScriptFiles(std::u16string_view title, const std::string& folder,
                                                        std::u16string_view filter) = 0;
    // The chosen file; empty when cancelled.
    virtual std::u16string SaveScriptFile(std::u16string_view title, const std::string& folder,
                                          std::u16string_view filter) = 0;
};

class TProfileFlows {
public:
    struct TServices {
        IEditorDialogs* Questions = nullptr;
        IPropertyDialogs* Properties = nullptr;
        IScriptFileDialogs* Files = nullptr;
        ISyncToolView* Sync = nullptr;
        // The resolution of new scripts: the screen's size (0: the script pool's default).
        int32_t ScreenWidth = 0;
        int32_t ScreenHeight = 0;
    };

    explicit TProfileFlows(TShared& shared) : shared_(shared) {}
    void SetServices(const TServices& services) { services_ = services; }
    const TServices& Services() const { return services_; }

    bool NewVolume(const TProfileCursor& cursor, bool withDialog);
    bool NewLanguage(const TProfileCursor& cursor, bool withDialog);
    void EditVolumeOrLanguage(const TProfileCursor& cursor);
    // Clears the deleted volume from the caller's cursor.
    void DeleteVolumeOrLanguage(TProfileCursor& cursor);
    void NewScript(const TProfileCursor& cursor);
    // The chosen files join the cursor's language; a select over the last one is made at once when
    // AutoCreateSelect is on, unless `autoSelect` is off (the select flow making its own) or the
    // select dialog is open. Files that do not load, and what a decoder dropped or changed in the
    // files that did, are reported together.
    void AddScripts(const TProfileCursor& cursor, bool autoSelect = true);
    void DeleteScript(const TProfileCursor& cursor);
    void EditTimedScript(const TProfileCursor& cursor);
    // Writes the title's merged events with the language's styles (asks for the path when none is
    // given); false without a language, a title, events, a chosen path, or when writing failed. A title
    // without events and a file that cannot be written are reported.
    bool ExportTitleScript(std::u16string_view path, TLanguage* language, TTitle* title);
    void NewSelect(const TProfileCursor& cursor, bool atOnce);
    void EditSelect(const TProfileCursor& cursor);
    void DeleteSelect(const TProfileCursor& cursor);
    void SyncSelect(const TProfileCursor& cursor);
    void SetSyncSelect(const TProfileCursor* cursor);

    // The filter of the script open dialog (with the "all files" text).
    static std::u16string ScriptsFilter(std::u16string_view allFiles);

private:
    bool Confirm(const char* key) const;
    void RebuildStylesMenu(TLanguage* language) const;
    void UpdateEditors() const;
    void LeaveSyncIfSyncing(const TSelect* select) const;
    // Deletes the select from its title, renumbering the title's selects and removing the title
    // when it has none left; answers whether the title went too.
    bool RemoveSelect(TLanguage& language, TSelect& select);
    // Everything the views show after items were deleted or read again: the cursor's item current, the
    // selection, the sync tool.
    void ShowReplacedItems(const TProfileCursor& copy);
    // Reads the cursor's script again with the decoder settings its dialog stored, once an edit pending
    // in the event editor is settled (not when it holds edits of its own, which are kept, nor when the
    // user keeps the pending edit), tells what the decoder dropped or why it failed, and shows the
    // script's new events.
    void ReadScriptAgain(const TProfileCursor& copy);
    // Says that the script is not read with its new decoder settings, because of the editor's changes.
    static void ReportNotReadAgain(const TScriptControl& script);

    TShared& shared_;
    TServices services_;
};
