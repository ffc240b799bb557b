#pragma once
// The C library's allocator serves blocks below its mapping threshold from its arenas and gives back
// the free top of an arena beyond its trim threshold. Left to itself it raises both to the largest
// mapped block freed so far (up to 32 MiB): a few pictures at the display's size that the program frees
// (a stretched background, the first frames converted at the native size) lift them far above the
// decoder's pictures, and the decoding thread's arena then keeps twice such a picture free for good.
// Fitted to the decoded pictures, the decoder's picture of every frame still comes from its arena
// (no fresh pages each frame), larger pictures get mappings of their own, and an arena keeps about two
// decoded pictures free at most (4 MiB at least, so that small videos leave the blocks of a few MiB
// that windows' pictures take in the arenas).
#include <cstddef>

namespace plat::video {

// Fits the thresholds to decoded pictures of `pictureBytes`; they only ever grow, so that a larger
// video played before keeps its own. Cheap when they already fit: call it with each frame.
void FitHeapToPictures(std::size_t pictureBytes);

// Hands the allocator's free memory back to the system: what start-up freed stays mapped otherwise, below
// the trim threshold at the top of the main heap and in whole free pages inside the arenas. Done once in
// the process, the first time it is called (as playing starts): each time would cost a walk over the free
// blocks, and fresh pages for what the next file's start takes again.
void ReturnFreeHeap();

} // namespace plat::video
