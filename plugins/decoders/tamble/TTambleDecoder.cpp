/*
 * Decodes subtitle file bytes into a wide SSA v4 script through the template registry. Decode
 * reads the frame rate setting and calls MatchScript. MatchScript converts the bytes to UTF-16,
 * chooses the rate, and feeds the registry's events to HandOutWideSsaV4 one at a time. It keeps
 * one event of look-ahead, so an entry without an end can end where the next starts. Notes on
 * reversed times and dropped lines gather in FNotes for Notes, and FLastFrameRate carries the rate
 * used back into the advanced setting.
 */
#include "plugins/decoders/tamble/TTambleDecoder.h"

#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "plugins/decoders/support/AdvancedSetting.h"
#include "plugins/decoders/support/ScrExports.h"
#include "plugins/decoders/support/SsaV4Writer.h"
#include "plugins/decoders/tamble/DefinitionFiles.h"
#include "plugins/decoders/tamble/SubjectText.h"

#include <algorithm>
#include <cstring>

namespace {

// A subject whose first entry is this, followed by a number alone on its line, declares its frame
// rate.
constexpr std::u16string_view kRateEntry = u"{1}{1}";
// Declared rates outside this range are no frame rates.
constexpr double kLowestDeclaredRate = 1.0;
constexpr double kHighestDeclaredRate = 1000.0;
// The longest number read from a rate entry.
constexpr std::size_t kRateDigits = 16;
// The script's first room in bytes per character of the file's text: a script line holds an entry's
// text and about as much again in times and fields. A script that needs more grows.
constexpr std::size_t kScriptPerSubjectUnit = 2;
// A note quotes at most this many bytes of a dropped line.
constexpr std::size_t kQuotedLine = 60;

// A setting is passed only when both pointers are set and its length is positive.
bool HasSetting(char** advanced, int32_t* advancedLength) {
    return advanced != nullptr && *advanced != nullptr && advancedLength != nullptr && *advancedLength > 0;
}

} // namespace

// Gives LoadDefinitionFolder's result, which Init does not use.
int TTambleDecoder::LoadFolder(const std::string& folder) {
    return LoadDefinitionFolder(FRegistry, folder);
}

// "{1}{1}23.976" followed by a line end gives 23.976. "{1}{1}25 fps" gives nothing, as a character
// other than CR or LF follows the digits. "{1}{1}0.5" gives nothing, being below
// kLowestDeclaredRate.
std::optional<double> TTambleDecoder::DeclaredFrameRate(std::u16string_view text) {
    if (!text.starts_with(kRateEntry)) {
        return std::nullopt;
    }
    std::string number;
    std::size_t at = kRateEntry.size();
    // At most kRateDigits + 1 characters are taken; a longer run leaves a digit next, which the
    // check below rejects.
    for (; at < text.size() && number.size() <= kRateDigits; ++at) {
        const char16_t c = text[at];
        if ((c < u'0' || c > u'9') && c != u'.') {
            break;
        }
        number.push_back(static_cast<char>(c));
    }
    // The entry holds the number alone.
    if (at < text.size() && text[at] != u'\r' && text[at] != u'\n') {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtod has to take the whole number: "1.2.3" stops at the second dot and is rejected.
    const double rate = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size() || rate < kLowestDeclaredRate ||
        rate > kHighestDeclaredRate) {
        return std::nullopt;
    }
    return rate;
}

// When an end is missing or lies before the start, the end is taken from the first of these that
// applies: a later clearing entry's start, the next event's start if later, or the start plus
// kOpenEndDuration capped at INT32_MAX. With a start of 5000, no end, no clearing entry and the
// next event at 8000, the end is 8000.
void TTambleDecoder::ScriptEvent(const TMatchedEvent& matched, const TMatchedEvent* following,
                                 std::optional<int32_t> emptyEntryStart, TMarkupEvent& event) {
    event.Start = matched.Start;
    event.End = matched.End;
    const bool endBeforeStart = matched.HasEnd && matched.End < matched.Start;
    if (!matched.HasEnd || endBeforeStart) {
        // The clearing entry, if any, was passed while the following event was read, so it lies
        // between the two.
        const bool clearedLater = emptyEntryStart && *emptyEntryStart > matched.Start;
        const bool nextLater = following != nullptr && following->Start > matched.Start;
        event.End = clearedLater ? *emptyEntryStart
                    : nextLater  ? following->Start
                                 : static_cast<int32_t>(std::min<int64_t>(
                                      int64_t{matched.Start} + kOpenEndDuration, INT32_MAX));
    }
    if (endBeforeStart) {
        // A cue with a positive number is named by that number; otherwise it is named by its line.
        const std::string entry = matched.Number > 0
                                      ? plat::text::FormatA("Cue %d (line %d)", matched.Number, matched.Line)
                                      : plat::text::FormatA("The entry at line %d", matched.Line);
        FNotes.push_back({matched.Line, entry + ": its end " + scr::FormatSsaTime(matched.End) +
                                            " lies before its start " + scr::FormatSsaTime(matched.Start) +
                                            "; it ends at " + scr::FormatSsaTime(event.End) + " now."});
    }
    // Every event takes the "Default" style.
    event.Style = "Default";
    plat::text::WideToAnsi(matched.Text, event.Text);
}

