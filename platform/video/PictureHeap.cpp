#include "platform/video/PictureHeap.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace plat::video {

namespace {

// The largest mapping threshold the allocator takes on 64-bit systems.
constexpr std::size_t kLargestThreshold = std::size_t{32} << 20;
// Below it, blocks of a few MiB that the program makes now and then (pictures of its windows) would get
// fresh pages each time.
constexpr std::size_t kSmallestThreshold = std::size_t{4} << 20;

std::atomic<std::size_t> fitted{0};

} // namespace

void FitHeapToPictures(std::size_t pictureBytes) {
    // A decoder's pictures carry padding and alignment beyond the picture itself.
    const std::size_t threshold = std::clamp(2 * pictureBytes, kSmallestThreshold, kLargestThreshold);
    std::size_t current = fitted.load(std::memory_order_relaxed);
    while (threshold > current) {
        if (fitted.compare_exchange_weak(current, threshold, std::memory_order_relaxed)) {
#if defined(__GLIBC__)
            mallopt(M_MMAP_THRESHOLD, static_cast<int>(threshold));
            mallopt(M_TRIM_THRESHOLD, static_cast<int>(threshold));
#endif
            return;
        }
    }
}

void ReturnFreeHeap() {
#if defined(__GLIBC__)
    static std::once_flag returned;
    std::call_once(returned, [] { malloc_trim(0); });
#endif
}

} // namespace plat::video
