/*
 * Each Forget function hands an item and everything below it to the registry's single instance,
 * the held items first and the item itself last: a title its selects and events, a language each
 * title in turn and then its styles, a volume each language, a script its events.
 */
#include "editor/ProfileItemForget.h"

#include "editor/TItemRegistry.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/TScriptControl.h"

namespace {

void ForgetEvents(const TPointer<TSubEvents>& events) {
    // Events are walked from Head through Next; an empty list forgets nothing.
    for (const TSubEvents* event = events.Head; event != nullptr; event = event->Next) {
        TItemRegistry::Instance().Forget(event);
    }
}

} // namespace

void ForgetSelectItem(const TSelect& select) {
    TItemRegistry::Instance().Forget(&select);
}

void ForgetTitleItem(const TTitle& title) {
    for (const TSelect* select = title.Selects.Head; select != nullptr; select = select->Next) {
        ForgetSelectItem(*select);
    }
    ForgetEvents(title.Events);
    TItemRegistry::Instance().Forget(&title);
}

void ForgetLanguageItem(const TLanguage& language) {
    for (const TTitle* title = language.Titles.Head; title != nullptr; title = title->Next) {
        ForgetTitleItem(*title);
    }
    for (const TStyles* style = language.Styles.Head; style != nullptr; style = style->Next) {
        TItemRegistry::Instance().Forget(style);
    }
    TItemRegistry::Instance().Forget(&language);
}

void ForgetVolumeItem(const TVolume& volume) {
    for (const TLanguage* language = volume.Languages.Head; language != nullptr; language = language->Next) {
        ForgetLanguageItem(*language);
    }
    TItemRegistry::Instance().Forget(&volume);
}

void ForgetScriptItem(const TScriptControl& script) {
    ForgetEvents(script.Events);
    TItemRegistry::Instance().Forget(&script);
}
