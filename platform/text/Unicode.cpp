/*
 * Converts single code points between UTF-8, UTF-16 and code point values. Each decoder answers a
 * Step: the code point, how many units it took, and whether the sequence was well formed.
 * DecodeUtf8 gets its limits for each lead byte from RuleFor. WidenAscii copies a leading ASCII
 * run. AppendUtf8, PutUtf16 and AppendUtf16 encode one code point, and AppendUtf16 writes through
 * PutUtf16.
 */
#include "platform/text/Unicode.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::text::unicode {

namespace {

// The first continuation byte of a sequence has a narrower range for some leads, which rules out
// overlong forms, surrogates and values above U+10FFFF.
struct LeadRule {
    // Continuation bytes after the lead; low and high bound only the first of them, and bits holds
    // the lead's payload.
    std::size_t continuations;
    unsigned low;
    unsigned high;
    char32_t bits;
};

bool RuleFor(unsigned char lead, LeadRule& rule) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        rule = {1, 0x80, 0xBF, lead & 0x1Fu};
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // 0xE0 needs 0xA0 or more to rule out overlong forms, and 0xED stops at 0x9F to rule out
        // surrogates; likewise, 0xF0 and 0xF4 bound four-byte values to U+10000-U+10FFFF.
        rule = {2, lead == 0xE0 ? 0xA0u : 0x80u, lead == 0xED ? 0x9Fu : 0xBFu, lead & 0x0Fu};
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        rule = {3, lead == 0xF0 ? 0x90u : 0x80u, lead == 0xF4 ? 0x8Fu : 0xBFu, lead & 0x07u};
    } else {
        // Stray continuations 0x80-0xC1 (including overlong leads C0, C1) and leads 0xF5-0xFF.
        return false;
    }
    return true;
}

} // namespace

// Expects pos < text.size().
Step DecodeUtf8(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    LeadRule rule{};
    if (!RuleFor(lead, rule)) {
        return {kReplacement, 1, false};
    }
    char32_t cp = rule.bits;
    unsigned low = rule.low;
    unsigned high = rule.high;
    for (std::size_t i = 1; i <= rule.continuations; ++i) {
        if (pos + i >= text.size()) {
            // The length counts only the lead and the good continuations, so the offending byte
            // starts the next decode: for E2 82 41, the length is 2 and 0x41 decodes next.
            return {kReplacement, i, false};
        }
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (b < low || b > high) {
            return {kReplacement, i, false};
        }
        cp = (cp << 6) | (b & 0x3Fu);
        low = 0x80;
        high = 0xBF;
    }
    return {cp, rule.continuations + 1, true};
}

std::size_t WidenAscii(std::string_view bytes, char16_t* out) {
    std::size_t done = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a block is widened whole, and its ASCII head counted.
    const __m128i zero = _mm_setzero_si128();
    while (bytes.size() - done >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + done));
        // The whole block is stored even when it holds non-ASCII, so out needs room for 16 more
        // units; the units past the returned count are left for the caller to overwrite.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done + 8), _mm_unpackhi_epi8(block, zero));
        if (const int high = _mm_movemask_epi8(block); high != 0) {
            // The movemask holds one bit per byte with its top bit set; for a first high byte at
            // index 5, this returns done + 5.
            return done + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(high)));
        }
        done += 16;
    }
#endif
    for (; done < bytes.size() && static_cast<unsigned char>(bytes[done]) < 0x80; ++done) {
        out[done] = static_cast<char16_t>(bytes[done]);
    }
    return done;
}

Step DecodeUtf16(std::u16string_view text, std::size_t pos) {
    const char32_t unit = text[pos];
    if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < text.size()) {
        const char32_t trail = text[pos + 1];
        if (trail >= 0xDC00 && trail <= 0xDFFF) {
            return {0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00), 2, true};
        }
    }
    // A lone surrogate, or a lead surrogate with no trail after it, takes one unit and is invalid.
    return {unit, 1, !IsSurrogate(unit)};
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs room for two units; for 0x1F600, it writes D83D DE00.
std::size_t PutUtf16(char16_t* out, char32_t cp) {
    if (cp < 0x10000) {
        out[0] = static_cast<char16_t>(cp);
        return 1;
    }
    cp -= 0x10000;
    out[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
    out[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    return 2;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    char16_t units[2];
    out.append(units, PutUtf16(units, cp));
}

bool IsSurrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}

} // namespace plat::text::unicode
