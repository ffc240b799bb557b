#pragma once
// Copies of the descriptive fields of volumes and languages, shared by the item flows (a new item
// takes what its dialog filled into a scratch item) and the copies between profiles.
class TLanguage;
class TVolume;

// Name, created by, version, last update, region, studio, part number, the chapter-change flag and
// the disc identifier pairs.
void CopyVolumeFields(const TVolume& source, TVolume& target);
// Name, DVD title, created by, version, last update, region, studio, part number and frame rate.
void CopyLanguageFields(const TLanguage& source, TLanguage& target);
