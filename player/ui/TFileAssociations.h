#pragma once
// The file types of the settings associated with the player on the desktop, the XDG way: one desktop
// entry per kind of file ("tovrin-video.desktop", ...) and the player as the first default of each
// associated type's MIME type in the user's "mimeapps.list". The defaults the user had stay behind
// the player's, so releasing a type brings the user's earlier default back. An associated extension
// the desktop knows no type for (".zds", ...) gets the player's own type "application/x-tovrin-<ext>",
// declared in the user's MIME package "tovrin.xml". Each entry shows its kind's icon of the program's
// icons folder; video and audio entries also offer to add the files to the play queue ("/PL:").
#include "platform/shell/XdgAssociations.h"
#include "player/model/settings/TExtensionEntry.h"

#include <array>
#include <string>
#include <vector>

class TFileAssociations {
public:
    // The desktop entries of the five kinds of file types, by kind.
    static constexpr std::array<const char*, 5> kDesktopIds = {
        "tovrin-archivescripts.desktop", "tovrin-video.desktop", "tovrin-audio.desktop", "tovrin-iso.desktop",
        "tovrin-playlist.desktop"};
    static constexpr std::array<const char*, 5> kDescriptions = {
        "Tovrin Archive Scripts", "Tovrin Video files", "Tovrin Audio files", "Tovrin ISO Image files",
        "Tovrin Playlist files"};
    static constexpr std::array<const char*, 5> kIcons = {"tovrin-archivescripts.png", "tovrin-video.png",
                                                          "tovrin-audio.png", "tovrin-iso.png",
                                                          "tovrin-playlist.png"};
    // The action of the video and audio entries that adds the files to the play queue.
    static constexpr const char* kEnqueueAction = "enqueue";
    static constexpr const char* kEnqueueName = "Enqueue with Tovrin";
    static constexpr const char* kEnqueueArgument = "/PL:";
    // The kinds whose entries offer it.
    static constexpr std::size_t kVideoKind = 1;
    static constexpr std::size_t kAudioKind = 2;

    // `program` is the player's absolute path, which the desktop entries run; `iconFolder` the folder
    // of the kinds' icons (with its last separator).
    TFileAssociations(plat::shell::XdgAssociations xdg, std::string program, std::string iconFolder);

    // Associates each entry with IsAsso and releases each entry without it (entries of unknown kinds
    // or without extension are skipped); when something changed, or when forced, writes the desktop
    // entries. False when the table is empty or the player's own types could not be declared.
    bool Apply(const std::vector<TExtensionEntry>& table, bool force);
    // Makes the player the default for the extension's MIME type unless one of its entries already is;
    // true when the list changed.
    bool AssociateExtension(const std::string& desktopId, const std::u16string& extension) const;
    // Takes the player out of the defaults of the extension's MIME type when it is the default there;
    // true when the list changed.
    bool UnassociateExtension(const std::u16string& extension) const;
    // Writes the five desktop entries, each listing the MIME types of its kind's associated entries.
    bool RegisterProgIds(const std::vector<TExtensionEntry>& table) const;

    static constexpr const char* kOwnTypePrefix = "application/x-tovrin-";
    static constexpr const char* kMimePackage = "tovrin";

    // The MIME type the desktop gives files of that extension; empty when it knows none.
    static std::string MimeTypeOf(const std::u16string& extension);
    // The type an association uses: the desktop's, else the player's own; empty for an extension
    // that cannot name a type (not plain ASCII letters, digits, '-', '_', '+').
    static std::string AssociationTypeOf(const std::u16string& extension);
    // Declares the player's own types of the table's associated entries (removes the package when
    // none is left); false when the package or the MIME cache cannot be written.
    bool DeclareOwnTypes(const std::vector<TExtensionEntry>& table) const;

private:
    // The player's entry that is the type's first default; empty when none is.
    std::string OurDefault(const std::string& mimeType) const;

    plat::shell::XdgAssociations xdg_;
    std::string program_;
    std::string iconFolder_;
};
