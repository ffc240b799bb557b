#pragma once
// A saved profile as the profile reader sees it, in plain values that compare as a whole: its
// volumes, their languages, each language's styles, selects and scripts with every field of their
// events.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct TEventFields {
    int32_t Start, End, Layer, MarginL, MarginR, MarginV;
    bool Comment;
    std::u16string Style, Text;
    bool operator==(const TEventFields&) const = default;
};

struct TStyleFields {
    std::u16string Name, Font;
    int32_t Size;
    uint32_t Primary, Secondary, Tertiary, Outline, Back; // 0xAABBGGRR
    int32_t Bold, Italic, BorderStyle, OutlineWidth, Shadow, Alignment, MarginL, MarginR, MarginV;
    bool operator==(const TStyleFields&) const = default;
};

struct TLanguageView {
    std::u16string Name;
    std::vector<TStyleFields> Styles;
    std::vector<std::vector<int32_t>> Selects; // title, first, last, start on the title
    std::vector<std::vector<TEventFields>> Scripts;
    bool operator==(const TLanguageView&) const = default;
};

struct TVolumeView {
    std::string Name;
    std::vector<TLanguageView> Languages;
    bool operator==(const TVolumeView&) const = default;
};

struct TSubtitleStyleRecord;
TStyleFields StyleFields(const TSubtitleStyleRecord& record);

// Empty when the profile cannot be read.
std::vector<TVolumeView> ReadProfileView(const std::string& path);

// Readable failure messages.
void PrintTo(const TStyleFields& style, std::ostream* out);
void PrintTo(const TLanguageView& language, std::ostream* out);
void PrintTo(const TVolumeView& volume, std::ostream* out);
