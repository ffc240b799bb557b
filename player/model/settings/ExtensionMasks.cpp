/*
 * Builds semicolon-separated wildcard mask lists. Add checks one extension, scans the list for a
 * duplicate that differs only in case, and appends "*" plus the extension. WithTypes passes each
 * table extension of a wanted type to Add.
 */
#include "player/model/settings/ExtensionMasks.h"

#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"

#include <algorithm>

namespace extension_masks {

void Add(std::string& masks, std::u16string_view extension) {
    if (extension.size() < 2 || extension.front() != u'.' ||
        extension.find_first_of(u"*?;|") != std::u16string_view::npos) {
        return;
    }
    const std::string mask = "*" + plat::text::WideToAnsi(std::u16string(extension));
    std::size_t start = 0;
    // Each pass compares the segment up to the next ';' or the end. With "*.avi;*.mpg" it compares
    // "*.avi", then "*.mpg", then stops at start 12.
    while (start <= masks.size()) {
        const std::size_t end = std::min(masks.find(';', start), masks.size());
        if (plat::text::EqualsNoCaseA(std::string_view(masks).substr(start, end - start), mask)) {
            return;
        }
        start = end + 1;
    }
    masks += (masks.empty() ? "" : ";") + mask;
}

std::string WithTypes(std::string masks, const std::vector<TExtensionEntry>& table,
                      std::initializer_list<std::uint8_t> types) {
    for (const TExtensionEntry& entry : table) {
        if (std::find(types.begin(), types.end(), entry.Type) != types.end()) {
            Add(masks, entry.Extension);
        }
    }
    return masks;
}

} // namespace extension_masks
