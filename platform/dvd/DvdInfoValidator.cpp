#include "platform/dvd/DvdInfoValidator.h"

#include <dvdread/ifo_types.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace plat::dvd {

namespace {

constexpr std::uint64_t kBlock = DVD_VIDEO_LB_LEN;
// Far beyond any information file; only this much of a larger one is read, and what the libraries
// follow must lie in it.
constexpr std::uint64_t kLargestBlocks = (std::uint64_t{16} << 20) / kBlock;
// libdvdread's own limits for a program chain table and a table of menu language units; it takes
// time that grows with the square of a table's entries.
constexpr unsigned kMostChains = 9999;
constexpr unsigned kMostLanguageUnits = 99;
constexpr unsigned kMostTitleSets = 99; // as many as a disc's file names can number

// The raw layout of the entries that libdvdread reads into structures with pointers of their own.
constexpr std::uint64_t kSearchPointerSize = PGCI_SRP_SIZE; // entry id, block, mask, start byte
constexpr std::uint64_t kSearchPointerStart = 4;            // the chain's start byte in it
constexpr std::uint64_t kLanguageUnitStart = 4;             // a language unit's start byte
constexpr std::uint64_t kCountryLevelsStart = 4;            // a country's parental levels' start byte
constexpr std::uint64_t kCellPlaybackSize = 24;
constexpr std::uint64_t kCellPositionSize = 4;
constexpr std::uint64_t kChapterSize = 4; // chain number, program number
constexpr std::uint64_t kParentalLevelsSize = sizeof(pf_level_t);
static_assert(sizeof(cell_playback_t) == kCellPlaybackSize && sizeof(cell_position_t) == kCellPositionSize);
static_assert(sizeof(ptt_info_t) == kChapterSize && sizeof(title_info_t) == 12);
static_assert(offsetof(pgc_t, nr_of_programs) == 2 && offsetof(pgc_t, command_tbl_offset) == 228 &&
              offsetof(pgc_t, cell_position_offset) == 234);

std::string Number(std::uint64_t value) {
    return std::to_string(value);
}

// What libdvdread makes of a table's end when the disc leaves it 0: the end of as many entries as the
// table counts, computed as it does.
std::uint32_t TableEnd(std::uint32_t lastByte, std::uint16_t entries, std::size_t entrySize,
                       std::uint32_t headerSize) {
    return lastByte != 0 ? lastByte : static_cast<std::uint32_t>(entries * entrySize - 1 + headerSize);
}

std::string FileName(int titleSet, bool backup) {
    char name[16];
    if (titleSet == 0) {
        std::snprintf(name, sizeof name, "VIDEO_TS.%s", backup ? "BUP" : "IFO");
    } else {
        std::snprintf(name, sizeof name, "VTS_%02d_0.%s", titleSet, backup ? "BUP" : "IFO");
    }
    return name;
}

// The file's bytes as libdvdread reads them: its whole blocks, at most kLargestBlocks of them; only the
// first block when the whole cannot be read; none when it cannot be opened.
std::vector<std::uint8_t> ReadInfoFile(dvd_reader_t* reader, int titleSet, bool backup) {
    dvd_file_t* file = DVDOpenFile(reader, titleSet, backup ? DVD_READ_INFO_BACKUP_FILE : DVD_READ_INFO_FILE);
    if (file == nullptr) {
        return {};
    }
    const ssize_t blocks = DVDFileSize(file);
    std::vector<std::uint8_t> bytes;
    for (const std::uint64_t wanted :
         {std::min<std::uint64_t>(blocks > 0 ? blocks : 0, kLargestBlocks), std::uint64_t{1}}) {
        bytes.assign(wanted * kBlock, 0);
        if (wanted > 0 && DVDFileSeek(file, 0) == 0 &&
            DVDReadBytes(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
            break;
        }
        bytes.clear();
    }
    DVDCloseFile(file);
    return bytes;
}

} // namespace

DvdInfoValidator::DvdInfoValidator(std::span<const std::uint8_t> file) : file_(file) {
    // libdvdread takes a file for the video manager's first, then for a title set's.
    const auto named = [&](const char* identifier, std::size_t header) {
        return file_.size() >= header && std::memcmp(file_.data(), identifier, std::strlen(identifier)) == 0;
    };
    if (named("DVDVIDEO-VMG", sizeof(vmgi_mat_t))) {
        kind_ = Kind::VideoManager;
        CheckManager();
    } else if (named("DVDVIDEO-VTS", sizeof(vtsi_mat_t))) {
        kind_ = Kind::TitleSet;
        CheckTitleSet();
    }
}

DvdInfoValidator::Findings DvdInfoValidator::FindDamage(dvd_reader_t* reader, Scope scope) {
    Findings findings;
    const std::vector<std::uint8_t> manager = CheckFile(reader, 0, findings);
    if (findings.damage || scope == Scope::Manager || manager.empty()) {
        return findings;
    }
    // The libraries read the title sets the video manager counts.
    const unsigned titleSets = DvdInfoValidator(manager).U16(offsetof(vmgi_mat_t, vmg_nr_of_title_sets));
    for (int titleSet = 1; titleSet <= static_cast<int>(titleSets) && !findings.damage; ++titleSet) {
        CheckFile(reader, titleSet, findings);
    }
    return findings;
}

// The libraries parse the .IFO file when its header is an information file's; they turn to the .BUP copy
// when it is not, or when it is of the other kind.
std::vector<std::uint8_t> DvdInfoValidator::CheckFile(dvd_reader_t* reader, int titleSet,
                                                      Findings& findings) {
    const Kind wanted = titleSet == 0 ? Kind::VideoManager : Kind::TitleSet;
    findings.files.emplace_back();
    for (const bool backup : {false, true}) {
        std::vector<std::uint8_t> bytes = ReadInfoFile(reader, titleSet, backup);
        const DvdInfoValidator file(bytes);
        if (file.FileKind() != Kind::None && !file.Sound()) {
            findings.damage = Damage{titleSet, FileName(titleSet, backup) + ": " + file.Fault()};
            return {};
        }
        if (file.Sound() && file.FileKind() == wanted) {
            findings.files.back() = FileName(titleSet, backup);
            return bytes;
        }
    }
    return {};
}

std::uint16_t DvdInfoValidator::U16(std::uint64_t offset) const {
    return static_cast<std::uint16_t>(file_[offset] << 8 | file_[offset + 1]);
}

std::uint32_t DvdInfoValidator::U32(std::uint64_t offset) const {
    return static_cast<std::uint32_t>(U16(offset)) << 16 | U16(offset + 2);
}

bool DvdInfoValidator::Need(std::uint64_t offset, std::uint64_t length, const std::string& what) {
    if (!fault_.empty()) {
        return false;
    }
    if (offset <= file_.size() && length <= file_.size() - offset) {
        return true;
    }
    return Fail(what + " (" + Number(length) + " bytes at " + Number(offset) + ") lies outside the file of " +
                Number(file_.size()) + " bytes");
}

bool DvdInfoValidator::NeedSome(std::uint64_t offset, std::uint64_t length, const std::string& what) {
    // libdvdread takes reading nothing for a failed read.
    return length == 0 ? Fail(what + " is empty") : Need(offset, length, what);
}

bool DvdInfoValidator::Fail(const std::string& fault) {
    if (fault_.empty()) {
        fault_ = fault;
    }
    return false;
}

void DvdInfoValidator::CheckManager() {
    // The disc's information is read for each title set the video manager counts.
    if (const unsigned titleSets = U16(offsetof(vmgi_mat_t, vmg_nr_of_title_sets));
        titleSets > kMostTitleSets) {
        Fail("the video manager counts " + Number(titleSets) + " title sets");
        return;
    }
    if (const std::uint32_t firstPlay = U32(offsetof(vmgi_mat_t, first_play_pgc)); firstPlay != 0) {
        CheckChain(firstPlay, "the first play PGC");
    }
    CheckTitleSearchPointers(U32(offsetof(vmgi_mat_t, tt_srpt)));
    CheckMenuLanguageUnits(U32(offsetof(vmgi_mat_t, vmgm_pgci_ut)), "VMGM_PGCI_UT");
    CheckParentalManagement(U32(offsetof(vmgi_mat_t, ptl_mait)));
    CheckTitleSetAttributes(U32(offsetof(vmgi_mat_t, vts_atrt)));
    if (const std::uint32_t text = U32(offsetof(vmgi_mat_t, txtdt_mgi)); text != 0) {
        Need(text * kBlock, TXTDT_MGI_SIZE, "TXTDT_MGI");
    }
    CheckCellAddresses(U32(offsetof(vmgi_mat_t, vmgm_c_adt)), "VMGM_C_ADT");
    CheckVobuAddresses(U32(offsetof(vmgi_mat_t, vmgm_vobu_admap)), "VMGM_VOBU_ADMAP");
}

void DvdInfoValidator::CheckTitleSet() {
    const std::uint32_t chains = U32(offsetof(vtsi_mat_t, vts_pgcit));
    const std::uint32_t chapters = U32(offsetof(vtsi_mat_t, vts_ptt_srpt));
    const std::uint32_t cells = U32(offsetof(vtsi_mat_t, vts_c_adt));
    const std::uint32_t vobus = U32(offsetof(vtsi_mat_t, vts_vobu_admap));
    if (!Present(chains, "VTS_PGCIT") || !Present(chapters, "VTS_PTT_SRPT") || !Present(cells, "VTS_C_ADT") ||
        !Present(vobus, "VTS_VOBU_ADMAP")) {
        return;
    }
    CheckChainTable(chains * kBlock, "VTS_PGCIT");
    CheckChapterSearchPointers(chapters);
    CheckMenuLanguageUnits(U32(offsetof(vtsi_mat_t, vtsm_pgci_ut)), "VTSM_PGCI_UT");
    CheckTimeMaps(U32(offsetof(vtsi_mat_t, vts_tmapt)));
    CheckCellAddresses(U32(offsetof(vtsi_mat_t, vtsm_c_adt)), "VTSM_C_ADT");
    CheckVobuAddresses(U32(offsetof(vtsi_mat_t, vtsm_vobu_admap)), "VTSM_VOBU_ADMAP");
    CheckCellAddresses(cells, "VTS_C_ADT");
    CheckVobuAddresses(vobus, "VTS_VOBU_ADMAP");
}

bool DvdInfoValidator::Present(std::uint32_t sector, const char* what) {
    return sector != 0 || Fail(std::string(what) + " is missing");
}

void DvdInfoValidator::CheckTitleSearchPointers(std::uint32_t sector) {
    const std::uint64_t table = sector * kBlock;
    if (!Present(sector, "TT_SRPT") || !Need(table, TT_SRPT_SIZE, "TT_SRPT")) {
        return;
    }
    const std::uint32_t end = TableEnd(U32(table + 4), U16(table), sizeof(title_info_t), TT_SRPT_SIZE);
    // The length libdvdread allocates and reads, wrapping at 2^32 as it does.
    const std::uint32_t length = end + 1 - TT_SRPT_SIZE;
    NeedSome(table + TT_SRPT_SIZE, length, "TT_SRPT's titles");
}

void DvdInfoValidator::CheckParentalManagement(std::uint32_t sector) {
    const std::uint64_t table = sector * kBlock;
    if (sector == 0 || !Need(table, PTL_MAIT_SIZE, "PTL_MAIT")) {
        return;
    }
    const std::uint16_t countries = U16(table);
    const std::uint64_t levelsLength = (U16(table + 2) + std::uint64_t{1}) * kParentalLevelsSize;
    if (!Need(table + PTL_MAIT_SIZE, countries * std::uint64_t{PTL_MAIT_COUNTRY_SIZE},
              "PTL_MAIT's countries")) {
        return;
    }
    for (unsigned country = 0; country < countries; ++country) {
        const std::uint64_t entry = table + PTL_MAIT_SIZE + country * std::uint64_t{PTL_MAIT_COUNTRY_SIZE};
        Need(table + U16(entry + kCountryLevelsStart), levelsLength,
             "PTL_MAIT's levels of country " + Number(country + 1));
    }
}

void DvdInfoValidator::CheckTitleSetAttributes(std::uint32_t sector) {
    const std::uint64_t table = sector * kBlock;
    if (!Present(sector, "VTS_ATRT") || !Need(table, VTS_ATRT_SIZE, "VTS_ATRT")) {
        return;
    }
    const std::uint16_t titleSets = U16(table);
    if (!NeedSome(table + VTS_ATRT_SIZE, titleSets * std::uint64_t{4}, "VTS_ATRT's offsets")) {
        return;
    }
    for (unsigned titleSet = 0; titleSet < titleSets; ++titleSet) {
        Need(table + U32(table + VTS_ATRT_SIZE + titleSet * 4), sizeof(vts_attributes_t),
             "VTS_ATRT's attributes of title set " + Number(titleSet + 1));
    }
}

void DvdInfoValidator::CheckMenuLanguageUnits(std::uint32_t sector, const char* what) {
    const std::uint64_t table = sector * kBlock;
    if (sector == 0 || !Need(table, PGCI_UT_SIZE, what)) {
        return;
    }
    const std::uint16_t units = U16(table);
    if (units > kMostLanguageUnits) {
        Fail(std::string(what) + " counts " + Number(units) + " language units");
        return;
    }
    if (!NeedSome(table + PGCI_UT_SIZE, units * std::uint64_t{PGCI_LU_SIZE},
                  std::string(what) + "'s language units")) {
        return;
    }
    // libdvdread reads a table that several units share once.
    std::set<std::uint32_t> read;
    for (unsigned unit = 0; unit < units; ++unit) {
        const std::uint32_t start =
            U32(table + PGCI_UT_SIZE + unit * std::uint64_t{PGCI_LU_SIZE} + kLanguageUnitStart);
        if (read.insert(start).second) {
            CheckChainTable(table + start, std::string(what) + "'s language unit " + Number(unit + 1));
        }
    }
}

void DvdInfoValidator::CheckChainTable(std::uint64_t offset, const std::string& what) {
    if (!Need(offset, PGCIT_SIZE, what)) {
        return;
    }
    const std::uint16_t count = U16(offset);
    if (count > kMostChains) {
        Fail(what + " counts " + Number(count) + " PGCs");
        return;
    }
    if (!Need(offset + PGCIT_SIZE, count * kSearchPointerSize, what + "'s search pointers")) {
        return;
    }
    // libdvdread reads a chain that several pointers share once.
    std::set<std::uint32_t> read;
    for (unsigned chain = 0; chain < count; ++chain) {
        const std::uint32_t start =
            U32(offset + PGCIT_SIZE + chain * kSearchPointerSize + kSearchPointerStart);
        if (read.insert(start).second) {
            CheckChain(offset + start, what + "'s PGC " + Number(chain + 1));
        }
    }
}

void DvdInfoValidator::CheckChain(std::uint64_t offset, const std::string& what) {
    if (!Need(offset, PGC_SIZE, what)) {
        return;
    }
    const unsigned programs = U8(offset + offsetof(pgc_t, nr_of_programs));
    const unsigned cells = U8(offset + offsetof(pgc_t, nr_of_cells));
    if (const std::uint16_t commands = U16(offset + offsetof(pgc_t, command_tbl_offset)); commands != 0) {
        CheckCommands(offset + commands, what + "'s commands");
    }
    CheckCells(offset, programs, cells, what);
}

void DvdInfoValidator::CheckCommands(std::uint64_t offset, const std::string& what) {
    if (!Need(offset, PGC_COMMAND_TBL_SIZE, what)) {
        return;
    }
    // Pre, post and cell commands follow the header in turn.
    const std::uint64_t count = std::uint64_t{U16(offset)} + U16(offset + 2) + U16(offset + 4);
    Need(offset + PGC_COMMAND_TBL_SIZE, count * COMMAND_DATA_SIZE, what);
}

// libdvdread reads a chain's program map and cell tables where its offsets say; without them it leaves them
// out, and libdvdnav plays a chain's programs and cells from what is not there.
void DvdInfoValidator::CheckCells(std::uint64_t chain, unsigned programs, unsigned cells,
                                  const std::string& what) {
    const std::uint16_t map = U16(chain + offsetof(pgc_t, program_map_offset));
    const std::uint16_t playback = U16(chain + offsetof(pgc_t, cell_playback_offset));
    const std::uint16_t position = U16(chain + offsetof(pgc_t, cell_position_offset));
    if (programs > 0 && map == 0) {
        Fail(what + " has programs and no program map");
    } else if (cells > 0 && (playback == 0 || position == 0)) {
        Fail(what + " has cells and no cell tables");
    }
    if (programs > 0 && map != 0) {
        Need(chain + map, programs, what + "'s program map");
    }
    if (cells > 0 && playback != 0) {
        Need(chain + playback, cells * kCellPlaybackSize, what + "'s cell playback");
    }
    if (cells > 0 && position != 0) {
        Need(chain + position, cells * kCellPositionSize, what + "'s cell positions");
    }
}

// Each title's chapters lie in the table: libdvdread reads them from the offsets the titles give.
void DvdInfoValidator::CheckChapterSearchPointers(std::uint32_t sector) {
    const std::uint64_t table = sector * kBlock;
    if (!Need(table, VTS_PTT_SRPT_SIZE, "VTS_PTT_SRPT")) {
        return;
    }
    const std::uint16_t titles = U16(table);
    const std::uint32_t end = TableEnd(U32(table + 4), titles, sizeof(std::uint32_t), VTS_PTT_SRPT_SIZE);
    // libdvdread's length, an int of a length wrapped at 2^32: one below 0 fails its allocation.
    const std::uint32_t length = end + 1 - VTS_PTT_SRPT_SIZE;
    if (static_cast<std::int32_t>(length) < 0) {
        Fail("VTS_PTT_SRPT ends at " + Number(end));
        return;
    }
    if (!NeedSome(table + VTS_PTT_SRPT_SIZE, length, "VTS_PTT_SRPT's titles")) {
        return;
    }
    if (titles == 0 || titles > length / 4) {
        Fail("VTS_PTT_SRPT counts " + Number(titles) + " titles in " + Number(length) + " bytes");
        return;
    }
    // libdvdread keeps the titles before the first whose chapters start past the table's end.
    for (unsigned title = 0; title < titles; ++title) {
        const std::uint32_t start = U32(table + VTS_PTT_SRPT_SIZE + title * 4);
        if (start + kChapterSize > std::uint64_t{end} + 1) {
            break;
        }
        if (start < VTS_PTT_SRPT_SIZE) {
            Fail("VTS_PTT_SRPT's title " + Number(title + 1) + " starts in the table's header");
            return;
        }
    }
}

void DvdInfoValidator::CheckTimeMaps(std::uint32_t sector) {
    const std::uint64_t table = sector * kBlock;
    if (sector == 0 || !Need(table, VTS_TMAPT_SIZE, "VTS_TMAPT")) {
        return;
    }
    const std::uint16_t maps = U16(table);
    if (!NeedSome(table + VTS_TMAPT_SIZE, maps * std::uint64_t{4}, "VTS_TMAPT's offsets")) {
        return;
    }
    for (unsigned map = 0; map < maps; ++map) {
        const std::uint64_t start = table + U32(table + VTS_TMAPT_SIZE + map * 4);
        const std::string what = "VTS_TMAPT's map " + Number(map + 1);
        if (Need(start, VTS_TMAP_SIZE, what)) {
            Need(start + VTS_TMAP_SIZE,
                 U16(start + offsetof(vts_tmap_t, nr_of_entries)) * std::uint64_t{sizeof(map_ent_t)},
                 what + "'s entries");
        }
    }
}

void DvdInfoValidator::CheckCellAddresses(std::uint32_t sector, const char* what) {
    const std::uint64_t table = sector * kBlock;
    if (sector == 0 || !Need(table, C_ADT_SIZE, what)) {
        return;
    }
    // The table's size as libdvdread takes it, wrapping at 2^32.
    const std::uint32_t size = U32(table + 4) + 1;
    if (size < C_ADT_SIZE) {
        Fail(std::string(what) + " ends inside its header");
        return;
    }
    Need(table + C_ADT_SIZE, size - C_ADT_SIZE, std::string(what) + "'s cells");
}

void DvdInfoValidator::CheckVobuAddresses(std::uint32_t sector, const char* what) {
    const std::uint64_t table = sector * kBlock;
    if (sector == 0 || !Need(table, VOBU_ADMAP_SIZE, what)) {
        return;
    }
    // libdvdread's length, an int of a length wrapped at 2^32: one below 0 fails its allocation.
    const std::uint32_t length = U32(table) + 1 - VOBU_ADMAP_SIZE;
    if (static_cast<std::int32_t>(length) < 0) {
        Fail(std::string(what) + " ends at " + Number(U32(table)));
        return;
    }
    Need(table + VOBU_ADMAP_SIZE, length, std::string(what) + "'s VOBUs");
}

} // namespace plat::dvd
