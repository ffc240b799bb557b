#pragma once
// Checks a disc's information files (VIDEO_TS.IFO, VTS_nn_0.IFO and their .BUP copies) as raw bytes before
// libdvdread and libdvdnav parse them. Those libraries follow the tables' offsets, ends and counts as the
// file states them, with sizes that wrap at 2^32, and a damaged file corrupts their memory. A file is
// sound when every table they follow (title search pointers, program chain tables with each chain's
// command, program and cell tables, menu language units, parental management, title set attributes, text
// data, cell address tables, VOBU address maps, time maps and chapter search pointers) lies inside the
// file and the video manager counts no more title sets than a disc can have. What the navigation those
// tables hold does is checked once they are parsed (DvdNavigationCheck).
#include <dvdread/dvd_reader.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plat::dvd {

class DvdInfoValidator {
public:
    // What the libraries take a file for: they parse one whose header names the video manager or a title
    // set, and pass over any other (to the .BUP copy).
    enum class Kind { None, VideoManager, TitleSet };

    // A damaged information file the libraries would parse: the number of its title set (0: the video
    // manager) and what is wrong.
    struct Damage {
        int titleSet = 0;
        std::string fault;
    };

    // Checks one file: its bytes as libdvdread reads them (whole blocks).
    explicit DvdInfoValidator(std::span<const std::uint8_t> file);

    Kind FileKind() const { return kind_; }
    // Empty for a file of no kind or a sound one; else the first table found out of place.
    const std::string& Fault() const { return fault_; }
    bool Sound() const { return kind_ != Kind::None && fault_.empty(); }

    // What FindDamage reads: the video manager's information alone, or with that of each title set it counts.
    enum class Scope { Manager, Disc };
    struct Findings {
        std::optional<Damage> damage; // nothing when the libraries may parse every file
        // The file the libraries parse for the video manager (index 0) and each title set read (index: its
        // number): the .IFO file, or its .BUP copy; empty for one that can be read neither way.
        std::vector<std::string> files;
    };

    // Reads the disc's information files raw and checks each one the libraries would parse: the .IFO file
    // when its header is an information file's, else the .BUP copy.
    static Findings FindDamage(dvd_reader_t* reader, Scope scope = Scope::Disc);

private:
    // Checks the title set's file the libraries parse, records it in the findings and answers its bytes;
    // none when it is damaged or when neither file can be parsed.
    static std::vector<std::uint8_t> CheckFile(dvd_reader_t* reader, int titleSet, Findings& findings);

    // Whether the bytes lie inside the file; records the fault when not.
    bool Need(std::uint64_t offset, std::uint64_t length, const std::string& what);
    // The same for a read libdvdread makes without looking at its length: reading nothing fails it.
    bool NeedSome(std::uint64_t offset, std::uint64_t length, const std::string& what);
    // Whether a table libdvdread cannot do without is there.
    bool Present(std::uint32_t sector, const char* what);
    bool Fail(const std::string& fault);
    std::uint8_t U8(std::uint64_t offset) const { return file_[offset]; }
    std::uint16_t U16(std::uint64_t offset) const;
    std::uint32_t U32(std::uint64_t offset) const;

    void CheckManager();
    void CheckTitleSet();
    void CheckTitleSearchPointers(std::uint32_t sector);
    void CheckParentalManagement(std::uint32_t sector);
    void CheckTitleSetAttributes(std::uint32_t sector);
    void CheckMenuLanguageUnits(std::uint32_t sector, const char* what);
    void CheckChainTable(std::uint64_t offset, const std::string& what);
    void CheckChain(std::uint64_t offset, const std::string& what);
    void CheckCommands(std::uint64_t offset, const std::string& what);
    void CheckCells(std::uint64_t chain, unsigned programs, unsigned cells, const std::string& what);
    void CheckChapterSearchPointers(std::uint32_t sector);
    void CheckTimeMaps(std::uint32_t sector);
    void CheckCellAddresses(std::uint32_t sector, const char* what);
    void CheckVobuAddresses(std::uint32_t sector, const char* what);

    std::span<const std::uint8_t> file_;
    Kind kind_ = Kind::None;
    std::string fault_;
};

} // namespace plat::dvd
