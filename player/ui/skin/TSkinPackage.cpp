/*
 * Reads a skin in four steps driven by Prepare. It reads the script from a zip archive or a plain
 * file, parses it into records, and checks their numbers against limits. For archived skins only,
 * it then loads the named bitmaps into a map keyed by lower-cased name. Prepare stops at the first
 * failure with a UTF-16 message.
 */
#include "player/ui/skin/TSkinPackage.h"

#include "player/ui/skin/SkinArchive.h"
#include "player/ui/skin/SkinScriptReader.h"
#include "player/ui/skin/SkinText.h"
#include "subtitles/zip/ZipEntryName.h"

#include <QString>

namespace {

std::u16string U16(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

std::string Lowered(const std::string& text) {
    // Names are stored and looked up lower-cased, so "Glyph.BMP" and "glyph.bmp" find the same
    // image.
    return QString::fromUtf8(text.c_str()).toLower().toStdString();
}

// The inclusive range allowed for one numeric column.
struct Bound {
    std::string_view column;
    int low;
    int high;
};

constexpr Bound kBounds[] = {
    {"Width", 0, TSkinPackage::kMaxSize},
    {"Height", 0, TSkinPackage::kMaxSize},
    {"Top", -TSkinPackage::kMaxPlace, TSkinPackage::kMaxPlace},
    {"Left", -TSkinPackage::kMaxPlace, TSkinPackage::kMaxPlace},
    {"FontSize", 0, TSkinPackage::kMaxFontSize},
    {"FontHoverSize", 0, TSkinPackage::kMaxFontSize},
};

} // namespace

bool TSkinPackage::IsBitmapColumn(const std::string& column) {
    return SkinText::SameText(column, "Mask") || SkinText::SameText(column, "Background") ||
           SkinText::SameText(column, "Glyph") || SkinText::SameText(column, "GlyphHover");
}

const QImage* TSkinPackage::Bitmap(const std::string& name) const {
    // Returns null for a name that was never loaded. That includes every name of a plain-file
    // skin, which loads no bitmaps.
    const auto found = bitmaps_.find(Lowered(name));
    return found == bitmaps_.end() ? nullptr : &found->second;
}

bool TSkinPackage::Prepare(const std::string& scriptName, const std::string& archivePath,
                           std::u16string& message) {
    std::string script;
    SkinArchive archive;
    // Messages name the archive when there is one, otherwise the script file.
    const std::string source = archivePath.empty() ? scriptName : archivePath;
    if (!archivePath.empty()) {
        std::string error;
        // A failed open is reported as the script missing from the archive.
        const bool opened = archive.Open(archivePath);
        const SkinArchive::Status status =
            opened ? archive.ReadEntry(scriptName, SkinArchive::kMaxScriptBytes, script, error)
                   : SkinArchive::Status::Missing;
        if (status == SkinArchive::Status::Refused) {
            message = U16("Skin " + archivePath + ": " + error);
            return false;
        }
        if (status == SkinArchive::Status::Missing) {
            message = U16("Unable find file : " + scriptName + " into archive " + archivePath);
            return false;
        }
    } else if (!SkinArchive::ReadPlainFile(scriptName, script)) {
        message = U16("Unable to open file : " + scriptName);
        return false;
    }
    SkinScriptReader reader;
    std::string error;
    if (!reader.Read(SkinText::ScriptText(script), records_, error)) {
        message = U16("Skin " + source + ": " + error);
        return false;
    }
    if (!CheckRecords(source, message)) {
        return false;
    }
    // Bitmaps come only from an archive, so a plain script skin ends here with none.
    return archivePath.empty() || LoadBitmaps(archive, archivePath, message);
}

bool TSkinPackage::CheckRecords(const std::string& source, std::u16string& message) const {
    for (const SkinObjectRecord& record : records_) {
        for (const SkinColumnValue& value : record.values) {
            for (const Bound& bound : kBounds) {
                if (!SkinText::SameText(value.column, bound.column)) {
                    continue;
                }
                const int32_t number = SkinText::Number(value.value);
                // Both ends are allowed: Top equal to -kMaxPlace passes, and one less fails,
                // naming the record's line.
                if (number < bound.low || number > bound.high) {
                    message = U16("Skin " + source + ": line " + std::to_string(record.line) + " gives " +
                                  value.column + " the value " + std::to_string(number) + ", outside " +
                                  std::to_string(bound.low) + " to " + std::to_string(bound.high));
                    return false;
                }
            }
        }
    }
    return true;
}

bool TSkinPackage::LoadBitmaps(SkinArchive& archive, const std::string& archivePath,
                               std::u16string& message) {
    // The three fixed bitmaps come first, then names from Mask, Background, Glyph and GlyphHover
    // columns. Empty values are skipped.
    std::vector<std::string> names = {"__Messages.bmp", "__MenuLeft.bmp", "__VideoBackground.bmp"};
    for (const SkinObjectRecord& record : records_) {
        for (const SkinColumnValue& value : record.values) {
            if (IsBitmapColumn(value.column) && !value.value.empty()) {
                names.push_back(value.value);
            }
        }
    }
    int64_t pixels = 0;
    for (const std::string& name : names) {
        const std::string key = Lowered(name);
        // A name already loaded, in any letter case, is read only once.
        if (bitmaps_.count(key) != 0) {
            continue;
        }
        // A name whose path leads out of the archive's folders ends the whole load before anything
        // is read.
        if (!zipname::SafeComponents(name)) {
            message = U16("Skin " + archivePath + ": the bitmap name \"" + name +
                          "\" leads outside the archive's folders");
            return false;
        }
        QImage image;
        std::string error;
        const SkinArchive::Status status = archive.ReadBitmap(name, image, error);
        if (status == SkinArchive::Status::Refused) {
            message = U16("Skin " + archivePath + ": " + error);
            return false;
        }
        // Any other status leaves the name out without error, so an absent bitmap only makes
        // Bitmap return null.
        if (status == SkinArchive::Status::Loaded) {
            // The total spans all loaded bitmaps, and a 640 by 480 image counts 307200. The 64-bit
            // product cannot overflow, and the load fails as soon as the sum passes
            // kMaxTotalPixels.
            pixels += int64_t{image.width()} * image.height();
            if (pixels > kMaxTotalPixels) {
                message = U16("Skin " + archivePath + ": its bitmaps hold more than " +
                              std::to_string(kMaxTotalPixels) + " pixels");
                return false;
            }
            bitmaps_.emplace(key, std::move(image));
        }
    }
    // Copies a fixed bitmap into its member when it was loaded. Otherwise the member keeps what it
    // held.
    auto take = [this](const char* name, QImage& into) {
        if (const QImage* image = Bitmap(name)) {
            into = *image;
        }
    };
    take("__Messages.bmp", messages_);
    take("__MenuLeft.bmp", menuLeft_);
    take("__VideoBackground.bmp", videoBackground_);
    return true;
}
