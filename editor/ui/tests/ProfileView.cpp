/*
 * Flattens a loaded DVD profile into plain value structs that compare with == and print readably
 * when a test fails. ReadProfileView loads the file and walks the linked list of volumes and,
 * inside each volume, its languages. LanguageOf turns each language into its styles, one select
 * entry per select of every title, and one event list per script. The PrintTo overloads nest: a
 * volume prints its languages, and a language prints its styles plus counts of its selects and
 * scripts.
 */
#include "editor/ui/tests/ProfileView.h"

#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TScriptItems.h"
#include "subtitles/profiles/TSelect.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/TVolume.h"
#include "subtitles/scripts/TScriptControl.h"

#include <ios>

namespace {

// Selects from all titles land in one list, each as {title number, first sub, last sub, DVD
// start}, ordered by title and then by select; a title with no selects adds nothing.
TLanguageView LanguageOf(const TLanguage& language) {
    TLanguageView view;
    view.Name = language.Name;
    for (const TStyles* style = language.Styles.Head; style != nullptr; style = style->Next) {
        view.Styles.push_back(StyleFields(style->Record));
    }
    for (const TTitle* title = language.Titles.Head; title != nullptr; title = title->Next) {
        for (const TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
            view.Selects.push_back({title->Number, select->FirstSub, select->LastSub, select->DVDStart});
        }
    }
    for (const TScriptItems* item = language.Scripts.Head; item != nullptr; item = item->Next) {
        // Every script adds a vector even when it has no events, so an empty script still counts
        // in Scripts.size().
        std::vector<TEventFields>& events = view.Scripts.emplace_back();
        for (const TSubEvents* event = item->GetScript()->Events.Head; event != nullptr;
             event = event->Next) {
            // The static_cast takes every event of a script to be a text event; its record and
            // text are read through that pointer.
            const auto* text = static_cast<const TTextEvent*>(event);
            const TTextEventRecord* record = text->GetTextRecord();
            events.push_back({record->head.start, record->head.end, record->head.layer, record->marginL,
                              record->marginR, record->marginV, record->head.comment != 0,
                              std::u16string(record->styleName), std::u16string(text->GetText())});
        }
    }
    return view;
}

// Used only by PrintTo, so that UTF-16 names reach a narrow stream through the platform's ANSI
// conversion.
std::string Narrow(const std::u16string& text) {
    return plat::text::WideToAnsi(text);
}

} // namespace

// The braced list fills TStyleFields in field order, so it must follow the struct exactly: the
// record's outlineColour goes to Outline and its outline (a width) goes to OutlineWidth.
TStyleFields StyleFields(const TSubtitleStyleRecord& r) {
    return {r.name,          r.fontName,   r.fontSize, r.primaryColour, r.secondaryColour, r.tertiaryColour,
            r.outlineColour, r.backColour, r.bold,     r.italic,        r.borderStyle,     r.outline,
            r.shadow,        r.alignment,  r.marginL,  r.marginR,       r.marginV};
}

std::vector<TVolumeView> ReadProfileView(const std::string& path) {
    TDVDProfile profile;
    std::vector<TVolumeView> volumes;
    // A failed load returns the still empty vector, which is how callers see an unreadable
    // profile.
    if (!profile.Load(plat::text::AnsiToWide(path), true, true)) {
        return volumes;
    }
    for (const TVolume* volume = profile.Volumes.Head; volume != nullptr; volume = volume->Next) {
        TVolumeView& view = volumes.emplace_back();
        view.Name = volume->Name;
        for (const TLanguage* language = volume->Languages.Head; language != nullptr;
             language = language->Next) {
            view.Languages.push_back(LanguageOf(*language));
        }
    }
    return volumes;
}

// Only the name, font, size and colours are printed. The colours are in hex, and std::dec restores
// the stream so that numbers printed later come out in decimal.
void PrintTo(const TStyleFields& style, std::ostream* out) {
    *out << "style \"" << Narrow(style.Name) << "\" " << Narrow(style.Font) << " " << style.Size << std::hex
         << " colours " << style.Primary << " " << style.Secondary << " " << style.Tertiary << " "
         << style.Outline << " " << style.Back << std::dec;
}

void PrintTo(const TLanguageView& language, std::ostream* out) {
    *out << "language \"" << Narrow(language.Name) << "\" (";
    for (const TStyleFields& style : language.Styles) {
        PrintTo(style, out);
        *out << "; ";
    }
    *out << language.Selects.size() << " selects, " << language.Scripts.size() << " scripts)";
}

// A volume name is already a std::string, so it is printed without Narrow.
void PrintTo(const TVolumeView& volume, std::ostream* out) {
    *out << "volume \"" << volume.Name << "\" [";
    for (const TLanguageView& language : volume.Languages) {
        PrintTo(language, out);
        *out << " ";
    }
    *out << "]";
}
