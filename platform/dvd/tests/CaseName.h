#pragma once
// A parameterised test's name from the words describing its case: its letters and digits, as test names
// allow no other characters.
#include <cctype>
#include <string>
#include <string_view>

namespace plat::dvd::test {

inline std::string CaseName(std::string_view words) {
    std::string name;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        }
    }
    return name;
}

} // namespace plat::dvd::test
