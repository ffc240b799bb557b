/*
 * An entry's script is either owned or only pointed to. Whenever an owned script is let go, by the
 * destructor or by either SetScript, it goes through DropOwned: the profile release helpers are
 * told of its events, then of the script itself, and only then is it deleted. The language table
 * is a plain vector, searched linearly.
 */
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/ProfileItemRelease.h"
#include "subtitles/scripts/TScriptControl.h"

#include <algorithm>

TScriptItems::TScriptItems() = default;

TScriptItems::~TScriptItems() {
    DropOwned();
}

void TScriptItems::DropOwned() {
    if (Owned) {
        ReleaseProfileEvents(Owned->Events);
        ReleaseProfileItem(Owned.get());
        Owned.reset();
    }
}

void TScriptItems::ResetLanguages() {
    Languages.clear();
}

void TScriptItems::NewScript() {
    SetScript(std::make_unique<TScriptControl>());
}

void TScriptItems::SetScript(std::unique_ptr<TScriptControl> script) {
    DropOwned();
    Script = script.get();
    Owned = std::move(script);
}

void TScriptItems::SetScript(TScriptControl* script) {
    // Given the script it already owns, the entry returns early and keeps it. Dropping first would
    // delete the very object it is about to hold.
    if (Owned && Owned.get() == script) {
        return;
    }
    DropOwned();
    Script = script;
}

bool TScriptItems::UsesLanguage(const TScriptUser* language) const {
    return std::find(Languages.begin(), Languages.end(), language) != Languages.end();
}

TScriptUser* TScriptItems::GetLanguage(int32_t index) const {
    return (index >= 0 && index < LanguageCount()) ? Languages[static_cast<std::size_t>(index)] : nullptr;
}

void TScriptItems::AddLanguage(TScriptUser* language) {
    Languages.push_back(language);
}

void TScriptItems::RemoveLanguage(const TScriptUser* language) {
    std::erase(Languages, language);
}
