#pragma once
// Filter merits as the explorer shows and reads them: the preset list and the merit field's text.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

struct TMeritPreset {
    const char* name;
    std::uint32_t value;
};

class FilterMerit {
public:
    // The presets in list order; the first, "USER DEFINED", stands for any other value (its own is 0).
    static const std::array<TMeritPreset, 9>& Presets();
    // The preset index of a value; 0 ("USER DEFINED") when no preset has it.
    static int PresetIndex(std::uint32_t merit);

    // "0x" followed by hexadecimal digits, or decimal digits; surrounding blanks are allowed and
    // "0x" alone reads as 0. Anything else, or a value beyond 32 bits, is not a merit: no value, so
    // a mistyped merit is never written.
    static std::optional<std::uint32_t> Parse(std::string_view text);
};
