#pragma once
// The code pages a script can be saved in, by display name and Windows number, in the order the
// script properties list them. An entry is available when this system converts its code page.
#include <cstdint>
#include <span>
#include <string_view>

class TCodePageList {
public:
    struct TEntry {
        std::string_view Name;
        int32_t Number; // -1 for "USER DEFINED"
    };

    static std::span<const TEntry> Entries();
    // The first entry of the number; 0 ("USER DEFINED") when none has it.
    static int IndexOf(int32_t number);
    // Whether text can be converted to and from the code page (0 is the ANSI page).
    static bool IsAvailable(int32_t number);
};
