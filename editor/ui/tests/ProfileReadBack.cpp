/*
 * Loads a saved profile file and flattens it into plain values that tests can compare with `==`.
 * Volumes and then their languages are walked in list order, and each language becomes one view
 * holding its style names, one row per select across all its titles, and one event list per
 * script. The profile is a local, so every string is copied out before it goes away.
 */
#include "ProfileReadBack.h"

#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/TScriptControl.h"

std::vector<TLanguageView> ReadProfile(const std::string& path) {
    TDVDProfile profile;
    std::vector<TLanguageView> languages;
    // A file that fails to load gives the same empty result as a profile with no languages.
    if (!profile.Load(plat::text::AnsiToWide(path), true, true)) {
        return languages;
    }
    // Volume boundaries are not kept, so two volumes with one language each give a two-entry
    // vector in volume order.
    for (TVolume* volume = profile.Volumes.Head; volume != nullptr; volume = volume->Next) {
        for (TLanguage* language = volume->Languages.Head; language != nullptr; language = language->Next) {
            TLanguageView& view = languages.emplace_back();
            view.Name = language->Name;
            for (const TStyles* style = language->Styles.Head; style != nullptr; style = style->Next) {
                view.Styles.emplace_back(style->Record.name);
            }
            for (const TTitle* title = language->Titles.Head; title != nullptr; title = title->Next) {
                for (const TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
                    // The title number comes from the owning title, not from the select.
                    view.Selects.push_back(
                        {title->Number, select->FirstSub, select->LastSub, select->DVDStart});
                }
            }
            for (const TScriptItems* item = language->Scripts.Head; item != nullptr; item = item->Next) {
                std::vector<TEventFields>& events = view.Scripts.emplace_back();
                for (const TSubEvents* event = item->GetScript()->Events.Head; event != nullptr;
                     event = event->Next) {
                    const auto* text = static_cast<const TTextEvent*>(event);
                    const TTextEventRecord* record = text->GetTextRecord();
                    // The comment flag becomes a bool by testing for non-zero. The style name and
                    // text are copied into owned strings, because the profile is destroyed on
                    // return.
                    events.push_back({record->head.start, record->head.end, record->head.layer,
                                      record->marginL, record->marginR, record->marginV,
                                      record->head.comment != 0, std::u16string(record->styleName),
                                      std::u16string(text->GetText())});
                }
            }
        }
    }
    return languages;
}
