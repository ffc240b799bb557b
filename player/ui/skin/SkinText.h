#pragma once
// The small readers of skin script values: keywords compared without regard to case, numbers read
// as atol reads them, colours as the class library keeps them; and the script's text itself.
#include <cstdint>
#include <string>
#include <string_view>

class SkinText {
public:
    // ASCII letters compared without regard to case.
    static bool SameText(std::string_view a, std::string_view b);
    static bool StartsWithText(std::string_view text, std::string_view prefix);
    // Leading blanks and a sign, then digits up to the first other character; 0 for no number.
    // Values beyond 32 bits are held to the 32-bit range.
    static int32_t Number(std::string_view text);
    static bool Flag(std::string_view text) { return Number(text) != 0; }
    // A script's bytes as UTF-8 text: as they are when they are valid UTF-8, else read as
    // Windows-1252, the code page of skins written on 8-bit Windows systems.
    static std::string ScriptText(std::string_view bytes);
};
