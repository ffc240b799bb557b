// The timeline joiner: where the disc's streams change, the blocks' clock references and time stamps move
// so that the new stream starts where the last one ended; continuous units, units read again and units
// after a break leave the times as they are; damaged packs are left alone from where they go wrong.
#include "platform/dvd/DvdTimelineJoiner.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::dvd {
namespace {

constexpr std::uint64_t kModulo = DvdTimelineJoiner::kTimeModulo;

// A pack as a disc holds it: the MPEG-2 pack header with its clock reference (the extension and the
// marker bits set as a multiplexer sets them), then the packets appended.
class Pack {
public:
    explicit Pack(std::uint64_t clock, std::uint8_t stuffing = 0) {
        bytes_ = {0x00, 0x00, 0x01, 0xBA};
        bytes_.push_back(static_cast<std::uint8_t>(0x44 | ((clock >> 27) & 0x38) | ((clock >> 28) & 0x03)));
        bytes_.push_back(static_cast<std::uint8_t>(clock >> 20));
        bytes_.push_back(static_cast<std::uint8_t>(0x04 | ((clock >> 12) & 0xF8) | ((clock >> 13) & 0x03)));
        bytes_.push_back(static_cast<std::uint8_t>(clock >> 5));
        bytes_.push_back(static_cast<std::uint8_t>(0x04 | ((clock << 3) & 0xF8) | 0x01)); // extension 0x17F
        bytes_.insert(bytes_.end(), {0xFF, 0x01, 0x89, 0xC3, static_cast<std::uint8_t>(0xF8 | stuffing)});
        bytes_.insert(bytes_.end(), stuffing, 0xFF);
    }
    // A packet of an elementary stream with its presentation time and, when given, its decoding time.
    Pack& Packet(std::uint8_t stream, std::uint64_t presentation, std::int64_t decoding = -1) {
        std::vector<std::uint8_t> header{0x81, static_cast<std::uint8_t>(decoding >= 0 ? 0xC0 : 0x80),
                                         static_cast<std::uint8_t>(decoding >= 0 ? 10 : 5)};
        Stamp(header, decoding >= 0 ? 0x3 : 0x2, presentation);
        if (decoding >= 0) {
            Stamp(header, 0x1, static_cast<std::uint64_t>(decoding));
        }
        header.insert(header.end(), 20, 0xA5); // payload
        return Raw(stream, header);
    }
    Pack& Raw(std::uint8_t stream, const std::vector<std::uint8_t>& body) {
        bytes_.insert(bytes_.end(), {0x00, 0x00, 0x01, stream, static_cast<std::uint8_t>(body.size() >> 8),
                                     static_cast<std::uint8_t>(body.size())});
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        return *this;
    }
    std::vector<std::uint8_t> Bytes() const { return bytes_; }

private:
    static void Stamp(std::vector<std::uint8_t>& out, std::uint8_t prefix, std::uint64_t time) {
        out.push_back(static_cast<std::uint8_t>((prefix << 4) | ((time >> 29) & 0x0E) | 0x01));
        out.push_back(static_cast<std::uint8_t>(time >> 22));
        out.push_back(static_cast<std::uint8_t>(((time >> 14) & 0xFE) | 0x01));
        out.push_back(static_cast<std::uint8_t>(time >> 7));
        out.push_back(static_cast<std::uint8_t>(((time << 1) & 0xFE) | 0x01));
    }

