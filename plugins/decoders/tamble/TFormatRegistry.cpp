/*
 * Matches the templates of loaded format definitions against a UTF-16 subtitle text, turning each
 * match into an event. A walk (StartWalk, then NextEvent until false) tries three things at each
 * position: first the template matched last, then the current definition's templates, then, early
 * in the file or when forced, every definition. Positions nothing matches are passed a line at a
 * time and recorded in Skipped. MatchTemplate reads a template as literal runs, matched through
 * FSearch, and "[#...]" directives that set search modes or read fields into FEvent. MatchTemplate
 * resets the shared FEvent on each try, so StartsEntry saves it around its probes.
 */
#include "plugins/decoders/tamble/TFormatRegistry.h"

#include "platform/text/CaseFold.h"
#include "plugins/decoders/tamble/LineBreaks.h"
#include "plugins/decoders/tamble/TDefinitionReader.h"
#include "plugins/decoders/tamble/THtmlTagConverter.h"
#include "plugins/decoders/tamble/TimePattern.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// The fields a directive can name; Style and Dummy are read, but their values are kept nowhere.
enum class Field { StartTime, EndTime, Duration, Style, SubNumber, TextLf, Text, Dummy };

// A field word and the field it names; ReadField takes the first entry of kFields whose word
// starts the directive.
struct FieldWord {
    std::u16string_view Word;
    Field Kind;
};

// Compared as prefixes in this order ("textlf" before "text").
constexpr std::array<FieldWord, 8> kFields{{
    {u"starttime", Field::StartTime},
    {u"endtime", Field::EndTime},
    {u"duration", Field::Duration},
    {u"style", Field::Style},
    {u"subnumber", Field::SubNumber},
    {u"textlf", Field::TextLf},
    {u"text", Field::Text},
    {u"dummy", Field::Dummy},
}};

// Clamps a number that was read into [0, INT32_MAX]: -40 gives 0, and 3000000000 gives 2147483647.
int32_t ToTime(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// Advances `position` past spaces, and past TABs too when `tabs` is set, stopping at the subject's
// end.
void PassBlanks(std::u16string_view subject, std::size_t& position, bool tabs) {
    while (position < subject.size() && (subject[position] == u' ' || (tabs && subject[position] == u'\t'))) {
        ++position;
    }
}

// The count after a format word such as "nbch-"; 0 when there are no digits.
std::size_t Count(std::u16string_view digits) {
    std::size_t position = 0;
    int64_t value = 0;
    ReadDigits(digits, position, 0, value);
    return static_cast<std::size_t>(value);
}

// Lowers only A to Z; every other character is returned as it is.
char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// A quick test before the full comparison without regard to case: two ASCII characters that differ
// in more than case cannot start equal texts (other characters may fold onto ASCII ones).
bool MayStartAlike(char16_t a, char16_t b) {
    // For example, 'a' and 'B' rule a pair out without the full comparison, while 'a' and any
    // character from 0x80 up always go on to it.
    return a >= 0x80 || b >= 0x80 || AsciiLower(a) == AsciiLower(b);
}

// Empty, or spaces and TABs only.
bool IsBlankLine(std::u16string_view line) {
    return line.find_first_not_of(u" \t") == std::u16string_view::npos;
}

} // namespace

void TFormatRegistry::LoadDefinitions(std::u16string_view text) {
    TDefinitionReader(FDefinitions, FCurrent).Read(text);
}

std::u16string_view TFormatRegistry::LineEnd() const {
    // With no current definition, lines end in CR LF.
    return FCurrent != nullptr ? std::u16string_view(FCurrent->LineEnd) : std::u16string_view(u"\r\n");
}

std::pair<std::size_t, std::size_t> TFormatRegistry::LineBreak(std::size_t position) const {
    const std::u16string_view lineEnd = LineEnd();
    // The first CR or LF at or after `position`, or the subject's end when there is none.
    const std::size_t breakAt = std::min(FSubject.find_first_of(u"\r\n", position), FSubject.size());
    // The definition's own line end is looked for only up to the first CR or LF, so that a line end
    // the text never holds costs nothing more than the line.
    const std::size_t ownAt = FSubject.substr(position, breakAt - position + lineEnd.size()).find(lineEnd);
    // The definition's line end wins only when it starts no later than that CR or LF. With a line
    // end of "|" and the text "a|b\r\n" at 0, breakAt is 3, the part searched is "a|b\r", ownAt is
    // 1, and the result is {1, 1}.
    if (ownAt != std::u16string_view::npos && position + ownAt <= breakAt) {
        return {position + ownAt, lineEnd.size()};
    }
    // At the subject's end the line has no break, so its length is 0.
    if (breakAt == FSubject.size()) {
        return {breakAt, 0};
    }
    return {breakAt, line_breaks::LengthAt(FSubject, breakAt)};
}

