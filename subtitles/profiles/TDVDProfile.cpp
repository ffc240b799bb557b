/*
 * Loads and stores the profile document. Load reads a file into a fresh temporary profile and only
 * then swaps that content into this one, so a failed read leaves the current content untouched.
 * The file's extension picks the source: a ".zds" archive (its "volumes.vl" and "readme.txt"
 * members, or the older form holding only "dvdscript.ds"), a plain ".ds" language profile, or any
 * other file read as one subtitle script. After reading, either every volume's languages are
 * loaded or only the first volume's, as Header.LoadAll says. SelectedVolume and CurrentLanguage
 * follow the volume list; SelectVolume releases the previous volume's languages unless everything
 * is to stay loaded.
 */
#include "subtitles/profiles/TDVDProfile.h"

#include "foundation/ErrorReport.h"
#include "foundation/FileIo.h"
#include "foundation/TMemoryObject.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "subtitles/profiles/ArchiveOpenError.h"
#include "subtitles/profiles/ProfileField.h"
#include "subtitles/profiles/ProfileItemRelease.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TProfileArchiveWriter.h"
#include "subtitles/profiles/TScriptsPool.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolumesReader.h"
#include "subtitles/profiles/TVolumesWriter.h"
#include "subtitles/scripts/ScrUtils.h"
#include "subtitles/scripts/TScriptControl.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

constexpr const char* kVolumesMember = "volumes.vl";
constexpr const char* kReadmeMember = "readme.txt";
constexpr const char* kOldFormMember = "dvdscript.ds";

// Swaps all four list fields, so each profile ends up with the other's whole chain; swapping the
// heads alone would leave each with the other's tail, current node and count.
template <class T> void SwapLists(TPointer<T>& a, TPointer<T>& b) {
    std::swap(a.Head, b.Head);
    std::swap(a.Tail, b.Tail);
    std::swap(a.Current, b.Current);
    std::swap(a.Count, b.Count);
}

// False when the path has no extension; the comparison ignores case, so "SHOW.ZDS" counts as
// ".zds".
bool HasExtension(std::u16string_view path, std::u16string_view wanted) {
    std::u16string extension;
    return scrutils::GetFileExtension(path, extension) && plat::text::EqualsNoCase(extension, wanted);
}

} // namespace

TDVDProfile::TDVDProfile() : Pool(std::make_unique<TScriptsPool>()) {}

TDVDProfile::~TDVDProfile() {
    ReleaseProfileItem(this);
    Clear();
}

// The read goes into a local profile. On failure it is simply dropped and this profile keeps what
// it held. Note that the flag is inverted here: `noDefaultSelection` false asks Read for a default
// selection.
bool TDVDProfile::Load(std::u16string_view path, bool loadAll, bool noDefaultSelection) {
    TDVDProfile loaded;
    if (!loaded.Read(path, loadAll, !noDefaultSelection)) {
        return false;
    }
    // After the swap the local holds this profile's former content, and its destructor frees that
    // content on return. The file name is not part of the swap, so it is set just below.
    TakeContent(loaded);
    SetFileName(path);
    if (!noDefaultSelection) {
        // For a script file, LoadScriptFile has already made the selection; AddDefaultSelect
        // refuses a language that has titles, so this second call adds no second "Auto".
        CreateDefaultSelect();
    }
    return true;
}

bool TDVDProfile::SaveAs(std::u16string_view path) {
    const std::u16string target(path);
    if (!TProfileArchiveWriter(*this).Store(target)) {
        return false;
    }
    // The name changes only after the archive is stored, so a failed store leaves the profile
    // under its old name.
    SetFileName(target);
    return true;
}

void TDVDProfile::Clear() {
    // The two pointers point into Volumes, so they are cleared before the list deletes its nodes.
    // Pool and the column lists are left as they are.
    CurrentLanguage = nullptr;
    SelectedVolume = nullptr;
    Volumes.Clear();
    Readme.reset();
    Header = TProfileHeader();
    ScratchScript.reset();
    FileName.reset();
}

