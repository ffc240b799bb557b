/*
 * One language of a volume. It reads its language profile from a plain file or an archive member,
 * together with a readme member of the same name with the ".txt" extension, and hands the text to
 * TLanguageReader. It holds titles with their selections, styles and scripts. Scripts live in the
 * shared TScriptsPool: the language attaches, releases and reloads them there, and keeps its
 * selections in step when a script is replaced or removed. The Loaded and LoadFailed flags let
 * callers skip a language already read or already failed. Write turns the content back into text
 * through TLanguageWriter.
 */
#include "subtitles/profiles/TLanguage.h"
#include "foundation/ErrorReport.h"
#include "foundation/FileIo.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Path.h"
#include "subtitles/model/StyleRecordFields.h"
#include "subtitles/profiles/ArchiveOpenError.h"
#include "subtitles/profiles/ProfileItemRelease.h"
#include "subtitles/profiles/TLanguageReader.h"
#include "subtitles/profiles/TLanguageWriter.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"
#include "subtitles/zip/TZipControl.h"
#include "subtitles/zip/ZipEntryName.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace {

// Error texts and traces of the error control.
constexpr int8_t kErrorLevel = 5;
// Level used to trace each member or script name as it is read.
constexpr int8_t kTraceLevel = 6;
// Problems of one load reported one by one; the rest are counted.
constexpr std::size_t kReportedProblems = 10;

// The script file a plain language profile names: a relative name is looked for in the profile's
// folder, without regard to case as on Windows.
std::u16string PlainScriptPath(std::u16string_view entry, std::u16string_view name) {
    const std::string relative = plat::text::path::Normalize(plat::text::WideToAnsi(name));
    // An absolute name is used as it stands.
    if (plat::text::path::IsAbsolute(relative)) {
        return plat::text::AnsiToWide(relative);
    }
    const std::string folder = plat::text::path::Folder(plat::text::WideToAnsi(entry));
    // An empty folder means the current one. For example, entry "discs/en.ds" with name "Main.SRT"
    // finds "discs/main.srt" when that file exists.
    const std::optional<std::string> found =
        plat::text::path::FindNoCase(folder.empty() ? "." : folder, relative);
    // When no match is found, the plain joined path is returned, so the reader later reports the
    // missing file by that name.
    return plat::text::AnsiToWide(found ? *found : plat::text::path::Join(folder, relative));
}

// The language profile's bytes from the file or the archive member; false with the reason.
bool ReadPlainProfile(std::u16string_view path, std::string& text, std::string& error) {
    const std::string file = plat::text::path::Normalize(plat::text::WideToAnsi(path));
    std::error_code failed;
    // On error, file_size returns the all-ones value, which exceeds the limit. The `!failed` test
    // keeps a missing file from being refused here; ReadWholeFile reports it instead.
    if (std::filesystem::file_size(file, failed) > TLanguage::kMaxFileBytes && !failed) {
        error = "Unable to open file : " + file + " (larger than 16 MB, not a language profile)";
        return false;
    }
    if (!fileio::ReadWholeFile(file.c_str(), text)) {
        error = "Unable to open file : " + file;
        return false;
    }
    return true;
}

// A device or a pipe in place of a script file could be read without end: such a file is refused
// (false, with the reason), while a missing one is left for the reader to report.
bool CheckScriptFile(std::u16string_view path, std::string& error) {
    const std::string file = plat::text::WideToAnsi(path);
    std::error_code failed;
    // When existence cannot be determined, exists answers false, so the file passes this check.
    if (std::filesystem::exists(file, failed) && !std::filesystem::is_regular_file(file, failed)) {
        error = file + " is not a regular file";
        return false;
    }
    return true;
}

