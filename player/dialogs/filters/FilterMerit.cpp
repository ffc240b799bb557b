/*
 * Holds the merit presets and reads merit text. Parse trims spaces and tabs, reads hexadecimal
 * after a 0x or 0X prefix and decimal otherwise. Number accepts a value only when from_chars
 * consumes every character. PresetIndex maps a parsed value back to its position in the list.
 */
#include "player/dialogs/filters/FilterMerit.h"

#include <charconv>

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Overflow beyond 32 bits, trailing text and signs all fail. For example, 0x1G, 4294967296 and -1
// give no value.
std::optional<std::uint32_t> Number(std::string_view digits, int base) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

const std::array<TMeritPreset, 9>& FilterMerit::Presets() {
    static const std::array<TMeritPreset, 9> presets{{{"USER DEFINED", 0},
                                                      {"MERIT_PREFERRED + 1", 0x800001},
                                                      {"MERIT_PREFERRED", 0x800000},
                                                      {"MERIT_NORMAL + 1", 0x600001},
                                                      {"MERIT_NORMAL", 0x600000},
                                                      {"MERIT_UNLIKELY", 0x400000},
                                                      {"MERIT_DO_NOT_USE", 0x200000},
                                                      {"MERIT_SW_COMPRESSOR", 0x100000},
                                                      {"MERIT_HW_COMPRESSOR", 0x100050}}};
    return presets;
}

int FilterMerit::PresetIndex(std::uint32_t merit) {
    const auto& presets = Presets();
    // Starts at 1 so that only real presets match. Example: 0x600001 gives 3, and 0x123 gives 0.
    for (std::size_t i = 1; i < presets.size(); ++i) {
        if (presets[i].value == merit) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

std::optional<std::uint32_t> FilterMerit::Parse(std::string_view text) {
    text = Trimmed(text);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // Example: " 0x800000 " trims to 0x800000 and reads as 8388608. A blank inside, as in 0x
        // 12, fails.
        return text.size() == 2 ? std::optional<std::uint32_t>(0) : Number(text.substr(2), 16);
    }
    return text.empty() ? std::nullopt : Number(text, 10);
}