TVolume* TDVDProfile::AddVolume(std::u16string_view name) {
    // Every volume gets the profile's shared pool pointer. Renumber then gives the new volume its
    // index before it is named.
    TVolume* volume = Volumes.Add();
    volume->Pool = Pool.get();
    Volumes.Renumber();
    if (!name.empty()) {
        // The wide name is converted to 8-bit text and then cut to the field size. An empty name
        // leaves whatever name the new volume already has.
        volume->Name = CutToField(plat::text::WideToAnsi(name), TVolume::kMaxName);
    }
    return volume;
}

bool TDVDProfile::LoadLanguageProfile(TVolume* volume, std::u16string_view entry,
                                      std::u16string_view archivePath) {
    const bool newVolume = volume == nullptr;
    if (newVolume) {
        volume = AddVolume();
    }
    // The language is always named "English", whatever the profile contains.
    volume->AddLanguage(u"English", {}, {});
    TLanguage* language = volume->CurrentLanguage();
    language->SetFile(u"English", entry, archivePath);
    // An archive that is already open (during ReadArchive) is shared with the language. Otherwise
    // the language opens its archive path itself.
    const bool loaded = language->Load(Archive.IsOpen() ? &Archive : nullptr, false);
    // The info texts are copied whether or not the load succeeded. The DVD title replaces the
    // volume name only when it is non-empty.
    if (newVolume) {
        if (!language->DVDTitle.empty()) {
            volume->Name = CutToField(language->DVDTitle, TVolume::kMaxName);
        }
        volume->CreatedBy = language->CreatedBy;
        volume->Version = language->Version;
        volume->LastUpdate = language->LastUpdate;
        volume->Region = language->Region;
        volume->Studio = language->Studio;
        volume->PartNumber = language->PartNumber;
    }
    return loaded;
}

bool TDVDProfile::LoadScriptFile(std::u16string_view path) {
    // Any content already held is dropped first. The volume is named by the whole path, while the
    // language below gets only the file name.
    Clear();
    TVolume* volume = AddVolume(path);
    // The language is named after the script's file, so that lists show what it is.
    std::u16string name;
    scrutils::ExtractFileName(path, name);
    volume->AddLanguage(name, {}, {});
    TLanguage* language = volume->CurrentLanguage();
    // With no archive and no archive path, the script is read as a plain file.
    if (language->LoadScript(nullptr, path, {}, {}, {}, 0) == nullptr) {
        ReportError(5, u"Unable to load the script : %s \n%hs\n", std::u16string(path), Pool->LastLoadError);
        return false;
    }
    // No language profile text is read for a bare script, so the language is marked loaded by
    // hand. This keeps LoadLanguagesOf from trying to read it.
    language->Loaded = 1;
    SelectedVolume = volume;
    CurrentLanguage = language;
    // The result is whether the default "Auto" selection could be made over the script.
    return CreateDefaultSelect();
}

bool TDVDProfile::LoadAllLanguages() {
    bool unloaded = false;
    // The search stops at the first volume that still has an unloaded language. If there is none,
    // the archive is never touched.
    for (const TVolume* volume = Volumes.Head; volume && !unloaded; volume = volume->Next) {
        unloaded = volume->HasUnloadedLanguage();
    }
    if (!unloaded) {
        return true;
    }
    // The archive is opened here only when nobody holds it open, the profile came from an archive
    // and a file name is known. Only an archive opened here is closed below, so Read's open
    // archive stays under Read's control.
    const bool openHere = !Archive.IsOpen() && Header.FromArchive != 0 && FileName != nullptr;
    if (openHere && !Archive.OpenW(FileName->c_str())) {
        ReportUnopenedArchive(*FileName, Archive);
        return false;
    }
    // Languages that fail are reported inside LoadLanguagesOf and do not change the result.
    for (TVolume* volume = Volumes.Head; volume; volume = volume->Next) {
        LoadLanguagesOf(*volume);
    }
    if (openHere) {
        Archive.Close();
    }
    return true;
}

TVolume* TDVDProfile::GetVolume(int32_t number, bool makeCurrent) {
    TVolume* volume = SelectedVolume;
    if (number != 0) {
        volume = nullptr;
        // The loop does not stop at a match, so if two volumes share an index, the later one is
        // returned.
        for (TVolume* item = Volumes.Head; item; item = item->Next) {
            volume = item->Index == number ? item : volume;
        }
    }
    if (volume != nullptr && makeCurrent) {
        // releasePrevious is false here, so the previously selected volume keeps its languages
        // loaded.
        SelectVolume(*volume, false);
    }
    return volume;
}

