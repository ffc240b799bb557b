#pragma once
// The stop jacket picture of a per-disc folder: "Jacket" with the picture's extension. A new jacket is
// written beside the old one and renamed over it, and only then are other jackets removed, so a
// failure at any step keeps the jacket there was.
#include <QString>

namespace discjacket {

// The file name of the folder's jacket ("Jacket.*", the first without regard to case); empty when
// there is none. `folder` ends with a separator.
QString Find(const QString& folder);

enum class Outcome {
    Replaced,
    NoExtension, // the picture's file name has no extension: nothing was done
    Failed,
};

// Makes a copy of the picture the folder's jacket, named "Jacket" with the extension of the picture's
// file name (never a dot of a folder's name). The picture must read as an image. The folder is made
// when it is missing. On failure `error` says why and the folder keeps what it held.
Outcome Replace(const QString& folder, const QString& picture, QString& error);

} // namespace discjacket
