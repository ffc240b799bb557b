/*
 * Opens a DVD-Video volume through libdvdread and answers questions about it without playing it.
 * Open checks that the path looks like a volume, refuses damaged information files found by
 * DvdInfoValidator, reads the video manager, derives the disc id, then opens every title set and
 * runs DvdNavigationCheck over them. Title set information is read on demand by TitleSet and
 * cached in titleSets_, which every query goes through. The anonymous-namespace helpers turn
 * libdvdread's packed attribute fields into the Dvd*Attributes values, and gather the streams that
 * program chains mark available into DvdDiscStreams.
 */
#include "platform/dvd/DvdDiscInfo.h"

#include "platform/dvd/DvdInfoValidator.h"
#include "platform/dvd/DvdLanguage.h"
#include "platform/dvd/DvdLogger.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>
#include <glib.h>
#include <gst/gst.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace plat::dvd {

namespace {

using media::E_FAIL;
using media::E_INVALIDARG;
using media::S_OK;

// A folder must hold VIDEO_TS (or be it); anything else is taken for an image and left to libdvdread.
bool LooksLikeVolume(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads report failures through error instead of throwing; a path that does
    // not exist tests as neither a file nor a directory.
    std::error_code error;
    const fs::path location(path);
    // A regular file is taken for an image, and an empty one is refused.
    if (fs::is_regular_file(location, error)) {
        return fs::file_size(location, error) > 0;
    }
    if (!fs::is_directory(location, error)) {
        return false;
    }
    // Only the all-upper and all-lower spellings are matched, here and below.
    if (location.filename() == "VIDEO_TS" || location.filename() == "video_ts") {
        return true;
    }
    return fs::is_directory(location / "VIDEO_TS", error) || fs::is_directory(location / "video_ts", error);
}

// video_format 1 gives PAL (25 fps, 576 lines); any other value gives 30 fps and 480 lines.
// permitted_df 0 allows both pan-scan and letterbox, 1 only pan-scan, 2 only letterbox.
// display_aspect_ratio 3 gives 16:9, anything else 4:3.
DvdVideoAttributes Video(const video_attr_t& attr) {
    DvdVideoAttributes video{};
    const bool pal = attr.video_format == 1;
    video.panscanPermitted = attr.permitted_df == 0 || attr.permitted_df == 1;
    video.letterboxPermitted = attr.permitted_df == 0 || attr.permitted_df == 2;
    video.aspectX = attr.display_aspect_ratio == 3 ? 16 : 4;
    video.aspectY = attr.display_aspect_ratio == 3 ? 9 : 3;
    video.frameRate = pal ? 25 : 30;
    video.frameHeight = pal ? 576 : 480;
    video.compression = attr.mpeg_version == 0 ? DvdVideoCompression::Mpeg1 : DvdVideoCompression::Mpeg2;
    video.line21Field1InGop = attr.line21_cc_1;
    video.line21Field2InGop = attr.line21_cc_2;
    // picture_size selects the source width; size 3 also halves the height, so PAL with size 3
    // gives 352 by 288.
    static constexpr std::uint32_t widths[4] = {720, 704, 352, 352};
    video.sourceResolutionX = widths[attr.picture_size];
    video.sourceResolutionY = attr.picture_size == 3 ? video.frameHeight / 2 : video.frameHeight;
    video.isSourceLetterboxed = attr.letterboxed;
    video.isFilmMode = attr.film_mode;
    return video;
}

// Codes 1, 5, 7 and any other value become Other.
DvdAudioFormat AudioFormat(unsigned format) {
    switch (format) {
    case 0:
        return DvdAudioFormat::Ac3;
    case 2:
        return DvdAudioFormat::Mpeg1;
    case 3:
        return DvdAudioFormat::Mpeg2;
    case 4:
        return DvdAudioFormat::Lpcm;
    case 6:
        return DvdAudioFormat::Dts;
    default:
        return DvdAudioFormat::Other;
    }
}

// application_mode 0 to 2 is cast straight to DvdAudioAppMode, so the enum's first three values
// must keep that order. The language is taken only when lang_type is 1, otherwise it is 0.
DvdAudioAttributes Audio(const audio_attr_t& attr) {
    DvdAudioAttributes audio{};
    audio.appMode = attr.application_mode <= 2 ? static_cast<DvdAudioAppMode>(attr.application_mode)
                                               : DvdAudioAppMode::Other;
    audio.format = AudioFormat(attr.audio_format);
    audio.language = attr.lang_type == 1 ? DvdLanguage::LcidFromCode(attr.lang_code) : 0;
    audio.languageExtension = attr.code_extension;
    audio.hasMultichannelInfo = attr.multichannel_extension;
    audio.frequency = attr.sample_frequency == 1 ? 96000 : 48000;
    // The quantization code indexes the LPCM bit depths 16, 20 and 24, with 0 for code 3. Other
    // formats report 0.
    static constexpr std::uint8_t lpcmBits[4] = {16, 20, 24, 0};
    audio.quantization = audio.format == DvdAudioFormat::Lpcm ? lpcmBits[attr.quantization] : 0;
    // The field holds one less than the channel count, so 5 gives 6 channels.
    audio.channels = static_cast<std::uint8_t>(attr.channels + 1);
    return audio;
}

DvdSubpictureAttributes Subpicture(const subp_attr_t& attr) {
    DvdSubpictureAttributes subpicture{};
    // As with audio, type and code_mode are cast to enums that must keep the same order. The
    // language is taken only for type 1.
    subpicture.type = attr.type <= 2 ? static_cast<DvdSubpictureType>(attr.type) : DvdSubpictureType::Other;
    subpicture.coding =
        attr.code_mode <= 1 ? static_cast<DvdSubpictureCoding>(attr.code_mode) : DvdSubpictureCoding::Other;
    subpicture.language = attr.type == 1 ? DvdLanguage::LcidFromCode(attr.lang_code) : 0;
    subpicture.languageExtension = attr.code_extension;
    return subpicture;
}

constexpr std::size_t kMostAudioStreams = 8;
constexpr int kLogicalSubpictures = 32;
// Audio control word: bit 15 marks the stream available, and bits 8 to 10 hold its physical
// number.
constexpr std::uint16_t kAudioAvailable = 0x8000;
// Subpicture control word: bit 31 marks the stream available, and it holds four 5-bit physical
// numbers at the shifts below.
constexpr std::uint32_t kSubpictureAvailable = 0x80000000u;
constexpr int kFourByThreeShift = 24;     // a subpicture's physical number for 4:3 pictures
constexpr int kWideShifts[] = {16, 8, 0}; // and for 16:9 ones: wide, letterboxed, pan and scan

// The attributes a domain's program chains play their streams with.
struct DomainStreams {
    // These are references and pointers into the vtsi_mat_t or vmgi_mat_t that the value is built
    // from, so it must not outlive that handle. Streams builds one per call.
    const video_attr_t& video;
    // Indexed by logical stream number, below audioCount capped at kMostAudioStreams.
    const audio_attr_t* audio;
    int audioCount;
};

void AddAudio(DvdDiscStreams& streams, DvdDiscStreams::Audio audio) {
    // Entries are compared on both format and physical number. Once eight entries are held, every
    // later one is dropped, so whatever is added first wins.
    if (streams.audio.size() < kMostAudioStreams &&
        std::find(streams.audio.begin(), streams.audio.end(), audio) == streams.audio.end()) {
        streams.audio.push_back(audio);
    }
}

void AddSubpicture(DvdDiscStreams& streams, int physical) {
    // Subpictures have no cap; only repeats are skipped.
    if (std::find(streams.subpictures.begin(), streams.subpictures.end(), physical) ==
        streams.subpictures.end()) {
        streams.subpictures.push_back(physical);
    }
}

void AddChainStreams(const pgc_t* chain, const DomainStreams& domain, DvdDiscStreams& streams) {
    if (chain == nullptr) {
        return;
    }
    // audio_control is read for at most eight logical streams, whatever the domain counts.
    const int audioCount = std::min<int>(domain.audioCount, static_cast<int>(kMostAudioStreams));
    for (int logical = 0; logical < audioCount; ++logical) {
        const std::uint16_t control = chain->audio_control[logical];
        if ((control & kAudioAvailable) != 0) {
            // The format comes from the domain's attributes for the logical stream, and the
            // physical number from the chain. Example: control 0x8200 is available with physical
            // number (0x82) & 7 = 2.
            AddAudio(streams, {domain.audio[logical].audio_format, (control >> 8) & 0x07});
        }
    }
    // Any aspect code other than 0 counts as wide here.
    const bool wide = domain.video.display_aspect_ratio != 0;
    for (int logical = 0; logical < kLogicalSubpictures; ++logical) {
        const std::uint32_t control = chain->subp_control[logical];
        if ((control & kSubpictureAvailable) == 0) {
            continue;
        }
        if (!wide) {
            AddSubpicture(streams, static_cast<int>((control >> kFourByThreeShift) & 0x1F));
            continue;
        }
        // Example: with wide video, control 0x81020304 adds physical numbers 2, 3 and 4; with 4:3
        // video it adds only 1.
        for (const int shift : kWideShifts) {
            AddSubpicture(streams, static_cast<int>((control >> shift) & 0x1F));
        }
    }
}

void AddTableStreams(const pgcit_t* table, const DomainStreams& domain, DvdDiscStreams& streams) {
    // A missing table or search pointer array adds nothing. A null chain inside the table is
    // skipped by AddChainStreams.
    if (table == nullptr || table->pgci_srp == nullptr) {
        return;
    }
    for (int i = 0; i < table->nr_of_pgci_srp; ++i) {
        AddChainStreams(table->pgci_srp[i].pgc, domain, streams);
    }
}

void AddMenuStreams(const pgci_ut_t* menus, const DomainStreams& domain, DvdDiscStreams& streams) {
    if (menus == nullptr || menus->lu == nullptr) {
        return;
    }
    // Each menu language unit has its own chain table, and all of them are walked.
    for (int i = 0; i < menus->nr_of_lus; ++i) {
        AddTableStreams(menus->lu[i].pgcit, domain, streams);
    }
}

// Adds the whole information file to the sum; false when it cannot be read in full.
bool SumInfoFile(dvd_file_t* file, GChecksum* sum) {
    // Far beyond any information file; a damaged image may claim any size.
    constexpr ssize_t kLargestBlocks = (ssize_t{16} << 20) / DVD_VIDEO_LB_LEN;
    // DVDFileSize counts blocks. A size of zero or less, or more than 16 MiB worth of blocks (8192
    // at 2048 bytes), fails the file.
    const ssize_t blocks = DVDFileSize(file);
    if (blocks <= 0 || blocks > kLargestBlocks) {
        return false;
    }
    const ssize_t size = blocks * DVD_VIDEO_LB_LEN;
    // Reads go to a block-aligned buffer, as libdvdread's own do.
    std::vector<unsigned char> storage(static_cast<std::size_t>(size) + DVD_VIDEO_LB_LEN);
    // Rounds the start up to the next multiple of the block length, which must be a power of two.
    // The extra block of storage keeps all size bytes inside the vector after rounding.
    auto* bytes = reinterpret_cast<unsigned char*>(
        (reinterpret_cast<std::uintptr_t>(storage.data()) + DVD_VIDEO_LB_LEN - 1) &
        ~std::uintptr_t{DVD_VIDEO_LB_LEN - 1});
    // The sum is updated only after a full read, so a failed file adds nothing to it.
    if (DVDReadBytes(file, bytes, static_cast<std::size_t>(size)) != size) {
        return false;
    }
    g_checksum_update(sum, bytes, size);
    return true;
}

// libdvdread's disc id is an MD5 over the information files of the video manager and the first nine title
// sets; it fails on one it cannot read in full. The same sum over those it can read then stands for the disc,
// so that a disc that plays from the .BUP copy of an unreadable .IFO file has an id. False when none can be
// read.
bool ReadableInfoFilesId(dvd_reader_t* reader, int files, unsigned char id[16]) {
    // The video manager plus nine title sets.
    constexpr int kMostFiles = 10;
    GChecksum* sum = g_checksum_new(G_CHECKSUM_MD5);
    int summed = 0;
    // Index 0 opens VIDEO_TS; Open passes the title set count plus one, capped here at ten.
    for (int title = 0; title < std::min(files, kMostFiles); ++title) {
        // A file that cannot be opened is skipped, so the sum covers only the files actually read,
        // in order.
        if (dvd_file_t* file = DVDOpenFile(reader, title, DVD_READ_INFO_FILE); file != nullptr) {
            summed += SumInfoFile(file, sum) ? 1 : 0;
            DVDCloseFile(file);
        }
    }
    // 16 is the MD5 digest length that id holds.
    gsize length = 16;
    g_checksum_get_digest(sum, id, &length);
    g_checksum_free(sum);
    // id is written even when nothing was summed, but false then makes Open give up.
    return summed > 0;
}

} // namespace

