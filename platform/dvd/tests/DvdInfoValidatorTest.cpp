// The check of a disc's information files before libdvdread and libdvdnav parse them: the test discs as
// authored are sound; each table offset, end and count those libraries follow, set out of its file (or to
// a value their sizes wrap at 2^32 with) in both the .IFO file and its .BUP copy, refuses the disc, naming
// the table; the .BUP copy stands in only where the libraries pass over the .IFO file by themselves. Then
// the check of the navigation those files hold, against what libdvdnav alone does with each damaged copy.
#include "DamagedDisc.h"
#include "DvdPlayback.h"
#include "LibraryRun.h"
#include "foundation/tests/TempDir.h"

#include "platform/dvd/DvdDiscInfo.h"
#include "platform/dvd/DvdInfoValidator.h"
#include "platform/dvd/DvdVolume.h"

#include <dvdread/ifo_types.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat::dvd::test {
namespace {

namespace fs = std::filesystem;
using media::E_INVALIDARG;
using media::HResult;

// What the disc's check finds, on the raw files and on the navigation they hold.
std::optional<DvdInfoValidator::Damage> DamageOf(const fs::path& disc) {
    HResult hr = media::S_OK;
    std::optional<DvdInfoValidator::Damage> damage;
    DvdDiscInfo::Open(disc.string(), &hr, &damage);
    return damage;
}

HResult OpenResult(const fs::path& disc) {
    HResult hr = media::S_OK;
    const std::unique_ptr<DvdDiscInfo> info = DvdDiscInfo::Open(disc.string(), &hr);
    return info ? media::S_OK : hr;
}

// Where a field is in an information file, found from the file's own pointers.
using Locate = std::function<std::uint64_t(const fs::path& file)>;

Locate At(std::uint64_t offset) {
    return [=](const fs::path&) { return offset; };
}

// Into the table whose sector the header field holds.
Locate InTable(std::size_t headerField, std::uint64_t plus = 0) {
    return
        [=](const fs::path& file) { return ReadNumber(file, headerField, 4) * std::uint64_t{2048} + plus; };
}

// Into the first chain of the program chain table found at `table`.
Locate InFirstChain(Locate table, std::uint64_t plus = 0) {
    return [=](const fs::path& file) {
        const std::uint64_t start = table(file);
        return start + ReadNumber(file, start + 12, 4) + plus;
    };
}

// Into the first chain's table that the chain's own offset (a field of it) points at.
Locate InChainTable(Locate chain, std::size_t offsetField, std::uint64_t plus = 0) {
    return [=](const fs::path& file) {
        const std::uint64_t start = chain(file);
        return start + ReadNumber(file, start + offsetField, 2) + plus;
    };
}

// Into the table of the first entry of the table at `table`, whose 32-bit offsets start at its byte
// `offsets` (relative to the table).
Locate InFirstEntry(Locate table, std::uint64_t offsets, std::uint64_t plus = 0) {
    return [=](const fs::path& file) {
        const std::uint64_t start = table(file);
        return start + ReadNumber(file, start + offsets, 4) + plus;
    };
}

const Locate kFirstPlay = [](const fs::path& file) { return std::uint64_t{ReadNumber(file, 0x84, 4)}; };
const Locate kMenuTable = InFirstEntry(InTable(offsetof(vmgi_mat_t, vmgm_pgci_ut)), 12);
const Locate kMenuChain = InFirstChain(kMenuTable);
const Locate kTitleChain = InFirstChain(InTable(offsetof(vtsi_mat_t, vts_pgcit)));
const Locate kChapters = InTable(offsetof(vtsi_mat_t, vts_ptt_srpt));
const Locate kFirstChapter = InFirstEntry(kChapters, 8);
const Locate kTimeMaps = InTable(offsetof(vtsi_mat_t, vts_tmapt));

struct Field {
    const char* file; // its name without the extension
    Locate where;
    int size; // 1, 2, 4 or 8 bytes
    std::uint64_t value;
    std::string fault; // how the check tells it, after the file's name; empty: the disc plays
};

const std::vector<Field>& DamagedFields() {
    constexpr const char* vmg = "VIDEO_TS";
    constexpr const char* vts = "VTS_01_0";
    const auto languageUnits = InTable(offsetof(vmgi_mat_t, vmgm_pgci_ut));
    const auto attributes = InTable(offsetof(vmgi_mat_t, vts_atrt));
    static const std::vector<Field> fields = {
        // The reported disc: libdvdread's size of the titles wraps at 2^32.
        {vmg, InTable(offsetof(vmgi_mat_t, tt_srpt), 4), 4, 0xFFFFFFF0, "TT_SRPT's titles (4294967273 bytes"},
        {vmg, InTable(offsetof(vmgi_mat_t, tt_srpt), 4), 4, 0xFFFFFFFF, "TT_SRPT's titles (4294967288 bytes"},
        {vmg, InTable(offsetof(vmgi_mat_t, tt_srpt), 4), 4, 0x10000, "TT_SRPT's titles (65529 bytes"},
        {vmg, InTable(offsetof(vmgi_mat_t, tt_srpt), 4), 4, 7, "TT_SRPT's titles is empty"},
        {vmg, At(offsetof(vmgi_mat_t, tt_srpt)), 4, 0x100, "TT_SRPT (8 bytes at 524288)"},
        // 2^21 sectors: libdvdread's byte offset wraps to 0.
        {vmg, At(offsetof(vmgi_mat_t, tt_srpt)), 4, 0x200000, "TT_SRPT (8 bytes at 4294967296)"},
        {vmg, At(offsetof(vmgi_mat_t, tt_srpt)), 4, 0, "TT_SRPT is missing"},
        {vmg, At(offsetof(vmgi_mat_t, vmg_nr_of_title_sets)), 2, 100,
         "the video manager counts 100 title sets"},
        {vmg, At(offsetof(vmgi_mat_t, first_play_pgc)), 4, 0xFFFFFF00, "the first play PGC (236 bytes"},
        {vmg, InChainTable(kFirstPlay, offsetof(pgc_t, command_tbl_offset)), 2, 0xFFFF,
         "the first play PGC's commands ("},
        {vmg, [](const fs::path& file) { return kFirstPlay(file) + offsetof(pgc_t, command_tbl_offset); }, 2,
         0xFFF0, "the first play PGC's commands (8 bytes"},
        {vmg, At(offsetof(vmgi_mat_t, vmgm_pgci_ut)), 4, 0xFFFF, "VMGM_PGCI_UT (8 bytes"},
        {vmg, languageUnits, 2, 100, "VMGM_PGCI_UT counts 100 language units"},
        {vmg, languageUnits, 2, 0, "VMGM_PGCI_UT's language units is empty"},
        {vmg, InTable(offsetof(vmgi_mat_t, vmgm_pgci_ut), 12), 4, 0xFFFFFFF0,
         "VMGM_PGCI_UT's language unit 1 ("},
        {vmg, kMenuTable, 2, 10000, "VMGM_PGCI_UT's language unit 1 counts 10000 PGCs"},
        {vmg, kMenuTable, 2, 9999, "VMGM_PGCI_UT's language unit 1's search pointers"},
        {vmg, [](const fs::path& file) { return kMenuTable(file) + 12; }, 4, 0x7FFFFFFF,
         "VMGM_PGCI_UT's language unit 1's PGC 1 ("},
        {vmg, At(offsetof(vmgi_mat_t, ptl_mait)), 4, 0x100, "PTL_MAIT (8 bytes"},
        {vmg, At(offsetof(vmgi_mat_t, vts_atrt)), 4, 0, "VTS_ATRT is missing"},
        {vmg, attributes, 2, 0, "VTS_ATRT's offsets is empty"},
        {vmg, attributes, 2, 0xFFFF, "VTS_ATRT's offsets (262140 bytes"},
        {vmg, InTable(offsetof(vmgi_mat_t, vts_atrt), 8), 4, 0xFFFFFF00,
         "VTS_ATRT's attributes of title set 1"},
        {vmg, At(offsetof(vmgi_mat_t, txtdt_mgi)), 4, 0x100, "TXTDT_MGI (20 bytes"},
        {vmg, InTable(offsetof(vmgi_mat_t, vmgm_c_adt), 4), 4, 0xFFFFFFFF,
         "VMGM_C_ADT ends inside its header"},
        {vmg, InTable(offsetof(vmgi_mat_t, vmgm_c_adt), 4), 4, 0xFFFFFFF0,
         "VMGM_C_ADT's cells (4294967273 bytes"},
        {vmg, InTable(offsetof(vmgi_mat_t, vmgm_vobu_admap)), 4, 0xFFFFFFFF,
         "VMGM_VOBU_ADMAP ends at 4294967295"},
        {vmg, InTable(offsetof(vmgi_mat_t, vmgm_vobu_admap)), 4, 0x7FFFFFF0, "VMGM_VOBU_ADMAP's VOBUs ("},
        {vmg, [=](const fs::path& file) { return kMenuChain(file) + offsetof(pgc_t, nr_of_programs); }, 1, 9,
         "VMGM_PGCI_UT's language unit 1's PGC 1 has 9 programs in"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_ptt_srpt), 4), 4, 0xFFFFFFF0,
         "VTS_PTT_SRPT ends at 4294967280"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_ptt_srpt), 4), 4, 0x10000,
         "VTS_PTT_SRPT's titles (65529 bytes"},
        {vts, kChapters, 2, 0, "VTS_PTT_SRPT counts 0 titles"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_ptt_srpt), 8), 4, 4,
         "VTS_PTT_SRPT's title 1 starts in the table's header"},
        {vts, InFirstEntry(kChapters, 8, 2), 2, 9, "VTS_PTT_SRPT's title 1 chapter 1 names PGC 1 program 9"},
        {vts, InFirstEntry(kChapters, 8, 2), 2, 0, "VTS_PTT_SRPT's title 1 chapter 1 names PGC 1 program 0"},
        {vts, At(offsetof(vtsi_mat_t, vts_pgcit)), 4, 0, "VTS_PGCIT is missing"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_pgcit)), 2, 10000, "VTS_PGCIT counts 10000 PGCs"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_pgcit), 12), 4, 0xFFFFFFF0, "VTS_PGCIT's PGC 1 (236 bytes"},
        {vts, [=](const fs::path& file) { return kTitleChain(file) + offsetof(pgc_t, nr_of_programs); }, 1, 9,
         "VTS_PGCIT's PGC 1 has 9 programs in 3 cells"},
        {vts, InChainTable(kTitleChain, offsetof(pgc_t, program_map_offset)), 1, 7,
         "VTS_PGCIT's PGC 1's program 1 starts at cell 7 of 3"},
        {vts, [=](const fs::path& file) { return kTitleChain(file) + offsetof(pgc_t, program_map_offset); },
         2, 0, "VTS_PGCIT's PGC 1 has programs and no program map"},
        {vts, [=](const fs::path& file) { return kTitleChain(file) + offsetof(pgc_t, program_map_offset); },
         2, 0xFFF0, "VTS_PGCIT's PGC 1's program map ("},
        {vts, [=](const fs::path& file) { return kTitleChain(file) + offsetof(pgc_t, cell_playback_offset); },
         2, 0, "VTS_PGCIT's PGC 1 has cells and no cell tables"},
        {vts, [=](const fs::path& file) { return kTitleChain(file) + offsetof(pgc_t, cell_playback_offset); },
         2, 0xFFF0, "VTS_PGCIT's PGC 1's cell playback ("},
        {vts, InChainTable(kTitleChain, offsetof(pgc_t, cell_playback_offset)), 1, 0x10,
         "VTS_PGCIT's PGC 1's cell 1 has block mode 0 and type 1"},
        {vts, [=](const fs::path& file) { return kTitleChain(file) + offsetof(pgc_t, cell_position_offset); },
         2, 0xFFF0, "VTS_PGCIT's PGC 1's cell positions ("},
        {vts, InChainTable(kTitleChain, offsetof(pgc_t, command_tbl_offset), 4), 2, 0xFFFF,
         "VTS_PGCIT's PGC 1's commands ("},
        {vts, At(offsetof(vtsi_mat_t, vtsm_pgci_ut)), 4, 0xFFFF, "VTSM_PGCI_UT (8 bytes"},
        {vts, kTimeMaps, 2, 0, "VTS_TMAPT's offsets is empty"},
        {vts, kTimeMaps, 2, 0xFFFF, "VTS_TMAPT's offsets (262140 bytes"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_tmapt), 8), 4, 0xFFFFFF00, "VTS_TMAPT's map 1 (4 bytes"},
        {vts, InFirstEntry(kTimeMaps, 8, offsetof(vts_tmap_t, nr_of_entries)), 2, 0xFFFF,
         "VTS_TMAPT's map 1's entries (262140 bytes"},
        {vts, At(offsetof(vtsi_mat_t, vts_c_adt)), 4, 0, "VTS_C_ADT is missing"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_c_adt), 4), 4, 0xFFFFFFF0,
         "VTS_C_ADT's cells (4294967273 bytes"},
        {vts, At(offsetof(vtsi_mat_t, vtsm_c_adt)), 4, 0xFFFF, "VTSM_C_ADT (8 bytes"},
        {vts, At(offsetof(vtsi_mat_t, vts_vobu_admap)), 4, 0, "VTS_VOBU_ADMAP is missing"},
        {vts, InTable(offsetof(vtsi_mat_t, vts_vobu_admap)), 4, 0xFFFFFFF0,
         "VTS_VOBU_ADMAP ends at 4294967280"},
        {vts, At(offsetof(vtsi_mat_t, vtsm_vobu_admap)), 4, 0xFFFF, "VTSM_VOBU_ADMAP (4 bytes"},
    };
    return fields;
}

