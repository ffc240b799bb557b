#include "platform/dvd/DvdCommand.h"

namespace plat::dvd {

namespace {

// The sub-instruction numbers beyond the last link (Resume) make no link; those in between that name none
// are undefined.
constexpr unsigned kLastSubInstruction = 16;
bool DefinedSubInstruction(unsigned code) {
    return code != 4 && code != 8 && code != 14 && code != 15;
}

} // namespace

DvdCommand::DvdCommand(std::span<const std::uint8_t, kSize> bytes) {
    for (const std::uint8_t byte : bytes) {
        instruction_ = instruction_ << 8 | byte;
    }
}

unsigned DvdCommand::Bits(int start, int count) const {
    return static_cast<unsigned>((instruction_ >> (start + 1 - count)) & ((std::uint64_t{1} << count) - 1));
}

// The command's type is in its three highest bits: links and jumps (1), system settings (2) and register
// settings (3) that may end in a link instruction, and settings with comparisons that end in a link by
// sub-instruction (4 to 6). Special instructions (0) and unknown types make none.
std::optional<DvdCommand::Target> DvdCommand::Makes() const {
    switch (Bits(63, 3)) {
    case 1:
        return Bits(60, 1) != 0 ? JumpInstruction() : LinkInstruction();
    case 2:
    case 3:
        return Bits(51, 4) != 0 ? LinkInstruction() : std::nullopt;
    case 4:
    case 5:
    case 6:
        return SubInstruction();
    default:
        return std::nullopt;
    }
}

std::optional<DvdCommand::Target> DvdCommand::LinkInstruction() const {
    switch (Bits(51, 4)) {
    case 1:
        return SubInstruction();
    case 4:
        return Target{Link::Chain, Bits(14, 15)};
    case 5:
        return Target{Link::Chapter, Bits(9, 10)};
    case 6:
        return Target{Link::Program, Bits(6, 7)};
    case 7:
        return Target{Link::Cell, Bits(7, 8)};
    default:
        return std::nullopt;
    }
}

std::optional<DvdCommand::Target> DvdCommand::SubInstruction() const {
    const unsigned code = Bits(4, 5);
    if (code > kLastSubInstruction) {
        return std::nullopt;
    }
    return Target{DefinedSubInstruction(code) ? static_cast<Link>(code) : Link::Undefined, code};
}

std::optional<DvdCommand::Target> DvdCommand::JumpInstruction() const {
    const unsigned place = Bits(23, 2); // of the jumps and calls to system spaces
    switch (Bits(51, 4)) {
    case 1:
        return Target{Link::Exit};
    case 2:
        return Target{Link::JumpTitle, Bits(22, 7)};
    case 3:
        return Target{Link::JumpTitleSetTitle, Bits(22, 7)};
    case 5:
        return Target{Link::JumpTitleSetChapter, Bits(22, 7), Bits(41, 10)};
    case 6: {
        constexpr Link jumps[] = {Link::JumpFirstPlay, Link::JumpManagerMenu, Link::JumpTitleSetMenu,
                                  Link::JumpManagerChain};
        if (place == 2) {
            return Target{Link::JumpTitleSetMenu, Bits(31, 8), Bits(39, 8), Bits(19, 4)};
        }
        return Target{jumps[place], place == 3 ? Bits(46, 15) : Bits(19, 4)};
    }
    case 8: {
        constexpr Link calls[] = {Link::CallFirstPlay, Link::CallManagerMenu, Link::CallTitleSetMenu,
                                  Link::CallManagerChain};
        return Target{calls[place], place == 3 ? Bits(46, 15) : Bits(19, 4)};
    }
    default:
        return std::nullopt;
    }
}

} // namespace plat::dvd
