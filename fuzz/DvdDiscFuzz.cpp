// Opens a disc folder made of the input the way a graph opens a disc, then plays it as the player does.
// The navigator's SetDvdDirectory checks the information files, reads them with libdvdread
// (DvdDiscInfo::Open, every title set too) and opens libdvdnav on them (dvdnav_open2); the target asks
// what the disc holds, as the player does at the open, and then tours the disc with the navigator in a
// pipeline (DvdPlayTour): first play, menus and their buttons, titles, chapters, time search. The
// input's layout (information files, .BUP copies and blocks of the video object files of the video
// manager and its title sets) is DvdFuzzDisc's; fuzz/make-dvd-seeds.sh packs the test discs in it.
#include "DvdFuzzDisc.h"
#include "DvdPlayTour.h"

#include "platform/dvd/DvdNavigator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using plat::dvd::DvdNavigator;

constexpr std::uint32_t kMostTitlesAsked = 16;

void AskWhatTheDiscHolds(const DvdNavigator& navigator) {
    std::uint32_t volumes = 0, volume = 0, side = 0, titles = 0;
    navigator.GetDvdVolumeInfo(&volumes, &volume, &side, &titles);
    for (std::uint32_t title = 1; title <= std::min(titles, kMostTitlesAsked); ++title) {
        std::uint32_t chapters = 0;
        navigator.GetNumberOfChapters(title, &chapters);
        plat::dvd::DvdMenuAttributes menu{};
        plat::dvd::DvdTitleAttributes attributes{};
        navigator.GetTitleAttributes(title, &menu, &attributes);
    }
    std::uint64_t id = 0;
    navigator.GetDiscId({}, &id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const plat::dvd::fuzz::DvdFuzzDisc disc;
    disc.Write(std::span<const std::uint8_t>(data, size));
    // A pipeline of its own for each input, so that what one input leaves behind is found with that input.
    plat::dvd::fuzz::DvdPlayTour tour;
    DvdNavigator& navigator = tour.Navigator();
    if (plat::media::Failed(navigator.SetDvdDirectory(disc.Root().string()))) {
        return 0;
    }
    AskWhatTheDiscHolds(navigator);
    tour.Run();
    return 0;
}
