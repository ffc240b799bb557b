/*
 * Builds the filter text of the video open dialog from the editor's fixed masks and the player's
 * extension table. It also reads that table from the player's settings file below the program
 * folder.
 */
#include "editor/VideoOpenFilter.h"

#include "platform/text/Path.h"
#include "player/model/settings/ExtensionMasks.h"
#include "player/model/settings/TPlayerConfigKeys.h"

namespace {

// These masks are offered whatever the table holds; WithTypes adds the table's video and audio
// entries to them.
constexpr const char* kVideoMasks = "*.avi;*.mpeg;*.mpg;*.divx;*.mov;*.dat;*.vob";

} // namespace

std::string VideoOpenFilter(const std::vector<TExtensionEntry>& table) {
    return "Video Files|" +
           extension_masks::WithTypes(kVideoMasks, table,
                                      {TExtensionEntry::kVideo, TExtensionEntry::kAudio}) +
           "|All Files|*.*|";
}

std::vector<TExtensionEntry> PlayerExtensionTable(const std::string& programFolder) {
    const std::optional<std::string> settings = plat::text::path::FindNoCase(programFolder, "INI/Tovrin.ini");
    // A missing settings file gives an empty table rather than an error.
    return settings ? TPlayerConfigKeys::ReadExtensions(*settings) : std::vector<TExtensionEntry>();
}