bool ReadMember(TZipControl& zip, std::u16string_view name, std::string& bytes) {
    char* buffer = nullptr;
    uint32_t size = 0;
    if (!zip.ReadEntryW(std::u16string(name).c_str(), buffer, size)) {
        return false;
    }
    // The buffer's bytes are copied before it is freed. On failure `bytes` is left untouched.
    bytes.assign(buffer, size);
    TZipControl::FreeBuffer(buffer);
    return true;
}

TStyles* FindStyleIn(const TPointer<TStyles>& styles, std::u16string_view name) {
    for (TStyles* style = styles.Head; style; style = style->Next) {
        // The first style whose name matches, ignoring case, is returned.
        if (plat::text::EqualsNoCase(GetStyleName(style->Record), name)) {
            return style;
        }
    }
    return nullptr;
}

void ReportProblems(const std::vector<std::string>& problems) {
    // For example, 13 problems give 10 reported lines and then "3 more lines...".
    for (std::size_t i = 0; i < problems.size() && i < kReportedProblems; ++i) {
        ReportError(kErrorLevel, u"%hs\n", problems[i]);
    }
    if (problems.size() > kReportedProblems) {
        ReportError(kErrorLevel, u"%d more lines of the language profile cannot be read.\n",
                    static_cast<int32_t>(problems.size() - kReportedProblems));
    }
}

} // namespace

TLanguage::TLanguage(TScriptsPool* pool) : Pool(pool) {}

TLanguage::~TLanguage() {
    ReleaseProfileItem(this);
    Clear();
}

void TLanguage::SetFile(std::u16string_view name, std::u16string_view entry,
                        std::u16string_view archivePath) {
    // Each text is cut to its field size. A non-empty archive path marks the language as coming
    // from an archive.
    Name = std::u16string(name.substr(0, kMaxName));
    Entry = std::u16string(entry.substr(0, kMaxPath));
    ArchivePath = std::u16string(archivePath.substr(0, kMaxPath));
    FromArchive = ArchivePath.empty() ? 0 : 1;
}

bool TLanguage::Load(TZipControl* archive, bool force) {
    // A language already loaded is read again only when `force` is set.
    if (Loaded && !force) {
        return true;
    }
    if (Entry.empty()) {
        ReportError(kErrorLevel, u"The language \"%s\" names no language profile.\n", Name);
        return false;
    }
    std::string text;
    std::unique_ptr<TMemoryObject> readme;
    TZipControl opened;
    TZipControl* zip = nullptr;
    // On a read failure the content already held is kept; only LoadFailed is set.
    if (!ReadProfileText(archive, opened, zip, text, readme)) {
        LoadFailed = 1;
        return false;
    }
    // The old content is dropped only after the new text has been read.
    DropContent();
    Readme = std::move(readme);
    // The flag is taken from whether an archive was actually used, not from the stored archive
    // path.
    FromArchive = zip ? 1 : 0;
    TLanguageReader reader(*this, zip, "\"" + plat::text::WideToAnsi(Entry) + "\"");
    reader.Read(text);
    ReportProblems(reader.Problems());
    // The language counts as loaded even when lines could not be read; their number stays in
    // LoadProblems.
    LoadProblems = reader.Problems().size();
    LoadFailed = 0;
    Loaded = 1;
    return true;
}

