/*
 * Field-by-field copies of the descriptive fields of a volume and a language. The target keeps its
 * own lists (languages, titles, styles, scripts), its readme and the file it comes from, and any
 * other field not named here, so the callers copy those themselves where they need them.
 */
#include "editor/ProfileItemCopy.h"

#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TVolume.h"

void CopyVolumeFields(const TVolume& source, TVolume& target) {
    target.Name = source.Name;
    target.CreatedBy = source.CreatedBy;
    target.Version = source.Version;
    target.LastUpdate = source.LastUpdate;
    target.Region = source.Region;
    target.Studio = source.Studio;
    target.PartNumber = source.PartNumber;
    target.ChapterChange = source.ChapterChange;
    target.IDHigh = source.IDHigh;
    target.IDLow = source.IDLow;
}

void CopyLanguageFields(const TLanguage& source, TLanguage& target) {
    target.Name = source.Name;
    target.DVDTitle = source.DVDTitle;
    target.CreatedBy = source.CreatedBy;
    target.Version = source.Version;
    target.LastUpdate = source.LastUpdate;
    target.Region = source.Region;
    target.Studio = source.Studio;
    target.PartNumber = source.PartNumber;
    target.FramesPerSec = source.FramesPerSec;
}
