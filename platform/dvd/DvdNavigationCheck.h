#pragma once
// What libdvdnav's machine does with a disc's navigation, checked on the information libdvdread parsed from
// files whose tables lie in place (DvdInfoValidator): the commands of every program chain (the first play,
// the menus of each language unit, the titles) and of menu buttons, the links they make, and the cells a
// chain or a chapter enters. The machine ends the process (an assertion) or reads outside its tables where a
// link names a program chain, program, cell, title or menu that is not there, or is made in a domain that
// does not allow it, where it enters a cell of a malformed block, and it loops for ever on an undefined
// link. What it handles itself is no damage: a link to a title or chapter it cannot play ends playback, a
// chapter that names no program chain is refused, a program one past the chain's last plays its end, a cell
// of a malformed block that is never left only has it log.
#include "platform/dvd/DvdCommand.h"
#include "platform/dvd/DvdInfoValidator.h"
#include "platform/dvd/DvdTypes.h"

#include <dvdread/ifo_types.h>

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace plat::dvd {

class DvdNavigationCheck {
public:
    // Where a button's command runs.
    struct Place {
        DvdDomain domain = DvdDomain::FirstPlay;
        int titleSet = 0;        // of a title set's menu or title
        unsigned chain = 0;      // the PGC's number in its domain's table; 0: every PGC playing the block
        unsigned program = 0;    // 0: the program of the block's cell
        std::uint32_t block = 0; // of the navigation packet, in the domain's video
    };

    // manager: the video manager's information; titleSets: that of each title set it counts (index: the
    // number, 0 unused), null for one that cannot be read; files: the file each was read from (index 0: the
    // manager's), which faults name.
    DvdNavigationCheck(const ifo_handle_t& manager, std::vector<const ifo_handle_t*> titleSets,
                       std::vector<std::string> files);

    // The first damage of the disc's navigation; nothing when libdvdnav may play it.
    std::optional<DvdInfoValidator::Damage> FindDamage() const;
    // Why the button's command must not run at the place; empty when it may.
    std::string ButtonFault(std::span<const std::uint8_t, DvdCommand::kSize> command, unsigned button,
                            const Place& place) const;

private:
    // A program chain and where its commands run.
    struct Chain {
        const pgc_t* pgc = nullptr;
        DvdDomain domain = DvdDomain::FirstPlay;
        int titleSet = 0;
        const pgcit_t* table = nullptr; // the table its links to PGCs index
        std::string name;
    };
    // What the chain plays as a command of it runs: its program and cell, 0 for none.
    struct Moment {
        unsigned program = 0;
        unsigned cell = 0;
        std::string name;
    };

    std::string ManagerFault() const;
    std::string TitleSetFault(int titleSet) const;
    std::string MenusFault(const pgci_ut_t* menus, DvdDomain domain, int titleSet, const char* table) const;
    std::string ChaptersFault(const ifo_handle_t& titleSet) const;
    std::string ChainFault(const Chain& chain) const;
    std::string CommandsFault(const Chain& chain) const;
    std::string EnteredCellsFault(const Chain& chain) const;
    std::string CommandFault(std::span<const std::uint8_t, DvdCommand::kSize> command, const Chain& chain,
                             const Moment& moment) const;
    // Why the link must not be made; empty when it may.
    std::string LinkFault(const DvdCommand::Target& target, const Chain& chain, const Moment& moment) const;
    std::string LocalLinkFault(const DvdCommand::Target& target, const Chain& chain,
                               const Moment& moment) const;
    std::string JumpFault(const DvdCommand::Target& target, const Chain& chain) const;
    std::string MenuFault(const ifo_handle_t* information, unsigned menu, const std::string& whose) const;
    std::string FirstPlayFault() const;
    // Why entering the chain's cell ends the machine; empty when it does not.
    static std::string CellFault(const pgc_t& pgc, unsigned cell);
    // The cells of the chain that playing it may enter.
    std::set<unsigned> EnteredCells(const Chain& chain) const;
    static unsigned ProgramOf(const pgc_t& pgc, unsigned cell);
    // The menus libdvdnav plays of the information's language units: its default menu language's, else the
    // first unit's.
    static const pgcit_t* PlayedMenus(const ifo_handle_t* information);
    const ifo_handle_t* TitleSet(int number) const;
    // The PGCs a button's command may run in.
    std::vector<Chain> ButtonChains(const Place& place) const;
    // The cell of the PGC that plays the block; 0 for none.
    static unsigned CellAt(const pgc_t& pgc, std::uint32_t block);

    const ifo_handle_t& manager_;
    std::vector<const ifo_handle_t*> titleSets_;
    std::vector<std::string> files_;
};

} // namespace plat::dvd
