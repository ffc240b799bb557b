#pragma once
// Stores a profile as a ".zds" archive. A file already at the target is first copied to the same name
// plus ".bak" (written beside it and renamed over the copy kept before, which a failed copy leaves as
// it was); the archive the profile came from is left as it is. The scripts stored unchanged are copied
// from that archive, or from the ".bak" copy when the profile is stored over its own archive. The new
// archive is built in memory and saved beside the target, then renamed over it, so the previous file
// stays whole until the new one is complete. Members, each name once:
// "volumes.vl"; each script of the pool under its archive name (scripts changed in memory as
// SubStation text, renamed to ".ssa" first; others copied from their file or the source archive, or
// written from memory when neither the ".bak" copy nor the old archive itself can be read);
// each language as "<n>-<name>.ds" with its readme "<n>-<name>.txt"; the profile's "Readme.txt".
// A language that could not be read whole keeps its member (and readme) as the old archive holds it,
// with the scripts it names; when one could not be read at all, every member of the old archive that
// nothing else accounts for is kept too, so that storing loses nothing that could not be read.
// On failure, reported through the error control, the profile and the old archive are unchanged.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TDVDProfile;
class TLanguage;
class TScriptControl;
class TZipControl;

class TProfileArchiveWriter {
public:
    explicit TProfileArchiveWriter(TDVDProfile& profile);

    bool Store(std::u16string_view target);

private:
    // What storing changes in the profile's scripts and languages, to put back on failure.
    struct TScriptState {
        TScriptControl* Script;
        std::u16string Path;
        std::u16string FileName;
        std::string Type;
        uint8_t Modified;
        uint8_t FromArchive;
        uint8_t FromPlainFile;
    };
    struct TLanguageState {
        TLanguage* Language;
        std::u16string Entry;
        std::u16string ArchivePath;
        uint8_t FromArchive;
    };

    // Copies the file the store replaces to its name plus ".bak"; answers the copy's path, empty when
    // there is no such file or (said so) it could not be copied.
    static std::string KeepReplacedFile(const std::string& target);
    // Opens the archive the scripts stored unchanged are copied from: the old archive, or the copy
    // `kept` of it when the store replaces it, else (said so) none, the scripts it held being written
    // from memory instead.
    void OpenSource(TZipControl& source, const std::string& target, const std::string& kept);
    // Marks the scripts that came from the old archive modified, so that they are written from memory.
    void WriteArchivedScriptsFromMemory();
    bool Write(TZipControl& source, TZipControl& target, std::u16string_view targetPath);
    bool AddScripts(TZipControl& source, TZipControl& target);
    bool AddScript(TZipControl& source, TZipControl& target, TScriptControl& script);
    bool AddLanguages(TZipControl& source, TZipControl& target, std::u16string_view targetPath);
    // Whether the language could not be read whole and its member is in the old archive, to be
    // stored as it was.
    bool IsKeptAsStored(const TLanguage& language, TZipControl& source) const;
    // Copies the language's member `stored` and its readme from the old archive under the new names.
    bool KeepLanguage(TZipControl& source, TZipControl& target, const std::string& stored,
                      const std::string& stem);
    // The scripts named by the languages stored as they were, copied from the old archive unless a
    // member of that name was added.
    bool KeepNamedScripts(TZipControl& source, TZipControl& target);
    // When a language could not be read at all, every member of the old archive that nothing read
    // accounts for is copied too.
    bool KeepUnaccounted(TZipControl& source, TZipControl& target);
    // Copies the member unchanged from the old archive unless the name was added or the old archive
    // lacks it. A member that cannot be copied is reported and left in the ".bak" copy; false only
    // when writing the new archive failed.
    bool KeepMember(TZipControl& source, TZipControl& target, const std::string& name,
                    const std::string& newName);
    // Adds the member unless one of that name was added before.
    bool AddMember(TZipControl& target, const std::string& name, std::string_view data);
    bool WasAdded(const std::string& name) const;
    // Records the name as added; answers true.
    bool Added(const std::string& name);
    void SaveState();
    void RestoreState();
    // After a successful store: languages and scripts as the new archive holds them.
    void Settle();
    bool Fail(const char16_t* message);

    TDVDProfile& profile_;
    std::vector<std::string> added_;
    std::string failedMember_; // the member that could not be added, for the report
    std::vector<TScriptState> scripts_;
    std::vector<TLanguageState> languages_;
    std::string backup_;                 // the archive the unchanged members are copied from
    std::vector<const TLanguage*> kept_; // the languages stored as they were
};
