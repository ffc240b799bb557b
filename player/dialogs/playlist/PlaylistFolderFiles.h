#pragma once
// The files a folder adds to the play queue, whichever window it comes from: the entries found directly
// in it (subfolders are not entered) whose kind in the file-type table is above 0 (video, audio, disc
// image, play list; neither profiles nor scripts), by name.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// `fileType` gives the kind of a file's path (-1 when the table does not know its extension).
std::vector<std::u16string>
PlaylistFolderFiles(const std::u16string& folder,
                    const std::function<int32_t(const std::u16string&)>& fileType);
