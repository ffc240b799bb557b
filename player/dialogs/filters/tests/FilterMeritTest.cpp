// The merit field's text: hexadecimal with "0x", decimal otherwise, and anything else refused so that
// no made-up merit is ever written; the preset a value selects.
#include "player/dialogs/filters/FilterMerit.h"

#include <gtest/gtest.h>

TEST(FilterMeritTest, ParsesHexadecimalAndDecimalAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> merit;
    };
    const Case cases[] = {
        {"0x600001", 0x600001},  {"6291457", 0x600001},   {"0X800000", 0x800000}, {"0x", 0},
        {" 0x10 ", 16},          {"0", 0},                {"4294967295", 0xFFFFFFFF},
        {"0xZZ", std::nullopt},  {"abc", std::nullopt},   {"", std::nullopt},     {"  ", std::nullopt},
        {"-5", std::nullopt},    {"12ab", std::nullopt},  {"0x1g", std::nullopt},
        {"4294967296", std::nullopt}, {"0x100000000", std::nullopt}, {"0x-1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterMerit::Parse(c.text), c.merit) << '"' << c.text << '"';
    }
}

TEST(FilterMeritTest, SelectsThePresetOfAValueElseUserDefined) {
    EXPECT_STREQ(FilterMerit::Presets()[FilterMerit::PresetIndex(0x600001)].name, "MERIT_NORMAL + 1");
    EXPECT_STREQ(FilterMerit::Presets()[FilterMerit::PresetIndex(0x100050)].name, "MERIT_HW_COMPRESSOR");
    EXPECT_EQ(FilterMerit::PresetIndex(0), 0);
    EXPECT_EQ(FilterMerit::PresetIndex(0x600002), 0);
}