// *result starts as E_INVALIDARG, so every early null return carries it. Only Refused sets a
// different code.
std::unique_ptr<DvdDiscInfo> DvdDiscInfo::Open(const std::string& path, HResult* result,
                                               std::optional<DvdInfoValidator::Damage>* damage) {
    *result = E_INVALIDARG;
    if (!LooksLikeVolume(path)) {
        return nullptr;
    }
    std::unique_ptr<DvdDiscInfo> info(new DvdDiscInfo());
    info->reader_ = DVDOpen2(nullptr, &DvdLogger::ReaderCallbacks(), path.c_str());
    if (info->reader_ == nullptr) {
        return nullptr;
    }
    // Damaged information would corrupt the libraries' memory as they parse it: the disc is refused first.
    const DvdInfoValidator::Findings findings = DvdInfoValidator::FindDamage(info->reader_);
    if (findings.damage) {
        return Refused(path, *findings.damage, result, damage);
    }
    // Number 0 reads the video manager. Queries later dereference vmgi_mat and tt_srpt without
    // checks, which is why both are required here.
    info->manager_ = ifoOpen(info->reader_, 0);
    if (info->manager_ == nullptr || info->manager_->vmgi_mat == nullptr ||
        info->manager_->tt_srpt == nullptr) {
        return nullptr;
    }
    unsigned char id[16] = {};
    // DVDDiscID returns nonzero on failure. Only then is the id recomputed from whichever
    // information files can be read.
    if (DVDDiscID(info->reader_, id) != 0 &&
        !ReadableInfoFilesId(info->reader_, info->manager_->vmgi_mat->vmg_nr_of_title_sets + 1, id)) {
        return nullptr;
    }
    // The first eight id bytes are packed highest first: bytes 01 02 … 08 give 0x0102030405060708.
    for (int i = 0; i < 8; ++i) {
        info->discId_ = (info->discId_ << 8) | id[i];
    }
    // Slot 0 is never used, because the manager is held in manager_. Slot n holds title set n.
    info->titleSets_.assign(info->manager_->vmgi_mat->vmg_nr_of_title_sets + 1u, nullptr);
    // What libdvdnav's machine would do with the navigation, which could end it, is checked before it runs.
    std::vector<const ifo_handle_t*> titleSets(info->titleSets_.size(), nullptr);
    // Every title set is opened now, because the navigation check needs them all. Unreadable ones
    // stay null.
    for (std::size_t number = 1; number < titleSets.size(); ++number) {
        titleSets[number] = info->TitleSet(static_cast<int>(number));
    }
    std::vector<std::string> files = findings.files;
    // One file name per title set slot, padded with empty names or cut to the slot count.
    files.resize(titleSets.size());
    // Kept alive after Open, because ButtonFault asks it later.
    info->navigation_ = std::make_unique<DvdNavigationCheck>(*info->manager_, titleSets, files);
    if (const auto found = info->navigation_->FindDamage()) {
        return Refused(path, *found, result, damage);
    }
    *result = S_OK;
    return info;
}

