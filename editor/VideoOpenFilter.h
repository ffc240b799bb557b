#pragma once
// What the video window's open dialog offers: "Video Files" with the editor's own masks and every
// video and audio type of the player's extension table, then "All Files", in the filter text of the
// programs' open dialogs ("name|masks|...").
#include "player/model/settings/TExtensionEntry.h"

#include <string>
#include <vector>

std::string VideoOpenFilter(const std::vector<TExtensionEntry>& table);
// The extension table of the player's settings ("INI/Tovrin.ini" below the program folder, found
// without regard to case); empty when there is none.
std::vector<TExtensionEntry> PlayerExtensionTable(const std::string& programFolder);
