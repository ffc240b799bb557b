/*
 * Keeps the profile's scripts in one list of owning entries, one per normalised path compared
 * without case, each recording the languages that use it, while each language holds a non-owning
 * entry per script in its own list. Loading a script or attaching a language finds the entry by
 * normalised path or by script object, creating one at the tail when absent, then links the
 * language on both sides and gives it the script's styles. Replacing or re-reading a script tells
 * every user before the old script or events go. Releasing a language deletes entries no language
 * uses any more. For storing, the pool derives archive member names, turning absolute paths into
 * unique bare file names.
 */
#include "subtitles/profiles/TScriptsPool.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Path.h"
#include "subtitles/profiles/ProfileItemRelease.h"
#include "subtitles/profiles/TScriptUser.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace {

// A name counts as absolute when it starts with a drive letter and colon or with '/'; anything
// else, the empty name included, is kept as a path inside the archive.
bool IsAbsoluteName(std::u16string_view name) {
    const bool drive = name.size() >= 2 && name[1] == u':' &&
                       ((name[0] >= u'A' && name[0] <= u'Z') || (name[0] >= u'a' && name[0] <= u'z'));
    return drive || (!name.empty() && name[0] == u'/');
}

// Case-insensitive membership test, linear in the list.
bool Contains(const std::vector<std::u16string>& names, std::u16string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [name](const std::u16string& used) { return plat::text::EqualsNoCase(used, name); });
}

// "stem.ext", else "stem-2.ext", "stem-3.ext", ... whichever `taken` does not hold first.
std::u16string UniqueName(const std::u16string& name, const std::vector<std::u16string>& taken) {
    if (!Contains(taken, name)) {
        return name;
    }
    // The parts are split on the narrow form and converted back to wide.
    const std::string narrow = plat::text::WideToAnsi(name);
    const std::string folder = plat::text::path::Folder(narrow);
    const std::string stem = plat::text::path::StripExtension(plat::text::path::FileName(narrow));
    const std::string extension = plat::text::path::Extension(narrow);
    // Case is ignored when testing, so "show.ssa" with "show.ssa" and "SHOW-2.ssa" taken gives
    // "show-3.ssa". The loop ends because `taken` is finite.
    for (std::size_t number = 2;; ++number) {
        const std::string file = stem + "-" + std::to_string(number) + extension;
        const std::u16string candidate =
            plat::text::AnsiToWide(folder.empty() ? file : plat::text::path::Join(folder, file));
        if (!Contains(taken, candidate)) {
            return candidate;
        }
    }
}

} // namespace

TScriptsPool::TScriptsPool() = default;

TScriptsPool::~TScriptsPool() {
    Clear();
}

int32_t TScriptsPool::Clear() {
    return Entries.Clear();
}

// Platform normalisation comes first, then lexical normalisation in '/' form, so "a/./b/../c.ssa"
// and "a/c.ssa" compare equal. A name that reduces to nothing or to "." answers empty, which
// FindByFileName and LoadScript treat as no name.
std::u16string TScriptsPool::NormalName(std::u16string_view name) {
    const std::string normal = plat::text::path::Normalize(plat::text::WideToAnsi(name));
    if (normal.empty()) {
        return {};
    }
    std::string lexical = std::filesystem::path(normal).lexically_normal().generic_string();
    if (lexical == ".") {
        return {};
    }
    return plat::text::AnsiToWide(lexical);
}

bool TScriptsPool::SameName(std::u16string_view a, std::u16string_view b) {
    return plat::text::EqualsNoCase(NormalName(a), NormalName(b));
}

// Answers the first entry in pool order whose script path normalises to the same name, compared
// without case; each path is normalised anew on every call. An empty wanted name matches nothing,
// so entries whose paths normalise to empty are never found by name.
TScriptItems* TScriptsPool::FindByFileName(std::u16string_view name) const {
    const std::u16string wanted = NormalName(name);
    if (wanted.empty()) {
        return nullptr;
    }
    for (TScriptItems* entry = Entries.Head; entry; entry = entry->Next) {
        const TScriptControl* script = entry->GetScript();
        if (script && plat::text::EqualsNoCase(NormalName(script->Path), wanted)) {
            return entry;
        }
    }
    return nullptr;
}

