/*
 * Holds the fixed table of code page names and numbers shown in the script properties, and answers
 * lookups over it. Entries exposes the table as it stands, and IndexOf maps a stored number to a
 * row for selection. IsAvailable asks the platform whether this system can convert the page, and
 * CanBeChosen adds the user-defined marker on top of that. There is no state beyond the constant
 * array, so the functions may be called in any order.
 */
#include "editor/TCodePageList.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <array>

namespace {

// "IBM EBCDIC (Finland-Sweden-Euro)" is listed twice in a row; the list keeps its order and length.
constexpr std::array<TCodePageList::TEntry, 121> kEntries{{
    {"USER DEFINED", TCodePageList::kUserDefined},
    {"ANSI Code page (default)", 0},
    {"Arabic (ASMO 708)", 708},
    {"Arabic (DOS)", 720},
    {"Arabic (ISO)", 28596},
    {"Arabic (Mac)", 10004},
    {"Arabic (Windows)", 1256},
    {"Baltic (DOS)", 775},
    {"Baltic (ISO)", 28594},
    {"Baltic (Windows)", 1257},
    {"Central European (DOS)", 852},
    {"Central European (ISO)", 28592},
    {"Central European (Mac)", 10029},
    {"Central European (Windows)", 1250},
    {"Chinese Simplified (EUC)", 51936},
    {"Chinese Simplified (GB2312)", 936},
    {"Chinese Simplified (HZ)", 52936},
    {"Chinese Simplified (Mac)", 10008},
    {"Chinese Traditional (Big5)", 950},
    {"Chinese Traditional (CNS)", 20000},
    {"Chinese Traditional (Eten)", 20002},
    {"Chinese Traditional (Mac)", 10002},
    {"Cyrillic (DOS)", 866},
    {"Cyrillic (ISO)", 28595},
    {"Cyrillic (KOI8-R)", 20866},
    {"Cyrillic (KOI8-U)", 21866},
    {"Cyrillic (Mac)", 10007},
    {"Cyrillic (Windows)", 1251},
    {"Europa", 29001},
    {"German (IA5)", 20106},
    {"Greek (DOS)", 737},
    {"Greek (ISO)", 28597},
    {"Greek (Mac)", 10006},
    {"Greek (Windows)", 1253},
    {"Greek, Modern (DOS)", 869},
    {"Hebrew (DOS)", 862},
    {"Hebrew (ISO-Logical)", 38598},
    {"Hebrew (ISO-Visual)", 28598},
    {"Hebrew (Mac)", 10005},
    {"Hebrew (Windows)", 1255},
    {"IBM EBCDIC (Arabic)", 20420},
    {"IBM EBCDIC (Cyrillic Russian)", 20880},
    {"IBM EBCDIC (Cyrillic Serbian-Bulgarian)", 21025},
    {"IBM EBCDIC (Denmark-Norway)", 20277},
    {"IBM EBCDIC (Denmark-Norway-Euro)", 1142},
    {"IBM EBCDIC (Finland-Sweden)", 20278},
    {"IBM EBCDIC (Finland-Sweden-Euro)", 1143},
    {"IBM EBCDIC (Finland-Sweden-Euro)", 1143},
    {"IBM EBCDIC (France-Euro)", 1147},
    {"IBM EBCDIC (Germany)", 20273},
    {"IBM EBCDIC (Germany-Euro)", 1141},
    {"IBM EBCDIC (Greek Modern)", 875},
    {"IBM EBCDIC (Greek)", 20423},
    {"IBM EBCDIC (Hebrew)", 20424},
    {"IBM EBCDIC (Icelandic)", 20871},
    {"IBM EBCDIC (Icelandic-Euro)", 1149},
    {"IBM EBCDIC (International-Euro)", 1148},
    {"IBM EBCDIC (Italy)", 20280},
    {"IBM EBCDIC (Italy-Euro)", 1144},
    {"IBM EBCDIC (Japanese and Japanese Katakana)", 50930},
    {"IBM EBCDIC (Japanese and Japanese-Latin)", 50939},
    {"IBM EBCDIC (Japanese and US-Canada)", 50931},
    {"IBM EBCDIC (Japanese katakana)", 20290},
    {"IBM EBCDIC (Korean and Korean Extended)", 50933},
    {"IBM EBCDIC (Korean Extended)", 20833},
    {"IBM EBCDIC (Multilingual Latin-2)", 870},
    {"IBM EBCDIC (Simplified Chinese)", 50935},
    {"IBM EBCDIC (Spain)", 20284},
    {"IBM EBCDIC (Spain-Euro)", 1145},
    {"IBM EBCDIC (Thai)", 20838},
    {"IBM EBCDIC (Traditional Chinese)", 50937},
    {"IBM EBCDIC (Turkish Latin-5)", 1026},
    {"IBM EBCDIC (Turkish)", 20905},
    {"IBM EBCDIC (UK)", 20285},
    {"IBM EBCDIC (UK-Euro)", 1146},
    {"IBM EBCDIC (US-Canada)", 37},
    {"IBM EBCDIC (US-Canada-Euro)", 1140},
    {"Icelandic (DOS)", 861},
    {"Icelandic (Mac)", 10079},
    {"ISCII Assamese", 57006},
    {"ISCII Bengali", 57003},
    {"ISCII Devanagari", 57002},
    {"ISCII Gujarathi", 57010},
    {"ISCII Kannada", 57008},
    {"ISCII Malayalam", 57009},
    {"ISCII Oriya", 57007},
    {"ISCII Panjabi", 57011},
    {"ISCII Tamil", 57004},
    {"ISCII Telugu", 57005},
    {"Japanese (EUC)", 51932},
    {"Japanese (JIS)", 50220},
    {"Japanese (JIS-Allow 1 byte Kana - SO/SI)", 50222},
    {"Japanese (JIS-Allow 1 byte Kana)", 50221},
    {"Japanese (Mac)", 10001},
    {"Japanese (Shift-JIS)", 932},
    {"Korean", 949},
    {"Korean (EUC)", 51949},
    {"Korean (ISO)", 50225},
    {"Korean (Johab)", 1361},
    {"Korean (Mac)", 10003},
    {"Latin 3 (ISO)", 28593},
    {"Latin 9 (ISO)", 28605},
    {"Norwegian (IA5)", 20108},
    {"OEM United States", 437},
    {"Swedish (IA5)", 20107},
    {"Thai (Windows)", 874},
    {"Turkish (DOS)", 857},
    {"Turkish (ISO)", 28599},
    {"Turkish (Mac)", 10081},
    {"Turkish (Windows)", 1254},
    {"Unicode", 1200},
    {"Unicode (Big-Endian)", 1201},
    {"Unicode (UTF-7)", 65000},
    {"Unicode (UTF-8)", 65001},
    {"US-ASCII", 20127},
    {"Vietnamese (Windows)", 1258},
    {"Western European (DOS)", 850},
    {"Western European (IA5)", 20105},
    {"Western European (ISO)", 28591},
    {"Western European (Mac)", 10000},
    {"Western European (Windows)", 1252},
}};

} // namespace