int32_t TFormatRegistry::LineAt(std::size_t position) {
    for (std::size_t at = FWalk.Counted; at < position && at < FSubject.size(); ++at) {
        const bool lineFeed = FSubject[at] == u'\n';
        const bool loneReturn =
            FSubject[at] == u'\r' && (at + 1 >= FSubject.size() || FSubject[at + 1] != u'\n');
        FWalk.Line += lineFeed || loneReturn ? 1 : 0;
    }
    // Asking for an earlier position recounts nothing and gives the line already reached.
    FWalk.Counted = std::max(FWalk.Counted, position);
    return FWalk.Line;
}

void TFormatRegistry::SkipLine(std::size_t position, std::size_t end) {
    const std::u16string_view line = FSubject.substr(position, end - position);
    // A blank line ends the run, so the next unmatched line starts a new one with a new entry in
    // Skipped.
    if (IsBlankLine(line)) {
        FWalk.InSkippedRun = false;
        return;
    }
    // Only the first line of a run is recorded; AfterEntry is true when any template matched
    // earlier in the walk.
    if (!FWalk.InSkippedRun) {
        Skipped.push_back({LineAt(position), std::u16string(line), FWalk.Matches > 0});
        FWalk.InSkippedRun = true;
    }
}

// Scans left to right. At each character, the first replacement in the definition's order whose
// Find equals the text there, without regard to case, is written and its length skipped, so
// replaced text is never scanned again. With Find "ab" and Replace "x", "AbAb" becomes "xx".
void TFormatRegistry::ApplyReplacements(std::u16string_view text, std::u16string& out) const {
    if (FCurrent == nullptr || FCurrent->Replacements.empty()) {
        out.append(text);
        return;
    }
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::u16string_view rest = text.substr(i);
        const auto& pairs = FCurrent->Replacements;
        // Because the first hit in order wins, an earlier Find that is a prefix of a later one
        // hides it wherever both match.
        const auto hit = std::find_if(pairs.begin(), pairs.end(), [&](const TReplacement& pair) {
            return rest.size() >= pair.Find.size() && MayStartAlike(rest.front(), pair.Find.front()) &&
                   plat::text::EqualsNoCase(rest.substr(0, pair.Find.size()), pair.Find);
        });
        if (hit != pairs.end()) {
            out.append(hit->Replace);
            i += hit->Find.size();
        } else {
            // No replacement starts here, so the character is copied and the scan moves on by one.
            out.push_back(text[i++]);
        }
    }
}

bool TFormatRegistry::StartsEntry(std::size_t position) {
    // MatchTemplate resets FEvent on every try, so the entry being read is moved aside and put
    // back afterwards.
    TMatchedEvent kept = std::move(FEvent);
    // While probing, "toentry" fields read nothing, so a probe made from ReadToEmptyLine never
    // reads lines itself and never probes again.
    FProbing = true;
    const bool starts =
        std::any_of(FCurrent->Templates.begin(), FCurrent->Templates.end(),
                    [&](const TFormatTemplate& t) { return MatchTemplate(FSubject, position, t.Text) > 0; });
    FProbing = false;
    FEvent = std::move(kept);
    return starts;
}

// Joins lines with the two characters backslash and n, not with a line break, and a count of 0
// reads as 1. For "one\r\ntwo\r\n\r\nnext" with count 5 and no `toEntry`, it gives one and two
// joined by that escape. `position` is left at the empty line, so the template can go on to match
// it.
std::u16string TFormatRegistry::ReadToEmptyLine(std::size_t& position, std::size_t count, bool toEntry) {
    const std::size_t wanted = std::max<std::size_t>(count, 1);
    std::u16string text;
    std::size_t copied = 0;
    while (position < FSubject.size()) {
        const auto [end, breakLength] = LineBreak(position);
        const std::u16string_view line = FSubject.substr(position, end - position);
        // With `toEntry`, a line of only spaces and TABs, or the start of another entry, also ends
        // the text; that line is not read.
        const bool textEnds = toEntry ? IsBlankLine(line) || StartsEntry(position) : line.empty();
        if (textEnds) {
            break;
        }
        if (copied > 0) {
            text.append(u"\\n");
        }
        text.append(line);
        ++copied;
        // The break is passed only when reading goes on: after a line of spaces only, or at the
        // subject's end, `position` stays before it.
        position = end;
        const bool onlySpaces = line.find_first_not_of(u' ') == std::u16string_view::npos;
        if (onlySpaces || end == FSubject.size()) {
            break;
        }
        position += breakLength;
        // Stopping at the count leaves `position` after the break of the last copied line.
        if (copied >= wanted) {
            break;
        }
    }
    return text;
}

