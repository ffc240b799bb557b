#pragma once
// The command Ac_ScreenCapture: the picture the core shows (order 260, a bitmap file image in a block
// of the core's) goes, resized when the Capture settings ask, to the clipboard or to a new numbered
// file "CAPT_nnnnn.jpg" or ".bmp" in the capture folder, and the on-screen display says where. A
// failed capture shows nothing and leaves no file.
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class TMainControl;
class TPlayControl;

class TScreenCapture {
public:
    static constexpr const char* kFilePrefix = "CAPT_";
    // The largest picture block taken from the core (a 16384 x 16384 picture at 32 bits and less).
    static constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 30;
    // The largest side of a resized picture.
    static constexpr int32_t kMaxSide = 16384;

    using MainControlSource = std::function<TMainControl*()>;
    using PlayControlSource = std::function<TPlayControl*()>;

    TScreenCapture(MainControlSource mainControl, PlayControlSource playControl);

    void Ac_ScreenCaptureExecute();

    // The folder followed by the name, with a separator between them unless the folder ends with one;
    // an empty folder gives the name alone.
    static std::string JoinFolderAndName(const std::string& folder, const std::string& name);
    // The largest number of a "CAPT_<number>.<extension>" file of the folder (the current folder when
    // empty); 0 when there is none.
    static int64_t LastCaptureNumber(const std::string& folder);
    // The file the next capture goes to.
    static std::string NextCaptureFile(const std::string& folder, bool jpeg);
    // The picture of a bitmap file image at the start of a block of `blockBytes` bytes; null when the
    // image's own size runs past the block or it cannot be read.
    static QImage PictureFromBlock(const void* block, std::size_t blockBytes);

private:
    // The core's picture; null when the core gives none. The block goes back to the core in any case.
    QImage TakePicture(TMainControl& main, TPlayControl& player) const;
    // Saves as the settings ask; the file's name, empty when nothing was written.
    static std::string SaveToFile(const QImage& picture);

    MainControlSource mainControl_;
    PlayControlSource playControl_;
};
