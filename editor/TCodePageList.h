#pragma once
// The code pages a script can be saved in, by display name and Windows number, in the order the
// script properties list them. An entry is available when this system converts its code page.
#include <cstdint>
#include <span>
#include <string_view>

class TCodePageList {
public:
    // The number of "USER DEFINED": the script reader's "detect the page".
    static constexpr int32_t kUserDefined = -1;

    struct TEntry {
        std::string_view Name;
        int32_t Number; // kUserDefined for "USER DEFINED"
    };

    static std::span<const TEntry> Entries();
    // The first entry of the number; 0 ("USER DEFINED") when none has it.
    static int IndexOf(int32_t number);
    // Whether text can be converted to and from the code page (0 is the ANSI page).
    static bool IsAvailable(int32_t number);
    // Whether a script may be set to save in the number: an available page, or -1 ("USER
    // DEFINED"), with which the page is detected when the script is read and UTF-8 is written.
    static bool CanBeChosen(int32_t number);
};
