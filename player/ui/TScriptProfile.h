#pragma once
// The player's subtitle profile as the command scripts see it: its volumes and their languages, read from
// and chosen in the player hub's profile object (none before the hub exists).
#include "player/scripting/IScriptProfile.h"

#include <functional>

class TProfileSubtitles;
class TLanguage;
class TVolume;

class TScriptProfile : public IScriptProfile {
public:
    explicit TScriptProfile(std::function<TProfileSubtitles*()> profile) : profile_(std::move(profile)) {}

    void SelectVolume(int32_t index) override;
    void SelectLanguage(int32_t index) override;
    int32_t VolumeCount() const override;
    std::optional<TScriptVolume> Volume(int32_t index) const override;
    std::optional<TScriptLanguage> CurrentLanguage() const override;
    std::optional<TScriptLanguage> VolumeLanguage(int32_t volume, int32_t index) const override;

private:
    static TScriptVolume VolumeOf(const TVolume& volume, int32_t index);
    static TScriptLanguage LanguageOf(const TLanguage& language, int32_t index);

    std::function<TProfileSubtitles*()> profile_;
};