// Sets the field in the .IFO file and its .BUP copy, so that neither can stand in for the other.
void SetField(const fs::path& disc, const Field& field) {
    const std::uint64_t offset = field.where(disc / "VIDEO_TS" / (std::string(field.file) + ".IFO"));
    SetInformation(disc, field.file, offset, field.size, field.value);
}

TEST(DvdInfoValidatorTest, TheTestDiscsAsAuthoredAreSound) {
    for (const char* name : {"disc", "chained", "locked", "widemenu", "timedmenu", "stillmenu", "latesound",
                             "latersound", "subtitled", "disc.iso", "cafe.iso"}) {
        SCOPED_TRACE(name);
        const auto damage = DamageOf(Fixture(name));
        EXPECT_FALSE(damage.has_value()) << damage->fault;
    }
}

// Every field of the table refuses the disc, whose information libdvdread then never parses: a damaged
// video manager as no valid volume, a damaged title set as a title set that cannot be read.
TEST(DvdInfoValidatorTest, EachFieldOutOfItsFileRefusesTheDisc) {
    const TempDir folder;
    int row = 0;
    for (const Field& field : DamagedFields()) {
        SCOPED_TRACE(std::string(field.file) + ": " + field.fault);
        const fs::path disc = InformationOf(Fixture("disc"), folder.Folder() / std::to_string(++row));
        SetField(disc, field);
        const auto damage = DamageOf(disc);
        ASSERT_TRUE(damage.has_value());
        const bool manager = std::string(field.file) == "VIDEO_TS";
        EXPECT_EQ(damage->titleSet, manager ? 0 : 1);
        EXPECT_EQ(damage->fault.rfind(std::string(field.file) + ".IFO: " + field.fault, 0), 0u)
            << damage->fault;
        EXPECT_EQ(OpenResult(disc), manager ? E_INVALIDARG : DVD_E_TITLESET_UNREADABLE);
    }
}

