/*
 * Turns a style record into SubStation clipboard text: the [V4+ Styles] header, the Format line
 * and, given a style, one Style line whose 24 values follow the Format line's 24 columns in order.
 * Colours are shown without their top (alpha) byte and written back with the stored one kept.
 */
#include "editor/StyleClipboard.h"

#include "platform/text/CaseFold.h"
#include "platform/text/Format.h"
#include "subtitles/scripts/TScriptControl.h"

namespace StyleClipboard {

namespace {

constexpr std::u16string_view kHeader = u"[V4+ Styles]";
constexpr std::u16string_view kFormat =
    u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, OutlineColour, "
    u"BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, "
    u"Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding";
constexpr std::uint32_t kAlphaMask = 0xFF000000u;

// Set flags are written as -1, as SubStation writers do.
std::int32_t Flag(std::int32_t value) {
    // A bold of 1 and a bold of 700 both come out as -1.
    return value != 0 ? -1 : 0;
}

std::u16string StyleLine(const TSubtitleStyleRecord& s) {
    const std::u16string name(s.name, std::char_traits<char16_t>::length(s.name));
    const std::u16string font(s.fontName, std::char_traits<char16_t>::length(s.fontName));
    // reserved356 holds the Angle column of the record.
    return plat::text::Format(
        u"Style: %s, %s, %d, &H%08X, &H%08X, &H%08X, &H%08X,&H%08X , %d, %d, %d, %d, %d, "
        u"%d, %d, %d ,%d, %d, %d, %d, %d, %d, %d, %d",
        name.c_str(), font.c_str(), s.fontSize, s.primaryColour, s.secondaryColour, s.tertiaryColour,
        s.outlineColour, s.backColour, Flag(s.bold), Flag(s.italic), Flag(s.underline), Flag(s.strikeout),
        s.scaleX, s.scaleY, s.spacing, s.reserved356, s.borderStyle, s.outline, s.shadow,
        TScriptControl::SsaToAssAlignment(s.alignment), s.marginL, s.marginR, s.marginV, s.encoding);
}

} // namespace

std::u16string Text(const TSubtitleStyleRecord* style) {
    std::u16string text(kHeader);
    text += u"\r\n";
    text += kFormat;
    if (style != nullptr) {
        text += u"\r\n";
        text += StyleLine(*style);
    }
    return text;
}

// Case is ignored and only the start is checked, so both the V4 and the V4+ headers pass, Text's
// own output included.
bool HasStylesHeader(std::u16string_view text) {
    return plat::text::StartsWithNoCase(text, u"[V4 STYLES]") ||
           plat::text::StartsWithNoCase(text, u"[V4+ STYLES]");
}

std::uint32_t ShownColour(std::uint32_t stored) {
    return stored & ~kAlphaMask;
}

// The low 24 bits come from the shown value and the top byte from the stored one: shown 0x00AABBCC
// over stored 0x80112233 gives 0x80AABBCC.
std::uint32_t StoredColour(std::uint32_t shown, std::uint32_t stored) {
    return (shown & ~kAlphaMask) | (stored & kAlphaMask);
}

} // namespace StyleClipboard
