#include "platform/dvd/DvdNavigationCheck.h"

#include <utility>

namespace plat::dvd {

namespace {

using Link = DvdCommand::Link;

// libdvdnav plays the menus of the language unit of its menu language, English until a player chooses
// another (this one does not), else those of the first unit.
constexpr std::uint16_t kMenuLanguage = 'e' << 8 | 'n';
// A menu's PGC is found by its entry id: the menu's number with the entry flag.
constexpr std::uint8_t kEntryFlag = 0x80;
constexpr std::uint8_t kInfiniteStill = 0xFF;

std::string Number(unsigned value) {
    return std::to_string(value);
}

unsigned Chains(const pgcit_t* table) {
    return table != nullptr && table->pgci_srp != nullptr ? table->nr_of_pgci_srp : 0;
}

const pgc_t* ChainAt(const pgcit_t* table, unsigned number) {
    return number >= 1 && number <= Chains(table) ? table->pgci_srp[number - 1].pgc : nullptr;
}

bool HasMenu(const pgcit_t* table, unsigned menu) {
    for (unsigned chain = 0; chain < Chains(table); ++chain) {
        if (table->pgci_srp[chain].entry_id == (menu | kEntryFlag)) {
            return true;
        }
    }
    return false;
}

unsigned Programs(const pgc_t& pgc) {
    return pgc.program_map != nullptr ? pgc.nr_of_programs : 0;
}

unsigned Cells(const pgc_t& pgc) {
    return pgc.cell_playback != nullptr ? pgc.nr_of_cells : 0;
}

const char* DomainName(DvdDomain domain) {
    switch (domain) {
    case DvdDomain::FirstPlay:
        return "the first play";
    case DvdDomain::VideoManagerMenu:
        return "the video manager's menus";
    case DvdDomain::VideoTitleSetMenu:
        return "a title set's menus";
    default:
        return "a title";
    }
}

// What a jump or call does, for its faults.
std::string Describe(const DvdCommand::Target& target) {
    switch (target.link) {
    case Link::JumpTitle:
        return "jumps to title " + Number(target.first);
    case Link::JumpTitleSetTitle:
        return "jumps to title " + Number(target.first) + " of its title set";
    case Link::JumpTitleSetChapter:
        return "jumps to chapter " + Number(target.second) + " of title " + Number(target.first) +
               " of its title set";
    case Link::JumpFirstPlay:
        return "jumps to the first play";
    case Link::JumpManagerMenu:
        return "jumps to the video manager's menu " + Number(target.first);
    case Link::JumpTitleSetMenu:
        return "jumps to menu " + Number(target.third) +
               (target.first != 0 ? " of title set " + Number(target.first)
                                  : std::string(" of its title set"));
    case Link::JumpManagerChain:
        return "jumps to the video manager's PGC " + Number(target.first);
    case Link::CallFirstPlay:
        return "calls the first play";
    case Link::CallManagerMenu:
        return "calls the video manager's menu " + Number(target.first);
    case Link::CallTitleSetMenu:
        return "calls menu " + Number(target.first) + " of its title set";
    default:
        return "calls the video manager's PGC " + Number(target.first);
    }
}

// The domains libdvdnav lets a jump or call be made from.
bool Allowed(Link link, DvdDomain domain) {
    switch (link) {
    case Link::JumpTitle:
        return domain == DvdDomain::FirstPlay || domain == DvdDomain::VideoManagerMenu;
    case Link::JumpTitleSetTitle:
    case Link::JumpTitleSetChapter:
        return domain == DvdDomain::VideoTitleSetMenu || domain == DvdDomain::Title;
    case Link::JumpFirstPlay:
        return domain == DvdDomain::VideoManagerMenu || domain == DvdDomain::VideoTitleSetMenu;
    case Link::JumpManagerMenu:
    case Link::JumpManagerChain:
    case Link::JumpTitleSetMenu:
        return domain != DvdDomain::Title;
    default: // calls leave a title
        return domain == DvdDomain::Title;
    }
}

} // namespace

DvdNavigationCheck::DvdNavigationCheck(const ifo_handle_t& manager,
                                       std::vector<const ifo_handle_t*> titleSets,
                                       std::vector<std::string> files)
    : manager_(manager), titleSets_(std::move(titleSets)), files_(std::move(files)) {}

std::optional<DvdInfoValidator::Damage> DvdNavigationCheck::FindDamage() const {
    if (const std::string fault = ManagerFault(); !fault.empty()) {
        return DvdInfoValidator::Damage{0, files_[0] + ": " + fault};
    }
    for (int number = 1; static_cast<std::size_t>(number) < titleSets_.size(); ++number) {
        if (const std::string fault = TitleSetFault(number); !fault.empty()) {
            return DvdInfoValidator::Damage{number, files_[number] + ": " + fault};
        }
    }
    return std::nullopt;
}

std::string DvdNavigationCheck::ButtonFault(std::span<const std::uint8_t, DvdCommand::kSize> command,
                                            unsigned button, const Place& place) const {
    const std::string name = "button " + Number(button) + "'s command";
    const std::optional<DvdCommand::Target> target = DvdCommand(command).Makes();
    if (!target) {
        return {};
    }
    const std::vector<Chain> chains = ButtonChains(place);
    if (chains.empty()) {
        return name + " runs in a PGC the disc does not have";
    }
    for (const Chain& chain : chains) {
        const unsigned cell = CellAt(*chain.pgc, place.block);
        const Moment moment{place.program != 0 ? place.program : ProgramOf(*chain.pgc, cell), cell, name};
        if (std::string fault = LinkFault(*target, chain, moment); !fault.empty()) {
            return name + " " + fault;
        }
    }
    return {};
}

std::vector<DvdNavigationCheck::Chain> DvdNavigationCheck::ButtonChains(const Place& place) const {
    const pgcit_t* managerMenus = PlayedMenus(&manager_);
    if (place.domain == DvdDomain::FirstPlay) {
        const pgc_t* firstPlay =
            manager_.first_play_pgc != nullptr ? manager_.first_play_pgc : ChainAt(managerMenus, 1);
        return firstPlay != nullptr ? std::vector{Chain{firstPlay, place.domain, 0, managerMenus, {}}}
                                    : std::vector<Chain>{};
    }
    const ifo_handle_t* titleSet =
        place.domain == DvdDomain::VideoManagerMenu ? &manager_ : TitleSet(place.titleSet);
    const pgcit_t* table = titleSet == nullptr                ? nullptr
                           : place.domain == DvdDomain::Title ? titleSet->vts_pgcit
                                                              : PlayedMenus(titleSet);
    std::vector<Chain> chains;
    for (unsigned number = 1; number <= Chains(table); ++number) {
        const pgc_t* pgc = ChainAt(table, number);
        if (place.chain != 0 ? number == place.chain : CellAt(*pgc, place.block) != 0) {
            chains.push_back(Chain{pgc, place.domain, place.titleSet, table, {}});
        }
    }
    return chains;
}

unsigned DvdNavigationCheck::CellAt(const pgc_t& pgc, std::uint32_t block) {
    for (unsigned cell = 1; cell <= Cells(pgc); ++cell) {
        const cell_playback_t& playback = pgc.cell_playback[cell - 1];
        if (block >= playback.first_sector && block <= playback.last_sector) {
            return cell;
        }
    }
    return 0;
}

std::string DvdNavigationCheck::ManagerFault() const {
    const pgcit_t* menus = PlayedMenus(&manager_);
    if (manager_.first_play_pgc != nullptr) {
        const Chain firstPlay{manager_.first_play_pgc, DvdDomain::FirstPlay, 0, menus, "the first play PGC"};
        if (std::string fault = ChainFault(firstPlay); !fault.empty()) {
            return fault;
        }
    } else if (ChainAt(menus, 1) == nullptr) {
        // libdvdnav starts a disc without a first play PGC at the menus' first PGC.
        return "there is no first play PGC, and no menu PGC to start from";
    }
    if (std::string fault = MenusFault(manager_.pgci_ut, DvdDomain::VideoManagerMenu, 0, "VMGM_PGCI_UT");
        !fault.empty()) {
        return fault;
    }
    // libdvdread reads the information of a title set the video manager does not count unchecked.
    const unsigned titleSets = static_cast<unsigned>(titleSets_.size() - 1);
    for (unsigned title = 0; title < manager_.tt_srpt->nr_of_srpts; ++title) {
        if (const unsigned titleSet = manager_.tt_srpt->title[title].title_set_nr; titleSet > titleSets) {
            return "TT_SRPT's title " + Number(title + 1) + " lies in title set " + Number(titleSet) +
                   " of " + Number(titleSets);
        }
    }
    return {};
}

std::string DvdNavigationCheck::TitleSetFault(int number) const {
    const ifo_handle_t* titleSet = TitleSet(number);
    if (titleSet == nullptr) {
        return {}; // what cannot be read is told as such when playback reaches it
    }
    for (unsigned chain = 1; chain <= Chains(titleSet->vts_pgcit); ++chain) {
        const Chain title{ChainAt(titleSet->vts_pgcit, chain), DvdDomain::Title, number, titleSet->vts_pgcit,
                          "VTS_PGCIT's PGC " + Number(chain)};
        if (std::string fault = ChainFault(title); !fault.empty()) {
            return fault;
        }
    }
    if (std::string fault =
            MenusFault(titleSet->pgci_ut, DvdDomain::VideoTitleSetMenu, number, "VTSM_PGCI_UT");
        !fault.empty()) {
        return fault;
    }
    return ChaptersFault(*titleSet);
}

std::string DvdNavigationCheck::MenusFault(const pgci_ut_t* menus, DvdDomain domain, int titleSet,
                                           const char* table) const {
    if (menus == nullptr || menus->lu == nullptr) {
        return {};
    }
    for (unsigned unit = 0; unit < menus->nr_of_lus; ++unit) {
        const pgcit_t* chains = menus->lu[unit].pgcit;
        for (unsigned chain = 1; chain <= Chains(chains); ++chain) {
            const Chain menu{ChainAt(chains, chain), domain, titleSet, chains,
                             std::string(table) + "'s language unit " + Number(unit + 1) + "'s PGC " +
                                 Number(chain)};
            if (std::string fault = ChainFault(menu); !fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

// A chapter plays its PGC from its program: one past the last plays the PGC's end. libdvdnav refuses a
// chapter naming a PGC the title set does not have; but a title whose first chapter names none cannot be
// entered, and a jump there stops playback with libdvdnav's machine left in a title with a menu's PGC, which
// it ends on later. Going back from a PGC's first program plays the last of the PGC before it.
std::string DvdNavigationCheck::ChaptersFault(const ifo_handle_t& titleSet) const {
    const vts_ptt_srpt_t& chapters = *titleSet.vts_ptt_srpt;
    for (unsigned title = 0; title < chapters.nr_of_srpts; ++title) {
        for (unsigned chapter = 0; chapter < chapters.title[title].nr_of_ptts; ++chapter) {
            const ptt_info_t entry = chapters.title[title].ptt[chapter];
            const pgc_t* pgc = ChainAt(titleSet.vts_pgcit, entry.pgcn);
            const std::string named = "VTS_PTT_SRPT's title " + Number(title + 1) + " chapter " +
                                      Number(chapter + 1) + " names PGC ";
            if (pgc == nullptr && chapter == 0) {
                return named + Number(entry.pgcn) + " of " + Number(Chains(titleSet.vts_pgcit));
            }
            if (pgc != nullptr && (entry.pgn == 0 || entry.pgn > Programs(*pgc) + 1)) {
                return named + Number(entry.pgcn) + " program " + Number(entry.pgn);
            }
        }
    }
    for (unsigned chain = 1; chain <= Chains(titleSet.vts_pgcit); ++chain) {
        const unsigned previous = ChainAt(titleSet.vts_pgcit, chain)->prev_pgc_nr;
        if (const pgc_t* pgc = ChainAt(titleSet.vts_pgcit, previous); pgc != nullptr && Programs(*pgc) == 0) {
            return "VTS_PGCIT's PGC " + Number(chain) + "'s previous PGC " + Number(previous) +
                   " has no programs";
        }
    }
    return {};
}

std::string DvdNavigationCheck::ChainFault(const Chain& chain) const {
    const pgc_t& pgc = *chain.pgc;
    if (pgc.nr_of_programs > 0 && pgc.program_map == nullptr) {
        return chain.name + " has programs and no program map";
    }
    if (pgc.nr_of_cells > 0 && pgc.cell_playback == nullptr) {
        return chain.name + " has cells and no cell tables";
    }
    if (Programs(pgc) > Cells(pgc)) {
        return chain.name + " has " + Number(Programs(pgc)) + " programs in " + Number(Cells(pgc)) + " cells";
    }
    for (unsigned program = 0; program < Programs(pgc); ++program) {
        if (const unsigned cell = pgc.program_map[program]; cell == 0 || cell > Cells(pgc)) {
            return chain.name + "'s program " + Number(program + 1) + " starts at cell " + Number(cell) +
                   " of " + Number(Cells(pgc));
        }
    }
    if (std::string fault = EnteredCellsFault(chain); !fault.empty()) {
        return fault;
    }
    return CommandsFault(chain);
}

// Pre commands run before the chain plays anything, post commands after its last program, a cell's command
// as the cell ends.
std::string DvdNavigationCheck::CommandsFault(const Chain& chain) const {
    const pgc_t& pgc = *chain.pgc;
    const pgc_command_tbl_t* commands = pgc.command_tbl;
    if (commands == nullptr) {
        return {};
    }
    const auto run = [&](const vm_cmd_t* list, unsigned count, const Moment& moment) {
        for (unsigned index = 0; index < count; ++index) {
            Moment numbered = moment;
            numbered.name += " " + Number(index + 1);
            if (std::string fault = CommandFault(list[index].bytes, chain, numbered); !fault.empty()) {
                return fault;
            }
        }
        return std::string();
    };
    const unsigned programs = Programs(pgc);
    if (std::string fault = run(commands->pre_cmds, commands->nr_of_pre, {1, 0, "pre command"});
        !fault.empty()) {
        return fault;
    }
    if (std::string fault = run(commands->post_cmds, commands->nr_of_post,
                                {programs + 1, programs > 0 ? Cells(pgc) : 0, "post command"});
        !fault.empty()) {
        return fault;
    }
    for (unsigned cell = 1; cell <= Cells(pgc); ++cell) {
        const unsigned number = pgc.cell_playback[cell - 1].cell_cmd_nr;
        if (number >= 1 && number <= commands->nr_of_cell) { // libdvdnav passes over others
            const Moment moment{ProgramOf(pgc, cell), cell, "cell " + Number(cell) + "'s command"};
            if (std::string fault = run(&commands->cell_cmds[number - 1], 1, moment); !fault.empty()) {
                return fault;
            }
        }
    }
    return {};
}

std::string DvdNavigationCheck::CommandFault(std::span<const std::uint8_t, DvdCommand::kSize> command,
                                             const Chain& chain, const Moment& moment) const {
    const std::optional<DvdCommand::Target> target = DvdCommand(command).Makes();
    const std::string fault = target ? LinkFault(*target, chain, moment) : std::string();
    return fault.empty() ? fault : chain.name + "'s " + moment.name + " " + fault;
}

std::string DvdNavigationCheck::LinkFault(const DvdCommand::Target& target, const Chain& chain,
                                          const Moment& moment) const {
    switch (target.link) {
    case Link::NoLink:
    case Link::TopChain:
    case Link::TailChain:
    case Link::Resume: // without a title left, libdvdnav ends playback
    case Link::Exit:
        return {};
    case Link::Undefined:
        return "links by sub-instruction " + Number(target.first) + ", which names no link";
    case Link::Chapter:
        return chain.domain == DvdDomain::Title ? std::string()
                                                : "links to chapter " + Number(target.first) + " in " +
                                                      DomainName(chain.domain) + ", which has no chapters";
    case Link::TopCell:
    case Link::NextCell:
    case Link::PreviousCell:
    case Link::TopProgram:
    case Link::NextProgram:
    case Link::PreviousProgram:
    case Link::NextChain:
    case Link::PreviousChain:
    case Link::GoUpChain:
    case Link::Chain:
    case Link::Program:
    case Link::Cell:
        return LocalLinkFault(target, chain, moment);
    default:
        return JumpFault(target, chain);
    }
}

// Links within the chain move its program or cell: a cell must be entered whole, from one that was
// played; a program past the one after the last, or before the first, ends libdvdnav.
std::string DvdNavigationCheck::LocalLinkFault(const DvdCommand::Target& target, const Chain& chain,
                                               const Moment& moment) const {
    const pgc_t& pgc = *chain.pgc;
    const unsigned programs = Programs(pgc);
    const unsigned cells = Cells(pgc);
    const auto enters = [&](unsigned cell) {
        const std::string fault = cell <= cells ? CellFault(pgc, cell) : std::string();
        return fault.empty() ? fault : "links to cell " + Number(cell) + ", which " + fault;
    };
    switch (target.link) {
    case Link::TopCell:
        return moment.cell == 0 ? "links to the start of the cell before one is played" : enters(moment.cell);
    case Link::NextCell:
        return enters(moment.cell + 1);
    case Link::PreviousCell:
        return moment.cell <= 1 ? "links to the cell before cell " + Number(moment.cell)
                                : enters(moment.cell - 1);
    case Link::TopProgram:
        return moment.program == 0 ? "links to the start of program 0" : std::string();
    case Link::NextProgram:
        return moment.program + 1 > programs + 1
                   ? "links to program " + Number(moment.program + 1) + " of " + Number(programs)
                   : std::string();
    case Link::PreviousProgram:
        return moment.program <= 1 ? "links to the program before program " + Number(moment.program)
                                   : std::string();
    case Link::NextChain:
        return pgc.next_pgc_nr == 0 ? "links to the next PGC, and its PGC names none" : std::string();
    case Link::PreviousChain:
        return pgc.prev_pgc_nr == 0 ? "links to the previous PGC, and its PGC names none" : std::string();
    case Link::GoUpChain:
        return pgc.goup_pgc_nr == 0 ? "links to the PGC above, and its PGC names none" : std::string();
    case Link::Chain:
        return ChainAt(chain.table, target.first) == nullptr
                   ? "links to PGC " + Number(target.first) + " of " + Number(Chains(chain.table))
                   : std::string();
    case Link::Program:
        return target.first == 0 || target.first > programs + 1
                   ? "links to program " + Number(target.first) + " of " + Number(programs)
                   : std::string();
    default: // a cell
        return target.first == 0 || target.first > cells + 1
                   ? "links to cell " + Number(target.first) + " of " + Number(cells)
                   : enters(target.first);
    }
}

// Jumps and calls are allowed from some domains only; a title, a menu of the video manager or of a title set,
// or a PGC of the video manager's menus they name must be there. A title set the disc does not count would
// be read unchecked. A jump to a title or chapter libdvdnav cannot play ends playback.
std::string DvdNavigationCheck::JumpFault(const DvdCommand::Target& target, const Chain& chain) const {
    if (!Allowed(target.link, chain.domain)) {
        return Describe(target) + " from " + DomainName(chain.domain) + ", which does not allow it";
    }
    const unsigned titleSets = static_cast<unsigned>(titleSets_.size() - 1);
    switch (target.link) {
    case Link::JumpTitle:
        return target.first == 0 || target.first > manager_.tt_srpt->nr_of_srpts
                   ? Describe(target) + " of " + Number(manager_.tt_srpt->nr_of_srpts)
                   : std::string();
    case Link::JumpManagerMenu:
    case Link::CallManagerMenu:
        return MenuFault(&manager_, target.first, Describe(target));
    case Link::CallTitleSetMenu:
        return MenuFault(TitleSet(chain.titleSet), target.first, Describe(target));
    case Link::JumpTitleSetMenu: {
        const int titleSet = target.first != 0 ? static_cast<int>(target.first) : chain.titleSet;
        if (target.first == 0 && chain.domain != DvdDomain::VideoTitleSetMenu) {
            return Describe(target) + " from " + DomainName(chain.domain) + ", which does not allow it";
        }
        if (chain.domain == DvdDomain::VideoTitleSetMenu && titleSet != chain.titleSet) {
            return Describe(target) + " from another title set's menus, which does not allow it";
        }
        if (target.first > titleSets) {
            return Describe(target) + ", and the disc has " + Number(titleSets) + " title sets";
        }
        return MenuFault(TitleSet(titleSet), target.third, Describe(target));
    }
    case Link::JumpManagerChain:
    case Link::CallManagerChain:
        return manager_.pgci_ut != nullptr && ChainAt(PlayedMenus(&manager_), target.first) == nullptr
                   ? Describe(target) + " of " + Number(Chains(PlayedMenus(&manager_)))
                   : std::string();
    default: // jumps within a title set end playback where they find nothing; the first play is there
        return {};
    }
}

// A jump to menus that are not there ends playback; to a menu their language unit lacks, libdvdnav.
std::string DvdNavigationCheck::MenuFault(const ifo_handle_t* information, unsigned menu,
                                          const std::string& jump) const {
    if (information == nullptr || information->pgci_ut == nullptr) {
        return {};
    }
    return HasMenu(PlayedMenus(information), menu) ? std::string()
                                                   : jump + ", which the language unit played lacks";
}

std::string DvdNavigationCheck::EnteredCellsFault(const Chain& chain) const {
    for (const unsigned cell : EnteredCells(chain)) {
        if (std::string fault = CellFault(*chain.pgc, cell); !fault.empty()) {
            return chain.name + "'s cell " + Number(cell) + " " + fault;
        }
    }
    return {};
}

// libdvdnav asserts a cell's block as it enters the cell (not in a block, or the first of an angle block)
// and as it leaves it (in an angle block); a cell in a block that holds its picture until a command
// jumps away is never left.
std::string DvdNavigationCheck::CellFault(const pgc_t& pgc, unsigned cell) {
    const cell_playback_t& playback = pgc.cell_playback[cell - 1];
    const unsigned mode = playback.block_mode;
    const unsigned type = playback.block_type;
    const bool sound =
        mode == BLOCK_MODE_NOT_IN_BLOCK ? type == BLOCK_TYPE_NONE : type == BLOCK_TYPE_ANGLE_BLOCK;
    const bool neverLeft = mode >= BLOCK_MODE_IN_BLOCK && playback.still_time == kInfiniteStill;
    return sound || neverLeft ? std::string()
                              : "has block mode " + Number(mode) + " and type " + Number(type);
}

// A chain plays from its programs' first cells, and from each cell left on to the next: the cell after one
// not in a block, the cell after an angle block. A title's cells are all entered, by time searches too.
std::set<unsigned> DvdNavigationCheck::EnteredCells(const Chain& chain) const {
    const pgc_t& pgc = *chain.pgc;
    const unsigned cells = Cells(pgc);
    std::set<unsigned> entered;
    if (chain.domain == DvdDomain::Title) {
        for (unsigned cell = 1; cell <= cells; ++cell) {
            entered.insert(cell);
        }
        return entered;
    }
    std::vector<unsigned> pending(pgc.program_map, pgc.program_map + Programs(pgc));
    while (!pending.empty()) {
        const unsigned cell = pending.back();
        pending.pop_back();
        if (cell < 1 || cell > cells || !entered.insert(cell).second || !CellFault(pgc, cell).empty()) {
            continue;
        }
        const cell_playback_t& playback = pgc.cell_playback[cell - 1];
        if (playback.block_mode >= BLOCK_MODE_IN_BLOCK && playback.block_type != BLOCK_TYPE_ANGLE_BLOCK) {
            continue; // never left
        }
        unsigned next = cell + 1;
        while (playback.block_mode != BLOCK_MODE_NOT_IN_BLOCK && next <= cells &&
               pgc.cell_playback[next - 1].block_mode >= BLOCK_MODE_IN_BLOCK) {
            ++next;
        }
        pending.push_back(next);
    }
    return entered;
}

// The program a cell is in, as libdvdnav counts it: those that start at or before it.
unsigned DvdNavigationCheck::ProgramOf(const pgc_t& pgc, unsigned cell) {
    unsigned program = 0;
    while (program < Programs(pgc) && cell >= pgc.program_map[program]) {
        ++program;
    }
    return program;
}

const pgcit_t* DvdNavigationCheck::PlayedMenus(const ifo_handle_t* information) {
    const pgci_ut_t* menus = information != nullptr ? information->pgci_ut : nullptr;
    if (menus == nullptr || menus->lu == nullptr || menus->nr_of_lus == 0) {
        return nullptr;
    }
    for (unsigned unit = 0; unit < menus->nr_of_lus; ++unit) {
        if (menus->lu[unit].lang_code == kMenuLanguage) {
            return menus->lu[unit].pgcit;
        }
    }
    return menus->lu[0].pgcit;
}

const ifo_handle_t* DvdNavigationCheck::TitleSet(int number) const {
    return number >= 1 && static_cast<std::size_t>(number) < titleSets_.size() ? titleSets_[number] : nullptr;
}

} // namespace plat::dvd
