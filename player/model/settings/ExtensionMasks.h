#pragma once
// Masks for the open dialogs of both programs ("*.avi;*.mpg"), made from fixed masks and the file
// types of the player's extension table, so that a chooser never hides a file the player opens.
#include "player/model/settings/TExtensionEntry.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace extension_masks {

// Adds "*" + extension unless one of the masks already names it (without regard to case). An
// extension that is not "." followed by a name free of wildcards and separators adds nothing.
void Add(std::string& masks, std::u16string_view extension);
// The masks with every extension of the table whose type is one of `types` added, in table order.
std::string WithTypes(std::string masks, const std::vector<TExtensionEntry>& table,
                      std::initializer_list<std::uint8_t> types);

} // namespace extension_masks
