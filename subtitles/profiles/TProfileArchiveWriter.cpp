#include "subtitles/profiles/TProfileArchiveWriter.h"

#include "foundation/ErrorReport.h"
#include "foundation/FileIo.h"
#include "foundation/TMemoryObject.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/TZipControl.h"
#include "subtitles/zip/ZipEntryName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr int32_t kTextGrowStep = 65536;

std::string_view Bytes(const TMemoryObject& buffer) {
    return {buffer.Data, static_cast<std::size_t>(buffer.Used)};
}

// A readme as stored: its text without the terminating zeros it is kept with. UTF-16 text (after its
// byte-order mark FF FE) ends in zero units, and only whole ones go: the high byte of its last
// character is often zero too.
std::string_view ReadmeText(std::string_view text) {
    const bool wide = text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF &&
                      static_cast<unsigned char>(text[1]) == 0xFE;
    if (!wide) {
        const std::size_t end = text.find_last_not_of('\0');
        return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
    }
    std::size_t end = text.size();
    while (end >= 4 && end % 2 == 0 && text[end - 1] == '\0' && text[end - 2] == '\0') {
        end -= 2;
    }
    return text.substr(0, end);
}

// The styles a modified script is written with: those of the first language that uses it.
const TPointer<TStyles>& StylesFor(const TScriptsPool& pool, const TScriptControl& script) {
    const TScriptItems* entry = pool.FindByScript(&script);
    const TLanguage* language =
        entry != nullptr ? dynamic_cast<const TLanguage*>(entry->GetLanguage(0)) : nullptr;
    return language != nullptr ? language->Styles : script.Styles;
}

// Copies the file whole to `copy`, written beside it and renamed over it, so a copy kept before stays
// intact unless the new one is complete. Answers why it failed, or nothing.
std::string KeepCopy(const std::string& from, const std::string& copy) {
    std::string bytes;
    errno = 0;
    if (!fileio::ReadWholeFile(from.c_str(), bytes) ||
        !fileio::WriteWholeFile(copy.c_str(), bytes.data(), bytes.size())) {
        return errno != 0 ? std::strerror(errno) : "too large to copy";
    }
    return {};
}

} // namespace

TProfileArchiveWriter::TProfileArchiveWriter(TDVDProfile& profile) : profile_(profile) {}

bool TProfileArchiveWriter::Store(std::u16string_view target) {
    std::u16string extension;
    if (!scrutils::GetFileExtension(target, extension) || !plat::text::EqualsNoCase(extension, u".zds")) {
        ReportError(5, u"A profile is stored as a .zds archive, not as : %s \n", std::u16string(target));
        return false;
    }
    if (!profile_.LoadAllLanguages()) {
        return false;
    }
    SaveState();
    const std::string targetFile = plat::text::WideToAnsi(target);
    const std::string replaced = plat::text::path::Normalize(targetFile);
    const std::string kept = KeepReplacedFile(replaced);
    TZipControl source;
    OpenSource(source, replaced, kept);
    TZipControl archive;
    if (!archive.CreateW(std::u16string(target).c_str())) {
        failedMember_ = targetFile + ": " + std::strerror(errno);
        return Fail(u"Unable to Open Destination File");
    }
    if (!Write(source, archive, target)) {
        archive.Discard();
        return Fail(u"Unable to Add to Zip");
    }
    if (!archive.Close()) {
        failedMember_ = targetFile + ": " + std::strerror(errno);
        return Fail(u"Unable to Save Destination File");
    }
    Settle();
    profile_.Header.ArchivePath = std::u16string(target);
    profile_.Header.FromArchive = 1;
    return true;
}

std::string TProfileArchiveWriter::KeepReplacedFile(const std::string& target) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(target, error)) {
        return {};
    }
    const std::string backup = target + ".bak";
    const std::string failure = KeepCopy(target, backup);
    if (failure.empty()) {
        return backup;
    }
    // The file cannot be kept beside itself (a folder that cannot be written, a full disk): the store
    // goes on without that copy, and the file stays whole until the new one is. The copy kept before,
    // if any, stays as it was.
    ReportError(
        5, u"Unable to keep the previous archive as %hs (%hs): the profile is stored without that copy.\n",
        backup, failure);
    return {};
}