std::unique_ptr<DvdDiscInfo> DvdDiscInfo::Refused(const std::string& path,
                                                  const DvdInfoValidator::Damage& found, HResult* result,
                                                  std::optional<DvdInfoValidator::Damage>* damage) {
    GST_WARNING("dvd: %s is damaged: %s", path.c_str(), found.fault.c_str());
    *result = found.titleSet == 0 ? E_INVALIDARG : DVD_E_TITLESET_UNREADABLE;
    if (damage != nullptr) {
        *damage = found;
    }
    return nullptr;
}

DvdDiscInfo::~DvdDiscInfo() {
    // Also runs for a half-built object from a failed Open, so null members are tolerated.
    // Information handles are closed before the reader they were read through.
    for (ifo_handle_t* titleSet : titleSets_) {
        if (titleSet != nullptr) {
            ifoClose(titleSet);
        }
    }
    if (manager_ != nullptr) {
        ifoClose(manager_);
    }
    if (reader_ != nullptr) {
        DVDClose(reader_);
    }
}

// Const but fills the mutable cache. A failed read is stored as null, which also means unread, so
// every later call tries ifoOpen again.
ifo_handle_t* DvdDiscInfo::TitleSet(int titleSet) const {
    if (titleSet < 1 || static_cast<std::size_t>(titleSet) >= titleSets_.size()) {
        return nullptr;
    }
    if (titleSets_[titleSet] == nullptr) {
        ifo_handle_t* handle = ifoOpen(reader_, titleSet);
        // A handle without vtsi_mat is discarded, so callers may dereference vtsi_mat of any
        // handle this returns.
        if (handle != nullptr && handle->vtsi_mat == nullptr) {
            ifoClose(handle);
            handle = nullptr;
        }
        titleSets_[titleSet] = handle;
    }
    return titleSets_[titleSet];
}