TLanguage* TDVDProfile::GetLanguage(int32_t number, bool makeCurrent) {
    if (number == 0) {
        return CurrentLanguage;
    }
    // Numbers are 1-based: number 2 asks the selected volume for its language 1. With no selected
    // volume the answer is nullptr.
    TLanguage* language = SelectedVolume != nullptr ? SelectedVolume->GetLanguage(number - 1) : nullptr;
    if (language != nullptr && makeCurrent) {
        SelectedVolume->Languages.Current = language;
        CurrentLanguage = language;
    }
    return language;
}

bool TDVDProfile::SelectVolumeByDiscId(int32_t idHigh, int32_t idLow) {
    if (Volumes.Head == nullptr) {
        return true;
    }
    TVolume* match = nullptr;
    // The identifier 0/0 skips the search and falls through to the first volume.
    if (idHigh != 0 || idLow != 0) {
        for (TVolume* volume = Volumes.Head; volume && match == nullptr; volume = volume->Next) {
            match = volume->MatchesDiscId(idHigh, idLow) ? volume : nullptr;
        }
    }
    // Selecting the volume again would release its languages and read them anew, so an already
    // selected match is left alone.
    if (match != nullptr && match == SelectedVolume) {
        return false;
    }
    // With no match, the first volume is selected even when it is already the selected one. In
    // that case its languages are released and read again, unless everything stays loaded.
    SelectVolume(match != nullptr ? *match : *Volumes.Head, true);
    return true;
}

bool TDVDProfile::UsesChapterChange() const {
    return SelectedVolume != nullptr && SelectedVolume->ChapterChange != 0;
}

bool TDVDProfile::CreateDefaultSelect() {
    TLanguage* language = SelectedVolume != nullptr ? SelectedVolume->CurrentLanguage() : nullptr;
    return language != nullptr && AddDefaultSelect(*language);
}

bool TDVDProfile::AddDefaultSelect(TLanguage& language) {
    // A language that already has titles is left alone, so repeated calls never add a second
    // "Auto" selection.
    if (language.Scripts.Head == nullptr || language.Titles.Head != nullptr) {
        return false;
    }
    TScriptControl* script = language.Scripts.Head->GetScript();
    // FindTitle creates title 1, since the check above found the language without titles.
    if (script == nullptr || !language.FindTitle(1, true)) {
        return false;
    }
    AddAutoSelect(*language.Titles.Current, *script);
    return true;
}

void TDVDProfile::AddAutoSelect(TTitle& title, TScriptControl& script) {
    // Both ends start at 0 and the range's result is not used, so a script with no non-comment
    // event yields the selection 0..0.
    int32_t first = 0;
    int32_t last = 0;
    GetScriptTimeRange(script, first, last);
    TSelect* select = title.Selects.Add();
    select->FirstSub = first;
    // FirstSub and DVDStart are the same time, so the selection plays each event at the script's
    // own time.
    select->DVDStart = first;
    select->LastSub = last;
    select->TitleNumber = title.Number;
    select->Name = "Auto";
    select->Script = &script;
    select->Owner = &title;
    // The selections are sorted before being renumbered, so their numbers follow the sorted order.
    title.SortSelections();
    title.Selects.Renumber();
}

bool TDVDProfile::GetScriptTimeRange(const TScriptControl& script, int32_t& first, int32_t& last) {
    return TSelect::ScriptStartRange(script, first, last);
}

void TDVDProfile::WriteVolumes(TMemoryObject& out) const {
    TVolumesWriter::Write(*this, out);
}

