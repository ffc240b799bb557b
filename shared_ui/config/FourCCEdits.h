#pragma once
// The texts of the media graph page's FourCC edits: four characters, and four hexadecimal pairs
// "aa - aa - aa - aa" with the highest byte first.
#include <QString>

#include <cstdint>

namespace FourCCEdits {

// The pairs of the characters' FourCC: c3, c2, c1, c0; missing characters count as 0 bytes, and a
// character outside Latin-1 as 0.
QString HexOfCharacters(const QString& characters);
// The value of the pairs: the separators removed, blanks taken as "0"; 0 for text that is not
// hexadecimal or longer than eight digits.
std::uint32_t ParseHex(const QString& text);
// The eight digits of the value as pairs, highest first.
QString HexOfValue(std::uint32_t value);

} // namespace FourCCEdits
