// Hostile record blocks: every record is checked against the block before anything reads it, so a
// bad block is refused whole and the pages stay as they were (run it under the address sanitizer).
#include "subtitles/display/tests/DisplayTestSupport.h"

#include <cstring>

namespace {

// Copies the value's bytes in native order at the offset, with no alignment needed. The offset
// plus sizeof(T) must lie within the vector, since nothing checks it.
template <class T> void PutAt(std::vector<std::byte>& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A page block (from its head on) of two events "Hi".
std::vector<std::byte> TwoEventBlock() {
    // Two events, ids 1 and 2, over 0-1000 and 1000-2000 ms.
    const std::vector<std::byte> order = PageBlockBuilder::Order(1, {{1, 0, 1000}, {2, 1000, 2000}});
    // The returned bytes start at the block head, so the offsets below count from the head.
    return {order.begin() + static_cast<std::ptrdiff_t>(kPageOrderHeadBytes - kPageBlockHeadBytes), order.end()};
}

// The first record begins right after the block head.
constexpr std::size_t kFirst = kPageBlockHeadBytes;
constexpr std::size_t kCount = offsetof(TSubtitlePageBlockHead, count);
// The size field's offset within a record, added to a record's start to reach its size.
constexpr std::size_t kSize = offsetof(TSubEventRecord, size);

TEST_F(DisplayTest, HostileBlocksAreRefusedAndThePagesStay) {
    // The offset of the second record's size field below assumes the first record is exactly this
    // long.
    const std::size_t recordSize = PageBlockBuilder::Event({}).size();
    struct Case {
        const char* name;
        std::function<void(std::vector<std::byte>&)> spoil;
    };
    // Each case spoils one thing in an otherwise good block. For example, "record size past the
    // end" sets the second record's size to 4096, far beyond the block.
    const Case cases[] = {
        {"shorter than its head", [](auto& b) { b.resize(8); }},
        {"head size not 12", [](auto& b) { PutAt<std::uint32_t>(b, 0, 16); }},
        {"count larger than the records", [](auto& b) { PutAt<std::uint32_t>(b, kCount, 3); }},
        {"huge count", [](auto& b) { PutAt<std::uint32_t>(b, kCount, 0xFFFFFFFF); }},
        {"record size 0", [](auto& b) { PutAt<std::uint32_t>(b, kFirst + kSize, 0); }},
        {"record size odd", [=](auto& b) { PutAt<std::uint32_t>(b, kFirst + kSize, recordSize - 1); }},
        {"record size past the end", [=](auto& b) { PutAt<std::uint32_t>(b, kFirst + recordSize + kSize, 4096); }},
        {"record cut short", [](auto& b) { b.resize(b.size() - 100); }},
        {"text without terminator",
         [=](auto& b) {
             // Every UTF-16 unit from the text's start to the first record's end becomes 'x',
             // overwriting the terminator.
             for (std::size_t at = kFirst + kTextEventTextOffset; at < kFirst + recordSize; at += 2) {
                 PutAt<char16_t>(b, at, u'x');
             }
         }},
    };
    // Event 9 is on screen from 0 to 5000, so an accepted spoiled block would show up as 9 missing
    // at 100.
    Load({{9, 0, 5000}});
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh block for each case keeps the spoils from adding up.
        std::vector<std::byte> block = TwoEventBlock();
        test.spoil(block);
        std::string error;
        EXPECT_FALSE(display_.SetBlock(1, block, &error));
        EXPECT_FALSE(error.empty());
        ASSERT_TRUE(display_.SelectBlock(1)) << "the old page stays";
        EXPECT_EQ(ShownAt(100), (std::vector<std::uint32_t>{9}));
    }
    // The unspoiled block is accepted, so each refusal comes from its spoil and not from the base
    // block.
    std::vector<std::byte> sound = TwoEventBlock();
    EXPECT_TRUE(display_.SetBlock(1, sound));
}

} // namespace