bool TLanguage::ReadProfileText(TZipControl* archive, TZipControl& opened, TZipControl*& zip,
                                std::string& text, std::unique_ptr<TMemoryObject>& readme) const {
    if (ArchivePath.empty()) {
        std::string error;
        if (!ReadPlainProfile(Entry, text, error)) {
            ReportError(kErrorLevel, u"%hs\n", error);
            return false;
        }
    } else {
        // An archive that is already open is shared. Otherwise `opened`, which lives in Load's
        // frame, is opened so that `zip` stays valid while the reader loads scripts from it.
        zip = (archive && archive->IsOpen()) ? archive
                                             : (opened.OpenW(ArchivePath.c_str()) ? &opened : nullptr);
        if (!zip) {
            ReportUnopenedArchive(ArchivePath, opened);
            return false;
        }
        ReportError(kTraceLevel, u"%s\n", Entry);
        if (!ReadMember(*zip, Entry, text)) {
            ReportError(kErrorLevel,
                        u"The language profile \"%s\" is missing from the archive \"%s\" or damaged.\n",
                        Entry, ArchivePath);
            return false;
        }
        std::u16string readmeName = Entry;
        // The readme member shares the entry's name with the extension changed to "txt". A missing
        // readme is not an error.
        scrutils::ChangeFileExtension(readmeName, u"txt");
        std::string readmeText;
        if (ReadMember(*zip, readmeName, readmeText)) {
            ReportError(kTraceLevel, u"%s\n", readmeName);
            // Two spare bytes are reserved. A NUL byte is appended and the used size is set back
            // to the text length, so the terminator sits just past the used part.
            readme = std::make_unique<TMemoryObject>(static_cast<int32_t>(readmeText.size()) + 2);
            readme->AppendData(readmeText.data(), static_cast<int32_t>(readmeText.size()));
            readme->AppendData(nullptr, 1);
            readme->SetUsed(static_cast<int32_t>(readmeText.size()));
        }
    }
    // The size limit is checked after reading for both sources; the archive path has no check
    // before the read.
    if (text.size() > kMaxFileBytes) {
        ReportError(kErrorLevel, u"The language profile \"%s\" is larger than 16 MB: it is not read.\n",
                    Entry);
        return false;
    }
    return true;
}

void TLanguage::Clear() {
    DropContent();
    Readme.reset();
    Loaded = 0;
    LoadFailed = 0;
    LoadProblems = 0;
}

void TLanguage::DropContent() {
    // Titles go first, since their selections point at scripts that are released next.
    Titles.Clear();
    ClearStyles();
    if (Pool) {
        Pool->ReleaseScript(this, nullptr);
    }
    Scripts.Clear();
    NamedScripts.clear();
}

void TLanguage::ClearStyles() {
    // Each style is handed to ReleaseProfileItem before the list deletes its nodes.
    for (const TStyles* style = Styles.Head; style; style = style->Next) {
        ReleaseProfileItem(style);
    }
    Styles.Clear();
}

TScriptControl* TLanguage::LoadScript(TZipControl* archive, std::u16string_view name,
                                      std::u16string_view archivePath, std::string_view type,
                                      std::string_view advanced, int32_t codePage) {
    ReportError(kTraceLevel, u"%s\n", std::u16string(name));
    // LastScriptError is cleared at the start, so it holds only this call's reason for returning
    // nullptr.
    LastScriptError.clear();
    if (!Pool) {
        LastScriptError = "the language has no script pool";
        return nullptr;
    }
    // No file name holds one; the path would end at it and name another script.
    if (name.find(u'\0') != std::u16string_view::npos) {
        LastScriptError = "the script name holds a NUL character";
        return nullptr;
    }
    TZipControl opened;
    // An open archive that is given is used as it is. Otherwise `archivePath` is opened for this
    // call only.
    TZipControl* zip = (archive && archive->IsOpen()) ? archive : nullptr;
    if (!zip && !archivePath.empty()) {
        if (!opened.OpenW(std::u16string(archivePath).c_str())) {
            LastScriptError = "the archive " + plat::text::WideToAnsi(archivePath) + " cannot be opened";
            return nullptr;
        }
        zip = &opened;
    }
    // A member name that leads outside the archive's folder could not be stored again.
    if (zip && !zipname::ForNewEntry(plat::text::WideToAnsi(name))) {
        LastScriptError = "the name is no name inside an archive";
        return nullptr;
    }
    // Without an archive, a name that the pool normalises to something non-empty is treated as a
    // file. It is then looked for next to the language profile.
    const bool plain = !zip && !TScriptsPool::NormalName(name).empty();
    const std::u16string path = plain ? PlainScriptPath(Entry, name) : std::u16string(name);
    if (plain && !CheckScriptFile(path, LastScriptError)) {
        return nullptr;
    }
    bool alreadyUsed = false;
    // Whether the pool already held the script is not used here.
    TScriptControl* script = Pool->LoadScript(this, zip, path, codePage, advanced, alreadyUsed);
    if (!script) {
        LastScriptError = Pool->LastLoadError;
    }
    return script;
}

