/*
 * Finds and replaces the stop jacket picture kept in a disc's folder as "Jacket" plus an
 * extension. Replace checks that the picture's name has an extension and that the file decodes as
 * an image, then makes the folder and copies the bytes through CopyOver. Only after that copy is
 * committed does RemoveOtherJackets delete the other "Jacket.*" files. Find looks the jacket up
 * through the shell's FindFirstMatch with the same mask. Paths are joined by plain concatenation,
 * so every folder passed in must end with a separator.
 */
#include "player/dialogs/info/DiscJacket.h"

#include "foundation/TMemoryObject.h"
#include "player/model/shell/ShellFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace discjacket {

namespace {

// The one mask used both to look up and to remove jackets, so both always agree on which files
// count as a jacket.
constexpr const char* kJacketMask = "Jacket.*";

// Reads the whole source into memory, then writes it through QSaveFile. If the open, a short write
// or the commit fails, the temporary file is dropped and the target keeps its old contents.
bool CopyOver(const QString& source, const QString& target, QString& error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The picture %1 cannot be read: %2").arg(source, in.errorString());
        return false;
    }
    const QByteArray bytes = in.readAll();
    // A new file beside the target, renamed over it once every byte is written.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        error = QStringLiteral("The jacket %1 cannot be written: %2").arg(target, out.errorString());
        return false;
    }
    return true;
}

// Removal errors are ignored, because the new jacket is already in place. QDir::Hidden makes
// hidden jackets go too.
void RemoveOtherJackets(const QString& folder, const QString& kept) {
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kJacketMask}, QDir::Files | QDir::Hidden)) {
        if (name != kept) {
            QFile::remove(dir.filePath(name));
        }
    }
}

} // namespace

QString Find(const QString& folder) {
    TMemoryObject found(520);
    const std::u16string mask = (folder + kJacketMask).toStdU16String();
    // Only a result of 1 counts as found; any other result gives an empty name.
    return FindFirstMatch(mask.c_str(), found) == 1 ? QString::fromUtf16(found.Text()) : QString();
}

Outcome Replace(const QString& folder, const QString& picture, QString& error) {
    const QString fileName = QFileInfo(picture).fileName();
    const qsizetype dot = fileName.lastIndexOf('.');
    // "cover" gives -1 and "cover." puts the dot at the last index, so both are refused before
    // anything is read or written.
    if (dot < 0 || dot + 1 == fileName.size()) {
        return Outcome::NoExtension;
    }
    QImageReader reader(picture);
    if (reader.read().isNull()) {
        error = QStringLiteral("The file %1 is not a picture that can be read: %2")
                    .arg(picture, reader.errorString());
        return Outcome::Failed;
    }
    // The disc's folder and the folders above it are made on a disc's first jacket.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("The folder %1 cannot be made").arg(folder);
        return Outcome::Failed;
    }
    // mid keeps the dot and the case of the extension, so "cover.JPG" becomes "Jacket.JPG".
    const QString jacket = "Jacket" + fileName.mid(dot);
    if (!CopyOver(picture, folder + jacket, error)) {
        return Outcome::Failed;
    }
    // This runs after the copy, so an old "Jacket.png" is removed only once the new "Jacket.jpg"
    // exists.
    RemoveOtherJackets(folder, jacket);
    return Outcome::Replaced;
}

} // namespace discjacket