std::uint32_t DvdDiscInfo::TitleCount() const {
    // manager_ and tt_srpt are non-null for any object Open returns.
    return manager_->tt_srpt->nr_of_srpts;
}

int DvdDiscInfo::TitleSetOf(std::uint32_t title) const {
    // Titles are numbered from 1; out-of-range titles give 0, which no title set uses.
    if (title < 1 || title > TitleCount()) {
        return 0;
    }
    return manager_->tt_srpt->title[title - 1].title_set_nr;
}

std::vector<int> DvdDiscInfo::UnreadableTitleSets() const {
    std::vector<int> unreadable;
    for (int number = 1; static_cast<std::size_t>(number) < titleSets_.size(); ++number) {
        // Reads every title set not yet cached.
        if (TitleSet(number) == nullptr) {
            unreadable.push_back(number);
        }
    }
    return unreadable;
}

// The chapters a title claims that its title set's chapter table holds, up to the first that names a PGC
// the title set does not have; all it claims when its title set cannot be read (playing it fails).
HResult DvdDiscInfo::ChapterCount(std::uint32_t title, std::uint32_t* chapters) const {
    if (title < 1 || title > TitleCount()) {
        return E_INVALIDARG;
    }
    const title_info_t& claimed = manager_->tt_srpt->title[title - 1];
    const ifo_handle_t* titleSet = TitleSet(claimed.title_set_nr);
    if (titleSet == nullptr) {
        *chapters =
            claimed.title_set_nr >= 1 && claimed.title_set_nr < titleSets_.size() ? claimed.nr_of_ptts : 0;
        return S_OK;
    }
    const vts_ptt_srpt_t& table = *titleSet->vts_ptt_srpt;
    std::uint32_t reachable = 0;
    if (claimed.vts_ttn >= 1 && claimed.vts_ttn <= table.nr_of_srpts) {
        const ttu_t& held = table.title[claimed.vts_ttn - 1];
        const unsigned chains = titleSet->vts_pgcit->nr_of_pgci_srp;
        // Counts chapters up to the smaller of the two counts, stopping at the first that names no
        // chain. Example: the title claims 5, the table holds 4, and the third names PGC 0, giving
        // 2.
        while (reachable < std::min<std::uint32_t>(claimed.nr_of_ptts, held.nr_of_ptts) &&
               held.ptt[reachable].pgcn >= 1 && held.ptt[reachable].pgcn <= chains) {
            ++reachable;
        }
    }
    *chapters = reachable;
    return S_OK;
}

