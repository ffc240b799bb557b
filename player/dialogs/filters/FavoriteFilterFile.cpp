/*
 * Builds, names, writes and lists favourite filter files. Text renders one XML element from a
 * filter's name, class id, display name and library file, and FileName turns the name into a file
 * name. Write stores text under that name in a folder. List reads each matching file of a folder
 * back through FilterDocuments::ReadFavorite. Values are escaped on the way out, and attribute
 * names are matched without regard to case on the way in.
 */
#include "player/dialogs/filters/FavoriteFilterFile.h"

#include "foundation/FileIo.h"

#include <QDir>
#include <QString>

#include <algorithm>

namespace {

// Escapes < > & and " on the UTF-8 bytes and copies every other byte unchanged, including those of
// multi-byte characters. Example: a<b&c becomes a&lt;b&amp;c.
std::string Escaped(const std::u16string& value) {
    std::string text;
    for (const char c : QString::fromStdU16String(value).toStdString()) {
        switch (c) {
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        case '&': text += "&amp;"; break;
        case '"': text += "&quot;"; break;
        default: text += c;
        }
    }
    return text;
}

std::string Attribute(const char* name, const std::u16string& value) {
    // Each attribute starts on its own line after a blank, CR LF, a tab and three blanks.
    return std::string(" \r\n\t   ") + name + "=\"" + Escaped(value) + "\"";
}

} // namespace

std::string FavoriteFilterFile::Text(const std::u16string& name, const std::u16string& clsid,
                                     const std::u16string& displayName, const std::u16string& fileName) {
    // The search is case-sensitive and starts at index 1, so a display name that begins with dmo
    // does not count, while @device:dmo:… does.
    const bool dmo = QString::fromStdU16String(displayName).indexOf(QStringLiteral("dmo"), 1) >= 1;
    return std::string("  <") + (dmo ? "DMOFILTER" : "FILTER") + " ID=\"" + Escaped(name) + "\"" +
           Attribute("CLSID", clsid) + Attribute("DisplayName", displayName) +
           Attribute("FileName", fileName) + "/>";
}

std::string FavoriteFilterFile::FileName(const std::u16string& name) {
    QString safe = QString::fromStdU16String(name);
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) {
        safe.replace(c, QLatin1Char(' '));
    }
    return safe.toStdString() + kExtension;
}

bool FavoriteFilterFile::Write(const std::string& folder, const std::u16string& name, const std::string& text) {
    const std::string path =
        QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(FileName(name))).toStdString();
    return fileio::WriteWholeFile(path.c_str(), text.data(), text.size());
}

std::vector<TFavoriteFilter> FavoriteFilterFile::List(const std::string& folder) {
    std::vector<TFavoriteFilter> favorites;
    const QDir dir(QString::fromStdString(folder));
    // Hidden files are included, and entries come back sorted by name without regard to case.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files | QDir::Hidden,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const std::string path = file.filePath().toStdString();
        auto fields = FilterDocuments::ReadFavorite(path);
        if (!fields) {
            continue;
        }
        // The ID attribute is looked up without regard to case. Without one, the file name with
        // its extension is used. Either is then cut to 500 UTF-16 units.
        std::u16string text = fields->Find(u"ID").value_or(file.fileName().toStdU16String());
        text.resize(std::min(text.size(), kMaxIdLength));
        favorites.push_back({path, std::move(text), std::move(*fields)});
    }
    return favorites;
}
