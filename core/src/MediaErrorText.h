#pragma once
// The texts of the result codes of the media and disc layers (platform/media/Result.h,
// platform/dvd/DvdTypes.h), which error kinds 1 and 2 of the playback engine report. Every code those
// layers define has its own text; any other code gets a text that names it.
#include <cstddef>
#include <cstdint>
#include <string>

// Texts are at most this many bytes.
inline constexpr std::size_t kMediaErrorTextBytes = 255;

std::string MediaErrorText(std::uint32_t result);
