#pragma once
// The calls the player makes of libdvdnav and their answers, as they travel between DvdNavEngine and the
// process it runs libdvdnav in (DvdNavServer): one message each way per call.
#include <cstddef>
#include <cstdint>

namespace plat::dvd::wire {

enum class Op : std::uint32_t {
    Open, // the disc's path follows the request
    Reset,
    NextBlock,
    StillSkip,
    WaitSkip,
    Stop,
    TitleInfo,
    TitleProgram,
    TimeSearch,
    SectorSearch,
    AngleInfo,
    AngleChange,
    CurrentTime,
    ActiveAudio,
    ActiveSubpicture,
    AudioAttributes,
    Highlight,
    Pci,
    HighlightArea,
    Domain,
    Restrictions,
    ActivateCommand, // the command's bytes follow the request
    TitleChapters,
    Position,
    MenuCall,
    GoUp,
    TitlePlay,
    PartPlay,
    PartSearch,
    NextProgram,
    PreviousProgram,
    TopProgram,
    UpperButton,
    LowerButton,
    LeftButton,
    RightButton,
    SelectButton,
    ActivateButton,
    MouseSelect,
};

// The domains an answer to Op::Domain holds (none: the first play).
constexpr std::int64_t kManagerMenuDomain = 2;
constexpr std::int64_t kTitleSetMenuDomain = 4;
constexpr std::int64_t kTitleDomain = 8;

struct Request {
    Op op;
    std::int64_t arguments[3];
};

// Followed by `dataBytes` of data (a block, a navigation packet, attributes, times, the disc's path or a
// command), then `logBytes` of what libdvdnav logged during the call (lines of a level letter, E for an
// error, and the text), then `errorBytes` of libdvdnav's last error.
struct Answer {
    std::int32_t status;
    std::int64_t values[3];
    std::uint32_t dataBytes;
    std::uint32_t logBytes;
    std::uint32_t errorBytes;
};

// Far beyond a block, a navigation packet or the times of a title's chapters.
constexpr std::size_t kMostData = 128 * 1024;
// What one call's log may take; the rest is left out.
constexpr std::size_t kMostLog = 16 * 1024;
constexpr std::size_t kMostError = 256;
constexpr std::size_t kMostMessage = sizeof(Answer) + kMostData + kMostLog + kMostError;

} // namespace plat::dvd::wire