void TProfileArchiveWriter::OpenSource(TZipControl& source, const std::string& target,
                                       const std::string& kept) {
    const TProfileHeader& header = profile_.Header;
    if (header.FromArchive == 0 || header.ArchivePath.empty()) {
        return;
    }
    const std::string from = plat::text::path::Normalize(plat::text::WideToAnsi(header.ArchivePath));
    std::error_code error;
    // Stored over its own archive, the profile reads from the copy just kept, as the archive itself is
    // replaced; stored elsewhere, it reads its archive, which stays as it is.
    if (!kept.empty() && std::filesystem::equivalent(from, target, error) && source.Open(kept.c_str())) {
        backup_ = kept;
        return;
    }
    if (source.Open(from.c_str())) {
        backup_ = from;
        return;
    }
    // Nothing can be copied from it: what the old archive held is written from the profile in memory.
    ReportError(5,
                u"Unable to Open Source File\n%hs: the scripts stored in it are written from the profile in "
                u"memory.\n",
                from);
    WriteArchivedScriptsFromMemory();
}

void TProfileArchiveWriter::WriteArchivedScriptsFromMemory() {
    for (const TScriptState& state : scripts_) {
        if (state.FromArchive != 0) {
            state.Script->Modified = 1;
        }
    }
}

bool TProfileArchiveWriter::Write(TZipControl& source, TZipControl& target, std::u16string_view targetPath) {
    TMemoryObject volumes(kTextGrowStep);
    profile_.WriteVolumes(volumes);
    if (!AddMember(target, "volumes.vl", Bytes(volumes)) || !AddScripts(source, target) ||
        !AddLanguages(source, target, targetPath) || !KeepNamedScripts(source, target) ||
        !KeepUnaccounted(source, target)) {
        return false;
    }
    return profile_.Readme == nullptr || AddMember(target, "Readme.txt", ReadmeText(*profile_.Readme));
}

bool TProfileArchiveWriter::AddScripts(TZipControl& source, TZipControl& target) {
    TScriptsPool& pool = *profile_.Pool;
    // Scripts changed in memory are stored as SubStation text, so they take the extension "ssa"
    // before any name is given out (a decoded script must not keep the name of its source format).
    for (TScriptItems* entry = pool.Entries.Head; entry; entry = entry->Next) {
        if (entry->GetScript() != nullptr) {
            pool.RenameModified(*entry->GetScript(), u"");
        }
    }
    for (TScriptItems* entry = pool.Entries.Head; entry; entry = entry->Next) {
        if (entry->GetScript() != nullptr && !AddScript(source, target, *entry->GetScript())) {
            return false;
        }
    }
    return true;
}

bool TProfileArchiveWriter::AddScript(TZipControl& source, TZipControl& target, TScriptControl& script) {
    const std::string name = plat::text::WideToAnsi(profile_.Pool->ArchiveName(script));
    bool added = false;
    if (script.Modified != 0) {
        TMemoryObject text(kTextGrowStep);
        script.Write(StylesFor(*profile_.Pool, script), text);
        added = AddMember(target, name, Bytes(text));
    } else if (script.FromArchive == 0) {
        added = WasAdded(name) ||
                (target.AddFileW(plat::text::AnsiToWide(name).c_str(), script.Path.c_str()) && Added(name));
    } else {
        char* buffer = nullptr;
        uint32_t size = 0;
        added = source.IsOpen() && source.ReadEntryW(script.Path.c_str(), buffer, size) &&
                AddMember(target, name, std::string_view(buffer, size));
        TZipControl::FreeBuffer(buffer);
    }
    script.Modified = 0;
    failedMember_ = added ? std::string() : name;
    return added;
}

