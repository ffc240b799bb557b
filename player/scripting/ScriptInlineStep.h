#pragma once
// Marks the interpreter's per-token and per-statement steps. Optimised builds inline them into their
// loops, which saves a call per token. Unoptimised builds keep them as calls: inlined there, every
// step's locals would take room in each recursion level's frame, and scripts could nest far less deep
// on the same stack.
#if defined(__OPTIMIZE__)
#define SCRIPT_INLINE_STEP [[gnu::always_inline]] inline
#else
#define SCRIPT_INLINE_STEP inline
#endif
