// Writes the icons of the player's kinds of files as PNG pictures into a folder.
// Usage: make_file_type_icons <folder>
#include "player/ui/icons/FileTypeIconArtist.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (const auto& [name, picture] : FileTypeIconArtist().Icons()) {
        if (!picture.save(folder.filePath(name), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", folder.filePath(name).toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