bool TProfileArchiveWriter::AddLanguages(TZipControl& source, TZipControl& target,
                                         std::u16string_view targetPath) {
    int number = 0;
    TMemoryObject text(kTextGrowStep);
    for (TVolume* volume = profile_.Volumes.Head; volume; volume = volume->Next) {
        for (TLanguage* language = volume->Languages.Head; language; language = language->Next) {
            const std::string stem = std::to_string(++number) + "-" + plat::text::WideToAnsi(language->Name);
            const std::string stored = plat::text::WideToAnsi(language->Entry);
            const bool keep = IsKeptAsStored(*language, source);
            const bool unread = language->LoadFailed != 0;
            language->SetFile(language->Name, plat::text::AnsiToWide(stem + ".ds"), targetPath);
            if (keep) {
                kept_.push_back(language);
                if (!KeepLanguage(source, target, stored, stem)) {
                    return false;
                }
                continue;
            }
            // A language that could not be read and is not in the old archive has nothing to store.
            if (unread) {
                continue;
            }
            language->Write(text, true, u"");
            if (!AddMember(target, stem + ".ds", Bytes(text)) ||
                (language->Readme != nullptr &&
                 !AddMember(target, stem + ".txt", ReadmeText(Bytes(*language->Readme))))) {
                return false;
            }
        }
    }
    return true;
}

bool TProfileArchiveWriter::IsKeptAsStored(const TLanguage& language, TZipControl& source) const {
    return language.IsDamaged() && source.IsOpen() && language.FromArchive != 0 &&
           plat::text::EqualsNoCase(language.ArchivePath, profile_.Header.ArchivePath) &&
           source.FindEntry(plat::text::WideToAnsi(language.Entry).c_str(), nullptr, false) >= 0;
}

bool TProfileArchiveWriter::KeepLanguage(TZipControl& source, TZipControl& target, const std::string& stored,
                                         const std::string& stem) {
    ReportError(5,
                u"The language profile %hs could not be read whole: it is stored as it was, without "
                u"the changes made to it.\n",
                stored);
    std::u16string readme = plat::text::AnsiToWide(stored);
    scrutils::ChangeFileExtension(readme, u"txt");
    return KeepMember(source, target, stored, stem + ".ds") &&
           KeepMember(source, target, plat::text::WideToAnsi(readme), stem + ".txt");
}

bool TProfileArchiveWriter::KeepNamedScripts(TZipControl& source, TZipControl& target) {
    for (const TLanguage* language : kept_) {
        for (const std::u16string& script : language->NamedScripts) {
            const std::string name = plat::text::WideToAnsi(script);
            if (!KeepMember(source, target, name, name)) {
                return false;
            }
        }
    }
    return true;
}

bool TProfileArchiveWriter::KeepUnaccounted(TZipControl& source, TZipControl& target) {
    const bool unread = std::any_of(languages_.begin(), languages_.end(), [](const TLanguageState& state) {
        return state.Language->LoadFailed != 0;
    });
    if (!unread || !source.IsOpen()) {
        return true;
    }
    // The scripts of a language that could not be read are not known: every member of the old
    // archive that nothing read accounts for may be one of them.
    std::vector<std::string> known{"volumes.vl", "readme.txt", "dvdscript.ds"};
    for (const TLanguageState& state : languages_) {
        std::u16string readme = state.Entry;
        scrutils::ChangeFileExtension(readme, u"txt");
        known.push_back(plat::text::WideToAnsi(state.Entry));
        known.push_back(plat::text::WideToAnsi(readme));
        for (const std::u16string& script : state.Language->NamedScripts) {
            known.push_back(plat::text::WideToAnsi(script));
        }
    }
    for (const TScriptState& state : scripts_) {
        known.push_back(plat::text::WideToAnsi(state.Path));
    }
    const auto isKnown = [&](const std::string& name) {
        return std::any_of(known.begin(), known.end(), [&](const std::string& item) {
            return plat::text::EqualsNoCaseA(zipname::WithSlashes(item), name);
        });
    };
    for (int32_t i = 0; i < source.GetEntryCount(); ++i) {
        const std::string name = source.GetEntry(i)->Name;
        if (!name.empty() && name.back() != '/' && !isKnown(name) &&
            !KeepMember(source, target, name, name)) {
            return false;
        }
    }
    return true;
}

