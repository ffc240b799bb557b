#pragma once
// What kind of file the player is asked to open, decided by the settings' extension table alone, and
// the subtitle profile that goes with a media file: a profile file of the same name beside it.
#include "player/model/settings/TExtensionEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class TFileTypes {
public:
    // The types of the extension table.
    static constexpr int32_t kNoType = -1;
    static constexpr int32_t kProfile = TExtensionEntry::kProfile;
    static constexpr int32_t kVideo = TExtensionEntry::kVideo;
    static constexpr int32_t kAudio = TExtensionEntry::kAudio;
    static constexpr int32_t kDiscImage = TExtensionEntry::kDiscImage;
    static constexpr int32_t kPlaylist = TExtensionEntry::kPlaylist;

    // The last "." among the last 10 characters of the file's name and what follows it (".avi");
    // empty when there is none. A dot in a folder's name is never an extension.
    static std::u16string ExtensionOf(const std::u16string& file);
    // The type of the first entry whose extension equals the given one without regard to case;
    // kNoType when none does or the extension is empty.
    static int32_t GetFileType(const std::vector<TExtensionEntry>& table, const std::u16string& extension);
    // The archive named as the media file with the extension ".zds", else the first file (in name order,
    // without regard to case) named as the media file up to its extension, followed by "." and
    // anything, whose own extension is of the profile type, those with no further "." in their names
    // ("movie.srt" before "movie.en.srt") first; the name is matched as it is written, so
    // characters such as '*', '?' or '[' in it stand for themselves. Empty when there is none.
    static std::u16string FindCompanionProfile(const std::vector<TExtensionEntry>& table,
                                               const std::u16string& mediaFile);
    // Whether the profile is one the search above weighs for the media file (whether or not it exists):
    // in the media file's folder, named as the media file up to its extension, followed by "." and
    // anything, with an extension of the profile type.
    static bool IsCompanionProfile(const std::vector<TExtensionEntry>& table, const std::u16string& mediaFile,
                                   const std::u16string& profile);
    // The filter pairs ("name|masks|...") of the chooser that opens profiles and media: the fixed
    // masks first, then every extension of the table that they leave out, each in the pair its type
    // belongs to, so the chooser never hides a file the player opens.
    static std::string OpenDialogFilter(const std::vector<TExtensionEntry>& table);
};
