/*
 * Writes a shared-mime-info package, an XML file under <dataHome>/mime/packages, and runs
 * update-mime-database on the mime folder. Text returns an empty string when any type fails
 * validation, and Write treats that as failure. Write skips the rewrite and the cache rebuild when
 * the stored file already matches and mime.cache exists. An empty type list deletes the package
 * instead.
 */
#include "platform/shell/MimePackage.h"

#include "foundation/FileIo.h"
#include "platform/shell/DesktopEntry.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

// posix_spawnp receives this so the child inherits the current environment.
extern char** environ;

namespace plat::shell {
namespace {

// Extensions become globs unquoted in the XML: only characters that need no escaping and no glob
// meaning pass.
bool IsPlainExtension(const std::string& extension) {
    // For example, "tar.gz" and "c++" pass, while "*" or an empty string fail.
    return !extension.empty() && extension.size() <= 32 &&
           std::all_of(extension.begin(), extension.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '_' || c == '-' || c == '+' || c == '.';
           });
}

// Applied only to the comment text, which sits in element content.
std::string EscapeXml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// A type needs a valid MIME name, at least one extension, only plain extensions, and a comment
// free of bytes below 0x20.
bool IsUsable(const MimePackage::Type& type) {
    return IsMimeType(type.Name) && !type.Extensions.empty() &&
           std::all_of(type.Extensions.begin(), type.Extensions.end(), IsPlainExtension) &&
           std::none_of(type.Comment.begin(), type.Comment.end(), [](unsigned char c) { return c < 0x20; });
}

} // namespace

// With a dataHome of "/d" and a package name of "app", files go under "/d/mime" and the package is
// "/d/mime/packages/app.xml".
MimePackage::MimePackage(std::string dataHome, std::string packageName)
    : MimeFolder(std::move(dataHome) + "/mime"), PackageName(std::move(packageName)) {}

std::string MimePackage::PackagePath() const {
    return MimeFolder + "/packages/" + PackageName + ".xml";
}

std::string MimePackage::Text(const std::vector<Type>& types) {
    if (!std::all_of(types.begin(), types.end(), IsUsable)) {
        return {};
    }
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const Type& type : types) {
        text += "  <mime-type type=\"" + type.Name + "\">\n";
        text += "    <comment>" + EscapeXml(type.Comment) + "</comment>\n";
        for (const std::string& extension : type.Extensions) {
            text += "    <glob pattern=\"*." + extension + "\"/>\n";
        }
        text += "  </mime-type>\n";
    }
    return text + "</mime-info>\n";
}

bool MimePackage::Write(const std::vector<Type>& types) const {
    const std::string path = PackagePath();
    if (types.empty()) {
        // A package that is already absent (ENOENT) counts as success without a rebuild. Any other
        // unlink error fails.
        if (::unlink(path.c_str()) != 0) {
            return errno == ENOENT;
        }
        return RebuildCache();
    }
    const std::string text = Text(types);
    std::string stored;
    // Identical stored text plus an existing cache means there is nothing to do.
    if (!text.empty() && fileio::ReadWholeFile(path.c_str(), stored) && stored == text &&
        ::access((MimeFolder + "/mime.cache").c_str(), F_OK) == 0) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(MimeFolder + "/packages", error);
    // Unusable types are reported only here, after the directories may already have been created.
    if (text.empty() || error || !fileio::WriteWholeFile(path.c_str(), text.data(), text.size())) {
        return false;
    }
    return RebuildCache();
}

bool MimePackage::RebuildCache() const {
    // posix_spawnp takes non-const argv strings, hence the writable array and the copy of the
    // folder.
    char tool[] = "update-mime-database";
    std::string folder = MimeFolder;
    char* arguments[] = {tool, folder.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, tool, nullptr, nullptr, arguments, environ) != 0) {
        return false;
    }
    int status = 0;
    // A wait interrupted by a signal is retried; any other error gives up.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // Success needs a normal exit with status 0; a crash or signal counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace plat::shell
