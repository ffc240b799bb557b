#pragma once
#include <vector>

namespace plat::dvd {

// The streams a disc's program chains may play, by the ids they carry in its program streams.
struct DvdDiscStreams {
    struct Audio {
        int format;   // the coding as the attributes give it: 0 AC-3, 2 and 3 MPEG, 4 LPCM, 6 DTS
        int physical; // 0 to 7
        bool operator==(const Audio&) const = default;
    };
    std::vector<Audio> audio;     // at most 8, each once
    std::vector<int> subpictures; // physical numbers 0 to 31, each once
};

} // namespace plat::dvd
