// The allocator's thresholds fitted to decoded pictures: a decoder's pictures come from the arenas, and
// larger pictures freed no longer lift the thresholds over them.
#include "platform/video/PictureHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// Called through a pointer the compiler cannot see through, so that no block is optimised away.
void* (*volatile allocate)(std::size_t) = &std::malloc;
void (*volatile release)(void*) = &std::free;

// Whether a block of `bytes` gets a mapping of its own rather than a place in an arena.
bool Mapped(std::size_t bytes) {
    const std::size_t before = mallinfo2().hblks;
    void* block = allocate(bytes);
    const bool mapped = mallinfo2().hblks > before;
    release(block);
    return mapped;
}
#endif

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(PictureHeapTest, DecodedPicturesComeFromTheArenasAndLargerOnesFreedLeaveThatSo) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's, whose thresholds this checks";
#elif defined(__GLIBC__)
    plat::video::FitHeapToPictures(kMiB / 4);
    EXPECT_FALSE(Mapped(3 * kMiB)) << "a small video leaves blocks of a few MiB in the arenas";
    plat::video::FitHeapToPictures(3 * kMiB);
    EXPECT_FALSE(Mapped(4 * kMiB + kMiB / 2)) << "a decoded picture with its padding";
    EXPECT_TRUE(Mapped(12 * kMiB)) << "a picture at the display's size";
    EXPECT_TRUE(Mapped(8 * kMiB)) << "the one freed before did not raise the threshold";
    plat::video::FitHeapToPictures(kMiB);
    EXPECT_FALSE(Mapped(4 * kMiB + kMiB / 2)) << "a smaller video keeps the larger one's threshold";
    plat::video::FitHeapToPictures(6 * kMiB);
    EXPECT_FALSE(Mapped(8 * kMiB)) << "a larger video raises it";
#else
    GTEST_SKIP() << "the thresholds are the GNU C library's; this build uses another C library";
#endif
}

} // namespace
