/*
 * Converts between a FourCC's characters, its 32-bit value and its text of hexadecimal pairs.
 * Character i is byte i of the value, counted from the lowest byte, while the text lists the
 * highest byte first.
 */
#include "shared_ui/config/FourCCEdits.h"

#include <QStringList>

namespace FourCCEdits {

QString HexOfCharacters(const QString& characters) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t byte =
            i < characters.size() ? static_cast<unsigned char>(characters[i].toLatin1()) : 0;
        value |= byte << (8 * i);
    }
    return HexOfValue(value);
}

std::uint32_t ParseHex(const QString& text) {
    QString digits = text;
    digits.remove(QStringLiteral(" - "));
    // Blanks from a partly typed pair count as zeros: "A " becomes "A0", which is 0xA0.
    digits.replace(QLatin1Char(' '), QLatin1Char('0'));
    if (digits.isEmpty() || digits.size() > 8) {
        return 0;
    }
    std::uint32_t value = 0;
    for (const QChar digit : digits) {
        const int nibble = QStringLiteral("0123456789ABCDEF").indexOf(digit.toUpper());
        if (nibble < 0) {
            return 0;
        }
        // At most eight digits get this far, so the shifts never drop a set bit.
        value = value << 4 | static_cast<std::uint32_t>(nibble);
    }
    return value;
}

QString HexOfValue(std::uint32_t value) {
    QStringList pairs;
    for (int shift = 24; shift >= 0; shift -= 8) {
        pairs << QStringLiteral("%1").arg((value >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    }
    return pairs.join(QStringLiteral(" - "));
}

} // namespace FourCCEdits
