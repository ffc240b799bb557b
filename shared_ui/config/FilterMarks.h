#pragma once
// The marks of a filter list row: its number holds the description's kind in the low byte and the
// Add (0x100) and Block (0x200) marks, which exclude each other; a graph patch can only be added.
#include <cstdint>

namespace FilterMarks {

std::int32_t Kind(std::int32_t number);
bool IsPatch(std::int32_t number);
bool HasAdd(std::int32_t number);
bool HasBlock(std::int32_t number);
// A click in the first box: Add toggles, and setting it clears Block.
std::int32_t ToggleAdd(std::int32_t number);
// A click in the second box: Block toggles, and setting it clears Add; a patch stays as it is.
std::int32_t ToggleBlock(std::int32_t number);
// Double click or space: nothing, Add, Block, nothing; a patch: nothing, Add, nothing.
std::int32_t Cycle(std::int32_t number);
// The description file's extension of the row's kind; nullptr for a row without a kind.
const char* FileExtension(std::int32_t number);

} // namespace FilterMarks
