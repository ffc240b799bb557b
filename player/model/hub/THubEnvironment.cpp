/*
 * Default answers for a machine without keyboard or disc; language names come from
 * EnglishLanguageName unless an environment overrides it.
 */
#include "player/model/hub/THubEnvironment.h"

#include "player/model/hub/LanguageNames.h"

bool THubEnvironment::IsShiftDown() const {
    return false;
}

std::u16string THubEnvironment::VolumeLabel(std::u16string_view /*discPath*/) const {
    return {};
}

std::u16string THubEnvironment::LanguageName(uint32_t lcid) const {
    return EnglishLanguageName(lcid);
}