TScriptControl* TLanguage::AddScript(TScriptControl* script) {
    // Without a pool nothing is attached and nullptr is returned.
    return Pool ? Pool->AttachLanguage(this, script) : nullptr;
}

TScriptControl* TLanguage::AddScript(std::unique_ptr<TScriptControl> script) {
    return Pool ? Pool->AttachLanguage(this, std::move(script)) : nullptr;
}

void TLanguage::RemoveScript(TScriptControl* script) {
    if (!Pool || !script) {
        return;
    }
    // Selections are dropped first, so none is left pointing at the released script.
    DropSelections(script);
    Pool->ReleaseScript(this, script);
}

bool TLanguage::ReloadScript(TScriptControl* script) {
    LastScriptError.clear();
    if (!script || !Pool) {
        LastScriptError = "no script of a script pool is given";
        return false;
    }
    TZipControl archive;
    // The script is read from the archive only when it came from one and the language has an
    // archive path; otherwise it is read as a file.
    const bool fromArchive = script->FromArchive && !ArchivePath.empty();
    if (fromArchive && !archive.OpenW(ArchivePath.c_str())) {
        LastScriptError = "the archive " + plat::text::WideToAnsi(ArchivePath) + " cannot be opened";
        return false;
    }
    if (!fromArchive && !CheckScriptFile(script->Path, LastScriptError)) {
        return false;
    }
    if (!Pool->ReadAgain(*script, fromArchive ? &archive : nullptr)) {
        LastScriptError = Pool->LastLoadError;
        return false;
    }
    return true;
}

bool TLanguage::ShowScriptAdvanced(plat::win::HWND parent, TScriptControl* script) {
    if (!script) {
        return false;
    }
    // The copy outlives the dialog call, because `advanced` may still point into it until
    // FreeAdvanced.
    std::string given = script->Advanced;
    char* advanced = given.data();
    int32_t length = static_cast<int32_t>(given.size());
    const int32_t shown = script->ShowAdvanced(parent, &advanced, &length);
    // The plug-in's length is not trusted past its text's end; a character that would cross the
    // limit is read whole so that the cut below can drop it.
    constexpr std::size_t kReadLimit = TScriptControl::kMaxAdvanced + 4;
    const std::size_t readable =
        advanced != nullptr && length > 0
            ? ::strnlen(advanced, std::min(static_cast<std::size_t>(length), kReadLimit))
            : 0;
    const std::string setting(advanced != nullptr ? advanced : "", readable);
    script->FreeAdvanced(&advanced);
    // A dialog answer of 0 discards the text that was read; Advanced keeps its former value.
    if (shown == 0) {
        return false;
    }
    // The setting is cut on a UTF-8 character boundary to kMaxAdvanced bytes, and the stored
    // length follows the cut text.
    script->Advanced = setting.substr(0, plat::text::Utf8CutLength(setting, TScriptControl::kMaxAdvanced));
    script->AdvancedLength = static_cast<int32_t>(script->Advanced.size());
    return true;
}

void TLanguage::AddStylesOfScript(const TScriptControl& script, bool keep) {
    for (const TStyles* style = script.Styles.Head; style; style = style->Next) {
        // With `keep`, a style already held under the same name is left as it is; without it, the
        // script's style overwrites it.
        PutStyle(&style->Record, false, keep);
    }
    // A language left with no style gets the global default style, so it always ends with at least
    // one.
    if (Styles.Count == 0) {
        StoreStyle(&GlobalDefaultStyle(), false);
    }
}