TScriptItems* TScriptsPool::FindByScript(const TScriptControl* script) const {
    for (TScriptItems* entry = Entries.Head; entry; entry = entry->Next) {
        // A null script matches nothing, not even an entry without a script.
        if (script && entry->GetScript() == script) {
            return entry;
        }
    }
    return nullptr;
}

bool TScriptsPool::IsNameUsed(std::u16string_view name, const TScriptUser* language) const {
    std::u16string native = NormalName(name);
    // The extension is forced to "ssa" before the search, so "movie.srt" counts as used when the
    // pool holds "movie.ssa". With a language given, the entry must also be one that language
    // uses.
    scrutils::ChangeFileExtension(native, u"ssa");
    const TScriptItems* entry = FindByFileName(native);
    return entry && (!language || entry->UsesLanguage(language));
}

bool TScriptsPool::MakeScriptName(std::u16string_view base, std::u16string& name) const {
    // The pool's names are normalised once, so finding a free name stays linear in the pool.
    std::unordered_set<std::u16string> used;
    for (const TScriptItems* entry = Entries.Head; entry; entry = entry->Next) {
        if (const TScriptControl* script = entry->GetScript()) {
            used.insert(plat::text::FoldCase(NormalName(script->Path)));
        }
    }
    // A candidate is base, a number of at least two digits, then ".ssa": base "New" gives
    // "New01.ssa", then "New02.ssa" if that is taken, up to kMaxScriptNumber. When all are taken
    // the answer is false and `name` is left as it was.
    for (int32_t number = 1; number <= kMaxScriptNumber; ++number) {
        std::u16string candidate(base);
        const std::string digits = plat::text::FormatA("%02d", number);
        candidate.append(digits.begin(), digits.end());
        candidate += u".ssa";
        if (!used.contains(plat::text::FoldCase(NormalName(candidate)))) {
            name = std::move(candidate);
            return true;
        }
    }
    return false;
}

TScriptItems* TScriptsPool::NewEntry() {
    // Entries are appended, so pool order is the order entries were created, and ArchiveNames
    // depends on that order.
    return Entries.Insert(Entries.Tail, std::make_unique<TScriptItems>());
}

// Expects an entry holding a script. The language is appended to the entry's table without a
// duplicate check (LoadScript checks UsesLanguage first), and a non-owning entry is appended to
// the language's own list. Styles are merged with keep false, so the script's styles overwrite
// same-named ones.
TScriptControl* TScriptsPool::Register(TScriptUser* language, TScriptItems& entry) {
    TScriptControl* script = entry.GetScript();
    entry.AddLanguage(language);
    language->Scripts.Insert(language->Scripts.Tail, std::make_unique<TScriptItems>())->SetScript(script);
    language->AddStylesOfScript(*script, false);
    return script;
}

TScriptControl* TScriptsPool::AttachLanguage(TScriptUser* language, TScriptControl* script) {
    if (!language) {
        return nullptr;
    }
    // A given script must already be in the pool, else the answer is nullptr. With none, a new
    // empty script under a generated name gets its own entry, and nullptr then means no free name
    // was left.
    if (script) {
        TScriptItems* entry = FindByScript(script);
        return entry ? Register(language, *entry) : nullptr;
    }
    std::unique_ptr<TScriptControl> empty = NewEmptyScript();
    if (!empty) {
        return nullptr;
    }
    TScriptItems* entry = NewEntry();
    entry->SetScript(std::move(empty));
    return Register(language, *entry);
}

TScriptControl* TScriptsPool::AttachLanguage(TScriptUser* language, std::unique_ptr<TScriptControl> script) {
    if (!language || !script) {
        return nullptr;
    }
    // A script whose normalised path is already in the pool replaces that entry's script in place,
    // so every language using it follows. Otherwise it gets a new entry at the tail.
    TScriptItems* entry = FindByFileName(script->Path);
    if (entry) {
        ReplaceScript(*entry, std::move(script));
    } else {
        entry = NewEntry();
        entry->SetScript(std::move(script));
    }
    return Register(language, *entry);
}

