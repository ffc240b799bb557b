// The command frame: every malformed frame is refused without reading past what was delivered. Each
// frame is copied into a block of exactly its size, so that AddressSanitizer sees any over-read.
#include "player/model/binding/TCommandFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

namespace win = plat::win;

namespace {

// Writes three 32-bit words in host byte order, namely kind at offset 0, code at 4 and length at
// 8, followed by the data from offset 12. The length is written as given rather than taken from
// data.size(), so a case can claim more or fewer bytes than follow: for example, Frame(102901, 0,
// 3, {'a', 0}) is 14 bytes long but claims 3.
std::vector<uint8_t> Frame(int32_t kind, int32_t code, int32_t length, std::vector<uint8_t> data) {
    std::vector<uint8_t> frame(12 + data.size());
    std::memcpy(frame.data(), &kind, 4);
    std::memcpy(frame.data() + 4, &code, 4);
    std::memcpy(frame.data() + 8, &length, 4);
    std::copy(data.begin(), data.end(), frame.begin() + 12);
    return frame;
}

// Builds a record of `actual` bytes of 0xAB filler, whose first word is 0 and second word is the
// claimed `size`, so the claim and the real length can differ. `actual` must be at least 8.
std::vector<uint8_t> Record(uint32_t size, size_t actual) {
    std::vector<uint8_t> record(actual, 0xAB);
    const uint32_t unused = 0;
    std::memcpy(record.data(), &unused, 4);
    std::memcpy(record.data() + 4, &size, 4);
    return record;
}

// In aggregate initialisation the fields follow in the order name, bytes, kind, text, recordSize,
// bare. Left out, they mean no text, no record and not bare; a case such as {..., K::Order, "", 0,
// true} therefore expects a bare order.
struct FrameCase {
    const char* name;
    std::vector<uint8_t> bytes;
    TCommandFrame::Kind kind;
    std::string text = {};

    void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

    size_t recordSize = 0;
    bool bare = false;
};

TCommandFrame::Content ReadExact(const std::vector<uint8_t>& bytes) {
    // A block of exactly the delivered size.
    auto block = std::make_unique<uint8_t[]>(bytes.size() == 0 ? 1 : bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.get());
    // The fields are dwData 0, cbData equal to the delivered size, and lpData pointing at the
    // block.
    const win::COPYDATASTRUCT copy{0, static_cast<win::DWORD>(bytes.size()), block.get()};
    // Only the record's size is compared afterwards: it points into the block, which goes here.
    return TCommandFrame::Read(&copy);
}

class CommandFrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(CommandFrameTest, ChecksTheFrameBeforeReadingIt) {
    const FrameCase& c = GetParam();
    const TCommandFrame::Content content = ReadExact(c.bytes);
    EXPECT_EQ(content.kind, c.kind) << c.name;
    EXPECT_EQ(content.text, c.text) << c.name;
    EXPECT_EQ(content.record.size(), c.recordSize) << c.name;
    EXPECT_EQ(content.bare, c.bare) << c.name;
}

using K = TCommandFrame::Kind;

// These cases show that a zero length gives Other rather than Refused, while a negative, oversized
// or past-the-data length is refused. Text needs no trailing NUL and stops at the first NUL. An
// order whose record is cut short, longer than its size word says, or smaller than the 8-byte head
// still counts as an Order but comes with no record.
INSTANTIATE_TEST_SUITE_P(
    Frames, CommandFrameTest,
    ::testing::Values(
        FrameCase{"empty", {}, K::Refused},
        FrameCase{"short header", {0x75, 0x91, 0x01, 0x00, 0, 0, 0, 0}, K::Refused},
        FrameCase{"text", TCommandFrame::BuildText("/O:\"/a b\""), K::Text, "/O:\"/a b\""},
        FrameCase{"empty text, length 1", TCommandFrame::BuildText(""), K::Text, ""},
        FrameCase{"length 0", Frame(102901, 0, 0, {}), K::Other},
        FrameCase{"negative length", Frame(102901, 0, -1, {'a', 0}), K::Refused},
        FrameCase{"most negative length", Frame(102901, 0, INT32_MIN, {'a', 0}), K::Refused},
        FrameCase{"length past the data", Frame(102901, 0, 3, {'a', 0}), K::Refused},
        FrameCase{"huge length", Frame(102901, 0, INT32_MAX, {'a'}), K::Refused},
        FrameCase{"text without its NUL", Frame(102901, 0, 3, {'a', 'b', 'c'}), K::Text, "abc"},
        FrameCase{"NUL inside the text", Frame(102901, 0, 4, {'a', 0, 'b', 0}), K::Text, "a"},
        FrameCase{"order without a record", Frame(11011, 500, 0, {}), K::Order, "", 0, true},
        FrameCase{"order with a record", Frame(11011, 501, 16, Record(16, 16)), K::Order, "", 16},
        FrameCase{"order record cut short", Frame(11011, 501, 16, Record(16, 12)), K::Order},
        FrameCase{"order record longer than its size", Frame(11011, 501, 16, Record(8, 16)), K::Order},
        FrameCase{"order of fewer bytes than a record head", Frame(11011, 501, 4, {1, 2, 3, 4}), K::Order},
        FrameCase{"order size word past the frame", Frame(11011, 501, 8, Record(0xFFFFFFF0u, 8)), K::Order},
        FrameCase{"unknown kind", Frame(42, 0, 1, {0}), K::Other}),
    [](const ::testing::TestParamInfo<FrameCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // Parameter names may hold only letters, digits and underscores, so "short header"
            // becomes "short_header"; the cast to unsigned char keeps isalnum away from negative
            // values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(CommandFrameTest, AMissingBlockIsRefused) {
    EXPECT_EQ(TCommandFrame::Read(nullptr).kind, TCommandFrame::Kind::Refused);
    // A block pointer that is null is refused even when cbData claims 64 bytes.
    const win::COPYDATASTRUCT copy{0, 64, nullptr};
    EXPECT_EQ(TCommandFrame::Read(&copy).kind, TCommandFrame::Kind::Refused);
}

TEST(CommandFrameTest, TheHandOverFrameCountsItsNul) {
    const auto frame = TCommandFrame::BuildText("ab");
    // The frame is 12 header bytes plus 'a', 'b' and the NUL, giving 15, and its length word of 3
    // counts the NUL, just as the empty text's frame has length 1.
    ASSERT_EQ(frame.size(), 15u);
    int32_t length = 0;
    std::memcpy(&length, frame.data() + 8, 4);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(frame.back(), 0);
}

} // namespace
