#pragma once
// A program's own MIME types, for file extensions the desktop's database does not know, kept as one
// shared-mime-info package "<data home>/mime/packages/<name>.xml". After each change the user's MIME
// cache is rebuilt with update-mime-database, so that the desktop's tools and file managers see the
// types; without any type the package is removed.
#include <string>
#include <vector>

namespace plat::shell {

class MimePackage {
public:
    struct Type {
        std::string Name;                    // "application/x-..."
        std::string Comment;                 // shown by file managers; plain text
        std::vector<std::string> Extensions; // without the dot, each a glob "*.<ext>"
    };

    MimePackage(std::string dataHome, std::string packageName);

    std::string PackagePath() const;
    // The package's XML; empty when a type or extension holds characters a MIME name or glob cannot.
    static std::string Text(const std::vector<Type>& types);
    // Writes the package (removes it when there are no types) and rebuilds the user's cache. False
    // when a type is unusable, the package cannot be written or removed, or the rebuild fails.
    bool Write(const std::vector<Type>& types) const;

private:
    bool RebuildCache() const;

    std::string MimeFolder;
    std::string PackageName;
};

} // namespace plat::shell
