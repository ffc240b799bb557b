/*
 * Turns the ratio box's text into a width-to-height number and back. TScanner reads blanks, signs,
 * digits and single characters the way a scan format does. Each reader built on it tries one form,
 * and Parse tries them from the most specific down, so the first match wins. Format rounds for
 * display. Read keeps the last parsed number next to the text shown for it, so a shown text is
 * never parsed back into its rounded value.
 */
#include "player/dialogs/aspect/TLockRatio.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Reads text the way a "%d" conversion and literal characters of a scan format do.
class TScanner {
public:
    explicit TScanner(std::string_view text) : text_(text) {}

    // Blanks, a sign and at least one digit; the value (saturated to 32 bits) and its digit count,
    // leading zeros included.
    bool Number(double& value, int& digits) {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])) != 0) {
            ++at_;
        }
        bool negative = false;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            negative = text_[at_] == '-';
            ++at_;
        }
        double magnitude = 0;
        digits = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) != 0) {
            // Each digit is added and the result capped at the largest int, so a long run of
            // digits stays at 2147483647; a minus sign then gives at most -2147483647.
            magnitude =
                std::min(magnitude * 10 + (text_[at_] - '0'), double{std::numeric_limits<int>::max()});
            ++digits;
            ++at_;
        }
        value = negative ? -magnitude : magnitude;
        // Text after the last digit read is left unread, so every reader matches a prefix: "16:9
        // wide" reads as 16:9.
        return digits > 0;
    }
    bool Literal(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The fraction digits as typed: "05" is five hundredths.
double Fraction(double digitsValue, int digits) {
    // The digit count keeps leading zeros: "1.05" has the value 5 in 2 digits, giving 0.05, where
    // "1.5" gives 0.5.
    return digitsValue / std::pow(10.0, digits);
}

// "w.f:d"
std::optional<double> ReadDecimalToOne(std::string_view text) {
    TScanner scan(text);
    double whole = 0, fraction = 0, divisor = 0;
    int wholeDigits = 0, fractionDigits = 0, divisorDigits = 0;
    if (scan.Number(whole, wholeDigits) && scan.Literal('.') && scan.Number(fraction, fractionDigits) &&
        scan.Literal(':') && scan.Number(divisor, divisorDigits)) {
        // A divisor of 0 counts as 1: "2.35:0" gives 2.35, while "1.5:2" gives 0.75.
        return (whole + Fraction(fraction, fractionDigits)) / (divisor == 0 ? 1 : divisor);
    }
    return std::nullopt;
}

// "a:b" or "a/b"
std::optional<double> ReadQuotient(std::string_view text, char separator) {
    TScanner scan(text);
    double a = 0, b = 0;
    int aDigits = 0, bDigits = 0;
    if (scan.Number(a, aDigits) && scan.Literal(separator) && scan.Number(b, bDigits)) {
        return a / (b == 0 ? 1 : b);
    }
    return std::nullopt;
}

// "w.f"
std::optional<double> ReadDecimal(std::string_view text) {
    TScanner scan(text);
    double whole = 0, fraction = 0;
    int wholeDigits = 0, fractionDigits = 0;
    if (scan.Number(whole, wholeDigits) && scan.Literal('.') && scan.Number(fraction, fractionDigits)) {
        return whole + Fraction(fraction, fractionDigits);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> TLockRatio::Parse(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // The decimal-to-one form goes first because the plain decimal would also match "1.5:2" and
    // give 1.5 where 0.75 is meant; "16:9" fails it at the missing point and is read by the
    // quotient as 1.777.
    std::optional<double> ratio = ReadDecimalToOne(text);
    if (!ratio) {
        ratio = ReadQuotient(text, ':');
    }
    if (!ratio) {
        ratio = ReadQuotient(text, '/');
    }
    if (!ratio) {
        ratio = ReadDecimal(text);
    }
    // A ratio of 0 or less would give no height (or a division by zero); it is refused.
    return ratio && std::isfinite(*ratio) && *ratio > 0 ? *ratio : kFallback;
}

std::string TLockRatio::Format(double ratio) {
    // Rounded to hundredths before the split: 16/9 gives 178, printed as " 1.78:1". A whole part
    // of 10 or more fills both places, as in "10.00:1".
    const long long hundredths = std::llround(ratio * 100);
    char text[48];
    std::snprintf(text, sizeof text, "%2lld.%02lld:1", hundredths / 100, hundredths % 100);
    return text;
}

double TLockRatio::Read(std::string& text) {
    if (text.empty()) {
        // Clearing the shown text makes the next non-empty text be parsed even if it equals the
        // last one.
        ratio_ = 1.0;
        shown_.clear();
        return ratio_;
    }
    // Re-reading the shown " 1.78:1" would replace 1.7777 by 1.78, so an unchanged text keeps the
    // stored number. Parse gives a value for any non-empty text, falling back to kFallback.
    if (text != shown_) {
        ratio_ = *Parse(text);
        shown_ = Format(ratio_);
        text = shown_;
    }
    return ratio_;
}
