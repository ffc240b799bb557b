#pragma once
// What the XML reader spends its time in: searching for the next of a few ASCII characters in UTF-16
// text (where a zero character always ends the text), and moving the short texts of names and values.
#include "platform/text/WideSearch.h"

#include <cstddef>
#include <cstring>

namespace xmlscan {

// The first character in [at, end) that is one of `Targets` or a zero character; `end` when there
// is none.
template <char16_t... Targets>
[[gnu::always_inline]] inline const char16_t* FindFirstOf(const char16_t* at, const char16_t* end) {
    return plat::text::FindFirstOf<u'\0', Targets...>(at, end);
}

// Moves `count` characters (the ranges may overlap). Short texts, most names and values, take a few
// fixed-size moves rather than a call: two overlapping moves of a size cover any length from that
// size to twice it, and both are read before either is written.
inline void MoveChars(char16_t* target, const char16_t* source, std::size_t count) {
    const std::size_t size = count * sizeof(char16_t);
    const auto moveEnds = [&]<std::size_t kSize>() {
        unsigned char head[kSize];
        unsigned char tail[kSize];
        std::memcpy(head, source, kSize);
        std::memcpy(tail, reinterpret_cast<const unsigned char*>(source) + size - kSize, kSize);
        std::memcpy(target, head, kSize);
        std::memcpy(reinterpret_cast<unsigned char*>(target) + size - kSize, tail, kSize);
    };
    if (size > 32) {
        std::memmove(target, source, size);
    } else if (size >= 16) {
        moveEnds.template operator()<16>();
    } else if (size >= 8) {
        moveEnds.template operator()<8>();
    } else if (size >= 4) {
        moveEnds.template operator()<4>();
    } else if (size == 2) {
        *target = *source;
    }
}

} // namespace xmlscan
