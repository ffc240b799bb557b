#include "player/ui/TFileTypes.h"

#include "platform/shell/FileMask.h"
#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/text/Path.h"
#include "player/model/settings/ExtensionMasks.h"

#include <filesystem>

namespace {

constexpr std::size_t kExtensionWindow = 10;

constexpr std::string_view kTovrinMasks = "*.mov;*.avi;*.mod;*.dat;*.mpg;*.mpeg;*.zds;*.ds";
constexpr std::string_view kArchiveMasks = "*.zds";
constexpr std::string_view kArchiveExtension = "zds";
constexpr std::string_view kProfileMasks = "*.ds";
constexpr std::string_view kMediaMasks = "*.mov;*.avi;*.mod;*.dat;*.mpg;*.mpeg";

// Where the file's own name begins (after the last separator of either kind).
std::size_t NameStart(const std::u16string& file) {
    const std::size_t separator = file.find_last_of(u"/\\");
    return separator == std::u16string::npos ? 0 : separator + 1;
}

// Which of the profiles beside a media file goes first: the archive named like the media (the profile
// the editor saves beside it, made from the subtitle files there), then a file named like the media
// ("movie.srt"), then one with more to its name ("movie.en.srt"); within a rank the first listed.
enum CompanionRank { kArchiveCompanion, kSameNameCompanion, kLongerNameCompanion, kNoCompanion };

CompanionRank RankOfCompanion(std::string_view afterStem) {
    if (plat::text::EqualsNoCaseA(afterStem, kArchiveExtension)) {
        return kArchiveCompanion;
    }
    return afterStem.find('.') == std::string_view::npos ? kSameNameCompanion : kLongerNameCompanion;
}

// The media file's name up to its extension, followed by "."; the names of its companions begin so.
std::string CompanionStem(const std::u16string& mediaFile) {
    const std::size_t nameStart = NameStart(mediaFile);
    const std::u16string extension = TFileTypes::ExtensionOf(mediaFile);
    return plat::text::WideToAnsi(
        mediaFile.substr(nameStart, mediaFile.size() - nameStart - extension.size()) + u".");
}

// The file's folder as written ("." for a bare name).
std::string FolderOf(const std::u16string& file) {
    const std::size_t nameStart = NameStart(file);
    return nameStart == 0 ? std::string(".") : plat::text::WideToAnsi(file.substr(0, nameStart));
}

// The file's folder, absolute and without "." or ".." parts, to tell whether two files lie side by side.
std::filesystem::path WholeFolderOf(const std::u16string& file) {
    std::error_code error;
    return std::filesystem::absolute(plat::text::path::Normalize(FolderOf(file)), error).lexically_normal();
}

// Whether a name in the media file's folder is one of its companions: the stem, without regard to case,
// and more, with an extension of the profile type.
bool IsCompanionName(const std::vector<TExtensionEntry>& table, const std::string& stem,
                     const std::string& name) {
    return name.size() > stem.size() &&
           plat::text::EqualsNoCaseA(std::string_view(name).substr(0, stem.size()), stem) &&
           TFileTypes::GetFileType(table, TFileTypes::ExtensionOf(plat::text::AnsiToWide(name))) ==
               TFileTypes::kProfile;
}

} // namespace

std::u16string TFileTypes::ExtensionOf(const std::u16string& file) {
    const std::size_t nameStart = NameStart(file);
    const std::size_t windowStart =
        file.size() > kExtensionWindow ? std::max(nameStart, file.size() - kExtensionWindow) : nameStart;
    const std::size_t dot = file.rfind(u'.');
    if (dot == std::u16string::npos || dot < windowStart) {
        return {};
    }
    return file.substr(dot);
}

int32_t TFileTypes::GetFileType(const std::vector<TExtensionEntry>& table, const std::u16string& extension) {
    if (extension.empty()) {
        return kNoType;
    }
    for (const TExtensionEntry& entry : table) {
        if (plat::text::EqualsNoCase(entry.Extension, extension)) {
            return entry.Type;
        }
    }
    return kNoType;
}

std::u16string TFileTypes::FindCompanionProfile(const std::vector<TExtensionEntry>& table,
                                                const std::u16string& mediaFile) {
    const std::string stem = CompanionStem(mediaFile);
    const plat::shell::MaskMatches listed =
        plat::shell::FindMatches(plat::text::path::Join(FolderOf(mediaFile), "*"), false);
    std::u16string best;
    CompanionRank bestRank = kNoCompanion;
    for (const std::string& name : listed.Names) {
        if (!IsCompanionName(table, stem, name)) {
            continue;
        }
        const CompanionRank rank = RankOfCompanion(std::string_view(name).substr(stem.size()));
        if (rank < bestRank) {
            best = plat::text::AnsiToWide(plat::text::path::Join(listed.Folder, name));
            bestRank = rank;
        }
    }
    return best;
}

bool TFileTypes::IsCompanionProfile(const std::vector<TExtensionEntry>& table,
                                    const std::u16string& mediaFile, const std::u16string& profile) {
    const std::u16string name = profile.substr(NameStart(profile));
    return IsCompanionName(table, CompanionStem(mediaFile), plat::text::WideToAnsi(name)) &&
           WholeFolderOf(profile) == WholeFolderOf(mediaFile);
}

std::string TFileTypes::OpenDialogFilter(const std::vector<TExtensionEntry>& table) {
    const std::string tovrin = extension_masks::WithTypes(std::string(kTovrinMasks), table,
                                                          {kProfile, kVideo, kAudio, kDiscImage, kPlaylist});
    std::string profiles(kProfileMasks);
    for (const TExtensionEntry& entry : table) {
        if (entry.Type == kProfile && !plat::text::EqualsNoCase(entry.Extension, u".zds")) {
            extension_masks::Add(profiles, entry.Extension);
        }
    }
    const std::string media =
        extension_masks::WithTypes(std::string(kMediaMasks), table, {kVideo, kAudio, kDiscImage, kPlaylist});
    return "All Tovrin files|" + tovrin + "|DVD Profiles Archive files|" + std::string(kArchiveMasks) +
           "|DVD Profiles files|" + profiles + "|All Media files|" + media + "|All files|*.*|";
}