std::string DvdDiscInfo::ButtonFault(std::span<const std::uint8_t, DvdCommand::kSize> command,
                                     unsigned button, const DvdNavigationCheck::Place& place) const {
    return navigation_->ButtonFault(command, button, place);
}

HResult DvdDiscInfo::TitleAttributes(std::uint32_t title, DvdMenuAttributes* menu,
                                     DvdTitleAttributes* attributes) const {
    const int titleSetNumber = TitleSetOf(title);
    if (titleSetNumber == 0) {
        return E_INVALIDARG;
    }
    const ifo_handle_t* titleSet = TitleSet(titleSetNumber);
    if (titleSet == nullptr) {
        return E_FAIL;
    }
    const vtsi_mat_t& mat = *titleSet->vtsi_mat;
    if (menu != nullptr) {
        *menu = {};
        // The upper 16 bits of vmg_category mask regions. A set bit excludes a region, so mask
        // 0xFE leaves only region index 0 compatible.
        const std::uint32_t regions = manager_->vmgi_mat->vmg_category >> 16;
        for (std::uint32_t region = 0; region < 8; ++region) {
            menu->compatibleRegion[region] = (regions >> region & 1) == 0;
        }
        menu->video = Video(mat.vtsm_video_attr);
        menu->audioPresent = mat.nr_of_vtsm_audio_streams > 0;
        // Menus have at most one audio and one subpicture attribute; a zero count leaves them
        // empty.
        menu->audio = menu->audioPresent ? Audio(mat.vtsm_audio_attr) : DvdAudioAttributes{};
        menu->subpicturePresent = mat.nr_of_vtsm_subp_streams > 0;
        menu->subpicture =
            menu->subpicturePresent ? Subpicture(mat.vtsm_subp_attr) : DvdSubpictureAttributes{};
    }
    if (attributes != nullptr) {
        *attributes = {};
        attributes->video = Video(mat.vts_video_attr);
        // The caps match the eight audio and 32 subpicture attribute slots.
        attributes->audioStreamCount = std::min<std::uint32_t>(mat.nr_of_vts_audio_streams, 8);
        for (std::uint32_t i = 0; i < attributes->audioStreamCount; ++i) {
            attributes->audio[i] = Audio(mat.vts_audio_attr[i]);
            // A single karaoke stream marks the whole title karaoke.
            if (attributes->audio[i].appMode == DvdAudioAppMode::Karaoke) {
                attributes->appMode = DvdTitleAppMode::Karaoke;
            }
        }
        attributes->subpictureStreamCount = std::min<std::uint32_t>(mat.nr_of_vts_subp_streams, 32);
        for (std::uint32_t i = 0; i < attributes->subpictureStreamCount; ++i) {
            attributes->subpicture[i] = Subpicture(mat.vts_subp_attr[i]);
        }
    }
    return S_OK;
}

