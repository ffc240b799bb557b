/*
 * Takes the core's current picture and puts it on the clipboard or in a new numbered file.
 * Ac_ScreenCaptureExecute asks the source functions for the controls on each call. TakePicture
 * checks the bitmap image against its block's allocated size before decoding it, and the picture
 * is resized when the settings ask. LastCaptureNumber scans the capture folder for the highest
 * number, and NextCaptureFile goes one past it.
 */
#include "player/ui/TScreenCapture.h"

#include "foundation/FileIo.h"
#include "platform/gdi/JpegEncoder.h"
#include "platform/text/CodePage.h"
#include "player/model/binding/TMainControl.h"
#include "player/model/hub/TPlayControl.h"
#include "player/model/settings/Tag_PlayerConfig.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kFileSizeOffset = 2;

// The number a capture file's name gives as "CAPT_%d" reads it: blanks, an optional sign, then digits.
std::optional<int64_t> CaptureNumber(const std::string& name) {
    if (!name.starts_with(TScreenCapture::kFilePrefix) || name.find('.') == std::string::npos) {
        return std::nullopt;
    }
    const char* first = name.c_str() + std::strlen(TScreenCapture::kFilePrefix);
    const char* last = name.c_str() + name.size();
    // Blanks and a "+" are skipped here because from_chars takes neither: "CAPT_ +00042.jpg" gives
    // 42, and reading stops at the dot.
    while (first != last && std::isspace(static_cast<unsigned char>(*first)) != 0) {
        ++first;
    }
    if (first != last && *first == '+') {
        ++first;
    }
    int32_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // A name with no digits gives nothing, and so does a number beyond the int32_t range, so such
    // a file is not counted.
    if (error != std::errc() || end == first) {
        return std::nullopt;
    }
    return number;
}

std::string Format(int64_t number, const char* extension) {
    char name[48];
    std::snprintf(name, sizeof name, "%s%05lld.%s", TScreenCapture::kFilePrefix,
                  static_cast<long long>(number), extension);
    return name;
}

std::string BitmapFile(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP")) {
        return {};
    }
    return bytes.toStdString();
}

} // namespace

TScreenCapture::TScreenCapture(MainControlSource mainControl, PlayControlSource playControl)
    : mainControl_(std::move(mainControl)), playControl_(std::move(playControl)) {}

std::string TScreenCapture::JoinFolderAndName(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

int64_t TScreenCapture::LastCaptureNumber(const std::string& folder) {
    int64_t last = 0;
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop just stops,
    // and the highest number found so far stands.
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : fs::path(folder), error), end;
         !error && entry != end; entry.increment(error)) {
        if (const std::optional<int64_t> number = CaptureNumber(entry->path().filename().string())) {
            last = std::max(last, *number);
        }
    }
    return last;
}

std::string TScreenCapture::NextCaptureFile(const std::string& folder, bool jpeg) {
    // This is one past the highest number, not the first free one, across both extensions: with
    // CAPT_00003.bmp and CAPT_00009.jpg present, the next file is CAPT_00010.
    return JoinFolderAndName(folder, Format(LastCaptureNumber(folder) + 1, jpeg ? "jpg" : "bmp"));
}

QImage TScreenCapture::PictureFromBlock(const void* block, std::size_t blockBytes) {
    if (block == nullptr || blockBytes < kFileHeaderBytes) {
        return {};
    }
    const auto* bytes = static_cast<const uint8_t*>(block);
    uint32_t fileBytes = 0;
    std::memcpy(&fileBytes, bytes + kFileSizeOffset, sizeof fileBytes);
    // A block of 1000 usable bytes whose header claims 4000 gives a null picture rather than a
    // read past the end.
    if (fileBytes < kFileHeaderBytes || fileBytes > blockBytes || fileBytes > kMaxBlockBytes) {
        return {};
    }
    return QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(fileBytes)), "BMP");
}

// The core's blocks come from malloc (Fct_FreeData frees them), so the allocator knows each one's size:
// the image's own size field is never trusted past it.
QImage TScreenCapture::TakePicture(TMainControl& main, TPlayControl& player) const {
    void* block = nullptr;
    if (!player.GetCurrentImage(&block) || block == nullptr) {
        return {};
    }
    // malloc_usable_size can be larger than the size asked for, so it only bounds the image's size
    // field; it does not replace it.
    QImage picture = PictureFromBlock(block, malloc_usable_size(block));
    // The block is freed whether or not decoding worked; the QImage holds its own decoded pixels,
    // so it outlives the block.
    main.FreeData(&block);
    return picture;
}

std::string TScreenCapture::SaveToFile(const QImage& picture) {
    const Tag_PlayerConfig& settings = PlayerConfig();
    // An empty name only adds a separator: "C:\Capt" becomes "C:\Capt/", and an empty path stays
    // empty, meaning the current folder.
    const std::string folder = JoinFolderAndName(settings.CapturePath, {});
    const std::string file = NextCaptureFile(folder, settings.CaptureAsJPEG);
    const std::string bytes = settings.CaptureAsJPEG
                                  ? plat::gdi::JpegEncoder::Encode(picture, settings.JPGQuality)
                                  : BitmapFile(picture);
    if (bytes.empty() || !fileio::WriteWholeFile(file.c_str(), bytes.data(), bytes.size())) {
        return {};
    }
    return file;
}

void TScreenCapture::Ac_ScreenCaptureExecute() {
    // The sources are asked on each capture, so controls made or dropped later are seen; an unset
    // source counts as no control.
    TMainControl* main = mainControl_ ? mainControl_() : nullptr;
    TPlayControl* player = playControl_ ? playControl_() : nullptr;
    if (main == nullptr || player == nullptr) {
        return;
    }
    QImage picture = TakePicture(*main, *player);
    if (picture.isNull()) {
        return;
    }
    const Tag_PlayerConfig& settings = PlayerConfig();
    if (settings.ResizeCapture) {
        const int32_t width = settings.CaptureWidth;
        const int32_t height = settings.CaptureHeight;
        // This is checked before scaling: a zero, negative or oversized width or height cancels
        // the whole capture, not just the resize.
        if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
            return;
        }
        picture = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    IOSDControl* osd = player->Controllers().OSD.get();
    // The clipboard takes the place of the file: nothing is written to the capture folder.
    if (settings.CaptureToClipboard) {
        QGuiApplication::clipboard()->setImage(picture);
        if (osd != nullptr) {
            osd->ShowCommand(u"Osd_CaptureToClipboard");
        }
        return;
    }
    const std::string file = SaveToFile(picture);
    if (!file.empty() && osd != nullptr) {
        // The variable is set before the message is shown so that $(CaptFile) in that message
        // names this file.
        osd->SetVariable(u"CaptFile", plat::text::AnsiToWide(file).c_str());
        // Scripts written before there was a file message show their clipboard message after a
        // file capture (with $(CaptFile) to name the file): without a file element, that one shows.
        if (!osd->ShowCommand(u"Osd_CaptureToFile")) {
            osd->ShowCommand(u"Osd_CaptureToClipboard");
        }
    }
}
