/*
 * Maps aspect-ratio profiles to files in one folder. A profile's name is XML-escaped and given the
 * extension to form its file name. Listing reverses this by dropping the extension and decoding
 * entities. Read and Write pass settings through the aspect-ratio XML parser and writer, and Read
 * replaces the caller's settings only after a successful parse.
 */
#include "player/dialogs/aspect/TAspectProfileFolder.h"

#include "foundation/TMemoryObject.h"
#include "foundation/XmlText.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int32_t kGrowStep = 256;

} // namespace

TAspectProfileFolder::TAspectProfileFolder(const QString& folder) : folder_(folder) {
    // Adding '/' lets PathOf join the folder and the file name directly; an empty folder stays
    // empty.
    if (!folder_.isEmpty() && !folder_.endsWith('/') && !folder_.endsWith('\\')) {
        folder_ += '/';
    }
}

QString TAspectProfileFolder::EscapeName(const QString& name) {
    TMemoryObject buffer(kGrowStep);
    const std::u16string text = name.toStdU16String();
    buffer.AppendXmlEscaped(text.c_str(), false, true);
    return QString::fromUtf16(buffer.Text(), buffer.TextLength());
}

QString TAspectProfileFolder::DisplayName(const QString& fileName) {
    QString name = QFileInfo(fileName).fileName();
    if (name.endsWith(QLatin1String(kExtension), Qt::CaseInsensitive)) {
        // The extension is matched without regard to case and removed by its length, so any
        // capitalisation of it comes off.
        name.chop(static_cast<qsizetype>(std::char_traits<char>::length(kExtension)));
    }
    std::u16string text = name.toStdU16String();
    // Decoding writes over the same buffer, and the returned length marks where the decoded text
    // ends.
    const std::size_t length = XmlDecodeEntitiesTo(text.data(), text.data(), text.size(), true);
    text.resize(length);
    return QString::fromStdU16String(text);
}

bool TAspectProfileFolder::IsDefaultName(const QString& name) {
    return name.compare(QLatin1String(kDefaultName), Qt::CaseInsensitive) == 0;
}

QString TAspectProfileFolder::PathOf(const QString& name) const {
    return folder_ + EscapeName(name) + QLatin1String(kExtension);
}

std::vector<TAspectProfileFolder::TEntry> TAspectProfileFolder::List() const {
    std::vector<TEntry> entries;
    if (folder_.isEmpty()) {
        return entries;
    }
    const QFileInfoList files =
        QDir(folder_).entryInfoList({QStringLiteral("*") + QLatin1String(kExtension)},
                                    QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        entries.push_back({DisplayName(file.fileName()), file.filePath()});
    }
    return entries;
}

TAspectProfileFolder::TReadResult TAspectProfileFolder::Read(const QString& path, TScreenSize screen,
                                                             TAspectSettings& settings) {
    std::u16string text;
    const std::u16string wide = path.toStdU16String();
    if (path.isEmpty() || !QFileInfo(path).isFile() || !ReadTextFileW(wide.c_str(), text)) {
        return TReadResult::Unreadable;
    }
    // Parsing starts from the defaults for this screen.
    TAspectSettings read = DefaultAspectSettings(screen);
    if (ParseAspectRatioXml(text.c_str(), &read, screen) == 0) {
        return TReadResult::NotParsed;
    }
    settings = read;
    return TReadResult::Parsed;
}

bool TAspectProfileFolder::Write(const QString& path, const TAspectSettings& settings) {
    TMemoryObject buffer(kGrowStep);
    const std::u16string wide = path.toStdU16String();
    // A write succeeds only when XML was produced, the buffer is not empty and the file was saved;
    // an empty buffer is never written.
    return WriteAspectRatioXml(&buffer, &settings) && buffer.Used > 0 && buffer.SaveToFile(wide.c_str());
}
