#pragma once
// Favourite filters: small ".dshowfilter" files in the player's DVD and media filter folders, from
// which the settings dialog offers filters for the graph descriptions. One element with the filter's
// name, class id, display name and library file as attributes.
#include "player/dialogs/filters/FilterDocuments.h"

#include <string>
#include <vector>

struct TFavoriteFilter {
    std::string path;    // the file it was read from
    std::u16string text; // its ID attribute (at most 500 characters), else its file name
    TFilterFields fields;
};

class FavoriteFilterFile {
public:
    static constexpr const char* kExtension = ".dshowfilter";
    static constexpr std::size_t kMaxIdLength = 500;

    // The file's bytes; a DMOFILTER element when "dmo" occurs in the display name after its first
    // character.
    static std::string Text(const std::u16string& name, const std::u16string& clsid,
                            const std::u16string& displayName, const std::u16string& fileName);
    // The name with the characters a file name cannot hold replaced by blanks, plus the extension.
    static std::string FileName(const std::u16string& name);
    // Writes (replacing) the file into the folder; false when it cannot be written.
    static bool Write(const std::string& folder, const std::u16string& name, const std::string& text);
    // The favourite files of the folder that parse, by file name; others are skipped.
    static std::vector<TFavoriteFilter> List(const std::string& folder);
};
