/*
 * Reads and selects subtitle volumes and languages in the TProfileSubtitles that the source
 * function returns on each call. With no profile, selections do nothing, the count is 0 and
 * lookups give nullopt. Indexes taken in are 0-based, while the numbers handed out are 1-based.
 */
#include "player/ui/TScriptProfile.h"

#include "player/model/profiles/TProfileSubtitles.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TVolume.h"

void TScriptProfile::SelectVolume(int32_t index) {
    if (TProfileSubtitles* profile = profile_()) {
        profile->SelectVolume(index);
    }
}

void TScriptProfile::SelectLanguage(int32_t index) {
    if (TProfileSubtitles* profile = profile_()) {
        profile->SelectLanguage(index);
    }
}

int32_t TScriptProfile::VolumeCount() const {
    const TProfileSubtitles* profile = profile_();
    return profile != nullptr ? profile->GetVolumeCount() : 0;
}

TScriptVolume TScriptProfile::VolumeOf(const TVolume& volume, int32_t index) {
    return TScriptVolume{volume.Name, volume.CreatedBy, index + 1, volume.Languages.Count};
}

TScriptLanguage TScriptProfile::LanguageOf(const TLanguage& language, int32_t index) {
    return TScriptLanguage{language.Name, language.CreatedBy, index + 1};
}

// -1 is the chosen volume.
std::optional<TScriptVolume> TScriptProfile::Volume(int32_t index) const {
    TProfileSubtitles* profile = profile_();
    if (profile == nullptr) {
        return std::nullopt;
    }
    const TVolume* wanted = index >= 0 ? profile->GetVolume(index) : profile->Profile().SelectedVolume;
    // Any negative index means the selected volume. The loop finds its position so that its number
    // is right; a selected volume not in the list gives nullopt.
    for (int32_t i = 0; wanted != nullptr && i < profile->GetVolumeCount(); ++i) {
        if (profile->GetVolume(i) == wanted) {
            return VolumeOf(*wanted, i);
        }
    }
    return std::nullopt;
}

std::optional<TScriptLanguage> TScriptProfile::CurrentLanguage() const {
    TProfileSubtitles* profile = profile_();
    const TLanguage* current = profile != nullptr ? profile->Profile().CurrentLanguage : nullptr;
    // The current language's number is its position among the profile's languages; a language not
    // found there gives nullopt.
    for (int32_t i = 0; current != nullptr && i < profile->GetLanguageCount(); ++i) {
        if (profile->GetLanguage(i) == current) {
            return LanguageOf(*current, i);
        }
    }
    return std::nullopt;
}

std::optional<TScriptLanguage> TScriptProfile::VolumeLanguage(int32_t volume, int32_t index) const {
    TProfileSubtitles* profile = profile_();
    const TVolume* owner = profile != nullptr && volume >= 0 ? profile->GetVolume(volume) : nullptr;
    // Both indexes are 0-based, and the number handed out counts within the volume: the language
    // at index 2 is numbered 3.
    const TLanguage* language = owner != nullptr && index >= 0 ? owner->GetLanguage(index) : nullptr;
    return language != nullptr ? std::optional(LanguageOf(*language, index)) : std::nullopt;
}
