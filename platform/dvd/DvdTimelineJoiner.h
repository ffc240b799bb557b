#pragma once
// Joins the disc's program-stream timelines into one. Each program stream of a disc (a menu, a title's
// stream) keeps time of its own, and the demultiplexer carries it on across a change by its clock
// references alone, so the first picture of the new stream would come as long after the last one as
// the new stream's pictures lead its clock references (usually a few tenths of a second), with nothing
// shown meanwhile. The joiner follows the presentation times of the video units instead: a unit that
// does not start where the unit before it ended starts a new timeline, which is moved to begin where
// the last one ended. The clock references and time stamps of the blocks that follow are moved with it
// before the demultiplexer reads them, so that their relation stays as the disc has it.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace plat::dvd {

class DvdTimelineJoiner {
public:
    // 90 kHz ticks, modulo 2^33 as the program stream counts them.
    static constexpr std::uint64_t kTimeModulo = std::uint64_t{1} << 33;

    // A video unit begins that presents from start to end, on its stream's own timeline (90 kHz, as its
    // navigation packet gives them). A unit without a presentation time leaves the timeline as it is.
    void BeginUnit(std::uint32_t start, std::uint32_t end);
    // The data read so far is dropped (a jump): the next unit is not joined to what came before it.
    void Break();
    // How far the blocks' times are moved, in 90 kHz ticks modulo 2^33.
    std::uint64_t Shift() const { return shift_; }
    // Moves the clock reference of a program-stream pack and the time stamps of its packets by the
    // shift. Anything that is not a well-formed MPEG-2 pack is left as it is, from the first byte the
    // pack does not account for.
    void Apply(std::uint8_t* block, std::size_t size) const;

private:
    struct Unit {
        std::uint32_t start;
        std::uint32_t end;
        bool operator==(const Unit&) const = default;
    };

    std::uint64_t Moved(std::uint64_t time) const { return (time + shift_) % kTimeModulo; }
    void MovePacketTimes(std::uint8_t* packet, std::size_t size) const;

    std::uint64_t shift_ = 0;
    std::optional<Unit> last_; // on its own timeline
};

} // namespace plat::dvd