    std::vector<std::uint8_t> bytes_;
};

// A navigation pack's packets and padding carry no time stamps; a video, a sound and a subpicture packet
// do. Every byte that is not a time is the same in both packs.
std::vector<std::uint8_t> Sample(std::uint64_t offset) {
    return Pack((146 + offset) % kModulo, 2)
        .Raw(0xBB, std::vector<std::uint8_t>(12, 0x80))
        .Raw(0xBF, std::vector<std::uint8_t>(10, 0x01))
        .Packet(0xE0, (48003 + offset) % kModulo, (45000 + offset) % kModulo)
        .Packet(0xBD, (47000 + offset) % kModulo)
        .Raw(0xBE, std::vector<std::uint8_t>(8, 0xFF))
        .Packet(0xBD, (kModulo - 10 + offset) % kModulo) // wraps
        .Bytes();
}

std::vector<std::uint8_t> Applied(const DvdTimelineJoiner& joiner, std::vector<std::uint8_t> block) {
    joiner.Apply(block.data(), block.size());
    return block;
}

struct Units {
    const char* what;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> before; // units before the break, if any
    std::vector<std::pair<std::uint32_t, std::uint32_t>> after;
    std::uint64_t shift;
};

class DvdTimelineJoinerUnitsTest : public ::testing::TestWithParam<Units> {};

TEST_P(DvdTimelineJoinerUnitsTest, MovesTheTimesByTheJoinsMade) {
    DvdTimelineJoiner joiner;
    for (const auto& [start, end] : GetParam().before) {
        joiner.BeginUnit(start, end);
    }
    if (!GetParam().before.empty()) {
        joiner.Break();
    }
    for (const auto& [start, end] : GetParam().after) {
        joiner.BeginUnit(start, end);
    }
    EXPECT_EQ(joiner.Shift(), GetParam().shift);
    EXPECT_EQ(Applied(joiner, Sample(0)), Sample(GetParam().shift));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DvdTimelineJoinerUnitsTest,
    ::testing::Values(
        Units{"one stream", {}, {{48003, 102057}, {102057, 156111}, {156111, 160000}}, 0},
        // A one-second menu held as a still, then a title: the title starts where the menu ended.
        Units{"a new stream", {}, {{48003, 102057}, {102057, 139683}, {48003, 102057}}, 91680},
        Units{"two new streams",
              {},
              {{48003, 139683}, {48003, 102057}, {102057, 156111}, {48003, 50000}},
              199788},
        Units{"a stream ahead of the last",
              {},
              {{0, 90000}, {4000000000u, 4000003003u}},
              (90000 + kModulo - 4000000000u) % kModulo},
        Units{"a unit read again", {}, {{48003, 139683}, {48003, 139683}}, 0},
        Units{
            "units without a presentation time", {}, {{48003, 139683}, {0, 0}, {7, 7}, {139683, 150000}}, 0},
        // A jump drops what was read: the stream read after it starts a timeline of its own.
        Units{"a break", {{48003, 139683}}, {{5000, 6000}, {6000, 7000}}, 0},
        Units{"a break after a join", {{48003, 139683}, {48003, 102057}}, {{5000, 6000}}, 91680}),
    [](const ::testing::TestParamInfo<Units>& info) { return test::CaseName(info.param.what); });

// A pack that goes wrong somewhere is moved up to there: the packet that does not hold together keeps
// its times, and after a packet whose length cannot be trusted nothing is touched. Nothing is read or
// written outside the block (the sanitizer builds check that).
TEST(DvdTimelineJoinerTest, LeavesWhatAPackDoesNotAccountFor) {
    DvdTimelineJoiner joiner;
    joiner.BeginUnit(48003, 139683);
    joiner.BeginUnit(48003, 102057);
    const std::vector<std::uint8_t> good = Sample(0);
    const std::vector<std::uint8_t> moved = Sample(joiner.Shift());
    constexpr std::size_t kVideo = 16 + 18 + 16; // after the pack header, system header, navigation
    constexpr std::size_t kSound = kVideo + 6 + 3 + 10 + 20;
    constexpr std::size_t kSoundEnd = kSound + 6 + 3 + 5 + 20;
    const std::size_t all = good.size();
    struct Damage {
        const char* what;
        std::size_t size; // the block cut to this size
        std::size_t at;   // the byte set to the value (when inside the block)
        std::uint8_t value;
        std::size_t keptFrom; // what stays as it was
        std::size_t keptTo;
    };
    const Damage damages[] = {
        {"cut in its pack header", 13, all, 0, 0, 13},
        {"cut in a packet", kSound + 8, all, 0, kSound, kSound + 8},
        {"no pack start", all, 3, 0xB9, 0, all},
        {"an MPEG-1 pack", all, 4, 0x21, 0, all},
        {"a packet longer than the block", all, kSound + 4, 0x7F, kSound, all},
        {"a lost start code", all, kSound + 2, 0x02, kSound, all},
        {"a packet header longer than its packet", all, kSound + 8, 0xF0, kSound, kSoundEnd},
        {"time stamps longer than their packet header", all, kVideo + 8, 0x04, kVideo, kSound},
        {"an MPEG-1 packet header", all, kVideo + 6, 0x41, kVideo, kSound},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::vector<std::uint8_t> block(good.begin(),
                                        good.begin() + static_cast<std::ptrdiff_t>(damage.size));
        if (damage.at < block.size()) {
            block[damage.at] = damage.value;
        }
        std::vector<std::uint8_t> expected(moved.begin(),
                                           moved.begin() + static_cast<std::ptrdiff_t>(damage.size));
        std::copy(block.begin() + static_cast<std::ptrdiff_t>(damage.keptFrom),
                  block.begin() + static_cast<std::ptrdiff_t>(damage.keptTo),
                  expected.begin() + static_cast<std::ptrdiff_t>(damage.keptFrom));
        EXPECT_EQ(Applied(joiner, block), expected);
    }
}

} // namespace
} // namespace plat::dvd