void TTambleDecoder::NoteDroppedLines() {
    for (const TFormatRegistry::TSkippedLines& run : FRegistry.Skipped) {
        std::string first = plat::text::WideToAnsi(run.FirstLine);
        first.erase(first.find_last_not_of(" \t") + 1);
        // A run whose first line, trimmed of trailing spaces and TABs, is only digits is taken as
        // a dropped cue number. Other runs are noted only when an entry came before them, so text
        // ahead of the first entry is passed over without a note.
        const bool cueNumber = !first.empty() && first.find_first_not_of("0123456789") == std::string::npos;
        if (cueNumber) {
            FNotes.push_back(
                {run.Line, plat::text::FormatA("Cue %s (line %d) was dropped: its lines match no "
                                               "entry of the format.",
                                               first, run.Line)});
        } else if (run.AfterEntry) {
            // The quote is cut to at most kQuotedLine bytes by Utf8CutLength.
            first.resize(plat::text::Utf8CutLength(first, kQuotedLine));
            FNotes.push_back(
                {run.Line, plat::text::FormatA("Line %d (\"%s\") was dropped, with the lines after "
                                               "it up to the next entry: it matches no entry of the "
                                               "format.",
                                               run.Line, first)});
        }
    }
    // Because stable_sort keeps equal lines in their order, reversed-time notes stay ahead of
    // dropped-line notes for the same line, as they were added first.
    std::stable_sort(FNotes.begin(), FNotes.end(),
                     [](const TNote& a, const TNote& b) { return a.Line < b.Line; });
}

std::string TTambleDecoder::Notes() const {
    std::string text;
    // Each note ends in a line feed; with no notes, the text is empty.
    for (const TNote& note : FNotes) {
        text += note.Text + "\n";
    }
    return text;
}

char* TTambleDecoder::MatchScript(std::string_view bytes, const char* filter, std::optional<double> givenRate,
                                  std::size_t& size) {
    // Notes are cleared for each decode, so they describe the last one only.
    FNotes.clear();
    const std::u16string subject = SubjectText(bytes);
    // A given rate comes first, then a declared one, then the setting's default.
    const double rate =
        givenRate ? *givenRate : DeclaredFrameRate(subject).value_or(scr::kFrameRateSetting.Default);
    FRegistry.FrameRate = rate;
    FLastFrameRate = rate;
    std::optional<std::u16string> wideFilter;
    if (filter != nullptr) {
        wideFilter = plat::text::AnsiToWide(filter);
    }
    TMatchedEvent current;
    TMatchedEvent following;
    // The first event is read before the script starts; a walk that cannot start or finds no event
    // gives nullptr, and Decode then gives 0.
    if (!FRegistry.StartWalk(subject, wideFilter, false) || !FRegistry.NextEvent(following)) {
        return nullptr;
    }
    bool more = true;
    TMarkupEvent event;
    // The first room is kScriptPerSubjectUnit bytes per UTF-16 unit of the subject.
    char* script = scr::HandOutWideSsaV4(
        {}, kScriptPerSubjectUnit * subject.size(),
        [&]() -> const TMarkupEvent* {
            // Each call moves the look-ahead event into `current`, reads the next one, and builds
            // the script event from `current`; after the last event it gives nullptr.
            if (!more) {
                return nullptr;
            }
            std::swap(current, following);
            more = FRegistry.NextEvent(following);
            ScriptEvent(current, more ? &following : nullptr, FRegistry.PassedEmptyEntry(), event);
            return &event;
        },
        size);
    // Skipped is filled by the walk, so dropped lines can be noted only after it ends.
    NoteDroppedLines();
    return script;
}

int32_t TTambleDecoder::Decode(const void* data, int32_t size, const char* filter, void** text,
                               int32_t* textSize, char** advanced, int32_t* advancedLength) {
    // Null or empty input gives 0 without touching the outputs.
    if (data == nullptr || size <= 0 || text == nullptr || textSize == nullptr) {
        return 0;
    }
    const std::optional<double> givenRate =
        HasSetting(advanced, advancedLength)
            ? std::optional<double>(scr::SettingValue(*advanced, *advancedLength, scr::kFrameRateSetting))
            : std::nullopt;
    std::size_t scriptSize = 0;
    char* buffer =
        MatchScript(std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)), filter,
                    givenRate, scriptSize);
    if (buffer == nullptr) {
        return 0;
    }
    *text = buffer;
    *textSize = static_cast<int32_t>(std::min<std::size_t>(scriptSize, INT32_MAX));
    // The rate used is handed back as the setting; if that copy cannot be made, the decode still
    // succeeds and the setting is left as it was.
    if (advanced != nullptr) {
        char* setting = scr::HandOut(scr::FormatSetting(FLastFrameRate, scr::kFrameRateSetting));
        if (setting != nullptr) {
            *advanced = setting;
            if (advancedLength != nullptr) {
                *advancedLength = static_cast<int32_t>(std::strlen(setting));
            }
        }
    }
    return 1;
}
