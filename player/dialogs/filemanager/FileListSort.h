#pragma once
// The order of the file list: folders first, then by the sort column (1 name, 2 size, 3 type,
// 4 modified; negative = descending). Items that compare equal keep their order.
#include "player/dialogs/filemanager/ShellItem.h"

#include <cstdint>
#include <vector>

namespace FileListSort {

// A stored column whose magnitude is not 1 to 4 becomes 1.
int32_t ValidColumn(int32_t column);
// The column after a click on the header of `clicked` (1 to 4): the same column reverses.
int32_t ClickedColumn(int32_t current, int32_t clicked);
void Sort(std::vector<ShellItem>& items, int32_t column);

} // namespace FileListSort