HResult DvdDiscInfo::VideoAttributes(int titleSetNumber, bool menu, DvdVideoAttributes* video) const {
    // Title set 0 is the video manager, whose menu video is returned whatever menu says.
    if (titleSetNumber == 0) {
        *video = Video(manager_->vmgi_mat->vmgm_video_attr);
        return S_OK;
    }
    const ifo_handle_t* titleSet = TitleSet(titleSetNumber);
    if (titleSet == nullptr) {
        return E_FAIL;
    }
    *video = Video(menu ? titleSet->vtsi_mat->vtsm_video_attr : titleSet->vtsi_mat->vts_video_attr);
    return S_OK;
}

std::uint32_t DvdDiscInfo::AudioStreamCount(int titleSetNumber) const {
    const ifo_handle_t* titleSet = TitleSet(titleSetNumber);
    return titleSet != nullptr ? std::min<std::uint32_t>(titleSet->vtsi_mat->nr_of_vts_audio_streams, 8) : 0;
}

std::uint32_t DvdDiscInfo::SubpictureStreamCount(int titleSetNumber) const {
    const ifo_handle_t* titleSet = TitleSet(titleSetNumber);
    return titleSet != nullptr ? std::min<std::uint32_t>(titleSet->vtsi_mat->nr_of_vts_subp_streams, 32) : 0;
}