// The span covers every row in table order, so a list filled from it has the same indices that
// IndexOf returns.
std::span<const TCodePageList::TEntry> TCodePageList::Entries() {
    return kEntries;
}

int TCodePageList::IndexOf(int32_t number) {
    // This is a linear search in which the first match wins. For 1143, which sits on two adjacent
    // rows, the index of the first of them is returned; the second of them is never the answer.
    const auto* found = std::find_if(kEntries.begin(), kEntries.end(),
                                     [number](const TEntry& entry) { return entry.Number == number; });
    // A number not in the table falls back to 0, the USER DEFINED row, so the result is always a
    // valid index. Examples: IndexOf(-1) gives 0, IndexOf(0) gives 1 (the ANSI row), and an
    // unlisted number also gives 0.
    return found == kEntries.end() ? 0 : static_cast<int>(found - kEntries.begin());
}

bool TCodePageList::IsAvailable(int32_t number) {
    // Negative numbers, kUserDefined among them, are refused before the cast, so -1 is never
    // handed to the platform as a huge unsigned page. Availability comes from the running system,
    // not from the table: a listed page can be unavailable and an unlisted number can be
    // available.
    return number >= 0 && plat::text::IsCodePageSupported(static_cast<std::uint32_t>(number));
}

bool TCodePageList::CanBeChosen(int32_t number) {
    // kUserDefined is accepted without asking the platform because it names no real page. Every
    // other number, listed or not, must pass IsAvailable.
    return number == kUserDefined || IsAvailable(number);
}
