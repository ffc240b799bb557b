#pragma once
// The named aspect profiles of a folder: a profile named N is the file "N.tovar", N written with the
// XML escaping of file names, so that characters a file name cannot hold become entities
// ("a:b" is "a&col;b.tovar"). Each holds an ASPECTRATIO document.
#include "player/model/controllers/AspectRatioXml.h"

#include <QString>

#include <optional>
#include <vector>

class TAspectProfileFolder {
public:
    static constexpr const char* kExtension = ".tovar";
    // The name of the list's first entry, which stands for the default settings; no file holds it.
    static constexpr const char* kDefaultName = "|Default|";

    // The folder ends with a separator (one is added when it does not).
    explicit TAspectProfileFolder(const QString& folder);
    const QString& Folder() const { return folder_; }

    static QString EscapeName(const QString& name);
    // The profile name of a file name or path: without folder and extension, the entities decoded.
    static QString DisplayName(const QString& fileName);
    static bool IsDefaultName(const QString& name);

    QString PathOf(const QString& name) const;
    // Where the first entry's file would be: the name as it stands, which the escaping never writes.
    QString DefaultPath() const { return folder_ + kDefaultName + kExtension; }
    struct TEntry {
        QString name;
        QString path; // the file itself, also where its name is not one this escaping writes
        bool operator==(const TEntry&) const = default;
    };
    // The folder's "*.tovar" files that are not folders, sorted by name.
    std::vector<TEntry> List() const;

    // What reading a profile file gave.
    enum class TReadResult { Unreadable, NotParsed, Parsed };
    // Parses the file into the default settings of a screen of that size, so that a block the file
    // lacks keeps its default and nothing of earlier settings.
    static TReadResult Read(const QString& path, TScreenSize screen, TAspectSettings& settings);
    // Creates or replaces the file with the settings' ASPECTRATIO text; false when nothing was written.
    static bool Write(const QString& path, const TAspectSettings& settings);

private:
    QString folder_;
};
