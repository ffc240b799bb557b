#pragma once
// Copies of volumes and languages from one profile into another. A language read from a profile
// archive is carried over as last stored there: its language profile and scripts are extracted into
// a fresh folder of their own below the temporary folder and loaded from it. A language held in
// memory only (created since, or read from a plain profile file) is copied whole: its scripts, titles
// with their selections, and styles. Either way the copied scripts are marked modified, so that the
// next save of the target writes them in full, and the readme comes along. Archive entry names are
// checked first: one with "..", an absolute path or a folder separator is refused, and so is any
// extraction failure; the target then keeps nothing of the language.
#include <string>
#include <string_view>

class TDVDProfile;
class TLanguage;
class TVolume;

struct TImportResult {
    TLanguage* Language = nullptr; // the new language (nullptr on failure)
    std::u16string Error;          // why the copy failed
};

// Whether an archive entry name can be extracted as one file of a folder.
bool IsPlainEntryName(std::u16string_view name);

// Appends a copy of `source` to `target`; it becomes the volume's current language.
TImportResult CopyLanguageInto(TVolume& target, const TLanguage& source, const std::string& tempFolder);

// Copies `source` into a volume appended to `target`; when the copy fails the volume is removed
// again, so that `target` stays as it was.
TImportResult CopyLanguageIntoNewVolume(TDVDProfile& target, const TLanguage& source,
                                        const std::string& tempFolder);

// Appends a volume with the source's fields and a copy of each of its languages; false with the first
// language's error when one could not be copied, the appended volume then removed again.
bool CopyVolumeInto(TDVDProfile& target, const TVolume& source, const std::string& tempFolder,
                    std::u16string& error);
