// Opens a disc folder made of the input the way a graph opens a disc: the navigator's SetDvdDirectory,
// which checks the information files, reads them with libdvdread (DvdDiscInfo::Open, every title set
// too) and opens libdvdnav on them (dvdnav_open2); then asks what the disc holds. The input: a flags byte,
// the size of VIDEO_TS.IFO (4 bytes, big-endian), VIDEO_TS.IFO, and VTS_01_0.IFO (the rest). Flag 1
// writes .BUP copies of both files; flag 2 writes .IFO files that are no information files in their
// place, so that the libraries turn to the copies.
#include "platform/dvd/DvdNavigator.h"
#include "platform/dvd/DvdNavigatorElement.h"
#include "platform/media/GstInit.h"

#include <gst/gst.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kBackupCopies = 1;
constexpr std::uint8_t kNoInformationInIfo = 2;
constexpr std::uint32_t kMostTitlesAsked = 16;

// The folder the disc is written to, this process's own, removed at the end.
class DiscFolder {
public:
    DiscFolder() : root_(fs::temp_directory_path() / ("fuzz_dvd_disc-" + std::to_string(getpid()))) {
        fs::create_directories(root_ / "VIDEO_TS");
    }
    ~DiscFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    DiscFolder(const DiscFolder&) = delete;
    DiscFolder& operator=(const DiscFolder&) = delete;

    const fs::path& Root() const { return root_; }

    void Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
        std::ofstream(root_ / "VIDEO_TS" / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void Remove(const std::string& name) const {
        std::error_code ignored;
        fs::remove(root_ / "VIDEO_TS" / name, ignored);
    }

private:
    fs::path root_;
};

// A navigator of its own for each input, so that what one input leaves behind is found with that input.
class NavigatorElement {
public:
    NavigatorElement() {
        static const bool registered = [] {
            plat::media::EnsureGstInitialized();
            plat::dvd::DvdNavigatorElement::Register();
            return true;
        }();
        (void)registered;
        element_ = GST_ELEMENT(gst_object_ref_sink(
            gst_element_factory_make(plat::dvd::DvdNavigatorElement::kFactoryName, nullptr)));
    }
    ~NavigatorElement() { gst_object_unref(element_); }
    NavigatorElement(const NavigatorElement&) = delete;
    NavigatorElement& operator=(const NavigatorElement&) = delete;

    plat::dvd::DvdNavigator& Navigator() const {
        return *plat::dvd::DvdNavigatorElement::Navigator(element_);
    }

private:
    GstElement* element_;
};

void WriteFile(const DiscFolder& folder, const std::string& base, std::span<const std::uint8_t> bytes,
               std::uint8_t flags) {
    static const std::uint8_t noInformation[1024] = {};
    folder.Write(base + ".IFO", (flags & kNoInformationInIfo) != 0 ? std::span(noInformation) : bytes);
    if ((flags & kBackupCopies) != 0) {
        folder.Write(base + ".BUP", bytes);
    } else {
        folder.Remove(base + ".BUP");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const DiscFolder folder;
    const std::span<const std::uint8_t> input(data, size);
    if (input.size() < 5) {
        return 0;
    }
    const std::uint8_t flags = input[0];
    const std::uint32_t managerSize =
        static_cast<std::uint32_t>(input[1]) << 24 | input[2] << 16 | input[3] << 8 | input[4];
    const std::span<const std::uint8_t> files = input.subspan(5);
    const std::span<const std::uint8_t> manager =
        files.first(std::min<std::size_t>(managerSize, files.size()));
    WriteFile(folder, "VIDEO_TS", manager, flags);
    WriteFile(folder, "VTS_01_0", files.subspan(manager.size()), flags);

    const NavigatorElement element;
    plat::dvd::DvdNavigator& navigator = element.Navigator();
    if (plat::media::Failed(navigator.SetDvdDirectory(folder.Root().string()))) {
        return 0;
    }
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
    return 0;
}
