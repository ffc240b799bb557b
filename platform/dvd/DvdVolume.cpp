#include "platform/dvd/DvdVolume.h"

#include "platform/dvd/DvdInfoValidator.h"
#include "platform/text/CaseFold.h"
#include "platform/text/Path.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <array>
#include <cstdarg>
#include <filesystem>
#include <memory>

namespace plat::dvd {

namespace {

// The usual mount point of the optical drive.
constexpr char kDefaultDrive[] = "/media/cdrom";
// A volume identifier holds at most 32 bytes (ISO 9660) or 31 and its terminator (UDF).
constexpr unsigned kVolumeIdBytes = 33;

// A label that cannot be read is simply empty: libdvdread's complaints are of no use here.
void Quiet(void*, dvd_logger_level_t, const char*, va_list) {}

struct ReaderClose {
    void operator()(dvd_reader_t* reader) const { DVDClose(reader); }
};

// Whether the reader holds a DVD-Video volume: its video manager's information can be read. Damaged
// information is left unparsed.
bool HoldsVideoManager(dvd_reader_t* reader) {
    if (DvdInfoValidator::FindDamage(reader, DvdInfoValidator::Scope::Manager).damage) {
        return false;
    }
    ifo_handle_t* manager = ifoOpen(reader, 0);
    if (manager == nullptr) {
        return false;
    }
    ifoClose(manager);
    return true;
}

// The identifier's Latin-1 bytes as UTF-8, without the spaces that pad an ISO 9660 identifier.
std::string Latin1ToUtf8(const char* bytes) {
    std::string_view identifier(bytes);
    while (!identifier.empty() && identifier.back() == ' ') {
        identifier.remove_suffix(1);
    }
    std::string text;
    for (const char c : identifier) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x80) {
            text += c;
        } else {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

} // namespace

std::string DiscLocation(std::string_view fileName) {
    return text::path::Normalize(fileName.empty() ? std::string_view(kDefaultDrive) : fileName);
}

std::string DiscRoot(std::string_view location) {
    std::string root = text::path::Normalize(location);
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    return text::EqualsNoCaseA(text::path::FileName(root), "VIDEO_TS") ? text::path::Folder(root) : root;
}

std::string VolumeLabel(const std::string& location) {
    // libdvdread loses a block of its own when it fails to open a location that is not there.
    std::error_code error;
    if (location.empty() || !std::filesystem::exists(location, error)) {
        return {};
    }
    static const dvd_logger_cb quiet{&Quiet};
    const std::unique_ptr<dvd_reader_t, ReaderClose> reader(DVDOpen2(nullptr, &quiet, location.c_str()));
    if (!reader) {
        return {};
    }
    if (!HoldsVideoManager(reader.get())) {
        return {}; // not a DVD-Video volume: what stands where an identifier would is no label
    }
    // libdvdread answers only for a disc it reads block by block; a plain folder has no identifier.
    std::array<char, kVolumeIdBytes> identifier{};
    if (DVDUDFVolumeInfo(reader.get(), identifier.data(), identifier.size(), nullptr, 0) != 0 &&
        DVDISOVolumeInfo(reader.get(), identifier.data(), identifier.size(), nullptr, 0) != 0) {
        return {};
    }
    identifier.back() = '\0';
    return Latin1ToUtf8(identifier.data());
}

} // namespace plat::dvd
