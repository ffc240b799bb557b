/*
 * Reads and edits a filter row's number: the low byte is its kind, and the two mark bits in kMarks
 * are both cleared before one is set. Because of this, a number never carries both marks after a
 * toggle or a cycle.
 */
#include "shared_ui/config/FilterMarks.h"

#include "player/model/settings/TFilterLists.h"

namespace FilterMarks {
namespace {
constexpr std::int32_t kMarks = TFilterLists::kPatched | TFilterLists::kForbidden;
}

std::int32_t Kind(std::int32_t number) {
    return number & 0xFF;
}

bool IsPatch(std::int32_t number) {
    return Kind(number) == TFilterLists::kPatchFile;
}

bool HasAdd(std::int32_t number) {
    return (number & TFilterLists::kPatched) != 0;
}

bool HasBlock(std::int32_t number) {
    return (number & TFilterLists::kForbidden) != 0;
}

std::int32_t ToggleAdd(std::int32_t number) {
    return HasAdd(number) ? number & ~kMarks : (number & ~kMarks) | TFilterLists::kPatched;
}

std::int32_t ToggleBlock(std::int32_t number) {
    if (IsPatch(number)) {
        return number;
    }
    return HasBlock(number) ? number & ~kMarks : (number & ~kMarks) | TFilterLists::kForbidden;
}

// Example for a non-patch row: bare goes to Add, Add goes to Block, and Block goes back to bare. A
// patch with Add goes straight back to bare.
std::int32_t Cycle(std::int32_t number) {
    const std::int32_t bare = number & ~kMarks;
    if (HasAdd(number)) {
        return IsPatch(number) ? bare : bare | TFilterLists::kForbidden;
    }
    return HasBlock(number) ? bare : bare | TFilterLists::kPatched;
}

const char* FileExtension(std::int32_t number) {
    switch (Kind(number)) {
    case TFilterLists::kFilterFile:
        return ".dshowfilter";
    case TFilterLists::kPatchFile:
        return ".dshowpatch";
    case TFilterLists::kFilterData:
        return ".filterdata";
    default:
        return nullptr;
    }
}

} // namespace FilterMarks
