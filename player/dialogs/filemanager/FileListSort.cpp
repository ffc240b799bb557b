/*
 * Orders file-list items with folders first, then by a signed column number whose sign picks the
 * direction, turning any stored column out of range into 1.
 */
#include "player/dialogs/filemanager/FileListSort.h"

#include <algorithm>
#include <cstdlib>

namespace FileListSort {

namespace {

template <typename T> int Compare(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareColumn(const ShellItem& a, const ShellItem& b, int32_t column) {
    switch (column) {
    case 2:
        return Compare(a.Size, b.Size);
    case 3:
        return a.TypeName.compare(b.TypeName, Qt::CaseInsensitive);
    case 4:
        return Compare(a.Modified, b.Modified);
    default:
        return a.DisplayName.compare(b.DisplayName, Qt::CaseInsensitive);
    }
}

} // namespace

int32_t ValidColumn(int32_t column) {
    // Example: 0, 5 and -7 become 1, while -3 stays -3 (type, descending).
    return column >= -4 && column <= 4 && column != 0 ? column : 1;
}

int32_t ClickedColumn(int32_t current, int32_t clicked) {
    const int32_t valid = ValidColumn(current);
    // Example: current -2 and a click on 2 gives 2; current 2 and a click on 4 gives 4.
    return std::abs(valid) == clicked ? -valid : clicked;
}

void Sort(std::vector<ShellItem>& items, int32_t column) {
    const int32_t valid = ValidColumn(column);
    const int32_t key = std::abs(valid);
    const bool descending = valid < 0;
    std::ranges::stable_sort(items, [&](const ShellItem& a, const ShellItem& b) {
        if (a.Folder != b.Folder) {
            // A folder sorts before a file in either direction; only the column order is reversed.
            return a.Folder;
        }
        const int order = CompareColumn(a, b, key);
        return descending ? order > 0 : order < 0;
    });
}

} // namespace FileListSort