std::uint32_t DvdDiscInfo::DomainAudioStreamCount(DvdDomain domain, int titleSetNumber) const {
    const ifo_handle_t* titleSet = TitleSet(titleSetNumber);
    switch (domain) {
    case DvdDomain::Title:
        // Title streams are capped at 8; menu and manager counts are returned as the disc gives
        // them.
        return AudioStreamCount(titleSetNumber);
    case DvdDomain::VideoTitleSetMenu:
        return titleSet != nullptr ? titleSet->vtsi_mat->nr_of_vtsm_audio_streams : 0;
    // First play is counted with the video manager menu's streams, the same attributes Streams
    // uses for it.
    case DvdDomain::FirstPlay:
    case DvdDomain::VideoManagerMenu:
        return manager_->vmgi_mat->nr_of_vmgm_audio_streams;
    default:
        return 0;
    }
}

std::uint32_t DvdDiscInfo::AudioLanguage(int titleSetNumber, int stream) const {
    // The count is 0 when the title set cannot be read, so passing this check also guarantees the
    // dereference below.
    if (stream < 0 || static_cast<std::uint32_t>(stream) >= AudioStreamCount(titleSetNumber)) {
        return 0;
    }
    return Audio(TitleSet(titleSetNumber)->vtsi_mat->vts_audio_attr[stream]).language;
}

std::uint32_t DvdDiscInfo::SubpictureLanguage(int titleSetNumber, int stream) const {
    if (stream < 0 || static_cast<std::uint32_t>(stream) >= SubpictureStreamCount(titleSetNumber)) {
        return 0;
    }
    return Subpicture(TitleSet(titleSetNumber)->vtsi_mat->vts_subp_attr[stream]).language;
}

// The titles' streams come first: they keep their branches when the disc has more than the demuxer takes.
DvdDiscStreams DvdDiscInfo::Streams() const {
    DvdDiscStreams streams;
    for (int number = 1; static_cast<std::size_t>(number) < titleSets_.size(); ++number) {
        if (const ifo_handle_t* titleSet = TitleSet(number); titleSet != nullptr) {
            const vtsi_mat_t& attributes = *titleSet->vtsi_mat;
            // Title chains use the title set's full audio attribute array.
            AddTableStreams(
                titleSet->vts_pgcit,
                {attributes.vts_video_attr, attributes.vts_audio_attr, attributes.nr_of_vts_audio_streams},
                streams);
        }
    }
    for (int number = 1; static_cast<std::size_t>(number) < titleSets_.size(); ++number) {
        if (const ifo_handle_t* titleSet = TitleSet(number); titleSet != nullptr) {
            const vtsi_mat_t& attributes = *titleSet->vtsi_mat;
            // Menu chains of every language unit share the title set's single menu audio
            // attribute.
            AddMenuStreams(titleSet->pgci_ut,
                           {attributes.vtsm_video_attr, &attributes.vtsm_audio_attr,
                            attributes.nr_of_vtsm_audio_streams},
                           streams);
        }
    }
    const vmgi_mat_t& manager = *manager_->vmgi_mat;
    const DomainStreams managerMenus{manager.vmgm_video_attr, &manager.vmgm_audio_attr,
                                     manager.nr_of_vmgm_audio_streams};
    // Manager chains are added last, so they are the first to be dropped once eight audio entries
    // are held.
    AddChainStreams(manager_->first_play_pgc, managerMenus, streams);
    AddMenuStreams(manager_->pgci_ut, managerMenus, streams);
    return streams;
}

} // namespace plat::dvd
