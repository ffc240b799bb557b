#pragma once
// A saved profile read back by the profile reader, for the outside tests to compare: every language with
// its styles, selects and its scripts' events.
#include <cstdint>
#include <string>
#include <vector>

// One event as the profile reader sees it: every field the script keeps.
struct TEventFields {
    int32_t Start, End, Layer, MarginL, MarginR, MarginV;
    bool Comment;
    std::u16string Style, Text;
    bool operator==(const TEventFields&) const = default;
};

// A language as the profile reader sees it: its name, styles, selects and its scripts' events.
struct TLanguageView {
    std::u16string Name;
    std::vector<std::u16string> Styles;
    std::vector<std::vector<int32_t>> Selects; // title, first, last, start on the title
    std::vector<std::vector<TEventFields>> Scripts;
    bool operator==(const TLanguageView&) const = default;
};

// Empty when the profile cannot be read.
std::vector<TLanguageView> ReadProfile(const std::string& path);