// Every language that used the entry's script switches to the replacement before it is deleted.
void TScriptsPool::ReplaceScript(TScriptItems& entry, std::unique_ptr<TScriptControl> script) {
    // `old` stays valid through the loop because the entry still owns it until the last line.
    TScriptControl* old = entry.GetScript();
    for (int32_t index = 0; index < entry.LanguageCount(); ++index) {
        TScriptUser* language = entry.GetLanguage(index);
        for (TScriptItems* own = language->Scripts.Head; own; own = own->Next) {
            if (own->GetScript() == old) {
                own->SetScript(script.get());
            }
        }
        language->ScriptReplaced(old, script.get());
    }
    entry.SetScript(std::move(script));
}

std::unique_ptr<TScriptControl> TScriptsPool::NewEmptyScript() const {
    std::u16string name;
    if (!MakeScriptName(kNewScriptBase, name)) {
        return nullptr;
    }
    auto script = std::make_unique<TScriptControl>();
    script->Path = name;
    script->FileName = name;
    // Type "SSA4" and Modified set make it a script changed in memory, which RenameModified then
    // handles.
    script->Type = "SSA4";
    script->PlayResX = NewScriptWidth;
    script->PlayResY = NewScriptHeight;
    script->Modified = 1;
    return script;
}

TScriptControl* TScriptsPool::LoadScript(TScriptUser* language, TZipControl* archive,
                                         std::u16string_view name, int32_t codePage,
                                         std::string_view advanced, bool& alreadyUsed) {
    // Both outputs are reset first, so they describe only this call.
    alreadyUsed = false;
    LastLoadError.clear();
    if (!language || NormalName(name).empty()) {
        LastLoadError = "No script name is given.";
        return nullptr;
    }
    // The raw name is measured, not its normalised form.
    if (name.size() > TScriptControl::kMaxPath) {
        LastLoadError =
            "The script name is longer than " + std::to_string(TScriptControl::kMaxPath) + " characters.";
        return nullptr;
    }
    // A script already in the pool is never read again. For a language already using it, the
    // answer is that script with alreadyUsed set and nothing changed; any other language is
    // registered to it.
    if (TScriptItems* entry = FindByFileName(name)) {
        if (entry->UsesLanguage(language)) {
            alreadyUsed = true;
            return entry->GetScript();
        }
        return Register(language, *entry);
    }
    auto script = std::make_unique<TScriptControl>();
    // The advanced text is cut to at most kMaxAdvanced bytes at the length Utf8CutLength gives,
    // and its length is stored beside it.
    script->Advanced =
        std::string(advanced.substr(0, plat::text::Utf8CutLength(advanced, TScriptControl::kMaxAdvanced)));
    script->AdvancedLength = static_cast<int32_t>(script->Advanced.size());
    // On failure the load error is kept and the unread script is discarded, leaving the pool as it
    // was.
    if (!script->Load(archive, name, codePage, false)) {
        LastLoadError = script->LoadError;
        return nullptr;
    }
    TScriptControl* loaded = AttachLanguage(language, std::move(script));
    language->AddStylesOfScript(*loaded, true);
    return loaded;
}

bool TScriptsPool::ReadAgain(TScriptControl& script, TZipControl* archive) {
    LastLoadError.clear();
    TScriptItems* entry = FindByScript(&script);
    if (!entry) {
        LastLoadError = "The script is not one of the profile's.";
        return false;
    }
    // The script is read into a separate object with the same path, code page and advanced text,
    // so a failed read leaves the script and its users as they were.
    TScriptControl read;
    read.Advanced = script.Advanced;
    read.AdvancedLength = script.AdvancedLength;
    if (!read.Load(archive, script.Path, script.CodePage, false)) {
        LastLoadError = read.LoadError;
        return false;
    }
    // Users must be told before TakeContent; afterwards the events they refer to are released
    // along with `read`.
    for (int32_t index = 0; index < entry->LanguageCount(); ++index) {
        entry->GetLanguage(index)->ScriptReplaced(&script, &script);
    }
    script.TakeContent(read);
    // The events read before go with `read`.
    ReleaseProfileEvents(read.Events);
    // Styles are merged again with keep true, so a style name the language already holds keeps its
    // value and only new names are added.
    for (int32_t index = 0; index < entry->LanguageCount(); ++index) {
        entry->GetLanguage(index)->AddStylesOfScript(script, true);
    }
    return true;
}

