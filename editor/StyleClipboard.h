#pragma once
// The text of style records on the clipboard: SubStation v4+ style lines that other script editors
// paste, and the test that pasted text is such a style section. Colours shown in the styles form
// lose their alpha byte; writing them back keeps the record's own.
#include "core/include/SubtitleRecords.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace StyleClipboard {

// "[V4+ Styles]", the Format line and, for a style, its Style line, joined by CR LF.
std::u16string Text(const TSubtitleStyleRecord* style);
// The text begins, ignoring case, with "[V4 STYLES]" or "[V4+ STYLES]".
bool HasStylesHeader(std::u16string_view text);
// The colour as the form shows it: the alpha byte cleared.
std::uint32_t ShownColour(std::uint32_t stored);
// A shown colour written back over a stored one: the stored alpha byte is kept.
std::uint32_t StoredColour(std::uint32_t shown, std::uint32_t stored);

} // namespace StyleClipboard