bool TProfileArchiveWriter::KeepMember(TZipControl& source, TZipControl& target, const std::string& name,
                                       const std::string& newName) {
    if (WasAdded(newName) || !source.IsOpen() || source.FindEntry(name.c_str(), nullptr, false) < 0) {
        return true;
    }
    if (target.CopyEntry(source, name.c_str(), newName.c_str())) {
        return Added(newName);
    }
    if (target.LastError() == TZipError::WriteFailed) {
        failedMember_ = newName;
        return false;
    }
    ReportError(5, u"The member %hs of the old archive cannot be kept (%hs); it stays in %hs\n", name,
                ZipErrorText(target.LastError()), backup_);
    return true;
}

bool TProfileArchiveWriter::AddMember(TZipControl& target, const std::string& name, std::string_view data) {
    if (WasAdded(name)) {
        return true;
    }
    if (!target.AddEntry(name.c_str(), data.data(), static_cast<uint32_t>(data.size()))) {
        failedMember_ = name;
        return false;
    }
    return Added(name);
}

bool TProfileArchiveWriter::WasAdded(const std::string& name) const {
    const auto same = [&](const std::string& used) { return plat::text::EqualsNoCaseA(used, name); };
    return std::any_of(added_.begin(), added_.end(), same);
}

bool TProfileArchiveWriter::Added(const std::string& name) {
    added_.push_back(name);
    return true;
}

void TProfileArchiveWriter::SaveState() {
    for (TScriptItems* entry = profile_.Pool->Entries.Head; entry; entry = entry->Next) {
        if (TScriptControl* script = entry->GetScript()) {
            scripts_.push_back({script, script->Path, script->FileName, script->Type, script->Modified,
                                script->FromArchive, script->FromPlainFile});
        }
    }
    for (TVolume* volume = profile_.Volumes.Head; volume; volume = volume->Next) {
        for (TLanguage* language = volume->Languages.Head; language; language = language->Next) {
            languages_.push_back({language, language->Entry, language->ArchivePath, language->FromArchive});
        }
    }
}

void TProfileArchiveWriter::RestoreState() {
    for (const TScriptState& state : scripts_) {
        TScriptControl& script = *state.Script;
        script.Path = state.Path;
        script.FileName = state.FileName;
        script.Type = state.Type;
        script.Modified = state.Modified;
        script.FromArchive = state.FromArchive;
        script.FromPlainFile = state.FromPlainFile;
    }
    for (const TLanguageState& state : languages_) {
        state.Language->SetFile(state.Language->Name, state.Entry, state.ArchivePath);
        state.Language->FromArchive = state.FromArchive;
    }
}

void TProfileArchiveWriter::Settle() {
    // The languages in memory are what the new archive holds, but for those that could not be read.
    for (const TLanguageState& state : languages_) {
        state.Language->Loaded = state.Language->LoadFailed != 0 ? 0 : 1;
    }
    // Every script now lives in the new archive under its archive name, which the language files
    // name, so that the next store finds it there.
    std::vector<std::u16string> names;
    for (const TScriptState& state : scripts_) {
        names.push_back(profile_.Pool->ArchiveName(*state.Script));
    }
    for (std::size_t i = 0; i < scripts_.size(); ++i) {
        TScriptControl& script = *scripts_[i].Script;
        script.Path = names[i];
        scrutils::ExtractFileName(names[i], script.FileName);
        script.FromArchive = 1;
        script.FromPlainFile = 0;
    }
}

bool TProfileArchiveWriter::Fail(const char16_t* message) {
    if (failedMember_.empty()) {
        ReportError(5, u"%s", message);
    } else {
        ReportError(5, u"%s\n%hs", message, failedMember_);
    }
    RestoreState();
    return false;
}