// The libraries parse the .IFO file whenever its header is an information file's; they read the .BUP copy
// only when the .IFO file is missing, unreadable, too short for its header or not an information file.
TEST(DvdInfoValidatorTest, TheBupCopyStandsInOnlyWhereTheLibrariesPassOverTheIfoFile) {
    const TempDir folder;
    const Field& reported = DamagedFields().front();
    struct Case {
        const char* name;
        std::vector<DamagedFile> damaged;
        bool reportedInIfo;    // the reported damage in the .IFO file
        bool reportedInBackup; // and in the .BUP copy
        std::string fault;     // empty: the disc opens
    };
    const Case cases[] = {
        {"garbage .IFO file, sound copy", {{"VIDEO_TS.IFO", Damage::Garbage}}, false, false, ""},
        {"unreadable .IFO file, sound copy", {{"VTS_01_0.IFO", Damage::Unreadable}}, false, false, ""},
        {"damaged .IFO file, sound copy", {}, true, false, "VIDEO_TS.IFO: TT_SRPT's titles"},
        {"missing .IFO file, damaged copy",
         {{"VIDEO_TS.IFO", Damage::Missing}},
         false,
         true,
         "VIDEO_TS.BUP: TT_SRPT's titles"},
        {"garbage .IFO file, damaged copy",
         {{"VIDEO_TS.IFO", Damage::Garbage}},
         false,
         true,
         "VIDEO_TS.BUP: TT_SRPT's titles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path disc = DamagedDisc(Fixture("disc"), folder.Folder() / c.name, c.damaged);
        const fs::path backup = disc / "VIDEO_TS" / "VIDEO_TS.BUP";
        const std::uint64_t offset = reported.where(backup);
        if (c.reportedInBackup) {
            WriteNumber(backup, offset, reported.size, reported.value);
        }
        if (c.reportedInIfo) {
            WriteNumber(disc / "VIDEO_TS" / "VIDEO_TS.IFO", offset, reported.size, reported.value);
        }
        const auto damage = DamageOf(disc);
        EXPECT_EQ(damage ? damage->fault.substr(0, c.fault.size()) : "", c.fault);
        EXPECT_EQ(OpenResult(disc), c.fault.empty() ? media::S_OK : E_INVALIDARG);
        if (c.fault.empty()) {
            DvdPlayback playback;
            EXPECT_EQ(playback.Open(disc.string()), media::S_OK) << "libdvdnav reads the copy";
        }
    }
}

// A file cut short: what libdvdread reads of it is its whole blocks. One shorter than its header is passed
// over for the copy; one whose tables are cut off is damaged.
TEST(DvdInfoValidatorTest, AFileCutShortIsPassedOverOrDamaged) {
    const TempDir folder;
    struct Case {
        const char* file;
        std::uintmax_t size;
        std::string fault; // empty: the disc opens
    };
    const Case cases[] = {
        {"VIDEO_TS.IFO", 1000, ""},
        {"VTS_01_0.IFO", 2047, ""},
        {"VIDEO_TS.IFO", 3000, "VIDEO_TS.IFO: TT_SRPT (8 bytes at 2048) lies outside the file of 2048 bytes"},
        {"VTS_01_0.IFO", 4100, "VTS_01_0.IFO: VTS_PGCIT (8 bytes at 4096)"},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.size) + " bytes");
        const fs::path disc = InformationOf(Fixture("disc"), folder.Folder() / std::to_string(++row));
        fs::resize_file(disc / "VIDEO_TS" / c.file, c.size);
        const auto damage = DamageOf(disc);
        EXPECT_EQ(damage ? damage->fault.substr(0, c.fault.size()) : "", c.fault);
    }
}

