/*
 * Substring search, time conversion, line reading, path and replace helpers for subtitle scripts,
 * each offered for narrow text and, in most cases, UTF-16 text. The public functions only forward
 * to templates in the anonymous namespace, so both character widths share one body per job. Times
 * move between milliseconds and "H:MM:SS.CC" text: ParseTime tries the fixed layout first and
 * otherwise reads the fields one by one. Search positions are 1-based with 0 for no match, and
 * ReplaceAll builds on that search.
 */
#include "subtitles/scripts/ScrUtils.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <limits>

namespace scrutils {

namespace {

// Only ASCII a to z are raised; any other byte is returned as its unsigned value, so bytes above
// 127 compare exactly.
char32_t Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char32_t>(c - 'a' + 'A') : static_cast<unsigned char>(c);
}
// Each UTF-16 unit is raised on its own through ICU, so a pair of surrogates is compared unit by
// unit.
char32_t Upper(char16_t c) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

// Returns a 1-based position, or 0 when nothing is found, when `searched` is empty or when it is
// longer than `text`; for example "abc" searched for "b" gives 2.
template <class Char>
int FindPos(std::basic_string_view<Char> text, std::basic_string_view<Char> searched, bool caseSensitive) {
    if (searched.empty() || searched.size() > text.size()) {
        return 0;
    }
    if (caseSensitive) {
        const std::size_t at = text.find(searched);
        return at == std::basic_string_view<Char>::npos ? 0 : static_cast<int>(at) + 1;
    }
    const auto same = [](Char a, Char b) { return Upper(a) == Upper(b); };
    const auto it = std::search(text.begin(), text.end(), searched.begin(), searched.end(), same);
    return it == text.end() ? 0 : static_cast<int>(it - text.begin()) + 1;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The leading decimal number of a time field, blanks read as '0' (as the C library's atoi reads
// the field after that substitution).
template <class Char> int32_t FieldNumber(std::basic_string_view<Char> field) {
    // No sign is read and reading stops at the first character that is neither a digit nor a
    // blank, so " 5:" gives 5 and "x5" gives 0.
    int32_t value = 0;
    for (const Char c : field) {
        const Char digit = c == ' ' ? Char('0') : c;
        if (digit < '0' || digit > '9') {
            break;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

// One field of a time text: up to 4 characters ending at `separator`. False when the field does
// not end at its separator.
template <class Char>
bool ReadTimeField(std::basic_string_view<Char> text, std::size_t& pos, Char separator, int32_t& value) {
    // The separator is looked for where it may stand: after at most 4 characters.
    const std::basic_string_view<Char> field = text.substr(pos, 5);
    // For "1:23:45.67" at pos 0 the window is "1:23:", the ':' is at 1, h becomes 1 and pos moves
    // to 2, just past the separator.
    const std::size_t end = field.find(separator);
    if (end == std::basic_string_view<Char>::npos) {
        return false;
    }
    value = FieldNumber(field.substr(0, end));
    pos += end + 1;
    return true;
}

// The hundredths: the next 2 characters (fewer at the end), a blank second one read as '0'.
template <class Char> int32_t Hundredths(std::basic_string_view<Char> text, std::size_t pos) {
    // "5 " reads as 50, while a blank first character stops at once and gives 0.
    const std::basic_string_view<Char> digits = text.substr(pos, 2);
    int32_t value = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const Char c = i == 1 && digits[i] == ' ' ? Char('0') : digits[i];
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

template <class Char> bool IsDigit(Char c) {
    return c >= '0' && c <= '9';
}

// "H:MM:SS.CC", the form the writers write, read in one step: the fields stand where the field
// search would find them, so the value is the one it gives.
template <class Char> bool ReadPlainTime(std::basic_string_view<Char> text, int64_t& value) {
    // Only a single hour digit fits, and anything after the tenth character is ignored;
    // "1:02:03.45" gives 3600000 + 120000 + 3000 + 450 = 3723450.
    if (text.size() < 10 || text[1] != ':' || text[4] != ':' || text[7] != '.') {
        return false;
    }
    // Every position that is not a separator must hold a digit, or the field-by-field reader below
    // takes over.
    for (const std::size_t at : {0, 2, 3, 5, 6, 8, 9}) {
        if (!IsDigit(text[at])) {
            return false;
        }
    }
    const auto pair = [text](std::size_t at) { return int64_t{text[at] - '0'} * 10 + (text[at + 1] - '0'); };
    value = int64_t{text[0] - '0'} * 3600000 + pair(2) * 60000 + pair(5) * 1000 + pair(8) * 10;
    return true;
}

// A '-' before the hours (blanks may precede it) makes the time negative, so that times written
// with their sign read back as they were.
template <class Char> int32_t ParseTime(std::basic_string_view<Char> text, bool positive) {
    // On this path `positive` false simply negates the value, because the fixed layout can carry
    // no '-'.
    if (int64_t plain = 0; ReadPlainTime(text, plain)) {
        return positive ? static_cast<int32_t>(plain) : -static_cast<int32_t>(plain);
    }
    std::size_t pos = text.find_first_not_of(Char(' '));
    const bool negative = pos != std::basic_string_view<Char>::npos && text[pos] == '-';
    // Without a '-' the reading starts again at 0, so any leading blanks become part of the hours
    // field, where FieldNumber reads them as zeros.
    pos = negative ? pos + 1 : 0;
    int32_t h = 0, m = 0, s = 0;
    if (!ReadTimeField<Char>(text, pos, ':', h) || !ReadTimeField<Char>(text, pos, ':', m) ||
        !ReadTimeField<Char>(text, pos, '.', s)) {
        // A missing separator gives -1, which is the same value a parsed time of -1 ms would give.
        return -1;
    }
    const int64_t value =
        int64_t{h} * 3600000 + int64_t{m} * 60000 + int64_t{s} * 1000 + int64_t{Hundredths(text, pos)} * 10;
    // The clamp is applied to the magnitude before the sign, so a huge negative time becomes
    // -INT32_MAX.
    const auto clamped = static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
    // The sign flips when exactly one of the two is set: "-0:00:01.00" gives -1000 with `positive`
    // true and 1000 with it false.
    return (positive != negative) ? clamped : -clamped;
}

// The sign is never written: -1500 gives "0:00:01.50" and returns false, which is the caller's
// only sign of a negative time. The magnitude is taken in 64 bits so INT32_MIN can be negated;
// hours are not padded.
template <class Char> bool FormatTime(int32_t ms, std::basic_string<Char>& out) {
    const int64_t magnitude = ms < 0 ? -int64_t{ms} : ms;
    const int64_t hours = magnitude / 3600000;
    const int64_t minutes = magnitude / 60000 % 60;
    const int64_t seconds = magnitude / 1000 % 60;
    const int64_t hundredths = magnitude / 10 % 100;
    out.clear();
    const std::string digits = std::to_string(hours);
    out.append(digits.begin(), digits.end());
    const std::array<int64_t, 3> pairs{minutes, seconds, hundredths};
    const std::array<Char, 3> separators{':', ':', '.'};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        out += separators[i];
        out += static_cast<Char>('0' + pairs[i] / 10);
        out += static_cast<Char>('0' + pairs[i] % 10);
    }
    return ms >= 0;
}

// Reads one line through `next` (which yields the next byte, false at the end) and `unread`
// (which gives a byte back for the next line).
template <class Next, class Unread>
bool ReadLine(Next next, Unread unread, std::string& line, std::size_t limit, bool* threeLineEnds) {
    // Line ends are counted across the skipped leading run and the one that stops the line. For
    // "a\r\n\r\nb" the first call returns "a" after one '\r'; the second skips "\n\r\n" (3 ends)
    // and returns "b" with the flag set. A line reaching `limit` gives its next byte back, so the
    // following call continues the same line.
    line.clear();
    int lineEnds = 0;
    char c;
    bool more = next(c);
    while (more && IsLineEnd(c)) {
        ++lineEnds;
        more = next(c);
    }
    while (more) {
        if (IsLineEnd(c)) {
            ++lineEnds;
            break;
        }
        if (line.size() >= limit) {
            unread(c);
            break;
        }
        line += c;
        more = next(c);
    }
    if (threeLineEnds) {
        *threeLineEnds = lineEnds >= 3;
    }
    // False when only line ends or the end of the data were found.
    return !line.empty();
}

template <class Char> std::size_t ExtensionDot(std::basic_string_view<Char> path) {
    // A dot counts only within the last 10 characters: in a 15-character path a dot before index 5
    // is ignored.
    const std::size_t from = path.size() > 10 ? path.size() - 10 : 0;
    const std::size_t dot = path.rfind(Char('.'));
    return (dot == std::basic_string_view<Char>::npos || dot < from) ? std::basic_string_view<Char>::npos
                                                                     : dot;
}

// Each match is counted, even one that is dropped because the result would reach `capacity`; a
// dropped match also drops the text before it. The search resumes after each match, so "aaa" with
// "aa" replaced counts one match. The kept tail is cut so the result stays at most capacity - 1
// long.
template <class Char>
int ReplaceAll(std::basic_string<Char>& text, std::size_t capacity, std::basic_string_view<Char> searched,
               std::basic_string_view<Char> replacement, bool caseSensitive) {
    if (searched.empty()) {
        return 0;
    }
    std::basic_string<Char> result;
    const std::basic_string_view<Char> view(text);
    std::size_t from = 0;
    int count = 0;
    for (;;) {
        const int at = FindPos<Char>(view.substr(from), searched, caseSensitive);
        if (at == 0) {
            break;
        }
        ++count;
        const std::size_t segment = static_cast<std::size_t>(at) - 1;
        if (result.size() + segment + replacement.size() < capacity) {
            result.append(view.substr(from, segment));
            result.append(replacement);
        }
        from += segment + searched.size();
    }
    const std::basic_string_view<Char> tail = view.substr(from);
    const std::size_t room = capacity > result.size() ? capacity - result.size() - 1 : 0;
    result.append(tail.substr(0, std::min(room, tail.size())));
    text = std::move(result);
    return count;
}

} // namespace

int FindTextPos(std::string_view text, std::string_view searched, bool caseSensitive) {
    return FindPos<char>(text, searched, caseSensitive);
}

int FindTextPosW(std::u16string_view text, std::u16string_view searched, bool caseSensitive) {
    return FindPos<char16_t>(text, searched, caseSensitive);
}

// For "Title: x" the key is "Title" and pos ends on 'x'. The ':' and then one blank are each
// skipped only when another character follows, and the result is true in every case.
bool ReadKeyToken(std::string_view line, std::size_t& pos, std::string& key, std::size_t limit) {
    key.clear();
    while (pos < line.size() && line[pos] != ':' && key.size() < limit) {
        key += line[pos++];
    }
    for (const char skipped : {':', ' '}) {
        if (pos + 1 < line.size() && line[pos] == skipped) {
            ++pos;
        }
    }
    return true;
}

// False only at the end of the line or when `limit` is 0; two commas in a row give an empty field
// and true. When `limit` stops the field first, the comma is not consumed and the next call goes
// on inside the same field.
bool ReadFieldToken(std::string_view line, std::size_t& pos, std::string& field, std::size_t limit,
                    bool skipBlank) {
    field.clear();
    if (pos >= line.size() || limit == 0) {
        return false;
    }
    while (pos < line.size() && line[pos] != ',' && field.size() < limit) {
        field += line[pos++];
    }
    if (pos < line.size() && line[pos] == ',') {
        ++pos;
        if (skipBlank && pos + 1 < line.size() && line[pos] == ' ') {
            ++pos;
        }
    }
    return true;
}

bool FormatTimeMs(int32_t ms, std::string& out) {
    return FormatTime(ms, out);
}

bool FormatTimeMsW(int32_t ms, std::u16string& out) {
    return FormatTime(ms, out);
}

int32_t ParseTimeText(std::string_view text, bool positive) {
    return ParseTime(text, positive);
}

int32_t ParseTimeTextW(std::u16string_view text, bool positive) {
    return ParseTime(text, positive);
}

bool ReadTextLine(std::string_view data, std::size_t& index, std::string& line, std::size_t limit,
                  bool* threeLineEnds) {
    const auto next = [&](char& c) {
        if (index >= data.size()) {
            return false;
        }
        c = data[index++];
        return true;
    };
    // The byte just read is given back by stepping the index back.
    const auto unread = [&](char) { --index; };
    return ReadLine(next, unread, line, limit, threeLineEnds);
}

bool ReadTextLine(std::FILE* file, std::string& line, std::size_t limit, bool* threeLineEnds) {
    const auto next = [&](char& c) {
        // A null file reads as the end of the data at once.
        const int got = file ? std::fgetc(file) : EOF;
        c = static_cast<char>(got);
        return got != EOF;
    };
    const auto unread = [&](char c) { std::ungetc(static_cast<unsigned char>(c), file); };
    return ReadLine(next, unread, line, limit, threeLineEnds);
}

// Unlike ExtensionDot there is no 10-character limit: the last dot anywhere counts, and names
// shorter than 2 give npos.
std::size_t FindFileExtension(std::u16string_view name) {
    return name.size() < 2 ? std::u16string_view::npos : name.rfind(u'.');
}

// The extension keeps its leading dot and is cleared when none is found.
bool GetFileExtension(std::u16string_view path, std::u16string& extension) {
    const std::size_t dot = ExtensionDot(path);
    extension = dot == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(dot));
    return dot != std::u16string_view::npos;
}

bool GetFileExtensionA(std::string_view path, std::string& extension) {
    const std::size_t dot = ExtensionDot(path);
    extension = dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
    return dot != std::string_view::npos;
}

// `extension` is given without a dot: "a.txt" with "srt" becomes "a.srt", and an empty one removes
// the dot as well. A path without an extension gets ".srt" appended and the result is false.
bool ChangeFileExtension(std::u16string& path, std::u16string_view extension) {
    const std::size_t dot = ExtensionDot(std::u16string_view(path));
    if (dot != std::u16string::npos) {
        path.resize(extension.empty() ? dot : dot + 1);
        path += extension;
        return true;
    }
    if (!extension.empty()) {
        path += u'.';
        path += extension;
    }
    return false;
}

// A path ending in '\\' or '/' gives an empty name and true; only an empty path gives false.
bool ExtractFileName(std::u16string_view path, std::u16string& name) {
    if (path.empty()) {
        return false;
    }
    const std::size_t separator = path.find_last_of(u"\\/");
    name = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
    return true;
}

// Hours go in bits 0 to 7, kept modulo 256, minutes in bits 8 to 15 and seconds in bits 16 to 23;
// 3723450 ms gives 0x030201. Negative times give 0.
uint32_t MsToPackedHms(int32_t ms) {
    if (ms < 0) {
        return 0;
    }
    const auto hours = static_cast<uint32_t>(ms / 3600000) & 0xFF;
    const auto minutes = static_cast<uint32_t>(ms / 60000 % 60);
    const auto seconds = static_cast<uint32_t>(ms / 1000 % 60);
    return hours | minutes << 8 | seconds << 16;
}

int ReplaceAllText(std::string& text, std::size_t capacity, std::string_view searched,
                   std::string_view replacement, bool caseSensitive) {
    return ReplaceAll<char>(text, capacity, searched, replacement, caseSensitive);
}

int ReplaceAllTextW(std::u16string& text, std::size_t capacity, std::u16string_view searched,
                    std::u16string_view replacement, bool caseSensitive) {
    return ReplaceAll<char16_t>(text, capacity, searched, replacement, caseSensitive);
}

// The size limit is removed and matching always ignores case.
int ReplaceAllTextAllocW(std::u16string_view text, std::u16string& result, std::u16string_view searched,
                         std::u16string_view replacement) {
    std::u16string copy(text);
    const int count =
        ReplaceAll<char16_t>(copy, std::numeric_limits<std::size_t>::max(), searched, replacement, false);
    result = std::move(copy);
    return count;
}

// 5, 6, 7, 9, 10 and 11 become 7, 8, 9, 4, 5 and 6; every other value passes through.
int32_t SsaToAssAlignment(int32_t alignment) {
    switch (alignment) {
    case 5:
        return 7;
    case 6:
        return 8;
    case 7:
        return 9;
    case 9:
        return 4;
    case 10:
        return 5;
    case 11:
        return 6;
    default:
        return alignment;
    }
}

// On the values SsaToAssAlignment produces from its listed inputs, this gives those inputs back;
// other values pass through.
int32_t AssToSsaAlignment(int32_t alignment) {
    switch (alignment) {
    case 4:
        return 9;
    case 5:
        return 10;
    case 6:
        return 11;
    case 7:
        return 5;
    case 8:
        return 6;
    case 9:
        return 7;
    default:
        return alignment;
    }
}

} // namespace scrutils
