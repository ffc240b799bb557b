#pragma once
// One folder or file as the file manager shows it: names, kind and the data read once per listing.
#include <QDateTime>
#include <QString>

#include <cstdint>

struct ShellItem {
    // The kinds of the player's extension table; folders count as profiles (0).
    static constexpr int32_t kUnknownKind = -1;
    static constexpr int32_t kFolderKind = 0;
    static constexpr int32_t kVideoKind = 1;
    static constexpr int32_t kAudioKind = 2;

    QString DisplayName; // the file name
    QString Path;        // the absolute path
    bool Folder = false;
    int64_t Size = 0;
    QString TypeName;   // the MIME type's description
    QDateTime Modified; // invalid when unknown
    int32_t Kind = kUnknownKind;
};