// An image is read through its file system as libdvdread reads it.
TEST(DvdInfoValidatorTest, ADamagedImageIsRefused) {
    const TempDir folder;
    const fs::path disc = InformationOf(Fixture("disc"), folder.Folder() / "disc");
    SetField(disc, DamagedFields().front());
    const fs::path image = DiscImage(disc, folder.Folder() / "disc.iso");
    ASSERT_FALSE(image.empty()) << "genisoimage made no image";
    const auto damage = DamageOf(image);
    ASSERT_TRUE(damage.has_value());
    EXPECT_EQ(damage->fault.rfind("VIDEO_TS.IFO: TT_SRPT's titles", 0), 0u) << damage->fault;
    EXPECT_EQ(OpenResult(image), E_INVALIDARG);
}

// How often each file of the folder was opened while `what` ran.
std::map<std::string, int> OpensDuring(const fs::path& folder, const std::function<void()>& what) {
    const int watch = inotify_init1(IN_NONBLOCK);
    EXPECT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
    what();
    std::map<std::string, int> opens;
    alignas(inotify_event) char events[4096];
    for (ssize_t got = read(watch, events, sizeof events); got > 0;
         got = read(watch, events, sizeof events)) {
        for (const char* at = events; at < events + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0) {
                ++opens[event->name];
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return opens;
}

// The libraries read the title sets the video manager counts, and the player reads each once as it opens the
// disc: a damaged title set the manager does not count is never read, and the volume label reads the video
// manager alone.
TEST(DvdInfoValidatorTest, TheTitleSetsTheVideoManagerCountsAreReadOncePerOpen) {
    const TempDir folder;
    const fs::path disc = InformationOf(Fixture("disc"), folder.Folder() / "disc");
    const fs::path files = disc / "VIDEO_TS";
    for (const char* extension : {".IFO", ".BUP"}) {
        const fs::path uncounted = files / (std::string("VTS_12_0") + extension);
        fs::copy_file(files / (std::string("VTS_01_0") + extension), uncounted);
        WriteNumber(uncounted, offsetof(vtsi_mat_t, vts_pgcit), 4, 0);
    }
    HResult hr = media::E_FAIL;
    const std::map<std::string, int> opened =
        OpensDuring(files, [&] { EXPECT_NE(DvdDiscInfo::Open(disc.string(), &hr), nullptr); });
    EXPECT_EQ(hr, media::S_OK);
    EXPECT_EQ(opened.count("VTS_12_0.IFO") + opened.count("VTS_12_0.BUP"), 0u);
    const std::map<std::string, int> labelled = OpensDuring(files, [&] { VolumeLabel(disc.string()); });
    EXPECT_EQ(labelled.count("VIDEO_TS.IFO"), 1u) << "the label is read from a DVD-Video volume";
    EXPECT_EQ(labelled.count("VTS_01_0.IFO") + labelled.count("VTS_01_0.BUP"), 0u);
}

// The navigation: commands, the links they make, the cells they enter and the tables' cross links.

// The command `number` of the chain's command table: its pre commands, then post, then cell commands.
Locate Command(Locate chain, unsigned number) {
    return InChainTable(chain, offsetof(pgc_t, command_tbl_offset), PGC_COMMAND_TBL_SIZE + 8 * (number - 1));
}

// A field of a title's entry in the title search pointers.
Locate TitleEntry(unsigned title, std::size_t field) {
    return InTable(offsetof(vmgi_mat_t, tt_srpt), TT_SRPT_SIZE + sizeof(title_info_t) * (title - 1) + field);
}

// The PGC (0) or program (2) that chapter `chapter` of the title set's first title names.
Locate ChapterEntry(unsigned chapter, std::size_t field) {
    return InFirstEntry(kChapters, 8, sizeof(ptt_info_t) * (chapter - 1) + field);
}

const Locate kFirstPlayCommand = Command(kFirstPlay, 1);
const Locate kMenuPreCommand = Command(kMenuChain, 1);
const Locate kMenuPostCommand = Command(kMenuChain, 2);
const Locate kTitlePostCommand = Command(kTitleChain, 1);
const Locate kMenuCell = InChainTable(kMenuChain, offsetof(pgc_t, cell_playback_offset));
const Locate kLanguageUnitStart = InTable(offsetof(vmgi_mat_t, vmgm_pgci_ut), PGCI_UT_SIZE + 4);

// What libdvdnav does on the damaged copy: plays it through, ends (an assertion, a crash, a navigation that
// loops for ever), or reads information the check has not checked or outside its tables, which may end it
// or not.
enum class Libraries { Play, End, ReadUnchecked };

struct NavigationRow {
    const char* disc;
    Field field;
    Libraries libraries;
};

const std::vector<NavigationRow>& NavigationRows() {
    constexpr const char* vmg = "VIDEO_TS";
    constexpr const char* vts = "VTS_01_0";
    const std::string firstPlay = "the first play PGC's pre command 1 ";
    const std::string menuPre = "VMGM_PGCI_UT's language unit 1's PGC 1's pre command 1 ";
    const std::string titlePost = "VTS_PGCIT's PGC 1's post command 1 ";
    const std::string noTitleMenu = firstPlay +
                                    "jumps to the video manager's menu 2, which the language unit "
                                    "played lacks";
    static const std::vector<NavigationRow> rows = {
        // The reported discs: the menus' PGCs read from the header of their table, or none.
        {"disc", {vmg, kLanguageUnitStart, 4, 0, noTitleMenu}, Libraries::End},
        {"disc", {vmg, kLanguageUnitStart, 4, 4, noTitleMenu}, Libraries::End},
        {"disc", {vmg, kMenuTable, 2, 0, noTitleMenu}, Libraries::End},
        // Commands of the first play, a menu's pre and post commands and a title's post command.
        {"disc",
         {vmg, kFirstPlayCommand, 8, 0x3002000000090000, firstPlay + "jumps to title 9 of 2"},
         Libraries::End},
        {"disc",
         {vmg, kFirstPlayCommand, 8, 0x3002000000000000, firstPlay + "jumps to title 0 of 2"},
         Libraries::ReadUnchecked},
        {"disc",
         {vmg, kFirstPlayCommand, 8, 0x2005000000000001,
          firstPlay + "links to chapter 1 in the first play, which has no chapters"},
         Libraries::End},
        {"disc",
         {vmg, kFirstPlayCommand, 8, 0x2004000000000005, firstPlay + "links to PGC 5 of 1"},
         Libraries::End},
        {"disc",
         {vmg, kFirstPlayCommand, 8, 0x3003000000010000,
          firstPlay + "jumps to title 1 of its title set from the first play, which does not allow it"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x2006000000000005, menuPre + "links to program 5 of 1"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x2007000000000007, menuPre + "links to cell 7 of 1"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x2001000000000004,
          menuPre + "links by sub-instruction 4, which names no link"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x2001000000000003, menuPre + "links to the cell before cell 0"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x200100000000000A,
          menuPre + "links to the next PGC, and its PGC names none"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x3008000000420000,
          menuPre +
              "calls the video manager's menu 2 from the video manager's menus, which does not allow it"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x3006000000430000,
          menuPre + "jumps to the video manager's menu 3, which the language unit played lacks"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x3006000400C00000, menuPre + "jumps to the video manager's PGC 4 of 1"},
         Libraries::End},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x3006000105830000,
          menuPre + "jumps to menu 3 of title set 5, and the disc has 1 title sets"},
         Libraries::ReadUnchecked},
        // A title set without menus: libdvdnav ends playback.
        {"disc", {vmg, kMenuPreCommand, 8, 0x3006000101830000, ""}, Libraries::Play},
        {"disc",
         {vmg, kMenuPreCommand, 8, 0x3002000000090000, menuPre + "jumps to title 9 of 2"},
         Libraries::End},
        {"timedmenu",
         {vmg, kMenuPostCommand, 8, 0x2007000000000007,
          "VMGM_PGCI_UT's language unit 1's PGC 1's post command 1 links to cell 7 of 1"},
         Libraries::End},
        // A cell in a block entered at its middle only has libdvdnav log, unless it is left: a held menu is
        // left by its buttons' jumps, a timed one when its time is up.
        {"disc", {vmg, kMenuCell, 1, 0x80, ""}, Libraries::Play},
        {"timedmenu",
         {vmg, kMenuCell, 1, 0x80,
          "VMGM_PGCI_UT's language unit 1's PGC 1's cell 1 has block mode 2 and type 0"},
         Libraries::End},
        // Titles whose title set lacks them or their chapters: their buttons end playback.
        {"disc", {vmg, TitleEntry(2, offsetof(title_info_t, vts_ttn)), 1, 5, ""}, Libraries::Play},
        {"disc", {vmg, TitleEntry(1, offsetof(title_info_t, nr_of_ptts)), 2, 3000, ""}, Libraries::Play},
        {"disc",
         {vmg, TitleEntry(1, offsetof(title_info_t, title_set_nr)), 1, 5,
          "TT_SRPT's title 1 lies in title set 5 of 1"},
         Libraries::ReadUnchecked},
        {"disc",
         {vts, kTitlePostCommand, 8, 0x3008000701C00000, titlePost + "calls the video manager's PGC 7 of 1"},
         Libraries::End},
        {"disc",
         {vts, kTitlePostCommand, 8, 0x3006000000000000,
          titlePost + "jumps to the first play from a title, which does not allow it"},
         Libraries::End},
        {"disc",
         {vts, kTitlePostCommand, 8, 0x3002000000010000,
          titlePost + "jumps to title 1 from a title, which does not allow it"},
         Libraries::End},
        {"disc",
         {vts, kTitlePostCommand, 8, 0x2004000000000005, titlePost + "links to PGC 5 of 2"},
         Libraries::End},
        {"disc", {vts, kTitlePostCommand, 8, 0x3003000000090000, ""}, Libraries::Play},
        {"disc", {vts, kTitlePostCommand, 8, 0x2005000000000009, ""}, Libraries::Play},
        // Chapters naming a PGC the title set lacks are refused by libdvdnav, unless a title's first; one
        // past
        // the last program plays the PGC's end.
        {"disc", {vts, ChapterEntry(3, 0), 2, 0, ""}, Libraries::Play},
        {"disc", {vts, ChapterEntry(2, 0), 2, 99, ""}, Libraries::Play},
        {"disc",
         {vts, ChapterEntry(1, 0), 2, 99, "VTS_PTT_SRPT's title 1 chapter 1 names PGC 99 of 2"},
         Libraries::End},
        {"disc", {vts, ChapterEntry(3, 2), 2, 4, ""}, Libraries::Play},
        {"disc",
         {vts, ChapterEntry(3, 2), 2, 5, "VTS_PTT_SRPT's title 1 chapter 3 names PGC 1 program 5"},
         Libraries::End},
    };
    return rows;
}

