#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A file type the player registers.
struct TExtensionEntry {
    static constexpr std::size_t kMaxUnits = 14; // UTF-16 units of the extension text
    // What the player does with a file of the type.
    static constexpr std::uint8_t kProfile = 0;
    static constexpr std::uint8_t kVideo = 1;
    static constexpr std::uint8_t kAudio = 2;
    static constexpr std::uint8_t kDiscImage = 3;
    static constexpr std::uint8_t kPlaylist = 4;

    std::u16string Extension;
    bool Associate = false;
    bool OpenWithFileManager = false;
    std::uint8_t Type = 0; // the settings dialog's business

    friend bool operator==(const TExtensionEntry&, const TExtensionEntry&) = default;
};
