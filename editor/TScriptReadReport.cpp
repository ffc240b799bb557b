/*
 * Collects the failures and decoder notes of script reads into one text and hands it to
 * ReportError in a single call, after which the text starts empty again.
 */
#include "editor/TScriptReadReport.h"

#include "foundation/ErrorReport.h"
#include "platform/text/Format.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/scripts/TScriptControl.h"

void TScriptReadReport::AddFailure(std::u16string_view file, std::string_view reason) {
    text_ += plat::text::Format(u"Unable to load the script : %s\n%hs\n", std::u16string(file),
                                std::string(reason));
}

void TScriptReadReport::AddNotes(TScriptControl& script, std::u16string_view file) {
    if (script.DecodeNotes.empty()) {
        return;
    }
    text_ += plat::text::Format(u"The script %s was read with changes:\n%hs", std::u16string(file),
                                script.DecodeNotes);
    script.DecodeNotes.clear();
}

void TScriptReadReport::AddNotesOf(const TScriptsPool& pool) {
    // Walks the pool's entry list from its head; entries whose script is not loaded (GetScript
    // answers null) are skipped.
    for (const TScriptItems* entry = pool.Entries.Head; entry != nullptr; entry = entry->Next) {
        if (TScriptControl* script = entry->GetScript()) {
            AddNotes(*script, script->Path);
        }
    }
}

void TScriptReadReport::Send() {
    if (text_.empty()) {
        return;
    }
    // The collected text is passed as an argument to a "%s" format rather than as the format
    // itself, so a percent sign in a path or reason is printed as written.
    ReportError(5, u"%s", text_);
    text_.clear();
}