fs::path DamagedCopy(const fs::path& folder, int row, const NavigationRow& damage) {
    const fs::path disc = DamagedDisc(Fixture(damage.disc), folder / std::to_string(row), {});
    SetField(disc, damage.field);
    return disc;
}

std::string RowName(const NavigationRow& row) {
    char value[24];
    std::snprintf(value, sizeof value, "%llX", static_cast<unsigned long long>(row.field.value));
    return std::string(row.disc) + " " + row.field.file + " set to " + value + ": " +
           (row.field.fault.empty() ? "plays" : row.field.fault);
}

// The check finds what libdvdnav would end on, in the file it is in; it refuses a damaged video manager as no
// valid volume, a damaged title set as one that cannot be read. What libdvdnav handles itself plays.
TEST(DvdInfoValidatorTest, TheNavigationLibdvdnavEndsOnIsRefusedAndWhatItHandlesPlays) {
    const TempDir folder;
    int number = 0;
    for (const NavigationRow& row : NavigationRows()) {
        SCOPED_TRACE(RowName(row));
        const fs::path disc = DamagedCopy(folder.Folder(), ++number, row);
        const auto damage = DamageOf(disc);
        if (row.field.fault.empty()) {
            EXPECT_FALSE(damage.has_value()) << damage->fault;
            EXPECT_EQ(OpenResult(disc), media::S_OK);
            continue;
        }
        ASSERT_TRUE(damage.has_value());
        const bool manager = std::string(row.field.file) == "VIDEO_TS";
        EXPECT_EQ(damage->titleSet, manager ? 0 : 1);
        EXPECT_EQ(damage->fault, std::string(row.field.file) + ".IFO: " + row.field.fault);
        EXPECT_EQ(OpenResult(disc), manager ? E_INVALIDARG : DVD_E_TITLESET_UNREADABLE);
    }
}

