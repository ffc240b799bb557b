#pragma once
// The locked width-to-height ratio of the video rectangle. The ratio is kept as the number it was read
// as; its text (" 1.78:1") is only how it is shown, so showing it never changes it. A text the user
// typed is read as "w.f:d", "a:b", "a/b" or "w.f"; a ratio of 0 or less, or one that cannot be read,
// gives 4:3.
#include <optional>
#include <string>
#include <string_view>

class TLockRatio {
public:
    static constexpr double kFallback = 1.333333333;

    // The ratio a text stands for; nothing for an empty text (which counts as 1).
    static std::optional<double> Parse(std::string_view text);
    // " 1.78:1": the ratio rounded to hundredths, the whole part padded to two places.
    static std::string Format(double ratio);

    // The ratio for the text of the ratio box: the kept number while the text is still the one shown
    // for it, else the text read anew (and `text` becomes how that ratio is shown). An empty text gives
    // 1 and stays empty.
    double Read(std::string& text);
    double Ratio() const { return ratio_; }

private:
    double ratio_ = 1.0;
    std::string shown_;
};
