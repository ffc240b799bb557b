/*
 * Small parsing helpers for skin script values: case-blind comparison, a number reader clamped to
 * 32 bits, and the decoding of a script's raw bytes. The skin builder and the first-line reader
 * share these helpers.
 */
#include "player/ui/skin/SkinText.h"

#include "platform/text/CodePage.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {
char Lower(char c) {
    // The unsigned char cast keeps bytes above 127 from reaching tolower as negative values.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
} // namespace

bool SkinText::SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool SkinText::StartsWithText(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

int32_t SkinText::Number(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    int64_t value = 0;
    // Capping at 2^31 stops value from overflowing on long digit runs and still lets a minus sign
    // reach INT32_MIN.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = std::min(value * 10 + (text[at] - '0'), kLimit);
    }
    // "-3000000000" is capped at 2147483648 and negated to INT32_MIN, while "+3000000000" becomes
    // 2147483647. " 12abc" reads 12, and "abc" reads 0.
    value = negative ? -value : std::min<int64_t>(value, std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

std::string SkinText::ScriptText(std::string_view bytes) {
    if (plat::text::IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    // Bytes that are not valid UTF-8 are decoded as code page 1252 into wide text, then turned
    // back into narrow text by WideToAnsi.
    constexpr std::uint32_t kWestern = 1252;
    plat::text::WString text;
    plat::text::MultiByteToWide(kWestern, bytes, text);
    return plat::text::WideToAnsi(text);
}