// libdvdnav alone, in a process of its own, on each test disc and on each damaged copy: what it plays through
// the check lets play; what ends it, the check refuses.
TEST(DvdInfoValidatorTest, TheCheckRefusesExactlyWhatEndsTheLibraries) {
    for (const char* name : {"disc", "chained", "locked", "widemenu", "timedmenu", "stillmenu", "latesound",
                             "latersound", "subtitled"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(LibrariesPlay(Fixture(name)));
    }
    const TempDir folder;
    int number = 0;
    for (const NavigationRow& row : NavigationRows()) {
        SCOPED_TRACE(RowName(row));
        const fs::path disc = DamagedCopy(folder.Folder(), ++number, row);
        EXPECT_EQ(DamageOf(disc).has_value(), row.libraries != Libraries::Play);
        if (row.libraries != Libraries::ReadUnchecked) {
            EXPECT_EQ(LibrariesPlay(disc.string()), row.libraries == Libraries::Play);
        }
    }
}

// The chapters a title is listed with are those its title set's chapter table holds for it and that name a
// PGC it has: a title whose title set has no such title has none, one claiming 3000 has what is there.
TEST(DvdInfoValidatorTest, ATitleHasTheChaptersThatCanBePlayed) {
    const TempDir folder;
    const Locate secondTitle = TitleEntry(2, offsetof(title_info_t, vts_ttn));
    const Locate firstChapters = TitleEntry(1, offsetof(title_info_t, nr_of_ptts));
    struct Case {
        const char* name;
        std::optional<Field> damage;
        std::uint32_t title;
        std::uint32_t chapters;
    };
    const Case cases[] = {
        {"as authored, title 1", std::nullopt, 1, 3},
        {"as authored, title 2", std::nullopt, 2, 2},
        {"title 2 past its title set's titles", Field{"VIDEO_TS", secondTitle, 1, 5, ""}, 2, 0},
        {"title 1 claiming 3000 chapters", Field{"VIDEO_TS", firstChapters, 2, 3000, ""}, 1, 3},
        {"chapter 3 naming PGC 0", Field{"VTS_01_0", ChapterEntry(3, 0), 2, 0, ""}, 1, 2},
        {"chapter 2 naming PGC 99", Field{"VTS_01_0", ChapterEntry(2, 0), 2, 99, ""}, 1, 1},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path disc = DamagedDisc(Fixture("disc"), folder.Folder() / std::to_string(++number), {});
        if (c.damage) {
            SetField(disc, *c.damage);
        }
        HResult hr = media::E_FAIL;
        const std::unique_ptr<DvdDiscInfo> info = DvdDiscInfo::Open(disc.string(), &hr);
        ASSERT_NE(info, nullptr);
        std::uint32_t chapters = 0;
        EXPECT_EQ(info->ChapterCount(c.title, &chapters), media::S_OK);
        EXPECT_EQ(chapters, c.chapters);
    }
}

} // namespace
} // namespace plat::dvd::test