void TLanguage::ScriptReplaced(TScriptControl* old, TScriptControl* replacement) {
    for (TTitle* title = Titles.Head; title; title = title->Next) {
        for (TSelect* select = title->Selects.Head; select; select = select->Next) {
            if (select->Script == old) {
                select->Script = replacement;
                // The title's events are cleared so they are built again from the replacement
                // script.
                title->ClearEvents();
            }
        }
    }
}

void TLanguage::DropSelections(const TScriptControl* script) {
    for (TTitle* title = Titles.Head; title; title = title->Next) {
        for (TSelect* select = title->Selects.Head; select;) {
            // The next node is saved before Delete frees the current one.
            TSelect* next = select->Next;
            if (select->Script == script) {
                title->ClearEvents();
                title->Selects.Delete(select);
            }
            select = next;
        }
        // Every title is renumbered, including titles that lost no selection.
        title->Selects.Renumber();
    }
}

void TLanguage::AddStyles(const TPointer<TStyles>& styles) {
    for (const TStyles* style = styles.Head; style; style = style->Next) {
        // Styles with the same name are overwritten, and new names are appended.
        PutStyle(&style->Record, false, false);
    }
}

bool TLanguage::PutStyle(const TSubtitleStyleRecord* record, bool noAdd, bool keep) {
    // A null record clears every style and answers false.
    if (!record) {
        ClearStyles();
        return false;
    }
    if (TSubtitleStyleRecord* existing = FindStyle(GetStyleName(*record))) {
        // Names match ignoring case. The answer is true only when a new style is appended at the
        // tail.
        if (!keep) {
            *existing = *record;
        }
        return false;
    }
    if (noAdd) {
        return false;
    }
    Styles.Insert(Styles.Tail, std::make_unique<TStyles>())->Record = *record;
    return true;
}

bool TLanguage::StoreStyle(const TSubtitleStyleRecord* record, bool noAdd) {
    return PutStyle(record, noAdd, false);
}

TSubtitleStyleRecord* TLanguage::FindStyle(std::u16string_view name) {
    TStyles* style = FindStyleIn(Styles, name);
    return style ? &style->Record : nullptr;
}

bool TLanguage::MakeStyleName(std::u16string_view base, std::u16string& name) const {
    // The base gets a two-digit number from 01 upward; for example "Title" gives "Title01" when
    // that name is free, otherwise "Title02". False is returned when every number up to
    // kMaxStyleNumber is taken.
    for (int32_t number = 1; number <= kMaxStyleNumber; ++number) {
        std::u16string candidate(base);
        candidate += plat::text::Format(u"%02d", number);
        if (!FindStyleIn(Styles, candidate)) {
            name = std::move(candidate);
            return true;
        }
    }
    return false;
}

bool TLanguage::FindTitle(int32_t number, bool create) {
    // The current title is checked first. A title found in the list becomes current.
    if (Titles.Current && Titles.Current->Number == number) {
        return true;
    }
    for (TTitle* title = Titles.Head; title; title = title->Next) {
        if (title->Number == number) {
            Titles.Current = title;
            return true;
        }
    }
    if (!create) {
        return false;
    }
    // A created title is appended at the tail with the requested number.
    Titles.Insert(Titles.Tail, std::make_unique<TTitle>())->Number = number;
    return true;
}

bool TLanguage::ScriptNameExists(std::u16string_view name, bool onlyMine) const {
    return Pool && Pool->IsNameUsed(name, onlyMine ? this : nullptr);
}

bool TLanguage::MakeScriptName(std::u16string_view base, std::u16string& name) const {
    return Pool && Pool->MakeScriptName(base, name);
}

void TLanguage::Write(TMemoryObject& out, bool fileNamesOnly, std::u16string_view folder) {
    const std::string text = TLanguageWriter(*this, fileNamesOnly, folder).Build();
    // The output is emptied before the text is appended, so it holds only this language.
    out.SetUsed(0);
    out.AppendData(text.data(), static_cast<int32_t>(text.size()));
}
