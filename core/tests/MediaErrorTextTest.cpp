// The texts of the result codes: every code the media and disc layers define has its own text, read
// from the layers' headers themselves, so that a code added there without a text fails here.
#include "core/src/MediaErrorText.h"
#include "platform/dvd/DvdTypes.h"
#include "platform/media/Result.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

struct DefinedCode {
    std::string name;
    std::uint32_t value;
};

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(TOVRIN_SOURCE_DIR) + "/" + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The value of a definition's right-hand side: a number, MakeResult(0x...u) or ResultFromWin32(ERROR_...)
// with the error numbers the header defines. False for anything else, which this reader then needs to learn.
bool ValueOf(const std::string& expression, const std::map<std::string, std::uint32_t>& errors,
             std::uint32_t* value) {
    std::smatch match;
    if (std::regex_match(expression, match, std::regex(R"((?:media::)?MakeResult\(0x([0-9A-Fa-f]+)u\))"))) {
        *value = static_cast<std::uint32_t>(std::stoul(match[1], nullptr, 16));
        return true;
    }
    if (std::regex_match(expression, match, std::regex(R"(ResultFromWin32\((\w+)\))")) &&
        errors.contains(match[1])) {
        *value = 0x80070000u | (errors.at(match[1]) & 0xFFFFu);
        return true;
    }
    if (std::regex_match(expression, match, std::regex(R"((\d+))"))) {
        *value = static_cast<std::uint32_t>(std::stoul(match[1]));
        return true;
    }
    return false;
}

std::vector<DefinedCode> DefinedCodes(const std::string& header) {
    const std::string text = ReadSource(header);
    std::map<std::string, std::uint32_t> errors;
    const std::regex error(R"(constexpr std::uint32_t (ERROR_\w+) = (\d+);)");
    for (std::sregex_iterator it(text.begin(), text.end(), error), end; it != end; ++it) {
        errors[(*it)[1]] = static_cast<std::uint32_t>(std::stoul((*it)[2]));
    }
    std::vector<DefinedCode> codes;
    const std::regex definition(R"(constexpr HResult (\w+) = ([^;]+);)");
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it) {
        DefinedCode code{(*it)[1], 0};
        EXPECT_TRUE(ValueOf((*it)[2], errors, &code.value))
            << header << ": the value of " << code.name << " is written in a way this test does not read";
        codes.push_back(code);
    }
    return codes;
}

TEST(MediaErrorTextTest, EveryCodeTheMediaAndDiscLayersDefineHasItsOwnText) {
    std::vector<DefinedCode> codes = DefinedCodes("platform/media/Result.h");
    const std::vector<DefinedCode> disc = DefinedCodes("platform/dvd/DvdTypes.h");
    codes.insert(codes.end(), disc.begin(), disc.end());
    // The reading found the codes: some of each header, their values right.
    const auto valueOf = [&](const std::string& name) {
        for (const DefinedCode& code : codes) {
            if (code.name == name) {
                return code.value;
            }
        }
        return 0xFFFFFFFFu;
    };
    ASSERT_EQ(valueOf("VFW_E_TIMEOUT"), static_cast<std::uint32_t>(plat::media::VFW_E_TIMEOUT));
    ASSERT_EQ(valueOf("FILE_NOT_FOUND_RESULT"),
              static_cast<std::uint32_t>(plat::media::FILE_NOT_FOUND_RESULT));
    ASSERT_EQ(valueOf("S_FALSE"), static_cast<std::uint32_t>(plat::media::S_FALSE));
    ASSERT_EQ(valueOf("DVD_E_TITLESET_UNREADABLE"),
              static_cast<std::uint32_t>(plat::dvd::DVD_E_TITLESET_UNREADABLE));
    ASSERT_GE(codes.size(), 37u);

    std::set<std::string> texts;
    for (const DefinedCode& code : codes) {
        SCOPED_TRACE(code.name);
        const std::string text = MediaErrorText(code.value);
        EXPECT_EQ(text.rfind("Unknown error", 0), std::string::npos) << "no text of its own";
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), kMediaErrorTextBytes);
        texts.insert(text);
    }
    // Names that stand for one value (aliases) would share a text; the layers define none.
    EXPECT_EQ(texts.size(), codes.size()) << "each code has a text of its own";
}

TEST(MediaErrorTextTest, CodesOutsideTheLayersAreNamedByNumber) {
    EXPECT_EQ(MediaErrorText(0x12345678u), "Unknown error 0x12345678.");
    EXPECT_EQ(MediaErrorText(0x80004006u), "Unknown error 0x80004006.");
    EXPECT_EQ(MediaErrorText(static_cast<std::uint32_t>(plat::media::VFW_E_TIMEOUT)),
              "The media did not get ready in the time allowed.");
}

} // namespace
