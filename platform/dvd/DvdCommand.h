#pragma once
// A navigation command of a disc (8 bytes of a program chain's command table or of a menu button), read for
// the link it makes as libdvdnav's machine decodes it: to a cell, program or program chain of the chain that
// runs it, to a chapter, title or menu, to the first play, back to a title left for a menu, or the end of
// playback. Commands that only set registers or branch within their own list make none.
#include <cstdint>
#include <optional>
#include <span>

namespace plat::dvd {

class DvdCommand {
public:
    enum class Link {
        // Links by sub-instruction, numbered as the sub-instruction numbers them.
        NoLink = 0,
        TopCell = 1,
        NextCell = 2,
        PreviousCell = 3,
        TopProgram = 5,
        NextProgram = 6,
        PreviousProgram = 7,
        TopChain = 9,
        NextChain = 10,
        PreviousChain = 11,
        GoUpChain = 12,
        TailChain = 13,
        Resume = 16,
        // A sub-instruction number libdvdnav has no link for (4, 8, 14, 15): its machine loops on it for
        // ever.
        Undefined = 100,
        Chain,   // PGC `first` of the table the chain is in
        Chapter, // chapter `first` of the current title
        Program, // program `first` of the chain
        Cell,    // cell `first` of the chain
        Exit,
        JumpTitle,           // title `first` of the disc
        JumpTitleSetTitle,   // title `first` of the current title set
        JumpTitleSetChapter, // chapter `second` of title `first` of the current title set
        JumpFirstPlay,
        JumpManagerMenu,  // the video manager's menu `first`
        JumpTitleSetMenu, // menu `third` of title set `first` (0: the current one), its title `second`
        JumpManagerChain, // PGC `first` of the video manager's menus
        CallFirstPlay,    // calls leave the title for a menu, to resume it later
        CallManagerMenu,  // menu `first`
        CallTitleSetMenu, // menu `first` of the current title set
        CallManagerChain, // PGC `first` of the video manager's menus
    };
    struct Target {
        Link link = Link::NoLink;
        unsigned first = 0;
        unsigned second = 0;
        unsigned third = 0;
    };
    static constexpr std::size_t kSize = 8;

    explicit DvdCommand(std::span<const std::uint8_t, kSize> bytes);

    // The link the command makes when its condition holds; nothing for one that makes none.
    std::optional<Target> Makes() const;

private:
    // `count` bits down from bit `start` (63: the first byte's highest), as libdvdnav numbers them.
    unsigned Bits(int start, int count) const;
    std::optional<Target> LinkInstruction() const;
    std::optional<Target> SubInstruction() const;
    std::optional<Target> JumpInstruction() const;

    std::uint64_t instruction_ = 0;
};

} // namespace plat::dvd