bool TFormatRegistry::ReadFieldFormat(std::u16string_view format, std::size_t& position, FieldValue& value) {
    // A field format is ":" and a word; an unknown word or a missing colon fails the field, and so
    // the template.
    if (!format.starts_with(u":")) {
        return false;
    }
    const std::u16string_view word = format.substr(1);
    // The rest after "time-" is the time pattern given to ReadTimePattern with the frame rate;
    // spaces and TABs before the time are passed.
    if (word.starts_with(u"time-")) {
        PassBlanks(FSubject, position, true);
        return ReadTimePattern(word.substr(5), FSubject, position, FrameRate, value.Number);
    }
    if (word == u"num") {
        // Only spaces, not TABs, are passed before a number.
        PassBlanks(FSubject, position, false);
        return ReadDigits(FSubject, position, 0, value.Number);
    }
    if (word == u"tospace") {
        // Reads up to a space, TAB, CR, LF or the end; it may read nothing, and it never fails.
        const std::size_t end = std::min(FSubject.find_first_of(u" \t\r\n", position), FSubject.size());
        value.Text = FSubject.substr(position, end - position);
        position = end;
        return true;
    }
    if (word == u"toeol") {
        // Reads up to the line break LineBreak finds and leaves the break unread.
        const std::size_t end = LineBreak(position).first;
        value.Text = FSubject.substr(position, end - position);
        position = end;
        return true;
    }
    if (word.starts_with(u"toemptyline-")) {
        // "toemptyline-" without digits reads one line, as Count gives 0 and ReadToEmptyLine reads
        // at least one.
        value.Text = ReadToEmptyLine(position, Count(word.substr(12)), false);
        return true;
    }
    if (word.starts_with(u"toentry-")) {
        // While a template is only probed for an entry start, this field reads nothing yet
        // succeeds.
        if (!FProbing) {
            value.Text = ReadToEmptyLine(position, Count(word.substr(8)), true);
        }
        return true;
    }
    if (word.starts_with(u"nbch-")) {
        const std::size_t count = Count(word.substr(5));
        // Fails when fewer characters remain than asked, as with "nbch-5" and 3 left.
        if (FSubject.size() - position < count) {
            return false;
        }
        value.Text = FSubject.substr(position, count);
        position += count;
        return true;
    }
    return false;
}

bool TFormatRegistry::ReadField(std::u16string_view directive, std::size_t& position) {
    // The first word in kFields that starts the directive names the field, and the rest of the
    // directive is its format. So "subnumber:num" is SubNumber with ":num", and "textlf:toeol" is
    // TextLf, never Text.
    const auto* field = std::find_if(kFields.begin(), kFields.end(),
                                     [&](const FieldWord& f) { return directive.starts_with(f.Word); });
    FieldValue value;
    if (field == kFields.end() || !ReadFieldFormat(directive.substr(field->Word.size()), position, value)) {
        return false;
    }
    switch (field->Kind) {
    case Field::StartTime:
        // Times and numbers are clamped to [0, INT32_MAX] by ToTime.
        FEvent.Start = ToTime(value.Number);
        break;
    case Field::EndTime:
        FEvent.End = ToTime(value.Number);
        FEvent.HasEnd = true;
        break;
    case Field::Duration:
        // Adds to the start read so far in this template. A duration placed before the start time,
        // or used without one, counts from 0, as FEvent is reset for each try.
        FEvent.End = ToTime(static_cast<int64_t>(FEvent.Start) + value.Number);
        FEvent.HasEnd = true;
        break;
    case Field::SubNumber:
        FEvent.Number = ToTime(value.Number);
        break;
    case Field::TextLf:
        // Adds the escaped line break even when no text came before it; an empty text adds
        // nothing.
        if (!value.Text.empty()) {
            FEvent.Text.append(u"\\n");
            ApplyReplacements(value.Text, FEvent.Text);
        }
        break;
    case Field::Text:
        // Appended without a separator after any text read before it.
        ApplyReplacements(value.Text, FEvent.Text);
        break;
    case Field::Style:
    case Field::Dummy:
        break;
    }
    return true;
}

