/*
 * Copies a language by one of three paths, chosen by where its content is: one neither loaded nor
 * read from an archive is only pointed at the same file, one held in memory is rebuilt script by
 * script and title by title, and one from an archive has its entries checked, extracted into a
 * fresh folder and loaded. TAppendedVolume lets a failed copy take its appended volume out again,
 * and each failure leaves its message in an error string.
 */
#include "editor/ProfileItemImport.h"

#include "editor/ProfileItemCopy.h"
#include "platform/text/CodePage.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/TZipControl.h"
#include "foundation/TMemoryObject.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace {

// A fresh folder of its own below the temporary folder; empty on failure.
std::string NewImportFolder(const std::string& tempFolder) {
    // A failure to create the temporary folder is not reported here; mkdtemp then fails and the
    // empty result says so. On success mkdtemp has replaced the six X in place, so the pattern is
    // the new folder's path.
    std::error_code error;
    std::filesystem::create_directories(tempFolder, error);
    std::string pattern = (std::filesystem::path(tempFolder) / "import-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

std::u16string Wide(const std::string& text) {
    return plat::text::AnsiToWide(text);
}

// The language profile and the named scripts extracted into `folder`; the error tells which failed.
bool Extract(const TLanguage& source, const std::string& folder, std::u16string& error) {
    // The language profile comes first, then the named scripts; every name is checked before the
    // archive is opened, so a bad name refuses the copy before anything is extracted.
    std::vector<std::u16string> names{source.Entry};
    names.insert(names.end(), source.NamedScripts.begin(), source.NamedScripts.end());
    for (const std::u16string& name : names) {
        if (!IsPlainEntryName(name)) {
            error =
                u"The archive entry \"" + name + u"\" is not a plain file name: the language is not copied.";
            return false;
        }
    }
    TZipControl archive;
    if (!archive.OpenW(source.ArchivePath.c_str())) {
        error = u"The profile archive " + source.ArchivePath + u" cannot be opened.";
        return false;
    }
    const std::u16string target = Wide(folder);
    for (const std::u16string& name : names) {
        if (!archive.ExtractEntryW(name.c_str(), target.c_str())) {
            error =
                u"The archive entry \"" + name + u"\" cannot be extracted from " + source.ArchivePath + u".";
            return false;
        }
    }
    return true;
}

// Appends a volume to `target`; Undo removes it again and gives the volume list its cursor back.
class TAppendedVolume {
public:
    // Members are initialised in declaration order, so formerCursor_ takes the list's cursor
    // before AddVolume runs; putting volume_ above formerCursor_ would record the cursor only
    // after the volume is added.
    explicit TAppendedVolume(TDVDProfile& target)
        : target_(target), formerCursor_(target.Volumes.Current), volume_(target.AddVolume()) {}
    TVolume& Volume() const { return *volume_; }
    void Undo() {
        target_.Volumes.Delete(volume_);
        target_.Volumes.Renumber();
        target_.Volumes.SetCursor(formerCursor_);
    }

private:
    TDVDProfile& target_;
    TVolume* formerCursor_;
    TVolume* volume_;
};

// A null readme gives a null copy; otherwise a new buffer with the same GrowStep takes the
// contents through Assign.
std::unique_ptr<TMemoryObject> CopyOf(const TMemoryObject* buffer) {
    if (buffer == nullptr) {
        return nullptr;
    }
    auto copy = std::make_unique<TMemoryObject>(buffer->GrowStep);
    copy->Assign(*buffer);
    return copy;
}

// A script of its own holding the same fields, styles and events, its path in `folder` (so that no
// script of the target's pool is taken for it), marked modified so that the target's next save writes
// it in full.
std::unique_ptr<TScriptControl> CopyOfScript(const TScriptControl& source, const std::string& folder) {
    // The copy is made by writing the source out as text with its own styles and parsing that text
    // into a fresh control; text that fails to parse gives nullptr. 4096 is the buffer's grow
    // step.
    TMemoryObject text(4096);
    source.WriteUnicode(source.Styles, text);
    auto copy = std::make_unique<TScriptControl>();
    if (!copy->Parse(std::string_view(text.Data, static_cast<std::size_t>(text.Used)), 0)) {
        return nullptr;
    }
    // Assigning through the TScriptFields base copies the source's fields onto the parsed copy;
    // the lines after it run later, so this assignment cannot overwrite them.
    static_cast<TScriptFields&>(*copy) = source;
    copy->Advanced = source.Advanced;
    copy->AdvancedLength = source.AdvancedLength;
    std::u16string name;
    scrutils::ExtractFileName(source.Path, name);
    // Only the source's file name is kept: with folder /tmp/import-ab12cd and a source path ending
    // in film.ass the copy's path becomes /tmp/import-ab12cd/film.ass.
    copy->Path = Wide((std::filesystem::path(folder) / plat::text::WideToAnsi(name)).string());
    copy->Modified = 1;
    return copy;
}

// A language held in memory only (created since the profile was opened, or read from a plain profile
// file) copied whole: its scripts, its titles with their selections, and its styles.
bool CopyContent(const TLanguage& source, TLanguage& target, const std::string& folder, std::u16string& error) {
    // Maps each source script to its copy in the target, so that copied selects point at the
    // target's scripts. The first script that cannot be copied ends the copy; the callers then
    // delete the whole language, scripts already added included.
    std::map<const TScriptControl*, TScriptControl*> scripts;
    for (const TScriptItems* entry = source.Scripts.Head; entry != nullptr; entry = entry->Next) {
        const TScriptControl* script = entry->GetScript();
        if (script == nullptr) {
            continue;
        }
        std::unique_ptr<TScriptControl> copy = CopyOfScript(*script, folder);
        if (copy == nullptr) {
            error = u"The script " + script->FileName + u" cannot be copied.";
            return false;
        }
        scripts[script] = target.AddScript(std::move(copy));
    }
    for (const TTitle* title = source.Titles.Head; title != nullptr; title = title->Next) {
        // Titles.Current is taken as the title FindTitle settled on for the source's number, so
        // the source's selects go into the target title of that number.
        target.FindTitle(title->Number, true);
        TTitle* copy = target.Titles.Current;
        for (const TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
            // A select whose script was not copied, or whose copy AddScript gave back as null, is
            // dropped rather than left pointing into the source profile.
            const auto script = scripts.find(select->Script);
            if (script == scripts.end() || script->second == nullptr) {
                continue;
            }
            TSelect* selection = copy->Selects.Insert(copy->Selects.Tail, std::make_unique<TSelect>());
            selection->FirstSub = select->FirstSub;
            selection->LastSub = select->LastSub;
            selection->TitleNumber = select->TitleNumber;
            selection->DVDStart = select->DVDStart;
            selection->Info = select->Info;
            selection->Name = select->Name;
            selection->ScaleFactor = select->ScaleFactor;
            selection->TimeRamp = select->TimeRamp;
            selection->Enabled = select->Enabled;
            selection->Script = script->second;
            selection->Owner = copy;
        }
        copy->Selects.Renumber();
    }
    // The styles exactly as the source has them (adding the scripts brought theirs in).
    target.PutStyle(nullptr, false, false);
    for (const TStyles* style = source.Styles.Head; style != nullptr; style = style->Next) {
        target.PutStyle(&style->Record, false, false);
    }
    target.NamedScripts = source.NamedScripts;
    return true;
}

} // namespace

// Refuses the empty name, any name containing ".." (which covers ".." itself and names like
// a..b.ass), any '/', '\' or ':' and any NUL, so the name stays one file inside the extraction
// folder.
bool IsPlainEntryName(std::u16string_view name) {
    return !name.empty() && name != u"." && name != u".." && name.find(u"..") == std::u16string_view::npos &&
           name.find_first_of(u"/\\:") == std::u16string_view::npos &&
           name.find(u'\0') == std::u16string_view::npos;
}

TImportResult CopyLanguageInto(TVolume& target, const TLanguage& source, const std::string& tempFolder) {
    TImportResult result;
    // A return of 0 means no language was added; otherwise the new language is the volume's
    // current one.
    if (target.AddLanguage(source.Name, source.Entry, source.ArchivePath) == 0) {
        result.Error = u"No language can be added to the volume.";
        return result;
    }
    TLanguage* language = target.Languages.Current;
    CopyLanguageFields(source, *language);
    language->Readme.reset();
    language->Loaded = source.Loaded;
    if (source.FromArchive == 0 && source.Loaded == 0) {
        // Nothing of it is in memory yet: the copy reads it from the same file when it is needed.
        language->FromArchive = 0;
        result.Language = language;
        return result;
    }
    const std::string folder = NewImportFolder(tempFolder);
    // copied carries the first failure forward: each later step runs only while it is true, so
    // result.Error keeps the first message, such as the folder error rather than a content error.
    bool copied = !folder.empty();
    if (!copied) {
        result.Error = u"No temporary folder can be made below " + Wide(tempFolder) + u".";
    }
    if (source.FromArchive == 0) {
        language->FromArchive = 0;
        copied = copied && CopyContent(source, *language, folder, result.Error);
        if (!copied) {
            // On failure the half-built language is deleted and the rest renumbered, so the volume
            // keeps nothing of it and result.Language stays null.
            target.Languages.Delete(language);
            target.Languages.Renumber();
            return result;
        }
        language->Readme = CopyOf(source.Readme.get());
        result.Language = language;
        return result;
    }
    copied = copied && Extract(source, folder, result.Error);
    if (copied) {
        const std::filesystem::path entry =
            std::filesystem::path(folder) / plat::text::WideToAnsi(source.Entry);
        language->SetFile(source.Name, Wide(entry.string()), u"");
        language->Loaded = 0;
        copied = language->Load(nullptr, true);
        if (!copied) {
            result.Error = u"The language profile " + source.Entry + u" cannot be read.";
        }
    }
    if (!copied) {
        target.Languages.Delete(language);
        target.Languages.Renumber();
        return result;
    }
    for (TScriptItems* entry = language->Scripts.Head; entry != nullptr; entry = entry->Next) {
        if (entry->GetScript() != nullptr) {
            entry->GetScript()->Modified = 1;
        }
    }
    language->Readme = CopyOf(source.Readme.get());
    result.Language = language;
    return result;
}

TImportResult CopyLanguageIntoNewVolume(TDVDProfile& target, const TLanguage& source,
                                        const std::string& tempFolder) {
    // The volume is appended before the copy and taken out by Undo when no language came of it, so
    // target keeps its volume list and cursor.
    TAppendedVolume appended(target);
    const TImportResult copied = CopyLanguageInto(appended.Volume(), source, tempFolder);
    if (copied.Language == nullptr) {
        appended.Undo();
    }
    return copied;
}

bool CopyVolumeInto(TDVDProfile& target, const TVolume& source, const std::string& tempFolder,
                    std::u16string& error) {
    TAppendedVolume appended(target);
    // Languages are copied in source order; the first failure undoes the whole volume, languages
    // already copied included. A source with no languages gives true and a volume holding only the
    // fields.
    CopyVolumeFields(source, appended.Volume());
    for (const TLanguage* language = source.Languages.Head; language != nullptr; language = language->Next) {
        const TImportResult copied = CopyLanguageInto(appended.Volume(), *language, tempFolder);
        if (copied.Language == nullptr) {
            error = copied.Error;
            appended.Undo();
            return false;
        }
    }
    return true;
}
