/*
 * Applies the settings' extension table to the desktop's defaults. Apply first declares the
 * player's own types for extensions the Qt MIME database does not know. It then sets or removes
 * the player as default for each entry, and rewrites the desktop entries only when a default
 * changed or the caller forces it. Every step maps an extension to a type through
 * AssociationTypeOf, so the package, the defaults and the entries' MIME lists use the same names.
 * The only state is the XDG helper, the program path and the icon folder given at construction.
 */
#include "player/ui/TFileAssociations.h"

#include "platform/shell/MimePackage.h"

#include <QMimeDatabase>

#include <algorithm>
#include <map>

namespace {

// The extension without its dot, in lower case; empty when it holds anything but plain ASCII.
std::string PlainExtension(const std::u16string& extension) {
    std::string plain;
    // A leading dot is dropped, so ".ZDS" and "ZDS" both give "zds".
    for (const char16_t c : extension.starts_with(u'.') ? extension.substr(1) : extension) {
        const bool allowed =
            (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c == u'+';
        // Upper-case letters are folded here rather than listed in allowed, so "MKV" becomes
        // "mkv"; any other character, such as a second dot or a space, empties the whole result.
        if (c >= u'A' && c <= u'Z') {
            plain += static_cast<char>(c - u'A' + 'a');
        } else if (allowed) {
            plain += static_cast<char>(c);
        } else {
            return {};
        }
    }
    // Names longer than 32 characters also give empty, so no own type is made for them.
    return plain.size() <= 32 ? plain : std::string();
}

} // namespace

TFileAssociations::TFileAssociations(plat::shell::XdgAssociations xdg, std::string program,
                                     std::string iconFolder)
    : xdg_(std::move(xdg)), program_(std::move(program)), iconFolder_(std::move(iconFolder)) {}

bool TFileAssociations::Apply(const std::vector<TExtensionEntry>& table, bool force) {
    if (table.empty()) {
        return false;
    }
    // Declaring runs before any default is set, and its result, not whether defaults changed, is
    // what Apply returns.
    const bool declared = DeclareOwnTypes(table);
    bool changed = false;
    for (const TExtensionEntry& entry : table) {
        // entry.Type indexes kDesktopIds, so values of 5 or more are skipped rather than read past
        // the array.
        if (entry.Extension.empty() || entry.Type >= kDesktopIds.size()) {
            continue;
        }
        // The call comes before "|| changed" so every entry is still processed after one has
        // changed.
        changed = (entry.Associate ? AssociateExtension(kDesktopIds[entry.Type], entry.Extension)
                                   : UnassociateExtension(entry.Extension)) ||
                  changed;
    }
    if (changed || force) {
        RegisterProgIds(table);
    }
    return declared;
}

std::string TFileAssociations::MimeTypeOf(const std::u16string& extension) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(
        QStringLiteral("file") + QString::fromStdU16String(extension), QMimeDatabase::MatchExtension);
    // The database's default type stands for an unknown name; it counts as unknown so
    // AssociationTypeOf falls back to an own type.
    return type.isValid() && !type.isDefault() ? type.name().toStdString() : std::string();
}

std::string TFileAssociations::AssociationTypeOf(const std::u16string& extension) {
    const std::string known = MimeTypeOf(extension);
    if (!known.empty()) {
        return known;
    }
    const std::string plain = PlainExtension(extension);
    // For example, ".Zds" unknown to the database gives kOwnTypePrefix + "zds", while "a b" gives
    // empty.
    return plain.empty() ? std::string() : kOwnTypePrefix + plain;
}

bool TFileAssociations::DeclareOwnTypes(const std::vector<TExtensionEntry>& table) const {
    // Keyed by type name, so entries sharing an extension yield one declaration, the last entry's
    // comment winning.
    std::map<std::string, plat::shell::MimePackage::Type> types;
    for (const TExtensionEntry& entry : table) {
        const std::string type = entry.Associate ? AssociationTypeOf(entry.Extension) : "";
        // Released entries get an empty type, and types the database knows lack the prefix, so
        // both are left out.
        if (!type.starts_with(kOwnTypePrefix) || entry.Type >= kDescriptions.size()) {
            continue;
        }
        plat::shell::MimePackage::Type& own = types[type];
        own.Name = type;
        own.Comment = kDescriptions[entry.Type];
        own.Extensions = {PlainExtension(entry.Extension)};
    }
    std::vector<plat::shell::MimePackage::Type> list;
    for (auto& [name, type] : types) {
        list.push_back(std::move(type));
    }
    return plat::shell::MimePackage(xdg_.DataFolder(), kMimePackage).Write(list);
}

std::string TFileAssociations::OurDefault(const std::string& mimeType) const {
    for (const char* id : kDesktopIds) {
        // Every kind's id is checked, not only the entry's own kind.
        if (xdg_.IsDefault(mimeType, id)) {
            return id;
        }
    }
    return {};
}

bool TFileAssociations::AssociateExtension(const std::string& desktopId,
                                           const std::u16string& extension) const {
    const std::string mimeType = AssociationTypeOf(extension);
    // When any of the player's entries already is the default nothing is written, so associating
    // an extension under another kind keeps the earlier kind's entry as default.
    if (mimeType.empty() || !OurDefault(mimeType).empty()) {
        return false;
    }
    return xdg_.SetDefault(mimeType, desktopId);
}

bool TFileAssociations::UnassociateExtension(const std::u16string& extension) const {
    const std::string mimeType = AssociationTypeOf(extension);
    const std::string ours = mimeType.empty() ? std::string() : OurDefault(mimeType);
    // Removes the id OurDefault found, which may belong to a different kind than the table
    // entry's.
    return !ours.empty() && xdg_.RemoveDefault(mimeType, ours);
}

bool TFileAssociations::RegisterProgIds(const std::vector<TExtensionEntry>& table) const {
    bool written = true;
    for (std::size_t kind = 0; kind < kDesktopIds.size(); ++kind) {
        plat::shell::DesktopEntry entry{
            kDesktopIds[kind], kDescriptions[kind], program_, {}, iconFolder_ + kIcons[kind], {}, {}};
        if (kind == kVideoKind || kind == kAudioKind) {
            entry.Actions.push_back({kEnqueueAction, kEnqueueName, {kEnqueueArgument}});
        }
        for (const TExtensionEntry& type : table) {
            // Only associated entries of this kind contribute; the find keeps one copy when two
            // extensions map to the same type.
            const std::string mimeType =
                type.Type == kind && type.Associate ? AssociationTypeOf(type.Extension) : "";
            if (!mimeType.empty() && std::find(entry.MimeTypes.begin(), entry.MimeTypes.end(), mimeType) ==
                                         entry.MimeTypes.end()) {
                entry.MimeTypes.push_back(mimeType);
            }
        }
        // The write comes first so a failed kind does not stop the remaining kinds from being
        // written.
        written = xdg_.WriteDesktopEntry(entry) && written;
    }
    return written;
}