// An empty directive ("[#]") passes spaces, and "savepos" marks where the match will end.
// "ignoreuntil", "ignoreuntillf" and "not" set modes for the next literal only. Any other
// directive reads a field.
bool TFormatRegistry::Directive(std::u16string_view directive, std::size_t& position,
                                TLiteralSearch::Modes& modes, std::size_t& saved) {
    if (directive.empty()) {
        PassBlanks(FSubject, position, false);
    } else if (directive == u"savepos") {
        saved = position;
    } else if (directive == u"ignoreuntil") {
        modes.Search = true;
    } else if (directive == u"ignoreuntillf") {
        modes.Search = true;
        modes.LineSkip = true;
    } else if (directive == u"not") {
        modes.Negate = true;
    } else {
        return ReadField(directive, position);
    }
    return true;
}

std::size_t TFormatRegistry::MatchTemplate(std::u16string_view subject, std::size_t position,
                                           std::u16string_view templ) {
    // With no definition, or with a position past the end, nothing matches.
    if (FCurrent == nullptr || position > subject.size()) {
        return 0;
    }
    // A new subject, told by its data and size, resets the search; within a walk the same view
    // comes back, and FSearch keeps its state.
    if (subject.data() != FSubject.data() || subject.size() != FSubject.size()) {
        FSubject = subject;
        FSearch.Reset(subject);
    }
    FEvent = TMatchedEvent{};
    const std::u16string_view lineEnd = LineEnd();
    const std::size_t start = position;
    std::size_t saved = std::u16string_view::npos;
    std::u16string literal;
    TLiteralSearch::Modes modes;
    std::size_t i = 0;
    while (i < templ.size()) {
        if (templ[i] == u'\r' || templ[i] == u'\n') {
            // A CR in the template stands for the definition's line end and an LF for nothing, so
            // a template's CR LF is one line end.
            literal.append(templ[i] == u'\r' ? lineEnd : u"");
            ++i;
            continue;
        }
        if (templ.substr(i, 2) != u"[#") {
            const std::size_t end =
                std::min({templ.find_first_of(u"\r\n", i), templ.find(u"[#", i), templ.size()});
            literal.append(templ.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t close = templ.find(u']', i + 2);
        if (close == std::u16string_view::npos) {
            // An unclosed "[#" ends the template there.
            break;
        }
        const std::u16string_view directive = templ.substr(i + 2, close - i - 2);
        i = close + 1;
        // "[#[#]" writes a literal "[#", and "[#lf]" writes the line end.
        if (directive == u"[#" || directive == u"lf") {
            literal.append(directive == u"lf" ? lineEnd : directive);
            continue;
        }
        if (!literal.empty()) {
            // The literal is matched only when a directive follows it, using the modes the
            // directives before it set; the modes then reset, so they never reach a later literal.
            if (!FSearch.Match(position, literal, lineEnd, modes)) {
                return 0;
            }
            literal.clear();
            modes = TLiteralSearch::Modes{};
        }
        if (!Directive(directive, position, modes, saved)) {
            return 0;
        }
    }
    // After "savepos", the match ends at the saved position, so what follows it is checked but
    // left for the next template. A mark at the start would make the length 0, which means no
    // match, so in that case the full length counts.
    if (saved != std::u16string_view::npos && saved != start) {
        position = saved;
    }
    const auto [breakAt, breakLength] = LineBreak(position);
    // The length includes a line break right where the match ends: a match from 10 to 25 with CR
    // LF at 25 gives 17.
    return position - start + (breakAt == position ? breakLength : 0);
}

std::size_t TFormatRegistry::TryTemplates(std::size_t position) {
    // The first template of the current definition, in order, that matches wins and is noted in
    // FMatchedTemplate.
    for (const TFormatTemplate& templ : FCurrent->Templates) {
        if (const std::size_t length = MatchTemplate(FSubject, position, templ.Text); length > 0) {
            FMatchedTemplate = &templ;
            return length;
        }
    }
    return 0;
}

std::size_t TFormatRegistry::TryCurrent(std::size_t position, std::optional<std::u16string_view> filter) {
    // A definition the filter does not accept matches nothing here.
    if (!FCurrent->AcceptsFilter(filter)) {
        return 0;
    }
    // The template matched last is tried first; when it fails, every template of the definition is
    // tried, that one again included.
    if (FLastTemplate != nullptr) {
        if (const std::size_t length = MatchTemplate(FSubject, position, FLastTemplate->Text); length > 0) {
            FMatchedTemplate = FLastTemplate;
            return length;
        }
    }
    return TryTemplates(position);
}

std::size_t TFormatRegistry::TryAll(std::size_t position, std::optional<std::u16string_view> filter) {
    TFormatDefinition* const wasCurrent = FCurrent;
    // Definitions are tried in load order; on a match, FCurrent is left at the one that matched.
    for (const auto& definition : FDefinitions) {
        FCurrent = definition.get();
        if (FCurrent->AcceptsFilter(filter)) {
            if (const std::size_t length = TryTemplates(position); length > 0) {
                return length;
            }
        }
    }
    // A line that nothing matches (an extra blank line, a cue that cannot be read) changes nothing: the
    // entries after it are read with the replacements, tags and entry starts of the definition that
    // matched before it, which the last template tried first belongs to.
    FCurrent = wasCurrent;
    return 0;
}

bool TFormatRegistry::Match(std::u16string_view subject, std::optional<std::u16string_view> filter,
                            bool force) {
    // Events is emptied even when the walk cannot start.
    Events.clear();
    if (!StartWalk(subject, filter, force)) {
        return false;
    }
    TMatchedEvent event;
    while (NextEvent(event)) {
        Events.push_back(std::move(event));
    }
    return true;
}

bool TFormatRegistry::StartWalk(std::u16string_view subject, std::optional<std::u16string_view> filter,
                                bool force) {
    // FCurrent is not reset, so the definition that matched last in an earlier walk, or the last
    // one loaded, is tried first.
    FLastTemplate = nullptr;
    FWalk = TWalk{};
    Skipped.clear();
    if (subject.empty() || FDefinitions.empty()) {
        FSubject = {};
        return false;
    }
    FSubject = subject;
    FSearch.Reset(subject);
    FWalk.Filter = filter;
    FWalk.Force = force;
    if (FCurrent == nullptr) {
        FCurrent = FDefinitions.front().get();
    }
    return true;
}

bool TFormatRegistry::NextEvent(TMatchedEvent& event) {
    // Cleared on each call, so it names only a textless entry passed on the way to the event this
    // call gives.
    FWalk.EmptyEntryStart.reset();
    while (FWalk.Position < FSubject.size()) {
        std::size_t length = TryCurrent(FWalk.Position, FWalk.Filter);
        // Only the first kSearchAllBelow (5) matches, or a forced walk, fall back to every
        // definition; after that, a position the current definition misses is skipped as a line.
        if (length == 0 && (FWalk.Matches < kSearchAllBelow || FWalk.Force)) {
            length = TryAll(FWalk.Position, FWalk.Filter);
        }
        if (length == 0) {
            // Nothing matches here, so the line and its break are passed and recorded as skipped.
            const auto [end, breakLength] = LineBreak(FWalk.Position);
            SkipLine(FWalk.Position, end);
            FWalk.Position = end + breakLength;
            continue;
        }
        FLastTemplate = FMatchedTemplate;
        ++FWalk.Matches;
        // A match ends the run of skipped lines, so unmatched lines after it start a new run.
        FWalk.InSkippedRun = false;
        // Taken before `position` moves, so it is the line where the entry starts.
        const int32_t line = LineAt(FWalk.Position);
        FWalk.Position += length;
        if (!FEvent.Text.empty()) {
            // The event under construction is made anew for the next template, so it is moved.
            event = std::move(FEvent);
            event.Line = line;
            if (FCurrent->HtmlTags) {
                // HTML tags are converted only for definitions that ask for it.
                event.Text = FTags.Convert(event.Text);
            }
            return true;
        }
        // An entry without text gives no event; the start of the first such entry is kept for
        // PassedEmptyEntry.
        if (!FWalk.EmptyEntryStart) {
            FWalk.EmptyEntryStart = FEvent.Start;
        }
    }
    return false;
}
