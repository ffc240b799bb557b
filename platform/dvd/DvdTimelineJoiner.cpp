#include "platform/dvd/DvdTimelineJoiner.h"

namespace plat::dvd {

namespace {

constexpr std::size_t kPackHeaderSize = 14;
constexpr std::size_t kPacketHeaderSize = 6; // start code, stream id, length
constexpr std::uint8_t kPackStart = 0xBA;
constexpr std::uint8_t kSystemHeader = 0xBB;
constexpr std::uint8_t kPaddingStream = 0xBE;
constexpr std::uint8_t kPrivateStream2 = 0xBF; // navigation data: no time stamps

bool IsStartCode(const std::uint8_t* at) {
    return at[0] == 0 && at[1] == 0 && at[2] == 1;
}

// The 33-bit clock reference of an MPEG-2 pack header, from its bytes 4 to 8: 01 t[32..30] 1 t[29..28],
// t[27..20], t[19..15] 1 t[14..13], t[12..5], t[4..0] 1 e[8..7] (e: the extension, left as it is).
std::uint64_t ReadClockReference(const std::uint8_t* at) {
    return (std::uint64_t{at[0] & 0x38u} << 27) | (std::uint64_t{at[0] & 0x03u} << 28) |
           (std::uint64_t{at[1]} << 20) | (std::uint64_t{at[2] & 0xF8u} << 12) |
           (std::uint64_t{at[2] & 0x03u} << 13) | (std::uint64_t{at[3]} << 5) | (std::uint64_t{at[4]} >> 3);
}

void WriteClockReference(std::uint8_t* at, std::uint64_t time) {
    at[0] = static_cast<std::uint8_t>((at[0] & 0xC4u) | ((time >> 27) & 0x38u) | ((time >> 28) & 0x03u));
    at[1] = static_cast<std::uint8_t>(time >> 20);
    at[2] = static_cast<std::uint8_t>((at[2] & 0x04u) | ((time >> 12) & 0xF8u) | ((time >> 13) & 0x03u));
    at[3] = static_cast<std::uint8_t>(time >> 5);
    at[4] = static_cast<std::uint8_t>((at[4] & 0x07u) | ((time << 3) & 0xF8u));
}

// A packet's 33-bit time stamp in five bytes: pppp t[32..30] 1, t[29..22], t[21..15] 1, t[14..7],
// t[6..0] 1 (p: which stamp it is, left as it is).
std::uint64_t ReadTimeStamp(const std::uint8_t* at) {
    return (std::uint64_t{at[0] & 0x0Eu} << 29) | (std::uint64_t{at[1]} << 22) |
           (std::uint64_t{at[2] & 0xFEu} << 14) | (std::uint64_t{at[3]} << 7) | (std::uint64_t{at[4]} >> 1);
}

void WriteTimeStamp(std::uint8_t* at, std::uint64_t time) {
    at[0] = static_cast<std::uint8_t>((at[0] & 0xF1u) | ((time >> 29) & 0x0Eu));
    at[1] = static_cast<std::uint8_t>(time >> 22);
    at[2] = static_cast<std::uint8_t>((at[2] & 0x01u) | ((time >> 14) & 0xFEu));
    at[3] = static_cast<std::uint8_t>(time >> 7);
    at[4] = static_cast<std::uint8_t>((at[4] & 0x01u) | ((time << 1) & 0xFEu));
}

} // namespace

void DvdTimelineJoiner::BeginUnit(std::uint32_t start, std::uint32_t end) {
    const Unit unit{start, end};
    if (end <= start || unit == last_) {
        return; // no presentation, or the unit read again (as a still picture is held)
    }
    if (last_ && start != last_->end) {
        // The last unit ended at its end + shift_ on the joined timeline: this one begins there.
        shift_ = (last_->end + shift_ + kTimeModulo - start) % kTimeModulo;
    }
    last_ = unit;
}

void DvdTimelineJoiner::Break() {
    last_.reset();
}

void DvdTimelineJoiner::Apply(std::uint8_t* block, std::size_t size) const {
    if (shift_ == 0 || size < kPackHeaderSize || !IsStartCode(block) || block[3] != kPackStart ||
        (block[4] & 0xC0u) != 0x40u) {
        return;
    }
    WriteClockReference(block + 4, Moved(ReadClockReference(block + 4)));
    std::size_t at = kPackHeaderSize + (block[13] & 0x07u);
    while (at + kPacketHeaderSize <= size && IsStartCode(block + at)) {
        const std::uint8_t stream = block[at + 3];
        const std::size_t length = kPacketHeaderSize + ((std::size_t{block[at + 4]} << 8) | block[at + 5]);
        if (stream < kSystemHeader || at + length > size) {
            return;
        }
        if (stream != kSystemHeader && stream != kPaddingStream && stream != kPrivateStream2) {
            MovePacketTimes(block + at, length);
        }
        at += length;
    }
}

// The times of one packet of an elementary stream (presentation time, and decoding time when given).
void DvdTimelineJoiner::MovePacketTimes(std::uint8_t* packet, std::size_t size) const {
    constexpr std::size_t kStampsAt = kPacketHeaderSize + 3;
    constexpr std::size_t kStampSize = 5;
    if (size < kStampsAt || (packet[6] & 0xC0u) != 0x80u) {
        return; // not an MPEG-2 packet header
    }
    const unsigned stamps = packet[7] >> 6; // 2: presentation time, 3: and decoding time
    const std::size_t headerEnd = kStampsAt + packet[8];
    const std::size_t count = stamps == 3 ? 2 : stamps == 2 ? 1 : 0;
    if (headerEnd > size || kStampsAt + count * kStampSize > headerEnd) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* stamp = packet + kStampsAt + i * kStampSize;
        WriteTimeStamp(stamp, Moved(ReadTimeStamp(stamp)));
    }
}

} // namespace plat::dvd