int32_t TScriptsPool::ReleaseScript(TScriptUser* language, const TScriptControl* script) {
    if (!language) {
        return 0;
    }
    // Next is taken before Delete, so the walk survives removing an entry. A null script releases
    // the language from every entry, and an entry left with no language is deleted.
    for (TScriptItems* entry = Entries.Head; entry;) {
        TScriptItems* next = entry->Next;
        if ((!script || entry->GetScript() == script) && entry->UsesLanguage(language)) {
            entry->RemoveLanguage(language);
            if (entry->LanguageCount() == 0) {
                Entries.Delete(entry);
            }
        }
        entry = next;
    }
    // With a null script the language's own list is left as it is and the answer is 0.
    if (!script) {
        return 0;
    }
    for (TScriptItems* own = language->Scripts.Head; own;) {
        TScriptItems* next = own->Next;
        if (own->GetScript() == script) {
            language->Scripts.Delete(own);
        }
        own = next;
    }
    // Answers how many scripts the language still lists.
    return language->Scripts.Count;
}

// Names of archive members and relative paths are kept; files given by absolute paths take their
// file names, in pool order, each made unique against every name given before.
std::vector<std::u16string> TScriptsPool::ArchiveNames() const {
    // All kept names are collected before any absolute one is renamed, so a flattened file name
    // never takes a name that a later relative entry keeps.
    std::vector<std::u16string> names;
    for (const TScriptItems* entry = Entries.Head; entry; entry = entry->Next) {
        const std::u16string name =
            entry->GetScript() ? NormalName(entry->GetScript()->Path) : std::u16string();
        if (!IsAbsoluteName(name) && !name.empty()) {
            names.push_back(name);
        }
    }
    std::vector<std::u16string> ordered;
    // Yields one name per entry, including an empty one for an entry without a script, so index i
    // belongs to the i-th pool entry. Example: "C:/a/x.ssa", "x.ssa", "D:/b/x.ssa" give "x-2.ssa",
    // "x.ssa", "x-3.ssa".
    for (const TScriptItems* entry = Entries.Head; entry; entry = entry->Next) {
        const std::u16string name =
            entry->GetScript() ? NormalName(entry->GetScript()->Path) : std::u16string();
        if (!IsAbsoluteName(name)) {
            ordered.push_back(name);
            continue;
        }
        std::u16string file;
        scrutils::ExtractFileName(name, file);
        file = UniqueName(file, names);
        names.push_back(file);
        ordered.push_back(file);
    }
    return ordered;
}

std::u16string TScriptsPool::ArchiveName(const TScriptControl& script) const {
    const std::vector<std::u16string> names = ArchiveNames();
    std::size_t index = 0;
    // Relies on ArchiveNames giving one name per entry in pool order.
    for (const TScriptItems* entry = Entries.Head; entry; entry = entry->Next, ++index) {
        if (entry->GetScript() == &script) {
            return names[index];
        }
    }
    // A script not in the pool gets its name on its own, not made unique.
    const std::u16string name = NormalName(script.Path);
    std::u16string file;
    scrutils::ExtractFileName(name, file);
    return IsAbsoluteName(name) ? file : name;
}

bool TScriptsPool::RenameModified(TScriptControl& script, std::u16string_view folder) {
    // Only a modified script is renamed. The answer says whether Path, FileName and Type were
    // rewritten.
    if (!script.Modified) {
        return false;
    }
    const std::u16string current = ArchiveName(script);
    std::u16string name = current;
    scrutils::ChangeFileExtension(name, u"ssa");
    // When the extension changes, the new name is made unique against the other archive names,
    // with the script's own current name not counted as taken: "movie.srt" beside a pool
    // "movie.ssa" becomes "movie-2.ssa".
    if (!plat::text::EqualsNoCase(name, current)) {
        std::vector<std::u16string> taken = ArchiveNames();
        std::erase_if(taken,
                      [&](const std::u16string& used) { return plat::text::EqualsNoCase(used, current); });
        name = UniqueName(name, taken);
    }
    // The folder is prefixed as given, with no separator added. A name already ending in ".ssa"
    // keeps its name but still gets the folder.
    script.Path = std::u16string(folder) + name;
    scrutils::ExtractFileName(name, script.FileName);
    script.Type = "SSA4";
    return true;
}
