// Fixture profiles and a plain reading of profiles, for sessions that drive the editor from outside.
// "make <path> <volume>:<language> ..." writes a profile with one volume per argument (each language
// with title 255, the title a media file plays, over a script of three events); "dump <path>" prints what the
// profile reader sees: every volume, language, title, select and script with its events.
#include "platform/text/CodePage.h"
#include "subtitles/model/TTextEvent.h"
#include "subtitles/profiles/TDVDProfile.h"
#include "subtitles/profiles/TLanguage.h"
#include "subtitles/profiles/TTitle.h"
#include "subtitles/profiles/tests/ProfileArchiveFixture.h"
#include "subtitles/scripts/TScriptControl.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

// Title number that every fixture language's single title entry is given in Make.
constexpr int32_t kMediaTitle = 255;

// argv[2] is the output path and every argument from argv[3] on is one volume spec, so each spec
// yields exactly one volume holding exactly one language. With only a path given, an empty volume
// list is written.
int Make(int argc, char** argv) {
    std::vector<TFixtureVolume> volumes;
    for (int i = 3; i < argc; ++i) {
        const std::string spec = argv[i];
        // A spec without ':' gives npos, so substr(0, npos) takes the whole spec as the volume
        // name and colon + 1 wraps to 0, giving the language that same name.
        const std::size_t colon = spec.find(':');
        TFixtureVolume volume{spec.substr(0, colon), 0, 0, false, {}};
        TFixtureLanguage language{spec.substr(colon + 1), {}, {{kMediaTitle, 0}}};
        for (int n = 0; n < 3; ++n) {
            language.Events.push_back(
                {1000 + n * 2000, 2500 + n * 2000, language.Name + " line " + std::to_string(n + 1)});
        }
        volume.Languages.push_back(language);
        volumes.push_back(volume);
    }
    // Exit status is 0 when the profile was written and 1 when writing failed.
    return WriteFixtureProfile(argv[2], volumes) ? 0 : 1;
}

int Dump(const char* path) {
    TDVDProfile profile;
    const std::string text = path;
    // The path is converted from ANSI to wide before loading; any failed load prints "unreadable"
    // and exits 1 without printing partial contents.
    if (!profile.Load(plat::text::AnsiToWide(text), true, true)) {
        std::printf("unreadable\n");
        return 1;
    }
    // Each level is walked as a Head/Next chain, and within a language every script is printed
    // before any title, so the output order is fixed by list order.
    for (const TVolume* volume = profile.Volumes.Head; volume != nullptr; volume = volume->Next) {
        std::printf("volume \"%s\"\n", volume->Name.c_str());
        for (const TLanguage* language = volume->Languages.Head; language != nullptr;
             language = language->Next) {
            std::printf("  language \"%s\"\n", plat::text::WideToAnsi(language->Name).c_str());
            for (const TScriptItems* entry = language->Scripts.Head; entry != nullptr; entry = entry->Next) {
                const TScriptControl* script = entry->GetScript();
                std::printf("    script \"%s\" events %d\n", plat::text::WideToAnsi(script->Path).c_str(),
                            script->Events.Count);
            }
            for (const TTitle* title = language->Titles.Head; title != nullptr; title = title->Next) {
                std::printf("    title %d\n", title->Number);
                for (const TSelect* select = title->Selects.Head; select != nullptr; select = select->Next) {
                    // A select without a script prints empty quotes. The converted path is a
                    // temporary whose c_str stays valid until printf returns, because the
                    // temporary lives to the end of the full expression.
                    std::printf("      select \"%s\" %d-%d script \"%s\"\n", select->Name.c_str(),
                                select->FirstSub, select->LastSub,
                                select->Script != nullptr
                                    ? plat::text::WideToAnsi(select->Script->Path).c_str()
                                    : "");
                }
            }
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // A command is read only when argc > 2, so argv[2] exists for both commands. Anything shorter
    // or unknown prints usage and exits 2.
    const std::string command = argc > 2 ? argv[1] : "";
    if (command == "make") {
        return Make(argc, argv);
    }
    if (command == "dump") {
        return Dump(argv[2]);
    }
    std::fprintf(stderr, "usage: editor_profile_tool make <path> <volume>:<language> ... | dump <path>\n");
    return 2;
}