bool TDVDProfile::Read(std::u16string_view path, bool loadAll, bool defaultSelection) {
    // The extension picks the reader: ".zds" means archive, ".ds" means plain language profile,
    // and anything else is loaded as a subtitle script.
    const bool archive = HasExtension(path, u".zds");
    if (!archive && !HasExtension(path, u".ds")) {
        const bool loaded = LoadScriptFile(path);
        // Once stored, the script's language has a file in the archive: a volume chosen again (a new
        // media file playing) must still not release it when every language is to stay loaded.
        Header.LoadAll = loadAll ? 1 : 0;
        return loaded;
    }
    Header.LoadAll = loadAll ? 1 : 0;
    Header.DefaultSelection = defaultSelection ? 1 : 0;
    // A fresh empty scratch script is made at each read of a profile file.
    ScratchScript = std::make_unique<TScriptControl>();
    if (!(archive ? ReadArchive(path) : ReadPlainLanguage(path))) {
        return false;
    }
    bool anyLanguage = false;
    // The search stops at the first volume that has a language. A profile whose volumes hold none
    // is refused below.
    for (const TVolume* volume = Volumes.Head; volume && !anyLanguage; volume = volume->Next) {
        anyLanguage = volume->HasLanguage();
    }
    if (!anyLanguage) {
        ReportError(5, u"No language profile found in : %s \n", std::u16string(path));
        return false;
    }
    // The first volume is selected. The check above guarantees the list is not empty.
    SelectedVolume = Volumes.Head;
    // A language that cannot be read, or only in part, is reported and leaves the others usable.
    const bool loaded = LoadSelectedLanguages();
    // The archive opened by ReadArchive is closed once the selected languages are loaded. Later
    // loads reopen it by path.
    Archive.Close();
    SkipUnreadCurrentLanguage();
    return loaded;
}

void TDVDProfile::SkipUnreadCurrentLanguage() {
    if (CurrentLanguage == nullptr || CurrentLanguage->LoadFailed == 0) {
        return;
    }
    TLanguage* usable = nullptr;
    // The loop does not stop at a match, so the last readable language wins. When none is
    // readable, the failed one stays current.
    for (TLanguage* language = SelectedVolume->Languages.Head; language; language = language->Next) {
        usable = language->LoadFailed == 0 ? language : usable;
    }
    if (usable != nullptr) {
        SelectedVolume->Languages.Current = usable;
        CurrentLanguage = usable;
    }
}

bool TDVDProfile::ReadPlainLanguage(std::u16string_view path) {
    const std::string file = plat::text::path::Normalize(plat::text::WideToAnsi(path));
    std::error_code error;
    // A missing file, a folder or a device is refused before any read is tried.
    if (!std::filesystem::is_regular_file(file, error)) {
        ReportError(5, u"Unable to open file : %s \n", std::u16string(path));
        return false;
    }
    // Clearing the archive fields keeps LoadAllLanguages from later trying to open this file as an
    // archive.
    Header.ArchivePath.clear();
    Header.FromArchive = 0;
    if (!LoadLanguageProfile(nullptr, path, {})) {
        ReportError(5, u"Unable to read the language profile : %s \n", std::u16string(path));
        return false;
    }
    return true;
}

bool TDVDProfile::ReadArchive(std::u16string_view path) {
    if (!Archive.OpenW(std::u16string(path).c_str())) {
        ReportUnopenedArchive(path, Archive);
        return false;
    }
    std::string volumes;
    std::string readme;
    bool haveVolumes = false;
    bool haveReadme = false;
    // An absent member is not an error here; only a damaged or oversized one stops the read.
    if (!ReadMember(path, kVolumesMember, volumes, haveVolumes) ||
        !ReadMember(path, kReadmeMember, readme, haveReadme)) {
        return false;
    }
    if (haveReadme) {
        Readme = std::make_unique<std::string>(std::move(readme));
    }
    // The older form is chosen only when "volumes.vl" is absent and "dvdscript.ds" is found.
    const bool oldForm = !haveVolumes && Archive.FindEntry(kOldFormMember, nullptr, false) >= 0;
    if (!haveVolumes && !oldForm) {
        ReportError(5, u"Unable find file : dvdscript.ds into archive %s \n", std::u16string(path));
        return false;
    }
    // The archive path is recorded before any language is loaded, so languages and later loads can
    // reopen the archive by it.
    Header.ArchivePath = std::u16string(path);
    Header.FromArchive = 1;
    if (oldForm) {
        ReportError(6, u"Reading %hs\n", kOldFormMember);
        if (!LoadLanguageProfile(nullptr, plat::text::AnsiToWide(kOldFormMember), path)) {
            ReportError(5, u"Unable to read the language profile : dvdscript.ds into archive %s \n",
                        std::u16string(path));
            return false;
        }
        return true;
    }
    // The volumes built here are checked afterwards by Read, which refuses the profile when no
    // volume holds a language.
    TVolumesReader(*this).Read(volumes);
    return true;
}

