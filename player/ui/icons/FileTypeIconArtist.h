#pragma once
// Draws the icons the desktop shows for the player's five kinds of files (the desktop entries of the
// file associations name them): a sheet of paper with the kind's sign on it, a film strip for video,
// a note for audio, a disc for disc images, lines for play lists and a speech bubble for subtitle
// profiles.
#include <QImage>
#include <QString>

#include <utility>
#include <vector>

class FileTypeIconArtist {
public:
    static constexpr int kSize = 48;

    // Each icon's file name with its picture, in the order of the kinds (profile archive, video,
    // audio, disc image, play list).
    std::vector<std::pair<QString, QImage>> Icons() const;
};