bool TDVDProfile::ReadMember(std::u16string_view path, const char* name, std::string& text, bool& present) {
    TZipEntry entry{};
    // The text is emptied in every case, so an absent member leaves an empty string with `present`
    // false.
    present = Archive.FindEntry(name, &entry, false) >= 0;
    text.clear();
    if (!present) {
        return true;
    }
    ReportError(6, u"Reading %hs\n", name);
    // The entry's declared uncompressed size is compared with the limit before anything is read.
    // The limit is 4u << 20, which is 4,194,304 bytes.
    if (entry.UncompressedSize > kMaxProfileTextBytes) {
        ReportError(5, u"The file %hs into archive %s is too large \n", name, std::u16string(path));
        return false;
    }
    char* buffer = nullptr;
    uint32_t size = 0;
    // A zero-size member is not read at all; buffer stays null and the text stays empty.
    if (entry.UncompressedSize > 0 && !Archive.ReadEntry(name, buffer, size)) {
        ReportError(5, u"Unable to read file : %hs into archive %s \n%hs\n", name, std::u16string(path),
                    ZipFailureSentence(Archive));
        return false;
    }
    text.assign(buffer != nullptr ? buffer : "", size);
    // The archive's buffer is freed once its bytes have been copied into the string.
    TZipControl::FreeBuffer(buffer);
    return true;
}

bool TDVDProfile::LoadSelectedLanguages() {
    // The current language is taken from the selected volume before any language is loaded.
    CurrentLanguage = SelectedVolume->CurrentLanguage();
    if (Header.LoadAll != 0) {
        return LoadAllLanguages();
    }
    LoadLanguagesOf(*SelectedVolume);
    return true;
}

void TDVDProfile::LoadLanguagesOf(TVolume& volume) {
    for (TLanguage* language = volume.Languages.Head; language; language = language->Next) {
        // A language with no file yet is new: it has nothing to read; one that failed was reported.
        if (language->Loaded != 0 || language->LoadFailed != 0 || language->Entry.empty()) {
            // Languages that fail have LoadFailed set by TLanguage::Load, so the next pass skips
            // them instead of reporting them again.
            continue;
        }
        if (!language->Load(Archive.IsOpen() ? &Archive : nullptr, false)) {
            ReportError(5, u"Unable to read the language profile : %s \n", language->Entry);
        } else if (Header.DefaultSelection != 0) {
            // Read again (its volume chosen anew), the language would otherwise lose the selection.
            AddDefaultSelect(*language);
        }
    }
}

void TDVDProfile::SelectVolume(TVolume& volume, bool releasePrevious) {
    const bool loadAll = Header.LoadAll != 0;
    // The previous volume's languages are released only when asked and when not everything is to
    // stay loaded.
    if (releasePrevious && !loadAll && SelectedVolume != nullptr) {
        SelectedVolume->UnloadLanguages();
    }
    SelectedVolume = &volume;
    volume.Languages.First();
    CurrentLanguage = volume.Languages.Head;
    // With LoadAll, every volume's languages were already loaded by LoadAllLanguages, so nothing
    // is read here.
    if (!loadAll) {
        LoadLanguagesOf(volume);
    }
}

void TDVDProfile::TakeContent(TDVDProfile& other) {
    std::swap(ScratchScript, other.ScratchScript);
    SwapLists(VolumeColumns, other.VolumeColumns);
    SwapLists(LanguageColumns, other.LanguageColumns);
    // The pool is swapped along with the volumes because each volume's Pool pointer refers to it.
    // Both move to the same profile, so those pointers stay valid.
    std::swap(Pool, other.Pool);
    SwapLists(Volumes, other.Volumes);
    std::swap(CurrentLanguage, other.CurrentLanguage);
    std::swap(SelectedVolume, other.SelectedVolume);
    std::swap(Header, other.Header);
    std::swap(Readme, other.Readme);
}
